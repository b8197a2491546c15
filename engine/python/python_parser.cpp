#include "python/python_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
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
};

// A name read before the text assigns it: Python finds out only when the line runs, and the
// name must by then be an integer variable; the text after it decides whether it is one.
struct EarlyRead {
    std::string name;
    Place place;
};

class Parser : private TokenReader<Token> {
public:
    explicit Parser(std::vector<Token> tokens) : TokenReader(std::move(tokens)) {}

    Program run() {
        program_.language = program::Language::Python;
        auto body = std::make_unique<Statement>();
        Compound compound;
        while (current().kind != TokenKind::End) parseStatement(compound.statements);
        body->firstLine = 1;
        body->lastLine = lastLine_;
        body->node = std::move(compound);
        checkEarlyReads();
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
        if (ahead(n).isSymbol("[")) {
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
        const auto found = names_.find(current().text);
        return current().kind == TokenKind::Name && found != names_.end() && found->second.isList &&
               ahead(1).isSymbol(":");
    }

    // After for x in: the list, then the body.
    program::ElementFor parseElementFor(const Token &name) {
        const Name &list = names_.at(take().text);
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
            ExpressionPointer right = parseInteger();
            value = program::makeBinary(placeOf(op), op.text, *augmentedOperator(op),
                                        program::copyOf(*reference), std::move(right),
                                        Type::Integer, Type::Integer);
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
        const auto found = names_.find(name.text);
        if (current().isSymbol("["))
            return elementReference(name);
        if (found != names_.end() && found->second.isList)
            refuse(name, "list-copy");
        const bool augmented = !current().isSymbol("=");
        if (augmented)
            return nameReference(name);
        return program::makeExpression(
            placeOf(name), Variable{symbolOf(name)},
            found == names_.end() ? Type::Integer : found->second.type.type);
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
        if (names_.count(name.text) != 0)
            fail(name,
                 names_.at(name.text).isList ? FaultKind::ListMadeTwice
                                             : FaultKind::TypeOfVariableChanged,
                 {name.text});
        if (blocks_ > 0)
            fail(name, FaultKind::ListMadeInsideBlock, {name.text});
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

    // Gives the list's symbol.
    int declareList(const Token &name, std::int64_t length) {
        const int symbol = program_.declare(
            {name.text, name.text, placeOf(name), IntegerValue, true, 0, int(length) - 1, {}});
        names_[name.text] = Name{true, IntegerValue, length, symbol};
        return symbol;
    }

    // The symbol a variable's name stands for, which it has from the first time the text
    // names it; it is shown as a cell from its first assignment on.
    int symbolOf(const Token &name) {
        const auto found = names_.find(name.text);
        if (found != names_.end())
            return found->second.symbol;
        const auto unassigned = unassigned_.find(name.text);
        if (unassigned != unassigned_.end())
            return unassigned->second;
        const int symbol =
            program_.reserve({name.text, name.text, placeOf(name), IntegerValue, false, 0, 0, {}});
        unassigned_[name.text] = symbol;
        return symbol;
    }

    // A variable is a cell from the first assignment the text gives it; it holds numbers or
    // truth values, not both.
    // Gives the variable's symbol.
    int declareVariable(const Token &name, ValueType type) {
        const auto found = names_.find(name.text);
        if (found != names_.end()) {
            if (found->second.isList)
                refuse(name, "list-copy");
            if (found->second.type != type)
                fail(name, FaultKind::TypeOfVariableChanged, {name.text});
            return found->second.symbol;
        }
        const int symbol = symbolOf(name);
        unassigned_.erase(name.text);
        program::Symbol &declared = program_.symbols[std::size_t(symbol)];
        declared.place = placeOf(name);
        declared.type = type;
        program_.show(symbol);
        names_[name.text] = Name{false, type, 0, symbol};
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
            ExpressionPointer right = parseSum();
            ExpressionPointer next = right ? program::copyOf(*right) : nullptr;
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
        if (name.text != "len" && name.text != "abs")
            refuse(name, "call");
        take();
        ExpressionPointer e;
        if (name.text == "len") {
            const Token &list = current();
            if (!atOwnName())
                failAt(list, FaultKind::ExpectedVariableName);
            take();
            e = program::makeExpression(placeOf(name), Number{madeList(list).length});
        } else {
            e = program::makeUnary(placeOf(name), UnaryOperator::Abs, parseInteger(),
                                   Type::Integer);
        }
        expectSymbol(")");
        return e;
    }

    // The list a name, just taken, is; it must be made above.
    const Name &madeList(const Token &name) const {
        const auto found = names_.find(name.text);
        if (found == names_.end())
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

    // A list's element; a negative index counts from the end, as in Python.
    ExpressionPointer elementReference(const Token &name) {
        madeList(name);
        const NestingGuard level = deeper();
        take();
        const Token &indexAt = current();
        ExpressionPointer index = parseTest(false);
        if (current().isSymbol(":"))
            refuse(current(), "slice");
        if (index->type != Type::Integer)
            fail(indexAt, FaultKind::IntegerExpected);
        expectSymbol("]");
        if (current().isSymbol("["))
            fail(current(), FaultKind::MatrixUnsupported);
        return program::makeElement(placeOf(name), names_.at(name.text).symbol, std::move(index),
                                    Type::Integer, true);
    }

    // A variable read; one the text has not assigned yet is taken for an integer, which the
    // rest of the text must bear out.
    ExpressionPointer nameReference(const Token &name) {
        const auto found = names_.find(name.text);
        if (found == names_.end()) {
            earlyReads_.push_back({name.text, placeOf(name)});
            return program::makeExpression(placeOf(name), Variable{symbolOf(name)});
        }
        if (found->second.isList)
            fail(name, FaultKind::NameIsAList, {name.text});
        return program::makeExpression(placeOf(name), Variable{found->second.symbol},
                                       found->second.type.type);
    }

    void checkEarlyReads() const {
        for (const EarlyRead &read : earlyReads_) {
            const auto found = names_.find(read.name);
            if (found == names_.end())
                throw SourceError({FaultKind::UnknownName, read.place, {read.name}});
            if (found->second.isList)
                throw SourceError({FaultKind::ListUsedBeforeMade, read.place, {read.name}});
            if (found->second.type.type != Type::Integer)
                throw SourceError({FaultKind::TypeOfVariableChanged, read.place, {read.name}});
        }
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
    int loops_ = 0;   // how many loops are around the statement parsed
    int blocks_ = 0;  // how many blocks
    bool inCondition_ = false;
    std::map<std::string, Name> names_;
    std::vector<EarlyRead> earlyReads_;
    std::map<std::string, int> unassigned_;  // symbols of names not assigned yet
    Program program_;
};

}  // namespace

Program parseProgram(const std::string &source) {
    return Parser(tokenize(source)).run();
}

}  // namespace engine::python
