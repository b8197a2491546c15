#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "faults/source_error.h"
#include "program/program.h"
#include "run/run_events.h"
#include "trace/input_reader.h"

namespace engine::trace {

// Performs a parsed program, walking its tree, and tells what each step did: its line and
// block, the cells it read and wrote, what it printed, by the rules the built-in task's step
// table follows; how a step looks is made from that by run/step_view.h:
//  - a step is one executed statement; a loop's header is a step on entry and after every pass
//    of its body (for: assign or advance, then test); an if and a case are a step for their
//    test; break and continue are a step, and so is the loop's header they lead to;
//  - a step's line is its statement's (an until's for repeat's test); its block is the loop, if
//    or case whose body is running, and empty for a statement outside any;
//  - a step reads the cells whose values it uses, not those used only as an index, and writes
//    the cells it assigns; which marks that leaves, and when they clear, is the step view's;
//  - a grid's element is a cell as an array's is: A[i][j] := A[i - 1][j] + 1 writes A[i][j]
//    and reads A[i - 1][j], and i and j, used only as its indices, are not read; the row's
//    index is worked out and checked before the column's, each against its own bounds;
//  - writeln ends its line with a line break, and so does every line break a Python print
//    writes; clrscr clears the screen;
//  - after a for loop its variable shows the value that failed the test, or at its type's edge
//    its last value, and a read of it before it is assigned again is a fault, as the compiled
//    program leaves it undefined;
//  - Python's for takes the values of its range, worked out on entry, and leaves its variable
//    at the last of them; making a list writes each of its elements;
//  - C++'s for is a step on entry (its init, then its test) and after every pass (its update,
//    then its test); continue leads to the update. do ... while is a step on the do line on
//    entry and one on the while line after every pass, as repeat is, ending where its
//    condition fails. A declaration that gives a value is a step that writes every cell it
//    gives one to (an array's every element, those not listed as 0); one that gives none runs
//    no code and is no step, but its cells have no value from then on, each time it is passed,
//    as a new variable's in C++. Globals hold their values, 0 where none is given, from the
//    start. An int holds 32 bits: an operation whose result leaves them is a fault, as the
//    overflow of a signed integer is undefined in C++; x op= e works out e before x, as C++17
//    orders it; a condition printed shows as 1 or 0;
//  - a call is a step on the calling line, which reads the arguments (not a var argument, whose
//    index is worked out as any index is); the entry is a step on the routine's header, which
//    makes the frame and writes the parameters; the body's statements are steps, outside any
//    block of the caller; the return is a step on the routine's last line, or on the exit that
//    left it, which gives the result; then the calling line goes on in a step of its own that
//    takes the result, up to the next call in its expression, whose step it is, or to its end.
//    A procedure's call statement ends with its return. Calls are numbered from 1 in the order
//    made, and a call's cells are in its frame of that number; a var parameter's are the cells
//    it stands for, wherever they live. C++'s arguments are worked out from the last to the
//    first, as g++ does; its array parameter has the bounds of the array it stands for; its
//    function that gives a value and reaches its closing brace fails there;
//  - in Python the routine's header is its def line, which takes no step of its own where the
//    program passes it; a return with a value is one step on its line, which works the value
//    out; a function that falls off its end returns on its body's last line, with None; a list
//    passed is the caller's, as a var parameter's cells are;
//  - a read (readln, read, int(input()), map(int, input().split()), cin >>) is a step on its
//    line that writes the cells it fills, in order, an index worked out when its cell's turn
//    comes, and takes its characters from the input, as each language's runtime takes them:
//    Free Pascal passes blanks and line breaks, takes the word up to the next blank, and
//    readln then drops the rest of the line; Python's input() takes a whole line; cin passes
//    white space and takes a sign and digits. A word that is no number is a fault, as fpc's
//    run-time error 106 and Python's ValueError are; in C++ it stores 0 and leaves cin failed,
//    so that every later read takes nothing and writes nothing (a value past int stores its
//    bound and fails cin too). A read that finds the input at its end is a fault in every
//    language: Free Pascal and cin would go on with a value the learner never gave. A read
//    that fails has filled the cells before the one it fails at, as each language has.
class Tracer {
public:
    // More steps than this in one run are taken for a loop that does not end: enough for a
    // deep recursion or a long loop of the exam to run to its end.
    static constexpr int StepLimit = 1000000;
    // More characters than this printed in one run are taken for output that does not end:
    // no screen shows them readably, and laying them out would hold the window up.
    static constexpr std::size_t OutputLimit = 20000;
    // More calls than this nested in one another are taken for a recursion that does not end:
    // an exam's recursion goes a few dozen deep, and each frame is kept in the record's views.
    static constexpr int CallDepthLimit = 1000;
    // CPython raises RecursionError where more than this many frames would nest, the
    // program's own frame counted (sys.getrecursionlimit()); a call takes one, and print two
    // more of its own while it writes (Python 3.11, as measured with Debian's python3).
    static constexpr int PythonRecursionLimit = 1000;
    static constexpr int PythonCallLevels = 2;   // the program's frame and the new call's
    static constexpr int PythonPrintLevels = 3;  // the program's frame, print's and write's
    // A call past this much of the machine's stack, taken since the run began, is refused the
    // same way: a routine whose body nests deep takes much stack for each call, and a thread's
    // stack (8 MB on Linux) must not run out before the call limit does. A simple recursion
    // takes about 3 KB a call, so the call limit comes first; AddressSanitizer's frames take
    // twice as much, and its builds are given twice the room.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t StackBudget = std::size_t(6) << 20U;
#else
    static constexpr std::size_t StackBudget = std::size_t(3) << 20U;
#endif

