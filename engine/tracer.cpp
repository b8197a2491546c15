#include "tracer.h"

#include <algorithm>
#include <limits>

#include "step_machine.h"

namespace engine {

namespace {

using pascal::Expression;
using pascal::Statement;

constexpr std::int64_t IntegerLow = -32768;
constexpr std::int64_t IntegerHigh = 32767;

[[noreturn]] void fail(const Place &at, FaultKind kind, std::vector<std::string> details = {}) {
    throw SourceError({kind, at, std::move(details)});
}

bool isLoop(Statement::Kind kind) {
    return kind == Statement::Kind::For || kind == Statement::Kind::While ||
           kind == Statement::Kind::Repeat;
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
    stack_.push_back(Frame{program_.body.get()});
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
        Frame &top = stack_.back();
        const Statement &s = *top.statement;
        if (s.kind == Statement::Kind::Empty ||
            (s.kind == Statement::Kind::Compound && top.next == s.body.size()) ||
            (s.kind == Statement::Kind::If && top.phase == 1)) {
            stack_.pop_back();
            continue;
        }
        if (s.kind == Statement::Kind::Compound) {
            const Statement *child = s.body[top.next++].get();
            stack_.push_back(Frame{child});
            continue;
        }
        if (s.kind == Statement::Kind::Repeat && top.phase == 1 && top.next < s.body.size()) {
            const Statement *child = s.body[top.next++].get();
            stack_.push_back(Frame{child});
            continue;
        }
        try {
            if (++steps_ > StepLimit)
                fail(s.place, FaultKind::StepLimit, {std::to_string(StepLimit)});
            return performStatementStep(top);
        } catch (const SourceError &error) {
            failure_ = error.fault;
            display_.HighlightLine(error.fault.place.line);
            return StepOutcome::Failed;
        }
    }
}

// One visible step of the statement on top of the stack. The frame is a copy: the stack may
// grow while the step runs.
StepOutcome Tracer::performStatementStep(Frame frame) {
    const Statement &s = *frame.statement;
    Effects effects;
    effects.line = s.firstLine;
    switch (s.kind) {
        case Statement::Kind::Assign:
            effects.block = enclosingBlock();
            assign(*s.target, evaluate(*s.value, false, effects), effects);
            stack_.pop_back();
            break;
        case Statement::Kind::Write:
            effects.block = enclosingBlock();
            effects.output = std::string();
            try {
                for (const pascal::WriteArgument &argument : s.arguments)
                    *effects.output += formatted(argument, effects);
            } catch (const SourceError &) {
                // Each argument is written as soon as it is worked out, so what came before
                // the faulty one is on the screen.
                if (!effects.output->empty())
                    display_.Write(*effects.output);
                throw;
            }
            effects.newLine = s.newLine;
            stack_.pop_back();
            break;
        case Statement::Kind::If:
            stepIf(s, effects);
            break;
        case Statement::Kind::For:
            stepFor(s, frame.phase == 0, effects);
            break;
        case Statement::Kind::While:
            stepWhile(s, frame.phase == 0, effects);
            break;
        case Statement::Kind::Repeat:
            stepRepeat(s, frame.phase == 0, effects);
            break;
        default:
            break;
    }
    paint(effects);
    return StepOutcome::Performed;
}

// The test; the branch it chooses follows, with the if still on the stack for its block.
void Tracer::stepIf(const Statement &s, Effects &effects) {
    effects.block = linesOf(s);
    const bool taken = test(*s.condition, effects);
    stack_.back().phase = 1;
    if (taken)
        stack_.push_back(Frame{s.body.front().get()});
    else if (s.elseBranch)
        stack_.push_back(Frame{s.elseBranch.get()});
}

// On entry the variable takes its first value and the bound is worked out once; after each
// pass it moves on by one. Either way the test follows, and the body if it passes.
void Tracer::stepFor(const Statement &s, bool entry, Effects &effects) {
    effects.block = linesOf(s);
    std::int64_t value = 0;
    if (entry) {
        effects.loopEntry = true;
        value = evaluate(*s.value, false, effects);
        stack_.back().limit = evaluate(*s.limit, false, effects);
        stack_.back().phase = 1;
    } else {
        value = variables_.at(s.target->name).value_or(0) + (s.downto ? -1 : 1);
    }
    assign(*s.target, value, effects);
    const std::int64_t limit = stack_.back().limit;
    if (s.downto ? value >= limit : value <= limit)
        stack_.push_back(Frame{s.body.front().get()});
    else
        stack_.pop_back();
}

void Tracer::stepWhile(const Statement &s, bool entry, Effects &effects) {
    effects.block = linesOf(s);
    effects.loopEntry = entry;
    stack_.back().phase = 1;
    if (test(*s.condition, effects))
        stack_.push_back(Frame{s.body.front().get()});
    else
        stack_.pop_back();
}

// A step on the repeat line on entry, and one on the until line after every pass.
void Tracer::stepRepeat(const Statement &s, bool entry, Effects &effects) {
    effects.block = linesOf(s);
    if (entry) {
        effects.loopEntry = true;
        stack_.back().phase = 1;
        return;
    }
    effects.line = s.untilLine;
    if (test(*s.condition, effects))
        stack_.pop_back();
    else
        stack_.back().next = 0;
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
        if (isLoop(outer.kind) || outer.kind == Statement::Kind::If)
            return linesOf(outer);
    }
    return {};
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
    switch (e.kind) {
        case Expression::Kind::Number:
            return e.value;
        case Expression::Kind::Variable: {
            const std::optional<std::int64_t> value = variables_.at(e.name);
            if (!value)
                fail(e.place, FaultKind::Unassigned, {variableCell(e.name).name});
            if (!asIndex)
                effects.read.push_back(variableCell(e.name));
            return *value;
        }
        case Expression::Kind::Element: {
            const int index = checkedIndex(e, effects);
            const std::optional<std::int64_t> value = slot(e.name, index);
            if (!value)
                fail(e.place, FaultKind::ElementUnassigned,
                     {shapeOf(e.name).name, std::to_string(index)});
            if (!asIndex)
                effects.read.push_back(elementCell(e.name, index));
            return *value;
        }
        case Expression::Kind::Unary:
            if (e.op == "not")
                return test(*e.left, effects) ? 0 : 1;
            return negated(e, evaluate(*e.left, asIndex, effects));
        case Expression::Kind::Binary:
            break;
    }
    return evaluateBinary(e, asIndex, effects);
}

