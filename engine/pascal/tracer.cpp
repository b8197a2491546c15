#include "tracer.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <variant>

#include "step_machine.h"

namespace engine {

namespace {

using pascal::BinaryOperator;
using pascal::Expression;
using pascal::Overloaded;
using pascal::Statement;

constexpr std::int64_t IntegerLow = -32768;
constexpr std::int64_t IntegerHigh = 32767;

[[noreturn]] void fail(const Place &at, FaultKind kind, std::vector<std::string> details = {}) {
    throw SourceError({kind, at, std::move(details)});
}

}  // namespace

Tracer::Tracer(const pascal::Program &program, Display &display)
    : program_(program), display_(display) {
    restart();
    forgetValues();
}

void Tracer::Rewind() {
    restart();
}

void Tracer::restart() {
    stack_.clear();
    enter(*program_.body);
    markedWritten_.clear();
    steps_ = 0;
}

// A run begins with no variable assigned, so that reading one before it is assigned is caught.
void Tracer::forgetValues() {
    failure_.reset();
    variables_.clear();
    for (const std::string &key : program_.variableKeys) variables_[key];
    arrays_.clear();
    for (std::size_t a = 0; a < program_.arrayKeys.size(); ++a)
        arrays_[program_.arrayKeys[a]].assign(std::size_t(program_.memory.arrays[a].size()),
                                              std::nullopt);
}

std::string Tracer::failureMessage() const {
    if (!failure_)
        return {};
    return describeFailedRun(*failure_);
}

std::optional<std::int64_t> Tracer::variable(const std::string &name) const {
    const auto found = variables_.find(name);
    return found == variables_.end() ? std::nullopt : found->second;
}

std::optional<std::int64_t> Tracer::element(const std::string &array, int index) const {
    if (arrays_.count(array) == 0 || !shapeOf(array).contains(index))
        return std::nullopt;
    return arrays_.at(array)[std::size_t(index - shapeOf(array).low)];
}

// The array a lower-cased name declares; the name is one the parser has resolved.
const ArrayShape &Tracer::shapeOf(const std::string &key) const {
    const auto at = std::find(program_.arrayKeys.begin(), program_.arrayKeys.end(), key);
    return program_.memory.arrays[std::size_t(at - program_.arrayKeys.begin())];
}

// The value an element holds, or is to hold; `index` is within the array's bounds.
std::optional<std::int64_t> &Tracer::slot(const std::string &key, int index) {
    return arrays_.at(key)[std::size_t(index - shapeOf(key).low)];
}

CellId Tracer::variableCell(const std::string &key) const {
    const auto at = std::find(program_.variableKeys.begin(), program_.variableKeys.end(), key);
    return CellId::variable(
        program_.memory.variables[std::size_t(at - program_.variableKeys.begin())]);
}

CellId Tracer::elementCell(const std::string &key, int index) const {
    return CellId::element(shapeOf(key).name, index);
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
            if (++steps_ > StepLimit)
                fail(stack_.back().statement->place, FaultKind::StepLimit,
                     {std::to_string(StepLimit)});
            return performStatementStep();
        } catch (const SourceError &error) {
            failure_ = error.fault;
            display_.HighlightLine(error.fault.place.line);
            // A run's first step clears the screen even where it fails: the message under the
            // last run's output would read as this run's second.
            if (steps_ == 1)
                display_.Clear();
            return StepOutcome::Failed;
        }
    }
}

