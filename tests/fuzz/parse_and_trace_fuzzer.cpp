// Arbitrary bytes as a task file, and as a Python and a C++ program: read each, and where it
// holds a program, run that by hand to its end or its fault, reading the heading's input (the
// Python program reads the bytes themselves); and as a C++ program's text, read
// into its tokens. Nothing may crash, hang or leak, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cpp/cpp_lexer.h"
#include "cpp/cpp_parser.h"
#include "display/screen_keeping_display.h"
#include "faults/source_error.h"
#include "python/python_parser.h"
#include "run/program_memory.h"
#include "run/run_control.h"
#include "run/run_recording.h"
#include "tasks/task_file.h"

namespace {

// The run recorded, then its last step shown and played on a display as the window plays it:
// by Next from the start, and by a jump to the end.
// Endless loops are ended sooner than the program's limit ends them: under the sanitizers a
// million steps take half a minute, and the fuzzer looks for faults, not for the limit.
void runToEnd(const engine::program::Program &program, int lines, const std::string &input) {
    constexpr int StepLimit = 10000;
    const engine::RunRecording record(program, StepLimit, input);
    engine::ScreenOnlyDisplay display(engine::memoryOf(program), lines);
    engine::RecordedRun player(record, display);
    engine::SilentObserver observer;
    engine::RunControl run(player, display, observer);
    run.goToStep(record.length());
    if (run.mode() != engine::RunMode::Idle || record.screenAfter(record.length()).empty())
        __builtin_trap();
    // A short run is also stepped through, as a learner would.
    if (record.length() > 1000)
        return;
    run.start();
    for (int n = 0; run.mode() != engine::RunMode::Idle && n <= record.length(); ++n) run.next();
    if (run.mode() != engine::RunMode::Idle)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    try {
        // Every token but the End holds some of the text: no more tokens than bytes.
        if (engine::cpp::tokenize(text).size() > size + 1)
            __builtin_trap();
    } catch (const engine::SourceError &) {
        // The learner's fault, as for the programs below.
    }
    try {
        const engine::Task task = engine::readTask(text);
        runToEnd(task.program, int(task.lines.size()), task.input);
    } catch (const engine::SourceError &) {
        // A fault in the text is the learner's, reported as such.
    }
    try {
        // The bytes are its input too: whatever a learner types into the box is read.
        runToEnd(engine::python::parseProgram(text), 1000, text);
    } catch (const engine::SourceError &) {
    }
    try {
        const engine::Task task = engine::readTask(text, engine::program::Language::Cpp);
        runToEnd(task.program, int(task.lines.size()), task.input);
    } catch (const engine::SourceError &) {
    }
    return 0;
}
