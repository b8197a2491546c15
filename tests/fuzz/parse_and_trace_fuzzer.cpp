// Arbitrary bytes as a task file, and as a Python and a C++ program: read each, and where it
// holds a program, run that by hand to its end or its fault; and as a C++ program's text, read
// into its tokens. Nothing may crash, hang or leak, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cpp/cpp_lexer.h"
#include "cpp/cpp_parser.h"
#include "display/screen_keeping_display.h"
#include "faults/source_error.h"
#include "python/python_parser.h"
#include "run/run_control.h"
#include "tasks/task_file.h"
#include "trace/tracer.h"

namespace {

void runToEnd(const engine::program::Program &program, int lines) {
    engine::ScreenOnlyDisplay display(program.memory, lines);
    engine::trace::Tracer tracer(program, display);
    engine::SilentObserver observer;
    engine::RunControl run(tracer, display, observer);
    run.start();
    // The tracer ends any run by its step limit; the guard only keeps a fault here from
    // looking like a hang.
    for (int n = 0;
         run.mode() != engine::RunMode::Idle && n <= engine::trace::Tracer::StepLimit + 1; ++n)
        run.next();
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
        runToEnd(task.program, int(task.lines.size()));
    } catch (const engine::SourceError &) {
        // A fault in the text is the learner's, reported as such.
    }
    try {
        runToEnd(engine::python::parseProgram(text), 1000);
    } catch (const engine::SourceError &) {
    }
    try {
        const engine::Task task = engine::readTask(text, engine::program::Language::Cpp);
        runToEnd(task.program, int(task.lines.size()));
    } catch (const engine::SourceError &) {
    }
    return 0;
}
