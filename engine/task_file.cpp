/*
 * Turns a task's text into a Task. The text is first normalised, then an opening comment, if there
 * is one, fills in the statement, title and hint, and what follows it is split into listing lines
 * and parsed. Offsets found after normalising all refer to that one string, so counting its line
 * feeds gives the line of any fault. Faults are thrown as SourceError, placed by the lines of the
 * whole text.
 */
#include "task_file.h"

#include "source_error.h"

namespace engine {

namespace {

const std::string StatementKey = "Задание:";
const std::string HintKey = "Подсказка:";
const std::string TitleKey = "Название:";

// The text as it is read: no byte order mark, lines ended by a line feed alone.
std::string normalised(const std::string &text) {
    std::string plain = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
    std::string result;
    result.reserve(plain.size());
    for (std::size_t j = 0; j < plain.size(); ++j) {
        if (plain[j] == '\r') {
            result += '\n';
            // A CR LF pair gives one line feed and so does a lone CR: "a\r\nb\rc" becomes
            // "a\nb\nc".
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
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
    // A final line feed opens no extra line: "a\nb\n" and "a\nb" both give two lines, and an empty
    // text none.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string trimmed(const std::string &text) {
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

int lineOf(const std::string &text, std::size_t at) {
    int line = 1;
    for (std::size_t j = 0; j < at && j < text.size(); ++j)
        if (text[j] == '\n')
            ++line;
    return line;
}

// Reads the hint's list, "4, 6-7, 11-14", one number at a time.
class HintReader {
public:
    HintReader(const std::string &list, int line) : list_(list), line_(line) {}

    IndexSet read() {
        IndexSet lines;
        while (at_ < list_.size()) {
            const int first = number();
            // number() has already passed the blanks before the hyphen, so "6 - 7" reads as 6-7; a
            // lone number is a range of one.
            const int last = at('-') ? (++at_, number()) : first;
            if (first < 1 || last < first || last > 255)
                throw SourceError(line_, 1, "в подсказке неверный номер строки");
            for (int n = first; n <= last; ++n) lines.insert(n);
            if (at_ < list_.size() && !at(','))
                throw SourceError(line_, 1, "номера строк в подсказке разделяются запятой");
            // Stepping over the comma may reach the end of the list, so a trailing comma is
            // accepted, while "4,,6" fails in number().
            if (at_ < list_.size())
                ++at_;
        }
        return lines;
    }

private:
    bool at(char c) const { return at_ < list_.size() && list_[at_] == c; }
    void skipBlanks() {
        while (at(' ')) ++at_;
    }
    int number() {
        skipBlanks();
        if (at_ >= list_.size() || !isDigit(list_[at_]))
            throw SourceError(line_, 1, "в подсказке нужны номера строк: 4, 6-7");
        int value = 0;
        // Stopping at 1000 keeps the value from overflowing: "12345" stops at 1234, which read()
        // refuses as past 255.
        while (at_ < list_.size() && isDigit(list_[at_]) && value < 1000)
            value = value * 10 + (list_[at_++] - '0');
        skipBlanks();
        return value;
    }

    // Held by reference, so the string must outlive the reader; readHeading passes a temporary,
    // which lasts until read() returns within the same expression.
    const std::string &list_;
    int line_;
    std::size_t at_ = 0;
};

// The task's own lines in its leading comment.
void readHeading(const std::string &comment, int firstLine, Task &task) {
    const std::vector<std::string> lines = splitLines(comment);
    std::string *continuing = nullptr;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string line = trimmed(lines[n]);
        const int at = firstLine + int(n);
        if (line.rfind(StatementKey, 0) == 0) {
            // The statement keeps its key and the title drops it. Unkeyed lines after the
            // statement join it with a space, until an empty line or another key.
            task.statement = line;
            continuing = &task.statement;
        } else if (line.rfind(TitleKey, 0) == 0) {
            task.title = trimmed(line.substr(TitleKey.size()));
            continuing = nullptr;
        } else if (line.rfind(HintKey, 0) == 0) {
            task.hintBlock = HintReader(trimmed(line.substr(HintKey.size())), at).read();
            continuing = nullptr;
        } else if (continuing && !line.empty()) {
            *continuing += " " + line;
        } else {
            continuing = nullptr;
        }
    }
}

// Reads the leading comment, if the text opens with one, into `task`; where the program begins:
// on the first line after the comment that holds anything.
std::size_t readLeadingComment(const std::string &source, Task &task) {
    const std::size_t first = source.find_first_not_of(" \t\n");
    // Without an opening comment the program starts at offset 0, leading blank lines included.
    if (first == std::string::npos || (source[first] != '{' && source.compare(first, 2, "(*") != 0))
        return 0;
    const bool braces = source[first] == '{';
    const std::size_t open = first + (braces ? 1 : 2);
    const std::size_t close = source.find(braces ? "}" : "*)", open);
    if (close == std::string::npos)
        throw SourceError(lineOf(source, first), 1, "комментарий с заданием не закрыт");
    readHeading(source.substr(open, close - open), lineOf(source, first), task);
    const std::size_t after = close + (braces ? 1 : 2);
    const std::size_t text = source.find_first_not_of(" \t\n", after);
    if (text == std::string::npos)
        return source.size();
    // Going back to the line's start keeps its indentation: in "{x}\n\n  begin" the program starts
    // at offset 5. If it shares the line where the comment closes, it starts right after the mark.
    const std::size_t newline = source.rfind('\n', text);
    return newline == std::string::npos || newline < after ? after : newline + 1;
}

}  // namespace

Task readTask(const std::string &text) {
    const std::string source = normalised(text);
    Task task;
    const std::size_t programStart = readLeadingComment(source, task);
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
