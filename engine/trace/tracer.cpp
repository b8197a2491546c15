#include "trace/tracer.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "program/integers.h"

namespace engine::trace {

namespace {

using program::BinaryOperator;
using program::Expression;
using program::Overloaded;
using program::Statement;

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

Tracer::Tracer(const program::Program &program, RunEvents &events, int stepLimit)
    : program_(program), events_(events), stepLimit_(stepLimit) {
    restart();
    forgetValues();
}

void Tracer::Rewind() {
    restart();
}

void Tracer::restart() {
    stack_.clear();
    enter(*program_.body);
    steps_ = 0;
    printed_ = 0;
}

// A run begins with no variable assigned, so that reading one before it is assigned is caught;
// each symbol has a slot a cell, its values from the start in them.
void Tracer::forgetValues() {
    failure_.reset();
    afterLoop_.assign(program_.symbols.size(), false);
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

// The array an index is applied to: the parsers apply indices to arrays' names alone.
int Tracer::arrayOf(const program::Element &element) {
    return std::get<program::Variable>(element.array->node).symbol;
}

// The value a cell holds, or is to hold; an element's `index` is within the array's bounds.
Value &Tracer::slot(int number, int index) {
    return slots_[firstSlot_[std::size_t(number)] + std::size_t(index - symbol(number).low)];
}

// The first of a symbol's slots, an array's first element's.
std::vector<Value>::iterator Tracer::cellsOf(int number) {
    return slots_.begin() + std::ptrdiff_t(firstSlot_[std::size_t(number)]);
}

CellAddress Tracer::variableAddress(int number) {
    return {0, number, 0};
}

CellAddress Tracer::elementAddress(int number, int index) const {
    return {0, number, index - symbol(number).low};
}

// Statements that only hold others (begin ... end, the end of an if's branch, an empty
// statement) are passed through without a step of their own.
StepOutcome Tracer::ExecuteStep() {
    if (failure_ && steps_ > 0)
        return StepOutcome::NotAStep;
    if (steps_ == 0)
        forgetValues();
    for (;;) {
        if (stack_.empty())
            return StepOutcome::ProgramEnded;
        if (passThrough())
            continue;
        try {
            if (++steps_ > stepLimit_)
                fail(stack_.back().statement->place, FaultKind::StepLimit,
                     {std::to_string(stepLimit_)});
            return performStatementStep();
        } catch (const SourceError &error) {
            failure_ = error.fault;
            events_.failed(error.fault);
            return StepOutcome::Failed;
        }
    }
}

void Tracer::enter(const Statement &statement) {
    const Progress progress = std::visit(
        Overloaded{
            [](const program::Assignment &node) -> Progress { return AssignmentProgress{&node}; },
            [](const program::Compound &node) -> Progress { return CompoundProgress{&node}; },
            [](const program::If &node) -> Progress { return IfProgress{&node}; },
            [](const program::For &node) -> Progress { return ForProgress{&node}; },
            [](const program::While &node) -> Progress { return WhileProgress{&node}; },
            [](const program::Repeat &node) -> Progress { return RepeatProgress{&node}; },
            [](const program::Write &node) -> Progress { return WriteProgress{&node}; },
            [](const program::Empty &) -> Progress { return EmptyProgress{}; },
            [](const program::Case &node) -> Progress { return CaseProgress{&node}; },
            [](const program::Increment &node) -> Progress { return IncrementProgress{&node}; },
            [](const program::Break &) -> Progress { return BreakProgress{}; },
            [](const program::Continue &) -> Progress { return ContinueProgress{}; },
            [](const program::ClearScreen &) -> Progress { return ClearScreenProgress{}; },
            [](const program::ArrayCopy &node) -> Progress { return ArrayCopyProgress{&node}; },
            [](const program::RangeFor &node) -> Progress { return RangeForProgress{&node}; },
            [](const program::ListFill &node) -> Progress { return ListFillProgress{&node}; },
            [](const program::Declaration &node) -> Progress { return DeclarationProgress{&node}; },
            [](const program::CFor &node) -> Progress { return CForProgress{&node}; },
        },
        statement.node);
    stack_.push_back(Frame{&statement, progress});
}

// Leaves the statement on top of the stack where it is done, or enters the next statement it
// holds where that needs no step of its own; false where the statement takes a step now.
bool Tracer::passThrough() {
    const Statement *next = nullptr;
    bool done = false;
    std::visit(Overloaded{
                   [&](CompoundProgress &p) {
                       done = p.next == p.node->statements.size();
                       if (!done)
                           next = p.node->statements[p.next++].get();
                   },
                   [&](const IfProgress &p) { done = p.stage == IfStage::InBranch; },
                   [&](const CaseProgress &p) { done = p.stage == IfStage::InBranch; },
                   [&](RepeatProgress &p) {
                       if (p.stage == LoopStage::Passing && p.next < p.node->statements.size())
                           next = p.node->statements[p.next++].get();
                   },
                   [&](EmptyProgress &) { done = true; },
                   [](AssignmentProgress &) {},
                   [](ForProgress &) {},
                   [](WhileProgress &) {},
                   [](WriteProgress &) {},
                   [](IncrementProgress &) {},
                   [](BreakProgress &) {},
                   [](ContinueProgress &) {},
                   [](ClearScreenProgress &) {},
                   [](ArrayCopyProgress &) {},
                   [](RangeForProgress &) {},
                   [](ListFillProgress &) {},
                   // One that gives no value runs no code.
                   [&](const DeclarationProgress &p) {
                       done = !givesValues(*p.node);
                       if (done)
                           forgetDeclared(*p.node);
                   },
                   [](CForProgress &) {},
               },
               stack_.back().progress);
    if (done)
        stack_.pop_back();
    else if (next != nullptr)
        enter(*next);
    return done || next != nullptr;
}

// One visible step of the statement on top of the stack. Each step changes its progress before
// it enters or leaves a statement, which moves the stack under it.
StepOutcome Tracer::performStatementStep() {
    const Statement &s = *stack_.back().statement;
    Effects effects;
    effects.place = s.place;
    effects.line = s.firstLine;
    std::visit(Overloaded{
                   [&](const AssignmentProgress &p) { stepAssignment(*p.node, effects); },
                   [&](const WriteProgress &p) { stepWrite(*p.node, effects); },
                   [&](IfProgress &p) { stepIf(s, p, effects); },
                   [&](ForProgress &p) { stepFor(s, p, effects); },
                   [&](WhileProgress &p) { stepWhile(s, p, effects); },
                   [&](RepeatProgress &p) { stepRepeat(s, p, effects); },
                   [&](CaseProgress &p) { stepCase(s, p, effects); },
                   [&](const IncrementProgress &p) { stepIncrement(*p.node, effects); },
                   [&](BreakProgress &) { stepBreak(effects); },
                   [&](ContinueProgress &) { stepContinue(effects); },
                   [&](ClearScreenProgress &) {
                       effects.block = enclosingBlock();
                       effects.clearScreen = true;
                       stack_.pop_back();
                   },
                   [&](const ArrayCopyProgress &p) { stepArrayCopy(*p.node, effects); },
                   [&](RangeForProgress &p) { stepRangeFor(s, p, effects); },
                   [&](const ListFillProgress &p) { stepListFill(*p.node, effects); },
                   [&](const DeclarationProgress &p) { stepDeclaration(*p.node, effects); },
                   [&](CForProgress &p) { stepCFor(s, p, effects); },
                   // Passed through, never stepped.
                   [](CompoundProgress &) {},
                   [](EmptyProgress &) {},
               },
               stack_.back().progress);
    report(effects);
    return StepOutcome::Performed;
}

void Tracer::stepAssignment(const program::Assignment &assignment, Effects &effects) {
    effects.block = enclosingBlock();
    assign(assignment.target, evaluate(*assignment.value, false, effects), effects);
    stack_.pop_back();
}

void Tracer::stepWrite(const program::Write &write, Effects &effects) {
    effects.block = enclosingBlock();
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
    effects.newLine = write.newLine;
    stack_.pop_back();
}

// The test; the branch it chooses follows, with the if still on the stack for its block.
void Tracer::stepIf(const Statement &s, IfProgress &progress, Effects &effects) {
    const program::If &branch = *progress.node;
    effects.block = linesOf(s);
    const bool taken = test(*branch.condition, effects);
    progress.stage = IfStage::InBranch;
    if (taken)
        enter(*branch.thenBranch);
    else if (branch.elseBranch)
        enter(*branch.elseBranch);
}

// On entry the variable takes its first value and the bound is worked out once, and must be a
// value of the variable's type; after each pass the variable moves on by one. Either way the
// test follows, and the body if it passes. The variable then shows the value that failed the
// test, but at its type's edge, where there is no value past the bound, the loop just ends;
// either way the program may not read it until it is assigned again, as in Free Pascal, where
// it is undefined.
void Tracer::stepFor(const Statement &s, ForProgress &progress, Effects &effects) {
    const program::For &loop = *progress.node;
    const int name = loop.variable.symbol;
    effects.block = linesOf(s);
    std::int64_t value = 0;
    if (progress.stage == LoopStage::Entering) {
        effects.loopEntry = true;
        value = evaluate(*loop.first, false, effects);
        progress.limit = evaluate(*loop.last, false, effects);
        requireInRange(loop.last->place, symbol(name).type, progress.limit);
        progress.stage = LoopStage::Passing;
    } else {
        value = numberIn(slot(name)).value_or(0) + (loop.downto ? -1 : 1);
        if (!program::rangeOf(symbol(name).type.integer).contains(value)) {
            afterLoop_[std::size_t(name)] = true;
            stack_.pop_back();
            return;
        }
    }
    assignVariable(name, loop.variablePlace, value, effects);
    if (loop.downto ? value >= progress.limit : value <= progress.limit) {
        enter(*loop.body);
    } else {
        afterLoop_[std::size_t(name)] = true;
        stack_.pop_back();
    }
}

void Tracer::stepWhile(const Statement &s, WhileProgress &progress, Effects &effects) {
    const program::While &loop = *progress.node;
    effects.block = linesOf(s);
    effects.loopEntry = progress.stage == LoopStage::Entering;
    progress.stage = LoopStage::Passing;
    if (test(*loop.condition, effects))
        enter(*loop.body);
    else
        stack_.pop_back();
}

// A step on the repeat line on entry, and one on the until line after every pass.
void Tracer::stepRepeat(const Statement &s, RepeatProgress &progress, Effects &effects) {
    effects.block = linesOf(s);
    if (progress.stage == LoopStage::Entering) {
        effects.loopEntry = true;
        progress.stage = LoopStage::Passing;
        return;
    }
    effects.line = progress.node->untilLine;
    if (test(*progress.node->condition, effects))
        stack_.pop_back();
    else
        progress.next = 0;
}

// The test picks the branch whose labels hold the selector's value, or else the else part.
void Tracer::stepCase(const Statement &s, CaseProgress &progress, Effects &effects) {
    const program::Case &choice = *progress.node;
    effects.block = linesOf(s);
    const std::int64_t value = evaluate(*choice.selector, false, effects);
    progress.stage = IfStage::InBranch;
    const auto holdsValue = [value](const program::CaseBranch &branch) {
        return std::any_of(branch.labels.begin(), branch.labels.end(),
                           [value](const program::CaseLabel &label) {
                               return value >= label.low && value <= label.high;
                           });
    };
    const auto chosen = std::find_if(choice.branches.begin(), choice.branches.end(), holdsValue);
    if (chosen != choice.branches.end()) {
        enter(*chosen->body);
        return;
    }
    if (choice.elseBranch)
        enter(*choice.elseBranch);
}

// inc and dec read the cell they change, as x := x + n does.
void Tracer::stepIncrement(const program::Increment &change, Effects &effects) {
    effects.block = enclosingBlock();
    applyIncrement(change, effects);
    stack_.pop_back();
}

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

// Where on the stack the loop around the statement on top stands; the parser lets break and
// continue stand only in a loop.
std::size_t Tracer::innermostLoop() const {
    std::size_t n = stack_.size() - 1;
    while (n > 0 && !std::holds_alternative<ForProgress>(stack_[n].progress) &&
           !std::holds_alternative<WhileProgress>(stack_[n].progress) &&
           !std::holds_alternative<RepeatProgress>(stack_[n].progress) &&
           !std::holds_alternative<RangeForProgress>(stack_[n].progress) &&
           !std::holds_alternative<CForProgress>(stack_[n].progress))
        --n;
    return n;
}

// The loop is left at once; a for loop's variable keeps the value it had, as in Free Pascal.
void Tracer::stepBreak(Effects &effects) {
    effects.block = enclosingBlock();
    stack_.resize(innermostLoop());
}

// The rest of the pass is skipped: the loop's header, or its until, is the next step.
void Tracer::stepContinue(Effects &effects) {
    effects.block = enclosingBlock();
    const std::size_t loop = innermostLoop();
    stack_.resize(loop + 1);
    if (auto *repeat = std::get_if<RepeatProgress>(&stack_.back().progress))
        repeat->next = repeat->node->statements.size();
}

// Every element of the source is copied, an unassigned one as unassigned.
void Tracer::stepArrayCopy(const program::ArrayCopy &copy, Effects &effects) {
    effects.block = enclosingBlock();
    const program::Symbol &shape = symbol(copy.source);
    std::copy_n(cellsOf(copy.source), shape.size(), cellsOf(copy.target));
    effects.written.reserve(std::size_t(shape.size()));
    effects.read.reserve(std::size_t(shape.size()));
    for (int index = shape.low; index <= shape.high; ++index) {
        effects.written.emplace_back(elementAddress(copy.target, index), slot(copy.target, index));
        effects.read.push_back(elementAddress(copy.source, index));
    }
    stack_.pop_back();
}

// On entry the range's arguments are worked out, once; each step then gives the variable the
// range's next value and passes the body, or, with no value left, leaves the loop without
// touching the variable.
void Tracer::stepRangeFor(const Statement &s, RangeForProgress &progress, Effects &effects) {
    const program::RangeFor &loop = *progress.node;
    effects.block = linesOf(s);
    if (progress.stage == LoopStage::Entering) {
        effects.loopEntry = true;
        progress.next = loop.start ? evaluate(*loop.start, false, effects) : 0;
        progress.stop = evaluate(*loop.stop, false, effects);
        progress.step = loop.step ? evaluate(*loop.step, false, effects) : 1;
        if (progress.step == 0)
            fail(loop.stepPlace, FaultKind::RangeStepZero);
        progress.stage = LoopStage::Passing;
    }
    const bool more = !progress.pastEnd && (progress.step > 0 ? progress.next < progress.stop
                                                              : progress.next > progress.stop);
    if (!more) {
        stack_.pop_back();
        return;
    }
    assignVariable(loop.variable.symbol, loop.variablePlace, progress.next, effects);
    const std::optional<std::int64_t> after = program::checkedAdd(progress.next, progress.step);
    progress.pastEnd = !after;
    progress.next = after.value_or(0);
    enter(*loop.body);
}

// Every element is written at once: with one value repeated, or one value an element.
void Tracer::stepListFill(const program::ListFill &fill, Effects &effects) {
    effects.block = enclosingBlock();
    const program::Symbol &shape = symbol(fill.array);
    std::vector<std::int64_t> values(fill.values.size());
    std::transform(
        fill.values.begin(), fill.values.end(), values.begin(),
        [&](const program::ExpressionPointer &value) { return evaluate(*value, false, effects); });
    const program::ValueType type = symbol(fill.array).type;
    effects.written.reserve(std::size_t(shape.size()));
    for (int index = shape.low; index <= shape.high; ++index) {
        const std::int64_t value =
            fill.repeated ? values.front() : values[std::size_t(index - shape.low)];
        slot(fill.array, index) = valueOf(type, value);
        effects.written.emplace_back(elementAddress(fill.array, index), slot(fill.array, index));
    }
    stack_.pop_back();
}

void Tracer::stepDeclaration(const program::Declaration &declaration, Effects &effects) {
    effects.block = enclosingBlock();
    applyDeclaration(declaration, effects);
    stack_.pop_back();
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
        for (int index = shape.low; index <= shape.high; ++index)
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

void Tracer::stepCFor(const Statement &s, CForProgress &progress, Effects &effects) {
    const program::CFor &loop = *progress.node;
    effects.block = linesOf(s);
    if (progress.stage == LoopStage::Entering) {
        effects.loopEntry = true;
        progress.stage = LoopStage::Passing;
        if (loop.init)
            applyLoopPart(*loop.init, effects);
    } else if (loop.update) {
        applyLoopPart(*loop.update, effects);
    }
    if (!loop.condition || test(*loop.condition, effects))
        enter(*loop.body);
    else
        stack_.pop_back();
}

IndexSet Tracer::linesOf(const Statement &statement) {
    IndexSet lines;
    for (int line = statement.firstLine; line <= statement.lastLine; ++line) lines.insert(line);
    return lines;
}

// The lines of the innermost loop or if around the statement on top of the stack.
IndexSet Tracer::enclosingBlock() const {
    for (std::size_t n = stack_.size() - 1; n-- > 0;) {
        const Statement &outer = *stack_[n].statement;
        if (makesABlock(outer))
            return linesOf(outer);
    }
    return {};
}

// A loop, an if or a case: the statements whose bodies are shown as a block while they run.
bool Tracer::makesABlock(const Statement &statement) {
    return std::visit(Overloaded{
                          [](const program::If &) { return true; },
                          [](const program::For &) { return true; },
                          [](const program::While &) { return true; },
                          [](const program::Repeat &) { return true; },
                          [](const program::Assignment &) { return false; },
                          [](const program::Compound &) { return false; },
                          [](const program::Write &) { return false; },
                          [](const program::Empty &) { return false; },
                          [](const program::Case &) { return true; },
                          [](const program::Increment &) { return false; },
                          [](const program::Break &) { return false; },
                          [](const program::Continue &) { return false; },
                          [](const program::ClearScreen &) { return false; },
                          [](const program::ArrayCopy &) { return false; },
                          [](const program::RangeFor &) { return true; },
                          [](const program::ListFill &) { return false; },
                          [](const program::Declaration &) { return false; },
                          [](const program::CFor &) { return true; },
                      },
                      statement.node);
}

// What the step did, told in the order it happened: the cells it read, those it wrote, what
// it printed.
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
    for (const CellAddress &cell : effects.read) events_.cellRead(cell);
    for (const auto &[cell, value] : effects.written) events_.cellWritten(cell, value);
    if (!text.empty())
        events_.printed(text);
    events_.stepTaken(effects.line, effects.block, effects.loopEntry);
}

std::int64_t Tracer::evaluate(const Expression &e, bool asIndex, Effects &effects) {
    return std::visit(Overloaded{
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
                      },
                      e.node);
}

std::int64_t Tracer::valueOf(const program::Variable &variable, const Place &at, bool asIndex,
                             Effects &effects) {
    const std::optional<std::int64_t> value = numberIn(slot(variable.symbol));
    if (!value)
        fail(at, FaultKind::Unassigned, {symbol(variable.symbol).spelling});
    if (afterLoop_[std::size_t(variable.symbol)])
        fail(at, FaultKind::LoopVariableAfterLoop, {symbol(variable.symbol).spelling});
    if (!asIndex)
        effects.read.push_back(variableAddress(variable.symbol));
    return *value;
}

std::int64_t Tracer::valueOf(const program::Element &element, const Place &at, bool asIndex,
                             Effects &effects) {
    const int index = checkedIndex(element, at, effects);
    const std::optional<std::int64_t> value = numberIn(slot(arrayOf(element), index));
    if (!value)
        fail(at, FaultKind::ElementUnassigned,
             {symbol(arrayOf(element)).spelling, std::to_string(index)});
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

int Tracer::checkedIndex(const program::Element &element, const Place &at, Effects &effects) {
    const std::int64_t written = evaluate(*element.index, true, effects);
    const program::Symbol &shape = symbol(arrayOf(element));
    const std::int64_t index =
        element.negativeFromEnd && written < 0 ? written + shape.size() : written;
    if (element.negativeFromEnd && (index < shape.low || index > shape.high))
        fail(at, FaultKind::ListIndexOutOfRange,
             {std::to_string(written), shape.spelling, std::to_string(shape.size())});
    if (index < shape.low || index > shape.high)
        fail(at, FaultKind::IndexOutOfRange,
             {std::to_string(index), shape.spelling, std::to_string(shape.low),
              std::to_string(shape.high)});
    return int(index);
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
    afterLoop_[std::size_t(number)] = false;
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
