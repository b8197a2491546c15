#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "bundled_tasks.h"
#include "fault_printing.h"
#include "faults/source_error.h"
#include "run/program_memory.h"
#include "tasks/task_file.h"
#include "traced_run.h"

using namespace engine;

namespace {

std::vector<int> members(const IndexSet &set) {
    std::vector<int> values;
    for (int v = 0; v <= MostProgramLines + 1; ++v)
        if (set.contains(v))
            values.push_back(v);
    return values;
}

}  // namespace

TEST(TaskFile, ReadsTheStatementHintAndProgram) {
    const Task task = readTask(
        "\xEF\xBB\xBF{ Название: Проба\r\n"
        "  Задание: определить, чему будут равны\r\n"
        "    элементы массива.\r\n"
        "  Подсказка: 2, 4-5 }\r\n"
        "\r\n"
        "var i: integer;\r\n"
        "begin\r\n"
        "  i := 1\r\n"
        "end.\r\n");
    EXPECT_EQ(task.title, "Проба");
    EXPECT_EQ(task.statement, "Задание: определить, чему будут равны элементы массива.");
    EXPECT_EQ(members(task.hintBlock), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(task.firstLine, 6);
    EXPECT_EQ(task.lines,
              (std::vector<std::string>{"var i: integer;", "begin", "  i := 1", "end."}));
    ASSERT_EQ(task.program.variables().size(), 1U);
    EXPECT_EQ(task.program.variables().front()->key, "i");
}

TEST(TaskFile, ReadsTheFourAnswerOptions) {
    const Task task = readTask(
        "{ Задание: x\n  Варианты:\n  1) 1 -2 3\n  2) 4, 5, 6\n  3) -32768 0 32767\n"
        "  4) 0 0 0\n  Подсказка: 2 }\nvar b: array[-1..1] of integer;\nbegin\nend.");
    EXPECT_EQ(task.answerOptions, (std::vector<std::vector<int>>{
                                      {1, -2, 3}, {4, 5, 6}, {-32768, 0, 32767}, {0, 0, 0}}));
    EXPECT_EQ(members(task.hintBlock), (std::vector<int>{2}));
}

namespace {

// The line a task's text names for its fault: the reading's, or else the run's.
int faultLine(const std::string &text) {
    try {
        const Task task = readTask(text);
        TracedRun traced(task.program, int(task.lines.size()));
        traced.runToEnd();
        return traced.record.failure() ? traced.record.failure()->place.line : 0;
    } catch (const TaskError &error) {
        return error.fault.place.line;
    }
}

}  // namespace

// A statement at fault on the listing's third line is named on line 3, whether the reading or
// the run finds the fault, and whatever heading comes before the program.
TEST(TaskFile, NamesAFaultsLineAsTheListingNumbersIt) {
    const std::string heading = "{ Название: x\n  Задание: y\n  Подсказка: 3 }\n\n";
    const std::string unknownName = "var i: integer;\nbegin\n  i := j\nend.";
    const std::string divisionByZero = "var i, z: integer;\nbegin\n  z := 0; i := 1 div z\nend.";
    for (const std::string &program : {unknownName, divisionByZero}) {
        EXPECT_EQ(faultLine(program), 3) << program;
        EXPECT_EQ(faultLine(heading + program), 3) << program;
    }
}

// A C++ task's heading is a /* */ comment or a block of // lines; either is read as Pascal's
// { } comment is, and the program after it as C++.
TEST(TaskFile, ReadsACppTasksHeadingEitherWay) {
    const std::string program =
        "#include <iostream>\nusing namespace std;\nint A[3];\nint main() {\n    A[1] = 2;\n}\n";
    const std::vector<std::string> headings = {
        "/* Название: Проба\n   Задание: чему равны\n   элементы?\n   Подсказка: 5 */\n\n",
        "// Название: Проба\n// Задание: чему равны\n//   элементы?\n// Подсказка: 5\n\n"};
    for (const std::string &heading : headings) {
        const Task task = readTask(heading + program, program::Language::Cpp);
        EXPECT_EQ(task.title, "Проба") << heading;
        EXPECT_EQ(task.statement, "Задание: чему равны элементы?") << heading;
        EXPECT_EQ(members(task.hintBlock), (std::vector<int>{5})) << heading;
        EXPECT_EQ(task.firstLine, 6) << heading;
        EXPECT_EQ(task.program.language, program::Language::Cpp);
        ASSERT_EQ(task.program.arrays().size(), 1U) << heading;
        EXPECT_EQ(task.program.arrays().front()->key, "A") << heading;
    }
    EXPECT_EQ(languageOfFile("shift.cpp"), program::Language::Cpp);
    EXPECT_EQ(languageOfFile("shift.py"), program::Language::Python);
    EXPECT_EQ(languageOfFile("shift.pas"), program::Language::Pascal);
}

TEST(TaskFile, AProgramWithoutAHeadingIsATaskToo) {
    const Task task = readTask("begin\n  write(1)\nend.");
    EXPECT_EQ(task.statement, "");
    EXPECT_TRUE(task.hintBlock.empty());
    EXPECT_EQ(task.firstLine, 1);
    EXPECT_EQ(task.lines.size(), 3u);
}

struct FileFault {
    const char *name;
    const char *text;
    Fault fault;
    Place inText;
};

void PrintTo(const FileFault &f, std::ostream *os) {
    *os << f.name;
}

class FileFaults : public ::testing::TestWithParam<FileFault> {};

// A fault of the program is placed by the listing's lines, counted from the program's first
// line as the hint counts them; one in the heading, which the listing does not show, by the
// file's. Either is kept in the file's lines too, for an editor that holds the whole text.
TEST_P(FileFaults, AreReportedAtTheirPlaceInTheListing) {
    try {
        readTask(GetParam().text);
        FAIL() << "read";
    } catch (const TaskError &error) {
        EXPECT_EQ(error.fault, GetParam().fault);
        EXPECT_EQ(error.inText, GetParam().inText);
    }
}

using K = FaultKind;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, FileFaults, ::testing::Values(
    FileFault{"ProgramFaultAfterHeading", "{ Задание: x }\n\nbegin\n  y := 1\nend.", {K::UnknownName, {2, 3}, {"y"}}, {4, 3}},
    FileFault{"UnclosedHeading", "\n{ Задание: x\nbegin end.", {K::HeadingUnclosed, {2, 1}, {}}, {2, 1}},
    FileFault{"HintNotNumbers", "{ Задание: x\n  Подсказка: все }\nbegin end.", {K::HintNumbersMissing, {2, 1}, {}}, {2, 1}},
    FileFault{"HintReversed", "{ Подсказка: 5-2 }\nbegin end.", {K::HintLineWrong, {1, 1}, {}}, {1, 1}},
    FileFault{"HintWithoutCommas", "{ Подсказка: 2 3 }\nbegin end.", {K::HintCommaMissing, {1, 1}, {}}, {1, 1}},
    FileFault{"OptionNotNumbers", "{ Варианты:\n1) 1 2\n2) 1 x\n3) 1 2\n4) 1 2 }\nvar a: array[1..2] of integer;\nbegin end.", {K::OptionNotIntegers, {3, 6}, {}}, {3, 6}},
    FileFault{"OptionOutOfRange", "{ Варианты:\n1) 1 2\n2) 1 2\n3) 1 40000\n4) 1 2 }\nvar a: array[1..2] of integer;\nbegin end.", {K::OptionNotIntegers, {4, 6}, {}}, {4, 6}},
    FileFault{"ThreeOptions", "{ Варианты:\n1) 1 2\n2) 1 2\n3) 1 2 }\nvar a: array[1..2] of integer;\nbegin end.", {K::OptionsNotFour, {4, 1}, {}}, {4, 1}},
    FileFault{"OptionsWithoutAnArray", "{ Варианты:\n1) 1\n2) 1\n3) 1\n4) 1 }\nvar i: integer;\nbegin end.", {K::OptionsWithoutArray, {2, 1}, {}}, {2, 1}},
    FileFault{"OptionTooShort", "{ Варианты:\n1) 1 2\n2) 1\n3) 1 2\n4) 1 2 }\nvar a: array[1..2] of integer;\nbegin end.", {K::OptionLengthWrong, {3, 1}, {"2", "1", "a", "2"}}, {3, 1}},
    FileFault{"OptionsOutOfOrder", "{ Варианты:\n1) 1 2\n3) 1 2\n2) 1 2\n4) 1 2 }\nvar a: array[1..2] of integer;\nbegin end.", {K::OptionNumberMissing, {3, 1}, {"2"}}, {3, 1}}));
