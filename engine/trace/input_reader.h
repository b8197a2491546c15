#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::trace {

// The text a run reads, its lines joined by line breaks, and how far it has been read; each
// language takes its numbers from it in its own way, as its compiled or interpreted program
// takes them from its standard input.
class InputReader {
public:
    explicit InputReader(std::string text = {}) : text_(std::move(text)) {}

    // Characters a read took, and where in the text they start.
    struct Taken {
        std::string text;
        std::size_t from = 0;
    };

    // How far the text has been read, in bytes from its start.
    std::size_t position() const { return at_; }
    // The line, from 1, that the character at `at` stands in.
    int lineAt(std::size_t at) const;

    // Free Pascal's read of an integer: blanks and line breaks are passed over, then the
    // characters up to the next blank are its word; none where the text ends first.
    std::optional<Taken> takePascalWord();
    // Free Pascal's readln: the rest of the line, and its line break, are passed over.
    void dropLine();
    // Python's input(): the line, without its line break; none at the text's end.
    std::optional<Taken> takeLine();
    // C++'s cin >> of an int: white space is passed over, then a sign and the digits after it
    // are taken, as many as there are (none where a sign or digit does not follow); nothing
    // at all where the text ends first.
    std::optional<Taken> takeCppNumber();

private:
    void skip(bool (*blank)(char));

    std::string text_;
    std::size_t at_ = 0;
};

// What a word read from the input turned out to be.
struct Converted {
    enum class Outcome { Number, NotNumber, TooLarge } outcome = Outcome::NotNumber;
    std::int64_t value = 0;
};

// As Free Pascal's read takes an integer's word: a sign, then decimal digits, or hexadecimal
// after $ or 0x, octal after &, binary after %; beyond 64 bits it is no number either.
Converted pascalInteger(std::string_view word);
// As Python's int() takes a string: white space around, a sign, decimal digits with single
// underscores between them; TooLarge past the 64 bits the tracer follows.
Converted pythonInt(std::string_view text);
// The words of a line as Python's str.split() makes them.
std::vector<std::string_view> pythonSplit(std::string_view line);
// As libstdc++ takes an int from the characters takeCppNumber took: no digits is a failure
// that stores 0, and a value past int stores its nearest bound and fails too (TooLarge).
Converted cppInt(std::string_view taken);

}  // namespace engine::trace
