#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bundled_tasks.h"
#include "source_error.h"
#include "task_file.h"
#include "traced_run.h"

using namespace engine;

namespace {

std::vector<int> members(const IndexSet &set) {
    std::vector<int> values;
    for (int v = 0; v <= 255; ++v)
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
    EXPECT_EQ(task.program.variableKeys, std::vector<std::string>{"i"});
}

TEST(TaskFile, ReadsTheFourAnswerOptions) {
    const Task task = readTask(
        "{ Задание: x\n  Варианты:\n  1) 1 -2 3\n  2) 4, 5, 6\n  3) -32768 0 32767\n"
        "  4) 0 0 0\n  Подсказка: 2 }\nvar b: array[-1..1] of integer;\nbegin\nend.");
    EXPECT_EQ(task.answerOptions, (std::vector<std::vector<int>>{
                                      {1, -2, 3}, {4, 5, 6}, {-32768, 0, 32767}, {0, 0, 0}}));
    EXPECT_EQ(members(task.hintBlock), (std::vector<int>{2}));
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
    int line;
    const char *message;
};

void PrintTo(const FileFault &f, std::ostream *os) {
    *os << f.name;
}

class FileFaults : public ::testing::TestWithParam<FileFault> {};

// A fault is placed in the file, not in the program after the heading.
TEST_P(FileFaults, AreReportedAtTheirLineInTheFile) {
    try {
        readTask(GetParam().text);
        FAIL() << "read";
    } catch (const SourceError &error) {
        EXPECT_EQ(error.line, GetParam().line) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileFaults,
    ::testing::Values(FileFault{"ProgramFaultAfterHeading",
                                "{ Задание: x }\n\nbegin\n  y := 1\nend.", 4, "неизвестное имя"},
                      FileFault{"UnclosedHeading", "\n{ Задание: x\nbegin end.", 2, "не закрыт"},
                      FileFault{"HintNotNumbers", "{ Задание: x\n  Подсказка: все }\nbegin end.", 2,
                                "номера строк"},
                      FileFault{"HintReversed", "{ Подсказка: 5-2 }\nbegin end.", 1,
                                "неверный номер"},
                      FileFault{"OptionNotNumbers",
                                "{ Варианты:\n1) 1 2\n2) 1 x\n3) 1 2\n4) 1 2 }\n"
                                "var a: array[1..2] of integer;\nbegin end.",
                                3, "целые числа"},
                      FileFault{"OptionOutOfRange",
                                "{ Варианты:\n1) 1 2\n2) 1 2\n3) 1 40000\n4) 1 2 }\n"
                                "var a: array[1..2] of integer;\nbegin end.",
                                4, "целые числа"},
                      FileFault{"ThreeOptions",
                                "{ Варианты:\n1) 1 2\n2) 1 2\n3) 1 2 }\n"
                                "var a: array[1..2] of integer;\nbegin end.",
                                4, "четыре варианта"},
                      FileFault{"OptionTooShort",
                                "{ Варианты:\n1) 1 2\n2) 1\n3) 1 2\n4) 1 2 }\n"
                                "var a: array[1..2] of integer;\nbegin end.",
                                3, "в варианте 2 чисел 1"},
                      FileFault{"OptionsOutOfOrder",
                                "{ Варианты:\n1) 1 2\n3) 1 2\n2) 1 2\n4) 1 2 }\n"
                                "var a: array[1..2] of integer;\nbegin end.",
                                3, "с номера: 2)"}));

// Each bundled task reads, has a statement and a hint inside its program, and runs to its end
// by hand without a fault; no two are the same program.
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

        TracedRun traced(task.program, int(task.lines.size()));
        traced.runToEnd();
        EXPECT_EQ(traced.run.mode(), RunMode::Idle);
        ASSERT_FALSE(traced.display.screen.empty());
        EXPECT_EQ(traced.display.screen.back(), EndMessage);

        // Of a task's answer options, exactly one is the first array's final values.
        if (task.answerOptions.empty())
            continue;
        const ArrayShape &shape = task.program.memory.arrays.front();
        std::vector<int> answer;
        for (int index = shape.low; index <= shape.high; ++index)
            answer.push_back(
                int(traced.tracer.element(task.program.arrayKeys.front(), index).value_or(0)));
        EXPECT_EQ(std::count(task.answerOptions.begin(), task.answerOptions.end(), answer), 1);
        ++tasksWithOptions;
    }
    EXPECT_GE(tasksWithOptions, 2);
}
