#include "step_machine.h"

#include <array>
#include <cstdio>
#include <utility>

namespace engine {

std::string decimal(int value) {
    return std::to_string(value);
}

std::string formatted3(int value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%3d", value);
    return text.data();
}

StepMachine::StepMachine(Display &display, std::function<void()> enableTimer,
                         std::function<void()> stopAction)
    : display_(display), enableTimer_(std::move(enableTimer)), stopAction_(std::move(stopAction)) {}

void StepMachine::showI(int value) {
    state_.x_i = value;
    display_.ShowValue(Cell::z_i, decimal(value), true);
}

void StepMachine::showK(int value) {
    state_.x_k = value;
    display_.ShowValue(Cell::z_k, decimal(value), true);
}

// The step table. Each case is one row: the listing line it shows, its actions in order, and
// the step that follows. A cell that a step writes turns yellow, one it reads turns orange;
// the array marks are always cleared before new ones are painted. A row's actions are joined
// by commas so that each row reads as one line of the table.
void StepMachine::ExecuteStep() {
    Display &d = display_;
    const std::int32_t &i = state_.x_i;
    auto &A = state_.A;
    std::int32_t next = 0;

    switch (state_.NextStep) {
        case 0:  // line 6, for i := 0 to 10 do (entry)
            d.HighlightLine(6), d.Clear(), showI(0), d.MarkBlock({6, 7});
            next = 10;
            break;
        case 10:  // line 7, A[i] := i;
            d.HighlightLine(7), d.MarkRead(Cell::z_i), A[i] = i;
            d.setCellCaption(ZA(i), decimal(A[i])), d.ClearArrayMarks(), d.MarkArrayWritten({i});
            next = 20;
            break;
        case 20:  // line 6, for i := 0 to 10 do (next pass)
            d.HighlightLine(6), d.ClearArrayMarks(), showI(i + 1);
            next = i > 10 ? 30 : 10;
            break;
        case 30:  // line 8, for i := 0 to 10 do (entry)
            d.HighlightLine(8), showI(0), d.MarkBlock({8, 9});
            next = 40;
            break;
        case 40:  // line 9, write(A[i]:3);
            d.HighlightLine(9), d.MarkIdle(Cell::z_i), d.ClearArrayMarks();
            d.MarkArrayRead({i}), d.Write(formatted3(A[i]));
            next = 50;
            break;
        case 50:  // line 8, for i := 0 to 10 do (next pass)
            d.HighlightLine(8), d.ClearArrayMarks(), showI(i + 1);
            next = i > 10 ? 60 : 40;
            break;
        case 60:  // line 10, writeln;
            d.HighlightLine(10), d.MarkIdle(Cell::z_i), d.MarkBlock({}), d.ClearArrayMarks();
            d.AddLine(""), d.AddLine("");
            next = 65;
            break;
        case 65:  // line 11, k := A[10];
            d.HighlightLine(11), d.MarkBlock({}), showK(A[10]), d.ClearArrayMarks();
            d.MarkArrayRead({10});
            next = 70;
            break;
        case 70:  // line 12, for i := 0 to 9 do (entry)
            d.HighlightLine(12), d.MarkIdle(Cell::z_k), showI(0), d.MarkBlock({12, 13});
            next = 80;
            break;
        case 80:  // line 13, A[i] := A[i+1];
            d.HighlightLine(13), d.MarkIdle(Cell::z_i), A[i] = A[i + 1];
            d.setCellCaption(ZA(i), decimal(A[i])), d.ClearArrayMarks();
            d.MarkArrayWritten({i}), d.MarkArrayRead({i + 1});
            next = 90;
            break;
        case 90:  // line 12, for i := 0 to 9 do (next pass)
            d.HighlightLine(12), d.ClearArrayMarks(), showI(i + 1);
            next = i > 9 ? 95 : 80;
            break;
        case 95:  // line 14, A[0] := k;
            d.HighlightLine(14), d.MarkBlock({}), d.MarkIdle(Cell::z_i), d.MarkRead(Cell::z_k);
            A[0] = state_.x_k, d.setCellCaption(ZA(0), decimal(state_.x_k));
            d.ClearArrayMarks(), d.MarkArrayWritten({0});
            next = 100;
            break;
        case 100:  // line 15, for i := 0 to 10 do (entry)
            d.HighlightLine(15), d.MarkIdle(Cell::z_k), d.ClearArrayMarks(), showI(0);
            d.MarkBlock({15, 16});
            next = 110;
            break;
        case 110:  // line 16, write(A[i]:3);
            d.HighlightLine(16), d.MarkIdle(Cell::z_i), d.ClearArrayMarks();
            d.MarkArrayRead({i}), d.Write(formatted3(A[i]));
            next = 120;
            break;
        case 120:  // line 15, for i := 0 to 10 do (next pass)
            d.HighlightLine(15), d.ClearArrayMarks(), showI(i + 1);
            next = i > 10 ? 170 : 110;
            break;
        case 170:  // the program has ended: the stop action sets NextStep and Auto itself
            stopAction_();
            return;
        default:  // not a step: nothing happens, and the timer stays unarmed
            return;
    }

    state_.NextStep = next;
    if (state_.Auto)
        enableTimer_();
}

}  // namespace engine
