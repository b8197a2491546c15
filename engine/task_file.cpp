#include "task_file.h"

#include <cctype>

#include "source_error.h"

namespace engine {

namespace {

const std::string StatementKey = "Задание:";
const std::string HintKey = "Подсказка:";

// The text as it is read: no byte order mark, lines ended by a line feed alone.
std::string normalised(const std::string &text) {
    std::string plain = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
    std::string result;
    result.reserve(plain.size());
    for (std::size_t j = 0; j < plain.size(); ++j) {
        if (plain[j] == '\r') {
            result += '\n';
            if (j + 1 < plain.size() && plain[j + 1] == '\n')
                ++j;
        } else {
            result += plain[j];
        }
    }
    return result;
}

std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string trimmed(const std::string &text) {
    std::size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    std::size_t last = text.size();
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

int lineOf(const std::string &text, std::size_t at) {
    int line = 1;
    for (std::size_t j = 0; j < at && j < text.size(); ++j)
        if (text[j] == '\n')
            ++line;
    return line;
}

// "4, 6-7, 11-14": line numbers and ranges of them.
IndexSet hintLines(const std::string &list, int line) {
    IndexSet lines;
    std::size_t at = 0;
    auto number = [&]() {
        while (at < list.size() && list[at] == ' ') ++at;
        if (at >= list.size() || !std::isdigit(static_cast<unsigned char>(list[at])))
            throw SourceError(line, 1, "в подсказке нужны номера строк: 4, 6-7");
        int value = 0;
        while (at < list.size() && std::isdigit(static_cast<unsigned char>(list[at])) &&
               value < 1000)
            value = value * 10 + (list[at++] - '0');
        while (at < list.size() && list[at] == ' ') ++at;
        return value;
    };
    while (at < list.size()) {
        const int first = number();
        int last = first;
        if (at < list.size() && list[at] == '-') {
            ++at;
            last = number();
        }
        if (first < 1 || last < first || last > 255)
            throw SourceError(line, 1, "в подсказке неверный номер строки");
        for (int n = first; n <= last; ++n) lines.insert(n);
        if (at < list.size()) {
            if (list[at] != ',')
                throw SourceError(line, 1, "номера строк в подсказке разделяются запятой");
            ++at;
        }
    }
    return lines;
}

// The task's own lines in its leading comment.
void readHeading(const std::string &comment, int firstLine, Task &task) {
    const std::vector<std::string> lines = splitLines(comment);
    std::string *continuing = nullptr;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string line = trimmed(lines[n]);
        const int at = firstLine + int(n);
        if (line.rfind(StatementKey, 0) == 0) {
            task.statement = line;
            continuing = &task.statement;
        } else if (line.rfind(HintKey, 0) == 0) {
            task.hintBlock = hintLines(trimmed(line.substr(HintKey.size())), at);
            continuing = nullptr;
        } else if (continuing && !line.empty()) {
            *continuing += " " + line;
        } else {
            continuing = nullptr;
        }
    }
}

}  // namespace

Task readTask(const std::string &text) {
    const std::string source = normalised(text);
    Task task;
    std::size_t programStart = 0;
    std::size_t first = source.find_first_not_of(" \t\n");
    if (first != std::string::npos &&
        (source[first] == '{' || source.compare(first, 2, "(*") == 0)) {
        const bool braces = source[first] == '{';
        const std::size_t open = first + (braces ? 1 : 2);
        const std::size_t close = source.find(braces ? "}" : "*)", open);
        if (close == std::string::npos)
            throw SourceError(lineOf(source, first), 1, "комментарий с заданием не закрыт");
        readHeading(source.substr(open, close - open), lineOf(source, first), task);
        // The program begins on the first line after the comment that holds anything.
        programStart = source.find('\n', close);
        programStart = programStart == std::string::npos ? source.size() : programStart + 1;
        while (programStart < source.size()) {
            const std::size_t end = source.find('\n', programStart);
            const std::string line = source.substr(
                programStart, end == std::string::npos ? std::string::npos : end - programStart);
            if (!trimmed(line).empty() || end == std::string::npos)
                break;
            programStart = end + 1;
        }
    }
    task.firstLine = lineOf(source, programStart);
    const std::string program = source.substr(programStart);
    task.lines = splitLines(program);
    try {
        task.program = pascal::parseProgram(program);
    } catch (const SourceError &error) {
        throw SourceError(error.line + task.firstLine - 1, error.column, error.what());
    }
    return task;
}

}  // namespace engine
