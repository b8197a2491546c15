#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "faults/fault.h"
#include "program/integers.h"

// A parsed program of the exam's Pascal: integer, longint and boolean variables, one-dimensional
// arrays of integers, and the statements and expressions over them. Each kind of node is a type
// of its own, and a node holds one of them in a variant: whatever visits a node must say what it
// does with every kind, so a kind added here is not forgotten anywhere.
namespace engine::program {

using engine::Place;

// What an expression gives: a number, a condition's truth, or a whole array, which only an
// index takes.
enum class Type { Integer, Boolean, Array };

// What a variable, or an array's element, holds: a number of one of the integer types, or a
// truth value.
struct ValueType {
    Type type = Type::Integer;
    IntegerType integer = IntegerType::Integer;  // for a number

    bool operator==(const ValueType &o) const { return type == o.type && integer == o.integer; }
    bool operator!=(const ValueType &o) const { return !(*this == o); }
};

enum class UnaryOperator {
    Negate,  // -
    Not,
    Abs,     // abs(x)
    Square,  // sqr(x)
    Odd,     // odd(x)
    // Pascal's casts integer(x) and longint(x): the value's low 16 or 32 bits as a signed
    // number, as Free Pascal converts without a range check; a truth value gives 0 or 1.
    ToInteger,
    ToLongint,
};

enum class BinaryOperator {
    Add,
    Subtract,
    Multiply,
    Div,       // rounds toward zero, as Pascal's div and C++'s / do
    Mod,       // takes the sign of the dividend, as Pascal's mod and C++'s % do
    FloorDiv,  // rounds down, as Python's // does
    FloorMod,  // takes the sign of the divisor, as Python's % does
    Equal,
    NotEqual,
    Less,
    Greater,
    LessOrEqual,
    GreaterOrEqual,
    And,
    Or,
};

struct Expression;
using ExpressionPointer = std::unique_ptr<Expression>;

// A number the text writes, or a constant's value.
struct Number {
    std::int64_t value = 0;
};

// A variable or an array, by its symbol's number (Program::symbols).
struct Variable {
    int symbol = 0;
};

// An index applied to what it indexes: array[index], the array an expression of its own. In a
// Python list a negative index counts from the end, A[-1] being the last element. A grid's
// element has its row's index and its column's; Python's len(A[i]) is a row's length, which
// takes the row's index alone and reads no cell.
struct Element {
    ExpressionPointer array;
    ExpressionPointer index;
    bool negativeFromEnd = false;
    ExpressionPointer column;  // null but in a grid
    bool rowLength = false;
};

// -operand, or not operand.
struct Unary {
    UnaryOperator op = UnaryOperator::Negate;
    ExpressionPointer operand;
};

// left op right. C++'s x op= e works out e before x, and is made with rightFirst.
struct Binary {
    BinaryOperator op = BinaryOperator::Add;
    ExpressionPointer left;
    ExpressionPointer right;
    bool rightFirst = false;
};

// A call of a routine (Program::routines), its arguments in the order of its parameters. An
// argument for a parameter passed by reference is a variable, an element or a whole array,
// which the parameter stands for while the call lasts.
struct Call {
    int routine = 0;
    std::vector<ExpressionPointer> arguments;
};

// An expression: one of the kinds above, with the type it gives and where it stands.
struct Expression {
    std::variant<Number, Variable, Element, Unary, Binary, Call> node;
    Type type = Type::Integer;
    Place place;    // an operator's, or a name's or a number's
    int depth = 1;  // how many levels of operands it has, itself included
};

// Where an assignment puts its value: a variable or an element.
struct Target {
    std::variant<Variable, Element> cell;
    Place place;
};

// A string written as it stands, its quotes taken off.
struct Text {
    std::string text;
};

// One argument of write or writeln: an expression or a string, with an optional width.
struct WriteArgument {
    std::variant<ExpressionPointer, Text> value;
    ExpressionPointer width;  // null where none is given
};

struct Statement;
using StatementPointer = std::unique_ptr<Statement>;

// target := value.
struct Assignment {
    Target target;
    ExpressionPointer value;
};

// begin ... end: the statements in order.
struct Compound {
    std::vector<StatementPointer> statements;
};

// if condition then thenBranch else elseBranch.
struct If {
    ExpressionPointer condition;
    StatementPointer thenBranch;
    StatementPointer elseBranch;  // null where there is no else
};

// for variable := first to|downto last do body.
struct For {
    Variable variable;
    Place variablePlace;
    ExpressionPointer first;
    ExpressionPointer last;
    bool downto = false;
    StatementPointer body;
};

// for variable in range(start, stop, step): Python's loop over a range worked out once, on
// entry. The variable keeps its last value after the loop, and is not touched where the range
// is empty.
struct RangeFor {
    Variable variable;
    Place variablePlace;
    ExpressionPointer start;  // null for range(stop): from 0
    ExpressionPointer stop;
    ExpressionPointer step;  // null for a step of one
    Place stepPlace;
    StatementPointer body;
};

// for variable in list: Python's loop over a list's elements. Each pass takes the element it
// comes to as the list holds it then, so a later element the body changes is taken changed.
// The variable keeps the last element after the loop.
struct ElementFor {
    Variable variable;
    Place variablePlace;
    int array = 0;  // the list's symbol
    StatementPointer body;
};

// while condition do body.
struct While {
    ExpressionPointer condition;
    StatementPointer body;
};

// repeat statements until condition.
struct Repeat {
    std::vector<StatementPointer> statements;
    ExpressionPointer condition;
    int untilLine = 1;
};

// write(arguments), or writeln(arguments), which ends the line.
struct Write {
    bool newLine = false;
    std::vector<WriteArgument> arguments;
};

// Nothing: before end, else or until, or between two semicolons.
struct Empty {};

// The labels of one branch of a case: each a value, or a range low..high.
struct CaseLabel {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

struct CaseBranch {
    std::vector<CaseLabel> labels;
    StatementPointer body;
};

// case selector of labels: body; ... else statements end.
struct Case {
    ExpressionPointer selector;
    std::vector<CaseBranch> branches;
    StatementPointer elseBranch;  // a begin ... end of the else part's statements, or null
};

// inc(target) or inc(target, step); dec likewise.
struct Increment {
    Target target;
    ExpressionPointer step;  // null for a step of one
    bool decrement = false;
};

// break and continue: leave the innermost loop, or go on to its next pass.
struct Break {};
struct Continue {};

// clrscr: the screen is cleared.
struct ClearScreen {};

// target := source, both arrays of one type: every element copied.
struct ArrayCopy {
    int target = 0;  // symbols
    int source = 0;
};

// A = [v0, v1, ...] or A = [v] * n: a Python list made, each element given a value. With one
// value and `repeated`, every element takes it.
struct ListFill {
    int array = 0;  // its symbol
    std::vector<ExpressionPointer> values;
    bool repeated = false;
};

// One name a C++ declaration makes: a variable with its value, or an array with one value an
// element; no values where the declaration gives none, and then the cell has no value until it
// is assigned, each time the declaration is passed.
struct Declared {
    int symbol = 0;
    bool isArray = false;
    std::vector<ExpressionPointer> values;
    Place place;
};

// int a = 1, b, A[3] = {1, 2}: the names in the order declared.
struct Declaration {
    std::vector<Declared> names;
};

// for (init; condition; update) body: C++'s loop. The init (a declaration or an assignment)
// runs on entry, the update after every pass; either may be missing, and so may the condition,
// which is then true.
struct CFor {
    StatementPointer init;
    ExpressionPointer condition;
    StatementPointer update;
    StatementPointer body;
};

// A procedure called as a statement, or a function whose result is not used.
struct CallStatement {
    Call call;
};

// The routine is left here: Pascal's exit, Python's and C++'s return, with the value a function
// gives where the language writes it there (Pascal's function gives the value its name holds).
struct Return {
    ExpressionPointer value;  // null where none is written
};

// Numbers read from the input into cells, one a target in turn: Pascal's read and readln,
// which then drops the rest of its line; Python's n = int(input()), one line a number, and
// a, b = map(int, input().split()), one line as many numbers as targets; C++'s cin >> a >> b.
struct Read {
    std::vector<Target> targets;
    bool newLine = false;  // readln
    bool split = false;    // map(int, input().split())
    std::string prompt;    // what Python's input("...") writes before it reads
};

// A statement: one of the kinds above, with where it stands.
struct Statement {
    std::variant<Assignment, Compound, If, For, While, Repeat, Write, Empty, Case, Increment, Break,
                 Continue, ClearScreen, ArrayCopy, RangeFor, ListFill, Declaration, CFor,
                 ElementFor, CallStatement, Return, Read>
        node;
    Place place;
    int firstLine = 1;  // the lines the statement spans, for the block it makes
    int lastLine = 1;
};

// The language a program is written in: it decides how a truth value is written and what an
// overflow is called.
enum class Language { Pascal, Python, Cpp };

// A variable or an array the program declares. The parser resolves every use of a name to
// its symbol, so the tracer never looks a name up: it keeps each symbol's values in slots.
struct Symbol {
    std::string key;       // as uses match it: lower-cased in Pascal, as written otherwise
    std::string spelling;  // as its declaration writes it
    Place place;           // where it is declared
    ValueType type;        // a variable's, or an array's elements'
    bool isArray = false;
    int low = 0;  // an array's bounds
    int high = 0;
    // The values it holds before the first statement: C++'s globals, zero where the
    // declaration gives none. Every other symbol starts without a value.
    std::vector<std::int64_t> starts;
    // The routine whose frame holds it, or NoOwner for the program's globals; where its cells
    // start among its frame's.
    int owner = NoOwner;
    int slot = 0;
    bool byReference = false;               // a parameter that stands for the caller's cell
    std::string arrayType = std::string();  // the declared type of an array a routine takes

