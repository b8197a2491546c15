#include "pascal/pascal_parser.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>

#include "faults/source_error.h"
#include "faults/token_reader.h"
#include "pascal/pascal_lexer.h"
#include "program/constant_folding.h"
#include "program/tree_building.h"

namespace engine::pascal {

// The tree this parser builds is every language's.
using namespace engine::program;

namespace {

// Pascal's reserved words, and the standard names the language knows, which a program here
// cannot declare for its own.
const std::array<std::string_view, 41> Keywords = {
    "program", "var",       "const",    "begin", "end",    "if",      "then",  "else",     "for",
    "to",      "downto",    "do",       "while", "repeat", "until",   "div",   "mod",      "and",
    "or",      "not",       "array",    "of",    "write",  "writeln", "case",  "uses",     "true",
    "false",   "inc",       "dec",      "abs",   "sqr",    "odd",     "break", "continue", "clrscr",
    "boolean", "procedure", "function", "type",  "exit"};

bool isKeyword(const std::string &word) {
    return std::find(Keywords.begin(), Keywords.end(), word) != Keywords.end();
}

// Words of Free Pascal that start what this language does not have: a program that uses one
// is refused with the feature named (fault_words.cpp words each). The reserved ones can never
// be a program's names; the standard names can, and a program that declares one has it as its
// own.
const std::array<std::string_view, 10> UnsupportedReserved = {
    "string", "record", "set", "file", "label", "goto", "with", "shl", "shr", "xor"};
const std::array<std::string_view, 31> UnsupportedStandard = {
    "real",  "double",   "single", "extended", "char", "byte",   "word",      "shortint",
    "int64", "cardinal", "text",   "readln",   "read", "random", "randomize", "sqrt",
    "trunc", "round",    "length", "halt",     "ord",  "chr",    "succ",      "pred",
    "high",  "low",      "sin",    "cos",      "exp",  "ln",     "pi"};

bool isUnsupportedReserved(const std::string &word) {
    return std::find(UnsupportedReserved.begin(), UnsupportedReserved.end(), word) !=
           UnsupportedReserved.end();
}

bool isUnsupported(const std::string &word) {
    return isUnsupportedReserved(word) ||
           std::find(UnsupportedStandard.begin(), UnsupportedStandard.end(), word) !=
               UnsupportedStandard.end();
}

// A name the program may declare: the next of a list of declarations.
bool isOwnName(const Token &token) {
    return token.kind == TokenKind::Identifier && !isKeyword(token.text) &&
           !isUnsupportedReserved(token.text);
}

// What a name stands for in the program.
struct Name {
    enum class Kind { Constant, Variable, Array, ArrayType, Routine } kind = Kind::Variable;
    std::int64_t value = 0;  // a constant's
    std::string spelling;    // as its declaration writes it
    ValueType type;          // a variable's, or an array's elements'
    int symbol = 0;          // a variable's or an array's, in the program; a routine's number
    std::string arrayType = std::string();  // an array's declared type, or an array type's own key
};

// An array type's bounds and elements; a grid's rows are low..high, its columns
// columnLow..columnHigh.
struct ArrayShape {
    std::int64_t low = 0;
    std::int64_t high = 0;
    ValueType type;
    std::int64_t columnLow = 0;
    std::int64_t columnHigh = -1;

    bool operator==(const ArrayShape &o) const {
        return low == o.low && high == o.high && columnLow == o.columnLow &&
               columnHigh == o.columnHigh && type == o.type;
    }
};

constexpr int NoRoutine = -1;

// Recursive descent over the tokens, one function a rule of the grammar.
class Parser : private TokenReader<Token> {
public:
    explicit Parser(std::vector<Token> tokens) : TokenReader(std::move(tokens)) {}

    Program run() {
        Program &program = program_;
        if (current().isWord("program"))
            parseHeading(program);
        if (current().isWord("uses"))
            parseUses();
        for (;;) {
            if (current().isWord("const"))
                parseConstants();
            else if (current().isWord("var"))
                parseVariables(program);
            else if (current().isWord("type"))
                parseTypes();
            else if (current().isWord("procedure") || current().isWord("function"))
                parseRoutine(program);
            else
                break;
        }
        refuseFeature(current());
        if (!current().isWord("begin"))
            fail(current(), FaultKind::ExpectedProgramStart);
        requireDefined(program);
        program.body = parseStatement();
        // The lexer stops at the final "end.", as Free Pascal does: what follows is not read.
        expectSymbol(".");
        return std::move(program_);
    }

private:
    // A level deeper in the parse while it lasts.
    NestingGuard deeper() { return NestingGuard(depth_, placeOf(current())); }

    const Token &take() {
        const Token &token = TokenReader::take();
        lastLine_ = token.line;
        return token;
    }
    // Something else is due where `found` stands: it goes last in the details.
    // A word of Free Pascal the language lacks is named as such, wherever it stands.
    [[noreturn]] void failAt(const Token &found, FaultKind kind,
                             std::vector<std::string> details = {}) const {
        refuseFeature(found);
        Fault fault{kind, placeOf(found), std::move(details)};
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
        if (current().kind != TokenKind::Identifier || isKeyword(current().text))
            failAt(current(), expected);
        return take();
    }
    // Inside a routine its own names may hide the program's.
    void declare(const Token &name, Name symbol) {
        const bool taken = routine_ == NoRoutine ? symbols_.count(name.text) != 0
                                                 : localNames_.count(name.text) != 0;
        if (taken)
            fail(name, FaultKind::AlreadyDeclared, {spelled(name)});
        symbol.spelling = name.spelling;
        symbols_[name.text] = symbol;
        if (routine_ != NoRoutine)
            localNames_.insert(name.text);
    }

    void parseConstants() {
        take();
        do {
            const Token &name = takeName(FaultKind::ExpectedConstantName);
            expectSymbol("=");
            Name symbol{Name::Kind::Constant, constantValue(), {}, {}};
            expectSymbol(";");
            declare(name, symbol);
        } while (isOwnName(current()));
    }

