/*
 * Turns program text into a tree in one left-to-right pass with no backing up, each choice made
 * from the current token alone. The tokens are made first; the parser then walks them, keeping a
 * table of declared names that it fills from the const and var parts and consults in the
 * statements. Names are resolved and types checked while nodes are built, so a returned tree
 * refers only to declared names and joins only operands of the right type. The first fault is
 * thrown as a SourceError and ends the parse. Nesting is bounded twice: by a counter during the
 * parse, and by a depth kept in expression nodes.
 */
#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "pascal_lexer.h"
#include "pascal_program.h"
#include "source_error.h"

namespace engine::pascal {

namespace {

// Keywords arrive as Identifier tokens, so this list is what keeps them from being taken as names.
// "integer" is not in it: the type is recognised only where a declaration expects one, and a
// program may declare a variable of that name.
const std::array<std::string_view, 24> Keywords = {
    "program", "var", "const",  "begin", "end",   "if",     "then",  "else",
    "for",     "to",  "downto", "do",    "while", "repeat", "until", "div",
    "mod",     "and", "or",     "not",   "array", "of",     "write", "writeln"};

// Exact comparison against lower-case words, so callers pass a token's text, not its spelling.
bool isKeyword(const std::string &word) {
    return std::find(Keywords.begin(), Keywords.end(), word) != Keywords.end();
}

// Deeper than this, statements or expressions nest in no program a learner writes; a text that
// nests deeper is refused rather than followed down to the end of the stack.
constexpr int MostNesting = 100;

// What a name stands for in the program.
struct Symbol {
    // Symbols are stored under a token's text, the key that lookups use. The spelling is kept
    // apart for messages and for the names shown in memory.
    enum class Kind { Constant, Variable, Array } kind = Kind::Variable;
    std::int64_t value = 0;  // a constant's
    std::string spelling;    // as its declaration writes it
};

// Recursive descent over the tokens, one function a rule of the grammar.
class Parser {
public:
    // The token list must finish with an End token: the parser stops on it and has no other check
    // against running off the list.
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    Program run() {
        Program program;
        if (current().isWord("program")) {
            take();
            program.name = takeName(FaultKind::ExpectedProgramName).text;
            expectSymbol(";");
        }
        // const and var parts may come in either order and repeat. Since a name is looked up at
        // the moment it is used, a constant must stand before the array bound or the other
        // constant that mentions it.
        for (;;) {
            if (current().isWord("const"))
                parseConstants();
            else if (current().isWord("var"))
                parseVariables(program);
            else
                break;
        }
        if (!current().isWord("begin"))
            fail(current(), FaultKind::ExpectedProgramStart);
        // The check for begin above guarantees that this yields a Compound and not some other
        // statement, so the body is one node holding the whole program.
        program.body = parseStatement();
        expectSymbol(".");
        if (current().kind != TokenKind::End)
            fail(current(), FaultKind::TextAfterProgram);
        return program;
    }

private:
    // Counts how deep the parse has gone while it lasts.
    class Nesting {
    public:
        // Shared by statements and expressions, so their levels add up: the outer begin is level
        // 1, an assignment in it 2, the assignment's right side 3, a bracketed part of that 4.
        // Level 100 is accepted and level 101 refused. When this throws, the destructor does not
        // run and the count stays raised, which does not matter as the fault ends the use of this
        // Parser.
        explicit Nesting(Parser &parser) : parser_(parser) {
            if (++parser_.depth_ > MostNesting)
                fail(parser_.current(), FaultKind::NestingTooDeep);
        }
        ~Nesting() { --parser_.depth_; }
        // A copy or a move would lower the count twice for one raise.
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;
        Nesting(Nesting &&) = delete;
        Nesting &operator=(Nesting &&) = delete;

    private:
        Parser &parser_;
    };