    // A run longer than `stepLimit` steps fails at the step past it.
    // The run reads `input`, its lines joined by line breaks.
    Tracer(const program::Program &program, RunEvents &events, int stepLimit = StepLimit,
           std::string input = {});

    // Performs the program from its first step to its end, or to the step that fails, telling
    // each step as it goes. Every run starts with no variable assigned.
    void run();
    // Why the run failed, where it failed; empty where it did not.
    std::string failureMessage() const;
    const std::optional<Fault> &failure() const {
        return failure_;
    }

private:
    // How a statement ends: as it runs out, by a break or a continue that the loop around it
    // takes, or by an exit or a return, which the call around it takes.
    enum class Flow { Normal, Break, Continue, Return };
    // Where a symbol's cells are in this call: a global's, a local's in the frame, or for a
    // var parameter the caller's cells it stands for.
    struct Cells {
        std::vector<Value> *storage = nullptr;
        std::size_t first = 0;  // where in it the symbol's first cell is
        CellAddress address;    // the first cell's
        Value &at(int offset) const { return (*storage)[first + std::size_t(offset)]; }
    };
    // A call's own cells, and where its var parameters' cells are.
    struct Frame {
        int number = 0;
        std::vector<Value> values;      // by the symbols' slots
        std::vector<Cells> references;  // by the symbols' slots, a var parameter's
        std::vector<char> afterLoop;    // by the symbols' slots
    };
    struct Entered {
        int frame = 0;
        int routine = 0;
        std::vector<Value> arguments;
        std::vector<CellAddress> references;
    };
    // What one step did, to be told once it is done: a step that fails tells none of it.
    struct Effects {
        Place place;  // the statement's
        int line = 0;
        const IndexSet *block = nullptr;
        bool loopEntry = false;
        std::vector<std::pair<CellAddress, Value>> written;  // in the order written
        std::vector<CellAddress> read;
        std::optional<std::string> output;
        bool newLine = false;
        bool clearScreen = false;
        std::optional<Entered> entered;
        int returned = 0;  // the frame the step returns from
        Value result;
        std::optional<std::pair<std::size_t, std::size_t>> taken;  // the input's characters
    };