    // A constant: an integer expression of numbers and constants, worked out now.
    std::int64_t constantValue() {
        const Token &at = current();
        const ExpressionPointer e = parseExpression();
        const std::optional<std::int64_t> value =
            e->type == Type::Integer ? constantOf(*e) : std::nullopt;
        if (!value)
            fail(at, FaultKind::NotAConstantValue);
        const IntegerRange &range = rangeOf(IntegerType::Longint);
        if (!range.contains(*value))
            fail(at, FaultKind::ConstantOutOfRange,
                 {range.name, std::to_string(range.low), std::to_string(range.high)});
        return *value;
    }

    void parseVariables(Program &program) {
        take();
        do {
            std::vector<const Token *> names{&takeName(FaultKind::ExpectedVariableName)};
            while (current().isSymbol(",")) {
                take();
                names.push_back(&takeName(FaultKind::ExpectedVariableName));
            }
            expectSymbol(":");
            if (current().isWord("array"))
                declareArrays(program, names, arrayShape(), {});
            else if (const Name *type = arrayTypeAt(current()))
                declareArrays(program, names, shapes_.at(take().text), type->arrayType);
            else
                declareVariables(program, names, takeType(UnsupportedTypeAt::Variable));
            expectSymbol(";");
        } while (isOwnName(current()));
    }

    // The array type a declared name stands for, where it is one.
    const Name *arrayTypeAt(const Token &token) const {
        const auto found = symbols_.find(token.text);
        if (token.kind != TokenKind::Identifier || found == symbols_.end() ||
            found->second.kind != Name::Kind::ArrayType)
            return nullptr;
        return &found->second;
    }

    // type TArr = array[1..10] of integer; the one kind of type a program declares, for the
    // arrays routines take.
    void parseTypes() {
        const Token &word = take();
        if (routine_ != NoRoutine)
            fail(word, FaultKind::LocalTypeUnsupported);
        do {
            const Token &name = takeName(FaultKind::ExpectedTypeName);
            expectSymbol("=");
            if (!current().isWord("array"))
                fail(current(), FaultKind::TypeNotArray);
            const ArrayShape shape = arrayShape();
            expectSymbol(";");
            declare(name, {Name::Kind::ArrayType, 0, {}, shape.type, 0, name.text});
            shapes_[name.text] = shape;
        } while (isOwnName(current()));
    }

    enum class UnsupportedTypeAt { Variable, Element };

    // integer, longint or boolean; any other type is refused, by its name where the language
    // lacks it.
    ValueType takeType(UnsupportedTypeAt at) {
        const Token &type = current();
        ValueType result;
        if (type.isWord("integer")) {
            result = {Type::Integer, IntegerType::Integer};
        } else if (type.isWord("longint")) {
            result = {Type::Integer, IntegerType::Longint};
        } else if (type.isWord("boolean") && at == UnsupportedTypeAt::Variable) {
            result = {Type::Boolean, IntegerType::Integer};
        } else if (at == UnsupportedTypeAt::Element) {
            fail(type, FaultKind::ElementNotInteger);
        } else {
            refuseFeature(type);
            failAt(type, FaultKind::UnsupportedType);
        }
        take();
        return result;
    }

    void declareVariables(Program &program, const std::vector<const Token *> &names,
                          ValueType type) {
        for (const Token *name : names) {
            declare(*name, {Name::Kind::Variable, 0, {}, type, int(program.symbols.size())});
            add(program, {name->text, name->spelling, placeOf(*name), type, false, 0, 0, {}});
        }
    }

    // A global goes into the memory view; a routine's symbol into its frame.
    int add(Program &program, Symbol symbol) const {
        return program.declareIn(routine_, std::move(symbol));
    }

    void declareArrays(Program &program, const std::vector<const Token *> &names,
                       const ArrayShape &shape, const std::string &typeName) {
        for (const Token *name : names) {
            declare(*name,
                    {Name::Kind::Array, 0, {}, shape.type, int(program.symbols.size()), typeName});
            Symbol array{name->text, name->spelling, placeOf(*name),  shape.type,
                         true,       int(shape.low), int(shape.high), {}};
            array.columnLow = int(shape.columnLow);
            array.columnHigh = int(shape.columnHigh);
            add(program, std::move(array));
            shapes_[name->text] = shape;
        }
    }

    // array[low..high] of type, its bounds constants; a grid's array[low..high, low..high] of
    // type, or array[low..high] of array[low..high] of type, which Free Pascal takes alike.
    ArrayShape arrayShape() {
        take();
        expectSymbol("[");
        ArrayShape shape;
        std::tie(shape.low, shape.high) = arrayBounds();
        const bool commaGrid = current().isSymbol(",");
        if (commaGrid) {
            take();
            std::tie(shape.columnLow, shape.columnHigh) = arrayBounds();
            if (current().isSymbol(","))
                fail(current(), FaultKind::MatrixUnsupported);
        }
        expectSymbol("]");
        expectWord("of");
        if (!commaGrid && current().isWord("array")) {
            const Token &inner = current();
            const ArrayShape row = arrayShape();
            if (row.columnHigh >= row.columnLow)
                fail(inner, FaultKind::MatrixUnsupported);
            shape.columnLow = row.low;
            shape.columnHigh = row.high;
            shape.type = row.type;
            return shape;
        }
        shape.type = takeType(UnsupportedTypeAt::Element);
        return shape;
    }

    // low..high, constants within integer.
    std::pair<std::int64_t, std::int64_t> arrayBounds() {
        const Token &lowAt = current();
        const std::int64_t low = constantValue();
        expectSymbol("..");
        const std::int64_t high = constantValue();
        if (high < low)
            fail(lowAt, FaultKind::BoundsReversed);
        const IntegerRange &bounds = rangeOf(IntegerType::Integer);
        if (!bounds.contains(low) || !bounds.contains(high))
            fail(lowAt, FaultKind::ConstantOutOfRange,
                 {bounds.name, std::to_string(bounds.low), std::to_string(bounds.high)});
        return {low, high};
    }

