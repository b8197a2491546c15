// Arbitrary bytes as a task file: read it, and where it holds a program, run that by hand to its
// end or its fault. Nothing may crash, hang or leak, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "display.h"
#include "run_control.h"
#include "source_error.h"
#include "task_file.h"
#include "tracer.h"

namespace {

// Keeps what the display operations read back, so that writing goes through the same paths as
// on the window.
class ScreenOnlyDisplay : public engine::Display {
public:
    ScreenOnlyDisplay(const engine::MemoryLayout &memory, int lines)
        : Display(memory), lines_(lines) {}
    int listingLineCount() const override { return lines_; }
    void setLineCurrent(int, bool) override {}
    void setLineInBlock(int, bool) override {}
    void setCellCaption(const engine::CellId &, const std::string &) override {}
    void setCellState(const engine::CellId &, engine::CellState) override {}
    void eraseScreen() override { screen_.clear(); }
    int screenLineCount() const override { return int(screen_.size()); }
    std::string screenLineText(int index) const override { return screen_.at(std::size_t(index)); }
    void replaceScreenLine(int index, const std::string &text) override {
        screen_.at(std::size_t(index)) = text;
    }
    void appendScreenLine(const std::string &text) override { screen_.push_back(text); }

private:
    int lines_;
    std::vector<std::string> screen_;
};

struct SilentObserver : engine::RunObserver {
    void buttonsChanged(const engine::ButtonStates &) override {}
    void timerArmedChanged(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    try {
        const engine::Task task = engine::readTask(text);
        ScreenOnlyDisplay display(task.program.memory, int(task.lines.size()));
        engine::Tracer tracer(task.program, display);
        SilentObserver observer;
        engine::RunControl run(tracer, display, observer);
        run.start();
        // The tracer ends any run by its step limit; the guard only keeps a fault here from
        // looking like a hang.
        for (int n = 0; run.mode() != engine::RunMode::Idle && n <= engine::Tracer::StepLimit + 1;
             ++n)
            run.next();
        if (run.mode() != engine::RunMode::Idle)
            __builtin_trap();
    } catch (const engine::SourceError &) {
        // A fault in the text is the learner's, reported as such.
    }
    return 0;
}