void Tracer::enter(const Statement &statement) {
    const Progress progress = std::visit(
        Overloaded{
            [](const pascal::Assignment &node) -> Progress { return AssignmentProgress{&node}; },
            [](const pascal::Compound &node) -> Progress { return CompoundProgress{&node}; },
            [](const pascal::If &node) -> Progress { return IfProgress{&node}; },
            [](const pascal::For &node) -> Progress { return ForProgress{&node}; },
            [](const pascal::While &node) -> Progress { return WhileProgress{&node}; },
            [](const pascal::Repeat &node) -> Progress { return RepeatProgress{&node}; },
            [](const pascal::Write &node) -> Progress { return WriteProgress{&node}; },
            [](const pascal::Empty &) -> Progress { return EmptyProgress{}; },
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
                   [&](RepeatProgress &p) {
                       if (p.stage == LoopStage::Passing && p.next < p.node->statements.size())
                           next = p.node->statements[p.next++].get();
                   },
                   [&](EmptyProgress &) { done = true; },
                   [](AssignmentProgress &) {},
                   [](ForProgress &) {},
                   [](WhileProgress &) {},
                   [](WriteProgress &) {},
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
    effects.line = s.firstLine;
    std::visit(Overloaded{
                   [&](const AssignmentProgress &p) { stepAssignment(*p.node, effects); },
                   [&](const WriteProgress &p) { stepWrite(*p.node, effects); },
                   [&](IfProgress &p) { stepIf(s, p, effects); },
                   [&](ForProgress &p) { stepFor(s, p, effects); },
                   [&](WhileProgress &p) { stepWhile(s, p, effects); },
                   [&](RepeatProgress &p) { stepRepeat(s, p, effects); },
                   // Passed through, never stepped.
                   [](CompoundProgress &) {},
                   [](EmptyProgress &) {},
               },
               stack_.back().progress);
    paint(effects);
    return StepOutcome::Performed;
}

void Tracer::stepAssignment(const pascal::Assignment &assignment, Effects &effects) {
    effects.block = enclosingBlock();
    assign(assignment.target, evaluate(*assignment.value, false, effects), effects);
    stack_.pop_back();
}

void Tracer::stepWrite(const pascal::Write &write, Effects &effects) {
    effects.block = enclosingBlock();
    effects.output = std::string();
    try {
        for (const pascal::WriteArgument &argument : write.arguments)
            *effects.output += formatted(argument, effects);
    } catch (const SourceError &) {
        // Each argument is written as soon as it is worked out, so what came before the faulty
        // one is on the screen.
        if (!effects.output->empty())
            display_.Write(*effects.output);
        throw;
    }
    effects.newLine = write.newLine;
    stack_.pop_back();
}

// The test; the branch it chooses follows, with the if still on the stack for its block.
void Tracer::stepIf(const Statement &s, IfProgress &progress, Effects &effects) {
    const pascal::If &branch = *progress.node;
    effects.block = linesOf(s);
    const bool taken = test(*branch.condition, effects);
    progress.stage = IfStage::InBranch;
    if (taken)
        enter(*branch.thenBranch);
    else if (branch.elseBranch)
        enter(*branch.elseBranch);
}

// On entry the variable takes its first value and the bound is worked out once; after each
// pass it moves on by one. Either way the test follows, and the body if it passes.
void Tracer::stepFor(const Statement &s, ForProgress &progress, Effects &effects) {
    const pascal::For &loop = *progress.node;
    effects.block = linesOf(s);
    std::int64_t value = 0;
    if (progress.stage == LoopStage::Entering) {
        effects.loopEntry = true;
        value = evaluate(*loop.first, false, effects);
        progress.limit = evaluate(*loop.last, false, effects);
        progress.stage = LoopStage::Passing;
    } else {
        value = variables_.at(loop.variable.name).value_or(0) + (loop.downto ? -1 : 1);
    }
    assignVariable(loop.variable.name, loop.variablePlace, value, effects);
    if (loop.downto ? value >= progress.limit : value <= progress.limit)
        enter(*loop.body);
    else
        stack_.pop_back();
}

void Tracer::stepWhile(const Statement &s, WhileProgress &progress, Effects &effects) {
    const pascal::While &loop = *progress.node;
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

// A loop or an if: the statements whose bodies are shown as a block while they run.
bool Tracer::makesABlock(const Statement &statement) {
    return std::visit(Overloaded{
                          [](const pascal::If &) { return true; },
                          [](const pascal::For &) { return true; },
                          [](const pascal::While &) { return true; },
                          [](const pascal::Repeat &) { return true; },
                          [](const pascal::Assignment &) { return false; },
                          [](const pascal::Compound &) { return false; },
                          [](const pascal::Write &) { return false; },
                          [](const pascal::Empty &) { return false; },
                      },
                      statement.node);
}

void Tracer::paint(const Effects &effects) {
    Display &d = display_;
    d.HighlightLine(effects.line);
    if (steps_ == 1)
        d.Clear();
    for (const std::string &key : program_.variableKeys) {
        const CellId cell = variableCell(key);
        if (effects.written == cell)
            d.ShowValue(cell, effects.writtenValue, true);
        else if (std::find(effects.read.begin(), effects.read.end(), cell) != effects.read.end())
            d.MarkRead(cell);
        else
            d.MarkIdle(cell);
    }
    d.MarkBlock(effects.block);

    if (effects.loopEntry) {
        for (const CellId &cell : markedWritten_) d.MarkIdle(cell);
    } else {
        d.ClearArrayMarks();
    }
    markedWritten_.clear();
    if (effects.written && effects.written->isElement()) {
        d.SetCaption(*effects.written, effects.writtenValue);
        d.MarkWritten(*effects.written);
        markedWritten_.push_back(*effects.written);
    }
    for (const CellId &cell : effects.read)
        if (cell.isElement() && effects.written != cell)
            d.MarkRead(cell);

    if (effects.output) {
        d.Write(*effects.output);
        if (effects.newLine) {
            d.AddLine("");
            d.AddLine("");
        }
    }
}

std::int64_t Tracer::evaluate(const Expression &e, bool asIndex, Effects &effects) {
    return std::visit(Overloaded{
                          [](const pascal::Number &number) { return number.value; },
                          [&](const pascal::Variable &variable) {
                              return valueOf(variable, e.place, asIndex, effects);
                          },
                          [&](const pascal::Element &element) {
                              return valueOf(element, e.place, asIndex, effects);
                          },
                          [&](const pascal::Unary &unary) {
                              return evaluateUnary(unary, e.place, asIndex, effects);
                          },
                          [&](const pascal::Binary &binary) {
                              return evaluateBinary(binary, e.place, asIndex, effects);
                          },
                      },
                      e.node);
}

std::int64_t Tracer::valueOf(const pascal::Variable &variable, const Place &at, bool asIndex,
                             Effects &effects) {
    const std::optional<std::int64_t> value = variables_.at(variable.name);
    if (!value)
        fail(at, FaultKind::Unassigned, {variableCell(variable.name).name});
    if (!asIndex)
        effects.read.push_back(variableCell(variable.name));
    return *value;
}

std::int64_t Tracer::valueOf(const pascal::Element &element, const Place &at, bool asIndex,
                             Effects &effects) {
    const int index = checkedIndex(element, at, effects);
    const std::optional<std::int64_t> value = slot(element.name, index);
    if (!value)
        fail(at, FaultKind::ElementUnassigned, {shapeOf(element.name).name, std::to_string(index)});
    if (!asIndex)
        effects.read.push_back(elementCell(element.name, index));
    return *value;
}

std::int64_t Tracer::evaluateUnary(const pascal::Unary &e, const Place &at, bool asIndex,
                                   Effects &effects) {
    switch (e.op) {
        case pascal::UnaryOperator::Not:
            return test(*e.operand, effects) ? 0 : 1;
        case pascal::UnaryOperator::Negate:
            break;
    }
    return negated(at, evaluate(*e.operand, asIndex, effects));
}

// and and or look at their right side only where the left does not decide, as Free Pascal
// does by default; a fault on that side then cannot happen.
std::int64_t Tracer::evaluateBinary(const pascal::Binary &e, const Place &at, bool asIndex,
                                    Effects &effects) {
    if (e.op == BinaryOperator::And)
        return test(*e.left, effects) && test(*e.right, effects) ? 1 : 0;
    if (e.op == BinaryOperator::Or)
        return test(*e.left, effects) || test(*e.right, effects) ? 1 : 0;
    const std::int64_t a = evaluate(*e.left, asIndex, effects);
    const std::int64_t b = evaluate(*e.right, asIndex, effects);
    return combined(e.op, at, a, b);
}

// Both sides worked out; and and or, which are not, come here only as values already known.
std::int64_t Tracer::combined(BinaryOperator op, const Place &at, std::int64_t a, std::int64_t b) {
    switch (op) {
        case BinaryOperator::Add:
        case BinaryOperator::Subtract:
        case BinaryOperator::Multiply:
            return arithmetic(op, at, a, b);
        case BinaryOperator::Div:
        case BinaryOperator::Mod:
            return quotient(op, at, a, b);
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

// div and mod both round toward zero, as Pascal's do.
std::int64_t Tracer::quotient(BinaryOperator op, const Place &at, std::int64_t a, std::int64_t b) {
    if (b == 0)
        fail(at, FaultKind::DivisionByZero);
    if (b == -1 && a == std::numeric_limits<std::int64_t>::min())
        fail(at, FaultKind::Overflow);
    return op == BinaryOperator::Div ? a / b : a % b;
}

// Worked out in 64 bits, as Free Pascal does on this machine; past them, it reports an
// overflow, and so does the tracer.
std::int64_t Tracer::arithmetic(BinaryOperator op, const Place &at, std::int64_t a,
                                std::int64_t b) {
    std::int64_t result = 0;
    bool overflow = false;
    if (op == BinaryOperator::Add)
        overflow = __builtin_add_overflow(a, b, &result);
    else if (op == BinaryOperator::Subtract)
        overflow = __builtin_sub_overflow(a, b, &result);
    else
        overflow = __builtin_mul_overflow(a, b, &result);
    if (overflow)
        fail(at, FaultKind::Overflow);
    return result;
}

std::int64_t Tracer::negated(const Place &at, std::int64_t value) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(std::int64_t(0), value, &result))
        fail(at, FaultKind::Overflow);
    return result;
}

bool Tracer::test(const Expression &e, Effects &effects) {
    return evaluate(e, false, effects) != 0;
}

int Tracer::checkedIndex(const pascal::Element &element, const Place &at, Effects &effects) {
    const std::int64_t index = evaluate(*element.index, true, effects);
    const ArrayShape &shape = shapeOf(element.name);
    if (index < shape.low || index > shape.high)
        fail(at, FaultKind::IndexOutOfRange,
             {std::to_string(index), shape.name, std::to_string(shape.low),
              std::to_string(shape.high)});
    return int(index);
}

void Tracer::assign(const pascal::Target &target, std::int64_t value, Effects &effects) {
    std::visit(Overloaded{
                   [&](const pascal::Variable &variable) {
                       assignVariable(variable.name, target.place, value, effects);
                   },
                   [&](const pascal::Element &element) {
                       assignElement(element, target.place, value, effects);
                   },
               },
               target.cell);
}

namespace {

void requireInteger(const Place &at, std::int64_t value) {
    if (value < IntegerLow || value > IntegerHigh)
        fail(at, FaultKind::ValueOutOfRange, {std::to_string(value)});
}

}  // namespace

void Tracer::assignVariable(const std::string &key, const Place &at, std::int64_t value,
                            Effects &effects) {
    requireInteger(at, value);
    variables_.at(key) = value;
    effects.written = variableCell(key);
    effects.writtenValue = decimal(int(value));
}

void Tracer::assignElement(const pascal::Element &element, const Place &at, std::int64_t value,
                           Effects &effects) {
    requireInteger(at, value);
    const int index = checkedIndex(element, at, effects);
    slot(element.name, index) = value;
    effects.written = elementCell(element.name, index);
    effects.writtenValue = decimal(int(value));
}

// Right-aligned in the width where one is given, as Pascal's write does; a number narrower
// than its width is never cut.
std::string Tracer::formatted(const pascal::WriteArgument &argument, Effects &effects) {
    const Overloaded spelled{
        [&](const pascal::ExpressionPointer &value) {
            return std::to_string(evaluate(*value, false, effects));
        },
        [](const pascal::Text &string) { return string.text; },
    };
    std::string text = std::visit(spelled, argument.value);
    if (argument.width) {
        const std::int64_t width = evaluate(*argument.width, false, effects);
        if (width > std::int64_t(text.size()) && width <= 255)
            text.insert(0, std::size_t(width) - text.size(), ' ');
    }
    return text;
}

}  // namespace engine