    // procedure Name(parameters); or function Name(parameters): type; then forward, or its
    // locals and its body. Its names are its own until its end: the program's names come
    // back after it.
    void parseRoutine(Program &program) {
        const Token &word = take();
        if (routine_ != NoRoutine)
            fail(word, FaultKind::NestedRoutine);
        const Token &name = takeName(FaultKind::ExpectedRoutineName);
        const auto found = symbols_.find(name.text);
        const bool declared = found != symbols_.end() &&
                              found->second.kind == Name::Kind::Routine &&
                              !program.routines[std::size_t(found->second.symbol)].body &&
                              forwards_.count(name.text) != 0;
        const int number = declared ? found->second.symbol : int(program.routines.size());
        if (!declared) {
            Routine routine;
            routine.key = name.text;
            routine.spelling = name.spelling;
            routine.place = placeOf(name);
            routine.headerLine = word.line;
            program.routines.push_back(std::move(routine));
            declare(name, {Name::Kind::Routine, 0, {}, {}, number, {}});
        }
        const auto outerSymbols = symbols_;
        const auto outerShapes = shapes_;
        routine_ = number;
        localNames_.clear();
        const std::vector<Symbol> header = parseParameters(word.isWord("function"));
        Routine &routine = program.routines[std::size_t(number)];
        if (declared)
            matchForward(name, routine, header);
        else
            takeHeader(program, routine, header);
        expectSymbol(";");
        if (current().isWord("forward")) {
            if (declared)
                fail(current(), FaultKind::RoutineHeaderDiffers, {routine.spelling});
            take();
            expectSymbol(";");
            forwards_.insert(name.text);
        } else {
            forwards_.erase(name.text);
            parseRoutineBody(program, number);
        }
        routine_ = NoRoutine;
        localNames_.clear();
        symbols_ = outerSymbols;
        shapes_ = outerShapes;
    }

    // The parameters in parentheses, and a function's result type, as symbols not yet added.
    std::vector<Symbol> parseParameters(bool isFunction) {
        std::vector<Symbol> header;
        if (current().isSymbol("(")) {
            take();
            do {
                parameterGroup(header);
                if (!current().isSymbol(";"))
                    break;
                take();
            } while (true);
            expectSymbol(")");
        }
        if (isFunction) {
            expectSymbol(":");
            Symbol result;
            result.type = takeType(UnsupportedTypeAt::Variable);
            result.place = placeOf(current());
            header.push_back(result);
        } else if (current().isSymbol(":")) {
            fail(current(), FaultKind::ProcedureWithResult);
        }
        return header;
    }

    // [var] a, b: type; the type a simple one, or a declared array type.
    void parameterGroup(std::vector<Symbol> &header) {
        if (current().isWord("const") || current().isWord("out") || current().isWord("constref"))
            fail(current(), FaultKind::ParameterKindUnsupported, {current().text});
        const bool byReference = current().isWord("var");
        if (byReference)
            take();
        std::vector<const Token *> names{&takeName(FaultKind::ExpectedVariableName)};
        while (current().isSymbol(",")) {
            take();
            names.push_back(&takeName(FaultKind::ExpectedVariableName));
        }
        expectSymbol(":");
        Symbol shape;
        if (current().isWord("array"))
            fail(current(), FaultKind::ArrayParameterNeedsType);
        if (const Name *type = arrayTypeAt(current())) {
            const ArrayShape &bounds = shapes_.at(take().text);
            shape.isArray = true;
            shape.low = int(bounds.low);
            shape.high = int(bounds.high);
            shape.columnLow = int(bounds.columnLow);
            shape.columnHigh = int(bounds.columnHigh);
            shape.type = bounds.type;
            shape.arrayType = type->arrayType;
        } else {
            shape.type = takeType(UnsupportedTypeAt::Variable);
        }
        if (current().isSymbol("="))
            fail(current(), FaultKind::DefaultArgumentUnsupported);
        for (const Token *name : names) {
            Symbol parameter = shape;
            parameter.key = name->text;
            parameter.spelling = name->spelling;
            parameter.place = placeOf(*name);
            parameter.byReference = byReference;
            header.push_back(parameter);
        }
    }

    // The parameters and the result become the routine's first symbols.
    void takeHeader(Program &program, Routine &routine, const std::vector<Symbol> &header) {
        const bool isFunction = !header.empty() && header.back().key.empty();
        const std::size_t count = header.size() - (isFunction ? 1 : 0);
        for (std::size_t n = 0; n < count; ++n)
            routine.parameters.push_back(add(program, header[n]));
        if (isFunction) {
            Symbol result = header.back();
            result.key = routine.key;
            result.spelling = routine.spelling;
            result.place = routine.place;
            routine.resultType = result.type;
            routine.result = add(program, result);
        }
        declareParameters(program, routine);
    }

    // A definition after forward repeats the header as it was declared.
    void matchForward(const Token &name, Routine &routine, const std::vector<Symbol> &header) {
        const bool isFunction = !header.empty() && header.back().key.empty();
        const std::size_t count = header.size() - (isFunction ? 1 : 0);
        bool same = count == routine.parameters.size() && isFunction == routine.isFunction() &&
                    (!isFunction || header.back().type == routine.resultType);
        for (std::size_t n = 0; same && n < count; ++n) {
            const Symbol &declared = program_.symbols[std::size_t(routine.parameters[n])];
            same = declared.key == header[n].key && declared.type == header[n].type &&
                   declared.isArray == header[n].isArray &&
                   declared.arrayType == header[n].arrayType &&
                   declared.byReference == header[n].byReference;
        }
        if (!same)
            fail(name, FaultKind::RoutineHeaderDiffers, {routine.spelling});
        declareParameters(program_, routine);
    }

    // The parameters' names, and a function's own, as the body uses them.
    void declareParameters(const Program &program, const Routine &routine) {
        for (int number : routine.parameters) {
            const Symbol &parameter = program.symbols[std::size_t(number)];
            Token name;
            name.kind = TokenKind::Identifier;
            name.text = parameter.key;
            name.spelling = parameter.spelling;
            name.line = parameter.place.line;
            name.column = parameter.place.column;
            const Name::Kind kind = parameter.isArray ? Name::Kind::Array : Name::Kind::Variable;
            declare(name, {kind, 0, {}, parameter.type, number, parameter.arrayType});
            if (parameter.isArray)
                shapes_[parameter.key] = {parameter.low, parameter.high, parameter.type};
        }
    }

