#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display.h"
#include "pascal_program.h"
#include "source_error.h"
#include "stepper.h"

namespace engine {

// Performs a parsed program one step at a time and paints each step on a display, by the
// rules the built-in task's step table follows:
//  - a step is one executed statement; a loop's header is a step on entry and after every pass
//    of its body (for: assign or advance, then test); an if is a step for its test;
//  - the current line is the step's; the block is the loop or if whose body is running, and
//    empty for a statement outside any;
//  - the cell a step writes turns written, the cells whose values it uses turn read; a
//    variable used only as an index stays idle, and so does every variable the step does not
//    touch;
//  - the array's marks are cleared before new ones are painted, the written cell first; a
//    loop's entry clears only what the step before wrote, so what it read stays in view;
//  - the first step of a run clears the screen; writeln ends its line and leaves an empty line
//    under it, so the screen is double-spaced.
class Tracer : public Stepper {
public:
    // More steps than this in one run are taken for a loop that does not end.
    static constexpr int StepLimit = 10000;

    Tracer(const pascal::Program &program, Display &display);

    void Rewind() override;
    StepOutcome ExecuteStep() override;
    // Why the last step failed, where it failed; a run that failed is over. The fault stays
    // after the run, as the values do, until the next one begins.
    std::string failureMessage() const override;
    const std::optional<Fault> &failure() const { return failure_; }
    // The values the last run gave, by lower-cased name; none where never assigned. They stay
    // after the run, until the next one begins.
    std::optional<std::int64_t> variable(const std::string &name) const;
    std::optional<std::int64_t> element(const std::string &array, int index) const;

private:
    struct Frame {
        const pascal::Statement *statement = nullptr;
        int phase = 0;
        std::size_t next = 0;    // the next statement of a list to perform
        std::int64_t limit = 0;  // a for loop's bound, worked out on entry
    };
    // What one step did, to be painted.
    struct Effects {
        int line = 0;
        IndexSet block;
        bool loopEntry = false;
        std::optional<CellId> written;
        std::string writtenValue;
        std::vector<CellId> read;
        std::optional<std::string> output;
        bool newLine = false;
    };

    void restart();
    void forgetValues();
    StepOutcome performStatementStep(Frame frame);
    void stepIf(const pascal::Statement &s, Effects &effects);
    void stepFor(const pascal::Statement &s, bool entry, Effects &effects);
    void stepWhile(const pascal::Statement &s, bool entry, Effects &effects);
    void stepRepeat(const pascal::Statement &s, bool entry, Effects &effects);
    IndexSet enclosingBlock() const;
    static IndexSet linesOf(const pascal::Statement &statement);
    void paint(const Effects &effects);

    std::int64_t evaluate(const pascal::Expression &e, bool asIndex, Effects &effects);
    std::int64_t evaluateBinary(const pascal::Expression &e, bool asIndex, Effects &effects);
    static bool compare(const std::string &op, std::int64_t a, std::int64_t b);
    static std::int64_t negated(const pascal::Expression &e, std::int64_t value);
    static std::int64_t arithmetic(const pascal::Expression &e, std::int64_t a, std::int64_t b);
    bool test(const pascal::Expression &e, Effects &effects);
    int checkedIndex(const pascal::Expression &element, Effects &effects);
    void assign(const pascal::Expression &target, std::int64_t value, Effects &effects);
    std::string formatted(const pascal::WriteArgument &argument, Effects &effects);

    const ArrayShape &shapeOf(const std::string &key) const;
    std::optional<std::int64_t> &slot(const std::string &key, int index);
    CellId variableCell(const std::string &key) const;
    CellId elementCell(const std::string &key, int index) const;

    const pascal::Program &program_;
    Display &display_;
    std::vector<Frame> stack_;
    std::map<std::string, std::optional<std::int64_t>> variables_;
    std::map<std::string, std::vector<std::optional<std::int64_t>>> arrays_;
    std::vector<CellId> markedWritten_;
    int steps_ = 0;
    std::optional<Fault> failure_;
};

}  // namespace engine
