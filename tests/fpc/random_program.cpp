#include "fpc/random_program.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <vector>

#include "random_input.h"

namespace {

struct Array {
    std::string name;
    int low = 0;
    int high = 0;
};

// The grid g: its rows' bounds and its columns'.
struct Grid {
    int low = 0;
    int high = 0;
    int columnLow = 0;
    int columnHigh = 0;
};

// The loop around a statement: none, a for loop, or a loop that counts its own passes.
enum class Loop { None, For, Counted };

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    std::string program() {
        const int scalars = pick(1, 3);
        for (int n = 0; n < scalars; ++n) scalars_.push_back(std::string(1, char('a' + n)));
        // A longint among the numbers, whose values may pass integer's range where the others'
        // fail there; and a boolean flag.
        const bool longint = chance(40);
        if (longint)
            scalars_.emplace_back("l");
        flag_ = chance(50);
        const int arrays = pick(1, 2);
        for (int n = 0; n < arrays; ++n) {
            const int low = pick(-3, 2);
            arrays_.push_back({n == 0 ? "p" : "q", low, low + pick(2, 7)});
        }
        grid_ = chance(60);
        if (grid_) {
            grid.low = pick(-1, 1);
            grid.high = grid.low + pick(1, 3);
            grid.columnLow = pick(0, 2);
            grid.columnHigh = grid.columnLow + pick(1, 4);
        }
        // Arrays of one type may be copied whole.
        if (arrays == 2 && chance(50))
            arrays_[1] = {"q", arrays_[0].low, arrays_[0].high};
        const bool sameType =
            arrays == 2 && arrays_[1].low == arrays_[0].low && arrays_[1].high == arrays_[0].high;
        std::string text = chance(30) ? "program random(input, output);\n" : "program random;\n";
        // The first array's type is declared, for the routines that take it.
        text += "type\n  TArr = array[" + std::to_string(arrays_[0].low) + ".." +
                std::to_string(arrays_[0].high) + "] of integer;\n";
        text += "var\n  i, j1, j2, j3, w1, w2, w3, cnt: integer;\n";
        for (const std::string &name : scalars_)
            text += "  " + name + (name == "l" ? ": longint;\n" : ": integer;\n");
        if (flag_)
            text += "  f: boolean;\n";
        if (grid_)
            text += "  gi, gj: integer;\n  g: " + gridType() + ";\n";
        for (const Array &a : arrays_)
            text += "  " + a.name +
                    (a.name == "p" || sameType ? std::string(": TArr;\n")
                                               : ": array[" + std::to_string(a.low) + ".." +
                                                     std::to_string(a.high) + "] of integer;\n");
        if (chance(70))
            text += routines();
        text += "begin\n  cnt := 0;\n";
        // Every variable is given a value first, so that no read finds one unassigned.
        for (const std::string &name : scalars_)
            text += "  " + name + " := " + std::to_string(pick(-5, 9)) +
                    (name == "l" ? " * 10000" : "") + ";\n";
        if (flag_)
            text += "  f := " + std::string(chance(50) ? "true" : "false") + ";\n";
        for (const Array &a : arrays_)
            text += "  for i := " + std::to_string(a.low) + " to " + std::to_string(a.high) +
                    " do\n    " + a.name + "[i] := i * " + std::to_string(pick(-3, 4)) + " + " +
                    std::to_string(pick(-4, 6)) + ";\n";
        if (grid_)
            text += "  for gi := " + std::to_string(grid.low) + " to " + std::to_string(grid.high) +
                    " do\n    for gj := " + std::to_string(grid.columnLow) + " to " +
                    std::to_string(grid.columnHigh) + " do\n      g[gi, gj] := gi * " +
                    std::to_string(pick(-3, 4)) + " + gj * " + std::to_string(pick(-2, 3)) + " + " +
                    std::to_string(pick(-4, 6)) + ";\n";
        const int statements = pick(3, 7);
        for (int n = 0; n < statements; ++n) text += statement(1, false) + ";\n";
        text += "  writeln;\n";
        for (const Array &a : arrays_)
            text += "  for i := " + std::to_string(a.low) + " to " + std::to_string(a.high) +
                    " do\n    write(" + a.name + "[i]:5);\n";
        if (flag_)
            text += "  writeln(f, f:7);\n";
        if (grid_)
            text += "  for gi := " + std::to_string(grid.low) + " to " + std::to_string(grid.high) +
                    " do\n  begin\n    writeln;\n    for gj := " + std::to_string(grid.columnLow) +
                    " to " + std::to_string(grid.columnHigh) +
                    " do\n      write(g[gi][gj]:5)\n  end;\n";
        // Free Pascal reads nothing after the final end.
        return text + "end.\n" + (chance(20) ? "Notes after the program { (* ' \n" : "");
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    static std::string indent(int depth) { return std::string(std::size_t(depth) * 2, ' '); }

    // Inside a loop over i, i is a good index; elsewhere an index is a constant or a sum.
    std::string index(const Array &a, bool inLoop) {
        if (inLoop && chance(70))
            return chance(90) ? "i" : "i + " + std::to_string(pick(-1, 1));
        if (chance(4))  // past the end, worked out as the program runs: a range fault
            return scalars_.front() + " - " + scalars_.front() + " + " +
                   std::to_string(a.high + pick(1, 2));
        return std::to_string(pick(a.low, a.high));
    }

    // Constants are never 0: Free Pascal folds away a product with 0 and with it the array
    // access it would check, where the tracer checks it.
    std::string operand(bool inLoop) {
        if (chance(30)) {
            const int value = pick(-5, 8);
            return std::to_string(value >= 0 ? value + 1 : value);
        }
        return memoryOperand(inLoop);
    }

    // Written in either way Free Pascal takes, or declared as an array of arrays.
    std::string gridType() {
        const std::string rows = std::to_string(grid.low) + ".." + std::to_string(grid.high);
        const std::string columns =
            std::to_string(grid.columnLow) + ".." + std::to_string(grid.columnHigh);
        if (chance(30))
            return "array[" + rows + "] of array[" + columns + "] of integer";
        return "array[" + rows + ", " + columns + "] of integer";
    }

    // One index of the grid: a constant inside its bounds, inside a loop over an array its
    // counter, which may lie outside, and now and then one past the end worked out as the
    // program runs: a range fault.
    std::string gridIndex(int low, int high, bool inLoop) {
        if (inLoop && chance(30))
            return "i";
        if (chance(4))
            return scalars_.front() + " - " + scalars_.front() + " + " +
                   std::to_string(chance(50) ? high + 1 : low - 1);
        return std::to_string(pick(low, high));
    }

    std::string gridElement(bool inLoop) {
        const std::string row = gridIndex(grid.low, grid.high, inLoop);
        const std::string column = gridIndex(grid.columnLow, grid.columnHigh, inLoop);
        return chance(50) ? "g[" + row + ", " + column + "]" : "g[" + row + "][" + column + "]";
    }

    // A row's sums, the diagonal (now and then one row past the grid: a range fault), a
    // column changed along a row, an element assigned: loops of their own over gi and gj.
    std::string gridStatement(int depth, bool inLoop) {
        const std::string pad = indent(depth);
        const std::string sum = scalars_[std::size_t(pick(0, int(scalars_.size()) - 1))];
        const std::string rows = std::to_string(grid.low) + " to " + std::to_string(grid.high);
        const std::string columns =
            std::to_string(grid.columnLow) + " to " + std::to_string(grid.columnHigh);
        switch (pick(0, 3)) {
            case 0:
                return pad + "for gi := " + rows + " do\n" + pad + "begin\n" + pad + "  " + sum +
                       " := 0;\n" + pad + "  for gj := " + columns + " do\n" + pad + "    " + sum +
                       " := " + sum + " + g[gi, gj];\n" + pad + "  write(" + sum + ":4)\n" + pad +
                       "end";
            case 1: {
                const int last = std::min(grid.high, grid.low + grid.columnHigh - grid.columnLow) +
                                 (chance(10) ? 1 : 0);
                return pad + "for gi := " + std::to_string(grid.low) + " to " +
                       std::to_string(last) + " do\n" + pad + "  " + sum + " := " + sum +
                       " + g[gi][gi - " + std::to_string(grid.low) + " + " +
                       std::to_string(grid.columnLow) + "]";
            }
            case 2: {
                const std::string row = gridIndex(grid.low, grid.high, inLoop);
                return pad + "for gj := " + columns + " do\n" + pad + "  g[" + row + "][gj] := g[" +
                       row + ", gj] * " + std::to_string(pick(-2, 2)) + " - gj";
            }
            default:
                return pad + gridElement(inLoop) + " := " + expression(2, inLoop);
        }
    }

    // A variable, an array's element, a grid's, or inside a loop its counter.
    std::string memoryOperand(bool inLoop) {
        if (grid_ && chance(12))
            return gridElement(inLoop);
        const int kind = pick(0, 6);
        if (kind < 3)
            return scalars_[std::size_t(pick(0, int(scalars_.size()) - 1))];
        if (kind == 3 && inLoop)
            return "i";
        const Array &a = arrays_[std::size_t(pick(0, int(arrays_.size()) - 1))];
        return a.name + "[" + index(a, inLoop) + "]";
    }

    // Free Pascal squares a longint in 32 bits, wrapping past them unchecked, where the tracer
    // works in 64: sqr is given integers only, whose squares fit.
    std::string integerOperand(bool inLoop) {
        std::string text = memoryOperand(inLoop);
        while (text == "l") text = memoryOperand(inLoop);
        return text;
    }

    std::string expression(int depth, bool inLoop) {
        if (!functions_.empty() && chance(8))
            return functionCall(inLoop);
        if (depth <= 0 || chance(35)) {
            if (chance(8))
                return chance(50) ? "abs(" + memoryOperand(inLoop) + ")"
                                  : "sqr(" + integerOperand(inLoop) + ")";
            if (chance(5))  // a cast keeps the low bits of a product that may leave its type
                return (chance(50) ? "integer(" : "longint(") + memoryOperand(inLoop) + " * " +
                       std::to_string(pick(1000, 70000)) + ")";
            return chance(10) ? "-" + operand(inLoop) : operand(inLoop);
        }
        static const char *const Operators[] = {" + ", " - ", " * ", " div ", " mod "};
        const int op = pick(0, chance(20) ? 4 : 2);
        // A divisor that is a constant is never zero: the compiler would refuse the program.
        // Nor is it one: Free Pascal folds "x mod 1" to 0 and drops the read of x, with its
        // range check. A divisor that is a variable may be zero, a fault of the run to compare.
        const std::string right =
            op >= 3 ? (chance(50) ? std::to_string(pick(2, 5)) : memoryOperand(inLoop))
                    : expression(depth - 1, inLoop);
        // The left side always reads memory, so no part of an expression is constants alone:
        // Free Pascal works such a part out while compiling, and where it comes to 0 it drops
        // the other side of a product, an array access and its range check with it.
        std::string left = expression(depth - 1, inLoop);
        if (isLiteral(left))
            left = memoryOperand(inLoop);
        const std::string text = left + Operators[op] + right;
        return chance(50) ? "(" + text + ")" : text;
    }

    static bool isLiteral(const std::string &text) {
        const std::size_t first = text.rfind('-', 0) == 0 ? 1 : 0;
        return first < text.size() && std::isdigit(static_cast<unsigned char>(text[first]));
    }

    // Every comparison reads memory on its left: one of constants alone Free Pascal works out
    // while compiling, and it drops what the rest of the condition would read.
    std::string condition(bool inLoop) {
        static const char *const Relations[] = {" = ", " <> ", " < ", " > ", " <= ", " >= "};
        std::string text = memoryOperand(inLoop) + Relations[pick(0, 5)] + expression(1, inLoop);
        if (chance(10))
            text = "odd(" + memoryOperand(inLoop) + ")";
        if (flag_ && chance(15))
            text = chance(50) ? "f" : "f = (" + text + ")";
        if (chance(25))
            text = "(" + text + ") and (" + memoryOperand(inLoop) + " > " +
                   std::to_string(pick(-3, 3)) + ")";
        else if (chance(15))
            text = "not (" + text + ")";
        return text;
    }

    // A call of one of the functions made so far, its argument small enough for a recursion.
    std::string functionCall(bool inLoop) {
        const std::string &name = functions_[std::size_t(pick(0, int(functions_.size()) - 1))];
        return name + "(" + memoryOperand(inLoop) + " mod " + std::to_string(pick(3, 6)) + ")";
    }

    // A procedure's call: a value argument, and for a var parameter an integer variable or an
    // element; the array procedure takes p whole.
    std::string procedureCall(int depth, bool inLoop) {
        const std::string pad = indent(depth);
        const Procedure &called = procedures_[std::size_t(pick(0, int(procedures_.size()) - 1))];
        std::string text = pad + called.name + "(";
        if (called.takesArray)
            return text + "p, " + expression(1, inLoop) + ")";
        text += called.recursive ? memoryOperand(inLoop) + " mod " + std::to_string(pick(3, 5))
                                 : expression(1, inLoop);
        if (called.byReference)
            text += ", " + referenceTarget(inLoop);
        return text + ")";
    }

    // A cell a var parameter may stand for: an integer variable (not a loop's counter) or an
    // element.
    std::string referenceTarget(bool inLoop) {
        std::vector<std::string> names;
        for (const std::string &name : scalars_)
            if (name != "l" && name != "n")
                names.push_back(name);
        if (names.empty() || chance(40)) {
            const Array &a = arrays_[std::size_t(pick(0, int(arrays_.size()) - 1))];
            return a.name + "[" +
                   (chance(80) ? std::to_string(pick(a.low, a.high)) : index(a, inLoop)) + "]";
        }
        return names[std::size_t(pick(0, int(names.size()) - 1))];
    }

    // A few routines over the globals: a function of a recursion that ends, a procedure with
    // a value and a var parameter and a local, a printing recursion, a procedure that changes
    // the array through a var parameter and a function over the array passed by value. Each
    // counts its calls in cnt; a function's result is assigned before anything can fail.
    std::string routines() {
        std::string text;
        const int count = pick(1, 4);
        for (int n = 0; n < count; ++n) {
            switch (pick(0, 4)) {
                case 0:
                    text += recursiveFunction("f" + std::to_string(n));
                    break;
                case 1:
                    text += procedureWithVar("s" + std::to_string(n));
                    break;
                case 2:
                    text += printingRecursion("r" + std::to_string(n));
                    break;
                case 3:
                    text += arrayProcedure("a" + std::to_string(n));
                    break;
                default:
                    text += arrayFunction("g" + std::to_string(n));
                    break;
            }
        }
        return text;
    }

    std::string recursiveFunction(const std::string &name) {
        const bool twice = chance(50);
        std::string text =
            "function " + name + "(n: integer): integer;\nbegin\n  cnt := cnt + 1;\n";
        text += "  if n <= " + std::to_string(pick(0, 1)) + " then\n    " + name +
                " := " + expression(1, false) + "\n  else\n  begin\n";
        if (chance(40))
            text += "    write('" + name + "', n, ' ');\n";
        text += "    " + name + " := " + name + "(n - 1)" +
                (twice ? " + " + name + "(n - 2)" : " * " + std::to_string(pick(1, 3))) + " - n" +
                (chance(50) ? " + " + expression(1, false) : std::string()) + "\n  end\nend;\n";
        functions_.push_back(name);
        return text;
    }

    std::string procedureWithVar(const std::string &name) {
        // Its counters are its own: a loop of the caller's goes on over the globals.
        std::string text =
            "procedure " + name +
            "(k: integer; var r: integer);\nvar t, i, j1, j2, j3, w1, w2, w3, gi, gj: integer;\n";
        text += "begin\n  cnt := cnt + 1;\n  t := k;\n";
        const std::vector<std::string> outer = scalars_;
        scalars_.insert(scalars_.end(), {"k", "r", "t"});
        const int statements = pick(1, 3);
        for (int n = 0; n < statements; ++n) text += statement(1, false) + ";\n";
        text += "  r := " + expression(1, false) + "\nend;\n";
        scalars_ = outer;
        procedures_.push_back({name, true, false, false});
        return text;
    }

    std::string printingRecursion(const std::string &name) {
        std::string text = "procedure " + name + "(n: integer);\nbegin\n  cnt := cnt + 1;\n";
        text += "  if n > 0 then\n  begin\n    write(n:3);\n    " + name + "(n - 1);\n";
        if (chance(60))
            text += "    " + name + "(n - 2);\n";
        text += "    write(n:2)\n  end\nend;\n";
        procedures_.push_back({name, false, true, false});
        return text;
    }

    std::string arrayProcedure(const std::string &name) {
        const Array &a = arrays_.front();
        std::string text = "procedure " + name + "(var b: TArr; k: integer);\nvar m: integer;\n";
        text += "begin\n  cnt := cnt + 1;\n  for m := " + std::to_string(a.low) + " to " +
                std::to_string(a.high) + " do\n    b[m] := b[m] + k;\n";
        // Now and then an index past the end: a range fault inside a call.
        const std::string last = chance(10) ? "k - k + " + std::to_string(a.high + 1)
                                            : std::to_string(pick(a.low, a.high));
        text += "  b[" + last + "] := k\nend;\n";
        procedures_.push_back({name, false, false, true});
        return text;
    }

    std::string arrayFunction(const std::string &name) {
        const Array &a = arrays_.front();
        std::string text =
            "function " + name + "(b: TArr; n: integer): integer;\nvar m, r: integer;\n";
        text += "begin\n  cnt := cnt + 1;\n  " + name +
                " := 0;\n  r := n;\n  for m := " + std::to_string(a.low) + " to " +
                std::to_string(a.high) + " do\n    if b[m] > r then r := b[m];\n  b[" +
                std::to_string(a.low) + "] := r;\n  " + name + " := r\nend;\n";
        arrayFunctions_.push_back(name);
        return text;
    }

    std::string target(bool inLoop) {
        if (grid_ && chance(10))
            return gridElement(inLoop);
        if (chance(50))
            return scalars_[std::size_t(pick(0, int(scalars_.size()) - 1))];
        const Array &a = arrays_[std::size_t(pick(0, int(arrays_.size()) - 1))];
        return a.name + "[" + index(a, inLoop) + "]";
    }

    // One statement, without the semicolon that separates it from the next: one of the old
    // kinds, or now and then one of the later ones.
    std::string statement(int depth, bool inLoop, Loop loop = Loop::None) {
        if (grid_ && chance(10))
            return gridStatement(depth, inLoop);
        if (chance(6))
            return readStatement(depth, inLoop);
        if (!procedures_.empty() && chance(12))
            return procedureCall(depth, inLoop);
        if (!arrayFunctions_.empty() && chance(5))
            return indent(depth) + target(inLoop) +
                   " := " + arrayFunctions_[std::size_t(pick(0, int(arrayFunctions_.size()) - 1))] +
                   "(p, " + memoryOperand(inLoop) + ")";
        if (chance(25))
            return laterStatement(depth, inLoop, loop);
        const std::string pad = indent(depth);
        const int kind = depth >= 3 ? pick(0, 1) : pick(0, 6);
        // Each depth has counters of its own, so a nested loop cannot undo its outer one's.
        const std::string counter = std::to_string(depth);
        switch (kind) {
            case 0:
            case 1:
                return pad + target(inLoop) + " := " + expression(2, inLoop);
            case 2: {
                // With an else, the then-branch is a begin ... end: a bare statement that ends
                // in an if of its own would take the else, as Pascal gives an else to the
                // nearest if, and the else's statements would run inside that statement.
                const bool withElse = chance(50);
                std::string text =
                    pad + "if " + condition(inLoop) + " then\n" +
                    (withElse ? block(depth + 1, inLoop, loop) : body(depth + 1, inLoop, loop));
                if (withElse)
                    text += "\n" + pad + "else\n" + body(depth + 1, inLoop, loop);
                return text;
            }
            case 3: {
                if (inLoop)
                    return pad + "write(" + expression(1, inLoop) + ":4)";
                const Array &a = arrays_[std::size_t(pick(0, int(arrays_.size()) - 1))];
                const bool down = chance(30);
                const std::string from = std::to_string(down ? a.high : a.low);
                const std::string to = std::to_string(down ? a.low : a.high);
                return pad + "for i := " + from + (down ? " downto " : " to ") + to + " do\n" +
                       body(depth + 1, true, Loop::For);
            }
            case 4: {
                const std::string j = "j" + counter;
                return pad + "begin\n" + pad + j + " := 0;\n" + pad + "while (" + j + " < " +
                       std::to_string(pick(0, 4)) + ") and (" + condition(inLoop) + ") do\n" + pad +
                       "begin\n" + statement(depth + 1, inLoop, Loop::Counted) + ";\n" + pad +
                       "  " + j + " := " + j + " + 1\n" + pad + "end\n" + pad + "end";
            }
            case 5: {
                const std::string w = "w" + counter;
                return pad + "begin\n" + pad + w + " := 0;\n" + pad + "repeat\n" +
                       statement(depth + 1, inLoop, Loop::Counted) + ";\n" + pad + "  " + w +
                       " := " + w + " + 1\n" + pad + "until (" + w +
                       " >= " + std::to_string(pick(1, 3)) + ") or (" + condition(inLoop) + ")\n" +
                       pad + "end";
            }
            default: {
                std::string args = expression(1, inLoop);
                if (chance(60))
                    args += ":" + std::to_string(pick(1, 6));
                if (chance(30))
                    args = "'" + std::string(chance(50) ? "x=" : "") + "', " + args;
                return pad + (chance(40) ? "writeln(" : "write(") + args + ")";
            }
        }
    }

    // read or readln of one or two cells, or readln alone, which drops a line.
    std::string readStatement(int depth, bool inLoop) {
        if (chance(15))
            return indent(depth) + "readln";
        std::string cells = target(inLoop);
        if (chance(40))
            cells += ", " + target(inLoop);
        return indent(depth) + (chance(50) ? "readln(" : "read(") + cells + ")";
    }

    // A statement, or several in begin ... end.
    std::string body(int depth, bool inLoop, Loop loop = Loop::None) {
        if (chance(60))
            return statement(depth, inLoop, loop);
        return block(depth, inLoop, loop);
    }

    std::string block(int depth, bool inLoop, Loop loop) {
        std::string text = indent(depth - 1) + "begin\n";
        const int count = pick(1, 3);
        for (int n = 0; n < count; ++n)
            text += statement(depth, inLoop, loop) + (n + 1 < count ? ";\n" : "\n");
        return text + indent(depth - 1) + "end";
    }

    // case, inc and dec, a flag set, an array copied, break and continue.
    std::string laterStatement(int depth, bool inLoop, Loop loop) {
        const std::string pad = indent(depth);
        switch (pick(0, 5)) {
            case 0:
                if (depth < 3)
                    return caseStatement(depth, inLoop, loop);
                break;
            case 1:
                return pad + (chance(50) ? "inc(" : "dec(") + target(inLoop) +
                       (chance(50) ? ", " + std::to_string(pick(1, 300)) : std::string()) + ")";
            case 2:
                if (flag_)
                    return pad + "f := " + condition(inLoop);
                break;
            case 3:
                if (arrays_.size() == 2 && arrays_[0].low == arrays_[1].low &&
                    arrays_[0].high == arrays_[1].high)
                    return pad + (chance(50) ? "q := p" : "p := q");
                break;
            case 4:
                // A loop that counts its passes must reach its count: continue would skip it.
                if (loop != Loop::None)
                    return pad + "if " + condition(inLoop) + " then\n" + pad + "  " +
                           (loop == Loop::For && chance(50) ? "continue" : "break");
                break;
            default:
                break;
        }
        return pad + target(inLoop) + " := " + expression(2, inLoop);
    }

    // Labels that never repeat: single values, lists and ranges in rising order.
    std::string caseStatement(int depth, bool inLoop, Loop loop) {
        const std::string pad = indent(depth);
        std::string text = pad + "case " + expression(1, inLoop) + " of\n";
        int next = pick(-6, 2);
        const int branches = pick(1, 3);
        for (int n = 0; n < branches; ++n) {
            std::string labels;
            const int count = pick(1, 2);
            for (int k = 0; k < count; ++k) {
                const int low = next;
                const int high = chance(40) ? low + pick(1, 4) : low;
                labels += (k > 0 ? ", " : "") + std::to_string(low) +
                          (high > low ? ".." + std::to_string(high) : std::string());
                next = high + pick(1, 3);
            }
            text += pad + "  " + labels + ":\n" + body(depth + 2, inLoop, loop) + ";\n";
        }
        if (chance(60))
            text += pad + "else\n" + statement(depth + 1, inLoop, loop) + "\n";
        return text + pad + "end";
    }

    struct Procedure {
        std::string name;
        bool byReference = false;  // takes a value and a var parameter
        bool recursive = false;
        bool takesArray = false;
    };

    std::mt19937 random_;
    std::vector<std::string> functions_;       // of one integer
    std::vector<std::string> arrayFunctions_;  // of the array and an integer
    std::vector<Procedure> procedures_;
    std::vector<std::string> scalars_;
    std::vector<Array> arrays_;
    bool flag_ = false;  // whether the program has the boolean f
    bool grid_ = false;  // whether it has the grid g
    Grid grid;
};

}  // namespace

std::string randomProgram(std::uint32_t seed) {
    return Generator(seed).program();
}

std::string randomProgramInput(std::uint32_t seed) {
    return randomInputFor(seed, 3);
}