    // Its var and const sections, then begin ... end;
    void parseRoutineBody(Program &program, int number) {
        for (;;) {
            if (current().isWord("var"))
                parseVariables(program);
            else if (current().isWord("const"))
                parseConstants();
            else if (current().isWord("type"))
                parseTypes();
            else if (current().isWord("procedure") || current().isWord("function"))
                fail(current(), FaultKind::NestedRoutine);
            else
                break;
        }
        refuseFeature(current());
        if (!current().isWord("begin"))
            failAt(current(), FaultKind::ExpectedWord, {"begin"});
        StatementPointer body = parseStatement();
        Routine &routine = program.routines[std::size_t(number)];
        routine.endLine = lastLine_;
        routine.body = std::move(body);
        expectSymbol(";");
    }

    // A routine declared forward must be defined before the program's body, as Free Pascal
    // requires.
    static void requireDefined(const Program &program) {
        const auto undefined = std::find_if(program.routines.begin(), program.routines.end(),
                                            [](const Routine &routine) { return !routine.body; });
        if (undefined != program.routines.end())
            throw SourceError(
                {FaultKind::RoutineNotDefined, undefined->place, {undefined->spelling}});
    }

    // The arguments of a call, each as its parameter takes it: a value of its type, or for a
    // var parameter or an array a name of the very type.
    Call parseArguments(const Token &name, int number) {
        Call call{number, {}};
        const Routine &routine = program_.routines[std::size_t(number)];
        if (current().isSymbol("(")) {
            take();
            std::size_t given = 0;
            if (!current().isSymbol(")")) {
                do {
                    if (given == routine.parameters.size())
                        fail(current(), FaultKind::ArgumentCountWrong,
                             {routine.spelling, std::to_string(routine.parameters.size())});
                    call.arguments.push_back(
                        parseArgument(program_.symbols[std::size_t(routine.parameters[given])]));
                    ++given;
                    if (!current().isSymbol(","))
                        break;
                    take();
                } while (true);
            }
            if (given < routine.parameters.size())
                fail(current(), FaultKind::ArgumentCountWrong,
                     {routine.spelling, std::to_string(routine.parameters.size())});
            expectSymbol(")");
        } else if (!routine.parameters.empty()) {
            fail(name, FaultKind::ArgumentCountWrong,
                 {routine.spelling, std::to_string(routine.parameters.size())});
        }
        return call;
    }

    ExpressionPointer parseArgument(const Symbol &parameter) {
        if (!parameter.isArray && !parameter.byReference)
            return parameter.type.type == Type::Boolean ? parseCondition() : parseInteger();
        const Token &at = current();
        const auto found = symbols_.find(at.text);
        if (at.kind != TokenKind::Identifier || found == symbols_.end() ||
            (found->second.kind != Name::Kind::Variable && found->second.kind != Name::Kind::Array))
            fail(at, FaultKind::ArgumentNotAVariable, {parameter.spelling});
        take();
        const Name &symbol = found->second;
        if (parameter.isArray) {
            if (symbol.kind != Name::Kind::Array || current().isSymbol("[") ||
                symbol.arrayType.empty() || symbol.arrayType != parameter.arrayType)
                fail(at, FaultKind::ArgumentTypeDiffers, {parameter.spelling});
            return node(at, Variable{symbol.symbol}, Type::Array);
        }
        ExpressionPointer reference = variableReference(at);
        if (symbol.type != parameter.type)
            fail(at, FaultKind::ArgumentTypeDiffers, {parameter.spelling});
        if (std::holds_alternative<Variable>(reference->node))
            refuseLoopVariable(at, FaultKind::LoopVariableAssigned);
        return reference;
    }

    // A function's call in an expression; inside the function, its name alone is its result.
    ExpressionPointer parseCallExpression(const Token &name, const Name &found) {
        const NestingGuard nesting = deeper();
        const Routine &routine = program_.routines[std::size_t(found.symbol)];
        if (!routine.isFunction())
            fail(name, FaultKind::ProcedureInExpression, {routine.spelling});
        if (found.symbol == routine_ && !current().isSymbol("(") && !routine.parameters.empty())
            return node(name, Variable{routine.result}, routine.resultType.type);
        Call call = parseArguments(name, found.symbol);
        int depth = 0;
        for (const ExpressionPointer &argument : call.arguments)
            depth = std::max(depth, argument->depth);
        auto e = node(name, std::move(call), routine.resultType.type);
        limitDepth(*e, name, depth);
        return e;
    }

    // program name; or program name(input, output); the names in parentheses are Free
    // Pascal's files, which it accepts and ignores.
    void parseHeading(Program &program) {
        take();
        program.name = takeName(FaultKind::ExpectedProgramName).text;
        if (current().isSymbol("(")) {
            do {
                take();
                if (current().kind != TokenKind::Identifier)
                    failAt(current(), FaultKind::ExpectedVariableName);
                take();
            } while (current().isSymbol(","));
            expectSymbol(")");
        }
        expectSymbol(";");
    }

    // uses crt; the one unit the language knows, for clrscr.
    void parseUses() {
        take();
        do {
            if (current().kind != TokenKind::Identifier)
                failAt(current(), FaultKind::ExpectedUnitName);
            const Token &unit = take();
            if (unit.text != "crt")
                fail(unit, FaultKind::UnitUnsupported, {unit.spelling});
            crt_ = true;
            if (!current().isSymbol(","))
                break;
            take();
        } while (true);
        expectSymbol(";");
    }

    // A word of Free Pascal the language lacks, where it stands.
    void refuseFeature(const Token &token) const {
        if (token.kind == TokenKind::Identifier && isUnsupported(token.text) &&
            symbols_.count(token.text) == 0)
            fail(token, FaultKind::FeatureUnsupported, {token.text});
    }

    // Statements.

