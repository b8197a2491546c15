#include "cpp/cpp_lexer.h"

#include <algorithm>
#include <array>

#include "faults/source_error.h"
#include "faults/text_cursor.h"

namespace engine::cpp {

namespace {

using namespace std::string_view_literals;

// Every operator and mark of C++17, the longer first, so that the longest one that stands at a
// place is the one read there, as the compiler reads it: a+++b is a ++ + b.
constexpr std::array Punctuators = {
    "%:%:"sv, "..."sv, "->*"sv, "<<="sv, ">>="sv, "##"sv, "<:"sv, ":>"sv, "<%"sv, "%>"sv,
    "%:"sv,   "::"sv,  ".*"sv,  "->"sv,  "+="sv,  "-="sv, "*="sv, "/="sv, "%="sv, "^="sv,
    "&="sv,   "|="sv,  "=="sv,  "!="sv,  "<="sv,  ">="sv, "&&"sv, "||"sv, "<<"sv, ">>"sv,
    "++"sv,   "--"sv,  "{"sv,   "}"sv,   "["sv,   "]"sv,  "#"sv,  "("sv,  ")"sv,  "<"sv,
    ">"sv,    ";"sv,   ":"sv,   "?"sv,   "."sv,   "~"sv,  "!"sv,  "+"sv,  "-"sv,  "*"sv,
    "/"sv,    "%"sv,   "^"sv,   "&"sv,   "|"sv,   "="sv,  ","sv};

// The ones the front end reads; the others are refused by name.
constexpr std::array Supported = {
    "::"sv, "+="sv, "-="sv, "*="sv, "/="sv, "%="sv, "=="sv, "!="sv, "<="sv, ">="sv, "&&"sv, "||"sv,
    "<<"sv, ">>"sv, "++"sv, "--"sv, "{"sv,  "}"sv,  "["sv,  "]"sv,  "("sv,  ")"sv,  "<"sv,  ">"sv,
    ";"sv,  ":"sv,  "!"sv,  "+"sv,  "-"sv,  "*"sv,  "/"sv,  "%"sv,  "="sv,  ","sv};

// The letters that make a string or character literal of another encoding, or a raw one, where
// they stand right before its quote.
constexpr std::array EncodingPrefixes = {"u8"sv,  "u"sv,  "U"sv,  "L"sv, "R"sv,
                                         "u8R"sv, "uR"sv, "UR"sv, "LR"sv};

// The largest value of long long, the widest type a decimal literal without a suffix may take.
constexpr std::string_view LargestInteger = "9223372036854775807";

template <std::size_t N>
bool contains(const std::array<std::string_view, N> &list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool isLongSuffix(std::string_view suffix) {
    return suffix == "l" || suffix == "L" || suffix == "ll" || suffix == "LL";
}

bool isUnsignedSuffix(char c) {
    return c == 'u' || c == 'U';
}

// Whether the letters after a number's digits are one of the integer suffixes C++ knows: u, l
// or ll in either case, u before or after the length.
bool isIntegerSuffix(std::string_view suffix) {
    if (suffix.empty())
        return false;
    if (isLongSuffix(suffix) || (suffix.size() == 1 && isUnsignedSuffix(suffix[0])))
        return true;
    return (isUnsignedSuffix(suffix.front()) && isLongSuffix(suffix.substr(1))) ||
           (isUnsignedSuffix(suffix.back()) && isLongSuffix(suffix.substr(0, suffix.size() - 1)));
}

bool exceedsLargestInteger(const std::string &digits) {
    return digits.size() > LargestInteger.size() ||
           (digits.size() == LargestInteger.size() && digits > LargestInteger);
}

// Reads the text left to right. A # starts a directive only where it is the first token of its
// line, as the preprocessor takes it, so the reader keeps whether a token came since the last
// line break.
class Lexer {
public:
    explicit Lexer(std::string_view source) : text_(withoutByteOrderMark(source)) {}

    std::vector<Token> run() {
        for (;;) {
            skipBlanksAndComments();
            if (text_.atEnd())
                break;
            readToken();
        }
        push(TokenKind::End, {}, text_.here());
        return std::move(tokens_);
    }

private:
    // An editor may put the invisible mark at the start of a UTF-8 file; g++ skips it.
    static std::string_view withoutByteOrderMark(std::string_view source) {
        constexpr std::string_view Mark = "\xEF\xBB\xBF";
        return source.substr(0, Mark.size()) == Mark ? source.substr(Mark.size()) : source;
    }

    void push(TokenKind kind, std::string text, const Place &place) {
        Token token;
        token.kind = kind;
        token.text = std::move(text);
        token.line = place.line;
        token.column = place.column;
        tokens_.push_back(std::move(token));
    }

    static bool isBlank(char c) {
        return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
    }

    void skipBlanksAndComments() {
        for (;;) {
            if (text_.peek() == '\n') {
                text_.advance();
                atLineStart_ = true;
            } else if (isBlank(text_.peek())) {
                text_.advance();
            } else if (!skipComment()) {
                return;
            }
        }
    }

    // The blanks and comments inside a directive's line, whose end ends the directive.
    void skipBlanksInLine() {
        for (;;) {
            if (isBlank(text_.peek()))
                text_.advance();
            else if (!skipComment())
                return;
        }
    }

    // Skips a comment that starts here; whether one did.
    bool skipComment() {
        if (text_.next(2) == "//") {
            skipLineComment();
            return true;
        }
        if (text_.next(2) == "/*") {
            skipBlockComment();
            return true;
        }
        return false;
    }

    // To the end of the line, which a backslash at its very end joins to the next one: the
    // comment goes on there, as g++ reads it.
    void skipLineComment() {
        while (!text_.atEnd() && text_.peek() != '\n') {
            const std::size_t splice = text_.peek() == '\\' ? lineSpliceLength() : 0;
            text_.advance(std::max<std::size_t>(splice, 1));
        }
    }

    // The bytes of a backslash that ends its line and of the line break after it, blanks
    // between them too, which g++ allows with a warning; 0 where the backslash ends no line.
    std::size_t lineSpliceLength() const {
        std::size_t length = 1;
        while (text_.peek(length) == ' ' || text_.peek(length) == '\t') ++length;
        if (text_.peek(length) == '\r' && text_.peek(length + 1) == '\n')
            return length + 2;
        return text_.peek(length) == '\n' ? length + 1 : 0;
    }

    // Its line breaks are no line's start: a # after it starts a directive only where nothing
    // but blanks and comments stood before it on the comment's first line, as g++ reads it.
    void skipBlockComment() {
        const Place start = text_.here();
        text_.advance(2);
        while (text_.next(2) != "*/") {
            if (text_.atEnd())
                throw SourceError({FaultKind::UnclosedComment, start, {}});
            text_.advance();
        }
        text_.advance(2);
    }

    void readToken() {
        const Place start = text_.here();
        const bool firstInLine = atLineStart_;
        atLineStart_ = false;
        const char c = text_.peek();
        if (c == '#' && firstInLine)
            readDirective(start);
        else if (text_.letterLength() > 0)
            readName(start);
        else if (isDigit(c) || (c == '.' && isDigit(text_.peek(1))))
            readNumber(start);
        else if (c == '"')
            readString(start);
        else if (c == '\'')
            throw SourceError({FaultKind::CharacterLiteralUnsupported, start, {}});
        else
            readSymbol(start);
    }

    // The letters and digits from here on, as a name takes them.
    std::string readWord() {
        std::string word;
        for (std::size_t length = text_.letterLength(); length > 0 || isDigit(text_.peek());
             length = text_.letterLength()) {
            word += text_.next(std::max<std::size_t>(length, 1));
            text_.advance(std::max<std::size_t>(length, 1));
        }
        return word;
    }

    // Only #include <header> is read: the front end has no macros or conditions to keep.
    void readDirective(const Place &start) {
        text_.advance();
        skipBlanksInLine();
        std::string name;
        while (isAsciiLetter(text_.peek()) || isDigit(text_.peek())) {
            name += text_.peek();
            text_.advance();
        }
        if (name != "include")
            throw SourceError({FaultKind::DirectiveUnsupported, start, {name}});
        skipBlanksInLine();
        const Place open = text_.here();
        if (text_.peek() != '<')
            throw SourceError({FaultKind::HeaderNameExpected, open, {}});
        text_.advance();
        std::string header;
        while (!text_.atEnd() && text_.peek() != '>' && text_.peek() != '\n') {
            header += text_.peek();
            text_.advance();
        }
        if (text_.peek() != '>' || header.empty())
            throw SourceError({FaultKind::HeaderNameExpected, open, {}});
        text_.advance();
        // g++ only warns of text after the header and then drops it, which would hide it.
        skipBlanksInLine();
        if (!text_.atEnd() && text_.peek() != '\n')
            throw SourceError({FaultKind::TextAfterInclude, text_.here(), {}});
        push(TokenKind::Directive, std::move(header), start);
    }

    void readName(const Place &start) {
        std::string word = readWord();
        if ((text_.peek() == '"' || text_.peek() == '\'') && contains(EncodingPrefixes, word))
            throw SourceError({FaultKind::StringPrefixUnsupported, start, {word}});
        push(TokenKind::Name, std::move(word), start);
    }

    // A digit separator is a quote between a number's digits, or before a letter in it.
    bool atDigitSeparator() const {
        return text_.peek() == '\'' && (isDigit(text_.peek(1)) || text_.letterLength(1) > 0);
    }

    void readNumber(const Place &start) {
        if (text_.peek() == '0' &&
            (lowerAscii(text_.peek(1)) == 'x' || lowerAscii(text_.peek(1)) == 'b'))
            throw SourceError({FaultKind::NumberBaseUnsupported, start, {}});
        std::string digits;
        Place separator{0, 0};
        while (isDigit(text_.peek()) || atDigitSeparator()) {
            if (text_.peek() == '\'' && separator.line == 0)
                separator = text_.here();
            else if (text_.peek() != '\'')
                digits += text_.peek();
            text_.advance();
        }
        if (digits.empty() || text_.peek() == '.' || lowerAscii(text_.peek()) == 'e')
            throw SourceError({FaultKind::RealNumberUnsupported, start, {}});
        if (separator.line != 0)
            throw SourceError({FaultKind::DigitSeparatorUnsupported, separator, {}});
        if (digits.size() > 1 && digits[0] == '0')
            throw SourceError({FaultKind::OctalNumberUnsupported, start, {}});
        const Place suffixStart = text_.here();
        const std::string suffix = readWord();
        if (isIntegerSuffix(suffix))
            throw SourceError({FaultKind::NumberSuffixUnsupported, suffixStart, {suffix}});
        if (!suffix.empty())
            throw SourceError({FaultKind::LetterAfterNumber, suffixStart, {}});
        if (exceedsLargestInteger(digits))
            throw SourceError({FaultKind::NumberTooLarge, start, {}});
        push(TokenKind::Number, std::move(digits), start);
    }

    void readString(const Place &start) {
        text_.advance();
        std::string value;
        while (text_.peek() != '"') {
            if (text_.atEnd() || text_.peek() == '\n')
                throw SourceError({FaultKind::UnclosedString, start, {}});
            if (text_.peek() == '\\') {
                value += readEscape(start);
            } else {
                value += text_.peek();
                text_.advance();
            }
        }
        text_.advance();
        if (text_.letterLength() > 0) {
            const Place suffixStart = text_.here();
            throw SourceError({FaultKind::StringSuffixUnsupported, suffixStart, {readWord()}});
        }
        push(TokenKind::String, std::move(value), start);
    }

    // A backslash and the character after it, read as what they stand for.
    std::string readEscape(const Place &stringStart) {
        const Place place = text_.here();
        text_.advance();
        const char c = text_.peek();
        if (text_.atEnd() || c == '\n' || c == '\r')
            throw SourceError({FaultKind::UnclosedString, stringStart, {}});  // a joined line
        if (c == 'x' || c == 'u' || c == 'U' || (c >= '0' && c <= '7'))
            throw SourceError({FaultKind::EscapeByCodeUnsupported, place, {}});
        static constexpr std::string_view Kept = "\\\"'";
        std::string value;
        if (c == 'n')
            value = "\n";
        else if (c == 't')
            value = "\t";
        else if (Kept.find(c) != std::string_view::npos)
            value = std::string(1, c);
        else
            throw SourceError(
                {FaultKind::EscapeUnsupported, place, {"\\" + std::string(text_.characterAt())}});
        text_.advance();
        return value;
    }

    // The longest operator that stands here. One exception, as C++11 made it: <:: is < and ::
    // (as in a<::b>), not the digraph <: for [, unless a : or > comes next.
    std::string_view symbolHere() const {
        if (text_.next(3) == "<::" && text_.peek(3) != ':' && text_.peek(3) != '>')
            return "<";
        const auto *const found = std::find_if(
            Punctuators.begin(), Punctuators.end(),
            [this](std::string_view symbol) { return text_.next(symbol.size()) == symbol; });
        return found == Punctuators.end() ? std::string_view() : *found;
    }

    // int &x: a reference parameter's mark, the one & the front end reads.
    bool afterIntWord() const {
        return !tokens_.empty() && tokens_.back().kind == TokenKind::Name &&
               tokens_.back().text == "int";
    }

    void readSymbol(const Place &start) {
        const std::string_view symbol = symbolHere();
        if (symbol.empty())
            throw SourceError(
                {FaultKind::UnknownCharacter, start, {std::string(text_.characterAt())}});
        if (!contains(Supported, symbol) && !(symbol == "&" && afterIntWord()))
            throw SourceError({FaultKind::OperatorUnsupported, start, {std::string(symbol)}});
        text_.advance(symbol.size());
        push(TokenKind::Symbol, std::string(symbol), start);
    }

    TextCursor text_;
    std::vector<Token> tokens_;
    bool atLineStart_ = true;
};

}  // namespace

std::vector<Token> tokenize(std::string_view source) {
    return Lexer(source).run();
}

}  // namespace engine::cpp
