// Arbitrary bytes as a task file: read it, and where it holds a program, run that by hand to its
// end or its fault. Nothing may crash, hang or leak, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "run_control.h"
#include "screen_keeping_display.h"
#include "source_error.h"
#include "task_file.h"
#include "tracer.h"

namespace {

// Keeps what the display operations read back, so that writing goes through the same paths as
// on the window.
class ScreenOnlyDisplay : public engine::ScreenKeepingDisplay {
public:
    ScreenOnlyDisplay(const engine::MemoryLayout &memory, int lines)
        : ScreenKeepingDisplay(memory), lines_(lines) {}
    int listingLineCount() const override { return lines_; }
    void setLineCurrent(int, bool) override {}
    void setLineInBlock(int, bool) override {}
    void setCellCaption(const engine::CellId &, const std::string &) override {}
    void setCellState(const engine::CellId &, engine::CellState) override {}

private:
    int lines_;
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