    StatementPointer parseStatement() {
        const NestingGuard nesting = deeper();
        auto statement = std::make_unique<Statement>();
        const Token &first = current();
        statement->place = placeOf(first);
        statement->firstLine = first.line;
        if (first.isWord("begin"))
            statement->node = parseCompound();
        else if (first.isWord("if"))
            statement->node = parseIf();
        else if (first.isWord("for"))
            statement->node = parseFor();
        else if (first.isWord("while"))
            statement->node = parseWhile();
        else if (first.isWord("repeat"))
            statement->node = parseRepeat();
        else if (first.isWord("write") || first.isWord("writeln"))
            statement->node = parseWrite();
        else if (first.isWord("case"))
            statement->node = parseCase();
        else if (first.isWord("inc") || first.isWord("dec"))
            statement->node = parseIncrement();
        else if (first.isWord("break") || first.isWord("continue"))
            parseLoopJump(*statement);
        else if (first.isWord("clrscr"))
            statement->node = parseClearScreen();
        else if (first.isWord("exit"))
            statement->node = parseExit();
        else if ((first.isWord("read") || first.isWord("readln")) &&
                 symbols_.count(first.text) == 0)
            statement->node = parseRead();
        else if (const Routine *routine = routineAt(first))
            statement->node = parseCallStatement(*routine);
        else if (first.kind == TokenKind::Identifier && !isKeyword(first.text))
            parseAssignment(*statement);
        else
            statement->node = Empty{};  // as before end, else, until or a ;
        statement->lastLine =
            std::holds_alternative<Empty>(statement->node) ? first.line : lastLine_;
        return statement;
    }

    // Statements separated by semicolons, up to the keyword that closes them, which is left
    // to be taken.
    std::vector<StatementPointer> parseStatementList(const char *closing) {
        std::vector<StatementPointer> statements;
        statements.push_back(parseStatement());
        while (current().isSymbol(";")) {
            take();
            statements.push_back(parseStatement());
        }
        if (!current().isWord(closing))
            failAt(current(), FaultKind::ExpectedWordOrSemicolon, {closing});
        return statements;
    }

    Compound parseCompound() {
        take();
        Compound compound{parseStatementList("end")};
        take();
        return compound;
    }

    If parseIf() {
        take();
        If branch;
        branch.condition = parseCondition();
        expectWord("then");
        branch.thenBranch = parseStatement();
        if (current().isWord("else")) {
            take();
            branch.elseBranch = parseStatement();
        }
        return branch;
    }

    For parseFor() {
        take();
        For loop;
        const Token &name = takeName(FaultKind::ExpectedLoopVariable);
        ExpressionPointer reference = variableReference(name);
        auto *variable = std::get_if<Variable>(&reference->node);
        if (variable == nullptr || reference->type != Type::Integer)
            fail(name, FaultKind::LoopVariableNotSimple);
        refuseLoopVariable(name, FaultKind::LoopVariableReused);
        loop.variable = *variable;
        loop.variablePlace = reference->place;
        expectSymbol(":=");
        loop.first = parseInteger();
        if (current().isWord("downto"))
            loop.downto = true;
        else if (!current().isWord("to"))
            failAt(current(), FaultKind::ExpectedToOrDownto);
        take();
        loop.last = parseInteger();
        expectWord("do");
        forVariables_.push_back(name.text);
        ++loops_;
        loop.body = parseStatement();
        --loops_;
        forVariables_.pop_back();
        return loop;
    }

    // A loop's variable is the loop's alone while it runs: Free Pascal refuses to change it
    // there, or to run a loop over it inside.
    void refuseLoopVariable(const Token &name, FaultKind kind) const {
        if (std::find(forVariables_.begin(), forVariables_.end(), name.text) != forVariables_.end())
            fail(name, kind, {spelled(name)});
    }

    While parseWhile() {
        take();
        While loop;
        loop.condition = parseCondition();
        expectWord("do");
        ++loops_;
        loop.body = parseStatement();
        --loops_;
        return loop;
    }

    Repeat parseRepeat() {
        take();
        Repeat loop;
        ++loops_;
        loop.statements = parseStatementList("until");
        --loops_;
        loop.untilLine = current().line;
        take();
        loop.condition = parseCondition();
        return loop;
    }

    Write parseWrite() {
        Write write;
        write.newLine = take().text == "writeln";
        if (!current().isSymbol("("))
            return write;
        take();
        do {
            WriteArgument argument;
            if (current().kind == TokenKind::String)
                argument.value = Text{take().text};
            else
                argument.value = parseExpression();
            if (current().isSymbol(":")) {
                take();
                argument.width = parseInteger();
            }
            write.arguments.push_back(std::move(argument));
            if (!current().isSymbol(","))
                break;
            take();
        } while (true);
        expectSymbol(")");
        return write;
    }

    // read(a, A[i]), readln(a), readln: integer variables and elements, each a cell its
    // number is written to.
    Read parseRead() {
        Read read;
        read.newLine = take().text == "readln";
        if (!current().isSymbol("("))
            return read;
        take();
        while (!current().isSymbol(")") || !read.targets.empty()) {
            read.targets.push_back(integerTarget());
            if (!current().isSymbol(","))
                break;
            take();
        }
        expectSymbol(")");
        return read;
    }

    void parseAssignment(Statement &statement) {
        const Token &name = take();
        refuseFeature(name);
        const auto found = symbols_.find(name.text);
        if (found != symbols_.end() && found->second.kind == Name::Kind::Routine) {
            const Routine &routine = program_.routines[std::size_t(found->second.symbol)];
            expectSymbol(":=");
            Assignment assignment{
                Target{Variable{routine.result}, placeOf(name)},
                routine.resultType.type == Type::Boolean ? parseCondition() : parseInteger()};
            statement.node = std::move(assignment);
            return;
        }
        if (found != symbols_.end() && found->second.kind == Name::Kind::Array &&
            !current().isSymbol("[")) {
            statement.node = parseArrayCopy(name, found->second);
            return;
        }
        ExpressionPointer reference = variableReference(name);
        if (symbols_.at(name.text).kind == Name::Kind::Constant)
            fail(name, FaultKind::AssignToConstant, {spelled(name)});
        if (std::holds_alternative<Variable>(reference->node))
            refuseLoopVariable(name, FaultKind::LoopVariableAssigned);
        if (current().isSymbol("="))
            fail(current(), FaultKind::EqualsForAssignment);
        expectSymbol(":=");
        const Type type = reference->type;
        Assignment assignment{targetOf(*reference),
                              type == Type::Boolean ? parseCondition() : parseInteger()};
        statement.node = std::move(assignment);
    }

