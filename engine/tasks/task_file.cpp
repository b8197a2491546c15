#include "tasks/task_file.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cpp/cpp_parser.h"
#include "faults/source_error.h"
#include "pascal/pascal_parser.h"
#include "python/python_parser.h"
#include "run/program_memory.h"

namespace engine {

namespace {

const std::string StatementKey = "Задание:";
const std::string HintKey = "Подсказка:";
const std::string TitleKey = "Название:";
const std::string OptionsKey = "Варианты:";
const std::string InputKey = "Ввод:";
constexpr std::size_t OptionCount = 4;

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
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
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

bool continuesACharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The column of the character that byte `at` belongs to, counted as the lexer counts columns:
// one a character, however many bytes of UTF-8 it takes.
int columnOf(const std::string &text, std::size_t at) {
    while (at > 0 && continuesACharacter(text[at])) --at;
    const std::size_t lineBreak = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    const std::size_t lineStart = lineBreak == std::string::npos ? 0 : lineBreak + 1;
    int column = 1;
    for (std::size_t j = lineStart; j < at; ++j)
        if (!continuesACharacter(text[j]))
            ++column;
    return column;
}

// A control character other than a tab, a line break or a page break: no text holds one, and
// a picture or an archive renamed has one within its first bytes.
bool isNotText(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r' && code != '\f') ||
           code == 0x7F;
}

// Where the first such byte stands within the part of the text that is read; npos for none.
std::size_t firstNotText(const std::string &text) {
    const auto end = text.begin() + std::ptrdiff_t(std::min(text.size(), MostTextBytes + 1));
    const auto found = std::find_if(text.begin(), end, isNotText);
    return found == end ? std::string::npos : std::size_t(found - text.begin());
}

// Refused at its last character: `source` is the text up to its first byte past the limit.
// The text's limit is the whole text's, heading and all, and its place is the text's.
[[noreturn]] void refuseLongText(const std::string &source) {
    const std::size_t past = source.size() - 1;
    const Place at{lineOf(source, past), columnOf(source, past)};
    throw TaskError({FaultKind::TextTooLong, at, {std::to_string(MostTextBytes / 1024)}}, at);
}

// A fault of the program, placed by the listing's lines, and in the text past the heading.
[[noreturn]] void refuseProgram(Fault fault, int firstLine) {
    const Place inText{fault.place.line + firstLine - 1, fault.place.column};
    throw TaskError(std::move(fault), inText);
}

void refuseLongProgram(const Task &task) {
    if (task.lines.size() <= std::size_t(MostProgramLines))
        return;
    refuseProgram(
        {FaultKind::ProgramTooLong, {MostProgramLines + 1, 1}, {std::to_string(MostProgramLines)}},
        task.firstLine);
}

// Reads the hint's list, "4, 6-7, 11-14", one number at a time.
class HintReader {
public:
    HintReader(const std::string &list, int line) : list_(list), line_(line) {}

