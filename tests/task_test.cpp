#include <gtest/gtest.h>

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
                                "неверный номер"}));

// Each bundled task reads, has a statement and a hint inside its program, and runs to its end
// by hand without a fault; no two are the same program.
TEST(BundledTasks, ReadAndRunToTheirEnd) {
    const auto files = bundledTaskFiles();
    ASSERT_GE(files.size(), 12u);
    std::set<std::vector<std::string>> programs;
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
    }
}
