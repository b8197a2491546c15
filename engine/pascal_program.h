#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fault.h"
#include "memory.h"

// A parsed program of the exam's Pascal: integer variables, one-dimensional integer arrays,
// and the statements and expressions over them.
namespace engine::pascal {

using engine::Place;

struct Expression {
    enum class Kind {
        Number,
        Variable,  // name
        Element,   // name[index]
        Unary,     // op: "-", "not"
        Binary,    // op: + - * div mod = <> < > <= >= and or
    };
    enum class Type { Integer, Boolean };

    Kind kind = Kind::Number;
    Type type = Type::Integer;
    Place place;
    std::int64_t value = 0;
    std::string name;  // a variable's or an array's, lower-cased
    std::string op;
    std::unique_ptr<Expression> left;   // the operand, the left operand, or the index
    std::unique_ptr<Expression> right;  // the right operand
    int depth = 1;                      // how many levels of operands it has, itself included
};

// One argument of write or writeln: an expression or a string, with an optional width.
struct WriteArgument {
    std::unique_ptr<Expression> value;  // null for a string
    std::string text;
    std::unique_ptr<Expression> width;  // null where none is given
};

struct Statement {
    enum class Kind { Assign, Compound, If, For, While, Repeat, Write, Empty };

    Kind kind = Kind::Empty;
    Place place;
    int firstLine = 1;  // the lines the statement spans, for the block it makes
    int lastLine = 1;
    int untilLine = 1;  // a repeat's until

    // Assign: target (Variable or Element) := value. For: variable := value to|downto limit.
    std::unique_ptr<Expression> target;
    std::unique_ptr<Expression> value;
    std::unique_ptr<Expression> limit;
    bool downto = false;
    // If, While, Repeat: the condition.
    std::unique_ptr<Expression> condition;
    // Compound and Repeat: the statements in order. If: then and else. For and While: the body.
    std::vector<std::unique_ptr<Statement>> body;
    std::unique_ptr<Statement> elseBranch;
    // Write.
    bool newLine = false;
    std::vector<WriteArgument> arguments;
};

struct Program {
    std::string name;
    MemoryLayout memory;                    // names as their declarations spell them
    std::vector<std::string> variableKeys;  // the same variables, lower-cased
    std::vector<std::string> arrayKeys;
    std::vector<Place> variablePlaces;  // where each variable is declared
    std::vector<Place> arrayPlaces;     // where each array is declared
    std::unique_ptr<Statement> body;    // the main begin ... end
};

// Parses a program's text; throws SourceError at the first fault, with its place.
Program parseProgram(const std::string &source);

}  // namespace engine::pascal
