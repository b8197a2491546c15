/*
 * Builds a list of small C++ programs into one sanitized executable and reports, for each, its
 * output, its fault and its final values. Each source goes into a namespace of its own, with a
 * dump of its named values spliced in where main ends, and a generated runner calls the one whose
 * number it is given. The shell compiles and runs them, leaving output, error and status files
 * that are read back by the same number. A build or run step that fails as a whole gives each
 * program the same fault text.
 */
#include "cpp/cpp_reference.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Must equal the text dumpOf makes the program print. If they differ, the marker is not found and
// a run that ended well is reported as the fault "exit status 0".
constexpr const char *ValuesMarker = "\n@@values\n";
// Programs a translation unit: the units are compiled two at a time.
constexpr std::size_t ProgramsPerUnit = 40;

std::string readFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The statements that print the names' values, each on a line of its own after the marker.
std::string dumpOf(const CppProgram &program) {
    std::string dump = "std::cout << \"\\n@@values\\n\";\n";
    for (const auto &[name, size] : program.names) {
        // Grids are looked up first: their size is a count of rows, so the array branch would
        // print each row as an address.
        const auto grid = program.columns.find(name);
        if (grid != program.columns.end())
            dump += "for (int dump_row_ = 0; dump_row_ < " + std::to_string(size) +
                    "; ++dump_row_) for (int dump_column_ = 0; dump_column_ < " +
                    std::to_string(grid->second) + "; ++dump_column_) std::cout << \"" + name +
                    "[\" << dump_row_ << \"][\" << dump_column_ << \"] \" << " + name +
                    "[dump_row_][dump_column_] << \"\\n\";\n";
        else if (size == 0)
            dump += "std::cout << \"" + name + " \" << " + name + " << \"\\n\";\n";
        else
            dump += "for (int dump_index_ = 0; dump_index_ < " + std::to_string(size) +
                    "; ++dump_index_) std::cout << \"" + name + "[\" << dump_index_ << \"] \" << " +
                    name + "[dump_index_] << \"\\n\";\n";
    }
    return dump;
}

// The program in a namespace of its own, its headers left to the unit, the dump before main's
// closing brace, or before the return 0; just above it.
std::string wrapped(const CppProgram &program, std::size_t n) {
    std::string text = program.source;
    std::string kept;
    // An #include inside the namespace would declare the library's names there, so such a line
    // becomes an empty one, which also keeps the line count.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        kept += (line.rfind("#include", 0) == 0 ? std::string() : line) + "\n";
    // Outside the global namespace main is a function like any other, and must return. Its
    // closing brace is the one that matches its first, functions defined after it or not.
    std::size_t end = kept.find('{', kept.find("int main"));
    for (int open = 0; end < kept.size(); ++end) {
        open += kept[end] == '{' ? 1 : kept[end] == '}' ? -1 : 0;
        if (open == 0)
            break;
    }
    // The 9 is the length of "return 0;". With nothing but blanks between it and main's closing
    // brace, the dump goes before it, as code after it would not run.
    const std::size_t ret = kept.rfind("return 0;", end);
    if (ret != std::string::npos && kept.find_first_not_of(" \t\n", ret + 9) == end)
        kept.insert(ret, dumpOf(program));
    else
        kept.insert(end, dumpOf(program) + "return 0;\n");
    return "namespace program_" + std::to_string(n) + " {\n" + kept + "}\n";
}

// Turns the run's exit status and error text into the names the tests compare. 124 is the status
// the timeout command gives when it stops a program. The negation of the lowest int and its
// division by -1 are reported without the words "signed integer overflow", hence the second
// phrase.
std::string faultOf(int status, const std::string &errors) {
    if (status == 124)
        return "Timeout";
    if (errors.find("division by zero") != std::string::npos)
        return "DivisionByZero";
    if (errors.find("signed integer overflow") != std::string::npos ||
        errors.find("cannot be represented") != std::string::npos)
        return "Overflow";
    if (errors.find("end of a value-returning function") != std::string::npos)
        return "NoReturn";
    if (errors.find("out of bounds") != std::string::npos ||
        errors.find("buffer-overflow") != std::string::npos ||
        errors.find("buffer-underflow") != std::string::npos ||
        errors.find("insufficient space for an object") != std::string::npos)
        return "IndexOutOfRange";
    return errors.empty() ? "exit status " + std::to_string(status) : errors;
}

}  // namespace