    // A grid's second dimension: low..high are its rows' indices, these its columns'; no
    // columns in a one-dimensional array. Its elements lie row after row.
    int columnLow = 0;
    int columnHigh = -1;

    static constexpr int NoOwner = -1;
    bool isGrid() const { return columnHigh >= columnLow; }
    int rows() const { return high - low + 1; }
    int columns() const { return isGrid() ? columnHigh - columnLow + 1 : 1; }
    int size() const { return isArray ? rows() * columns() : 1; }
};

// A procedure or a function. Each call makes a frame of its own for the symbols it owns: its
// parameters, first and in order, its result, then its locals.
struct Routine {
    std::string key;       // as calls match it
    std::string spelling;  // as its header writes it
    Place place;           // its name's in the header
    int headerLine = 1;
    int endLine = 1;              // its body's last line, where it returns unless it is left before
    std::vector<int> parameters;  // symbols
    std::vector<int> owned;       // every symbol of its frame, parameters first
    int result =
        Symbol::NoOwner;  // the symbol that holds a function's result; none for a procedure
    ValueType resultType;
    int frameCells = 0;     // how many cells its frame has
    StatementPointer body;  // null until it is defined, after a forward header
    bool isFunction() const { return result != Symbol::NoOwner; }
};

struct Program {
    Language language = Language::Pascal;
    std::string name;
    // The symbols in the order declared, and those the memory view shows, in the order they
    // became cells (a Python variable's first assignment may come after its first use).
    std::vector<Symbol> symbols;
    std::vector<int> shown;
    std::vector<Routine> routines;
    StatementPointer body;  // the main begin ... end