    // B := A: arrays of the same bounds and elements.
    ArrayCopy parseArrayCopy(const Token &name, const Name &target) {
        expectSymbol(":=");
        const Token &source = current();
        const auto found = symbols_.find(source.text);
        if (source.kind != TokenKind::Identifier || found == symbols_.end() ||
            found->second.kind != Name::Kind::Array)
            fail(name, FaultKind::IndexMissing, {target.spelling});
        take();
        if (current().isSymbol("["))
            fail(name, FaultKind::IndexMissing, {target.spelling});
        const ArrayShape &to = shapes_.at(name.text);
        const ArrayShape &from = shapes_.at(source.text);
        if (!(to == from) || target.type != found->second.type)
            fail(source, FaultKind::ArraysDiffer, {target.spelling, found->second.spelling});
        return ArrayCopy{target.symbol, found->second.symbol};
    }

    // case selector of 1: ...; 2, 5: ...; 6..9: ... else ... end
    Case parseCase() {
        take();
        Case choice;
        choice.selector = parseInteger();
        expectWord("of");
        while (!current().isWord("else") && !current().isWord("end")) {
            CaseBranch branch;
            branch.labels.push_back(caseLabel(choice));
            while (current().isSymbol(",")) {
                take();
                branch.labels.push_back(caseLabel(choice));
            }
            expectSymbol(":");
            branch.body = parseStatement();
            choice.branches.push_back(std::move(branch));
            if (!current().isSymbol(";"))
                break;
            take();
        }
        if (current().isWord("else")) {
            const Token &at = take();
            auto otherwise = std::make_unique<Statement>();
            otherwise->place = placeOf(at);
            otherwise->firstLine = current().line;
            otherwise->node = Compound{parseStatementList("end")};
            otherwise->lastLine = lastLine_;
            choice.elseBranch = std::move(otherwise);
        }
        expectWord("end");
        return choice;
    }

    // A value or a range of constants; Free Pascal refuses one that another label has.
    CaseLabel caseLabel(const Case &choice) {
        const Token &at = current();
        CaseLabel label;
        label.low = constantValue();
        label.high = label.low;
        if (current().isSymbol("..")) {
            take();
            label.high = constantValue();
            if (label.high < label.low)
                fail(at, FaultKind::CaseRangeReversed);
        }
        for (const CaseBranch &branch : choice.branches)
            for (const CaseLabel &other : branch.labels)
                if (label.low <= other.high && other.low <= label.high)
                    fail(at, FaultKind::CaseLabelRepeated);
        return label;
    }

    // inc(x), inc(x, n), dec(x), dec(x, n) of an integer variable or element.
    // The integer variable or element that inc, dec or a read changes: not a constant, and not
    // a for loop's variable.
    Target integerTarget() {
        const Token &name = takeName(FaultKind::ExpectedVariableName);
        ExpressionPointer reference = variableReference(name);
        if (symbols_.at(name.text).kind == Name::Kind::Constant)
            fail(name, FaultKind::AssignToConstant, {spelled(name)});
        if (reference->type != Type::Integer)
            fail(name, FaultKind::IntegerExpected);
        if (std::holds_alternative<Variable>(reference->node))
            refuseLoopVariable(name, FaultKind::LoopVariableAssigned);
        return targetOf(*reference);
    }

    Increment parseIncrement() {
        Increment change;
        change.decrement = take().text == "dec";
        expectSymbol("(");
        change.target = integerTarget();
        if (current().isSymbol(",")) {
            take();
            change.step = parseInteger();
        }
        expectSymbol(")");
        return change;
    }

    void parseLoopJump(Statement &statement) {
        const Token &word = take();
        if (loops_ == 0)
            fail(word, FaultKind::JumpOutsideLoop, {word.text});
        if (word.text == "break")
            statement.node = Break{};
        else
            statement.node = Continue{};
    }

    // A routine's name where it stands for a call: not the function's own name assigned its
    // result.
    const Routine *routineAt(const Token &token) const {
        const auto found = symbols_.find(token.text);
        if (token.kind != TokenKind::Identifier || found == symbols_.end() ||
            found->second.kind != Name::Kind::Routine)
            return nullptr;
        if (found->second.symbol == routine_ && ahead(1).isSymbol(":="))
            return nullptr;
        return &program_.routines[std::size_t(found->second.symbol)];
    }

    CallStatement parseCallStatement(const Routine &routine) {
        const Token &name = take();
        const int number = int(&routine - program_.routines.data());
        return CallStatement{parseArguments(name, number)};
    }

    // exit leaves the routine; a function gives what its name holds.
    Return parseExit() {
        const Token &word = take();
        if (routine_ == NoRoutine)
            fail(word, FaultKind::ExitOutsideRoutine);
        if (current().isSymbol("("))
            fail(current(), FaultKind::ExitValueUnsupported);
        return Return{};
    }

    ClearScreen parseClearScreen() {
        const Token &word = take();
        if (!crt_)
            fail(word, FaultKind::ClearScreenWithoutCrt);
        return ClearScreen{};
    }

    // A reference to a variable or an element, not to a constant, as an assignment's target.
    static Target targetOf(Expression &reference) {
        Target target{Variable{}, reference.place};
        if (auto *element = std::get_if<Element>(&reference.node))
            target.cell = std::move(*element);
        else
            target.cell = std::get<Variable>(std::move(reference.node));
        return target;
    }

    // Expressions, by Pascal's precedence: relations below sums, sums below products.

    ExpressionPointer parseCondition() {
        return parseExpressionOf(Type::Boolean, FaultKind::ConditionExpected);
    }

    ExpressionPointer parseInteger() {
        return parseExpressionOf(Type::Integer, FaultKind::IntegerExpected);
    }

    // An expression that must be of `type`; one of the other type is the fault at its start.
    ExpressionPointer parseExpressionOf(Type type, FaultKind otherwise) {
        const Token &at = current();
        auto e = parseExpression();
        if (e->type != type)
            fail(at, otherwise);
        return e;
    }

    ExpressionPointer parseExpression() {
        const NestingGuard nesting = deeper();
        auto left = parseSimple();
        const std::optional<BinaryOperator> relation = relationAt(current());
        if (!relation)
            return left;
        const Token &op = take();
        auto right = parseSimple();
        return binary(op, *relation, std::move(left), std::move(right));
    }

    ExpressionPointer parseSimple() {
        auto left = parseTerm();
        while (const std::optional<BinaryOperator> op = addingAt(current())) {
            const Token &at = take();
            auto right = parseTerm();
            left = binary(at, *op, std::move(left), std::move(right));
        }
        return left;
    }

