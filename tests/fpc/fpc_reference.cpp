#include "fpc_reference.h"

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const std::string Marker = "@@values";

std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int run(const std::string &command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Where the program's last "end." begins, found from the end backwards, case aside.
std::size_t finalEnd(const std::string &source) {
    std::string lower = source;
    for (char &c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t dot = lower.rfind('.');
    std::size_t at = lower.rfind("end", dot);
    return at == std::string::npos ? source.size() : at;
}

std::string dumpStatements(const engine::pascal::Program &program) {
    std::string text = ";\nwriteln;\nwriteln('" + Marker + "');\n";
    for (const std::string &name : program.variableKeys)
        text += "writeln('" + name + " ', " + name + ");\n";
    for (std::size_t a = 0; a < program.arrayKeys.size(); ++a) {
        const engine::ArrayShape &shape = program.memory.arrays[a];
        for (int index = shape.low; index <= shape.high; ++index)
            text += "writeln('" + program.arrayKeys[a] + "[" + std::to_string(index) + "] ', " +
                    program.arrayKeys[a] + "[" + std::to_string(index) + "]);\n";
    }
    return text;
}

}  // namespace

FpcResult runWithFpc(const std::string &source, const engine::pascal::Program &program,
                     const std::string &workFolder) {
    FpcResult result;
    const std::string folder = workFolder + "/run";
    run("rm -rf '" + folder + "' && mkdir -p '" + folder + "'");
    std::string text = source;
    text.insert(finalEnd(text), dumpStatements(program));
    std::ofstream(folder + "/task.pas") << text;

    // -Cr range checks, -Co overflow checks; -Mfpc, Free Pascal's default mode, with 16-bit
    // integer.
    const int compiled =
        run("cd '" + folder + "' && fpc -Mfpc -Cr -Co -vew task.pas >compiler.txt 2>&1");
    result.compilerMessages = readFile(folder + "/compiler.txt");
    if (compiled != 0)
        return result;
    result.compiled = true;
    const int status = run("cd '" + folder + "' && ./task >output.txt 2>error.txt");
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
    if (!result.output.empty() && result.output.back() == '\n')
        result.output.pop_back();
    std::istringstream values(printed.substr(marker + Marker.size() + 1));
    std::string name;
    long long value = 0;
    while (values >> name >> value) result.values[name] = value;
    return result;
}

std::vector<std::string> screenFor(const std::string &output) {
    std::vector<std::string> lines;
    if (output.empty())
        return lines;
    std::size_t start = 0;
    for (std::size_t newline; (newline = output.find('\n', start)) != std::string::npos;
         start = newline + 1) {
        lines.push_back(output.substr(start, newline - start));
        lines.emplace_back();
    }
    lines.push_back(output.substr(start));
    return lines;
}
