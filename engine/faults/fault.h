#pragma once

#include <string>
#include <vector>

namespace engine {

// A place in a text: its line and column, both from 1, a column one character however many
// bytes of UTF-8 it takes.
struct Place {
    int line = 1;
    int column = 1;

    bool operator==(const Place &other) const {
        return line == other.line && column == other.column;
    }
    bool operator!=(const Place &other) const { return !(*this == other); }
};

// Every fault a task's text, a typed program or its run can have. Each is worded once, in
// fault_words.cpp; the comment gives the details it carries, in order.
enum class FaultKind {
    // Reading the characters.
    UnclosedComment,
    NumberTooLarge,
    LetterAfterNumber,
    UnclosedString,
    UnknownCharacter,  // the character
    // Reading the characters of a Python program.
    UnclosedBracket,   // the bracket
    UnmatchedBracket,  // the bracket
    BracketMismatch,   // the closing bracket, the open one
    IndentMatchesNoBlock,
    TabsAndSpacesMixed,
    LeadingZeros,
    RealNumberUnsupported,
    NumberBaseUnsupported,
    EscapeByCodeUnsupported,
    // Reading the characters of a C++ program.
    DirectiveUnsupported,  // the directive's name as written
    HeaderNameExpected,
    TextAfterInclude,
    OctalNumberUnsupported,
    NumberSuffixUnsupported,  // the suffix
    DigitSeparatorUnsupported,
    CharacterLiteralUnsupported,
    EscapeUnsupported,        // the escape
    StringPrefixUnsupported,  // the prefix
    StringSuffixUnsupported,  // the suffix
    OperatorUnsupported,      // the operator
    // Reading the program: something else is due where the text holds what it found (the last
    // detail, see Fault::found).
    ExpectedProgramStart,
    ExpectedSymbol,           // the symbol, found
    ExpectedWord,             // the keyword, found
    ExpectedWordOrSemicolon,  // the keyword that closes the list, found
    ExpectedToOrDownto,       // found
    ExpectedProgramName,      // found
    ExpectedConstantName,     // found
    ExpectedVariableName,     // found
    ExpectedLoopVariable,     // found
    ExpectedOperand,          // found
    UnsupportedType,          // found
    ExpectedUnitName,         // found
    ExpectedRoutineName,      // found
    ExpectedTypeName,         // found
    // What the program says does not hold together.
    NestingTooDeep,
    ExpressionTooLong,
    AlreadyDeclared,   // the name as declared
    UnknownName,       // the name as written
    NotAnArray,        // the name as declared
    IndexMissing,      // the array's name as declared
    AssignToConstant,  // the name as declared
    EqualsForAssignment,
    NotAConstantValue,
    ConstantOutOfRange,  // the type, its low and high values
    ConstantOverflow,
    BoundsReversed,
    ElementNotInteger,
    LoopVariableNotSimple,
    ConditionExpected,
    IntegerExpected,
    RealDivision,
    StringInExpression,
    OperatorWantsNumbers,     // the operator
    OperatorWantsConditions,  // the operator
    UnitUnsupported,          // the unit as written
    FeatureUnsupported,       // the word of Free Pascal that starts it, lower-cased
    MatrixUnsupported,
    LoopVariableAssigned,  // the variable as declared
    LoopVariableReused,    // the variable as declared
    ArraysDiffer,          // the two arrays as declared
    CaseRangeReversed,
    CaseLabelRepeated,
    JumpOutsideLoop,  // break or continue
    ClearScreenWithoutCrt,
    // Procedures and functions.
    NestedRoutine,
    LocalTypeUnsupported,
    TypeNotArray,
    ProcedureWithResult,
    ParameterKindUnsupported,  // the word: const, out or constref
    ArrayParameterNeedsType,
    DefaultArgumentUnsupported,
    RoutineHeaderDiffers,   // the routine as declared
    RoutineNotDefined,      // the routine as declared
    ArgumentCountWrong,     // the routine as declared, how many parameters it has
    ArgumentNotAVariable,   // the parameter as declared
    ArgumentTypeDiffers,    // the parameter as declared
    ProcedureInExpression,  // the procedure as declared
    NotAVariable,           // the name as declared
    ExitOutsideRoutine,
    ExitValueUnsupported,
    // What a Python program says that the tracer does not follow.
    PythonFeatureUnsupported,  // what is refused: a word, a mark, or a name for it
    ExpectedIndentedBlock,
    UnexpectedIndent,
    StatementWithoutEffect,
    NotAList,     // the name
    NameIsAList,  // the name
    ListSizeNotNumber,
    ListMadeTwice,          // the list's name
    ListMadeInsideBlock,    // the list's name
    ListUsedBeforeMade,     // the list's name
    TypeOfVariableChanged,  // the variable
    PrintArgumentUnknown,   // the keyword argument's name
    PrintTextNotString,
    RangeArgumentsWrong,
    NumberPastPythonRange,
    // Python's functions.
    PythonNameIsRoutine,           // the name
    PythonNotARoutine,             // the name
    PythonRoutineRedefined,        // the function's name
    PythonRoutineUndefined,        // the function's name
    PythonCalledBeforeDef,         // the function's name
    PythonGlobalAfterUse,          // the name
    PythonResultTypeChanged,       // the function's name
    PythonListArgumentExpected,    // the parameter
    PythonNumberArgumentExpected,  // the parameter
    PythonNoResult,                // the function's name
    PythonListLengthsDiffer,       // the parameter
    // What a C++ program says that the tracer does not follow, or that g++ does not compile.
    CppFeatureUnsupported,  // what is refused: a word, a mark, or a name for it
    HeaderUnsupported,      // the header's name
    IncludeMissing,
    NamespaceMissing,  // the name as written
    MainMissing,
    NumberPastInt,
    ArraySizeWrong,
    TooManyInitializers,  // the array's name
    CppStatementWithoutEffect,
    NameHidden,  // the name
    // Two-dimensional arrays.
    SecondIndexOnArray,  // the array as declared
    ColumnIndexMissing,  // the grid as declared
    RowsDiffer,          // the list
    GridRowUnsupported,  // the grid as declared
    // The run.
    Unassigned,             // the variable as declared
    LoopVariableAfterLoop,  // the variable as declared
    ElementUnassigned,      // the array as declared, the index
    IndexOutOfRange,        // the index, the array as declared, its low and high bounds
    DivisionByZero,
    Overflow,
    ValueOutOfRange,      // the value, the type, its low and high values
    StepLimit,            // the most steps a run takes
    OutputLimit,          // the most characters a run prints
    ListIndexOutOfRange,  // the index, the list, its size
    RangeStepZero,
    PythonOverflow,
    CppOverflow,
    CallsTooDeep,      // the most calls a run nests
    ResultUnassigned,  // the function as declared
    CppReturnMissing,  // the function, which reached its closing brace
    // The run of Python's functions.
    PythonRecursionLimit,   // the most frames CPython nests, the program's own counted
    PythonNoneUsed,         // the function
    PythonLocalUnassigned,  // the variable
    // Reading the input.
    InputExhausted,   // what the read waits for: "число" or "строку"
    InputNotNumber,   // the word as the input holds it, the input's line
    InputCountWrong,  // the input's line, how many numbers it holds, how many are read
    // The task's file.
    NotText,         // the code of the byte that no text holds
    TextTooLong,     // the most kilobytes
    ProgramTooLong,  // the most lines
    HeadingUnclosed,
    HintLineWrong,
    HintCommaMissing,
    HintNumbersMissing,
    OptionNumberMissing,  // the option's number
    OptionNotIntegers,
    OptionsNotFour,
    OptionsWithoutArray,
    OptionLengthWrong,  // the option's number, its count of values, the array, its size
    // What the window has room for.
    TooManyCells,  // how many variables and elements there are, the most there is room for
};

// Kept the last kind above, for the check that each kind is worded.
constexpr FaultKind LastFaultKind = FaultKind::TooManyCells;

// What stands at a fault's place where something else is due: a token, whose text is the last
// detail; the end of the text; a string, which is not told apart by its text; or the end of a
// line, where a Python statement ends.
enum class Found { Token, EndOfText, String, EndOfLine };

// A fault as a value: what it is, where, and the names and values involved, as the program
// spells them; the words the learner reads are made from it by describe().
struct Fault {
    FaultKind kind = FaultKind::UnknownName;
    Place place;
    std::vector<std::string> details;
    Found found = Found::Token;

    bool operator==(const Fault &other) const {
        return kind == other.kind && place == other.place && details == other.details &&
               found == other.found;
    }
};

// The fault in Russian, as the learner reads it, without its place.
std::string describe(const Fault &fault);
// The line the screen shows at the end of a run that failed.
std::string describeFailedRun(const Fault &fault);

}  // namespace engine
