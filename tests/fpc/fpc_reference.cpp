/*
 * Runs a Pascal source through the installed fpc and sorts what it prints into an FpcResult.
 * Statements inserted before the final "end." print a marker line and then one name and value per
 * line, so the output splits at the marker. A missing marker means the program stopped before
 * reaching them, and the exit status becomes its run-time error. Each call empties its own
 * subfolder first, so two calls must not share a work folder at the same time.
 */
#include "fpc/fpc_reference.h"

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "display/memory_layout.h"
#include "pascal/pascal_lexer.h"

namespace {

const std::string Marker = "@@values";

std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shell's exit code, or -1 when the command did not exit normally, as when a signal ended it.
int run(const std::string &command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where the program's final "end." begins: its tokens end there, whatever text follows.
std::size_t finalEnd(const std::string &source) {
    const std::vector<engine::pascal::Token> tokens = engine::pascal::tokenize(source);
    if (tokens.size() < 3)
        return source.size();
    // The last three tokens are "end", the dot and the closing one. The size check above keeps
    // this unsigned subtraction from wrapping.
    const engine::pascal::Token &end = tokens[tokens.size() - 3];
    std::size_t at = 0;
    for (int line = 1; line < end.line; ++line) at = source.find('\n', at) + 1;
    // A column is a character, however many bytes of UTF-8 it takes.
    for (int column = 1; column < end.column; ++column) {
        ++at;
        while (at < source.size() && (static_cast<unsigned char>(source[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

std::string dumpStatements(const engine::program::Program &program) {
    // The leading semicolon closes a last statement written without one; after one that has it, it
    // only adds an empty statement.
    std::string text = ";\nwriteln;\nwriteln('" + Marker + "');\n";
    // A boolean as its ordinal, 0 or 1, which is how the tracer keeps it.
    for (const engine::program::Symbol *variable : program.variables()) {
        const std::string &name = variable->key;
        const bool truth = variable->type.type == engine::program::Type::Boolean;
        text += "writeln('" + name + " ', " + (truth ? "ord(" + name + ")" : name) + ");\n";
    }
    for (const engine::program::Symbol *array : program.arrays()) {
        const engine::ArrayShape shape{array->key, array->low, array->high, array->columnLow,
                                       array->columnHigh};
        for (int offset = 0; offset < shape.size(); ++offset) {
            const std::string element = shape.cellAt(offset).label();
            text += "writeln('" + element + " ', " + element + ");\n";
        }
    }
    return text;
}

}  // namespace

FpcResult runWithFpc(const std::string &source, const engine::program::Program &program,
                     const std::string &workFolder, const std::string &input) {
    FpcResult result;
    const std::string folder = workFolder + "/run";
    run("rm -rf '" + folder + "' && mkdir -p '" + folder + "'");
    std::string text = source;
    text.insert(finalEnd(text), dumpStatements(program));
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // shell starts fpc.
    std::ofstream(folder + "/task.pas") << text;
    std::ofstream(folder + "/input.txt") << input;

    // -Cr range checks, -Co overflow checks; -Mfpc, Free Pascal's default mode, with 16-bit
    // integer.
    const int compiled =
        run("cd '" + folder + "' && fpc -Mfpc -Cr -Co -vew task.pas >compiler.txt 2>&1");
    result.compilerMessages = readFile(folder + "/compiler.txt");
    if (compiled != 0)
        return result;
    result.compiled = true;
    const int status = run("cd '" + folder + "' && ./task <input.txt >output.txt 2>error.txt");
    const std::string printed = readFile(folder + "/output.txt");
    const std::size_t marker = printed.find(Marker + "\n");
    if (marker == std::string::npos) {
        result.output = printed;
        result.runtimeError = status;
        // The message the run-time library adds goes last; it is no output of the program.
        const std::size_t message = result.output.rfind("Runtime error");
        if (message != std::string::npos)
            result.output.erase(message);
        return result;
    }
    // The added writeln ended whatever line the program left open.
    result.output = printed.substr(0, marker);
    // Only the added newline goes: "5" comes back from "5\n", and "5\n" from "5\n\n".
    if (!result.output.empty() && result.output.back() == '\n')
        result.output.pop_back();
    // Names and values are split at blanks, so an element's label must hold none.
    std::istringstream values(printed.substr(marker + Marker.size() + 1));
    std::string name;
    long long value = 0;
    while (values >> name >> value) result.values[name] = value;
    return result;
}

bool compilesWithFpc(const std::string &source, const std::string &workFolder) {
    const std::string folder = workFolder + "/compile";
    run("rm -rf '" + folder + "' && mkdir -p '" + folder + "'");
    std::ofstream(folder + "/task.pas") << source;
    return run("cd '" + folder + "' && fpc -Mfpc -Cr -Co -vew task.pas >compiler.txt 2>&1") == 0;
}