// clang-format on

namespace {

// A program of so many lines: a declaration, begin, statements and end.
std::string programOfLines(int count, const std::string &firstStatement = "  i := 1;") {
    std::string text = "var i: integer;\nbegin\n" + firstStatement + "\n";
    for (int n = 4; n < count; ++n) text += "  i := 1;\n";
    return text + "end.\n";
}

// A program of so many bytes, most of them in a comment on its second line.
std::string programOfBytes(std::size_t count) {
    const std::string start = "begin\n{";
    const std::string end = "}\nend.";
    return start + std::string(count - start.size() - end.size(), 'x') + end;
}

std::string repeated(const std::string &text, int times) {
    std::string all;
    for (int n = 0; n < times; ++n) all += text;
    return all;
}

}  // namespace

struct SizeCase {
    const char *name;
    std::string text;
    std::optional<Fault> fault;  // none where it is read
};

void PrintTo(const SizeCase &c, std::ostream *os) {
    *os << c.name;
}

class Sizes : public ::testing::TestWithParam<SizeCase> {};

// A text is refused past its limits, at the place where it first passes one, before its program
// is read: the fault on line 3 of the longer program is never reached.
TEST_P(Sizes, AreRefusedPastTheirLimitsAtThatPlace) {
    const SizeCase &c = GetParam();
    if (!c.fault) {
        EXPECT_NO_THROW(readTask(c.text));
        return;
    }
    try {
        readTask(c.text);
        FAIL() << "read";
    } catch (const SourceError &error) {
        EXPECT_EQ(error.fault, *c.fault);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, Sizes, ::testing::Values(
    SizeCase{"ThousandLines", programOfLines(1000), std::nullopt},
    SizeCase{"ThousandAndOneLines", programOfLines(1001), Fault{K::ProgramTooLong, {1001, 1}, {"1000"}}},
    SizeCase{"ThousandAndOneLinesAfterAHeading",
             "{ Задание: x\n  Подсказка: 3 }\n" + programOfLines(1001, "  ? := 1;"),
             Fault{K::ProgramTooLong, {1001, 1}, {"1000"}}},
    SizeCase{"PastBothLimitsLinesFirst", programOfLines(10000), Fault{K::ProgramTooLong, {1001, 1}, {"1000"}}},
    SizeCase{"SixtyFourKilobytes", programOfBytes(MostTextBytes), std::nullopt},
    // The first byte past the limit is the final dot.
    SizeCase{"SixtyFourKilobytesAndOne", programOfBytes(MostTextBytes + 1), Fault{K::TextTooLong, {3, 4}, {"64"}}},
    // «{ Задание: x» and its line break are 21 bytes, the two blanks 2 more; the limit falls
    // within a «ж», two bytes each, and the place is that letter's column.
    SizeCase{"HeadingPastTheLimit",
             "{ Задание: x\r\n  " + repeated("ж", 40000) + " }\r\nbegin end.",
             Fault{K::TextTooLong, {2, 2 + int(MostTextBytes - 23) / 2 + 1}, {"64"}}},
    // A picture renamed is not text, whatever its size, at its first byte no text holds; tabs
    // and line breaks are text.
    SizeCase{"PictureRenamed", "\x89PNG\r\n\x1a\n" + std::string(70000, 'x'), Fault{K::NotText, {2, 1}, {"26"}}},
    SizeCase{"NulInTheProgram", "begin\n  \t\f\n  x" + std::string(1, '\0') + "\nend.", Fault{K::NotText, {3, 4}, {"0"}}},
    SizeCase{"TabsAndLineBreaks", "begin\n\t\r\nend.", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

// The hint and the block of a loop far down a long program reach the listing as near its top.
TEST(TaskFile, MarksLinesFarDownALongProgram) {
    std::string text = "{ Подсказка: 256, 300 }\nvar i, s: integer;\nbegin\n";
    for (int line = 3; line < 298; ++line) text += "  s := 1;\n";
    text += "  for i := 1 to 2 do\n    s := s +\n      i\nend.\n";
    const Task task = readTask(text);
    ASSERT_EQ(task.lines.size(), 301u);
    EXPECT_EQ(members(task.hintBlock), (std::vector<int>{256, 300}));

    TracedRun traced(task.program, int(task.lines.size()));
    traced.display.MarkBlock(task.hintBlock);
    EXPECT_EQ(traced.display.blockLines(), (std::vector<int>{256, 300}));
    traced.run.start();
    while (traced.display.currentLine() != 299 && traced.run.mode() != RunMode::Idle)
        traced.run.next();
    EXPECT_EQ(traced.display.blockLines(), (std::vector<int>{298, 299, 300}));
}

// Each bundled task reads, has a statement and a hint inside its program, and runs to its end
// by hand without a fault; no two are the same program.
// The heading's "Ввод:" gives the input, its lines up to an empty line or the heading's next
// part, in each language's comments; the run reads it.
TEST(TaskFile, ReadsTheInputFromTheHeading) {
    struct Case {
        const char *text;
        program::Language language;
    };
    const std::vector<Case> cases = {
        {"{ Задание: сумма\n  Ввод: 3\n  4 5\n\n  Подсказка: 3 }\nvar a, b, c: integer;\nbegin\n"
         "  readln(a);\n  readln(b, c);\n  writeln(a + b + c)\nend.",
         program::Language::Pascal},
        {"# Задание: сумма\n# Ввод:\n#   3\n#   4 5\n# Подсказка: 1\na = int(input())\n"
         "b, c = map(int, input().split())\nprint(a + b + c)\n",
         program::Language::Python},
        {"/* Ввод: 3\n   4 5\n   Задание: сумма */\n#include <iostream>\nusing namespace std;\n"
         "int main() {\n    int a, b, c;\n    cin >> a >> b >> c;\n    cout << a + b + c;\n}\n",
         program::Language::Cpp},
        {"// Ввод: 3\n// 4 5\n#include <iostream>\nusing namespace std;\nint main() {\n"
         "    int a, b, c;\n    cin >> a >> b >> c;\n    cout << a + b + c;\n}\n",
         program::Language::Cpp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const Task task = readTask(c.text, c.language);
        EXPECT_EQ(task.input, "3\n4 5\n");
        EXPECT_EQ(task.statement.find("4 5"), std::string::npos);  // no part of the statement
        TracedRun traced(task.program, int(task.lines.size()), task.input);
        traced.runToEnd();
        ASSERT_GE(traced.display.screen.size(), 2u);
        EXPECT_EQ(traced.display.screen.front(), "12");
    }
}

TEST(BundledTasks, ReadAndRunToTheirEnd) {
    const auto files = bundledTaskFiles();
    ASSERT_GE(files.size(), 12u);
    std::set<std::vector<std::string>> programs;
    int tasksWithOptions = 0;
    for (const auto &file : files) {
        SCOPED_TRACE(file.filename().string());
        const Task task = readTask(readFile(file));
        EXPECT_EQ(task.statement.rfind("Задание:", 0), 0u);
        EXPECT_FALSE(task.title.empty());
        const std::vector<int> hint = members(task.hintBlock);
        ASSERT_FALSE(hint.empty());
        EXPECT_LE(hint.back(), int(task.lines.size()));
        EXPECT_TRUE(programs.insert(task.lines).second);

        TracedRun traced(task.program, int(task.lines.size()), task.input);
        traced.runToEnd();
        EXPECT_EQ(traced.run.mode(), RunMode::Idle);
        ASSERT_FALSE(traced.display.screen.empty());
        EXPECT_EQ(traced.display.screen.back(), EndMessage);

        // Of a task's answer options, exactly one is the first array's final values.
        if (task.answerOptions.empty())
            continue;
        const ArrayShape shape = memoryOf(task.program).arrays.front();
        std::vector<int> answer;
        for (int index = shape.low; index <= shape.high; ++index)
            answer.push_back(int(
                traced.value(task.program.arrays().front()->key + "[" + std::to_string(index) + "]")
                    .value_or(0)));
        EXPECT_EQ(std::count(task.answerOptions.begin(), task.answerOptions.end(), answer), 1);
        ++tasksWithOptions;
    }
    EXPECT_GE(tasksWithOptions, 2);
}
