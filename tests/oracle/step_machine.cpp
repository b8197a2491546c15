#include "oracle/step_machine.h"

#include <array>
#include <cstdio>
#include <optional>

namespace oracle {

namespace {

const std::string ArrayA = "A";
const CellId CellI = CellId::variable("i");
const CellId CellK = CellId::variable("k");

CellId cellA(int index) {
    return CellId::element(ArrayA, index);
}

}  // namespace

std::string decimal(int value) {
    return std::to_string(value);
}

std::string formatted3(int value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%3d", value);
    return text.data();
}

void StepMachine::showI(std::int32_t value) {
    state_.i = value;
    display_.ShowValue(CellI, decimal(value), true);
}

void StepMachine::showK(std::int32_t value) {
    state_.k = value;
    display_.ShowValue(CellK, decimal(value), true);
}

StepOutcome StepMachine::ExecuteStep() {
    if (nextStep_ == Step::ProgramEnd)
        return StepOutcome::ProgramEnded;
    // The following step is known only once this one has changed the variables.
    const std::optional<Step> following = performStep(nextStep_);
    if (!following)
        return StepOutcome::NotAStep;  // a value outside the table: nothing happens
    nextStep_ = *following;
    return StepOutcome::Performed;
}

// The step table: for each step, the line it shows, its actions in order, and the step that
// follows. A cell that a step writes turns written, one it reads turns read; a variable that
// only serves as an index is idle. The array's marks are cleared before new ones are painted,
// and where a step writes one element from another the written one is painted first.
std::optional<Step> StepMachine::performStep(Step step) {
    Display &d = display_;
    const std::int32_t i = state_.i;
    auto &A = state_.A;

    switch (step) {
        case Step::FillLoopEntry:
            d.HighlightLine(6);
            d.Clear();
            showI(0);
            d.MarkBlock({6, 7});
            return Step::FillElement;

        case Step::FillElement:
            d.HighlightLine(7);
            d.MarkRead(CellI);
            A[i] = i;
            d.SetCaption(cellA(i), decimal(A[i]));
            d.ClearArrayMarks();
            d.MarkArrayWritten(ArrayA, {i});
            return Step::FillLoopNext;

        case Step::FillLoopNext:
            d.HighlightLine(6);
            d.ClearArrayMarks();
            showI(i + 1);
            return state_.i > 10 ? Step::PrintLoopEntry : Step::FillElement;

        case Step::PrintLoopEntry:
            d.HighlightLine(8);
            showI(0);
            d.MarkBlock({8, 9});
            return Step::PrintElement;

        case Step::PrintElement:
            d.HighlightLine(9);
            d.MarkIdle(CellI);
            d.ClearArrayMarks();
            d.MarkArrayRead(ArrayA, {i});
            d.Write(formatted3(A[i]));
            return Step::PrintLoopNext;

        case Step::PrintLoopNext:
            d.HighlightLine(8);
            d.ClearArrayMarks();
            showI(i + 1);
            return state_.i > 10 ? Step::EndFirstRow : Step::PrintElement;

        case Step::EndFirstRow:
            d.HighlightLine(10);
            d.MarkIdle(CellI);
            d.MarkBlock({});
            d.ClearArrayMarks();
            d.AddLine("");  // two lines: the second row is printed into the second of them
            d.AddLine("");
            return Step::SaveLast;

        case Step::SaveLast:
            d.HighlightLine(11);
            d.MarkBlock({});
            showK(A[10]);
            d.ClearArrayMarks();
            d.MarkArrayRead(ArrayA, {10});
            return Step::ShiftLoopEntry;

        case Step::ShiftLoopEntry:
            d.HighlightLine(12);
            d.MarkIdle(CellK);
            showI(0);
            d.MarkBlock({12, 13});
            return Step::ShiftElement;

        case Step::ShiftElement:
            d.HighlightLine(13);
            d.MarkIdle(CellI);
            A[i] = A[i + 1];
            d.SetCaption(cellA(i), decimal(A[i]));
            d.ClearArrayMarks();
            d.MarkArrayWritten(ArrayA, {i});
            d.MarkArrayRead(ArrayA, {i + 1});
            return Step::ShiftLoopNext;

        case Step::ShiftLoopNext:
            d.HighlightLine(12);
            d.ClearArrayMarks();
            showI(i + 1);
            return state_.i > 9 ? Step::StoreFirst : Step::ShiftElement;

        case Step::StoreFirst:
            d.HighlightLine(14);
            d.MarkBlock({});
            d.MarkIdle(CellI);
            d.MarkRead(CellK);
            A[0] = state_.k;
            d.SetCaption(cellA(0), decimal(state_.k));
            d.ClearArrayMarks();
            d.MarkArrayWritten(ArrayA, {0});
            return Step::ReprintLoopEntry;

        case Step::ReprintLoopEntry:
            d.HighlightLine(15);
            d.MarkIdle(CellK);
            d.ClearArrayMarks();
            showI(0);
            d.MarkBlock({15, 16});
            return Step::ReprintElement;

        case Step::ReprintElement:
            d.HighlightLine(16);
            d.MarkIdle(CellI);
            d.ClearArrayMarks();
            d.MarkArrayRead(ArrayA, {i});
            d.Write(formatted3(A[i]));
            return Step::ReprintLoopNext;

        case Step::ReprintLoopNext:
            d.HighlightLine(15);
            d.ClearArrayMarks();
            showI(i + 1);
            return state_.i > 10 ? Step::ProgramEnd : Step::ReprintElement;

        default:
            return std::nullopt;
    }
}

}  // namespace oracle
