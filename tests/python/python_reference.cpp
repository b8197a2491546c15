/*
 * Runs a batch of Python programs in one interpreter process and returns what each printed, how it
 * ended and which integers it left. The function at the end writes the runner script, the programs
 * and their inputs into a fresh folder, then starts the script there. The script and the C++ code
 * share nothing but files, matched by the program's index: in_N goes in, out_N and values_N come
 * back. Results keep the order of the sources.
 */
#include "python/python_reference.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// For each program file given: its output to out_N, then in values_N the exception (or "-"),
// whether a value past 64 bits was ever stored ("1" or "0"), and the values left. The check
// of stored values runs on every line, so the tracer's 64-bit limit can be told from a fault.
const char *const Runner = R"(
import io
import sys
LIMIT = 2 ** 63
def values_of(names):
    for name, value in names.items():
        if isinstance(value, bool) or isinstance(value, int):
            yield name, int(value)
        elif isinstance(value, list) and all(isinstance(v, int) for v in value):
            for index, element in enumerate(value):
                yield '%s[%d]' % (name, index), int(element)
        elif isinstance(value, list) and all(isinstance(r, list) for r in value):
            for index, row in enumerate(value):
                for column, element in enumerate(row):
                    yield '%s[%d][%d]' % (name, index, column), int(element)
for n, path in enumerate(sys.argv[1:]):
    source = open(path, encoding='utf-8').read()
    names = {}
    past = [False]
    lines = [0]
    # A loop that never ends is cut short, as the tracer cuts it after its most steps.
    def watch(frame, event, arg):
        lines[0] += 1
        # A function's result is held nowhere before the caller takes it.
        if event == 'return' and isinstance(arg, int) and not -LIMIT <= arg < LIMIT:
            past[0] = True
        if lines[0] > 100000:
            raise RuntimeError('StepLimit')
        if any(not -LIMIT <= v < LIMIT for _, v in values_of(frame.f_globals)) or any(
                not -LIMIT <= v < LIMIT for _, v in values_of(frame.f_locals)):
            past[0] = True
        return watch
    out = open('out_%d' % n, 'w', encoding='utf-8')
    sys.stdin = io.StringIO(open('in_%d' % n, encoding='utf-8').read())
    sys.stdout = out
    exception = '-'
    try:
        code = compile(source, 'program', 'exec')
    except SyntaxError:
        code, exception = None, 'SyntaxError'
    sys.settrace(watch)
    try:
        if code is not None:
            exec(code, names)
    except Exception as error:
        exception = str(error) if str(error) == 'StepLimit' else type(error).__name__
    sys.settrace(None)
    sys.stdout = sys.__stdout__
    out.close()
    if any(not -LIMIT <= v < LIMIT for _, v in values_of(names)):
        past[0] = True
    with open('values_%d' % n, 'w', encoding='utf-8') as values:
        values.write('%s %d\n' % (exception, past[0]))
        for name, value in values_of(names):
            if -LIMIT <= value < LIMIT:
                values.write('%s %d\n' % (name, value))
)";

// A file that can't be opened gives an empty text, not an error.
std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<PythonResult> runWithPython(const std::vector<std::string> &sources,
                                        const std::string &workFolder,
                                        const std::vector<std::string> &inputs) {
    const std::string folder = workFolder + "/python";
    // Emptying the folder keeps an earlier batch's out_N and values_N from being read as this
    // one's. On failure each source still gets a result, with the reason in place of an
    // exception's name.
    if (std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()) != 0)
        return std::vector<PythonResult>(sources.size(), {"", "no work folder", false, {}});
    std::ofstream(folder + "/runner.py") << Runner;
    // The script opens its files by relative name, so it has to run inside the folder.
    std::string command = "cd '" + folder + "' && " PYTHON3 " runner.py";
    for (std::size_t n = 0; n < sources.size(); ++n) {
        const std::string name = "task_" + std::to_string(n) + ".py";
        std::ofstream(folder + "/" + name) << sources[n];
        // Written even when there is no input for this program, because the runner opens in_N for
        // every one and would stop without it.
        std::ofstream(folder + "/in_" + std::to_string(n)) << (n < inputs.size() ? inputs[n] : "");
        // The order of the arguments gives the runner its index n, so it must follow the order of
        // sources.
        command += " " + name;
    }
    // The runner catches every program's exception; one of its own ends every result.
    if (std::system((command + " >runner.txt 2>&1").c_str()) != 0)
        return std::vector<PythonResult>(
            sources.size(), {"", "runner failed: " + readFile(folder + "/runner.txt"), false, {}});
    std::vector<PythonResult> results(sources.size());
    for (std::size_t n = 0; n < sources.size(); ++n) {
        PythonResult &result = results[n];
        result.output = readFile(folder + "/out_" + std::to_string(n));
        std::istringstream values(readFile(folder + "/values_" + std::to_string(n)));
        int past = 0;
        // The first line holds two words, such as "ZeroDivisionError 0" or "- 1".
        values >> result.exception >> past;
        // The dash keeps the first word present for extraction; callers get an empty string for a
        // run without an exception.
        if (result.exception == "-")
            result.exception.clear();
        result.pastSixtyFourBits = past != 0;
        std::string name;
        // List elements arrive as separate names without spaces: a = [5, 7] gives "a[0] 5" and
        // "a[1] 7". The runner leaves out values beyond 64 bits; one of them would fail the
        // extraction and end the loop early.
        long long value = 0;
        while (values >> name >> value) result.values[name] = value;
    }
    return results;
}