    IndexSet read() {
        IndexSet lines;
        while (at_ < list_.size()) {
            const int first = number();
            const int last = at('-') ? (++at_, number()) : first;
            if (first < 1 || last < first || last > MostProgramLines)
                throw SourceError({FaultKind::HintLineWrong, {line_, 1}, {}});
            for (int n = first; n <= last; ++n) lines.insert(n);
            if (at_ < list_.size() && !at(','))
                throw SourceError({FaultKind::HintCommaMissing, {line_, 1}, {}});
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
            throw SourceError({FaultKind::HintNumbersMissing, {line_, 1}, {}});
        // A number past any line is kept just past them, to be refused as such.
        int value = 0;
        while (at_ < list_.size() && isDigit(list_[at_]))
            value = std::min(value * 10 + (list_[at_++] - '0'), MostProgramLines + 1);
        skipBlanks();
        return value;
    }

    const std::string &list_;
    int line_;
    std::size_t at_ = 0;
};

// One answer option, "2) 4 1 2 3": its number, a parenthesis, and whole numbers.
std::vector<int> readOption(const std::string &line, std::size_t number, int at) {
    const std::string label = std::to_string(number) + ")";
    if (line.rfind(label, 0) != 0)
        throw SourceError({FaultKind::OptionNumberMissing, {at, 1}, {std::to_string(number)}});
    std::vector<int> values;
    std::size_t j = label.size();
    while (j < line.size()) {
        while (j < line.size() && (isBlank(line[j]) || line[j] == ',')) ++j;
        if (j >= line.size())
            break;
        const bool negative = line[j] == '-';
        const std::size_t digits = negative ? j + 1 : j;
        std::size_t end = digits;
        // The options name the values of integer elements; digits past its range stop the
        // count where the value is already refused.
        const program::IntegerRange &range = program::rangeOf(program::IntegerType::Integer);
        std::int64_t value = 0;
        while (end < line.size() && isDigit(line[end]) && value <= -range.low)
            value = value * 10 + (line[end++] - '0');
        if (end == digits || !range.contains(negative ? -value : value) ||
            (end < line.size() && !isBlank(line[end]) && line[end] != ','))
            throw SourceError({FaultKind::OptionNotIntegers, {at, int(j) + 1}, {}});
        values.push_back(int(negative ? -value : value));
        j = end;
    }
    return values;
}

bool startsHeadingPart(const std::string &line) {
    return line.rfind(OptionsKey, 0) == 0 || line.rfind(StatementKey, 0) == 0 ||
           line.rfind(TitleKey, 0) == 0 || line.rfind(HintKey, 0) == 0 ||
           line.rfind(InputKey, 0) == 0;
}

// The task's own lines in its leading comment; its answer options are four or none.
void readHeading(const std::string &comment, int firstLine, Task &task,
                 std::vector<int> &optionLines) {
    const std::vector<std::string> lines = splitLines(comment);
    std::string *continuing = nullptr;
    bool inOptions = false;
    bool inInput = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string line = trimmed(lines[n]);
        const int at = firstLine + int(n);
        // The input's lines go on to an empty line or the next part of the heading.
        inInput = inInput && !line.empty() && !startsHeadingPart(line);
        if (inInput) {
            task.input += line + "\n";
            continue;
        }
        if (line.rfind(InputKey, 0) == 0) {
            inInput = true;
            continuing = nullptr;
            const std::string first = trimmed(line.substr(InputKey.size()));
            if (!first.empty())
                task.input += first + "\n";
            continue;
        }
        if (inOptions && !line.empty() && task.answerOptions.size() < OptionCount) {
            task.answerOptions.push_back(readOption(line, task.answerOptions.size() + 1, at));
            optionLines.push_back(at);
            continue;
        }
        inOptions = false;
        if (line.rfind(OptionsKey, 0) == 0) {
            inOptions = true;
            continuing = nullptr;
        } else if (line.rfind(StatementKey, 0) == 0) {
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
    if (!task.answerOptions.empty() && task.answerOptions.size() != OptionCount)
        throw SourceError({FaultKind::OptionsNotFour,
                           {optionLines.empty() ? firstLine : optionLines.back(), 1},
                           {}});
}

// The marks a leading comment opens and closes with where the text opens with one: Pascal's
// { } or (* *), or C++'s /* */; none where it does not.
std::optional<std::pair<std::string, std::string>> commentMarks(const std::string &source,
                                                                std::size_t first, bool cpp) {
    if (cpp)
        return source.compare(first, 2, "/*") == 0 ? std::optional(std::pair("/*", "*/"))
                                                   : std::nullopt;
    if (source[first] == '{')
        return std::pair("{", "}");
    if (source.compare(first, 2, "(*") == 0)
        return std::pair("(*", "*)");
    return std::nullopt;
}

// Reads the leading comment, if the text opens with one, into `task`; where the program begins:
// on the first line after the comment that holds anything.
std::size_t readLeadingComment(const std::string &source, Task &task, std::vector<int> &optionLines,
                               bool cpp = false) {
    const std::size_t first = source.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return 0;
    const auto marks = commentMarks(source, first, cpp);
    if (!marks)
        return 0;
    const std::size_t open = first + marks->first.size();
    const std::size_t close = source.find(marks->second, open);
    if (close == std::string::npos)
        throw SourceError({FaultKind::HeadingUnclosed, {lineOf(source, first), 1}, {}});
    const int commentLine = lineOf(source, first);
    readHeading(source.substr(open, close - open), commentLine, task, optionLines);
    const std::size_t after = close + marks->second.size();
    const std::size_t text = source.find_first_not_of(" \t\n", after);
    if (text == std::string::npos)
        return source.size();
    const std::size_t newline = source.rfind('\n', text);
    return newline == std::string::npos || newline < after ? after : newline + 1;
}

// Reads a Python task's heading, the lines that open with # before the program's first line,
// with their marks taken off, or a C++ task's, the lines that open with //; where the program
// begins.
std::size_t readLeadingLineComments(const std::string &source, Task &task,
                                    std::vector<int> &optionLines, const std::string &mark) {
    std::string comment;
    std::size_t at = 0;
    int firstLine = 0;
    for (int line = 1; at < source.size(); ++line) {
        const std::size_t end = std::min(source.find('\n', at), source.size());
        const std::string text = source.substr(at, end - at);
        const std::size_t start = text.find_first_not_of(" \t");
        if (start != std::string::npos && text.compare(start, mark.size(), mark) != 0)
            break;
        if (start != std::string::npos && firstLine == 0)
            firstLine = line;
        if (firstLine != 0)
            comment +=
                (start == std::string::npos ? std::string() : text.substr(start + mark.size())) +
                "\n";
        at = end + 1;
    }
    if (firstLine == 0)
        return 0;
    readHeading(comment, firstLine, task, optionLines);
    return std::min(at, source.size());
}

// Each option names a value for every element of the first array.
void checkOptions(const Task &task, const std::vector<int> &optionLines) {
    if (task.answerOptions.empty())
        return;
    const std::vector<ArrayShape> arrays = memoryOf(task.program).arrays;
    if (arrays.empty())
        throw SourceError({FaultKind::OptionsWithoutArray, {optionLines.front(), 1}, {}});
    for (std::size_t n = 0; n < task.answerOptions.size(); ++n)
        if (int(task.answerOptions[n].size()) != arrays.front().size())
            throw SourceError({FaultKind::OptionLengthWrong,
                               {optionLines[n], 1},
                               {std::to_string(n + 1), std::to_string(task.answerOptions[n].size()),
                                arrays.front().name, std::to_string(arrays.front().size())}});
}

// A Python task's heading is its leading # lines; a C++ task's a leading /* */ comment or its
// leading // lines; a Pascal task's a leading { } or (* *) comment.
std::size_t readHeading(const std::string &source, program::Language language, Task &task,
                        std::vector<int> &optionLines) {
    switch (language) {
        case program::Language::Python:
            return readLeadingLineComments(source, task, optionLines, "#");
        case program::Language::Cpp: {
            const std::size_t first = source.find_first_not_of(" \t\n");
            if (first != std::string::npos && source.compare(first, 2, "//") == 0)
                return readLeadingLineComments(source, task, optionLines, "//");
            return readLeadingComment(source, task, optionLines, true);
        }
        case program::Language::Pascal:
            break;
    }
    return readLeadingComment(source, task, optionLines);
}

program::Program parsed(const std::string &program, program::Language language) {
    switch (language) {
        case program::Language::Python:
            return python::parseProgram(program);
        case program::Language::Cpp:
            return cpp::parseProgram(program);
        case program::Language::Pascal:
            break;
    }
    return pascal::parseProgram(program);
}

}  // namespace

// A text past the byte limit is read only up to its first byte past it: that tells which limit
// the text passes first, which is the one reported, and a file of any size is refused at once.
std::optional<Place> notTextAt(const std::string &text) {
    const std::size_t at = firstNotText(text);
    if (at == std::string::npos)
        return std::nullopt;
    return Place{lineOf(text, at), columnOf(text, at)};
}

Task readTask(const std::string &text, program::Language language) {
    // Before the limits, which would say the wrong thing of a picture.
    if (const std::optional<Place> at = notTextAt(text)) {
        const auto code = static_cast<unsigned char>(text[firstNotText(text)]);
        throw TaskError({FaultKind::NotText, *at, {std::to_string(code)}}, *at);
    }
    const bool tooLong = text.size() > MostTextBytes;
    const std::string source = normalised(tooLong ? text.substr(0, MostTextBytes + 1) : text);
    Task task;
    std::vector<int> optionLines;
    std::size_t programStart = 0;
    try {
        programStart = readHeading(source, language, task, optionLines);
    } catch (const SourceError &error) {
        if (tooLong)  // the heading may go on past the part read
            refuseLongText(source);
        throw TaskError(error.fault, error.fault.place);
    }
    task.firstLine = lineOf(source, programStart);
    const std::string program = source.substr(programStart);
    task.lines = splitLines(program);
    refuseLongProgram(task);
    if (tooLong)
        refuseLongText(source);
    try {
        task.program = parsed(program, language);
        if (language != program::Language::Pascal)
            task.placement = CellPlacement::InRowsAsWritten;
    } catch (const SourceError &error) {
        refuseProgram(error.fault, task.firstLine);
    }
    try {
        checkOptions(task, optionLines);
    } catch (const SourceError &error) {
        throw TaskError(error.fault, error.fault.place);
    }
    return task;
}

namespace {

// "A", "A и B", "A, B и C".
std::string listOfNames(const std::vector<const program::Symbol *> &symbols) {
    std::string list;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0)
            list += i + 1 == symbols.size() ? " и " : ", ";
        list += symbols[i]->spelling;
    }
    return list;
}

}  // namespace

std::string defaultStatement(const program::Program &program, bool prints) {
    std::vector<const program::Symbol *> arrays;
    std::vector<const program::Symbol *> variables;
    for (int number : program.shown) {
        const program::Symbol &symbol = program.symbols[std::size_t(number)];
        if (symbol.isArray)
            arrays.push_back(&symbol);
        else
            variables.push_back(&symbol);
    }
    const std::string task = "Задание: ";
    if (arrays.size() == 1)
        return task + "определить, чему окажутся равны элементы массива " + listOfNames(arrays) +
               ".";
    if (!arrays.empty())
        return task + "определить, чему окажутся равны элементы массивов " + listOfNames(arrays) +
               ".";
    if (prints)
        return task + "определить, что напечатает программа.";
    if (variables.size() == 1)
        return task + "определить, чему окажется равна переменная " + listOfNames(variables) + ".";
    if (!variables.empty())
        return task + "определить, чему окажутся равны переменные " + listOfNames(variables) + ".";
    return task + "проследить, как выполняется программа.";
}

std::optional<program::Language> otherLanguageThatReads(const std::string &text,
                                                        program::Language tried) {
    using program::Language;
    for (Language other : {Language::Pascal, Language::Python, Language::Cpp}) {
        if (other == tried)
            continue;
        try {
            readTask(text, other);
            return other;
        } catch (const TaskError &) {
        }
    }
    return std::nullopt;
}

program::Language languageOfFile(const std::string &fileName) {
    const auto endsWith = [&fileName](const std::string &suffix) {
        return fileName.size() >= suffix.size() &&
               fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (endsWith(".py"))
        return program::Language::Python;
    if (endsWith(".cpp"))
        return program::Language::Cpp;
    return program::Language::Pascal;
}

}  // namespace engine
