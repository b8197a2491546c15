#include "trace/tracer.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <variant>

#include "program/integers.h"

namespace engine::trace {

namespace {

using program::BinaryOperator;
using program::Expression;
using program::Overloaded;
using program::Statement;

// Where the stack stands now: the frame's own address, which a sanitizer's stack of its own
// does not move.
std::uintptr_t stackHere() {
#if defined(__GNUC__) || defined(__clang__)
    const void *here = __builtin_frame_address(0);
#else
    volatile char local = 0;
    const void *here = &local;
#endif
    // Only an integer tells two places of the stack apart without comparing unrelated pointers.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    return reinterpret_cast<std::uintptr_t>(here);
}

[[noreturn]] void fail(const Place &at, FaultKind kind, std::vector<std::string> details = {}) {
    throw SourceError({kind, at, std::move(details)});
}

void requireInRange(const Place &at, program::ValueType type, std::int64_t value) {
    if (type.type == program::Type::Boolean)
        return;
    const program::IntegerRange &range = program::rangeOf(type.integer);
    if (!range.contains(value))
        fail(at, FaultKind::ValueOutOfRange,
             {std::to_string(value), range.name, std::to_string(range.low),
              std::to_string(range.high)});
}

}  // namespace

Tracer::Tracer(const program::Program &program, RunEvents &events, int stepLimit, std::string input)
    : program_(program), events_(events), stepLimit_(stepLimit), inputText_(std::move(input)) {}

// A fault ends the run where it happens, however deep in the program's statements: the step
// it stops is told as failed, and nothing after it runs.
void Tracer::run() {
    forgetValues();
    steps_ = 0;
    printed_ = 0;
    input_ = InputReader(inputText_);
    inputFailed_ = false;
    frames_.clear();
    calls_ = 0;
    stackBase_ = stackHere();
    const IndexSet outside;
    try {
        execute(*program_.body, outside);
    } catch (const SourceError &error) {
        failure_ = error.fault;
        events_.failed(error.fault);
    }
}

// A run begins with no variable assigned, so that reading one before it is assigned is caught;
// each symbol has a slot a cell, its values from the start in them.
void Tracer::forgetValues() {
    failure_.reset();
    afterLoop_.assign(program_.symbols.size(), 0);
    firstSlot_.clear();
    slots_.clear();
    for (const program::Symbol &declared : program_.symbols) {
        firstSlot_.push_back(slots_.size());
        slots_.resize(slots_.size() + std::size_t(declared.size()));
        std::transform(declared.starts.begin(), declared.starts.end(),
                       slots_.begin() + std::ptrdiff_t(firstSlot_.back()),
                       [&declared](std::int64_t start) { return valueOf(declared.type, start); });
    }
}

// The values cells hold from the start, shown with the run's first step.
void Tracer::showStartValues() {
    for (std::size_t s = 0; s < program_.symbols.size(); ++s) {
        const program::Symbol &declared = program_.symbols[s];
        if (declared.owner != program::Symbol::NoOwner)
            continue;
        for (std::size_t n = 0; n < declared.starts.size(); ++n)
            events_.cellHolds({0, int(s), int(n)}, valueOf(declared.type, declared.starts[n]));
    }
}

// An overflow past 64 bits is a fault at the operator, as the compiled program's is; Python's
// integers have no bound, and there the fault is the tracer's limit, which says so.
// C++'s int holds 32 bits, and a result past them is undefined: a fault too.
std::int64_t Tracer::orOverflow(std::optional<std::int64_t> value, const Place &at) const {
    if (program_.language == program::Language::Cpp &&
        (!value || !program::rangeOf(program::IntegerType::Longint).contains(*value)))
        fail(at, FaultKind::CppOverflow);
    if (!value)
        fail(at, program_.language == program::Language::Python ? FaultKind::PythonOverflow
                                                                : FaultKind::Overflow);
    return *value;
}

// A number, or a condition's truth where the cell holds one.
Value Tracer::valueOf(program::ValueType type, std::int64_t value) {
    if (type.type == program::Type::Boolean)
        return value != 0;
    return value;
}

// As the program prints a value.
std::string Tracer::spelled(program::ValueType type, std::int64_t value) const {
    return engine::spelled(valueOf(type, value), program_.language);
}

std::string Tracer::failureMessage() const {
    if (!failure_)
        return {};
    return describeFailedRun(*failure_);
}

const program::Symbol &Tracer::symbol(int number) const {
    return program_.symbols[std::size_t(number)];
}

// An array passed by reference has the bounds of the array it stands for: a C++ array
// parameter takes any array, as a pointer to its first element.
const program::Symbol &Tracer::shapeOf(int number) {
    const program::Symbol &declared = symbol(number);
    if (!declared.isArray || !declared.byReference)
        return declared;
    return symbol(cells(number).address.symbol);
}

// The array an index is applied to: the parsers apply indices to arrays' names alone.
int Tracer::arrayOf(const program::Element &element) {
    return std::get<program::Variable>(element.array->node).symbol;
}

// A routine's symbol is the innermost call's: only a routine's own body uses its names.
Tracer::Cells Tracer::cells(int number) {
    const program::Symbol &declared = symbol(number);
    if (declared.owner == program::Symbol::NoOwner)
        return {&slots_, firstSlot_[std::size_t(number)], {0, number, 0}};
    Frame &frame = frames_.back();
    if (declared.byReference)
        return frame.references[std::size_t(declared.slot)];
    return {&frame.values, std::size_t(declared.slot), {frame.number, number, 0}};
}

// The value a cell holds, or is to hold; an element's `index` is within the array's bounds.
Value &Tracer::slot(int number, int index) {
    return cells(number).at(index - symbol(number).low);
}

// The first of a symbol's cells, an array's first element's.
std::vector<Value>::iterator Tracer::cellsOf(int number) {
    const Cells found = cells(number);
    return found.storage->begin() + std::ptrdiff_t(found.first);
}

char &Tracer::afterLoop(int number) {
    const program::Symbol &declared = symbol(number);
    if (declared.owner == program::Symbol::NoOwner)
        return afterLoop_[std::size_t(number)];
    return frames_.back().afterLoop[std::size_t(declared.slot)];
}

CellAddress Tracer::variableAddress(int number) {
    return cells(number).address;
}

// An element passed by reference lives where the caller's does.
CellAddress Tracer::elementAddress(int number, int index) {
    CellAddress address = cells(number).address;
    address.offset += index - symbol(number).low;
    return address;
}

// A step of `statement`, counted before it does anything: the one past the limit fails
// whole. `block` is the lines of the loop, if or case whose body it stands in.
Tracer::Effects Tracer::beginStep(const Statement &statement, const IndexSet &block) {
    return beginStep(statement.place, statement.firstLine, block);
}

Tracer::Effects Tracer::beginStep(const Place &place, int line, const IndexSet &block) {
    if (++steps_ > stepLimit_)
        fail(place, FaultKind::StepLimit, {std::to_string(stepLimit_)});
    Effects effects;
    effects.place = place;
    effects.line = line;
    effects.block = &block;
    return effects;
}

// Statements that only hold others (begin ... end, an empty statement) take no step of their
// own; the rest take one or more, each told when it is done.
Tracer::Flow Tracer::execute(const Statement &statement, const IndexSet &block) {
    const Statement &s = statement;
    return std::visit(
        Overloaded{
            [&](const program::Assignment &node) {
                executeAssignment(s, node, block);
                return Flow::Normal;
            },
            [&](const program::Compound &node) { return executeAll(node.statements, block); },
            [&](const program::If &node) { return executeIf(s, node); },
            [&](const program::For &node) { return executeFor(s, node); },
            [&](const program::While &node) { return executeWhile(s, node); },
            [&](const program::Repeat &node) { return executeRepeat(s, node); },
            [&](const program::Write &node) {
                executeWrite(s, node, block);
                return Flow::Normal;
            },
            [](const program::Empty &) { return Flow::Normal; },
            [&](const program::Case &node) { return executeCase(s, node); },
            [&](const program::Increment &node) {
                return executeSimple(s, block,
                                     [&](Effects &effects) { applyIncrement(node, effects); });
            },
            // Break and continue do nothing but leave: the loop around them takes them.
            [&](const program::Break &) {
                executeSimple(s, block, [](Effects &) {});
                return Flow::Break;
            },
            [&](const program::Continue &) {
                executeSimple(s, block, [](Effects &) {});
                return Flow::Continue;
            },
            [&](const program::ClearScreen &) {
                return executeSimple(s, block,
                                     [](Effects &effects) { effects.clearScreen = true; });
            },
            [&](const program::ArrayCopy &node) {
                return executeSimple(s, block,
                                     [&](Effects &effects) { performArrayCopy(node, effects); });
            },
            [&](const program::RangeFor &node) { return executeRangeFor(s, node); },
            [&](const program::ElementFor &node) { return executeElementFor(s, node); },
            [&](const program::ListFill &node) {
                return executeSimple(s, block,
                                     [&](Effects &effects) { performListFill(node, effects); });
            },
            [&](const program::Declaration &node) {
                executeDeclaration(s, node, block);
                return Flow::Normal;
            },
            [&](const program::CallStatement &node) {
                Effects effects = beginStep(s, block);
                call(node.call, s.place, effects, false);
                // A procedure's call is over with its return: the calling line has nothing to
                // take; a function's value left unused is taken by a step of its own.
                if (program_.routines[std::size_t(node.call.routine)].isFunction())
                    report(effects);
                return Flow::Normal;
            },
            [&](const program::Return &) {
                returnedAt_ = &s;
                return Flow::Return;
            },
            [&](const program::CFor &node) { return executeCFor(s, node); },
            [&](const program::Read &node) {
                executeRead(s, node, block);
                return Flow::Normal;
            },
        },
        statement.node);
}

// In order, until one breaks out or goes on to the loop's next pass.
Tracer::Flow Tracer::executeAll(const std::vector<program::StatementPointer> &statements,
                                const IndexSet &block) {
    for (const program::StatementPointer &statement : statements) {
        const Flow flow = execute(*statement, block);
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

// One step that does all the statement does.
template <class Perform>
Tracer::Flow Tracer::executeSimple(const Statement &s, const IndexSet &block, Perform perform) {
    Effects effects = beginStep(s, block);
    perform(effects);
    report(effects);
    return Flow::Normal;
}

void Tracer::executeAssignment(const Statement &s, const program::Assignment &assignment,
                               const IndexSet &block) {
    Effects effects = beginStep(s, block);
    assign(assignment.target, evaluate(*assignment.value, false, effects), effects);
    report(effects);
}

void Tracer::executeWrite(const Statement &s, const program::Write &write, const IndexSet &block) {
    Effects effects = beginStep(s, block);
    effects.output = std::string();
    try {
        for (const program::WriteArgument &argument : write.arguments)
            *effects.output += formatted(argument, effects);
    } catch (const SourceError &) {
        // Pascal writes each argument as soon as it is worked out, and so does C++'s <<, so
        // what came before the faulty one is on the screen; Python's print works all of them
        // out first.
        if (!effects.output->empty() && program_.language != program::Language::Python)
            events_.printed(*effects.output);
        throw;
    }
    // CPython's print nests two levels of calls of its own, and fails where they do not fit.
    if (program_.language == program::Language::Python &&
        int(frames_.size()) + PythonPrintLevels > PythonRecursionLimit)
        fail(s.place, FaultKind::PythonRecursionLimit, {std::to_string(PythonRecursionLimit)});
    effects.newLine = write.newLine;
    report(effects);
}

void Tracer::executeRead(const Statement &s, const program::Read &read, const IndexSet &block) {
    Effects effects = beginStep(s, block);
    const std::size_t from = input_.position();
    if (!read.prompt.empty())
        effects.output = read.prompt;
    try {
        if (program_.language == program::Language::Pascal)
            readPascal(read, effects);
        else if (program_.language == program::Language::Python)
            readPython(read, effects);
        else
            readCpp(read, effects);
    } catch (const SourceError &) {
        // input() has written its prompt before it finds what it reads wrong, and every
        // language has filled the cells before the one that fails.
        if (!read.prompt.empty())
            events_.printed(read.prompt);
        for (const auto &[cell, value] : effects.written) events_.cellWritten(cell, value);
        events_.inputTaken(from, input_.position());
        throw;
    }
    effects.taken = std::make_pair(from, input_.position());
    report(effects);
}

void Tracer::readPascal(const program::Read &read, Effects &effects) {
    for (const program::Target &target : read.targets) {
        const std::optional<InputReader::Taken> word = input_.takePascalWord();
        if (!word)
            fail(target.place, FaultKind::InputExhausted, {"число"});
        const Converted number = pascalInteger(word->text);
        if (number.outcome != Converted::Outcome::Number)
            fail(target.place, FaultKind::InputNotNumber,
                 {word->text, std::to_string(input_.lineAt(word->from))});
        assign(target, number.value, effects);
    }
    if (read.newLine)
        input_.dropLine();
}

// The line is read and its numbers made before any target takes one, as Python unpacks them.
void Tracer::readPython(const program::Read &read, Effects &effects) {
    const std::optional<InputReader::Taken> line = input_.takeLine();
    const Place &at = read.targets.front().place;
    if (!line)
        fail(at, FaultKind::InputExhausted, {"строку"});
    const std::string lineNumber = std::to_string(input_.lineAt(line->from));
    const std::vector<std::string_view> words =
        read.split ? pythonSplit(line->text) : std::vector<std::string_view>{line->text};
    std::vector<std::int64_t> values;
    // Unpacking takes one number past the targets, to find that there are too many.
    for (std::size_t n = 0; n < words.size() && n <= read.targets.size(); ++n) {
        const Converted number = pythonInt(words[n]);
        if (number.outcome == Converted::Outcome::NotNumber)
            fail(at, FaultKind::InputNotNumber, {std::string(words[n]), lineNumber});
        if (number.outcome == Converted::Outcome::TooLarge)
            fail(at, FaultKind::PythonOverflow);
        values.push_back(number.value);
    }
    if (values.size() != read.targets.size())
        fail(at, FaultKind::InputCountWrong,
             {lineNumber, std::to_string(words.size()), std::to_string(read.targets.size())});
    for (std::size_t n = 0; n < values.size(); ++n) assign(read.targets[n], values[n], effects);
}

// Each cell's index is worked out before its read, as C++17 orders a >> b, and is checked
// even where cin has failed and the read takes nothing.
void Tracer::readCpp(const program::Read &read, Effects &effects) {
    for (const program::Target &target : read.targets) {
        if (const auto *element = std::get_if<program::Element>(&target.cell))
            checkedIndex(*element, target.place, effects);
        if (inputFailed_)
            continue;
        const std::optional<InputReader::Taken> taken = input_.takeCppNumber();
        if (!taken)
            fail(target.place, FaultKind::InputExhausted, {"число"});
        const Converted number = cppInt(taken->text);
        inputFailed_ = number.outcome != Converted::Outcome::Number;
        assign(target, number.value, effects);
    }
}

// The test is the if's step; the branch it chooses runs inside the if's block.
Tracer::Flow Tracer::executeIf(const Statement &s, const program::If &branch) {
    const IndexSet lines = linesOf(s);
    Effects effects = beginStep(s, lines);
    const bool taken = test(*branch.condition, effects);
    report(effects);
    if (taken)
        return execute(*branch.thenBranch, lines);
    if (branch.elseBranch)
        return execute(*branch.elseBranch, lines);
    return Flow::Normal;
}

// On entry the variable takes its first value and the bound is worked out once, and must be a
// value of the variable's type; after each pass the variable moves on by one. Either way the
// test follows, and the body if it passes. The variable then shows the value that failed the
// test, but at its type's edge, where there is no value past the bound, the loop just ends;
// either way the program may not read it until it is assigned again, as in Free Pascal, where
// it is undefined. After a break it keeps the value it had.
Tracer::Flow Tracer::executeFor(const Statement &s, const program::For &loop) {
    const int name = loop.variable.symbol;
    const IndexSet lines = linesOf(s);
    Effects entry = beginStep(s, lines);
    entry.loopEntry = true;
    std::int64_t value = evaluate(*loop.first, false, entry);
    const std::int64_t limit = evaluate(*loop.last, false, entry);
    requireInRange(loop.last->place, symbol(name).type, limit);
    bool passes = passesFor(loop, value, limit, entry);
    report(entry);
    Flow after = Flow::Normal;
    while (passes) {
        if (endsLoop(execute(*loop.body, lines), after))
            return after;
        Effects next = beginStep(s, lines);
        value = numberIn(slot(name)).value_or(0) + (loop.downto ? -1 : 1);
        if (!program::rangeOf(symbol(name).type.integer).contains(value)) {
            afterLoop(name) = 1;
            report(next);
            return Flow::Normal;
        }
        passes = passesFor(loop, value, limit, next);
        report(next);
    }
    return Flow::Normal;
}

// Whether the body's pass ends the loop, and how the loop then ends: a break leaves the loop
// alone, a return the routine too.
bool Tracer::endsLoop(Flow body, Flow &after) {
    after = body == Flow::Return ? Flow::Return : Flow::Normal;
    return body == Flow::Break || body == Flow::Return;
}

// The variable takes `value`, and the test whether the body runs with it.
bool Tracer::passesFor(const program::For &loop, std::int64_t value, std::int64_t limit,
                       Effects &effects) {
    assignVariable(loop.variable.symbol, loop.variablePlace, value, effects);
    const bool passes = loop.downto ? value >= limit : value <= limit;
    if (!passes)
        afterLoop(loop.variable.symbol) = 1;
    return passes;
}

// The test is a step on entry and after every pass.
Tracer::Flow Tracer::executeWhile(const Statement &s, const program::While &loop) {
    const IndexSet lines = linesOf(s);
    Flow after = Flow::Normal;
    for (bool entry = true;; entry = false) {
        Effects effects = beginStep(s, lines);
        effects.loopEntry = entry;
        const bool passes = test(*loop.condition, effects);
        report(effects);
        if (!passes || endsLoop(execute(*loop.body, lines), after))
            return after;
    }
}

// A step on the repeat line on entry, and one on the until line after every pass; continue
// leads to the until.
Tracer::Flow Tracer::executeRepeat(const Statement &s, const program::Repeat &loop) {
    const IndexSet lines = linesOf(s);
    Effects entry = beginStep(s, lines);
    entry.loopEntry = true;
    report(entry);
    Flow after = Flow::Normal;
    for (;;) {
        if (endsLoop(executeAll(loop.statements, lines), after))
            return after;
        Effects until = beginStep(s, lines);
        until.line = loop.untilLine;
        const bool done = test(*loop.condition, until);
        report(until);
        if (done)
            return Flow::Normal;
    }
}

// The test picks the branch whose labels hold the selector's value, or else the else part.
Tracer::Flow Tracer::executeCase(const Statement &s, const program::Case &choice) {
    const IndexSet lines = linesOf(s);
    Effects effects = beginStep(s, lines);
    const std::int64_t value = evaluate(*choice.selector, false, effects);
    report(effects);
    const auto holdsValue = [value](const program::CaseBranch &branch) {
        return std::any_of(branch.labels.begin(), branch.labels.end(),
                           [value](const program::CaseLabel &label) {
                               return value >= label.low && value <= label.high;
                           });
    };
    const auto chosen = std::find_if(choice.branches.begin(), choice.branches.end(), holdsValue);
    if (chosen != choice.branches.end())
        return execute(*chosen->body, lines);
    if (choice.elseBranch)
        return execute(*choice.elseBranch, lines);
    return Flow::Normal;
}

// inc and dec read the cell they change, as x := x + n does.
void Tracer::applyIncrement(const program::Increment &change, Effects &effects) {
    const std::int64_t step = change.step ? evaluate(*change.step, false, effects) : 1;
    const std::int64_t value =
        std::visit(Overloaded{
                       [&](const program::Variable &variable) {
                           return valueOf(variable, change.target.place, false, effects);
                       },
                       [&](const program::Element &element) {
                           return valueOf(element, change.target.place, false, effects);
                       },
                   },
                   change.target.cell);
    const std::int64_t result = orOverflow(
        change.decrement ? program::checkedSubtract(value, step) : program::checkedAdd(value, step),
        change.target.place);
    assign(change.target, result, effects);
}

// Every element of the source is copied, an unassigned one as unassigned.
void Tracer::performArrayCopy(const program::ArrayCopy &copy, Effects &effects) {
    const program::Symbol &shape = symbol(copy.source);
    std::copy_n(cellsOf(copy.source), shape.size(), cellsOf(copy.target));
    effects.written.reserve(std::size_t(shape.size()));
    effects.read.reserve(std::size_t(shape.size()));
    for (int index = shape.low; index < shape.low + shape.size(); ++index) {
        effects.written.emplace_back(elementAddress(copy.target, index), slot(copy.target, index));
        effects.read.push_back(elementAddress(copy.source, index));
    }
}

// On entry the range's arguments are worked out, once; each step then gives the variable the
// range's next value and passes the body, or, with no value left, leaves the loop without
// touching the variable. The body cannot change the values the range gives.
Tracer::Flow Tracer::executeRangeFor(const Statement &s, const program::RangeFor &loop) {
    const IndexSet lines = linesOf(s);
    Effects effects = beginStep(s, lines);
    effects.loopEntry = true;
    std::int64_t next = loop.start ? evaluate(*loop.start, false, effects) : 0;
    const std::int64_t stop = evaluate(*loop.stop, false, effects);
    const std::int64_t step = loop.step ? evaluate(*loop.step, false, effects) : 1;
    if (step == 0)
        fail(loop.stepPlace, FaultKind::RangeStepZero);
    bool pastEnd = false;  // the next value would leave 64 bits: the range has no more
    Flow after = Flow::Normal;
    for (;;) {
        const bool more = !pastEnd && (step > 0 ? next < stop : next > stop);
        if (more)
            assignVariable(loop.variable.symbol, loop.variablePlace, next, effects);
        report(effects);
        if (!more)
            return Flow::Normal;
        const std::optional<std::int64_t> following = program::checkedAdd(next, step);
        pastEnd = !following;
        next = following.value_or(0);
        if (endsLoop(execute(*loop.body, lines), after))
            return after;
        effects = beginStep(s, lines);
    }
}

// Each step reads the list's next element and gives it to the variable, then passes the body;
// past the last element the step leaves the loop, reading nothing.
Tracer::Flow Tracer::executeElementFor(const Statement &s, const program::ElementFor &loop) {
    const IndexSet lines = linesOf(s);
    Effects effects = beginStep(s, lines);
    effects.loopEntry = true;
    const program::Symbol &list = symbol(loop.array);
    Flow after = Flow::Normal;
    for (int index = list.low;; ++index) {
        const bool more = index <= list.high;
        if (more) {
            const std::optional<std::int64_t> value = numberIn(slot(loop.array, index));
            if (!value)
                fail(s.place, FaultKind::ElementUnassigned, {list.spelling, std::to_string(index)});
            effects.read.push_back(elementAddress(loop.array, index));
            assignVariable(loop.variable.symbol, loop.variablePlace, *value, effects);
        }
        report(effects);
        if (!more)
            return Flow::Normal;
        if (endsLoop(execute(*loop.body, lines), after))
            return after;
        effects = beginStep(s, lines);
    }
}

// Every element is written at once: with one value repeated, or one value an element.
void Tracer::performListFill(const program::ListFill &fill, Effects &effects) {
    const program::Symbol &shape = symbol(fill.array);
    std::vector<std::int64_t> values(fill.values.size());
    std::transform(
        fill.values.begin(), fill.values.end(), values.begin(),
        [&](const program::ExpressionPointer &value) { return evaluate(*value, false, effects); });
    const program::ValueType type = symbol(fill.array).type;
    effects.written.reserve(std::size_t(shape.size()));
    for (int index = shape.low; index < shape.low + shape.size(); ++index) {
        const std::int64_t value =
            fill.repeated ? values.front() : values[std::size_t(index - shape.low)];
        slot(fill.array, index) = valueOf(type, value);
        effects.written.emplace_back(elementAddress(fill.array, index), slot(fill.array, index));
    }
}

// One that gives no value runs no code, and is no step.
void Tracer::executeDeclaration(const Statement &s, const program::Declaration &declaration,
                                const IndexSet &block) {
    if (!givesValues(declaration)) {
        forgetDeclared(declaration);
        return;
    }
    Effects effects = beginStep(s, block);
    applyDeclaration(declaration, effects);
    report(effects);
}

bool Tracer::givesValues(const program::Declaration &declaration) {
    return std::any_of(declaration.names.begin(), declaration.names.end(),
                       [](const program::Declared &name) { return !name.values.empty(); });
}

// Each name in turn, as C++ initialises them: a later value may read an earlier name. The
// first variable given a value is the step's written cell; the others written go with it.
void Tracer::applyDeclaration(const program::Declaration &declaration, Effects &effects) {
    for (const program::Declared &name : declaration.names) {
        if (name.values.empty()) {
            std::fill_n(cellsOf(name.symbol), symbol(name.symbol).size(), Value());
            continue;
        }
        if (!name.isArray) {
            assignVariable(name.symbol, name.place, evaluate(*name.values.front(), false, effects),
                           effects);
            continue;
        }
        const int low = symbol(name.symbol).low;
        for (std::size_t n = 0; n < name.values.size(); ++n) {
            const std::int64_t value = evaluate(*name.values[n], false, effects);
            slot(name.symbol, low + int(n)) = valueOf(symbol(name.symbol).type, value);
            effects.written.emplace_back(elementAddress(name.symbol, low + int(n)),
                                         slot(name.symbol, low + int(n)));
        }
    }
}

// Without a step: the cells show they have no value until the next step paints them.
void Tracer::forgetDeclared(const program::Declaration &declaration) {
    Effects none;
    applyDeclaration(declaration, none);
    for (const program::Declared &name : declaration.names) {
        if (!name.isArray) {
            events_.cellHolds(variableAddress(name.symbol), Value());
            continue;
        }
        const program::Symbol &shape = symbol(name.symbol);
        for (int index = shape.low; index < shape.low + shape.size(); ++index)
            events_.cellHolds(elementAddress(name.symbol, index), Value());
    }
}

// The init or the update of a C++ for: done within the header's step.
void Tracer::applyLoopPart(const Statement &part, Effects &effects) {
    if (const auto *assignment = std::get_if<program::Assignment>(&part.node))
        assign(assignment->target, evaluate(*assignment->value, false, effects), effects);
    else if (const auto *change = std::get_if<program::Increment>(&part.node))
        applyIncrement(*change, effects);
    else if (const auto *declaration = std::get_if<program::Declaration>(&part.node))
        applyDeclaration(*declaration, effects);
}

// A step on entry (its init, then its test) and one after every pass (its update, then its
// test); continue leads to the update.
Tracer::Flow Tracer::executeCFor(const Statement &s, const program::CFor &loop) {
    const IndexSet lines = linesOf(s);
    Flow after = Flow::Normal;
    for (bool entry = true;; entry = false) {
        Effects effects = beginStep(s, lines);
        effects.loopEntry = entry;
        if (entry && loop.init)
            applyLoopPart(*loop.init, effects);
        else if (!entry && loop.update)
            applyLoopPart(*loop.update, effects);
        const bool passes = !loop.condition || test(*loop.condition, effects);
        report(effects);
        if (!passes || endsLoop(execute(*loop.body, lines), after))
            return after;
    }
}

IndexSet Tracer::linesOf(const Statement &statement) {
    IndexSet lines;
    for (int line = statement.firstLine; line <= statement.lastLine; ++line) lines.insert(line);
    return lines;
}

// The call is a step on the calling line, reading the arguments; the entry one on the
// routine's header, its frame made and its parameters written; then its body runs, and the
// return is a step of its own, where the result shows and the frame goes. The calling line
// then goes on in a step of its own, which takes the result: `effects` is that step's.
Value Tracer::call(const program::Call &c, const Place &at, Effects &effects, bool resultUsed) {
    const program::Routine &routine = program_.routines[std::size_t(c.routine)];
    std::vector<Value> arguments;
    Frame frame = makeFrame(c, effects, arguments);
    if (program_.language == program::Language::Python &&
        int(frames_.size()) + PythonCallLevels > PythonRecursionLimit)
        fail(at, FaultKind::PythonRecursionLimit, {std::to_string(PythonRecursionLimit)});
    if (int(frames_.size()) >= CallDepthLimit || stackUsed() > StackBudget)
        fail(at, FaultKind::CallsTooDeep, {std::to_string(frames_.size())});
    // Python's print works out all its arguments before it prints.
    std::optional<std::string> unprinted;
    if (effects.output && program_.language == program::Language::Python)
        unprinted = std::exchange(effects.output, std::string());
    const Place callerPlace = effects.place;
    const int callerLine = effects.line;
    const IndexSet &callerBlock = *effects.block;
    const bool writing = effects.output.has_value();
    report(effects);
    // What the call's step printed is on the screen: a fault in the call must not print it
    // again as the write's part done.
    if (writing)
        effects.output = std::string();

    static const IndexSet outside;
    Effects entry = beginStep(routine.place, routine.headerLine, outside);
    frames_.push_back(std::move(frame));
    entry.entered = Entered{frames_.back().number, c.routine, std::move(arguments), {}};
    for (int parameter : routine.parameters)
        if (symbol(parameter).byReference)
            entry.entered->references.push_back(
                frames_.back().references[std::size_t(symbol(parameter).slot)].address);
    for (int parameter : routine.parameters) {
        const program::Symbol &declared = symbol(parameter);
        if (declared.byReference)
            continue;
        for (int index = declared.low; index < declared.low + declared.size(); ++index)
            entry.written.emplace_back(
                declared.isArray ? elementAddress(parameter, index) : variableAddress(parameter),
                slot(parameter, index));
    }
    report(entry);
    const Value result = leave(routine, execute(*routine.body, outside));

    effects = beginStep(callerPlace, callerLine, callerBlock);
    if (unprinted)
        effects.output = std::move(unprinted);
    else if (writing)
        effects.output = std::string();
    // Python's function that ends without a value gives None, which only a call whose value
    // is used cannot take.
    const bool none = std::holds_alternative<std::monostate>(result);
    if (program_.language == program::Language::Python && none && resultUsed)
        fail(at, FaultKind::PythonNoneUsed, {routine.spelling});
    if (program_.language != program::Language::Python && routine.isFunction() && none)
        fail(at, FaultKind::ResultUnassigned, {routine.spelling});
    return result;
}

// The stack grows down on every machine the program is built for, but either way is counted.
std::size_t Tracer::stackUsed() const {
    const std::uintptr_t here = stackHere();
    return here < stackBase_ ? stackBase_ - here : here - stackBase_;
}

// A value parameter takes its argument's value (an array's every element, read); a var
// parameter stands for the argument's cell, whose index is worked out now.
Tracer::Frame Tracer::makeFrame(const program::Call &c, Effects &effects,
                                std::vector<Value> &arguments) {
    const program::Routine &routine = program_.routines[std::size_t(c.routine)];
    Frame frame;
    frame.number = calls_ + 1;
    frame.values.resize(std::size_t(routine.frameCells));
    frame.references.resize(std::size_t(routine.frameCells));
    frame.afterLoop.assign(std::size_t(routine.frameCells), 0);
    arguments.resize(routine.parameters.size());
    // g++ works out a call's arguments from the last to the first, as the machine's calling
    // convention pushes them; the others' languages from the first.
    const bool lastFirst = program_.language == program::Language::Cpp;
    for (std::size_t k = 0; k < routine.parameters.size(); ++k) {
        const std::size_t n = lastFirst ? routine.parameters.size() - 1 - k : k;
        const program::Symbol &parameter = symbol(routine.parameters[n]);
        const Expression &argument = *c.arguments[n];
        const auto slotAt = std::size_t(parameter.slot);
        const auto *element = std::get_if<program::Element>(&argument.node);
        if (parameter.byReference && element != nullptr) {
            const int index = checkedIndex(*element, argument.place, effects);
            const int array = arrayOf(*element);
            Cells found = cells(array);
            found.first += std::size_t(index - symbol(array).low);
            found.address = elementAddress(array, index);
            frame.references[slotAt] = found;
            arguments[n] = found.at(0);
        } else if (parameter.byReference) {
            const int source = std::get<program::Variable>(argument.node).symbol;
            frame.references[slotAt] = cells(source);
            arguments[n] = parameter.isArray ? Value() : frame.references[slotAt].at(0);
        } else if (parameter.isArray) {
            const int source = std::get<program::Variable>(argument.node).symbol;
            std::copy_n(cellsOf(source), parameter.size(),
                        frame.values.begin() + std::ptrdiff_t(slotAt));
            for (int index = parameter.low; index < parameter.low + parameter.size(); ++index)
                effects.read.push_back(elementAddress(source, index));
        } else {
            const std::int64_t value = evaluate(argument, false, effects);
            requireInRange(argument.place, parameter.type, value);
            frame.values[slotAt] = valueOf(parameter.type, value);
            arguments[n] = frame.values[slotAt];
        }
    }
    ++calls_;
    return frame;
}

// The return is a step on the routine's last line, or on the exit that left it; the frame
// goes with it, and a function gives what its result holds.
Value Tracer::leave(const program::Routine &routine, Flow flow) {
    static const IndexSet outside;
    const Statement *exit = flow == Flow::Return ? returnedAt_ : nullptr;
    Effects effects = exit != nullptr ? beginStep(*exit, outside)
                                      : beginStep(routine.place, routine.endLine, outside);
    const auto *given = exit != nullptr ? &std::get<program::Return>(exit->node) : nullptr;
    // The C++ parser ends a function that gives a value with a return that gives none, at its
    // closing brace: a run that gets there has no value to give.
    if (given != nullptr && !given->value && routine.isFunction() &&
        program_.language == program::Language::Cpp)
        fail(exit->place, FaultKind::CppReturnMissing, {routine.spelling});
    if (given != nullptr && given->value && routine.isFunction())
        assignVariable(routine.result, given->value->place, evaluate(*given->value, false, effects),
                       effects);
    const Value result = routine.isFunction() ? slot(routine.result) : Value();
    effects.returned = frames_.back().number;
    effects.result = result;
    report(effects);
    frames_.pop_back();
    return result;
}

// What the step did, told in the order it happened: the cells it read, those it wrote, what
// it printed, and last the step itself, which closes it.
void Tracer::report(const Effects &effects) {
    // Nothing written starts no line.
    std::string text;
    if (effects.output && (!effects.output->empty() || effects.newLine))
        text = effects.newLine ? *effects.output + '\n' : *effects.output;
    // Counted before anything of the step is told: a step past the limit fails whole.
    printed_ += text.size();
    if (printed_ > OutputLimit)
        fail(effects.place, FaultKind::OutputLimit, {std::to_string(OutputLimit)});
    if (steps_ == 1)
        showStartValues();
    if (effects.clearScreen)
        events_.screenCleared();
    if (effects.entered)
        events_.callEntered(effects.entered->frame, effects.entered->routine,
                            effects.entered->arguments, effects.entered->references);
    for (const CellAddress &cell : effects.read) events_.cellRead(cell);
    for (const auto &[cell, value] : effects.written) events_.cellWritten(cell, value);
    if (effects.returned != 0)
        events_.callReturned(effects.returned, effects.result);
    if (!text.empty())
        events_.printed(text);
    if (effects.taken)
        events_.inputTaken(effects.taken->first, effects.taken->second);
    events_.stepTaken(effects.line, *effects.block, effects.loopEntry);
}

std::int64_t Tracer::evaluate(const Expression &e, bool asIndex, Effects &effects) {
    return std::visit(
        Overloaded{
            [](const program::Number &number) { return number.value; },
            [&](const program::Variable &variable) {
                return valueOf(variable, e.place, asIndex, effects);
            },
            [&](const program::Element &element) {
                return valueOf(element, e.place, asIndex, effects);
            },
            [&](const program::Unary &unary) {
                return evaluateUnary(unary, e.place, asIndex, effects);
            },
            [&](const program::Binary &binary) {
                return evaluateBinary(binary, e.place, asIndex, effects);
            },
            [&](const program::Call &c) { return numberIn(call(c, e.place, effects)).value_or(0); },
        },
        e.node);
}

std::int64_t Tracer::valueOf(const program::Variable &variable, const Place &at, bool asIndex,
                             Effects &effects) {
    const std::optional<std::int64_t> value = numberIn(slot(variable.symbol));
    const bool local = symbol(variable.symbol).owner != program::Symbol::NoOwner;
    if (!value && local && program_.language == program::Language::Python)
        fail(at, FaultKind::PythonLocalUnassigned, {symbol(variable.symbol).spelling});
    if (!value)
        fail(at, FaultKind::Unassigned, {symbol(variable.symbol).spelling});
    if (afterLoop(variable.symbol) != 0)
        fail(at, FaultKind::LoopVariableAfterLoop, {symbol(variable.symbol).spelling});
    if (!asIndex)
        effects.read.push_back(variableAddress(variable.symbol));
    return *value;
}

std::int64_t Tracer::valueOf(const program::Element &element, const Place &at, bool asIndex,
                             Effects &effects) {
    if (element.rowLength) {
        checkedIndex(element, at, effects);
        return symbol(arrayOf(element)).columns();
    }
    return valueAt(element, checkedIndex(element, at, effects), at, asIndex, effects);
}

// An element whose index is worked out and checked already.
std::int64_t Tracer::valueAt(const program::Element &element, int index, const Place &at,
                             bool asIndex, Effects &effects) {
    const std::optional<std::int64_t> value = numberIn(slot(arrayOf(element), index));
    if (!value)
        fail(at, FaultKind::ElementUnassigned,
             {symbol(arrayOf(element)).spelling, indexText(arrayOf(element), index)});
    if (!asIndex)
        effects.read.push_back(elementAddress(arrayOf(element), index));
    return *value;
}

std::int64_t Tracer::evaluateUnary(const program::Unary &e, const Place &at, bool asIndex,
                                   Effects &effects) {
    if (e.op == program::UnaryOperator::Not)
        return test(*e.operand, effects) ? 0 : 1;
    const std::int64_t value = evaluate(*e.operand, asIndex, effects);
    switch (e.op) {
        case program::UnaryOperator::Negate:
            return orOverflow(program::checkedNegate(value), at);
        case program::UnaryOperator::Abs:
            return orOverflow(program::checkedAbs(value), at);
        case program::UnaryOperator::Square:
            return orOverflow(program::checkedMultiply(value, value), at);
        case program::UnaryOperator::Odd:
            return value % 2 != 0 ? 1 : 0;
        case program::UnaryOperator::ToInteger:
            return program::wrappedTo(program::IntegerType::Integer, value);
        case program::UnaryOperator::ToLongint:
            return program::wrappedTo(program::IntegerType::Longint, value);
        case program::UnaryOperator::Not:
            break;
    }
    return 0;
}

// and and or look at their right side only where the left does not decide, as Free Pascal
// does by default; a fault on that side then cannot happen.
std::int64_t Tracer::evaluateBinary(const program::Binary &e, const Place &at, bool asIndex,
                                    Effects &effects) {
    if (e.op == BinaryOperator::And)
        return test(*e.left, effects) && test(*e.right, effects) ? 1 : 0;
    if (e.op == BinaryOperator::Or)
        return test(*e.left, effects) || test(*e.right, effects) ? 1 : 0;
    if (e.rightFirst) {
        // Free Pascal places an element on the left, its index checked, before the call on
        // the right, and reads it after.
        if (const auto *element = std::get_if<program::Element>(&e.left->node)) {
            const int index = checkedIndex(*element, e.left->place, effects);
            const std::int64_t b = evaluate(*e.right, asIndex, effects);
            return combined(e.op, at, valueAt(*element, index, e.left->place, asIndex, effects), b);
        }
        const std::int64_t b = evaluate(*e.right, asIndex, effects);
        return combined(e.op, at, evaluate(*e.left, asIndex, effects), b);
    }
    const std::int64_t a = evaluate(*e.left, asIndex, effects);
    const std::int64_t b = evaluate(*e.right, asIndex, effects);
    return combined(e.op, at, a, b);
}

// Both sides worked out; and and or, which are not, come here only as values already known.
// Worked out in 64 bits, as Free Pascal does on this machine; past them, it reports an
// overflow, and so does the tracer.
std::int64_t Tracer::combined(BinaryOperator op, const Place &at, std::int64_t a,
                              std::int64_t b) const {
    if ((op == BinaryOperator::Div || op == BinaryOperator::Mod || op == BinaryOperator::FloorDiv ||
         op == BinaryOperator::FloorMod) &&
        b == 0)
        fail(at, FaultKind::DivisionByZero);
    // In C++ the remainder is undefined where the quotient is: the smallest int by -1.
    if (program_.language == program::Language::Cpp && op == BinaryOperator::Mod && b == -1 &&
        a == program::rangeOf(program::IntegerType::Longint).low)
        fail(at, FaultKind::CppOverflow);
    switch (op) {
        case BinaryOperator::Add:
            return orOverflow(program::checkedAdd(a, b), at);
        case BinaryOperator::Subtract:
            return orOverflow(program::checkedSubtract(a, b), at);
        case BinaryOperator::Multiply:
            return orOverflow(program::checkedMultiply(a, b), at);
        case BinaryOperator::Div:
            return orOverflow(program::checkedDiv(a, b), at);
        case BinaryOperator::Mod:
            return orOverflow(program::checkedMod(a, b), at);
        case BinaryOperator::FloorDiv:
            return orOverflow(program::checkedFloorDiv(a, b), at);
        case BinaryOperator::FloorMod:
            return orOverflow(program::checkedFloorMod(a, b), at);
        case BinaryOperator::Equal:
            return a == b ? 1 : 0;
        case BinaryOperator::NotEqual:
            return a != b ? 1 : 0;
        case BinaryOperator::Less:
            return a < b ? 1 : 0;
        case BinaryOperator::Greater:
            return a > b ? 1 : 0;
        case BinaryOperator::LessOrEqual:
            return a <= b ? 1 : 0;
        case BinaryOperator::GreaterOrEqual:
            return a >= b ? 1 : 0;
        case BinaryOperator::And:
            return a != 0 && b != 0 ? 1 : 0;
        case BinaryOperator::Or:
            return a != 0 || b != 0 ? 1 : 0;
    }
    return 0;
}

bool Tracer::test(const Expression &e, Effects &effects) {
    return evaluate(e, false, effects) != 0;
}

// A grid's element is given as the place it would have in one row of all the grid's rows, from
// the grid's low bound: the row's index is worked out and checked before the column's, as
// Python takes A[i] before its [j]; Free Pascal checks each against its own bounds.
int Tracer::checkedIndex(const program::Element &element, const Place &at, Effects &effects) {
    const program::Symbol &shape = shapeOf(arrayOf(element));
    const std::string &name = symbol(arrayOf(element)).spelling;
    const int row = checkedIndex(*element.index, element.negativeFromEnd, name, shape.low,
                                 shape.high, at, effects);
    if (!element.column)
        return row;
    const std::string rowName = name + "[" + std::to_string(row) + "]";
    const int column = checkedIndex(*element.column, element.negativeFromEnd, rowName,
                                    shape.columnLow, shape.columnHigh, at, effects);
    return shape.low + (row - shape.low) * shape.columns() + column - shape.columnLow;
}

int Tracer::checkedIndex(const Expression &e, bool negativeFromEnd, const std::string &name,
                         int low, int high, const Place &at, Effects &effects) {
    const std::int64_t written = evaluate(e, true, effects);
    const std::int64_t size = std::int64_t(high) - low + 1;
    const std::int64_t index = negativeFromEnd && written < 0 ? written + size : written;
    if (negativeFromEnd && (index < low || index > high))
        fail(at, FaultKind::ListIndexOutOfRange,
             {std::to_string(written), name, std::to_string(size)});
    if (index < low || index > high)
        fail(at, FaultKind::IndexOutOfRange,
             {std::to_string(index), name, std::to_string(low), std::to_string(high)});
    return int(index);
}

// An element's index as a message names it: "3", and a grid's "2][3", between the brackets
// of its name.
std::string Tracer::indexText(int number, int index) const {
    const program::Symbol &shape = symbol(number);
    if (!shape.isGrid())
        return std::to_string(index);
    const int offset = index - shape.low;
    return std::to_string(shape.low + offset / shape.columns()) + "][" +
           std::to_string(shape.columnLow + offset % shape.columns());
}

void Tracer::assign(const program::Target &target, std::int64_t value, Effects &effects) {
    std::visit(Overloaded{
                   [&](const program::Variable &variable) {
                       assignVariable(variable.symbol, target.place, value, effects);
                   },
                   [&](const program::Element &element) {
                       assignElement(element, target.place, value, effects);
                   },
               },
               target.cell);
}

void Tracer::assignVariable(int number, const Place &at, std::int64_t value, Effects &effects) {
    const program::ValueType type = symbol(number).type;
    requireInRange(at, type, value);
    slot(number) = valueOf(type, value);
    afterLoop(number) = 0;
    effects.written.emplace_back(variableAddress(number), valueOf(type, value));
}

void Tracer::assignElement(const program::Element &element, const Place &at, std::int64_t value,
                           Effects &effects) {
    const program::ValueType type = symbol(arrayOf(element)).type;
    requireInRange(at, type, value);
    const int index = checkedIndex(element, at, effects);
    slot(arrayOf(element), index) = valueOf(type, value);
    effects.written.emplace_back(elementAddress(arrayOf(element), index), valueOf(type, value));
}

// Right-aligned in the width where one is given, as Pascal's write does; a number narrower
// than its width is never cut.
std::string Tracer::formatted(const program::WriteArgument &argument, Effects &effects) {
    const Overloaded spelledArgument{
        [&](const program::ExpressionPointer &value) {
            const program::ValueType type{value->type, program::IntegerType::Integer};
            return spelled(type, evaluate(*value, false, effects));
        },
        [](const program::Text &string) { return string.text; },
    };
    std::string text = std::visit(spelledArgument, argument.value);
    if (argument.width) {
        const std::int64_t width = evaluate(*argument.width, false, effects);
        if (width > std::int64_t(text.size()) && width <= 255)
            text.insert(0, std::size_t(width) - text.size(), ' ');
    }
    return text;
}

}  // namespace engine::trace