    ExpressionPointer parseTerm() {
        auto left = parseFactor();
        for (;;) {
            if (current().isSymbol("/"))
                fail(current(), FaultKind::RealDivision);
            const std::optional<BinaryOperator> op = multiplyingAt(current());
            if (!op)
                return left;
            const Token &at = take();
            auto right = parseFactor();
            left = binary(at, *op, std::move(left), std::move(right));
        }
    }

    ExpressionPointer parseFactor() {
        const Token &token = current();
        if (token.kind == TokenKind::Number) {
            take();
            return node(token, Number{token.value});
        }
        if (token.isSymbol("(")) {
            take();
            auto e = parseExpression();
            expectSymbol(")");
            return e;
        }
        if (token.isSymbol("-") || token.isSymbol("+")) {
            const NestingGuard nesting = deeper();
            take();
            auto operand = parseFactor();
            requireType(*operand, Type::Integer, token);
            if (token.isSymbol("+"))
                return operand;
            return unary(token, UnaryOperator::Negate, std::move(operand));
        }
        if (token.isWord("not")) {
            const NestingGuard nesting = deeper();
            take();
            auto operand = parseFactor();
            requireType(*operand, Type::Boolean, token);
            return unary(token, UnaryOperator::Not, std::move(operand));
        }
        if (token.isWord("true") || token.isWord("false")) {
            take();
            return node(token, Number{token.isWord("true") ? 1 : 0}, Type::Boolean);
        }
        if (const std::optional<UnaryOperator> function = functionAt(token))
            return parseFunction(token, *function);
        if (const std::optional<UnaryOperator> cast = castAt(token))
            return parseCast(token, *cast);
        if (token.kind == TokenKind::Identifier && !isKeyword(token.text)) {
            refuseFeature(token);
            take();
            const auto found = symbols_.find(token.text);
            if (found != symbols_.end() && found->second.kind == Name::Kind::Routine)
                return parseCallExpression(token, found->second);
            return variableReference(token);
        }
        if (token.kind == TokenKind::String)
            fail(token, FaultKind::StringInExpression);
        failAt(token, FaultKind::ExpectedOperand);
    }

    static std::optional<UnaryOperator> functionAt(const Token &token) {
        if (token.isWord("abs"))
            return UnaryOperator::Abs;
        if (token.isWord("sqr"))
            return UnaryOperator::Square;
        if (token.isWord("odd"))
            return UnaryOperator::Odd;
        return std::nullopt;
    }

    // integer(x) or longint(x), where the program has not named something of its own so.
    std::optional<UnaryOperator> castAt(const Token &token) const {
        if (!ahead(1).isSymbol("(") || symbols_.count(token.text) != 0)
            return std::nullopt;
        if (token.isWord("integer"))
            return UnaryOperator::ToInteger;
        if (token.isWord("longint"))
            return UnaryOperator::ToLongint;
        return std::nullopt;
    }

    // A cast takes a number or a truth value, as Free Pascal's ordinal casts do.
    ExpressionPointer parseCast(const Token &name, UnaryOperator cast) {
        const NestingGuard nesting = deeper();
        take();
        expectSymbol("(");
        auto argument = parseExpression();
        expectSymbol(")");
        return unary(name, cast, std::move(argument));
    }

    // abs(x), sqr(x), odd(x): one integer argument in parentheses.
    ExpressionPointer parseFunction(const Token &name, UnaryOperator function) {
        const NestingGuard nesting = deeper();
        take();
        expectSymbol("(");
        auto argument = parseInteger();
        expectSymbol(")");
        return unary(name, function, std::move(argument));
    }

    // A name just taken: a constant's value, a variable, or an array's element with its index.
    ExpressionPointer variableReference(const Token &name) {
        const auto found = symbols_.find(name.text);
        if (found == symbols_.end())
            fail(name, FaultKind::UnknownName, {name.spelling});
        const Name &symbol = found->second;
        switch (symbol.kind) {
            case Name::Kind::Constant:
                return node(name, Number{symbol.value});
            case Name::Kind::Variable:
                if (current().isSymbol("["))
                    fail(current(), FaultKind::NotAnArray, {symbol.spelling});
                return node(name, Variable{symbol.symbol}, symbol.type.type);
            case Name::Kind::Array:
                break;
            case Name::Kind::ArrayType:
            case Name::Kind::Routine:
                fail(name, FaultKind::NotAVariable, {symbol.spelling});
        }
        return elementReference(name, symbol);
    }

    // An array's name just taken, its index to follow; a grid's two, as A[i, j] or A[i][j].
    ExpressionPointer elementReference(const Token &name, const Name &symbol) {
        if (!current().isSymbol("["))
            fail(name, FaultKind::IndexMissing, {symbol.spelling});
        take();
        auto index = parseInteger();
        const bool grid = program_.symbols[std::size_t(symbol.symbol)].isGrid();
        ExpressionPointer column;
        if (current().isSymbol(",") || (current().isSymbol("]") && ahead(1).isSymbol("["))) {
            if (!grid)
                fail(current(), FaultKind::SecondIndexOnArray, {symbol.spelling});
            if (take().isSymbol("]"))
                take();
            column = parseInteger();
        } else if (grid) {
            fail(name, FaultKind::ColumnIndexMissing, {symbol.spelling});
        }
        expectSymbol("]");
        return makeElement(placeOf(name), symbol.symbol, std::move(index), symbol.type.type, false,
                           std::move(column));
    }

    // The operators of each level of precedence, each read once here from its token.
    static std::optional<BinaryOperator> relationAt(const Token &token) {
        if (token.kind != TokenKind::Symbol)
            return std::nullopt;
        static const std::map<std::string, BinaryOperator, std::less<>> Relations = {
            {"=", BinaryOperator::Equal},        {"<>", BinaryOperator::NotEqual},
            {"<", BinaryOperator::Less},         {">", BinaryOperator::Greater},
            {"<=", BinaryOperator::LessOrEqual}, {">=", BinaryOperator::GreaterOrEqual}};
        const auto found = Relations.find(token.text);
        return found == Relations.end() ? std::nullopt : std::optional(found->second);
    }

