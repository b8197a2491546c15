#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "display/index_set.h"
#include "faults/source_error.h"
#include "program/program.h"

namespace engine {

// A task as a file holds it: a Pascal program, and before it an optional comment that states the
// task and names the lines to point the learner at:
//
//   { Название: Сдвиг массива
//     Задание: определить, чему окажутся равны элементы массива A.
//     Подсказка: 4, 6-7
//     Варианты:
//     1) 2 3 4 1
//     2) 4 1 2 3
//     3) 1 2 3 4
//     4) 2 3 4 4 }
//   program ...
//
// The title names the task in a list; the statement may run on over the lines after
// "Задание:"; the hint is a list of line numbers and ranges of the program, counted from its
// first line after the comment; the four answer options, as the exam prints them, give the
// final values of the first array's elements.
// Where the memory view puts a task's cells: each array in a row of its own with the
// variables under them, or where the built-in task's layout places its cells by hand. In rows,
// a Pascal variable is labelled in capitals, as the built-in task labels its own (Pascal does
// not tell case apart); a Python or C++ one as written, since they do.
enum class CellPlacement { InRows, InRowsAsWritten, BuiltInLayout };

struct Task {
    std::string title;
    std::string statement;
    IndexSet hintBlock;
    std::vector<std::vector<int>> answerOptions;  // none, or four
    std::vector<std::string> lines;  // the program, one entry a line, as the listing shows it
    int firstLine = 1;               // where the program's first line stands in the file
    program::Program program;
    CellPlacement placement = CellPlacement::InRows;
    std::string input;  // what the program reads, from the heading's "Ввод:", lines ended by \n
};

// The most a task may hold. The listing gives every line of the program a row, and a program
// longer than this could not be followed on the screen; refusing it before it is read also
// keeps a mistaken file (a log, a data file) from holding the window up while it is read.
constexpr int MostProgramLines = 1000;
constexpr std::size_t MostTextBytes =
    std::size_t{64} * 1024;  // the whole file, its comment included

// A fault of a task's text. The fault's place numbers the program's lines as the listing
// shows them, from the program's first line after the heading, as the hint counts them; a
// fault in the heading, which the listing does not show, is placed by the text's lines. The
// place in the whole text is kept for an editor that holds the heading too.
struct TaskError : SourceError {
    TaskError(Fault fault, Place inText) : SourceError(std::move(fault)), inText(inText) {}

    Place inText;
};

// Where the first byte stands that no text holds (a control character other than a tab, a line
// break or a page break), within the first MostTextBytes and one: a file with one is not text.
std::optional<Place> notTextAt(const std::string &text);

// Reads a task from a file's text, its program in `language`. A Python task's heading is the
// block of lines that open with # at its start, read as the comment above is; a C++ task's a
// /* */ comment or a block of lines that open with //. Throws TaskError
// where the heading or the program is at fault, or where the text passes the limits above.
Task readTask(const std::string &text, program::Language language = program::Language::Pascal);

// The statement of a task whose heading gives none, fitting its program: its arrays' elements
// where it has arrays, else what it prints where it `prints`, else its variables' values.
std::string defaultStatement(const program::Program &program, bool prints);

// Another language than `tried` that reads `text` as a task without a fault, where there is
// one: a program refused in the language chosen may only have been chosen wrong.
std::optional<program::Language> otherLanguageThatReads(const std::string &text,
                                                        program::Language tried);

// The language a file's name says its program is in: .py is Python, .cpp C++, anything else
// Pascal.
program::Language languageOfFile(const std::string &fileName);

}  // namespace engine