    const Token &current() const { return tokens_[at_]; }
    // Returns the token just passed. The reference stays valid for the parser's whole life because
    // the list is not changed after construction; many callers hold on to it while they parse
    // further. At End the position stays put, so current() remains within the list.
    const Token &take() {
        const Token &token = tokens_[at_];
        if (token.kind != TokenKind::End)
            ++at_;
        // A statement's last line is read from here once its parts have been parsed.
        lastLine_ = token.line;
        return token;
    }
    // For faults where the token is understood but not allowed. Where a different token was due,
    // failAt adds what was found instead.
    [[noreturn]] static void fail(const Token &at, FaultKind kind,
                                  std::vector<std::string> details = {}) {
        throw SourceError({kind, {at.line, at.column}, std::move(details)});
    }
    // Something else is due where `found` stands: it goes last in the details.
    [[noreturn]] void failAt(const Token &found, FaultKind kind,
                             std::vector<std::string> details = {}) const {
        Fault fault{kind, {found.line, found.column}, std::move(details)};
        // A keyword is an Identifier too, but is not in the symbol table, so spelled() gives it as
        // the text has it.
        fault.details.push_back(found.kind == TokenKind::Identifier ? spelled(found) : found.text);
        if (found.kind == TokenKind::End)
            fault.found = Found::EndOfText;
        else if (found.kind == TokenKind::String)
            fault.found = Found::String;
        throw SourceError(std::move(fault));
    }
    // A name as the learner declared it, whatever case this use has; a name not declared, or a
    // keyword, as it is written here.
    std::string spelled(const Token &name) const {
        const auto found = symbols_.find(name.text);
        return found == symbols_.end() ? name.spelling : found->second.spelling;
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
    // `expected` says which name is due.
    const Token &takeName(FaultKind expected) {
        // Keywords are shut out here, so none can reach the symbol table through a declaration.
        if (current().kind != TokenKind::Identifier || isKeyword(current().text))
            failAt(current(), expected);
        return take();
    }
    // The spelling is filled in from the token, which is why callers leave it empty. Constants,
    // variables and arrays share one table, so a name may be declared once whatever its kind, and
    // `a, a: integer` fails at the second a.
    void declare(const Token &name, Symbol symbol) {
        if (symbols_.count(name.text) != 0)
            fail(name, FaultKind::AlreadyDeclared, {spelled(name)});
        symbol.spelling = name.spelling;
        symbols_[name.text] = symbol;
    }

    void parseConstants() {
        take();
        // At least one declaration must follow the word const. After it the part goes on while a
        // name stands next, and a keyword such as var or begin ends it.
        do {
            const Token &name = takeName(FaultKind::ExpectedConstantName);
            expectSymbol("=");
            Symbol symbol{Symbol::Kind::Constant, constantValue(), {}};
            expectSymbol(";");
            // Declared only after its value is worked out, so `a = a + 1;` fails on the unknown
            // name a on the right, not on a half-made constant.
            declare(name, symbol);
        } while (current().kind == TokenKind::Identifier && !isKeyword(current().text));
    }

    // A constant: an integer expression of numbers and constants, worked out now.
    std::int64_t constantValue() {
        const Token &at = current();
        const std::unique_ptr<Expression> e = parseExpression();
        std::int64_t value = 0;
        if (!evaluateConstant(*e, value))
            fail(at, FaultKind::NotAConstantValue);
        // Only the final value is held to the 16-bit range; steps on the way may leave it. 200 *
        // 200 - 10000 passes through 40000 and is accepted as 30000, while 200 * 200 alone is
        // refused.
        if (value < -32768 || value > 32767)
            fail(at, FaultKind::ConstantOutOfRange);
        return value;
    }

    // Returns false where the expression has no constant value: it reads a variable or an element,
    // compares, uses not, and or or, or divides by zero. `value` is set only on success. Names of
    // constants need no case here, since variableReference has already turned them into Number
    // nodes.
    static bool evaluateConstant(const Expression &e, std::int64_t &value) {
        std::int64_t a = 0;
        std::int64_t b = 0;
        switch (e.kind) {
            case Expression::Kind::Number:
                value = e.value;
                return true;
            case Expression::Kind::Unary:
                if (e.op != "-" || !evaluateConstant(*e.left, a))
                    return false;
                value = -a;
                return true;
            case Expression::Kind::Binary:
                if (!evaluateConstant(*e.left, a) || !evaluateConstant(*e.right, b))
                    return false;
                if (e.op == "+")
                    value = a + b;
                else if (e.op == "-")
                    value = a - b;
                else if (e.op == "*")
                    value = a * b;
                else if ((e.op == "div" || e.op == "mod") && b != 0)
                    value = e.op == "div" ? a / b : a % b;
                else
                    return false;
                return true;
            default:
                return false;
        }
    }

    void parseVariables(Program &program) {
        take();
        do {
            // The type comes after the names, so their tokens are held until it is known and
            // declared then. The pointers lead into the token list, which does not change.
            std::vector<const Token *> names{&takeName(FaultKind::ExpectedVariableName)};
            while (current().isSymbol(",")) {
                take();
                names.push_back(&takeName(FaultKind::ExpectedVariableName));
            }
            expectSymbol(":");
            const Token &type = current();
            if (type.isWord("integer")) {
                take();
                for (const Token *name : names) {
                    declare(*name, {Symbol::Kind::Variable, 0, {}});
                    // The spelling, the key and the place go in together, so that the same index
                    // in the three lists means the same variable; the order is that of the
                    // declarations.
                    program.memory.variables.push_back(name->spelling);
                    program.variableKeys.push_back(name->text);
                    program.variablePlaces.push_back({name->line, name->column});
                }
            } else if (type.isWord("array")) {
                take();
                expectSymbol("[");
                const Token &lowAt = current();
                // Bounds go through constantValue, so they may be named constants or expressions
                // such as n - 1, and they lie within -32768 to 32767, which makes the later
                // conversion to int exact.
                const std::int64_t low = constantValue();
                expectSymbol("..");
                const std::int64_t high = constantValue();
                // Equal bounds are allowed and give an array of one element.
                if (high < low)
                    fail(lowAt, FaultKind::BoundsReversed);
                expectSymbol("]");
                expectWord("of");
                if (!current().isWord("integer"))
                    fail(current(), FaultKind::ElementNotInteger);
                take();
                for (const Token *name : names) {
                    // Names listed together get an array each, all with the same bounds.
                    declare(*name, {Symbol::Kind::Array, 0, {}});
                    program.memory.arrays.push_back({name->spelling, int(low), int(high)});
                    program.arrayKeys.push_back(name->text);
                    program.arrayPlaces.push_back({name->line, name->column});
                }
            } else {
                failAt(type, FaultKind::UnsupportedType);
            }
            expectSymbol(";");
        } while (current().kind == TokenKind::Identifier && !isKeyword(current().text));
    }

    // Statements.

    std::unique_ptr<Statement> parseStatement() {
        // Each statement inside another comes back through this function, so counting here covers
        // loops, branches and begin ... end alike.
        const Nesting nesting(*this);
        auto statement = std::make_unique<Statement>();
        const Token &first = current();
        statement->place = {first.line, first.column};
        statement->firstLine = first.line;
        if (first.isWord("begin"))
            parseCompound(*statement);
        else if (first.isWord("if"))
            parseIf(*statement);
        else if (first.isWord("for"))
            parseFor(*statement);
        else if (first.isWord("while"))
            parseWhile(*statement);
        else if (first.isWord("repeat"))
            parseRepeat(*statement);
        else if (first.isWord("write") || first.isWord("writeln"))
            parseWrite(*statement);
        else if (first.kind == TokenKind::Identifier && !isKeyword(first.text))
            parseAssignment(*statement);
        else
            statement->kind = Statement::Kind::Empty;  // as before end, else, until or a ;
        statement->lastLine = statement->kind == Statement::Kind::Empty ? first.line : lastLine_;
        return statement;
    }

    void parseStatementList(Statement &into, const char *closing) {
        into.body.push_back(parseStatement());
        // The semicolon separates statements and does not end them, so `x := 1; end` gives two:
        // the assignment and an empty one. A semicolon before else also shows up here: the if is
        // already complete, an empty statement is read, and else stands where end or a semicolon
        // is due.
        while (current().isSymbol(";")) {
            take();
            into.body.push_back(parseStatement());
        }
        if (!current().isWord(closing))
            failAt(current(), FaultKind::ExpectedWordOrSemicolon, {closing});
        take();
    }

    void parseCompound(Statement &s) {
        s.kind = Statement::Kind::Compound;
        take();
        parseStatementList(s, "end");
    }

    void parseIf(Statement &s) {
        s.kind = Statement::Kind::If;
        take();
        s.condition = parseCondition();
        expectWord("then");
        s.body.push_back(parseStatement());
        // The innermost if still being parsed sees the else first and takes it, so in `if a then
        // if b then x := 1 else x := 2` the else belongs to `if b`.
        if (current().isWord("else")) {
            take();
            s.elseBranch = parseStatement();
        }
    }

    void parseFor(Statement &s) {
        s.kind = Statement::Kind::For;
        take();
        const Token &name = takeName(FaultKind::ExpectedLoopVariable);
        s.target = variableReference(name);
        // An array's element is refused here, and so is a constant, which variableReference
        // returns as a Number.
        if (s.target->kind != Expression::Kind::Variable)
            fail(name, FaultKind::LoopVariableNotSimple);
        expectSymbol(":=");
        s.value = parseInteger();
        if (current().isWord("downto"))
            s.downto = true;
        else if (!current().isWord("to"))
            failAt(current(), FaultKind::ExpectedToOrDownto);
        take();
        s.limit = parseInteger();
        expectWord("do");
        s.body.push_back(parseStatement());
    }

    void parseWhile(Statement &s) {
        s.kind = Statement::Kind::While;
        take();
        s.condition = parseCondition();
        expectWord("do");
        s.body.push_back(parseStatement());
    }

    void parseRepeat(Statement &s) {
        s.kind = Statement::Kind::Repeat;
        take();
        // Like parseStatementList, but the line of until must be noted before that word is taken,
        // since the condition may run on to later lines.
        s.body.push_back(parseStatement());
        while (current().isSymbol(";")) {
            take();
            s.body.push_back(parseStatement());
        }
        if (!current().isWord("until"))
            failAt(current(), FaultKind::ExpectedWordOrSemicolon, {"until"});
        s.untilLine = current().line;
        take();
        s.condition = parseCondition();
    }

    void parseWrite(Statement &s) {
        s.kind = Statement::Kind::Write;
        // Read from the token as it is taken; both words lead to this function and differ only in
        // this flag.
        s.newLine = take().text == "writeln";
        // Without brackets the statement has no arguments. Empty brackets are refused, because an
        // argument is parsed as soon as the bracket is taken.
        if (!current().isSymbol("("))
            return;
        take();
        do {
            WriteArgument argument;
            // A string is an argument on its own and cannot take part in an expression: after it
            // only a width, a comma or the closing bracket fits.
            if (current().kind == TokenKind::String)
                argument.text = take().text;
            else
                argument.value = parseInteger();
            // One width at most. In `x:5:2` the second colon stands where a closing bracket is due
            // and is reported so.
            if (current().isSymbol(":")) {
                take();
                argument.width = parseInteger();
            }
            s.arguments.push_back(std::move(argument));
            if (!current().isSymbol(","))
                break;
            take();
        } while (true);
        expectSymbol(")");
    }

    void parseAssignment(Statement &s) {
        s.kind = Statement::Kind::Assign;
        const Token &name = take();
        // Resolves the name before anything else is checked, so an undeclared name is reported as
        // unknown, and the lookup on the next line is sure to find it.
        s.target = variableReference(name);
        if (symbols_.at(name.text).kind == Symbol::Kind::Constant)
            fail(name, FaultKind::AssignToConstant, {spelled(name)});
        // A plain = gets a message of its own, ahead of the general one for a missing symbol.
        if (current().isSymbol("="))
            fail(current(), FaultKind::EqualsForAssignment);
        expectSymbol(":=");
        s.value = parseInteger();
    }

    // Expressions, by Pascal's precedence: relations below sums, sums below products.

    std::unique_ptr<Expression> parseCondition() {
        // Kept so that a fault about the type points to the start of the expression and not to the
        // token after it.
        const Token &at = current();
        auto e = parseExpression();
        if (e->type != Expression::Type::Boolean)
            fail(at, FaultKind::ConditionExpected);
        return e;
    }

    std::unique_ptr<Expression> parseInteger() {
        const Token &at = current();
        auto e = parseExpression();
        if (e->type != Expression::Type::Integer)
            fail(at, FaultKind::IntegerExpected);
        return e;
    }

    // The entry for a whole expression, also used for bracketed parts and indexes, which is why
    // the nesting is counted here. At most one relation is taken: in `a < b < c` the second < is
    // left for the caller, which reports it as not what it expected.
    std::unique_ptr<Expression> parseExpression() {
        const Nesting nesting(*this);
        auto left = parseSimple();
        static constexpr std::array<std::string_view, 6> Relations = {"=", "<>", "<",
                                                                      ">", "<=", ">="};
        const bool relation =
            current().kind == TokenKind::Symbol &&
            std::find(Relations.begin(), Relations.end(), current().text) != Relations.end();
        if (!relation)
            return left;
        const Token &op = take();
        auto right = parseSimple();
        // Comparisons take numbers only, so two conditions cannot be compared with =. Both sides
        // are parsed before either is checked.
        requireType(*left, Expression::Type::Integer, op);
        requireType(*right, Expression::Type::Integer, op);
        return binary(op, std::move(left), std::move(right), Expression::Type::Boolean);
    }

    std::unique_ptr<Expression> parseSimple() {
        auto left = parseTerm();
        while (current().isSymbol("+") || current().isSymbol("-") || current().isWord("or")) {
            const Token &op = take();
            auto right = parseTerm();
            // The tree built so far becomes the left operand, so operators of one level group from
            // the left: 10 - 3 - 2 is (10 - 3) - 2, which is 5, and not 10 - (3 - 2), which is 9.
            left = arithmeticOrLogic(op, std::move(left), std::move(right), "or");
        }
        return left;
    }

    std::unique_ptr<Expression> parseTerm() {
        auto left = parseFactor();
        for (;;) {
            const Token &op = current();
            if (op.isSymbol("/"))
                fail(op, FaultKind::RealDivision);
            // and binds as tightly as *, so `a > 0 and b > 0` tries to join 0 and b first and
            // fails because they are numbers. The comparisons need brackets: `(a > 0) and (b >
            // 0)`.
            if (!(op.isSymbol("*") || op.isWord("div") || op.isWord("mod") || op.isWord("and")))
                return left;
            take();
            auto right = parseFactor();
            left = arithmeticOrLogic(op, std::move(left), std::move(right), "and");
        }
    }

    std::unique_ptr<Expression> parseFactor() {
        const Token &token = current();
        if (token.kind == TokenKind::Number) {
            take();
            auto e = node(token, Expression::Kind::Number);
            e->value = token.value;
            return e;
        }
        if (token.isSymbol("(")) {
            take();
            auto e = parseExpression();
            expectSymbol(")");
            // Brackets leave no node behind; the shape of the tree already holds the grouping.
            return e;
        }
        if (token.isSymbol("-") || token.isSymbol("+")) {
            // A row of signs or nots comes back to parseFactor without passing through
            // parseExpression, so it has to be counted here as well.
            const Nesting nesting(*this);
            take();
            auto operand = parseFactor();
            requireType(*operand, Expression::Type::Integer, token);
            // A leading plus changes nothing and gets no node, but its operand must still be a
            // number.
            if (token.isSymbol("+"))
                return operand;
            auto e = node(token, Expression::Kind::Unary);
            e->op = "-";
            e->left = std::move(operand);
            limitDepth(*e, token);
            return e;
        }
        if (token.isWord("not")) {
            const Nesting nesting(*this);
            take();
            // not takes just the next factor, so `not a = b` applies it to a and fails where a is
            // a number; `not (a = b)` is the accepted form.
            auto operand = parseFactor();
            requireType(*operand, Expression::Type::Boolean, token);
            auto e = node(token, Expression::Kind::Unary);
            e->op = "not";
            e->type = Expression::Type::Boolean;
            e->left = std::move(operand);
            limitDepth(*e, token);
            return e;
        }
        if (token.kind == TokenKind::Identifier && !isKeyword(token.text)) {
            take();
            return variableReference(token);
        }
        if (token.kind == TokenKind::String)
            fail(token, FaultKind::StringInExpression);
        failAt(token, FaultKind::ExpectedOperand);
    }

    // A name just taken: a constant's value, a variable, or an array's element with its index.
    std::unique_ptr<Expression> variableReference(const Token &name) {
        const auto found = symbols_.find(name.text);
        if (found == symbols_.end())
            fail(name, FaultKind::UnknownName, {name.spelling});
        const Symbol &symbol = found->second;
        if (symbol.kind == Symbol::Kind::Constant) {
            // The tree holds the constant's value, so nothing has to look it up later. An
            // assignment or a loop that names a constant as its target gets this Number back and
            // refuses it.
            auto e = node(name, Expression::Kind::Number);
            e->value = symbol.value;
            e->name = name.text;
            return e;
        }
        if (symbol.kind == Symbol::Kind::Variable) {
            if (current().isSymbol("["))
                fail(current(), FaultKind::NotAnArray, {symbol.spelling});
            auto e = node(name, Expression::Kind::Variable);
            e->name = name.text;
            return e;
        }
        if (!current().isSymbol("["))
            fail(name, FaultKind::IndexMissing, {symbol.spelling});
        take();
        auto e = node(name, Expression::Kind::Element);
        e->name = name.text;
        // The index may be any integer expression, other elements included, as in a[b[i]]. Whether
        // it lies within the bounds is not checked here.
        e->left = parseInteger();
        expectSymbol("]");
        limitDepth(*e, name);
        return e;
    }

    // Sets only the kind and the place; the caller fills in the fields its kind uses, and sets the
    // type where the result is a condition.
    static std::unique_ptr<Expression> node(const Token &at, Expression::Kind kind) {
        auto e = std::make_unique<Expression>();
        e->kind = kind;
        e->place = {at.line, at.column};
        return e;
    }

    static void requireType(const Expression &e, Expression::Type type, const Token &op) {
        if (e.type == type)
            return;
        fail(op,
             type == Expression::Type::Integer ? FaultKind::OperatorWantsNumbers
                                               : FaultKind::OperatorWantsConditions,
             {op.text});
    }

    // An expression is evaluated, and freed, by going down its operands: one with more levels
    // than a learner would write is refused.
    static void limitDepth(Expression &e, const Token &at) {
        // Needed besides the Nesting counter, because a long sum such as 1 + 1 + 1 + ... is parsed
        // in a loop without going deeper, yet each operator puts the whole tree so far one level
        // lower on the left. Children carry their final depth already, so one look at each is
        // enough.
        e.depth = 1 + std::max(e.left ? e.left->depth : 0, e.right ? e.right->depth : 0);
        if (e.depth > MostNesting)
            fail(at, FaultKind::ExpressionTooLong);
    }

    static std::unique_ptr<Expression> binary(const Token &op, std::unique_ptr<Expression> left,
                                              std::unique_ptr<Expression> right,
                                              Expression::Type type) {
        auto e = node(op, Expression::Kind::Binary);
        e->op = op.text;
        e->type = type;
        e->left = std::move(left);
        e->right = std::move(right);
        limitDepth(*e, op);
        return e;
    }

    // and and or join conditions; the other operators of their level join numbers. (Pascal's
    // and and or on numbers work bit by bit, which the exam's tasks do not use.)
    static std::unique_ptr<Expression> arithmeticOrLogic(const Token &op,
                                                         std::unique_ptr<Expression> left,
                                                         std::unique_ptr<Expression> right,
                                                         const char *logical) {
        // `logical` is the one word of the level that joins conditions: "or" beside + and -, "and"
        // beside *, div and mod. The operands and the result share the type chosen here.
        const auto type =
            op.text == logical ? Expression::Type::Boolean : Expression::Type::Integer;
        requireType(*left, type, op);
        requireType(*right, type, op);
        return binary(op, std::move(left), std::move(right), type);
    }

    // Left unchanged after construction: token references and pointers are held all through the
    // parser and would dangle if the list grew.
    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    int lastLine_ = 1;
    int depth_ = 0;
    std::map<std::string, Symbol> symbols_;
};

}  // namespace

// The whole text is split into tokens before parsing starts, and each call has a Parser of its
// own, so no names or counts carry over between programs.
Program parseProgram(const std::string &source) {
    return Parser(tokenize(source)).run();
}

}  // namespace engine::pascal
