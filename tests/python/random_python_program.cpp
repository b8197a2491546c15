#include "python/random_python_program.h"

#include <algorithm>
#include <random>
#include <vector>

#include "random_input.h"

namespace {

struct List {
    std::string name;
    int length = 0;
};

// A function the program defines: what it takes and gives, which tells how it may be called.
struct Function {
    enum class Kind {
        Value,      // numbers in, a number out
        Truth,      // a number in, True or False out
        MaybeNone,  // a number out on some paths, None on the others
        Procedure,  // changes a list it takes, or a global; gives nothing
        Recursive,  // n in, a number out, calling itself with less until n <= 0
        Printing,   // n in, printing on the way down and up
        Mutual,     // n in, calling its pair with less
    };
    std::string name;
    Kind kind = Kind::Value;
    int parameters = 1;  // numbers, after the list where it takes one
    std::string list;    // the list it takes, always the same one, or empty
    std::string pair;    // a Mutual one's
};

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    std::string program() {
        const int lists = pick(1, 2);
        for (int n = 0; n < lists; ++n) lists_.push_back({n == 0 ? "A" : "B", pick(3, 8)});
        std::string text;
        for (const List &list : lists_) text += made(list);
        grid_ = chance(60);
        if (grid_) {
            rows_ = pick(2, 4);
            columns_ = pick(2, 4);
            text += madeGrid();
        }
        // Most names have a value before the statements; c, i and j now and then not.
        for (const char *name : {"a", "b", "c", "i", "j"})
            if (name[0] < 'c' || chance(93))
                text += std::string(name) + " = " + number(-5, 9) + "\n";
        text += "f = " + std::string(chance(50) ? "True" : "False") + "\n";
        if (grid_)
            text += "for gi in range(" + std::to_string(rows_) + "):\n    for gj in range(" +
                    std::to_string(columns_) + "):\n        G[gi][gj] = gi * " + number(-3, 4) +
                    " + gj * " + number(-2, 3) + " + " + number(-4, 6) + "\n";
        for (int n = pick(1, 4); n > 0; --n) text += define();
        for (int n = pick(3, 7); n > 0; --n) text += statement(0, false);
        text += "print()\n";
        for (const List &list : lists_)
            text += "for i in range(len(" + list.name + ")):\n    print(" + list.name +
                    "[i], end=' ')\n";
        if (grid_)
            text +=
                "for gi in range(len(G)):\n    print()\n    for gj in range(len(G[gi])):\n"
                "        print(G[gi][gj], end=' ')\n";
        // Every name the program may read is assigned somewhere in its text, as the tracer
        // needs, in a branch that never runs: a read before any value is then Python's
        // NameError at run time, the same for both.
        return text + "if len(A) < 0:\n    a = 0\n    b = 0\n    c = 0\n    i = 0\n    j = 0\n";
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    std::string number(int low, int high) { return std::to_string(pick(low, high)); }
    static std::string indent(int depth) { return std::string(std::size_t(depth) * 4, ' '); }
    const List &someList() { return lists_[std::size_t(pick(0, int(lists_.size()) - 1))]; }

    std::string made(const List &list) {
        if (chance(50))
            return list.name + " = [" + number(-3, 5) + "] * " + std::to_string(list.length) + "\n";
        std::string text = list.name + " = [";
        for (int n = 0; n < list.length; ++n) text += (n > 0 ? ", " : "") + number(-9, 12);
        return text + "]\n";
    }

    // c is assigned only now and then, so that reading it may find no value yet.
    // In a function's body: its parameters and its own u and v too, which it assigns (v not
    // always before it reads it), besides the program's, which it reads.
    std::string variable() {
        static const std::vector<std::string> Names = {"a", "b", "c", "i", "j"};
        if (current_ && chance(45)) {
            std::vector<std::string> own = extraNames_;
            if (!ownUnset_)
                own.insert(own.end(), {"u", "v"});
            if (own.empty())
                own.emplace_back("a");
            return own[std::size_t(pick(0, int(own.size()) - 1))];
        }
        return Names[std::size_t(pick(0, int(Names.size()) - 1))];
    }

    // What an assignment writes: in a function's body its own names, and c where it is
    // declared global, so that most reads of the program's names find them.
    std::string assigned() {
        if (!current_)
            return variable();
        std::vector<std::string> own = extraNames_;
        own.insert(own.end(), {"u", "v"});
        if (globalC_)
            own.emplace_back("c");
        return own[std::size_t(pick(0, int(own.size()) - 1))];
    }

    std::string loopVariable(int depth) const {
        if (current_)
            return depth <= 1 ? "k" : "m";
        return depth == 0 ? "i" : "j";
    }

    // Mostly an index inside the list, sometimes negative, now and then past its end.
    std::string index(const List &list, int depth) {
        switch (pick(0, 5)) {
            case 0:
                return number(-list.length, list.length - 1);
            case 1:
                return "(" + expression(depth + 1) + ") % " + lengthOf(list);
            case 2:
                return number(-list.length - 1, list.length);
            default:
                return variable() + " % len(" + list.name + ")";
        }
    }

    static std::string lengthOf(const List &list) { return std::to_string(list.length); }

    std::string element(int depth) {
        if (grid_ && chance(15))
            return gridElement(depth);
        const List &list = someList();
        return list.name + "[" + index(list, depth) + "]";
    }

    // By a comprehension or written out, its values small.
    std::string madeGrid() {
        if (chance(50))
            return "G = [[" + number(-3, 5) + "] * " + std::to_string(columns_) + " for " +
                   (chance(50) ? "_" : "r") + " in range(" + std::to_string(rows_) + ")]\n";
        std::string text = "G = [";
        for (int row = 0; row < rows_; ++row) {
            text += row > 0 ? ", [" : "[";
            for (int n = 0; n < columns_; ++n) text += (n > 0 ? ", " : "") + number(-9, 12);
            text += "]";
        }
        return text + "]\n";
    }

    // Mostly inside the grid, negative too, now and then past its end or before its start.
    std::string gridIndex(int size, int depth) {
        switch (pick(0, 5)) {
            case 0:
                return number(-size, size - 1);
            case 1:
                return "(" + expression(depth + 1) + ") % " + std::to_string(size);
            case 2:
                return number(-size - 1, size);
            default:
                return variable() + " % " + std::to_string(size);
        }
    }

    std::string gridElement(int depth) {
        return "G[" + gridIndex(rows_, depth) + "][" + gridIndex(columns_, depth) + "]";
    }

    // A row's sums, the diagonal (now and then a row past the grid: an IndexError), a row
    // changed along its columns: loops of their own over gi and gj.
    std::string gridStatement(int depth) {
        const std::string at = indent(depth);
        const std::string in = indent(depth + 1);
        const std::string sum = chance(50) ? "a" : "b";
        switch (pick(0, 2)) {
            case 0:
                return at + "for gi in range(len(G)):\n" + in + sum + " = 0\n" + in +
                       "for gj in range(len(G[gi])):\n" + indent(depth + 2) + sum +
                       " += G[gi][gj]\n" + in + "print(" + sum + ", end=' ')\n";
            case 1:
                return at + "for gi in range(" +
                       std::to_string(std::min(rows_, columns_) + (chance(10) ? 1 : 0)) + "):\n" +
                       in + sum + " = " + sum + " + G[gi][gi]\n";
            default: {
                const std::string row = gridIndex(rows_, 1);
                return at + "for gj in range(" + std::to_string(columns_) + "):\n" + in + "G[" +
                       row + "][gj] = G[" + row + "][gj] * " + number(-2, 2) + " - gj\n";
            }
        }
    }

    // Products only by small numbers, so that values seldom pass 64 bits.
    std::string expression(int depth) {
        if (depth < 3 && noCalls_ == 0 && chance(current_ ? 5 : 12)) {
            const std::string call = valueCall(depth);
            if (!call.empty())
                return call;
        }
        if (depth > 2 || chance(35)) {
            switch (pick(0, 4)) {
                case 0:
                    return number(-4, 20);
                case 1:
                    return element(depth);
                case 2:
                    if (grid_ && chance(30))
                        return chance(50) ? "len(G)" : "len(G[" + gridIndex(rows_, depth) + "])";
                    return "len(" + someList().name + ")";
                default:
                    return variable();
            }
        }
        switch (pick(0, 7)) {
            case 0:
                return expression(depth + 1) + " * " + number(-3, 3);
            case 1:
                return expression(depth + 1) + " // " +
                       (chance(80) ? number(1, 4) : "(" + expression(depth + 1) + ")");
            case 2:
                return expression(depth + 1) + " % " +
                       (chance(80) ? number(-4, 5) : "(" + expression(depth + 1) + ")");
            case 3:
                return "-" + expression(depth + 1);
            case 4:
                return "abs(" + expression(depth + 1) + ")";
            case 5:
                return "(" + expression(depth + 1) + " - " + expression(depth + 1) + ")";
            default:
                return expression(depth + 1) + " + " + expression(depth + 1);
        }
    }

    std::string comparison() {
        static const std::vector<std::string> Relations = {"<", ">", "<=", ">=", "==", "!="};
        const auto relation = [&] { return Relations[std::size_t(pick(0, 5))]; };
        if (chance(20)) {
            // CPython works the middle of a chain out once: the tracer takes no call there.
            ++noCalls_;
            std::string middle = expression(2);
            --noCalls_;
            return expression(2) + " " + relation() + " " + middle + " " + relation() + " " +
                   expression(2);
        }
        return expression(2) + " " + relation() + " " + expression(2);
    }

    // Where a condition is due, a number is one too (true when not zero); a truth value that
    // is stored or printed is made of comparisons and f alone, as and and or of numbers give a
    // number, which the tracer refuses.
    std::string condition(int depth = 0, bool numbers = true) {
        if (depth < 2 && chance(30))
            return condition(depth + 1, numbers) + (chance(50) ? " and " : " or ") +
                   condition(depth + 1, numbers);
        if (depth < 2 && chance(10))
            return "not " + condition(depth + 1, numbers);
        if (chance(10))
            return numbers && chance(50) ? variable() : current_ && chance(30) ? "t" : "f";
        if (noCalls_ == 0 && chance(10)) {
            const std::string call = truthCall();
            if (!call.empty())
                return call;
        }
        return comparison();
    }

    std::string print() {
        std::string text = "print(";
        for (int n = pick(0, 3); n > 0; --n) {
            if (chance(30))
                text += "'x='";
            else
                text += chance(15) ? condition(1, false) : expression(1);
            text += n > 1 ? ", " : "";
        }
        if (chance(30))
            text += std::string(text.back() == '(' ? "" : ", ") + "sep='" +
                    (chance(50) ? "" : ", ") + "'";
        if (chance(40))
            text += std::string(text.back() == '(' ? "" : ", ") + "end='" +
                    (chance(50) ? " " : "") + "'";
        return text + ")";
    }

    std::string simple(bool inLoop) {
        if (current_ && chance(8))
            return returnStatement();
        if (chance(10)) {
            const std::string call = statementCall();
            if (!call.empty())
                return call;
        }
        switch (pick(0, 9)) {
            case 0:
                return print();
            case 1:
                return element(1) + " = " + expression(0);
            case 2: {
                static const std::vector<std::string> Operators = {"+=", "-=", "*=", "//=", "%="};
                const std::string op = Operators[std::size_t(pick(0, 4))];
                const bool small = op == "*=";
                // An element's index is worked out once, before the value, by CPython, and
                // again by the tracer to store it: no call may stand in either.
                const bool toElement = chance(50);
                ++noCalls_;
                const std::string target = toElement ? element(1) : assigned();
                noCalls_ += toElement ? 0 : -1;
                const std::string value = small ? number(-2, 3) : expression(1);
                noCalls_ -= toElement ? 1 : 0;
                return target + " " + op + " " + value;
            }
            case 3:
                return (current_ ? "t" : "f") + std::string(" = ") + condition(1, false);
            case 4:
                if (inLoop)
                    return chance(50) ? "break" : "continue";
                return "pass";
            default:
                return assigned() + " = " + expression(0);
        }
    }

    // A number a line into a name or an element, or two of a line split.
    std::string read() {
        const auto cell = [this] { return chance(60) ? variable() : element(1); };
        if (chance(65))
            return cell() + " = int(input())";
        return cell() + ", " + cell() + " = map(int, input().split())";
    }

    std::string block(int depth, bool inLoop) {
        std::string text;
        for (int n = pick(1, 3); n > 0; --n) text += statement(depth, inLoop);
        return text;
    }

    std::string statement(int depth, bool inLoop) {
        if (grid_ && chance(10))
            return gridStatement(depth);
        const std::string at = indent(depth);
        const int kind = depth < 2 ? pick(0, 9) : 9;
        if (kind == 0 || kind == 1) {
            std::string text = at + "if " + condition() + ":\n" + block(depth + 1, inLoop);
            for (int n = pick(0, 2); n > 0; --n)
                text += at + "elif " + condition() + ":\n" + block(depth + 1, inLoop);
            if (chance(50))
                text += at + "else:\n" + block(depth + 1, inLoop);
            return text;
        }
        if ((kind == 2 || kind == 3) && chance(30)) {
            const List &list = lists_[std::size_t(pick(0, int(lists_.size()) - 1))];
            return at + "for " + loopVariable(depth) + " in " + list.name + ":\n" +
                   block(depth + 1, true);
        }
        if (kind == 2 || kind == 3) {
            std::string range;
            switch (pick(0, 2)) {
                case 0:
                    range = number(-1, 6);
                    break;
                case 1:
                    range = number(-2, 3) + ", " + (chance(50) ? number(-1, 7) : "len(A)");
                    break;
                default:
                    range = number(-3, 8) + ", " + number(-4, 8) + ", " +
                            (chance(50) ? number(1, 3) : number(-3, -1));
            }
            const std::string name = loopVariable(depth);
            return at + "for " + name + " in range(" + range + "):\n" + block(depth + 1, true);
        }
        if (kind == 4) {
            // The counter goes up first, so that continue cannot skip it.
            const std::string counter = "w" + std::to_string(depth);
            return at + counter + " = 0\n" + at + "while " + counter + " < " + number(0, 5) +
                   (chance(50) ? " and (" + condition(1) + ")" : "") + ":\n" + indent(depth + 1) +
                   counter + " += 1\n" + block(depth + 1, true);
        }
        if (chance(6))
            return at + read() + "\n";
        std::string text = at + simple(inLoop);
        if (chance(10))
            text += "; " + simple(inLoop);
        return text + "\n";
    }

    // Functions.

    static std::string parameterName(int n) { return n == 0 ? "x" : "y"; }

    static bool counted(const Function &function) {
        return function.kind == Function::Kind::Recursive ||
               function.kind == Function::Kind::Printing || function.kind == Function::Kind::Mutual;
    }

    // A function of a random kind, its body made of the statements the program has, which
    // may call the functions defined before it and, for the recursive kinds, itself with
    // less; what its body assigns is its own, as in Python.
    std::string define() {
        Function function;
        function.name = "g" + std::to_string(functions_.size());
        switch (pick(0, 9)) {
            case 0:
            case 1:
                function.kind = Function::Kind::Value;
                function.parameters = pick(0, 2);
                break;
            case 2:
                function.kind = Function::Kind::Truth;
                break;
            case 3:
                function.kind = Function::Kind::MaybeNone;
                break;
            case 4:
            case 5:
                function.kind = Function::Kind::Procedure;
                function.parameters = pick(0, 1);
                break;
            case 6:
                function.kind = Function::Kind::Recursive;
                break;
            case 7:
                function.kind = Function::Kind::Printing;
                break;
            default:
                return definePair();
        }
        if (function.kind != Function::Kind::Recursive &&
            function.kind != Function::Kind::Printing && chance(45))
            function.list = someList().name;
        std::string text = header(function);
        current_ = &function;
        text += body(function);
        current_ = nullptr;
        functions_.push_back(function);
        return text;
    }

    static std::string header(const Function &function) {
        std::string text = "def " + function.name + "(";
        if (!function.list.empty())
            text += "L" + std::string(function.parameters > 0 ? ", " : "");
        for (int n = 0; n < function.parameters; ++n)
            text += (n > 0 ? ", " : "") + (counted(function) ? std::string("n") : parameterName(n));
        return text + "):\n";
    }

    // The names the body may read: the parameters, as variables and as a list, besides the
    // program's own.
    std::string body(const Function &function) {
        std::string text;
        globalC_ = chance(30);
        if (globalC_)
            text += "    global c\n";
        // Every name the body reads as its own is assigned in it, in a branch that never
        // runs, before the statements: a read before its value is UnboundLocalError for both.
        text +=
            "    if len(A) < 0:\n        u = 0\n        v = 0\n        t = True\n"
            "        k = 0\n        m = 0\n";
        ownUnset_ = true;  // their first values are made of the parameters and the globals
        if (chance(97))
            text += "    u = " + expression(1) + "\n";
        if (chance(92))
            text += "    v = " + expression(1) + "\n";
        ownUnset_ = false;
        if (!function.list.empty())
            lists_.push_back({"L", listNamed(function.list).length});
        // A recursion's count is read only where it makes the recursion end: assigned, it
        // could lead the recursion on for ever.
        const std::vector<std::string> saved = extraNames_;
        if (!counted(function))
            for (int n = 0; n < function.parameters; ++n) extraNames_.push_back(parameterName(n));
        switch (function.kind) {
            case Function::Kind::Recursive:
                text += "    if n <= 0:\n        return " + expression(2) + "\n";
                text += block(1, false);
                text += "    return " + expression(2) + " + " + function.name + "(n - 1)" +
                        (chance(50) ? " - " + function.name + "(n - 2)" : "") + "\n";
                break;
            case Function::Kind::Printing:
                text += "    if n > 0:\n        print(n, end=' ')\n        " + function.name +
                        "(n - " + number(1, 2) + ")\n" +
                        (chance(50) ? "        " + function.name + "(n - 2)\n" : "") +
                        "        print(" + expression(2) + ", end=' ')\n";
                break;
            case Function::Kind::Mutual:
                text += "    if n <= 0:\n        return " + expression(2) + "\n" + block(1, false) +
                        "    return " + expression(2) + " - " + function.pair + "(n - 1)\n";
                break;
            case Function::Kind::Value:
            case Function::Kind::Truth:
                text += block(1, false) + "    " + returnStatement() + "\n";
                break;
            case Function::Kind::MaybeNone:
                text += block(1, false) + "    if " + condition() + ":\n        " +
                        returnStatement() + "\n";
                break;
            case Function::Kind::Procedure:
                text += block(1, false);
                break;
        }
        extraNames_ = saved;
        if (!function.list.empty())
            lists_.pop_back();
        return text;
    }

    // Two functions that call each other with less, the first calling the second before its
    // def, as CPython allows.
    std::string definePair() {
        Function first{"g" + std::to_string(functions_.size()), Function::Kind::Mutual, 1, "", ""};
        Function second{"g" + std::to_string(functions_.size() + 1), Function::Kind::Mutual, 1, "",
                        first.name};
        first.pair = second.name;
        std::string text = header(first);
        current_ = &first;
        text += body(first);
        current_ = &second;
        text += header(second) + body(second);
        current_ = nullptr;
        functions_.push_back(first);
        functions_.push_back(second);
        return text;
    }

    const List &listNamed(const std::string &name) const {
        return *std::find_if(lists_.begin(), lists_.end(),
                             [&name](const List &list) { return list.name == name; });
    }

    std::string returnStatement() {
        switch (current_->kind) {
            case Function::Kind::Truth:
                return "return " + condition(1, false);
            case Function::Kind::Procedure:
            case Function::Kind::Printing:
                return "return";
            case Function::Kind::Value:
            case Function::Kind::MaybeNone:
            case Function::Kind::Recursive:
            case Function::Kind::Mutual:
                break;
        }
        return "return " + expression(1);
    }

    // The functions a call here may make: those defined before the one being made, so that
    // no call leads back to where it came from, except the bounded recursions.
    std::vector<const Function *> callable(bool value, bool truth) const {
        std::vector<const Function *> found;
        for (const Function &function : functions_) {
            const bool givesNumber = function.kind == Function::Kind::Value ||
                                     function.kind == Function::Kind::Recursive ||
                                     function.kind == Function::Kind::Mutual;
            if ((value && givesNumber) || (truth && function.kind == Function::Kind::Truth))
                found.push_back(&function);
        }
        return found;
    }

    // The arguments as the function takes them: its list, then numbers; a recursion's count
    // kept within 0..5, so that it ends soon, and the program well within the steps CPython's
    // run is given.
    std::string arguments(const Function &function, int depth) {
        std::string text = "(";
        if (!function.list.empty())
            text += function.list + (function.parameters > 0 ? ", " : "");
        for (int n = 0; n < function.parameters; ++n) {
            const std::string value = expression(depth + 1);
            text += (n > 0 ? ", " : "") + (counted(function) ? "(" + value + ") % 6" : value);
        }
        return text + ")";
    }

    std::string valueCall(int depth) {
        const std::vector<const Function *> found = callable(true, false);
        if (found.empty())
            return {};
        const Function &function = *found[std::size_t(pick(0, int(found.size()) - 1))];
        return function.name + arguments(function, depth);
    }

    std::string truthCall() {
        const std::vector<const Function *> found = callable(false, true);
        if (found.empty())
            return {};
        const Function &function = *found[std::size_t(pick(0, int(found.size()) - 1))];
        return function.name + arguments(function, 1);
    }

    // A call as a statement: of any function, its value left; one that may give None is
    // added to, which CPython refuses as the tracer does.
    std::string statementCall() {
        if (functions_.empty())
            return {};
        const Function &function = functions_[std::size_t(pick(0, int(functions_.size()) - 1))];
        const std::string call = function.name + arguments(function, 1);
        if (function.kind == Function::Kind::MaybeNone && chance(50))
            return assigned() + " = " + call + " + " + number(0, 3);
        return call;
    }

    std::mt19937 random_;
    std::vector<List> lists_;
    bool grid_ = false;  // whether the program has the list of lists G
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Function> functions_;
    const Function *current_ = nullptr;    // the function whose body is made
    std::vector<std::string> extraNames_;  // its parameters
    int noCalls_ = 0;                      // where a call may not stand
    bool globalC_ = false;                 // whether the function made declares c global
    bool ownUnset_ = false;                // whether its u and v have no value yet
};

}  // namespace

std::string randomPythonProgram(std::uint32_t seed) {
    return Generator(seed).program();
}

std::string randomPythonInput(std::uint32_t seed) {
    return randomInputFor(seed, 3);
}