    void forgetValues();
    Effects beginStep(const program::Statement &statement, const IndexSet &block);
    Effects beginStep(const Place &place, int line, const IndexSet &block);
    Value call(const program::Call &c, const Place &at, Effects &effects, bool resultUsed = true);
    Frame makeFrame(const program::Call &c, Effects &effects, std::vector<Value> &arguments);
    Value leave(const program::Routine &routine, Flow flow);
    std::size_t stackUsed() const;
    Flow execute(const program::Statement &statement, const IndexSet &block);
    Flow executeAll(const std::vector<program::StatementPointer> &statements,
                    const IndexSet &block);
    void executeAssignment(const program::Statement &s, const program::Assignment &assignment,
                           const IndexSet &block);
    void executeWrite(const program::Statement &s, const program::Write &write,
                      const IndexSet &block);
    Flow executeIf(const program::Statement &s, const program::If &branch);
    Flow executeFor(const program::Statement &s, const program::For &loop);
    Flow executeWhile(const program::Statement &s, const program::While &loop);
    Flow executeRepeat(const program::Statement &s, const program::Repeat &loop);
    Flow executeCase(const program::Statement &s, const program::Case &choice);
    Flow executeRangeFor(const program::Statement &s, const program::RangeFor &loop);
    Flow executeElementFor(const program::Statement &s, const program::ElementFor &loop);
    Flow executeCFor(const program::Statement &s, const program::CFor &loop);
    static bool endsLoop(Flow body, Flow &after);
    void executeRead(const program::Statement &s, const program::Read &read, const IndexSet &block);
    void readPascal(const program::Read &read, Effects &effects);
    void readPython(const program::Read &read, Effects &effects);
    void readCpp(const program::Read &read, Effects &effects);
    void executeDeclaration(const program::Statement &s, const program::Declaration &declaration,
                            const IndexSet &block);
    template <class Perform>
    Flow executeSimple(const program::Statement &s, const IndexSet &block, Perform perform);
    bool passesFor(const program::For &loop, std::int64_t value, std::int64_t limit,
                   Effects &effects);
    void performArrayCopy(const program::ArrayCopy &copy, Effects &effects);
    void performListFill(const program::ListFill &fill, Effects &effects);
    void applyIncrement(const program::Increment &change, Effects &effects);
    void applyDeclaration(const program::Declaration &declaration, Effects &effects);
    void applyLoopPart(const program::Statement &part, Effects &effects);
    void forgetDeclared(const program::Declaration &declaration);
    static bool givesValues(const program::Declaration &declaration);
    void showStartValues();
    static IndexSet linesOf(const program::Statement &statement);
    void report(const Effects &effects);

    std::int64_t evaluate(const program::Expression &e, bool asIndex, Effects &effects);
    std::int64_t valueOf(const program::Variable &variable, const program::Place &at, bool asIndex,
                         Effects &effects);
    std::int64_t valueOf(const program::Element &element, const program::Place &at, bool asIndex,
                         Effects &effects);
    std::int64_t valueAt(const program::Element &element, int index, const program::Place &at,
                         bool asIndex, Effects &effects);
    std::int64_t evaluateUnary(const program::Unary &e, const program::Place &at, bool asIndex,
                               Effects &effects);
    std::int64_t evaluateBinary(const program::Binary &e, const program::Place &at, bool asIndex,
                                Effects &effects);
    std::int64_t combined(program::BinaryOperator op, const program::Place &at, std::int64_t a,
                          std::int64_t b) const;
    std::int64_t orOverflow(std::optional<std::int64_t> value, const program::Place &at) const;
    static Value valueOf(program::ValueType type, std::int64_t value);
    std::string spelled(program::ValueType type, std::int64_t value) const;
    bool test(const program::Expression &e, Effects &effects);
    int checkedIndex(const program::Element &element, const program::Place &at, Effects &effects);
    int checkedIndex(const program::Expression &e, bool negativeFromEnd, const std::string &name,
                     int low, int high, const program::Place &at, Effects &effects);
    std::string indexText(int number, int index) const;
    void assign(const program::Target &target, std::int64_t value, Effects &effects);
    void assignVariable(int number, const program::Place &at, std::int64_t value, Effects &effects);
    void assignElement(const program::Element &element, const program::Place &at,
                       std::int64_t value, Effects &effects);
    std::string formatted(const program::WriteArgument &argument, Effects &effects);

    const program::Symbol &symbol(int number) const;
    const program::Symbol &shapeOf(int number);
    static int arrayOf(const program::Element &element);
    Cells cells(int number);
    Value &slot(int number, int index = 0);
    std::vector<Value>::iterator cellsOf(int number);
    char &afterLoop(int number);
    CellAddress variableAddress(int number);
    CellAddress elementAddress(int number, int index);

    const program::Program &program_;
    RunEvents &events_;
    std::vector<Value> slots_;            // every symbol's cells, one after another
    std::vector<std::size_t> firstSlot_;  // by symbol
    std::vector<char> afterLoop_;  // by global: a for loop's variable, not assigned since it ended
    // The calls under way, the innermost last: a deque, so that a frame stays where it is as
    // calls come and go, and a var parameter's cells in a caller's frame stay valid.
    std::deque<Frame> frames_;
    const program::Statement *returnedAt_ = nullptr;  // the exit or return that left a routine
    int calls_ = 0;
    std::uintptr_t stackBase_ = 0;  // where the run's stack began
    int stepLimit_;
    int steps_ = 0;
    std::size_t printed_ = 0;  // characters the run has printed
    std::string inputText_;
    InputReader input_;
    bool inputFailed_ = false;  // cin failed: C++'s later reads take nothing
    std::optional<Fault> failure_;
};

}  // namespace engine::trace