    // The global variables' symbols, and the global arrays', each in the order declared: a
    // routine's are in its frames.
    std::vector<const Symbol *> variables() const { return ofKind(false); }
    std::vector<const Symbol *> arrays() const { return ofKind(true); }
    // Adds a symbol and its cells to the memory view; its number.
    int declare(Symbol symbol) {
        const int number = reserve(std::move(symbol));
        show(number);
        return number;
    }
    // Adds a symbol the memory view does not show yet: a Python name read before the text
    // assigns it, which becomes a cell where it does.
    int reserve(Symbol symbol) {
        symbols.push_back(std::move(symbol));
        return int(symbols.size()) - 1;
    }
    void show(int number) { shown.push_back(number); }
    // Adds a symbol where the text declares it: a global among the memory view's cells, one of
    // a routine's (NoOwner for none) at the end of the routine's frame. Its number.
    int declareIn(int routine, Symbol symbol) {
        if (routine == Symbol::NoOwner)
            return declare(std::move(symbol));
        Routine &owner = routines[std::size_t(routine)];
        symbol.owner = routine;
        symbol.slot = owner.frameCells;
        owner.frameCells += symbol.size();
        const int number = reserve(std::move(symbol));
        owner.owned.push_back(number);
        return number;
    }

private:
    std::vector<const Symbol *> ofKind(bool isArray) const {
        std::vector<const Symbol *> found;
        for (const Symbol &symbol : symbols)
            if (symbol.isArray == isArray && symbol.owner == Symbol::NoOwner)
                found.push_back(&symbol);
        return found;
    }
};

// A visitor made of lambdas, one a kind: std::visit(Overloaded{...}, node.node).
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace engine::program
