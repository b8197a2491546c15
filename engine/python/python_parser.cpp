#include "python/python_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "faults/source_error.h"
#include "faults/token_reader.h"
#include "program/tree_building.h"
#include "python/python_lexer.h"

namespace engine::python {

namespace {

using program::Assignment;
using program::BinaryOperator;
using program::Compound;
using program::Element;
using program::ExpressionPointer;
using program::If;
using program::IntegerType;
using program::ListFill;
using program::NestingGuard;
using program::Number;
using program::Program;
using program::RangeFor;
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

// Python's keywords: none of them names a variable.
constexpr std::array<std::string_view, 35> Keywords = {
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield"};

// Keywords that start a statement the tracer does not follow, each refused by its own name.
constexpr std::array<std::string_view, 16> RefusedStatements = {
    "def", "return", "lambda", "class", "import", "from",  "global", "nonlocal",
    "del", "assert", "raise",  "try",   "with",   "yield", "async",  "await"};

bool isKeyword(std::string_view word) {
    return std::find(Keywords.begin(), Keywords.end(), word) != Keywords.end();
}

// The longest list the tracer makes: the window shows far fewer cells, and a program that asks
// for millions is refused before any memory is given to it.
constexpr std::int64_t MostListLength = 1000;

const ValueType IntegerValue{Type::Integer, IntegerType::Int64};
const ValueType TruthValue{Type::Boolean, IntegerType::Int64};

// What a name stands for: a variable from its first assignment in the text, or a list.
struct Name {
    bool isList = false;
    ValueType type = IntegerValue;  // a variable's
    std::int64_t length = 0;        // a list's
    int symbol = 0;                 // in the program
    std::int64_t columns = 0;       // a list of lists': its rows' length
};

// A name read before the text assigns it: Python finds out only when the line runs, and the
// name must by then be an integer variable; the text after it decides whether it is one.
struct EarlyRead {
    std::string name;
    Place place;
    Type taken = Type::Integer;  // the type it was read with
};

// The names of the program, or of a function's body: a name a function assigns is its own,
// unless it is declared global.
struct Scope {
    std::map<std::string, Name> names;
    std::map<std::string, int> unassigned;  // symbols of names not assigned yet
    std::vector<EarlyRead> earlyReads;
};

constexpr int NoRoutine = -1;

// A call as the text writes it, checked against its function's def once the whole text is
// read: Python finds the function by its name only when the call runs.
struct CallSite {
    int routine = 0;
    int caller = NoRoutine;  // the function whose body makes it, or none at the top level
    Place place;             // the function's name
    bool valueUsed = false;
    std::optional<Type> typeTaken;  // the result's type the call was parsed with, if a guess
    std::vector<int> lists;         // by argument: the list's symbol, or -1 for a number
    std::vector<Place> argumentPlaces;
};

// What the text says of a function so far.
struct RoutineFacts {
    bool defined = false;
    std::optional<Type> resultType;  // from its first return with a value of a known type
    std::set<int> callees;
};

// A len(a) of a list a function takes: its length is known once every call is read.
struct LengthToFill {
    program::Expression *length = nullptr;
    int list = 0;  // the parameter's symbol
};

// The names Python has built in that the tracer does not follow: each is refused by its name
// rather than taken for a function the text forgot to define.
constexpr std::array<std::string_view, 16> RefusedBuiltins = {
    "max",  "min",    "sum",    "int",  "str",   "float",    "round", "pow",
    "list", "sorted", "divmod", "bool", "print", "reversed", "map",   "open"};

class Parser : private TokenReader<Token> {
public:
    // `resultTypes` holds what an earlier reading of the text learnt of the functions' results
    // and of the types of variables read before they are assigned, and takes what this one
    // learns.
    Parser(std::vector<Token> tokens, std::map<std::string, Type> &resultTypes)
        : TokenReader(std::move(tokens)), resultTypes_(resultTypes) {}

    // Whether a call was read with a guess of its result's type that its def belied: the text
    // must be read again, with the types now known.
    bool guessedWrong() const { return guessedWrong_; }
    // The fault of a variable read with the wrong type, where no reading mends it.
    const std::optional<Fault> &typeFault() const { return typeFault_; }

    Program run() {
        program_.language = program::Language::Python;
        guessGlobals();
        auto body = std::make_unique<Statement>();
        Compound compound;
        while (current().kind != TokenKind::End) parseStatement(compound.statements);
        body->firstLine = 1;
        body->lastLine = lastLine_;
        body->node = std::move(compound);
        checkEarlyReads(globals_);
        checkCalls();
        program_.body = std::move(body);
        return std::move(program_);
    }

private:
    // A level deeper in the parse while it lasts.
    NestingGuard deeper() { return NestingGuard(depth_, placeOf(current())); }

    // Tokens.

    // A statement's last line is that of its last token of text, not of the Indent, Dedent or
    // end after it.
    const Token &take() {
        const Token &token = TokenReader::take();
        if (token.kind != TokenKind::Indent && token.kind != TokenKind::Dedent &&
            token.kind != TokenKind::End)
            lastLine_ = token.line;
        return token;
    }
    [[noreturn]] static void refuse(const Token &at, const std::string &feature) {
        fail(at, FaultKind::PythonFeatureUnsupported, {feature});
    }
    // Something else is due where `found` stands: it goes last in the details.
    [[noreturn]] static void failAt(const Token &found, FaultKind kind,
                                    std::vector<std::string> details = {}) {
        if (found.kind == TokenKind::Indent)
            fail(found, FaultKind::UnexpectedIndent);
        Fault fault{kind, placeOf(found), std::move(details)};
        fault.details.push_back(found.text);
        switch (found.kind) {
            case TokenKind::End:
                fault.found = Found::EndOfText;
                break;
            case TokenKind::String:
                fault.found = Found::String;
                break;
            case TokenKind::Newline:
            case TokenKind::Dedent:
                fault.found = Found::EndOfLine;
                break;
            case TokenKind::Name:
            case TokenKind::Number:
            case TokenKind::Symbol:
            case TokenKind::Indent:
                break;
        }
        throw SourceError(std::move(fault));
    }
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
    bool atOwnName() const {
        return current().kind == TokenKind::Name && !isKeyword(current().text);
    }

    // Statements.

    // One line's statements, or one if, while or for with its blocks.
    void parseStatement(std::vector<StatementPointer> &into) {
        const NestingGuard level = deeper();
        const Token &first = current();
        if (first.kind == TokenKind::Indent)  // at the line's first token, as CPython says
            fail(ahead(1), FaultKind::UnexpectedIndent);
        if (first.isWord("if") || first.isWord("while") || first.isWord("for")) {
            into.push_back(parseCompoundStatement());
            return;
        }
        if (first.isWord("def")) {
            parseDef();
            return;
        }
        parseSimpleStatements(into);
    }

    StatementPointer parseCompoundStatement() {
        auto statement = startStatement();
        if (current().isWord("if")) {
            statement->node = parseIf();
        } else if (current().isWord("while")) {
            statement->node = parseWhile();
        } else {
            parseFor(*statement);
        }
        statement->lastLine = lastLine_;
        return statement;
    }

    StatementPointer startStatement() const {
        auto statement = std::make_unique<Statement>();
        statement->place = placeOf(current());
        statement->firstLine = current().line;
        return statement;
    }

    // Statements separated by semicolons, up to the end of the line.
    void parseSimpleStatements(std::vector<StatementPointer> &into) {
        for (;;) {
            auto statement = startStatement();
            parseSimpleStatement(*statement);
            statement->lastLine = lastLine_;
            into.push_back(std::move(statement));
            if (!current().isSymbol(";"))
                break;
            take();
            if (current().kind == TokenKind::Newline)
                break;
        }
        if (current().kind != TokenKind::Newline)
            failAt(current(), FaultKind::ExpectedSymbol, {";"});
        take();
    }

    void parseSimpleStatement(Statement &statement) {
        const Token &first = current();
        if (first.isWord("pass")) {
            take();
            statement.node = program::Empty{};
        } else if (first.isWord("break") || first.isWord("continue")) {
            if (loops_ == 0)
                fail(first, FaultKind::JumpOutsideLoop, {first.text});
            take();
            if (first.text == "break")
                statement.node = program::Break{};
            else
                statement.node = program::Continue{};
        } else if (first.isWord("return") && routine_ != NoRoutine) {
            statement.node = parseReturn();
        } else if (first.isWord("global")) {
            parseGlobal();
            statement.node = program::Empty{};
        } else if (atOwnName() && ahead(1).isSymbol("(") && !isBuiltin(first.text)) {
            take();
            ExpressionPointer e = parseRoutineCall(first, false);
            if (current().kind != TokenKind::Newline && !current().isSymbol(";"))
                fail(first, FaultKind::StatementWithoutEffect);
            guessedCalls_.erase(e.get());  // the expression goes; its address may be taken again
            statement.node = program::CallStatement{std::get<program::Call>(std::move(e->node))};
        } else if (first.kind == TokenKind::Name &&
                   std::find(RefusedStatements.begin(), RefusedStatements.end(), first.text) !=
                       RefusedStatements.end()) {
            refuse(first, first.text);
        } else if (first.isWord("print") && ahead(1).isSymbol("(")) {
            statement.node = parsePrint();
        } else if (atOwnName() && readsInput()) {
            parseRead(statement);
        } else if (atOwnName() && startsAssignment()) {
            parseAssignment(statement);
        } else {
            parseTest(false);
            fail(first, FaultKind::StatementWithoutEffect);
        }
    }

    // Whether the statement at the current name assigns: name =, name op=, name[...] = and the
    // like; a comma after the name is a multiple assignment, refused by name.
    bool startsAssignment() const {
        std::size_t n = 1;
        while (ahead(n).isSymbol("[")) {
            int open = 0;
            for (;; ++n) {
                const Token &token = ahead(n);
                if (token.isSymbol("["))
                    ++open;
                else if (token.isSymbol("]") && --open == 0)
                    break;
                else if (token.kind == TokenKind::Newline || token.kind == TokenKind::End)
                    return false;
            }
            ++n;
        }
        const Token &after = ahead(n);
        if (after.isSymbol(",") && n == 1)
            refuse(after, ",");
        return after.isSymbol("=") || augmentedOperator(after).has_value();
    }

    static std::optional<BinaryOperator> augmentedOperator(const Token &token) {
        static const std::map<std::string, BinaryOperator, std::less<>> Operators = {
            {"+=", BinaryOperator::Add},
            {"-=", BinaryOperator::Subtract},
            {"*=", BinaryOperator::Multiply},
            {"//=", BinaryOperator::FloorDiv},
            {"%=", BinaryOperator::FloorMod}};
        if (token.kind != TokenKind::Symbol)
            return std::nullopt;
        const auto found = Operators.find(token.text);
        return found == Operators.end() ? std::nullopt : std::optional(found->second);
    }

    // After the colon: the statements of an indented block, or those on the same line.
    StatementPointer parseBlock() {
        expectSymbol(":");
        auto block = std::make_unique<Statement>();
        Compound compound;
        ++blocks_;
        if (current().kind == TokenKind::Newline) {
            take();
            if (current().kind != TokenKind::Indent)
                fail(current(), FaultKind::ExpectedIndentedBlock);
            take();
            block->place = placeOf(current());
            block->firstLine = current().line;
            while (current().kind != TokenKind::Dedent && current().kind != TokenKind::End)
                parseStatement(compound.statements);
            take();
        } else {
            block->place = placeOf(current());
            block->firstLine = current().line;
            parseSimpleStatements(compound.statements);
        }
        --blocks_;
        block->lastLine = lastLine_;
        block->node = std::move(compound);
        return block;
    }

    // Functions.

    static bool isBuiltin(const std::string &name) {
        return name == "len" || name == "abs" || name == "input" || name == "range" ||
               std::find(RefusedBuiltins.begin(), RefusedBuiltins.end(), name) !=
                   RefusedBuiltins.end();
    }

    // The type of each name's first assignment at the top level, by its look.
    void guessGlobals() {
        for (std::size_t n = 0; ahead(n).kind != TokenKind::End; ++n) {
            const Token &before = n > 0 ? ahead(n - 1) : ahead(n);
            const bool starts = n == 0 || before.kind == TokenKind::Newline ||
                                before.kind == TokenKind::Dedent || before.isSymbol(";");
            if (starts && ahead(n).kind == TokenKind::Name && ahead(n + 1).isSymbol("=") &&
                guessedType(n + 2))
                globalGuesses_.emplace(ahead(n).text, *guessedType(n + 2));
        }
    }

    // A name the body of the function being read assigns is its own, unless declared global;
    // every other name is the program's.
    Scope &scopeOf(const std::string &name) {
        return routine_ != NoRoutine && localNames_.count(name) != 0 ? locals_ : globals_;
    }
    const Scope &scopeOf(const std::string &name) const {
        return routine_ != NoRoutine && localNames_.count(name) != 0 ? locals_ : globals_;
    }

    // A function's own symbol goes into its frame; the frame's layout is made once every
    // list's length is known.
    int reserveIn(const Scope &scope, program::Symbol symbol) {
        if (&scope == &globals_)
            return program_.reserve(std::move(symbol));
        symbol.owner = routine_;
        const int number = program_.reserve(std::move(symbol));
        program_.routines[std::size_t(routine_)].owned.push_back(number);
        return number;
    }

    void requireNotRoutine(const Token &name) const {
        if (routineNumbers_.count(name.text) != 0)
            fail(name, FaultKind::PythonNameIsRoutine, {name.text});
    }

    // The function a name stands for, made at its first call where the def comes later.
    int routineFor(const Token &name) {
        // A name the function being read assigns is its own variable, whatever else it names.
        if (routine_ != NoRoutine && localNames_.count(name.text) != 0)
            fail(name, FaultKind::PythonNotARoutine, {name.text});
        const auto found = routineNumbers_.find(name.text);
        if (found != routineNumbers_.end())
            return found->second;
        if (globals_.names.count(name.text) != 0)
            fail(name, FaultKind::PythonNotARoutine, {name.text});
        program::Routine routine;
        routine.key = name.text;
        routine.spelling = name.text;
        routine.place = placeOf(name);
        program_.routines.push_back(std::move(routine));
        facts_.emplace_back();
        const int number = int(program_.routines.size()) - 1;
        routineNumbers_[name.text] = number;
        return number;
    }

    // What a function's body does with names, read ahead of it as CPython compiles the whole
    // body before it runs: the names it assigns, those it declares global, and which of its
    // parameters it indexes, measures or loops over, which makes them lists.
    struct BodyNames {
        std::set<std::string> assigned;
        std::set<std::string> globals;
        std::set<std::string> lists;
        std::map<std::string, Type> guesses;  // from each name's first assignment
    };

    // The type the value from token `n` on seems to have, to its line's end: a truth value
    // where a comparison, a logical operator or True or False stands outside any bracket, a
    // number where a number or an operator of numbers does; none where only names stand.
    // Only a guess, for a name read before it is assigned, which the parse then checks.
    std::optional<Type> guessedType(std::size_t n) const {
        int open = 0;
        bool number = false;
        for (;; ++n) {
            const Token &token = ahead(n);
            if (token.kind == TokenKind::Newline || token.kind == TokenKind::End ||
                (open == 0 && token.isSymbol(";")))
                return number ? std::optional(Type::Integer) : std::nullopt;
            if (open == 0 &&
                (token.kind == TokenKind::Number || token.isSymbol("+") || token.isSymbol("-") ||
                 token.isSymbol("*") || token.isSymbol("//") || token.isSymbol("%")))
                number = true;
            if (token.isSymbol("(") || token.isSymbol("["))
                ++open;
            if (token.isSymbol(")") || token.isSymbol("]"))
                --open;
            const bool truth = relationAt(token) || token.isWord("not") || token.isWord("and") ||
                               token.isWord("or") || token.isWord("True") || token.isWord("False");
            if (open == 0 && truth)
                return Type::Boolean;
        }
    }

    BodyNames scanBody() const {
        BodyNames found;
        std::set<std::string> seen;
        const bool indented = ahead(1).kind == TokenKind::Newline;
        int depth = 0;
        for (std::size_t n = 1;; ++n) {
            const Token &token = ahead(n);
            if (token.kind == TokenKind::End || (!indented && token.kind == TokenKind::Newline))
                break;
            if (token.kind == TokenKind::Indent)
                ++depth;
            if (token.kind == TokenKind::Dedent && --depth == 0)
                break;
            if (token.kind == TokenKind::Name)
                scanName(n, seen, found);
        }
        return found;
    }

    // What the name at token `n` of a body says of it, or of the names after it.
    void scanName(std::size_t n, std::set<std::string> &seen, BodyNames &found) const {
        const Token &token = ahead(n);
        const Token &before = ahead(n - 1);
        const bool starts = before.kind == TokenKind::Newline || before.kind == TokenKind::Indent ||
                            before.kind == TokenKind::Dedent || before.isSymbol(";") ||
                            before.isSymbol(":");
        const Token &after = ahead(n + 1);
        if (starts && (after.isSymbol("=") || augmentedOperator(after)))
            found.assigned.insert(token.text);
        if (starts)
            scanTargetList(n, found);
        if (starts && after.isSymbol("=") && guessedType(n + 2))
            found.guesses.emplace(token.text, *guessedType(n + 2));
        if (token.isWord("for") && after.kind == TokenKind::Name)
            found.assigned.insert(after.text);
        if (token.isWord("global"))
            scanGlobal(n + 1, seen, found.globals);
        if (usedAsList(n))
            found.lists.insert(token.text);
        seen.insert(token.text);
    }

    // a, b = ... or A[1], c = ...: each plain name of the list before the = is the body's own,
    // as an assignment's is; an element in the list (A[i]) assigns no name.
    void scanTargetList(std::size_t n, BodyNames &found) const {
        std::vector<std::string> names;
        int brackets = 0;
        for (std::size_t at = n;; ++at) {
            const Token &token = ahead(at);
            if (token.kind == TokenKind::End || token.kind == TokenKind::Newline)
                return;
            if (token.isSymbol("[") || token.isSymbol("("))
                ++brackets;
            if (token.isSymbol("]") || token.isSymbol(")"))
                --brackets;
            if (brackets == 0 && token.isSymbol("="))
                break;
            const Token &next = ahead(at + 1);
            if (brackets == 0 && token.kind == TokenKind::Name &&
                (next.isSymbol(",") || next.isSymbol("=")))
                names.push_back(token.text);
        }
        found.assigned.insert(names.begin(), names.end());
    }

    // a[...], len(a), or for x in a:
    bool usedAsList(std::size_t n) const {
        const Token &before = ahead(n - 1);
        const Token &after = ahead(n + 1);
        return after.isSymbol("[") ||
               (before.isWord("in") && after.isSymbol(":") &&
                ahead(n - 2).kind == TokenKind::Name) ||
               (before.isSymbol("(") && ahead(n - 2).isWord("len") && after.isSymbol(")"));
    }

    // global a, b: a name the body uses before its global is a fault, as CPython has it.
    void scanGlobal(std::size_t n, const std::set<std::string> &seen,
                    std::set<std::string> &globals) const {
        for (;; n += 2) {
            const Token &name = ahead(n);
            if (name.kind != TokenKind::Name)
                return;
            if (seen.count(name.text) != 0)
                fail(name, FaultKind::PythonGlobalAfterUse, {name.text});
            globals.insert(name.text);
            if (!ahead(n + 1).isSymbol(","))
                return;
        }
    }

    // def name(parameters): body, at the top of the program. Its statements run when it is
    // called; the def itself takes no step.
    void parseDef() {
        const Token &word = take();
        if (routine_ != NoRoutine)
            refuse(word, "def-nested");
        if (blocks_ > 0)
            refuse(word, "def-in-block");
        if (!atOwnName())
            failAt(current(), FaultKind::ExpectedRoutineName);
        const Token &name = take();
        if (globals_.names.count(name.text) != 0 || globals_.unassigned.count(name.text) != 0)
            fail(name, FaultKind::PythonNotARoutine, {name.text});
        if (isBuiltin(name.text))
            refuse(name, "def-builtin");
        const int number = routineFor(name);
        if (facts_[std::size_t(number)].defined)
            fail(name, FaultKind::PythonRoutineRedefined, {name.text});
        const std::vector<const Token *> parameters = parseParameters();
        if (current().isSymbol("-"))
            refuse(current(), "annotation");
        if (!current().isSymbol(":"))
            failAt(current(), FaultKind::ExpectedSymbol, {":"});
        const BodyNames body = scanBody();
        program::Routine &routine = program_.routines[std::size_t(number)];
        routine.place = placeOf(name);
        routine.headerLine = word.line;
        routine_ = number;
        locals_ = Scope();
        localNames_.clear();
        guesses_ = body.guesses;
        for (const Token *parameter : parameters) {
            if (body.globals.count(parameter->text) != 0)
                refuse(*parameter, "global-parameter");
            localNames_.insert(parameter->text);
        }
        std::set_difference(body.assigned.begin(), body.assigned.end(), body.globals.begin(),
                            body.globals.end(), std::inserter(localNames_, localNames_.end()));
        for (const Token *parameter : parameters) {
            const bool isList = body.lists.count(parameter->text) != 0;
            program::Symbol symbol{parameter->text,
                                   parameter->text,
                                   placeOf(*parameter),
                                   IntegerValue,
                                   isList,
                                   0,
                                   0,
                                   {}};
            symbol.byReference = isList;
            const int declared = reserveIn(locals_, std::move(symbol));
            program_.routines[std::size_t(number)].parameters.push_back(declared);
            locals_.names[parameter->text] = Name{isList, IntegerValue, isList ? -1 : 0, declared};
        }
        facts_[std::size_t(number)].defined = true;
        StatementPointer statements = parseBlock();
        checkEarlyReads(locals_);
        program::Routine &defined = program_.routines[std::size_t(number)];
        defined.endLine = statements->lastLine;
        defined.body = std::move(statements);
        routine_ = NoRoutine;
        localNames_.clear();
    }

    // The names in the brackets of a def; what Python adds to them is refused by its name.
    std::vector<const Token *> parseParameters() {
        expectSymbol("(");
        std::vector<const Token *> parameters;
        while (!current().isSymbol(")")) {
            if (current().isSymbol("*") || current().isSymbol("**") || current().isSymbol("/"))
                refuse(current(), "*args");
            if (!atOwnName())
                failAt(current(), FaultKind::ExpectedVariableName);
            const Token &parameter = take();
            const bool repeated = std::any_of(
                parameters.begin(), parameters.end(),
                [&parameter](const Token *other) { return other->text == parameter.text; });
            if (repeated)
                fail(parameter, FaultKind::AlreadyDeclared, {parameter.text});
            if (current().isSymbol("="))
                fail(current(), FaultKind::DefaultArgumentUnsupported);
            if (current().isSymbol(":"))
                refuse(current(), "annotation");
            parameters.push_back(&parameter);
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol(")");
        return parameters;
    }

    // return, or return value: a function that returns a value somewhere gives a result, all
    // of one type; one that ends without it gives None.
    program::Return parseReturn() {
        take();
        program::Return given;
        if (current().kind == TokenKind::Newline || current().isSymbol(";"))
            return given;
        const bool alone = ahead(1).kind == TokenKind::Newline || ahead(1).isSymbol(";");
        if (atOwnName() && alone && scopeOf(current().text).names.count(current().text) != 0 &&
            scopeOf(current().text).names.at(current().text).isList)
            refuse(current(), "return-list");
        given.value = parseTest(false);
        program::Routine &routine = program_.routines[std::size_t(routine_)];
        RoutineFacts &facts = facts_[std::size_t(routine_)];
        if (!routine.isFunction()) {
            program::Symbol result{
                routine.key, routine.spelling, routine.place, IntegerValue, false, 0, 0, {}};
            routine.result = reserveIn(locals_, std::move(result));
        }
        if (guessedCalls_.count(given.value.get()) == 0) {
            if (facts.resultType && *facts.resultType != given.value->type)
                throw SourceError(
                    {FaultKind::PythonResultTypeChanged, given.value->place, {routine.spelling}});
            facts.resultType = given.value->type;
            resultTypes_[routine.key] = given.value->type;
        }
        return given;
    }

    // global a, b: checked with the body's reading ahead; at the top level it changes nothing.
    void parseGlobal() {
        take();
        for (;;) {
            if (!atOwnName())
                failAt(current(), FaultKind::ExpectedVariableName);
            take();
            if (!current().isSymbol(","))
                return;
            take();
        }
    }

    // name(arguments), the name just taken: each argument a number, or a list by its name,
    // which the function then changes in place.
    ExpressionPointer parseRoutineCall(const Token &name, bool valueUsed) {
        const NestingGuard level = deeper();
        const int number = routineFor(name);
        take();
        program::Call call{number, {}};
        CallSite site;
        site.routine = number;
        site.caller = routine_;
        site.place = placeOf(name);
        site.valueUsed = valueUsed;
        int depth = 0;
        while (!current().isSymbol(")")) {
            if (current().isSymbol("*") || current().isSymbol("**"))
                refuse(current(), "*args");
            if (current().kind == TokenKind::Name && ahead(1).isSymbol("="))
                refuse(current(), "keyword-argument");
            const Token &at = current();
            site.argumentPlaces.push_back(placeOf(at));
            if (atOwnName() && (ahead(1).isSymbol(",") || ahead(1).isSymbol(")")) &&
                scopeOf(at.text).names.count(at.text) != 0 &&
                scopeOf(at.text).names.at(at.text).isList) {
                take();
                const int list = scopeOf(at.text).names.at(at.text).symbol;
                call.arguments.push_back(
                    program::makeExpression(placeOf(at), Variable{list}, Type::Array));
                site.lists.push_back(list);
            } else {
                ExpressionPointer argument = parseTest(false);
                if (argument->type != Type::Integer)
                    refuse(at, "bool-argument");
                depth = std::max(depth, argument->depth);
                call.arguments.push_back(std::move(argument));
                site.lists.push_back(-1);
            }
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol(")");
        if (routine_ != NoRoutine)
            facts_[std::size_t(routine_)].callees.insert(number);
        Type type = Type::Integer;
        const RoutineFacts &facts = facts_[std::size_t(number)];
        const auto known = resultTypes_.find(name.text);
        if (facts.resultType)
            type = *facts.resultType;
        else if (known != resultTypes_.end())
            type = known->second;
        if (!facts.resultType)
            site.typeTaken = type;
        auto e = program::makeExpression(placeOf(name), std::move(call), type);
        program::limitDepth(*e, placeOf(name), depth);
        if (!facts.resultType && known == resultTypes_.end())
            guessedCalls_.insert(e.get());
        calls_.push_back(std::move(site));
        return e;
    }

    // A parameter its body never names is a list where a list is passed to it: nothing in
    // the body says otherwise.
    void takeListsUnread(const CallSite &site) {
        const program::Routine &routine = program_.routines[std::size_t(site.routine)];
        for (std::size_t n = 0; n < site.lists.size() && n < routine.parameters.size(); ++n) {
            if (site.lists[n] >= 0 && named_.count(routine.parameters[n]) == 0) {
                program::Symbol &parameter = program_.symbols[std::size_t(routine.parameters[n])];
                parameter.isArray = true;
                parameter.byReference = true;
            }
        }
    }

    // Once the whole text is read: every call has its def, as many arguments as it has
    // parameters and a list where it takes one; a call the top level makes comes after the
    // def of every function it may lead to; a result used is given.
    void checkCalls() {
        for (const CallSite &site : calls_) takeListsUnread(site);
        for (const CallSite &site : calls_) {
            const program::Routine &routine = program_.routines[std::size_t(site.routine)];
            if (!facts_[std::size_t(site.routine)].defined)
                throw SourceError({FaultKind::PythonRoutineUndefined, site.place, {routine.key}});
            if (routine.parameters.size() != site.lists.size())
                throw SourceError({FaultKind::ArgumentCountWrong,
                                   site.place,
                                   {routine.spelling, std::to_string(routine.parameters.size())}});
            for (std::size_t n = 0; n < site.lists.size(); ++n) {
                const program::Symbol &parameter =
                    program_.symbols[std::size_t(routine.parameters[n])];
                if (parameter.isArray != (site.lists[n] >= 0))
                    throw SourceError({parameter.isArray ? FaultKind::PythonListArgumentExpected
                                                         : FaultKind::PythonNumberArgumentExpected,
                                       site.argumentPlaces[n],
                                       {parameter.spelling}});
            }
            if (site.valueUsed && !routine.isFunction())
                throw SourceError({FaultKind::PythonNoResult, site.place, {routine.spelling}});
            if (site.caller == NoRoutine)
                checkDefinedBefore(site);
        }
        settleResultTypes();
        settleListLengths();
        for (const LengthToFill &fill : lengths_)
            fill.length->node = Number{program_.symbols[std::size_t(fill.list)].size()};
        for (program::Routine &routine : program_.routines) layOutFrame(routine);
    }

    // The top level runs in the order written: a function it calls, and every function that
    // one may call in turn, must be defined above the call, or CPython finds no such name.
    void checkDefinedBefore(const CallSite &site) const {
        std::set<int> reached{site.routine};
        std::vector<int> toVisit{site.routine};
        while (!toVisit.empty()) {
            const int number = toVisit.back();
            toVisit.pop_back();
            const program::Routine &routine = program_.routines[std::size_t(number)];
            if (routine.headerLine >= site.place.line)
                throw SourceError(
                    {FaultKind::PythonCalledBeforeDef, site.place, {routine.spelling}});
            for (int callee : facts_[std::size_t(number)].callees)
                if (reached.insert(callee).second)
                    toVisit.push_back(callee);
        }
    }

    // A function that only returns what calls give returns a number; a call read with the
    // wrong guess has the text read again.
    void settleResultTypes() {
        for (std::size_t n = 0; n < program_.routines.size(); ++n) {
            program::Routine &routine = program_.routines[n];
            if (!routine.isFunction())
                continue;
            const Type type = facts_[n].resultType.value_or(Type::Integer);
            resultTypes_[routine.key] = type;
            routine.resultType = {type, IntegerType::Int64};
            program_.symbols[std::size_t(routine.result)].type = routine.resultType;
        }
        guessedWrong_ = guessedWrong_ ||
                        std::any_of(calls_.begin(), calls_.end(), [this](const CallSite &site) {
                            const program::Routine &routine =
                                program_.routines[std::size_t(site.routine)];
                            return site.typeTaken && *site.typeTaken != routine.resultType.type &&
                                   routine.isFunction();
                        });
    }

    // A list a function takes is the caller's: it has the length of the lists passed to it,
    // which must all be one, as the frame keeps one shape for the parameter.
    void settleListLengths() {
        for (bool changed = true; changed;) {
            changed = false;
            for (const CallSite &site : calls_) changed = passLengths(site) || changed;
        }
    }

    bool passLengths(const CallSite &site) {
        bool changed = false;
        const program::Routine &routine = program_.routines[std::size_t(site.routine)];
        for (std::size_t n = 0; n < site.lists.size(); ++n) {
            if (site.lists[n] < 0)
                continue;
            const program::Symbol &given = program_.symbols[std::size_t(site.lists[n])];
            program::Symbol &parameter = program_.symbols[std::size_t(routine.parameters[n])];
            if (lengthKnown_.count(site.lists[n]) == 0 && given.owner != program::Symbol::NoOwner)
                continue;
            if (lengthKnown_.count(routine.parameters[n]) == 0) {
                parameter.high = given.high;
                lengthKnown_.insert(routine.parameters[n]);
                changed = true;
            } else if (parameter.high != given.high) {
                throw SourceError({FaultKind::PythonListLengthsDiffer,
                                   site.argumentPlaces[n],
                                   {parameter.spelling}});
            }
        }
        return changed;
    }

    // Parameters first, in order, then the result, then the locals.
    void layOutFrame(program::Routine &routine) {
        std::vector<int> order = routine.parameters;
        if (routine.isFunction())
            order.push_back(routine.result);
        for (int number : routine.owned)
            if (std::find(order.begin(), order.end(), number) == order.end())
                order.push_back(number);
        routine.owned = order;
        routine.frameCells = 0;
        for (int number : order) {
            program::Symbol &symbol = program_.symbols[std::size_t(number)];
            symbol.slot = routine.frameCells;
            routine.frameCells += symbol.size();
        }
    }

    // if, and each elif as an if in the else branch of the one before.
    If parseIf() {
        take();
        If branch;
        branch.condition = parseCondition();
        branch.thenBranch = parseBlock();
        if (current().isWord("elif")) {
            auto chained = startStatement();
            chained->node = parseIf();
            chained->lastLine = lastLine_;
            branch.elseBranch = std::move(chained);
        } else if (current().isWord("else")) {
            take();
            branch.elseBranch = parseBlock();
        }
        return branch;
    }

    While parseWhile() {
        take();
        While loop;
        loop.condition = parseCondition();
        loop.body = parseLoopBody();
        return loop;
    }

    StatementPointer parseLoopBody() {
        ++loops_;
        StatementPointer body = parseBlock();
        --loops_;
        if (current().isWord("else"))
            refuse(current(), "else-loop");
        return body;
    }

    // for name in range(stop), range(start, stop) or range(start, stop, step).
    // for x in A: a list named alone.
    bool atListToTake() const {
        const auto found = scopeOf(current().text).names.find(current().text);
        return current().kind == TokenKind::Name && found != scopeOf(current().text).names.end() &&
               found->second.isList && ahead(1).isSymbol(":");
    }

    // After for x in: the list, then the body.
    program::ElementFor parseElementFor(const Token &name) {
        const Token &listName = take();
        const Name &list = scopeOf(listName.text).names.at(listName.text);
        if (list.columns > 0)
            fail(listName, FaultKind::GridRowUnsupported, {listName.text});
        program::ElementFor loop;
        loop.array = list.symbol;
        loop.variable =
            Variable{declareVariable(name, program_.symbols[std::size_t(list.symbol)].type)};
        loop.variablePlace = placeOf(name);
        loop.body = parseLoopBody();
        return loop;
    }

    void parseFor(Statement &statement) {
        take();
        if (!atOwnName())
            failAt(current(), FaultKind::ExpectedLoopVariable);
        const Token &name = take();
        if (current().isSymbol(",") || current().isSymbol("["))
            fail(name, FaultKind::LoopVariableNotSimple);
        expectWord("in");
        if (atListToTake()) {
            statement.node = parseElementFor(name);
            return;
        }
        if (!current().isWord("range") || !ahead(1).isSymbol("("))
            refuse(current(), "for-in");
        const Token &range = take();
        take();
        std::vector<std::pair<Place, ExpressionPointer>> arguments;
        while (!current().isSymbol(")")) {
            const Place at = placeOf(current());
            arguments.emplace_back(at, parseInteger());
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol(")");
        if (arguments.empty() || arguments.size() > 3)
            fail(range, FaultKind::RangeArgumentsWrong);
        RangeFor loop;
        if (arguments.size() == 1) {
            loop.stop = std::move(arguments[0].second);
        } else {
            loop.start = std::move(arguments[0].second);
            loop.stop = std::move(arguments[1].second);
        }
        if (arguments.size() == 3) {
            loop.stepPlace = arguments[2].first;
            loop.step = std::move(arguments[2].second);
        }
        loop.variable = Variable{declareVariable(name, IntegerValue)};
        loop.variablePlace = placeOf(name);
        loop.body = parseLoopBody();
        statement.node = std::move(loop);
    }

    // Whether the statement at the current name assigns what input() reads.
    bool readsInput() const {
        bool assigns = false;
        for (std::size_t n = 1;; ++n) {
            const Token &token = ahead(n);
            if (token.kind == TokenKind::Newline || token.kind == TokenKind::End ||
                token.isSymbol(";"))
                return false;
            assigns = assigns || token.isSymbol("=");
            if (assigns && token.isWord("input") && ahead(n + 1).isSymbol("("))
                return true;
        }
    }

    // n = int(input()), A[i] = int(input()), or a, b = map(int, input().split()): the only
    // uses of input() while the tracer has no strings.
    void parseRead(Statement &statement) {
        std::vector<const Token *> names;
        std::vector<ExpressionPointer> references;
        for (;;) {
            if (!atOwnName())
                failAt(current(), FaultKind::ExpectedVariableName);
            const Token &name = take();
            names.push_back(&name);
            if (current().isSymbol("["))
                references.push_back(elementReference(name));
            else
                references.push_back(
                    program::makeExpression(placeOf(name), Variable{symbolOf(name)}));
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol("=");
        program::Read read;
        const Token &form = current();
        if (form.isWord("int")) {
            expectForm({"int", "("});
            read.prompt = parseInputCall();
            expectForm({")"});
            if (names.size() > 1)
                refuse(form, "input-many");
        } else if (form.isWord("map")) {
            expectForm({"map", "(", "int", ","});
            read.prompt = parseInputCall();
            expectForm({".", "split", "(", ")", ")"});
            if (names.size() == 1)
                refuse(form, "input-one");
            read.split = true;
        } else {
            refuse(form, form.isWord("list") ? "input-list" : "input");
        }
        if (current().kind != TokenKind::Newline && !current().isSymbol(";"))
            refuse(form, "input");
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (std::holds_alternative<Variable>(references[n]->node))
                declareVariable(*names[n], IntegerValue);
            read.targets.push_back(Target{Variable{}, references[n]->place});
            if (auto *element = std::get_if<Element>(&references[n]->node))
                read.targets.back().cell = std::move(*element);
            else
                read.targets.back().cell = std::get<Variable>(std::move(references[n]->node));
        }
        statement.node = std::move(read);
    }

    // The tokens of a form of reading, in order; another use of input() is refused.
    void expectForm(std::initializer_list<std::string_view> tokens) {
        for (const std::string_view text : tokens) {
            if (current().text != text || current().kind == TokenKind::String)
                refuse(current(), "input");
            take();
        }
    }

    // input() or input("prompt"); gives the prompt.
    std::string parseInputCall() {
        expectForm({"input", "("});
        std::string prompt;
        while (current().kind == TokenKind::String) prompt += take().text;
        expectForm({")"});
        return prompt;
    }

    // name = value, name[index] = value, name op= value, or name = a new list.
    void parseAssignment(Statement &statement) {
        const Token &name = take();
        if (current().isSymbol("=") && (ahead(1).isSymbol("[") || startsRepeatedList())) {
            statement.node = parseListFill(name);
            return;
        }
        ExpressionPointer reference = targetReference(name);
        const Token &op = take();
        ExpressionPointer value;
        if (op.isSymbol("=")) {
            value = parseTest(false);
            if (current().isSymbol("="))
                refuse(current(), "=");
        } else {
            if (reference->type != Type::Integer)
                fail(op, FaultKind::OperatorWantsNumbers, {op.text});
            // CPython works the element's index out once, before the value; the tree works
            // it out again to store, which a call could change in between.
            if (containsCall(*reference))
                refuse(op, "augmented-call");
            const Token &valueAt = current();
            ExpressionPointer right = parseInteger();
            if (std::holds_alternative<Element>(reference->node) && containsCall(*right))
                refuse(valueAt, "augmented-call");
            value = program::makeBinary(placeOf(op), op.text, *augmentedOperator(op),
                                        copied(*reference), std::move(right), Type::Integer,
                                        Type::Integer);
        }
        if (std::holds_alternative<Variable>(reference->node)) {
            declareVariable(name, {value->type, IntegerType::Int64});
        } else if (value->type != Type::Integer) {
            fail(name, FaultKind::IntegerExpected);
        }
        Target target{Variable{}, reference->place};
        if (auto *element = std::get_if<Element>(&reference->node))
            target.cell = std::move(*element);
        else
            target.cell = std::get<Variable>(std::move(reference->node));
        statement.node = Assignment{std::move(target), std::move(value)};
    }

    // What an assignment's target names; a variable may be new here, and is declared once its
    // value's type is known.
    ExpressionPointer targetReference(const Token &name) {
        const std::map<std::string, Name> &names = scopeOf(name.text).names;
        const auto found = names.find(name.text);
        if (current().isSymbol("["))
            return elementReference(name);
        if (found != names.end() && found->second.isList)
            refuse(name, "list-copy");
        const bool augmented = !current().isSymbol("=");
        if (augmented)
            return nameReference(name);
        return program::makeExpression(
            placeOf(name), Variable{symbolOf(name)},
            found == names.end() ? Type::Integer : found->second.type.type);
    }

    // n * [v], after the =.
    bool startsRepeatedList() const {
        return ahead(1).kind == TokenKind::Number && ahead(2).isSymbol("*") &&
               ahead(3).isSymbol("[");
    }

    // A list made: [v] * n, n * [v], or [v0, v1, ...]; made once, at the top of the program,
    // where it is sure to be made before any line that uses it runs.
    ListFill parseListFill(const Token &name) {
        take();
        if (routine_ != NoRoutine)
            refuse(name, "list-in-function");
        if (globals_.names.count(name.text) != 0)
            fail(name,
                 globals_.names.at(name.text).isList ? FaultKind::ListMadeTwice
                                                     : FaultKind::TypeOfVariableChanged,
                 {name.text});
        if (blocks_ > 0)
            fail(name, FaultKind::ListMadeInsideBlock, {name.text});
        if (current().isSymbol("[") && ahead(1).isSymbol("["))
            return parseGridFill(name);
        ListFill fill;
        std::optional<std::int64_t> length;
        if (current().kind == TokenKind::Number) {
            length = listLength();
            take();
        }
        const Token &open = take();
        while (!current().isSymbol("]")) {
            fill.values.push_back(parseListElement());
            if (current().isWord("for"))
                refuse(current(), "comprehension");
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol("]");
        if (fill.values.empty())
            fail(open, FaultKind::ListSizeNotNumber);
        if (!length && current().isSymbol("*")) {
            take();
            if (current().kind != TokenKind::Number)
                fail(current(), FaultKind::ListSizeNotNumber);
            length = listLength();
            take();
        }
        if (length && fill.values.size() != 1)
            refuse(open, "list-expression");
        if (current().kind != TokenKind::Newline && !current().isSymbol(";"))
            refuse(current(), "list-expression");
        fill.repeated = length.has_value();
        fill.array = declareList(name, length.value_or(std::int64_t(fill.values.size())));
        return fill;
    }

    // A list of lists, every row of one length: [[v] * m for i in range(n)], its value worked
    // out once as the rows share no names with it, or [[v, ...], [v, ...], ...].
    ListFill parseGridFill(const Token &name) {
        take();
        ListFill fill;
        std::int64_t rows = 0;
        std::int64_t columns = 0;
        if (atRepeatedRow()) {
            take();
            refuseComprehensionName();
            fill.values.push_back(parseListElement());
            expectSymbol("]");
            expectSymbol("*");
            if (current().kind != TokenKind::Number)
                fail(current(), FaultKind::ListSizeNotNumber);
            columns = listLength();
            take();
            if (current().isSymbol("]") && ahead(1).isSymbol("*"))
                refuse(ahead(1), "shared-rows");
            if (!current().isWord("for"))
                refuse(current(), "list-expression");
            rows = comprehensionRows();
            fill.repeated = true;
        } else {
            columns = gridRows(name, fill, rows);
        }
        if (rows * columns > MostListLength)
            fail(name, FaultKind::ListSizeNotNumber);
        if (current().kind != TokenKind::Newline && !current().isSymbol(";"))
            refuse(current(), "list-expression");
        fill.array = declareList(name, rows, columns);
        return fill;
    }

    // [v] * m at the row's bracket; [v, ...] is a row written out.
    bool atRepeatedRow() const {
        int open = 0;
        for (std::size_t n = 0;; ++n) {
            const Token &token = ahead(n);
            if (token.isSymbol("[") || token.isSymbol("("))
                ++open;
            else if ((token.isSymbol("]") || token.isSymbol(")")) && --open == 0)
                return ahead(n + 1).isSymbol("*");
            else if (token.kind == TokenKind::Newline || token.kind == TokenKind::End ||
                     (open == 1 && token.isSymbol(",")))
                return false;
        }
    }

    // The row's value must not read the comprehension's name, which takes a new value a row.
    void refuseComprehensionName() const {
        std::size_t n = 0;
        while (!ahead(n).isWord("for") && ahead(n).kind != TokenKind::Newline &&
               ahead(n).kind != TokenKind::End)
            ++n;
        if (!ahead(n).isWord("for") || ahead(n + 1).kind != TokenKind::Name)
            return;
        for (std::size_t k = 0; k < n; ++k)
            if (ahead(k).isWord(ahead(n + 1).text))
                refuse(ahead(k), "comprehension");
    }

    // for i in range(n)], the name a new one of the comprehension's own; the count of rows.
    std::int64_t comprehensionRows() {
        take();
        if (current().kind != TokenKind::Name || isKeyword(current().text))
            failAt(current(), FaultKind::ExpectedLoopVariable);
        take();
        expectWord("in");
        if (!current().isWord("range") || !ahead(1).isSymbol("("))
            refuse(current(), "comprehension");
        take();
        take();
        if (current().kind != TokenKind::Number)
            fail(current(), FaultKind::ListSizeNotNumber);
        const std::int64_t rows = listLength();
        take();
        expectSymbol(")");
        expectSymbol("]");
        return rows;
    }

    // [[v, ...], [v, ...], ...] after its first bracket: every value in order, row after row;
    // the rows' length, which each row must have.
    std::int64_t gridRows(const Token &name, ListFill &fill, std::int64_t &rows) {
        std::int64_t columns = 0;
        while (current().isSymbol("[")) {
            const Token &open = take();
            std::int64_t length = 0;
            while (!current().isSymbol("]")) {
                fill.values.push_back(parseListElement());
                ++length;
                if (!current().isSymbol(","))
                    break;
                take();
            }
            expectSymbol("]");
            if (length == 0)
                fail(open, FaultKind::ListSizeNotNumber);
            if (rows > 0 && length != columns)
                fail(open, FaultKind::RowsDiffer, {name.text});
            columns = length;
            ++rows;
            if (!current().isSymbol(","))
                break;
            take();
        }
        if (current().isWord("for"))
            refuse(current(), "comprehension");
        expectSymbol("]");
        if (current().isSymbol("*"))
            refuse(current(), "shared-rows");
        return columns;
    }

    ExpressionPointer parseListElement() {
        const Token &at = current();
        ExpressionPointer value = parseTest(false);
        if (value->type != Type::Integer)
            fail(at, FaultKind::IntegerExpected);
        return value;
    }

    std::int64_t listLength() const {
        const std::int64_t length = numberValue(current());
        if (length < 1 || length > MostListLength)
            fail(current(), FaultKind::ListSizeNotNumber);
        return length;
    }

    // Gives the list's symbol; a list of lists has `columns` in each of its rows.
    int declareList(const Token &name, std::int64_t length, std::int64_t columns = 0) {
        program::Symbol list{name.text, name.text, placeOf(name),   IntegerValue,
                             true,      0,         int(length) - 1, {}};
        list.columnHigh = int(columns) - 1;
        const int symbol = program_.declare(std::move(list));
        if (routineNumbers_.count(name.text) != 0)
            fail(name, FaultKind::PythonNotARoutine, {name.text});
        globals_.names[name.text] = Name{true, IntegerValue, length, symbol, columns};
        return symbol;
    }

    // The symbol a variable's name stands for, which it has from the first time the text
    // names it; it is shown as a cell from its first assignment on.
    int symbolOf(const Token &name) {
        Scope &scope = scopeOf(name.text);
        const auto found = scope.names.find(name.text);
        if (found != scope.names.end())
            return found->second.symbol;
        const auto unassigned = scope.unassigned.find(name.text);
        if (unassigned != scope.unassigned.end())
            return unassigned->second;
        const int symbol =
            reserveIn(scope, {name.text, name.text, placeOf(name), IntegerValue, false, 0, 0, {}});
        scope.unassigned[name.text] = symbol;
        return symbol;
    }

    // A variable is a cell from the first assignment the text gives it; it holds numbers or
    // truth values, not both.
    // Gives the variable's symbol.
    int declareVariable(const Token &name, ValueType type) {
        Scope &scope = scopeOf(name.text);
        const auto found = scope.names.find(name.text);
        if (found != scope.names.end()) {
            if (found->second.isList)
                refuse(name, "list-copy");
            if (found->second.type != type)
                fail(name, FaultKind::TypeOfVariableChanged, {name.text});
            named_.insert(found->second.symbol);
            return found->second.symbol;
        }
        if (routineNumbers_.count(name.text) != 0)
            fail(name, FaultKind::PythonNotARoutine, {name.text});
        const int symbol = symbolOf(name);
        scope.unassigned.erase(name.text);
        program::Symbol &declared = program_.symbols[std::size_t(symbol)];
        declared.place = placeOf(name);
        declared.type = type;
        if (&scope == &globals_)
            program_.show(symbol);
        scope.names[name.text] = Name{false, type, 0, symbol};
        named_.insert(symbol);
        return symbol;
    }

    // print(values, sep=..., end=...): each value written as Python writes it, the separator
    // between them and the end after them.
    Write parsePrint() {
        take();
        take();
        std::vector<WriteArgument> values;
        std::string separator = " ";
        std::string end = "\n";
        bool keywords = false;
        while (!current().isSymbol(")")) {
            if (current().kind == TokenKind::Name && ahead(1).isSymbol("=")) {
                const Token &keyword = take();
                take();
                if (keyword.text == "sep")
                    separator = printText();
                else if (keyword.text == "end")
                    end = printText();
                else
                    fail(keyword, FaultKind::PrintArgumentUnknown, {keyword.text});
                keywords = true;
            } else {
                if (keywords)
                    failAt(current(), FaultKind::ExpectedSymbol, {")"});
                values.push_back(printValue());
            }
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol(")");
        Write write;
        for (std::size_t n = 0; n < values.size(); ++n) {
            if (n > 0 && !separator.empty())
                write.arguments.push_back(WriteArgument{Text{separator}, nullptr});
            write.arguments.push_back(std::move(values[n]));
        }
        write.newLine = end == "\n";
        if (!write.newLine && !end.empty())
            write.arguments.push_back(WriteArgument{Text{end}, nullptr});
        return write;
    }

    WriteArgument printValue() {
        if (current().kind == TokenKind::String) {
            std::string text = stringLiteral();
            if (current().kind == TokenKind::String || current().kind == TokenKind::Name ||
                current().kind == TokenKind::Symbol)
                if (!current().isSymbol(",") && !current().isSymbol(")"))
                    fail(current(), FaultKind::StringInExpression);
            return WriteArgument{Text{std::move(text)}, nullptr};
        }
        return WriteArgument{parseTest(false), nullptr};
    }

    std::string printText() {
        if (current().kind != TokenKind::String)
            fail(current(), FaultKind::PrintTextNotString);
        return stringLiteral();
    }

    // One string, or several written side by side, which Python joins.
    std::string stringLiteral() {
        std::string text;
        while (current().kind == TokenKind::String) {
            const Token &string = take();
            if (string.prefix.find('f') != std::string::npos)
                refuse(string, "f-string");
            if (string.prefix.find('b') != std::string::npos)
                refuse(string, "bytes");
            text += string.text;
        }
        return text;
    }

    // Expressions, by Python's precedence: or, and, not, comparisons, sums, products, signs.
    // Where a condition is due, a number is true when it is not zero, as Python tests it.

    ExpressionPointer parseCondition() { return truthOf(parseTest(true)); }

    ExpressionPointer parseInteger() {
        const Token &at = current();
        ExpressionPointer e = parseTest(false);
        if (e->type != Type::Integer)
            fail(at, FaultKind::IntegerExpected);
        return e;
    }

    static ExpressionPointer truthOf(ExpressionPointer e) {
        if (e->type == Type::Boolean)
            return e;
        const Place at = e->place;
        return program::makeBinary(at, "!=", BinaryOperator::NotEqual, std::move(e),
                                   program::makeExpression(at, Number{0}), Type::Integer,
                                   Type::Boolean);
    }

    // In a condition, and and or test numbers as Python does; elsewhere they would give one of
    // their numbers, which the tracer does not follow, and want conditions.
    static ExpressionPointer logical(const Token &op, BinaryOperator kind, ExpressionPointer left,
                                     ExpressionPointer right, bool condition) {
        if (condition) {
            left = truthOf(std::move(left));
            right = truthOf(std::move(right));
        }
        return program::makeBinary(placeOf(op), op.text, kind, std::move(left), std::move(right),
                                   Type::Boolean, Type::Boolean);
    }

    // A parenthesised part of a condition is a condition too.
    ExpressionPointer parseTest(bool condition) {
        const NestingGuard level = deeper();
        const bool outer = inCondition_;
        inCondition_ = condition;
        ExpressionPointer e = parseOr(condition);
        if (current().isWord("if"))
            refuse(current(), "if-expression");
        inCondition_ = outer;
        return e;
    }

    ExpressionPointer parseOr(bool condition) {
        ExpressionPointer left = parseAnd(condition);
        while (current().isWord("or")) {
            const Token &op = take();
            ExpressionPointer right = parseAnd(condition);
            left = logical(op, BinaryOperator::Or, std::move(left), std::move(right), condition);
        }
        return left;
    }

    ExpressionPointer parseAnd(bool condition) {
        ExpressionPointer left = parseNot(condition);
        while (current().isWord("and")) {
            const Token &op = take();
            ExpressionPointer right = parseNot(condition);
            left = logical(op, BinaryOperator::And, std::move(left), std::move(right), condition);
        }
        return left;
    }

    ExpressionPointer parseNot(bool condition) {
        if (!current().isWord("not"))
            return parseComparison();
        const NestingGuard level = deeper();
        const Token &op = take();
        ExpressionPointer operand = truthOf(parseNot(condition));
        return program::makeUnary(placeOf(op), UnaryOperator::Not, std::move(operand),
                                  Type::Boolean);
    }

    static std::optional<BinaryOperator> relationAt(const Token &token) {
        static const std::map<std::string, BinaryOperator, std::less<>> Relations = {
            {"==", BinaryOperator::Equal},       {"!=", BinaryOperator::NotEqual},
            {"<", BinaryOperator::Less},         {">", BinaryOperator::Greater},
            {"<=", BinaryOperator::LessOrEqual}, {">=", BinaryOperator::GreaterOrEqual}};
        if (token.kind != TokenKind::Symbol)
            return std::nullopt;
        const auto found = Relations.find(token.text);
        return found == Relations.end() ? std::nullopt : std::optional(found->second);
    }

    // a < b < c is a < b and b < c, b worked out for each.
    ExpressionPointer parseComparison() {
        ExpressionPointer left = parseSum();
        ExpressionPointer chain;
        while (const std::optional<BinaryOperator> relation = relationAt(current())) {
            const Token &op = take();
            if (chain && containsCall(*left))
                refuse(op, "chained-call");
            ExpressionPointer right = parseSum();
            // Copied only where the chain goes on, so that no copy is left unused.
            ExpressionPointer next = right && relationAt(current()) ? copied(*right) : nullptr;
            const Type operands = left->type;
            ExpressionPointer comparison =
                program::makeBinary(placeOf(op), op.text, *relation, std::move(left),
                                    std::move(right), operands, Type::Boolean);
            if (chain)
                chain =
                    program::makeBinary(placeOf(op), "and", BinaryOperator::And, std::move(chain),
                                        std::move(comparison), Type::Boolean, Type::Boolean);
            else
                chain = std::move(comparison);
            left = std::move(next);
        }
        if (current().isWord("in") || current().isWord("is") ||
            (current().isWord("not") && ahead(1).isWord("in")))
            refuse(current(), current().isWord("is") ? "is" : "in");
        return chain ? std::move(chain) : std::move(left);
    }

    ExpressionPointer parseSum() {
        ExpressionPointer left = parseProduct();
        while (current().isSymbol("+") || current().isSymbol("-")) {
            const Token &op = take();
            ExpressionPointer right = parseProduct();
            left = program::makeBinary(
                placeOf(op), op.text,
                op.text == "+" ? BinaryOperator::Add : BinaryOperator::Subtract, std::move(left),
                std::move(right), Type::Integer, Type::Integer);
        }
        return left;
    }

    static std::optional<BinaryOperator> multiplyingAt(const Token &token) {
        if (token.isSymbol("*"))
            return BinaryOperator::Multiply;
        if (token.isSymbol("//"))
            return BinaryOperator::FloorDiv;
        if (token.isSymbol("%"))
            return BinaryOperator::FloorMod;
        return std::nullopt;
    }

    ExpressionPointer parseProduct() {
        ExpressionPointer left = parseSigned();
        for (;;) {
            if (current().isSymbol("/"))
                refuse(current(), "/");
            const std::optional<BinaryOperator> kind = multiplyingAt(current());
            if (!kind)
                return left;
            const Token &op = take();
            ExpressionPointer right = parseSigned();
            left = program::makeBinary(placeOf(op), op.text, *kind, std::move(left),
                                       std::move(right), Type::Integer, Type::Integer);
        }
    }

    ExpressionPointer parseSigned() {
        if (!current().isSymbol("-") && !current().isSymbol("+"))
            return parsePower();
        const NestingGuard level = deeper();
        const Token &sign = take();
        ExpressionPointer operand = parseSigned();
        program::requireType(*operand, Type::Integer, placeOf(sign), sign.text);
        if (sign.text == "+")
            return operand;
        return program::makeUnary(placeOf(sign), UnaryOperator::Negate, std::move(operand),
                                  Type::Integer);
    }

    ExpressionPointer parsePower() {
        ExpressionPointer e = parseAtom();
        if (current().isSymbol("**"))
            refuse(current(), "**");
        if (current().isSymbol("."))
            refuse(current(), ".");
        if (current().isSymbol("(") || current().isSymbol("["))
            refuse(current(), current().isSymbol("(") ? "call" : "list-expression");
        return e;
    }

    ExpressionPointer parseAtom() {
        const Token &token = current();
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
            case TokenKind::Newline:
            case TokenKind::Indent:
            case TokenKind::Dedent:
            case TokenKind::End:
                failAt(token, FaultKind::ExpectedOperand);
        }
        if (token.isSymbol("(")) {
            take();
            ExpressionPointer e = parseTest(inCondition_);
            if (current().isSymbol(","))
                refuse(current(), ",");
            expectSymbol(")");
            return e;
        }
        if (token.isSymbol("["))
            refuse(token, "list-expression");
        failAt(token, FaultKind::ExpectedOperand);
    }

    ExpressionPointer parseNameAtom() {
        const Token &token = current();
        if (token.isWord("True") || token.isWord("False")) {
            take();
            return program::makeExpression(placeOf(token), Number{token.text == "True" ? 1 : 0},
                                           Type::Boolean);
        }
        if (token.isWord("None") || token.isWord("lambda"))
            refuse(token, token.text);
        if (isKeyword(token.text))
            failAt(token, FaultKind::ExpectedOperand);
        take();
        if (current().isSymbol("("))
            return parseCall(token);
        if (current().isSymbol("["))
            return elementReference(token);
        return nameReference(token);
    }

    // len(list) and abs(number); any other call is refused, by name where it has one.
    ExpressionPointer parseCall(const Token &name) {
        const NestingGuard level = deeper();
        if (name.text == "input" || name.text == "range")
            refuse(name, name.text);
        if (!isBuiltin(name.text))
            return parseRoutineCall(name, true);
        if (name.text != "len" && name.text != "abs")
            refuse(name, name.text);
        take();
        ExpressionPointer e;
        if (name.text == "len") {
            const Token &list = current();
            if (!atOwnName())
                failAt(list, FaultKind::ExpectedVariableName);
            take();
            const Name &made = madeList(list);
            if (made.columns > 0 && current().isSymbol("[")) {
                e = rowLength(list, made);
            } else {
                e = program::makeExpression(placeOf(name), Number{made.length});
                if (made.length < 0)
                    lengths_.push_back({e.get(), made.symbol});
            }
        } else {
            e = program::makeUnary(placeOf(name), UnaryOperator::Abs, parseInteger(),
                                   Type::Integer);
        }
        expectSymbol(")");
        return e;
    }

    // The list a name, just taken, is; it must be made above.
    const Name &madeList(const Token &name) const {
        const std::map<std::string, Name> &names = scopeOf(name.text).names;
        const auto found = names.find(name.text);
        if (found == names.end())
            fail(name,
                 madeAsListLater(name) ? FaultKind::ListUsedBeforeMade : FaultKind::UnknownName,
                 {name.text});
        if (!found->second.isList)
            fail(name, FaultKind::NotAList, {name.text});
        return found->second;
    }

    bool madeAsListLater(const Token &name) const {
        for (std::size_t n = 0; ahead(n).kind != TokenKind::End; ++n)
            if (ahead(n).isWord(name.text) && ahead(n + 1).isSymbol("=") &&
                (ahead(n + 2).isSymbol("[") || ahead(n + 2).kind == TokenKind::Number))
                return true;
        return false;
    }

    // A list's element; a negative index counts from the end, as in Python. A list of lists'
    // element takes two, A[i][j].
    ExpressionPointer elementReference(const Token &name) {
        const Name &list = madeList(name);
        const NestingGuard level = deeper();
        ExpressionPointer index = bracketedIndex();
        ExpressionPointer column;
        if (current().isSymbol("[")) {
            if (list.columns == 0)
                fail(current(), FaultKind::SecondIndexOnArray, {name.text});
            column = bracketedIndex();
            if (current().isSymbol("["))
                fail(current(), FaultKind::MatrixUnsupported);
        } else if (list.columns > 0) {
            fail(name, FaultKind::ColumnIndexMissing, {name.text});
        }
        return program::makeElement(placeOf(name), list.symbol, std::move(index), Type::Integer,
                                    true, std::move(column));
    }

    // [index], at its bracket.
    ExpressionPointer bracketedIndex() {
        take();
        const Token &indexAt = current();
        ExpressionPointer index = parseTest(false);
        if (current().isSymbol(":"))
            refuse(current(), "slice");
        if (index->type != Type::Integer)
            fail(indexAt, FaultKind::IntegerExpected);
        expectSymbol("]");
        return index;
    }

    // len(A[i]) of a list of lists: its rows' length, once the row's index is found in it.
    ExpressionPointer rowLength(const Token &name, const Name &list) {
        ExpressionPointer e =
            program::makeElement(placeOf(name), list.symbol, bracketedIndex(), Type::Integer, true);
        std::get<Element>(e->node).rowLength = true;
        return e;
    }

    // The key a variable's type is learnt by, for a later reading of the text.
    std::string typeKey(const Scope &scope, const std::string &name) const {
        const std::string owner =
            &scope == &locals_ ? program_.routines[std::size_t(routine_)].key : std::string();
        return owner + "." + name;
    }

    // A variable read; one the text has not assigned yet is taken for an integer, unless an
    // earlier reading of the text learnt otherwise: the rest of the text must bear it out.
    ExpressionPointer nameReference(const Token &name) {
        requireNotRoutine(name);
        Scope &scope = scopeOf(name.text);
        const auto found = scope.names.find(name.text);
        if (found != scope.names.end())
            named_.insert(found->second.symbol);
        if (found == scope.names.end()) {
            const auto learnt = resultTypes_.find(typeKey(scope, name.text));
            const auto guessed = (&scope == &locals_ ? guesses_ : globalGuesses_).find(name.text);
            const Type taken = learnt != resultTypes_.end() ? learnt->second
                               : guessed != (&scope == &locals_ ? guesses_ : globalGuesses_).end()
                                   ? guessed->second
                                   : Type::Integer;
            scope.earlyReads.push_back({name.text, placeOf(name), taken});
            return program::makeExpression(placeOf(name), Variable{symbolOf(name)}, taken);
        }
        if (found->second.isList)
            fail(name, FaultKind::NameIsAList, {name.text});
        return program::makeExpression(placeOf(name), Variable{found->second.symbol},
                                       found->second.type.type);
    }

    // A read taken with the wrong type has the text read again, where that can mend it.
    void checkEarlyReads(const Scope &scope) {
        for (const EarlyRead &read : scope.earlyReads) {
            const auto found = scope.names.find(read.name);
            if (routineNumbers_.count(read.name) != 0)
                throw SourceError({FaultKind::PythonNameIsRoutine, read.place, {read.name}});
            if (found == scope.names.end())
                throw SourceError({FaultKind::UnknownName, read.place, {read.name}});
            if (found->second.isList)
                throw SourceError({FaultKind::ListUsedBeforeMade, read.place, {read.name}});
            if (found->second.type.type != read.taken) {
                resultTypes_[typeKey(scope, read.name)] = found->second.type.type;
                guessedWrong_ = true;
                if (!typeFault_)
                    typeFault_ = Fault{FaultKind::TypeOfVariableChanged, read.place, {read.name}};
            }
        }
    }

    // A copy of `e` whose len() of a list a function takes is filled in as the original's.
    ExpressionPointer copied(const program::Expression &e) {
        ExpressionPointer copy = program::copyOf(e);
        followLengths(e, *copy);
        return copy;
    }

    void followLengths(const program::Expression &from, program::Expression &to) {
        const auto filled =
            std::find_if(lengths_.begin(), lengths_.end(),
                         [&from](const LengthToFill &fill) { return fill.length == &from; });
        if (filled != lengths_.end())
            lengths_.push_back({&to, filled->list});
        std::visit(program::Overloaded{
                       [](const Number &) {},
                       [](const Variable &) {},
                       [&](const Element &element) {
                           followLengths(*element.index, *std::get<Element>(to.node).index);
                       },
                       [&](const program::Unary &unary) {
                           followLengths(*unary.operand,
                                         *std::get<program::Unary>(to.node).operand);
                       },
                       [&](const program::Binary &binary) {
                           const auto &copy = std::get<program::Binary>(to.node);
                           followLengths(*binary.left, *copy.left);
                           followLengths(*binary.right, *copy.right);
                       },
                       [&](const program::Call &call) {
                           const auto &copy = std::get<program::Call>(to.node);
                           for (std::size_t n = 0; n < call.arguments.size(); ++n)
                               followLengths(*call.arguments[n], *copy.arguments[n]);
                       },
                   },
                   from.node);
    }

    // Whether working `e` out calls a function: such a part may not be worked out twice.
    static bool containsCall(const program::Expression &e) {
        return std::visit(
            program::Overloaded{
                [](const Number &) { return false; },
                [](const Variable &) { return false; },
                [](const Element &element) { return containsCall(*element.index); },
                [](const program::Unary &unary) { return containsCall(*unary.operand); },
                [](const program::Binary &binary) {
                    return containsCall(*binary.left) || containsCall(*binary.right);
                },
                [](const program::Call &) { return true; },
            },
            e.node);
    }

    // Python's integers have no bound; the tracer holds 64 bits of one, and says so.
    static std::int64_t numberValue(const Token &number) {
        constexpr std::string_view Largest = "9223372036854775807";
        const std::string &digits = number.text;
        if (digits.size() > Largest.size() || (digits.size() == Largest.size() && digits > Largest))
            fail(number, FaultKind::NumberPastPythonRange);
        return std::stoll(digits);
    }

    int lastLine_ = 1;
    int depth_ = 0;
    int routine_ = NoRoutine;  // the function whose body is read
    std::set<std::string> localNames_;
    std::map<std::string, int> routineNumbers_;
    std::vector<RoutineFacts> facts_;  // by routine
    std::vector<CallSite> calls_;
    std::set<const program::Expression *> guessedCalls_;  // read with no type known for them
    std::vector<LengthToFill> lengths_;
    std::set<int> lengthKnown_;  // the list parameters whose length the calls have given
    std::set<int> named_;        // the variables the text reads or assigns
    std::map<std::string, Type> &resultTypes_;
    bool guessedWrong_ = false;
    std::optional<Fault> typeFault_;
    std::map<std::string, Type> guesses_;  // of the function being read's names
    std::map<std::string, Type> globalGuesses_;
    int loops_ = 0;   // how many loops are around the statement parsed
    int blocks_ = 0;  // how many blocks
    bool inCondition_ = false;
    Scope globals_;
    Scope locals_;  // the names of the function whose body is parsed
    Program program_;
};

}  // namespace

// A call read before its function's def is read takes a guess of its result's type; where
// the def belies it, the text is read again with every function's type known. A fault the
// guess may have caused is read again too, once the types it learnt are known.
Program parseProgram(const std::string &source) {
    const std::vector<Token> tokens = tokenize(source);
    std::map<std::string, Type> resultTypes;
    constexpr int MostReadings = 4;
    for (int reading = 1;; ++reading) {
        const std::map<std::string, Type> before = resultTypes;
        Parser parser(tokens, resultTypes);
        try {
            Program program = parser.run();
            if (!parser.guessedWrong())
                return program;
            if (reading == MostReadings && parser.typeFault())
                throw SourceError(*parser.typeFault());
            if (reading == MostReadings)
                return program;
        } catch (const SourceError &) {
            if (resultTypes == before || reading == MostReadings)
                throw;
        }
    }
}

}  // namespace engine::python
