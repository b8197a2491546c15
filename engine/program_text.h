#pragma once

#include <array>
#include <string_view>

namespace engine {

// The program that the demonstration traces, one entry per listing line (line n is entry n - 1).
// The texts are exact: line 10 ends with a blank and a tab, lines 2, 12 and 13 with a blank.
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

}  // namespace engine
