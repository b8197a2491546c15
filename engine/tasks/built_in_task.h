#pragma once

#include <array>
#include <string_view>

#include "display/index_set.h"
#include "display/memory_layout.h"
#include "tasks/task_file.h"

namespace engine {

// The task the program opens with: a program that fills an array, prints it, shifts it left by
// one place and prints it again. Its texts are exact: line 10 ends with a blank and a tab,
// lines 2, 12 and 13 with a blank.
namespace builtin {

inline constexpr std::string_view Statement =
    "Задание: определить чему окажутся равны элементы этого массива.";

// One entry per listing line: line n is entry n - 1.
inline constexpr std::array<std::string_view, 17> ProgramLines = {
    "program ege;",
    "var ",
    "  i, k: integer;",
    "  A: array[0..10] of integer;",
    "begin",
    "  for i := 0 to 10 do",
    "    A[i] := i;",
    "  for i := 0 to 10 do",
    "    write(A[i]:3);",
    "  writeln; \t",
    "  k := A[10];",
    "  for i := 0 to 9 do ",
    "    A[i] := A[i+1]; ",
    "  A[0] := k;",
    "  for i := 0 to 10 do",
    "    write(A[i]:3);",
    "end.",
};

// The lines marked as the current block before the first run: the declaration of A, the
// loop that fills it, and the statements that save A[10], shift the array and store k. They
// point the learner at what decides the answer.
inline const IndexSet HintBlock{4, 6, 7, 11, 12, 13, 14};

inline MemoryLayout memoryLayout() {
    return {{"i", "k"}, {{"A", 0, 10}}};
}

// The task as every task is shown and run: its program read from its lines and traced like
// any other, with its statement, its hint and its cells placed by hand.
Task task();

}  // namespace builtin
}  // namespace engine