std::vector<CppResult> runWithGpp(const std::vector<CppProgram> &programs,
                                  const std::string &workFolder) {
    // The folder is wiped on each call, so the results are read into memory before returning, and
    // two calls must not share a folder at the same time.
    const std::string folder = workFolder + "/cpp";
    const auto failed = [&](const std::string &why) {
        return std::vector<CppResult>(programs.size(), {"", why, {}});
    };
    if (std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()) != 0)
        return failed("no work folder");
    std::string units;
    for (std::size_t first = 0; first < programs.size(); first += ProgramsPerUnit) {
        const std::string name = "unit_" + std::to_string(first) + ".cpp";
        std::ofstream unit(folder + "/" + name);
        unit << "#include <iostream>\n";
        // With unitbuf each piece of output is written at once, so what was printed before a
        // sanitizer or the timeout ends the process is kept.
        for (std::size_t n = first; n < std::min(programs.size(), first + ProgramsPerUnit); ++n)
            unit << wrapped(programs[n], n) << "void run_" << n
                 << "() { std::cout << std::unitbuf; program_" << n << "::main(); }\n";
        units += " " + name;
    }
    // Each program gets an input file, an empty one too, since the shell would not start it with a
    // missing file to read from.
    for (std::size_t n = 0; n < programs.size(); ++n)
        std::ofstream(folder + "/in_" + std::to_string(n)) << programs[n].input;
    std::ofstream runner(folder + "/runner.cpp");
    for (std::size_t n = 0; n < programs.size(); ++n) runner << "void run_" << n << "();\n";
    runner
        << "#include <cstdlib>\nint main(int, char **argv) {\n    switch (std::atoi(argv[1])) {\n";
    for (std::size_t n = 0; n < programs.size(); ++n)
        runner << "        case " << n << ": run_" << n << "(); break;\n";
    runner << "    }\n}\n";
    runner.close();
    // Without -fno-sanitize-recover the undefined behaviour checks would print their message and
    // let the program go on to a normal end.
    const std::string flags =
        " -std=c++17 -O0 -w -fsanitize=undefined,address -fno-sanitize-recover=all";
    const std::string build = "cd '" + folder + "' && printf '%s\\n' runner.cpp" + units +
                              " | xargs -P 2 -n 1 " GXX " -c" + flags + " && " GXX + flags +
                              " -o runner *.o";
    if (std::system((build + " >build.txt 2>&1").c_str()) != 0)
        return failed("g++ failed: " + readFile(folder + "/build.txt"));
    // xargs puts the number in place of each N. The echo comes last and succeeds, so a program's
    // own failure lands in its status file and does not fail the whole step.
    const std::string run = "cd '" + folder + "' && seq 0 " + std::to_string(programs.size() - 1) +
                            " | ASAN_OPTIONS=detect_leaks=0 xargs -P 2 -I N sh -c 'timeout 5 "
                            "./runner N <in_N >out_N 2>err_N; echo $? >status_N'";
    if (std::system(run.c_str()) != 0)
        return failed("runs failed");
    std::vector<CppResult> results(programs.size());
    for (std::size_t n = 0; n < programs.size(); ++n) {
        CppResult &result = results[n];
        const std::string at = folder + "/";
        const std::string output = readFile(at + "out_" + std::to_string(n));
        const int status = std::atoi(readFile(at + "status_" + std::to_string(n)).c_str());
        // The last marker is taken, so a program that prints the same text earlier keeps it in its
        // output.
        const std::size_t marker = output.rfind(ValuesMarker);
        if (status != 0 || marker == std::string::npos) {
            result.output = output;
            result.fault = faultOf(status, readFile(at + "err_" + std::to_string(n)));
            continue;
        }
        result.output = output.substr(0, marker);
        std::istringstream values(output.substr(marker + std::string(ValuesMarker).size()));
        std::string name;
        long long value = 0;
        while (values >> name >> value) result.values[name] = value;
    }
    return results;
}