    static std::optional<BinaryOperator> addingAt(const Token &token) {
        if (token.isSymbol("+"))
            return BinaryOperator::Add;
        if (token.isSymbol("-"))
            return BinaryOperator::Subtract;
        if (token.isWord("or"))
            return BinaryOperator::Or;
        return std::nullopt;
    }

    static std::optional<BinaryOperator> multiplyingAt(const Token &token) {
        if (token.isSymbol("*"))
            return BinaryOperator::Multiply;
        if (token.isWord("div"))
            return BinaryOperator::Div;
        if (token.isWord("mod"))
            return BinaryOperator::Mod;
        if (token.isWord("and"))
            return BinaryOperator::And;
        return std::nullopt;
    }

    // What an operator's operands must be, and what it gives. (Pascal's and and or on numbers
    // work bit by bit, which the exam's tasks do not use.)
    static Type operandType(BinaryOperator op) {
        switch (op) {
            case BinaryOperator::And:
            case BinaryOperator::Or:
                return Type::Boolean;
            case BinaryOperator::Add:
            case BinaryOperator::Subtract:
            case BinaryOperator::Multiply:
            case BinaryOperator::Div:
            case BinaryOperator::Mod:
            case BinaryOperator::FloorDiv:
            case BinaryOperator::FloorMod:
            case BinaryOperator::Equal:
            case BinaryOperator::NotEqual:
            case BinaryOperator::Less:
            case BinaryOperator::Greater:
            case BinaryOperator::LessOrEqual:
            case BinaryOperator::GreaterOrEqual:
                break;
        }
        return Type::Integer;
    }

    static Type resultType(UnaryOperator op) {
        switch (op) {
            case UnaryOperator::Negate:
            case UnaryOperator::Abs:
            case UnaryOperator::Square:
            case UnaryOperator::ToInteger:
            case UnaryOperator::ToLongint:
                return Type::Integer;
            case UnaryOperator::Not:
            case UnaryOperator::Odd:
                break;
        }
        return Type::Boolean;
    }

    static bool isRelation(BinaryOperator op) {
        return resultType(op) == Type::Boolean && operandType(op) == Type::Integer;
    }

    static Type resultType(BinaryOperator op) {
        switch (op) {
            case BinaryOperator::Add:
            case BinaryOperator::Subtract:
            case BinaryOperator::Multiply:
            case BinaryOperator::Div:
            case BinaryOperator::Mod:
            case BinaryOperator::FloorDiv:
            case BinaryOperator::FloorMod:
                return Type::Integer;
            case BinaryOperator::Equal:
            case BinaryOperator::NotEqual:
            case BinaryOperator::Less:
            case BinaryOperator::Greater:
            case BinaryOperator::LessOrEqual:
            case BinaryOperator::GreaterOrEqual:
            case BinaryOperator::And:
            case BinaryOperator::Or:
                break;
        }
        return Type::Boolean;
    }

    template <class Node>
    static ExpressionPointer node(const Token &at, Node kind, Type type = Type::Integer) {
        return makeExpression(placeOf(at), std::move(kind), type);
    }

    static void requireType(const Expression &e, Type type, const Token &op) {
        program::requireType(e, type, placeOf(op), op.text);
    }

    static void limitDepth(Expression &e, const Token &at, int deepestOperand) {
        program::limitDepth(e, placeOf(at), deepestOperand);
    }

    static ExpressionPointer unary(const Token &at, UnaryOperator op, ExpressionPointer operand) {
        return makeUnary(placeOf(at), op, std::move(operand), resultType(op));
    }

    // A relation compares two numbers or two truth values; the other operators have operands
    // of one type each.
    ExpressionPointer binary(const Token &at, BinaryOperator op, ExpressionPointer left,
                             ExpressionPointer right) const {
        const Type operands = isRelation(op) ? left->type : operandType(op);
        ExpressionPointer e = makeBinary(placeOf(at), at.text, op, std::move(left),
                                         std::move(right), operands, resultType(op));
        orderOperands(std::get<Binary>(e->node));
        return e;
    }

    // Free Pascal works out the operands left to right, but for a comparison whose left side
    // is a variable or an element (which it compares as it stands in memory) and whose right
    // side is a call, or abs or sqr of one, its code generator makes the call first, unless
    // the left is an integer that must first be widened to the call's longint. Found with
    // range and overflow checks on, by functions that change the variable on the left; the
    // other operators keep the left first there.
    void orderOperands(Binary &e) const {
        if (!isRelation(e.op))
            return;
        const Call *call = std::get_if<Call>(&e.right->node);
        if (const auto *wrapped = std::get_if<Unary>(&e.right->node);
            wrapped != nullptr &&
            (wrapped->op == UnaryOperator::Abs || wrapped->op == UnaryOperator::Square))
            call = std::get_if<Call>(&wrapped->operand->node);
        const std::optional<IntegerType> left = cellType(*e.left);
        if (call == nullptr || !left)
            return;
        const ValueType &result = program_.routines[std::size_t(call->routine)].resultType;
        e.rightFirst = !(*left == IntegerType::Integer && result.integer == IntegerType::Longint);
    }

    // The integer type of a variable or an element; none for anything else.
    std::optional<IntegerType> cellType(const Expression &e) const {
        int symbol = 0;
        if (const auto *variable = std::get_if<Variable>(&e.node))
            symbol = variable->symbol;
        else if (const auto *element = std::get_if<Element>(&e.node))
            symbol = std::get<Variable>(element->array->node).symbol;
        else
            return std::nullopt;
        const ValueType &type = program_.symbols[std::size_t(symbol)].type;
        if (type.type != Type::Integer)
            return std::nullopt;
        return type.integer;
    }

    int lastLine_ = 1;
    int depth_ = 0;
    std::map<std::string, Name> symbols_;
    std::map<std::string, ArrayShape> shapes_;  // arrays' and array types' by name
    Program program_;                           // the program being built
    int routine_ = NoRoutine;                   // the routine whose body is parsed
    std::set<std::string> localNames_;          // the names it declares
    std::set<std::string> forwards_;            // routines declared forward, not yet defined
    std::vector<std::string> forVariables_;     // of the for loops around the statement parsed
    int loops_ = 0;                             // how many loops are around it
    bool crt_ = false;                          // uses crt
};

}  // namespace

Program parseProgram(const std::string &source) {
    return Parser(tokenize(source)).run();
}

}  // namespace engine::pascal
