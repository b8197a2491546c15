/*
 * Turns a C++ program's tokens into a program tree by recursive descent, checking names, types and
 * limits in the same pass. The entry function tokenizes the text and a parser object reads
 * headers, then globals, functions and main, up to the end mark. What a name means at a place is
 * looked up in a stack of scopes, while the tree refers to variables and functions by their
 * numbers in the program being built. Expression methods call one another from the loosest
 * operator down to the tightest and hand back nodes that the caller owns. The first fault is
 * thrown as a SourceError, so no half-read program comes out.
 */
#include "cpp/cpp_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cpp/cpp_lexer.h"
#include "faults/source_error.h"
#include "faults/token_reader.h"
#include "program/constant_folding.h"
#include "program/tree_building.h"

namespace engine::cpp {

namespace {

using namespace std::string_view_literals;
using program::Assignment;
using program::BinaryOperator;
using program::Call;
using program::CFor;
using program::Compound;
using program::Declaration;
using program::Declared;
using program::Element;
using program::ExpressionPointer;
using program::If;
using program::Increment;
using program::IntegerType;
using program::Number;
using program::Program;
using program::Repeat;
using program::Routine;
using program::Statement;
using program::StatementPointer;
using program::Target;
using program::Text;
using program::Type;
using program::UnaryOperator;
using program::ValueType;
using program::Variable;
using program::While;
using program::Write;
using program::WriteArgument;

// C++'s keywords and the spelled operators: none of them names a variable.
constexpr std::array Keywords = {"alignas"sv,      "alignof"sv,
                                 "and"sv,          "and_eq"sv,
                                 "asm"sv,          "auto"sv,
                                 "bitand"sv,       "bitor"sv,
                                 "bool"sv,         "break"sv,
                                 "case"sv,         "catch"sv,
                                 "char"sv,         "char16_t"sv,
                                 "char32_t"sv,     "class"sv,
                                 "compl"sv,        "const"sv,
                                 "constexpr"sv,    "const_cast"sv,
                                 "continue"sv,     "decltype"sv,
                                 "default"sv,      "delete"sv,
                                 "do"sv,           "double"sv,
                                 "dynamic_cast"sv, "else"sv,
                                 "enum"sv,         "explicit"sv,
                                 "export"sv,       "extern"sv,
                                 "false"sv,        "float"sv,
                                 "for"sv,          "friend"sv,
                                 "goto"sv,         "if"sv,
                                 "inline"sv,       "int"sv,
                                 "long"sv,         "mutable"sv,
                                 "namespace"sv,    "new"sv,
                                 "noexcept"sv,     "not"sv,
                                 "not_eq"sv,       "nullptr"sv,
                                 "operator"sv,     "or"sv,
                                 "or_eq"sv,        "private"sv,
                                 "protected"sv,    "public"sv,
                                 "register"sv,     "reinterpret_cast"sv,
                                 "return"sv,       "short"sv,
                                 "signed"sv,       "sizeof"sv,
                                 "static"sv,       "static_assert"sv,
                                 "static_cast"sv,  "struct"sv,
                                 "switch"sv,       "template"sv,
                                 "this"sv,         "thread_local"sv,
                                 "throw"sv,        "true"sv,
                                 "try"sv,          "typedef"sv,
                                 "typeid"sv,       "typename"sv,
                                 "union"sv,        "unsigned"sv,
                                 "using"sv,        "virtual"sv,
                                 "void"sv,         "volatile"sv,
                                 "wchar_t"sv,      "while"sv,
                                 "xor"sv,          "xor_eq"sv};

// Words that start what the tracer does not follow, each refused by its own name: types other
// than int, and statements and names of the library it leaves out.
constexpr std::array RefusedWords = {
    "bool"sv,   "long"sv,   "short"sv,   "unsigned"sv, "signed"sv,    "char"sv,   "float"sv,
    "double"sv, "auto"sv,   "string"sv,  "vector"sv,   "const"sv,     "static"sv, "struct"sv,
    "class"sv,  "enum"sv,   "typedef"sv, "template"sv, "namespace"sv, "switch"sv, "goto"sv,
    "cin"sv,    "scanf"sv,  "printf"sv,  "cerr"sv,     "try"sv,       "throw"sv,  "new"sv,
    "delete"sv, "sizeof"sv, "bitand"sv,  "bitor"sv,    "xor"sv};

// The longest array the tracer makes: the window shows far fewer cells, and a program that
// asks for millions is refused before any memory is given to it.
constexpr std::int64_t MostArrayLength = 1000;
// Held in 64 bits, so that a value just past int, such as 2147483647 + 1, can be compared with it,
// and -LargestInt - 1 gives int's lower end without overflow.
constexpr std::int64_t LargestInt = 2147483647;

// The type given to variables, array elements, parameters and the results of int functions.
const ValueType IntValue{Type::Integer, IntegerType::Longint};
// Used for the result of a bool function alone: bool variables and parameters are refused, so no
// other symbol made here has this type.
const ValueType BoolValue{Type::Boolean, IntegerType::Longint};

// The value of routine_ while globals and main are read. addSymbol then files a name under the
// program itself, and parseReturn knows that no function surrounds it.
constexpr int NoRoutine = program::Symbol::NoOwner;

// The array's length is deduced, so the same search serves both word lists above.
template <std::size_t N>
bool contains(const std::array<std::string_view, N> &list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// What a name declares: a variable, or an array of `size` elements, or of `size` rows of
// `columns` elements each.
struct Name {
    // True for grids and array parameters too; `columns` tells a grid from a one-dimensional
    // array.
    bool isArray = false;
    // The rows of a grid. It is 0 for a plain variable and also for an array parameter, whose
    // length belongs to the caller's array.
    std::int64_t size = 0;
    // Passed in as 0 and filled in by declare; a constant leaves it at 0, so test `constant`
    // before using it.
    int symbol = 0;  // the cell's, in the program
    // A const int's value, which its name stands for: no cell holds it.
    std::optional<std::int64_t> constant;
    std::int64_t columns = 0;  // a grid's; none for a one-dimensional array

    // Compares the shape and leaves out the symbol and the constant, since declare asks only
    // whether an earlier cell can serve again. int a[6] and int a[2][3] differ: their sizes are 6
    // and 2, their columns 0 and 3.
    bool operator==(const Name &o) const {
        return isArray == o.isArray && size == o.size && columns == o.columns;
    }
};

// A parameter as a header writes it: int x, int &x, int a[] or int a[N]; a prototype may leave
// its name out.
struct Parameter {
    // Empty where the header gives none.
    std::string name;
    // Where the name stands, or the token found in its place when there is no name.
    Place place;
    bool isArray = false;
    // Set by & alone. The symbol made from an array parameter is marked by reference as well,
    // although this stays false.
    bool byReference = false;

    // Compares a header's parameter with the one already stored. For arrays the reference mark is
    // left out, because the stored symbol has it set and this one does not. int a[] thus agrees
    // with int b[5], while int x and int &x differ.
    bool sameKind(const program::Symbol &o) const {
        return isArray == o.isArray && (isArray || byReference == o.byReference);
    }
};

// Holds the state of one parse. Methods named at... look ahead without taking a token, apart from
// atFinalReturn, which takes what it recognises; parse... methods take the tokens of their
// construct. References to tokens are kept across later takes throughout, so the token list must
// not change while the parse runs.
class Parser : private TokenReader<Token> {
public:
    // The parser owns the tokens from here on.
    explicit Parser(std::vector<Token> tokens) : TokenReader(std::move(tokens)) {}

    // Good for a single call, since it moves the finished program out of the parser.
    Program run() {
        program_.language = program::Language::Cpp;
        readHeaders();
        // The global scope, which stays to the end. Its being the sole scope is how arrayValues
        // recognises a global, and routineFor looks for clashing globals in it.
        scopes_.emplace_back();
        while (current().kind != TokenKind::End) {
            // Tested before parseGlobal, where int main( would pass for an ordinary function's
            // header and be refused.
            if (atMain())
                parseMain();
            else
                parseGlobal();
        }
        // The body is set by parseMain alone, so its absence at the end of the text means that no
        // main was read.
        if (!program_.body)
            fail(current(), FaultKind::MainMissing);
        // Has to wait for the end of the text, since a function may be defined after the place
        // that calls it.
        requireCalledDefined();
        return std::move(program_);
    }

private:
    // Counts how deep the parse has gone while it lasts.
    class Deeper {
    public:
        // Made at the top of the methods that can call themselves again. The limit stops deeply
        // nested text from using up the call stack, and statements and expressions share the one
        // count.
        explicit Deeper(Parser &parser) : parser_(parser) {
            if (++parser_.depth_ > program::MostNesting)
                fail(parser_.current(), FaultKind::NestingTooDeep);
        }
        // Runs on a return and on a throw alike, so the count cannot drift with the way a method
        // is left.
        ~Deeper() { --parser_.depth_; }
        // A copy would count down a second time for one count up.
        Deeper(const Deeper &) = delete;
        Deeper &operator=(const Deeper &) = delete;
        Deeper(Deeper &&) = delete;
        Deeper &operator=(Deeper &&) = delete;

    private:
        Parser &parser_;
    };

    // A block's names, known while it lasts.
    class Scope {
    public:
        // Names declared after this go into the new innermost scope.
        explicit Scope(Parser &parser) : parser_(parser) { parser_.scopes_.emplace_back(); }
        // Pointers and references to this scope's names, as visible and known give them, end here.
        ~Scope() { parser_.scopes_.pop_back(); }
        // A copy would close a second scope, one that belongs to the surrounding code.
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        Scope(Scope &&) = delete;
        Scope &operator=(Scope &&) = delete;

    private:
        Parser &parser_;
    };

    // Tokens.

    const Token &take() {
        // Hides the base class's take in order to note where the last token stood. Statements read
        // their last line from that note.
        const Token &token = TokenReader::take();
        // The end mark is left out, so that a last line stays on a token of the program and not on
        // blank lines after it.
        if (token.kind != TokenKind::End) {
            lastLine_ = token.line;
            lastPlace_ = placeOf(token);
        }
        return token;
    }
    // The feature is either the word as the program writes it, such as "double", or a fixed key
    // such as "pointer" or "matrix".
    [[noreturn]] static void refuse(const Token &at, const std::string &feature) {
        fail(at, FaultKind::CppFeatureUnsupported, {feature});
    }
    // Something else is due where `found` stands: it goes last in the details.
    [[noreturn]] static void failAt(const Token &found, FaultKind kind,
                                    std::vector<std::string> details = {}) {
        // The caller's details come first and the found text is added behind them. At the end of
        // the text, or at a string, `found` also tells the kind of thing met, as the text alone
        // would not: a string's text has lost its quotes.
        Fault fault{kind, placeOf(found), std::move(details)};
        fault.details.push_back(found.text);
        if (found.kind == TokenKind::End)
            fault.found = Found::EndOfText;
        else if (found.kind == TokenKind::String)
            fault.found = Found::String;
        throw SourceError(std::move(fault));
    }
    // Takes the symbol if it is there and throws otherwise, so code after the call may rely on
    // having passed it.
    void expectSymbol(const char *symbol) {
        if (!current().isSymbol(symbol))
            failAt(current(), FaultKind::ExpectedSymbol, {symbol});
        take();
    }
    void expectWord(const char *word) {
        if (!current().isWord(word))
            failAt(current(), FaultKind::ExpectedWord, {word});
        take();
    }
    // main, cout, endl and std are not keywords and pass this test, so the places that declare a
    // name check for them separately.
    bool atOwnName() const {
        return current().kind == TokenKind::Name && !contains(Keywords, current().text);
    }
    // The list also holds library names such as string and vector, which atOwnName would accept as
    // variables. It therefore has to be asked first wherever the more exact refusal is wanted.
    void refuseWordAtCurrent() const {
        if (current().kind == TokenKind::Name && contains(RefusedWords, current().text))
            refuse(current(), current().text);
    }

    // The program's frame.

    // #include <iostream> lines, then using namespace std;
    void readHeaders() {
        // Includes are read here and nowhere else; one that comes later fails in whichever method
        // meets it.
        while (current().kind == TokenKind::Directive) {
            if (current().text != "iostream" && current().text != "bits/stdc++.h")
                fail(current(), FaultKind::HeaderUnsupported, {current().text});
            // Noted here and checked only when cout or endl is used, so a program that prints
            // nothing may do without the include.
            included_ = true;
            take();
        }
        // The using line is optional, as std::cout needs none.
        if (!current().isWord("using"))
            return;
        take();
        expectWord("namespace");
        expectWord("std");
        expectSymbol(";");
        usingStd_ = true;
    }

    // Asks for int alone: void main( and bool main( go on to parseFunction, which refuses them for
    // their type.
    bool atMain() const { return current().isWord("int") && ahead(1).isWord("main"); }

    // int f(, bool f( or void f(: a function's header, its prototype's or its definition's.
    bool atFunctionHeader() const {
        // The parenthesis, two tokens on, tells int f( from the variable int x. The middle token
        // may still be a keyword; parseFunction checks that.
        return (current().isWord("int") || current().isWord("bool") || current().isWord("void")) &&
               ahead(1).kind == TokenKind::Name && ahead(2).isSymbol("(");
    }

    // A global declaration: its cells hold their values, 0 where none is given, from the start.
    void parseGlobal() {
        // The order of these tests matters. bool is among the refused words, so a function's
        // header has to be recognised before refuseWordAtCurrent is asked, or bool f( would be
        // turned away.
        if (current().isWord("const")) {
            parseConstants();
            return;
        }
        if (atFunctionHeader()) {
            parseFunction();
            return;
        }
        refuseWordAtCurrent();
        if (!current().isWord("int"))
            failAt(current(), FaultKind::ExpectedWord, {"int main()"});
        take();
        for (;;) {
            parseGlobalName();
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol(";");
    }

    void parseGlobalName() {
        const Token &name = nameToDeclare();
        if (!current().isSymbol("[")) {
            // Declared before its value is read, which is possible because a plain variable's
            // shape does not depend on the value.
            const int symbol = declare(name, Name{false, 0, 0, std::nullopt});
            // One starting value for the one cell: int a = -5 gives {-5} and int a gives {0}. The
            // comma operator takes the = and then reads the number behind it.
            program_.symbols[std::size_t(symbol)].starts = {
                current().isSymbol("=") ? (take(), constantValue()) : 0};
            return;
        }
        std::vector<ExpressionPointer> values;
        // Declares the name too, so the scope lookup further down finds it.
        const std::int64_t size = arrayWithValues(name, values);
        // Starts as zeros for all elements, since `values` stays empty where the array has no
        // list. int a[4] = {7, -2} arrives as 7, -2, 0, 0 and int a[4] as nothing; both give four
        // starting values.
        std::vector<std::int64_t> starts(std::size_t(size), 0);
        // At global level arrayValues makes Number nodes alone, and the filling zeros are Number
        // nodes as well, so each value listed can be copied out directly.
        for (std::size_t n = 0; n < values.size(); ++n)
            if (const auto *number = std::get_if<Number>(&values[n]->node))
                starts[n] = number->value;
        program_.symbols[std::size_t(scopes_.back().at(name.text).symbol)].starts =
            std::move(starts);
    }

    // A global's value: a number, with its sign, that the program writes.
    std::int64_t constantValue() {
        // The sign is taken apart from the digits, since the lexer gives it as a symbol of its
        // own.
        const bool negative = current().isSymbol("-");
        if (negative || current().isSymbol("+"))
            take();
        const Token &number = current();
        // The token after the number must end the value. In int a = 2 + 3 the + follows the 2, so
        // the sum is refused here, as is the name of a constant, which is no number token.
        if (number.kind != TokenKind::Number || ahead(1).kind == TokenKind::Number ||
            (!ahead(1).isSymbol(",") && !ahead(1).isSymbol(";") && !ahead(1).isSymbol("}")))
            fail(number, FaultKind::NotAConstantValue);
        take();
        // The digits are checked against int's upper end before the sign is applied, so the result
        // lies between -2147483647 and 2147483647.
        const std::int64_t value = numberValue(number);
        return negative ? -value : value;
    }

    // const int N = 10, M = N * 2; after which each name stands for its value, as C++ folds a
    // constant into the code: no cell holds it, and no step gives it.
    void parseConstants() {
        // Kept for the message, in which const is named when something other than int comes next.
        const Token &word = take();
        if (!current().isWord("int"))
            refuse(word, "const");
        take();
        for (;;) {
            const Token &name = nameToDeclare();
            expectSymbol("=");
            // The value is worked out before the name is declared, so a constant is not known
            // inside its own value. A later one in the same line may use it: with N = 10, M = N *
            // 2 gives 20.
            declareConstant(name, intConstant());
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol(";");
    }

    // An int worked out while the program is read: numbers and constants under operators.
    std::int64_t intConstant() {
        // Kept before the parse moves on, so that a fault points at the start of the expression
        // and not at its end.
        const Token &at = current();
        // Read by the same methods as any expression, then folded as a whole. A condition counts
        // as a number here, so its type is changed to integer first.
        const ExpressionPointer e = integer(parseExpression());
        const std::optional<std::int64_t> value = program::constantOf(*e);
        if (!value)
            fail(at, FaultKind::NotAConstantValue);
        // Folding works in 64 bits and can leave int's range: 2147483647 + 1 folds to 2147483648
        // and is refused.
        if (*value < -LargestInt - 1 || *value > LargestInt)
            fail(at, FaultKind::ConstantOutOfRange,
                 {"int", std::to_string(-LargestInt - 1), std::to_string(LargestInt)});
        return *value;
    }

    void parseMain() {
        // Reported at the word main, one token after int.
        if (program_.body)
            fail(ahead(1), FaultKind::AlreadyDeclared, {"main"});
        take();
        take();
        expectSymbol("(");
        if (!current().isSymbol(")")) {
            if (current().isWord("void"))
                take();
            else
                refuse(current(), "main-arguments");
        }
        expectSymbol(")");
        const Token &open = current();
        expectSymbol("{");
        // Built by hand and not through parseStatement, because the closing return 0; has to be
        // recognised and dropped on the way.
        auto body = std::make_unique<Statement>();
        body->place = placeOf(open);
        body->firstLine = open.line;
        Compound compound;
        {
            // routine_ is still NoRoutine, so main's variables become the program's own symbols,
            // while their names are known only until this scope ends.
            const Scope scope(*this);
            while (!current().isSymbol("}")) {
                if (current().kind == TokenKind::End)
                    failAt(current(), FaultKind::ExpectedSymbol, {"}"});
                // The return is already taken when this is true, and the closing brace is then the
                // current token, as it is when the loop ends by its own test.
                if (atFinalReturn())
                    break;
                compound.statements.push_back(parseStatement());
            }
            // Taking the brace also puts its line into lastLine_, which becomes the body's last
            // line.
            take();
        }
        body->lastLine = lastLine_;
        body->node = std::move(compound);
        program_.body = std::move(body);
    }

    // return 0; as main's last statement: the program ends there in any case.
    bool atFinalReturn() {
        // All four tokens are checked before one is taken, so a false answer leaves the position
        // as it was. The brace is looked at but left for parseMain. Any other return in main goes
        // to parseReturn, which refuses it.
        if (!current().isWord("return") || !ahead(1).is(TokenKind::Number, "0") ||
            !ahead(2).isSymbol(";") || !ahead(3).isSymbol("}"))
            return false;
        take();
        take();
        take();
        return true;
    }

    // Functions.

    // int f(int x, int &y, int a[]) followed by its body, or by ; for a prototype, which
    // declares it so that it may be called before its definition.
    void parseFunction() {
        const Token &type = take();
        const Token &name = current();
        // int main( does not come here, so this is main with the type void or bool.
        if (name.text == "main")
            refuse(name, "main-type");
        if (!atOwnName() || name.text == "cout" || name.text == "endl" || name.text == "std")
            failAt(name, FaultKind::ExpectedRoutineName);
        take();
        const std::vector<Parameter> parameters = parseParameters();
        // Registers the function before its body is read, which lets the body call the function
        // itself.
        const int number = routineFor(name, type, parameters);
        if (current().isSymbol(";")) {
            take();
            return;
        }
        // A second prototype is accepted above; a second body is not.
        if (program_.routines[std::size_t(number)].body)
            fail(name, FaultKind::AlreadyDeclared, {name.text});
        defineRoutine(number, name, type, parameters);
    }

    // (int x, int &y, int a[], int b[N]), or () or (void).
    std::vector<Parameter> parseParameters() {
        // A lone void means no parameters and is taken only when the closing parenthesis follows
        // it directly.
        expectSymbol("(");
        std::vector<Parameter> parameters;
        if (current().isWord("void") && ahead(1).isSymbol(")"))
            take();
        while (!current().isSymbol(")")) {
            parameters.push_back(parseParameter());
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol(")");
        return parameters;
    }

    // Reads strictly from left to right and refuses each unsupported form where it shows. const
    // and bool are tested ahead of refuseWordAtCurrent, which would report them by the bare word
    // instead of as a parameter's fault.
    Parameter parseParameter() {
        if (current().isWord("const"))
            refuse(current(), "const-parameter");
        if (current().isWord("bool"))
            refuse(current(), "bool-parameter");
        refuseWordAtCurrent();
        expectWord("int");
        Parameter parameter;
        if (current().isSymbol("*"))
            refuse(current(), "pointer");
        parameter.byReference = current().isSymbol("&");
        if (parameter.byReference)
            take();
        // Taken before it is known whether a name stands here, so an unnamed parameter has a place
        // too.
        parameter.place = placeOf(current());
        if (atOwnName()) {
            parameter.name = current().text;
            // Functions and parameters may not share a name, because parseNameAtom decides by the
            // parenthesis that follows and would otherwise have two meanings for one word.
            if (routines_.count(parameter.name) != 0)
                fail(current(), FaultKind::AlreadyDeclared, {parameter.name});
            take();
        }
        if (current().isSymbol("[")) {
            if (parameter.byReference)
                refuse(current(), "reference-array");
            take();
            // As C++ passes it, an array parameter is the caller's array, whatever length
            // the brackets give.
            if (!current().isSymbol("]"))
                arraySize();
            expectSymbol("]");
            if (current().isSymbol("["))
                refuse(current(), "matrix");
            parameter.isArray = true;
        }
        if (current().isSymbol("="))
            refuse(current(), "default-argument");
        // Catches whatever else may follow a parameter here, before parseParameters looks for its
        // comma or parenthesis.
        if (!current().isSymbol(",") && !current().isSymbol(")"))
            failAt(current(), FaultKind::ExpectedSymbol, {")"});
        return parameter;
    }

    // The routine a header names: a new one, or the one a prototype declared, whose header it
    // must repeat, as C++ has one function a name where there is no overloading.
    int routineFor(const Token &name, const Token &type, const std::vector<Parameter> &parameters) {
        // Gives the function's index in program_.routines. The parameters' names are not compared,
        // since a definition may name them differently from its prototype.
        const auto found = routines_.find(name.text);
        if (found == routines_.end()) {
            // Functions and global variables share one set of names. declare makes the same check
            // from the other side.
            if (scopes_.front().count(name.text) != 0)
                fail(name, FaultKind::AlreadyDeclared, {name.text});
            return addRoutine(name, type, parameters);
        }
        const Routine &routine = program_.routines[std::size_t(found->second)];
        // The counts are compared first and `same` is tested in the loop, so the loop does not
        // index past the stored parameters. The result types are compared only where a value is
        // given, as resultTypeOf has no answer for void.
        bool same = routine.parameters.size() == parameters.size() &&
                    routine.isFunction() == !type.isWord("void") &&
                    (!routine.isFunction() || routine.resultType == resultTypeOf(type));
        for (std::size_t n = 0; same && n < parameters.size(); ++n)
            same = parameters[n].sameKind(program_.symbols[std::size_t(routine.parameters[n])]);
        if (!same)
            refuse(name, "overloading");
        return found->second;
    }

    // Gives int for void as well, so callers test for void first.
    static ValueType resultTypeOf(const Token &type) {
        return type.isWord("bool") ? BoolValue : IntValue;
    }

    // Its frame: the parameters first, then the cell its result is given in, which the program
    // does not name, then its locals as its body declares them.
    int addRoutine(const Token &name, const Token &type, const std::vector<Parameter> &parameters) {
        // The index the new routine is about to get, by which calls and routine_ refer to it.
        const int number = int(program_.routines.size());
        Routine routine;
        routine.key = name.text;
        routine.spelling = name.text;
        routine.place = placeOf(name);
        routine.headerLine = type.line;
        // The routine is put in the list, and routine_ set to it, before its parameters are made,
        // since addSymbol files a symbol under whatever routine_ names.
        program_.routines.push_back(std::move(routine));
        routines_[name.text] = number;
        // The old value is put back before returning: after a prototype, globals may follow, and
        // they must not land in this function's frame.
        const int outer = std::exchange(routine_, number);
        for (const Parameter &parameter : parameters) {
            program::Symbol symbol;
            symbol.key = symbol.spelling = parameter.name;
            symbol.place = parameter.place;
            symbol.type = IntValue;
            symbol.isArray = parameter.isArray;
            // An array is passed as the caller's own cells, so it counts as a reference even
            // without &. parseArgument relies on this to ask for a name instead of a value.
            symbol.byReference = parameter.isArray || parameter.byReference;
            const int added = addSymbol(std::move(symbol));
            program_.routines[std::size_t(number)].parameters.push_back(added);
        }
        if (!type.isWord("void")) {
            const ValueType result = resultTypeOf(type);
            // Its key stays empty and no scope holds it, so the program's text cannot reach it.
            program::Symbol cell;
            cell.place = placeOf(name);
            cell.type = result;
            const int added = addSymbol(std::move(cell));
            program_.routines[std::size_t(number)].result = added;
            program_.routines[std::size_t(number)].resultType = result;
        }
        routine_ = outer;
        return number;
    }

    // The body, its parameters named as the definition names them. A function that gives a
    // value ends at its closing brace with a return that gives none: reaching it is undefined
    // in C++, and the run stops there.
    void defineRoutine(int number, const Token &name, const Token &type,
                       const std::vector<Parameter> &parameters) {
        {
            // The definition's position replaces the one noted from a prototype.
            Routine &routine = program_.routines[std::size_t(number)];
            routine.place = placeOf(name);
            routine.headerLine = type.line;
        }
        // parseStatement would accept any statement, but a body has to be a block, and the closing
        // return added below depends on its being one.
        if (!current().isSymbol("{"))
            failAt(current(), FaultKind::ExpectedSymbol, {"{"});
        // Three pieces of state are swapped for the length of the body and put back after it: the
        // current function, the scope its own names start from, and the cells known by name.
        const int outer = std::exchange(routine_, number);
        // Set before the parameters' scope is opened. With the global scope alone on the stack
        // this is 1, so visibleInRoutine stops short of the globals at index 0.
        const std::size_t outerScope = std::exchange(routineScope_, scopes_.size());
        std::map<std::string, Name> outerCells;
        // Starting from an empty map gives a local its own cell even where a global or another
        // function's local has the same name.
        std::swap(outerCells, cells_);
        StatementPointer body;
        {
            // Holds the parameters and lies around the block's own scope. A local named like a
            // parameter is therefore found as hidden by declare.
            const Scope scope(*this);
            nameParameters(program_.routines[std::size_t(number)], parameters);
            body = parseStatement();
        }
        Routine &routine = program_.routines[std::size_t(number)];
        if (routine.isFunction()) {
            auto end = std::make_unique<Statement>();
            // The closing brace was the last token taken, so the added return stands there.
            end->place = lastPlace_;
            end->firstLine = end->lastLine = lastPlace_.line;
            end->node = program::Return{};
            std::get<Compound>(body->node).statements.push_back(std::move(end));
        }
        routine.endLine = lastLine_;
        routine.body = std::move(body);
        std::swap(outerCells, cells_);
        routineScope_ = outerScope;
        routine_ = outer;
    }

    // Gives the existing symbols the definition's names and places, replacing the prototype's.
    // Calls read earlier refer to the symbols by number, so the renaming does not touch them.
    void nameParameters(const Routine &routine, const std::vector<Parameter> &parameters) {
        for (std::size_t n = 0; n < parameters.size(); ++n) {
            const Parameter &parameter = parameters[n];
            program::Symbol &symbol = program_.symbols[std::size_t(routine.parameters[n])];
            symbol.key = symbol.spelling = parameter.name;
            symbol.place = parameter.place;
            // An unnamed parameter keeps its cell, which a call still fills, but no name leads to
            // it.
            if (parameter.name.empty())
                continue;
            if (scopes_.back().count(parameter.name) != 0)
                throw SourceError({FaultKind::AlreadyDeclared, parameter.place, {parameter.name}});
            // Not entered in cells_: this scope lasts for the whole body, so no later block of the
            // function can declare the name again.
            scopes_.back()[parameter.name] =
                Name{parameter.isArray, 0, routine.parameters[n], std::nullopt};
        }
    }

    // return; or return value;, as the function's type has it.
    program::Return parseReturn(const Token &word) {
        // Reached from main for any return other than its final return 0;.
        if (routine_ == NoRoutine)
            refuse(word, "return");
        const Routine &routine = program_.routines[std::size_t(routine_)];
        program::Return given;
        // The semicolon is left for the caller.
        if (current().isSymbol(";")) {
            if (routine.isFunction())
                refuse(word, "return-without-value");
        } else {
            if (!routine.isFunction())
                refuse(word, "return-value-in-void");
            given.value = parseExpression();
            // The value is turned into what the function gives. return 5 in a bool function
            // becomes 5 != 0, while return a < b in an int function counts as 1 or 0.
            if (routine.resultType.type == Type::Boolean)
                given.value = truth(std::move(given.value));
            else
                given.value = integer(std::move(given.value));
        }
        return given;
    }

    // A routine's name and its arguments, each as its parameter takes it.
    Call parseCall() {
        // Serves both a call that stands as a statement and one inside an expression. A void
        // function is refused only in the second case, by parseCallExpression.
        const Token &name = current();
        if (name.text == "main")
            refuse(name, "main-call");
        const auto found = routines_.find(name.text);
        if (found == routines_.end())
            refuse(name, "call");
        take();
        // Inserting does nothing for a routine already in the map, so the place of its first call
        // stays.
        called_.emplace(found->second, placeOf(name));
        Call call{found->second, {}};
        const Routine &routine = program_.routines[std::size_t(found->second)];
        const std::string count = std::to_string(routine.parameters.size());
        expectSymbol("(");
        while (!current().isSymbol(")")) {
            // Checked before the argument is read, which keeps the index into the parameters
            // within range: a third argument to a function of two parameters stops here.
            if (call.arguments.size() == routine.parameters.size())
                fail(current(), FaultKind::ArgumentCountWrong, {routine.spelling, count});
            const program::Symbol &parameter =
                program_.symbols[std::size_t(routine.parameters[call.arguments.size()])];
            call.arguments.push_back(parseArgument(parameter));
            if (!current().isSymbol(","))
                break;
            take();
        }
        // Too few arguments are noticed at the token after the last one.
        if (call.arguments.size() < routine.parameters.size())
            fail(current(), FaultKind::ArgumentCountWrong, {routine.spelling, count});
        expectSymbol(")");
        return call;
    }

    // A value for a value parameter; for a reference the variable or element it stands for,
    // and for an array an array's name.
    ExpressionPointer parseArgument(const program::Symbol &parameter) {
        // Arrays are marked as references too, so what passes here is a plain int parameter, which
        // takes any expression.
        if (!parameter.byReference)
            return integer(parseExpression());
        const Token &at = current();
        const Name *found = atOwnName() ? &known(at) : nullptr;
        // A reference has to be the whole argument. x + 1 starts with a variable but goes on after
        // it, and this test turns it away.
        const auto argumentEnds = [&] {
            return current().isSymbol(",") || current().isSymbol(")");
        };
        if (parameter.isArray) {
            // A bracket after the name picks out one element, which is not an array.
            if (found == nullptr || !found->isArray || ahead(1).isSymbol("["))
                fail(at, FaultKind::ArgumentTypeDiffers, {parameter.spelling});
            take();
            if (!argumentEnds())
                fail(at, FaultKind::ArgumentTypeDiffers, {parameter.spelling});
            // Built directly, because parseNameAtom refuses an array's name without an index.
            return program::makeExpression(placeOf(at), Variable{found->symbol}, Type::Array);
        }
        // A constant has no cell that a reference could stand for.
        if (found == nullptr || found->constant)
            fail(at, FaultKind::ArgumentNotAVariable, {parameter.spelling});
        // Gives the variable's node or the element's. An array's name without an index fails in
        // there.
        ExpressionPointer reference = parseNameAtom();
        if (!argumentEnds())
            fail(at, FaultKind::ArgumentNotAVariable, {parameter.spelling});
        return reference;
    }

    // A function's call in an expression: it must give a value.
    ExpressionPointer parseCallExpression() {
        const Token &name = current();
        const Deeper deeper(*this);
        const auto found = routines_.find(name.text);
        // Tested ahead of the arguments so that the fault stands at the function's name. A name
        // not found passes on to parseCall, which refuses it.
        if (found != routines_.end() && !program_.routines[std::size_t(found->second)].isFunction())
            refuse(name, "void-in-expression");
        Call call = parseCall();
        // The deepest argument decides how deep the call is, and limitDepth is given that depth
        // along with the new node.
        int depth = 0;
        for (const ExpressionPointer &argument : call.arguments)
            depth = std::max(depth, argument->depth);
        // A bool function's call is of boolean type, so truth leaves it as it is instead of
        // comparing it with 0.
        const Type type = program_.routines[std::size_t(call.routine)].resultType.type;
        auto e = program::makeExpression(placeOf(name), std::move(call), type);
        program::limitDepth(*e, placeOf(name), depth);
        return e;
    }

    // A prototype without a definition links only where nothing calls it.
    void requireCalledDefined() const {
        // The map is ordered by routine number, so of several undefined functions the one whose
        // header came first is reported, at its prototype and not at the call.
        for (const auto &[routine, at] : called_)
            if (!program_.routines[std::size_t(routine)].body)
                throw SourceError({FaultKind::CppFeatureUnsupported,
                                   program_.routines[std::size_t(routine)].place,
                                   {"undefined-function"}});
    }

    // Names.

    const Token &nameToDeclare() {
        // Used for variables, arrays and constants alike. Gives the name's token, already taken;
        // the caller decides whether the name is free.
        refuseWordAtCurrent();
        if (current().isSymbol("*"))
            refuse(current(), "pointer");
        if (current().isSymbol("&"))
            refuse(current(), "reference-variable");
        // These are refused whether or not the program has a using line, which lets the parser
        // recognise cout and endl by their text alone.
        if (!atOwnName() || current().text == "main" || current().text == "cout" ||
            current().text == "endl" || current().text == "std")
            failAt(current(), FaultKind::ExpectedVariableName);
        return take();
    }

    // Looks through all scopes, globals included, for the uses of a name.
    const Name *visible(const std::string &name) const { return visibleFrom(name, 0); }

    // A function's own names may hide the program's globals, as in C++, but not one another.
    const Name *visibleInRoutine(const std::string &name) const {
        return visibleFrom(name, routineScope_);
    }

    // Searches from the innermost scope outwards, so the nearest declaration wins. `outermost` is
    // the index of the last scope still searched. The result points into that scope and holds only
    // while the scope is open; null means not found.
    const Name *visibleFrom(const std::string &name, std::size_t outermost) const {
        // n is one more than the index it looks at, so the unsigned count can reach 0 without
        // wrapping round.
        for (std::size_t n = scopes_.size(); n > outermost; --n) {
            const auto found = scopes_[n - 1].find(name);
            if (found != scopes_[n - 1].end())
                return &found->second;
        }
        return nullptr;
    }

    // A global goes into the memory view; a function's own into its frame.
    int addSymbol(program::Symbol symbol) {
        // Gives the symbol's number, by which the tree refers to it.
        return program_.declareIn(routine_, std::move(symbol));
    }

    // A name is a cell of its own for the whole program: declared again where the first is
    // out of scope, as two loops' int i are, it is the same cell, and must be of the same kind.
    // Gives the name's symbol.
    int declare(const Token &token, Name name) {
        // Three cases are refused in turn: the same block has the name, an enclosing block has it,
        // or a block already closed gave it another shape. Both int i in one loop and int i[3] in
        // the next fall under the last.
        if (scopes_.back().count(token.text) != 0 || routines_.count(token.text) != 0)
            fail(token, FaultKind::AlreadyDeclared, {token.text});
        // In main routineScope_ is 0, so the search includes the globals, and a local of main may
        // not take a global's name.
        if (visibleInRoutine(token.text) != nullptr)
            fail(token, FaultKind::NameHidden, {token.text});
        const auto cell = cells_.find(token.text);
        if (cell != cells_.end() && !(cell->second == name))
            fail(token, FaultKind::AlreadyDeclared, {token.text});
        // The old cell serves again, so the two loops' i have one symbol number.
        if (cell != cells_.end()) {
            name.symbol = cell->second.symbol;
        } else {
            // The index runs from 0 to size - 1: int a[5] gives 4 as the upper end, and a plain
            // variable, with size 0, gives -1.
            program::Symbol symbol{token.text,   token.text, placeOf(token),     IntValue,
                                   name.isArray, 0,          int(name.size) - 1, {}};
            // The same for a grid's second index: three columns give 2, and anything that is not a
            // grid gives -1.
            symbol.columnHigh = int(name.columns) - 1;
            name.symbol = addSymbol(std::move(symbol));
            cells_[token.text] = name;
        }
        // Done for a new cell and for a reused one. This entry goes away with the block, while the
        // one in cells_ remains for later blocks.
        scopes_.back()[token.text] = name;
        return name.symbol;
    }

    // A constant's name holds no cell: it is known in its block as any name is.
    void declareConstant(const Token &token, std::int64_t value) {
        // The same two checks as for a variable, but cells_ is neither asked nor changed. A later
        // block may therefore use the name for a variable or for a constant of another value.
        if (scopes_.back().count(token.text) != 0 || routines_.count(token.text) != 0)
            fail(token, FaultKind::AlreadyDeclared, {token.text});
        if (visibleInRoutine(token.text) != nullptr)
            fail(token, FaultKind::NameHidden, {token.text});
        Name name;
        name.constant = value;
        scopes_.back()[token.text] = name;
    }

    const Name &known(const Token &name) const {
        // Caught before the lookup, so that cout and endl in an expression are refused by their
        // own key and not as unknown names.
        if (name.text == "cout" || name.text == "endl")
            refuse(name, "manipulator");
        // The reference given back stays good while the name's scope is open; reading an
        // expression opens none.
        const Name *found = visible(name.text);
        if (found == nullptr)
            fail(name, FaultKind::UnknownName, {name.text});
        return *found;
    }

    // Statements.

    StatementPointer startStatement() const {
        // Has to be called before the statement's first token is taken. The last line is left to
        // the caller, who knows it once the statement has been read.
        auto statement = std::make_unique<Statement>();
        statement->place = placeOf(current());
        statement->firstLine = current().line;
        return statement;
    }

    StatementPointer parseStatement() {
        // One level for each statement inside another, so long chains of nested ifs or blocks meet
        // the limit.
        const Deeper deeper(*this);
        auto statement = startStatement();
        parseStatementInto(*statement);
        // The line of the last token taken, so a statement written over several lines covers them
        // all.
        statement->lastLine = lastLine_;
        return statement;
    }

    // The body of an if, a loop or an else: a scope of its own, as in C++.
    StatementPointer parseSubstatement() {
        // Needed where the body is a single declaration without braces, whose name must end with
        // the body. A block opens a second scope inside this one.
        const Scope scope(*this);
        return parseStatement();
    }

    // The order of the cases carries meaning. A function's header begins with the same words as a
    // declaration and is tested ahead of int; cout and calls begin with a plain name and are
    // tested ahead of the last case, which takes such names for assignments.
    void parseStatementInto(Statement &statement) {
        const Token &first = current();
        if (first.isSymbol("{")) {
            statement.node = parseBlock();
        } else if (first.isSymbol(";")) {
            take();
            statement.node = program::Empty{};
        } else if (atFunctionHeader()) {
            // Covers a prototype inside a body as well as a definition.
            refuse(first, "nested-function");
        } else if (first.isWord("int")) {
            take();
            statement.node = parseDeclaration();
            expectSymbol(";");
        } else if (first.isWord("const")) {
            parseConstants();
            // The constants are already in the scope, so the statement left in the tree declares
            // nothing.
            statement.node = Declaration{};
        } else if (first.isWord("if")) {
            statement.node = parseIf();
        } else if (first.isWord("while")) {
            statement.node = parseWhile();
        } else if (first.isWord("do")) {
            statement.node = parseDoWhile();
        } else if (first.isWord("for")) {
            statement.node = parseFor();
        } else if (first.isWord("break") || first.isWord("continue")) {
            // Functions are read at the top level alone, so the count is 0 when a body starts, and
            // no loop outside a function can let its break through.
            if (loops_ == 0)
                fail(first, FaultKind::JumpOutsideLoop, {first.text});
            take();
            if (first.text == "break")
                statement.node = program::Break{};
            else
                statement.node = program::Continue{};
            expectSymbol(";");
        } else if (first.isWord("return")) {
            take();
            statement.node = parseReturn(first);
            expectSymbol(";");
        } else if (atCout()) {
            statement.node = parseCout();
            expectSymbol(";");
        } else if (atStandardName("cin")) {
            statement.node = parseCin();
        } else if (atOwnName() && ahead(1).isSymbol("(")) {
            // A value the function gives is dropped here.
            statement.node = program::CallStatement{parseCall()};
            expectSymbol(";");
        } else {
            parseSimpleInto(statement);
            expectSymbol(";");
        }
    }

    Compound parseBlock() {
        take();
        // Opened after the brace is taken and closed when the method returns, by which time the
        // closing brace has been taken too.
        const Scope scope(*this);
        Compound compound;
        while (!current().isSymbol("}")) {
            // Gives the missing brace as the fault; parseStatement would complain of a missing
            // operand instead.
            if (current().kind == TokenKind::End)
                failAt(current(), FaultKind::ExpectedSymbol, {"}"});
            compound.statements.push_back(parseStatement());
        }
        take();
        return compound;
    }

    // An assignment, a compound assignment, or ++ or -- on a cell, without its semicolon: a
    // statement of its own, or a for loop's init or update.
    void parseSimpleInto(Statement &statement) {
        // Refused words come first because names such as vector would otherwise be looked up and
        // reported as unknown.
        refuseWordAtCurrent();
        if (current().isSymbol("++") || current().isSymbol("--")) {
            // As a statement ++x and x++ do the same, since nothing uses their value, and both
            // give the same node.
            const bool decrement = take().text == "--";
            Target target = parseTarget();
            statement.node = Increment{std::move(target), nullptr, decrement};
            return;
        }
        if (!atOwnName()) {
            const Token &first = current();
            // Read before the fault is raised, so that a mistake inside the expression is reported
            // ahead of its having no effect: 5 + ; fails for its missing operand.
            parseExpression();
            fail(first, FaultKind::CppStatementWithoutEffect);
        }
        // parseStatementInto has already taken the calls that stand as statements, so what comes
        // here is a part of a for loop's header.
        if (ahead(1).isSymbol("("))
            refuse(current(), "call-in-for");
        const Token &first = current();
        const Name &name = known(first);
        // Asked without taking a token, because parseTarget would already have read the name of
        // something like a == 1; which has to be read as an expression.
        if (!atChange(name)) {
            parseExpression();
            fail(first, FaultKind::CppStatementWithoutEffect);
        }
        // Target first, operator second: both forms below need the cell before they know what is
        // done to it.
        Target target = parseTarget();
        const Token &op = take();
        if (op.text == "++" || op.text == "--") {
            statement.node = Increment{std::move(target), nullptr, op.text == "--"};
            return;
        }
        ExpressionPointer value = integer(parseExpression());
        if (current().isSymbol("="))
            refuse(current(), "chained-assignment");
        if (op.text != "=") {
            // Makes a second tree for the same cell. x += 2 is stored as x = x + 2, where one copy
            // is read and the other, the target, is written. The copy has to be made before the
            // target is moved into the assignment.
            ExpressionPointer reference = readOf(target);
            // C++17 works out the right side of x op= e before x.
            value = program::makeBinary(placeOf(op), op.text, *compoundOperator(op.text),
                                        std::move(reference), std::move(value), Type::Integer,
                                        Type::Integer);
            std::get<program::Binary>(value->node).rightFirst = true;
        }
        statement.node = Assignment{std::move(target), std::move(value)};
    }

    // Whether the statement at a known name changes it: name op, or name[...] op.
    bool atChange(const Name &name) const {
        // Counts tokens from the name at 0. For a[b[0]] = 5 the brackets open at 1 and 3 and close
        // at 5 and 6; the count of open ones reaches 0 at 6, so the token examined is the = at 7.
        // A grid's second pair of brackets goes round the outer loop once more.
        std::size_t n = 1;
        while (name.isArray && ahead(n).isSymbol("[")) {
            int open = 0;
            for (;; ++n) {
                const Token &token = ahead(n);
                if (token.isSymbol("["))
                    ++open;
                else if (token.isSymbol("]") && --open == 0)
                    break;
                else if (token.isSymbol(";") || token.kind == TokenKind::End)
                    return false;
            }
            ++n;
        }
        // A plain variable comes here with n at 1. If a bracket follows it, the answer is false,
        // and parseExpression then reports that it is no array.
        const Token &after = ahead(n);
        return after.isSymbol("=") || after.isSymbol("++") || after.isSymbol("--") ||
               compoundOperator(after.text).has_value();
    }

    // Gives none for a plain = and for anything else that is not listed, so it also serves as the
    // test for a compound assignment.
    static std::optional<BinaryOperator> compoundOperator(const std::string &op) {
        static const std::map<std::string, BinaryOperator, std::less<>> Operators = {
            {"+=", BinaryOperator::Add},
            {"-=", BinaryOperator::Subtract},
            {"*=", BinaryOperator::Multiply},
            {"/=", BinaryOperator::Div},
            {"%=", BinaryOperator::Mod}};
        const auto found = Operators.find(op);
        return found == Operators.end() ? std::nullopt : std::optional(found->second);
    }

    Target parseTarget() {
        if (!atOwnName())
            failAt(current(), FaultKind::ExpectedVariableName);
        // Used for assignments, ++ and --, and input: all the places that write to a cell.
        const Token &name = current();
        const Name &declared = known(name);
        // Tested before parseNameAtom, which would turn the constant into a plain number and leave
        // no cell to write to.
        if (declared.constant)
            fail(name, FaultKind::AssignToConstant, {name.text});
        if (declared.isArray && !ahead(1).isSymbol("["))
            refuse(ahead(1), "array-copy");
        ExpressionPointer reference = parseNameAtom();
        // The variable here is a placeholder until the branch below sets the cell. With constants
        // and whole arrays ruled out, the name gives either an element or a plain variable.
        Target target{Variable{}, reference->place};
        // The index trees are moved out of the node, which is then thrown away.
        if (auto *element = std::get_if<Element>(&reference->node))
            target.cell = std::move(*element);
        else
            target.cell = std::get<Variable>(std::move(reference->node));
        return target;
    }

    // The cell a target names, as an expression that reads it: x += e is x = x + e.
    static ExpressionPointer readOf(const Target &target) {
        // The index expressions are copied, not shared, since a node has one owner and the target
        // keeps its own.
        return std::visit(
            program::Overloaded{
                [&](const Variable &variable) {
                    return program::makeExpression(target.place, variable);
                },
                [&](const Element &element) {
                    auto e = program::makeExpression(
                        target.place,
                        Element{program::copyOf(*element.array), program::copyOf(*element.index),
                                false,
                                element.column ? program::copyOf(*element.column) : nullptr});
                    // The new node is checked for depth as a freshly parsed one is, by the deeper
                    // of its two indexes; a missing column counts as 0.
                    program::limitDepth(
                        *e, target.place,
                        std::max(element.index->depth, element.column ? element.column->depth : 0));
                    return e;
                },
            },
            target.cell);
    }

    // int a, b = 1, A[5] = {...}, after the int and without the semicolon.
    Declaration parseDeclaration() {
        Declaration declaration;
        for (;;) {
            const Token &name = nameToDeclare();
            Declared declared;
            declared.place = placeOf(name);
            if (current().isSymbol("[")) {
                declared.isArray = true;
                // The name is declared in there, after the values, as the count of values may
                // decide the size. The symbol is therefore looked up afterwards.
                arrayWithValues(name, declared.values);
                declared.symbol = scopes_.back().at(name.text).symbol;
            } else {
                // Declared before its value is read, so the name is already known in its own
                // initial value, as in C++.
                declared.symbol = declare(name, Name{false, 0, 0, std::nullopt});
                if (current().isSymbol("=")) {
                    take();
                    // Without an = the list of values stays empty, which differs from a list
                    // holding a 0.
                    declared.values.push_back(integer(parseExpression()));
                } else if (current().isSymbol("(") || current().isSymbol("{")) {
                    failAt(current(), FaultKind::ExpectedSymbol, {"="});
                }
            }
            declaration.names.push_back(std::move(declared));
            if (!current().isSymbol(","))
                break;
            take();
        }
        return declaration;
    }

    // [size] with an optional = {v0, v1, ...}, after the array's name, which it declares; the
    // values, if any are given, one an element, the ones not listed 0. Gives the size.
    std::int64_t arrayWithValues(const Token &name, std::vector<ExpressionPointer> &values) {
        take();
        // None for empty brackets. Whether that is allowed depends on what follows.
        std::optional<std::int64_t> size = arraySize();
        expectSymbol("]");
        if (current().isSymbol("["))
            return gridWithValues(name, size, values);
        if (!size && !current().isSymbol("="))
            refuse(name, "array-size");
        if (current().isSymbol("=")) {
            take();
            const Token &open = current();
            arrayValues(values);
            if (size && std::int64_t(values.size()) > *size)
                fail(open, FaultKind::TooManyInitializers, {name.text});
            // int a[] = {4, 5, 6} becomes an array of 3.
            if (!size)
                size = std::int64_t(values.size());
            // A size written in the brackets has passed this already. The test matters for a
            // counted one: = {} gives 0 and a list of more than 1000 values is too long.
            if (*size < 1 || *size > MostArrayLength)
                fail(open, FaultKind::ArraySizeWrong);
            // int a[5] = {1, 2} becomes 1, 2, 0, 0, 0. This happens only behind an =; an array
            // without a list leaves `values` empty, and the callers can tell the two apart.
            while (std::int64_t(values.size()) < *size)
                values.push_back(program::makeExpression(placeOf(open), Number{0}));
        }
        // Comes last because the size is settled only now. The array's name is for that reason not
        // known inside its own list.
        declare(name, Name{true, *size, 0, std::nullopt});
        return *size;
    }

    // [columns] with an optional = {{...}, {...}} or = {v0, v1, ...} after a grid's [rows],
    // which must be given; the values row after row, those not listed 0, a row's past its
    // listed ones too, as C++ fills them. Gives the count of elements.
    std::int64_t gridWithValues(const Token &name, std::optional<std::int64_t> rows,
                                std::vector<ExpressionPointer> &values) {
        take();
        const std::optional<std::int64_t> columns = arraySize();
        expectSymbol("]");
        if (current().isSymbol("["))
            refuse(current(), "matrix");
        // Tested after both pairs of brackets, so an empty first or second pair gives the same
        // refusal.
        if (!rows || !columns)
            refuse(name, "array-size");
        // Both factors lie between 1 and 1000, so the product stays at or below 1000000 and cannot
        // overflow.
        const std::int64_t size = *rows * *columns;
        if (size > MostArrayLength)
            fail(name, FaultKind::ArraySizeWrong);
        if (current().isSymbol("=")) {
            take();
            const Token &open = current();
            // The current token should be the outer brace; a second one right behind it means the
            // values come row by row.
            if (ahead(1).isSymbol("{"))
                gridRowValues(name, *rows, *columns, values);
            else
                arrayValues(values);
            if (std::int64_t(values.size()) > size)
                fail(open, FaultKind::TooManyInitializers, {name.text});
            // Fills the rest of a flat list and whole rows left out of a nested one. int g[2][3] =
            // {1, 2, 3, 4} becomes 1, 2, 3, 4, 0, 0.
            while (std::int64_t(values.size()) < size)
                values.push_back(program::makeExpression(placeOf(open), Number{0}));
        }
        // Stored with its rows as the size, not with the count of elements that is given back.
        declare(name, Name{true, *rows, 0, std::nullopt, *columns});
        return size;
    }

    // {{v, ...}, {v, ...}}: each row's values, its unlisted ones 0, up to the rows given.
    void gridRowValues(const Token &name, std::int64_t rows, std::int64_t columns,
                       std::vector<ExpressionPointer> &values) {
        expectSymbol("{");
        std::int64_t row = 0;
        while (current().isSymbol("{")) {
            const Token &open = current();
            std::vector<ExpressionPointer> listed;
            arrayValues(listed);
            // The row is counted only once its length has been accepted, and counting it is what
            // the second test compares. From here on `row` includes this one.
            if (std::int64_t(listed.size()) > columns || ++row > rows)
                fail(open, FaultKind::TooManyInitializers, {name.text});
            std::move(listed.begin(), listed.end(), std::back_inserter(values));
            // Fills up to the end of the current row, so that the next one starts at its own
            // place. With 3 columns {{1}, {4, 5}} gives 1, 0, 0 and then 4, 5, 0.
            while (std::int64_t(values.size()) < row * columns)
                values.push_back(program::makeExpression(placeOf(open), Number{0}));
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol("}");
    }

    // The length between the brackets, a number or a constant's expression (N, N + 1); none
    // where they are empty.
    std::optional<std::int64_t> arraySize() {
        if (current().isSymbol("]"))
            return std::nullopt;
        const Token &length = current();
        const ExpressionPointer e = integer(parseExpression());
        // Goes through the same folding as constants do, so int a[N + 1] with N = 4 gives 5, and a
        // variable in the brackets gives none and is refused.
        const std::optional<std::int64_t> size = program::constantOf(*e);
        // The bracket must follow at once; the caller takes it. A size that is given back thus
        // lies between 1 and 1000.
        if (!size || *size < 1 || *size > MostArrayLength || !current().isSymbol("]"))
            fail(length, FaultKind::ArraySizeWrong);
        return size;
    }

    // {v0, v1, ...}: a global's are numbers, known before the program runs.
    void arrayValues(std::vector<ExpressionPointer> &values) {
        // Adds to the list and does not judge its length, which the callers compare with the size
        // they know.
        expectSymbol("{");
        // Functions and main open a scope of their own, so a single open scope means a global
        // declaration.
        const bool global = scopes_.size() == 1;
        while (!current().isSymbol("}")) {
            const Place at = placeOf(current());
            values.push_back(global ? program::makeExpression(at, Number{constantValue()})
                                    : integer(parseExpression()));
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol("}");
    }

    If parseIf() {
        take();
        If branch;
        branch.condition = parseParenthesisedCondition();
        branch.thenBranch = parseSubstatement();
        // The inner of two nested ifs looks for its else before the outer one gets the chance, so
        // an else belongs to the nearest if, as in C++.
        if (current().isWord("else")) {
            take();
            branch.elseBranch = parseSubstatement();
        }
        return branch;
    }

    ExpressionPointer parseParenthesisedCondition() {
        expectSymbol("(");
        // if (int n = ...) is valid C++; it is named here, because int would otherwise fail as a
        // missing operand.
        if (current().isWord("int"))
            refuse(current(), "assignment-in-expression");
        ExpressionPointer condition = truth(parseExpression());
        if (current().isSymbol("="))
            refuse(current(), "assignment-in-expression");
        expectSymbol(")");
        return condition;
    }

    StatementPointer parseLoopBody() {
        // Lets break and continue through in the body alone. The condition and the loop's header
        // are read outside the count.
        ++loops_;
        StatementPointer body = parseSubstatement();
        --loops_;
        return body;
    }

    While parseWhile() {
        take();
        While loop;
        loop.condition = parseParenthesisedCondition();
        loop.body = parseLoopBody();
        return loop;
    }

    // do body while (condition); runs as repeat body until not condition.
    Repeat parseDoWhile() {
        take();
        Repeat loop;
        // The body's scope closes before the condition is read, so a name declared in the body is
        // unknown there, as in C++.
        loop.statements.push_back(parseLoopBody());
        loop.untilLine = current().line;
        expectWord("while");
        const Place at = placeOf(current());
        // The loop stops when its stored condition holds, so while (i < 3) is kept as not (i < 3).
        loop.condition = program::makeUnary(at, UnaryOperator::Not, parseParenthesisedCondition(),
                                            Type::Boolean);
        // Takes its own semicolon, so parseStatementInto adds none for this loop.
        expectSymbol(";");
        return loop;
    }

    // for (init; condition; update) body, the names the init declares known in the loop only.
    CFor parseFor() {
        take();
        // Opened before the init and closed after the body, which lets the condition, the update
        // and the body all see the init's names. The body's own scope lies inside it, so declaring
        // i again there is refused as hiding.
        const Scope scope(*this);
        expectSymbol("(");
        CFor loop;
        // The three parts may each be left out. A missing one stays null, and for (;;) leaves all
        // three so.
        if (!current().isSymbol(";"))
            loop.init = parseLoopPart(true);
        expectSymbol(";");
        if (!current().isSymbol(";"))
            loop.condition = truth(parseExpression());
        expectSymbol(";");
        if (!current().isSymbol(")")) {
            loop.update = parseLoopPart(false);
            if (current().isSymbol(","))
                refuse(current(), ",");
        }
        expectSymbol(")");
        loop.body = parseLoopBody();
        return loop;
    }

    StatementPointer parseLoopPart(bool init) {
        // A header part becomes a full statement with a place and lines of its own, apart from the
        // loop's.
        auto part = startStatement();
        // A declaration is allowed in the init alone; in the update int falls through to
        // parseSimpleInto and fails there.
        if (init && current().isWord("int")) {
            take();
            part->node = parseDeclaration();
        } else {
            parseSimpleInto(*part);
        }
        // The commas of int i = 0, j = 1 were taken by parseDeclaration. What is left is the comma
        // operator, as in i = 0, j = 1, which is refused.
        if (current().isSymbol(","))
            refuse(current(), ",");
        part->lastLine = lastLine_;
        return part;
    }

    // Output.

    bool atCout() const {
        // Recognises the word without checking the include or the namespace; takeStandardName does
        // that when the word is taken.
        return current().isWord("cout") ||
               (current().isWord("std") && ahead(1).isSymbol("::") && ahead(2).isWord("cout"));
    }

    bool atStandardName(const char *name) const {
        return current().isWord(name) ||
               (current().isWord("std") && ahead(1).isSymbol("::") && ahead(2).isWord(name));
    }

    // cin >> a >> A[i]: each an int variable or element that takes a number.
    program::Read parseCin() {
        takeStandardName("cin");
        if (!current().isSymbol(">>"))
            failAt(current(), FaultKind::ExpectedSymbol, {">>"});
        program::Read read;
        while (current().isSymbol(">>")) {
            take();
            // Goes through parseTarget, so a constant or an array without an index is refused as
            // it is in an assignment.
            read.targets.push_back(parseTarget());
        }
        return read;
    }

    // std::name or name, for cout and endl: known only with using namespace std.
    bool takeStandardName(const char *name) {
        // Answers false without taking a token where another name stands, which lets parseCout try
        // endl first and go on to other values.
        const bool qualified = current().isWord("std") && ahead(1).isSymbol("::");
        if (!(qualified ? ahead(2).isWord(name) : current().isWord(name)))
            return false;
        // Checked only once the name has matched, and ahead of the namespace, since a using line
        // is of no help without the header.
        if (!included_)
            fail(current(), FaultKind::IncludeMissing);
        if (!qualified && !usingStd_)
            fail(current(), FaultKind::NamespaceMissing, {name});
        if (qualified) {
            take();
            take();
        }
        take();
        return true;
    }

    // cout << value << ... : an endl ends the line, as "\n" does.
    Write parseCout() {
        takeStandardName("cout");
        if (!current().isSymbol("<<"))
            failAt(current(), FaultKind::ExpectedSymbol, {"<<"});
        Write write;
        while (current().isSymbol("<<")) {
            take();
            if (takeStandardName("endl")) {
                write.arguments.push_back(WriteArgument{Text{"\n"}, nullptr});
            } else if (current().kind == TokenKind::String) {
                // Literals side by side are one string in C++: "ab" "cd" is written as abcd.
                std::string text;
                while (current().kind == TokenKind::String) text += take().text;
                write.arguments.push_back(WriteArgument{Text{std::move(text)}, nullptr});
            } else {
                // Reads a sum and not a whole expression, because << binds tighter than
                // comparisons. parseShift, further out, would take the next << for a shift and
                // refuse it. A comparison has to stand in parentheses here, as in C++.
                write.arguments.push_back(WriteArgument{parseSum(), nullptr});
            }
        }
        if (!write.arguments.empty()) {
            if (const auto *text = std::get_if<Text>(&write.arguments.back().value);
                text != nullptr && text->text == "\n") {
                // A line break at the very end becomes a mark on the statement: cout << a << endl
                // keeps one argument, and cout << endl keeps none. Breaks further forward stay as
                // text, and so does one inside a longer string such as "x\n".
                write.arguments.pop_back();
                write.newLine = true;
            }
        }
        return write;
    }

    // Expressions, by C++'s precedence: ||, &&, equality, relations, sums, products, unary
    // operators. A condition is an int that is not 0, and a condition used as a number is 1
    // or 0, as C++ converts them.

    static ExpressionPointer truth(ExpressionPointer e) {
        // A value that is already a condition is passed through, so a < b is not wrapped in a
        // second comparison. An int n becomes n != 0.
        if (e->type == Type::Boolean)
            return e;
        // Read before the node is moved away in the call below.
        const Place at = e->place;
        return program::makeBinary(at, "!=", BinaryOperator::NotEqual, std::move(e),
                                   program::makeExpression(at, Number{0}), Type::Integer,
                                   Type::Boolean);
    }

    static ExpressionPointer integer(ExpressionPointer e) {
        // Changes the label on the node and adds nothing to the tree, which is enough because a
        // condition's value is itself 1 or 0. Used on every operand that has to be a number.
        e->type = Type::Integer;
        return e;
    }

    ExpressionPointer parseExpression() {
        // Parentheses, indexes and arguments all come back through this method, so their nesting
        // is counted here.
        const Deeper deeper(*this);
        ExpressionPointer e = parseOr();
        // Looked for after the condition in front of it has been read, as that is where a
        // conditional expression first shows.
        if (current().isSymbol("?"))
            refuse(current(), "?");
        return e;
    }

    // Both sides become conditions: in a && b with ints, each is compared with 0 first.
    static ExpressionPointer logical(const Token &op, BinaryOperator kind, ExpressionPointer left,
                                     ExpressionPointer right) {
        return program::makeBinary(placeOf(op), op.text, kind, truth(std::move(left)),
                                   truth(std::move(right)), Type::Boolean, Type::Boolean);
    }

    ExpressionPointer parseOr() {
        // Asks the next tighter level for its operands and joins them in a loop, so a || b || c
        // becomes (a || b) || c. The binary levels below follow the same pattern.
        ExpressionPointer left = parseAnd();
        while (current().isSymbol("||") || current().isWord("or")) {
            const Token &op = take();
            ExpressionPointer right = parseAnd();
            left = logical(op, BinaryOperator::Or, std::move(left), std::move(right));
        }
        return left;
    }

    ExpressionPointer parseAnd() {
        ExpressionPointer left = parseEquality();
        while (current().isSymbol("&&") || current().isWord("and")) {
            const Token &op = take();
            // && is taken up completely before parseOr sees its operand, so a || b && c groups as
            // a || (b && c).
            ExpressionPointer right = parseEquality();
            left = logical(op, BinaryOperator::And, std::move(left), std::move(right));
        }
        return left;
    }

    // The operands are numbers and the result a condition, which makes chains work as in C++: 3 >
    // 2 > 1 compares 1 with 1 and gives 0.
    static ExpressionPointer comparison(const Token &op, BinaryOperator kind,
                                        ExpressionPointer left, ExpressionPointer right) {
        return program::makeBinary(placeOf(op), op.text, kind, integer(std::move(left)),
                                   integer(std::move(right)), Type::Integer, Type::Boolean);
    }

    ExpressionPointer parseEquality() {
        ExpressionPointer left = parseRelation();
        for (;;) {
            // Of the spelled operators and, or and not are read; this one is refused where it
            // would act.
            if (current().isWord("not_eq"))
                refuse(current(), "not_eq");
            if (!current().isSymbol("==") && !current().isSymbol("!="))
                return left;
            const Token &op = take();
            ExpressionPointer right = parseRelation();
            left =
                comparison(op, op.text == "==" ? BinaryOperator::Equal : BinaryOperator::NotEqual,
                           std::move(left), std::move(right));
        }
    }

    static std::optional<BinaryOperator> relationAt(const Token &token) {
        static const std::map<std::string, BinaryOperator, std::less<>> Relations = {
            {"<", BinaryOperator::Less},
            {">", BinaryOperator::Greater},
            {"<=", BinaryOperator::LessOrEqual},
            {">=", BinaryOperator::GreaterOrEqual}};
        // The kind is tested because a string's text may be "<" as well, and that is no operator.
        if (token.kind != TokenKind::Symbol)
            return std::nullopt;
        const auto found = Relations.find(token.text);
        return found == Relations.end() ? std::nullopt : std::optional(found->second);
    }

    ExpressionPointer parseRelation() {
        ExpressionPointer left = parseShift();
        while (const std::optional<BinaryOperator> relation = relationAt(current())) {
            // The relation has already been read from this token; it is taken for its place and
            // its text.
            const Token &op = take();
            ExpressionPointer right = parseShift();
            left = comparison(op, *relation, std::move(left), std::move(right));
        }
        return left;
    }

    ExpressionPointer parseShift() {
        ExpressionPointer e = parseSum();
        // Reached through conditions, indexes and parentheses. The << between the values of a cout
        // is taken in parseCout and does not come here.
        if (current().isSymbol("<<") || current().isSymbol(">>"))
            refuse(current(), current().text);
        return e;
    }

    // A condition counts as 1 or 0 under these operators, so (a < b) + 1 gives 1 or 2.
    static ExpressionPointer arithmetic(const Token &op, BinaryOperator kind,
                                        ExpressionPointer left, ExpressionPointer right) {
        return program::makeBinary(placeOf(op), op.text, kind, integer(std::move(left)),
                                   integer(std::move(right)), Type::Integer, Type::Integer);
    }

    ExpressionPointer parseSum() {
        ExpressionPointer left = parseProduct();
        while (current().isSymbol("+") || current().isSymbol("-")) {
            const Token &op = take();
            ExpressionPointer right = parseProduct();
            // Joined from the left, which matters for subtraction: 10 - 4 - 3 is (10 - 4) - 3 and
            // gives 3.
            left = arithmetic(op, op.text == "+" ? BinaryOperator::Add : BinaryOperator::Subtract,
                              std::move(left), std::move(right));
        }
        return left;
    }

    static std::optional<BinaryOperator> multiplyingAt(const Token &token) {
        if (token.isSymbol("*"))
            return BinaryOperator::Multiply;
        if (token.isSymbol("/"))
            return BinaryOperator::Div;
        if (token.isSymbol("%"))
            return BinaryOperator::Mod;
        return std::nullopt;
    }

    ExpressionPointer parseProduct() {
        ExpressionPointer left = parseUnary();
        // Asks for the operator before taking it, so a token that is none ends the loop untouched.
        while (const std::optional<BinaryOperator> kind = multiplyingAt(current())) {
            const Token &op = take();
            ExpressionPointer right = parseUnary();
            left = arithmetic(op, *kind, std::move(left), std::move(right));
        }
        return left;
    }

    ExpressionPointer parseUnary() {
        const Token &op = current();
        // Tested ahead of the signs: the lexer gives ++ as one symbol, so it does not show up as
        // two plus signs.
        if (op.isSymbol("++") || op.isSymbol("--"))
            refuse(op, "increment-in-expression");
        if (op.isWord("compl"))
            refuse(op, "compl");
        const bool negation = op.isSymbol("!") || op.isWord("not");
        if (!negation && !op.isSymbol("-") && !op.isSymbol("+"))
            return parsePostfix();
        // Counted here because a row of signs such as - - - x calls this method again without
        // passing through parseExpression. A plain operand has returned already and is not
        // counted.
        const Deeper deeper(*this);
        take();
        // Reads the operand at the same level, so operators stack from the right: !-x negates x
        // first.
        ExpressionPointer operand = parseUnary();
        // The operand becomes a condition first: !5 is not (5 != 0), which gives 0.
        if (negation)
            return program::makeUnary(placeOf(op), UnaryOperator::Not, truth(std::move(operand)),
                                      Type::Boolean);
        operand = integer(std::move(operand));
        // A plus sign adds no node; what it leaves behind is that a condition now counts as a
        // number.
        if (op.text == "+")
            return operand;
        return program::makeUnary(placeOf(op), UnaryOperator::Negate, std::move(operand),
                                  Type::Integer);
    }

    ExpressionPointer parsePostfix() {
        ExpressionPointer e = parseAtom();
        if (current().isSymbol("++") || current().isSymbol("--"))
            refuse(current(), "increment-in-expression");
        // An = behind an operand is an assignment used as a value, as in if (a = 5) or x = y = 1,
        // and this is where both are caught. The comparison == is a symbol of its own and does not
        // match.
        if (current().isSymbol("=") || compoundOperator(current().text))
            refuse(current(), "assignment-in-expression");
        return e;
    }

    ExpressionPointer parseAtom() {
        const Token &token = current();
        // The cases without a break or a return end in a throw, so none runs into the next. A
        // symbol goes on to the tests below.
        switch (token.kind) {
            case TokenKind::Number:
                take();
                return program::makeExpression(placeOf(token), Number{numberValue(token)});
            case TokenKind::String:
                fail(token, FaultKind::StringInExpression);
            case TokenKind::Name:
                return parseNameAtom();
            case TokenKind::Symbol:
                break;
            case TokenKind::Directive:
                refuse(token, "include-inside");
            case TokenKind::End:
                failAt(token, FaultKind::ExpectedOperand);
        }
        if (token.isSymbol("(")) {
            take();
            // Parentheses leave no node of their own; the order they force is kept in the shape of
            // the tree. A condition inside them stays a condition.
            ExpressionPointer e = parseExpression();
            if (current().isSymbol(","))
                refuse(current(), ",");
            expectSymbol(")");
            return e;
        }
        // The tests from here on name what a symbol would begin in C++, so that the message is
        // more exact than a missing operand.
        if (token.isSymbol("::"))
            refuse(token, "call");
        if (token.isSymbol("["))
            refuse(token, "lambda");
        if (token.isSymbol("&") || token.isSymbol("*"))
            refuse(token, "pointer");
        failAt(token, FaultKind::ExpectedOperand);
    }

    ExpressionPointer parseNameAtom() {
        const Token &token = current();
        // The order of the tests in this method matters: refused words and std:: first, true and
        // false before the keywords they are among, and calls before variables, as functions are
        // not kept in the scopes.
        refuseWordAtCurrent();
        if (token.isWord("std") && ahead(1).isSymbol("::"))
            refuse(token,
                   ahead(2).isWord("cout") || ahead(2).isWord("endl") ? "manipulator" : "call");
        if (token.isWord("true") || token.isWord("false")) {
            take();
            return program::makeExpression(placeOf(token), Number{token.text == "true" ? 1 : 0},
                                           Type::Boolean);
        }
        if (contains(Keywords, token.text))
            failAt(token, FaultKind::ExpectedOperand);
        if (ahead(1).isSymbol("("))
            return parseCallExpression();
        const Name &name = known(token);
        take();
        // The value takes the name's place in the tree, so nothing later on can tell N from the
        // number written out.
        if (name.constant) {
            if (current().isSymbol("["))
                fail(token, FaultKind::NotAnArray, {token.text});
            return program::makeExpression(placeOf(token), Number{*name.constant});
        }
        if (!name.isArray) {
            if (current().isSymbol("["))
                fail(token, FaultKind::NotAnArray, {token.text});
            return program::makeExpression(placeOf(token), Variable{name.symbol});
        }
        // Whole arrays are accepted only as arguments, and parseArgument deals with those without
        // coming here.
        if (!current().isSymbol("["))
            fail(token, FaultKind::IndexMissing, {token.text});
        // Indexes can stand inside one another, as in a[a[a[0]]], and each level counts.
        const Deeper deeper(*this);
        take();
        ExpressionPointer index = integer(parseExpression());
        expectSymbol("]");
        ExpressionPointer column;
        // Reported at the second bracket. An array parameter has no columns either, so it takes a
        // single index too.
        if (current().isSymbol("[") && name.columns == 0)
            fail(current(), FaultKind::SecondIndexOnArray, {token.text});
        if (current().isSymbol("[")) {
            take();
            column = integer(parseExpression());
            expectSymbol("]");
            if (current().isSymbol("["))
                refuse(current(), "matrix");
        } else if (name.columns > 0) {
            fail(token, FaultKind::ColumnIndexMissing, {token.text});
        }
        // The column is null for a one-dimensional array.
        return program::makeElement(placeOf(token), name.symbol, std::move(index), Type::Integer,
                                    false, std::move(column));
    }

    // A number past int is of a wider type in C++, which the tracer does not follow.
    static std::int64_t numberValue(const Token &number) {
        // The count of digits is tested first, so that stoll is not given a number too long for
        // it. The largest int has 10 digits and the lexer lets no leading zeros through, so more
        // than 10 means too large; 2147483648 has 10 and fails the second test.
        const std::string &digits = number.text;
        if (digits.size() > 10 || std::stoll(digits) > LargestInt)
            fail(number, FaultKind::NumberPastInt);
        return std::stoll(digits);
    }

    // The line of the last token taken, which is where the construct just read ends.
    int lastLine_ = 1;
    // The same token's full place; defineRoutine reads a closing brace's position from it.
    Place lastPlace_;
    // Changed by Deeper alone.
    int depth_ = 0;
    // NoRoutine for globals and main.
    int routine_ = NoRoutine;              // the function whose body is read
    // An index into scopes_; 0 outside functions, which makes the globals count as names of main's
    // own.
    std::size_t routineScope_ = 0;         // where its scopes start
    // The number is the index into the program's routines. A prototype is enough for an entry.
    std::map<std::string, int> routines_;  // by name
    std::map<int, Place> called_;          // each routine called, at its first call
    int loops_ = 0;                        // how many loops are around the statement parsed
    // Whether one of the accepted headers was included.
    bool included_ = false;
    bool usingStd_ = false;
    // A name here is usable at the current place. The first one holds the globals and is not
    // closed.
    std::vector<std::map<std::string, Name>> scopes_;  // the innermost last
    // Unlike the scopes it keeps names whose block has ended. A function's body works with a map
    // of its own.
    std::map<std::string, Name> cells_;                // every name declared, by its name
    // Filled while the text is read; its vectors grow, so other parts hold numbers into them.
    Program program_;
};

}  // namespace

// The whole text is tokenized before parsing starts, so a fault of the lexer is reported even
// where an earlier line has a fault that the parser would find. Both kinds leave as a SourceError.
Program parseProgram(const std::string &source) {
    return Parser(tokenize(source)).run();
}

}  // namespace engine::cpp