// and and or look at their right side only where the left does not decide, as Free Pascal
// does by default; a fault on that side then cannot happen.
std::int64_t Tracer::evaluateBinary(const Expression &e, bool asIndex, Effects &effects) {
    if (e.op == "and")
        return test(*e.left, effects) && test(*e.right, effects) ? 1 : 0;
    if (e.op == "or")
        return test(*e.left, effects) || test(*e.right, effects) ? 1 : 0;
    const std::int64_t a = evaluate(*e.left, asIndex, effects);
    const std::int64_t b = evaluate(*e.right, asIndex, effects);
    if (e.op == "div" || e.op == "mod") {
        if (b == 0)
            fail(e.place, FaultKind::DivisionByZero);
        if (b == -1 && a == std::numeric_limits<std::int64_t>::min())
            fail(e.place, FaultKind::Overflow);
        return e.op == "div" ? a / b : a % b;  // both round toward zero, as Pascal's do
    }
    if (e.op == "+" || e.op == "-" || e.op == "*")
        return arithmetic(e, a, b);
    return compare(e.op, a, b) ? 1 : 0;
}

// Worked out in 64 bits, as Free Pascal does on this machine; past them, it reports an
// overflow, and so does the tracer.
std::int64_t Tracer::arithmetic(const Expression &e, std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    bool overflow = false;
    if (e.op == "+")
        overflow = __builtin_add_overflow(a, b, &result);
    else if (e.op == "-")
        overflow = __builtin_sub_overflow(a, b, &result);
    else
        overflow = __builtin_mul_overflow(a, b, &result);
    if (overflow)
        fail(e.place, FaultKind::Overflow);
    return result;
}

std::int64_t Tracer::negated(const Expression &e, std::int64_t value) {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(std::int64_t(0), value, &result))
        fail(e.place, FaultKind::Overflow);
    return result;
}

bool Tracer::compare(const std::string &op, std::int64_t a, std::int64_t b) {
    if (op == "=")
        return a == b;
    if (op == "<>")
        return a != b;
    if (op == "<")
        return a < b;
    if (op == ">")
        return a > b;
    if (op == "<=")
        return a <= b;
    return a >= b;
}

bool Tracer::test(const Expression &e, Effects &effects) {
    return evaluate(e, false, effects) != 0;
}

int Tracer::checkedIndex(const Expression &element, Effects &effects) {
    const std::int64_t index = evaluate(*element.left, true, effects);
    const ArrayShape &shape = shapeOf(element.name);
    if (index < shape.low || index > shape.high)
        fail(element.place, FaultKind::IndexOutOfRange,
             {std::to_string(index), shape.name, std::to_string(shape.low),
              std::to_string(shape.high)});
    return int(index);
}

void Tracer::assign(const Expression &target, std::int64_t value, Effects &effects) {
    if (value < IntegerLow || value > IntegerHigh)
        fail(target.place, FaultKind::ValueOutOfRange, {std::to_string(value)});
    if (target.kind == Expression::Kind::Variable) {
        variables_.at(target.name) = value;
        effects.written = variableCell(target.name);
    } else {
        const int index = checkedIndex(target, effects);
        slot(target.name, index) = value;
        effects.written = elementCell(target.name, index);
    }
    effects.writtenValue = decimal(int(value));
}

// Right-aligned in the width where one is given, as Pascal's write does; a number narrower
// than its width is never cut.
std::string Tracer::formatted(const pascal::WriteArgument &argument, Effects &effects) {
    std::string text =
        argument.value ? std::to_string(evaluate(*argument.value, false, effects)) : argument.text;
    if (argument.width) {
        const std::int64_t width = evaluate(*argument.width, false, effects);
        if (width > std::int64_t(text.size()) && width <= 255)
            text.insert(0, std::size_t(width) - text.size(), ' ');
    }
    return text;
}

}  // namespace engine
