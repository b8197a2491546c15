#include "python/random_python_program.h"

#include <random>
#include <vector>

#include "random_input.h"

namespace {

struct List {
    std::string name;
    int length = 0;
};

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    std::string program() {
        const int lists = pick(1, 2);
        for (int n = 0; n < lists; ++n) lists_.push_back({n == 0 ? "A" : "B", pick(3, 8)});
        std::string text;
        for (const List &list : lists_) text += made(list);
        // Most names have a value before the statements; c, i and j now and then not.
        for (const char *name : {"a", "b", "c", "i", "j"})
            if (name[0] < 'c' || chance(93))
                text += std::string(name) + " = " + number(-5, 9) + "\n";
        text += "f = " + std::string(chance(50) ? "True" : "False") + "\n";
        for (int n = pick(3, 7); n > 0; --n) text += statement(0, false);
        text += "print()\n";
        for (const List &list : lists_)
            text += "for i in range(len(" + list.name + ")):\n    print(" + list.name +
                    "[i], end=' ')\n";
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
    std::string variable() {
        static const std::vector<std::string> Names = {"a", "b", "c", "i", "j"};
        return Names[std::size_t(pick(0, int(Names.size()) - 1))];
    }

    // Mostly an index inside the list, sometimes negative, now and then past its end.
    std::string index(const List &list, int depth) {
        switch (pick(0, 5)) {
            case 0:
                return number(-list.length, list.length - 1);
            case 1:
                return "(" + expression(depth + 1) + ") % " + std::to_string(list.length);
            case 2:
                return number(-list.length - 1, list.length);
            default:
                return variable() + " % len(" + list.name + ")";
        }
    }

    std::string element(int depth) {
        const List &list = someList();
        return list.name + "[" + index(list, depth) + "]";
    }

    // Products only by small numbers, so that values seldom pass 64 bits.
    std::string expression(int depth) {
        if (depth > 2 || chance(35)) {
            switch (pick(0, 4)) {
                case 0:
                    return number(-4, 20);
                case 1:
                    return element(depth);
                case 2:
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
        std::string text = expression(2) + " " + relation() + " " + expression(2);
        if (chance(20))
            text += " " + relation() + " " + expression(2);
        return text;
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
            return numbers && chance(50) ? variable() : "f";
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
        switch (pick(0, 9)) {
            case 0:
                return print();
            case 1:
                return element(1) + " = " + expression(0);
            case 2: {
                static const std::vector<std::string> Operators = {"+=", "-=", "*=", "//=", "%="};
                const std::string op = Operators[std::size_t(pick(0, 4))];
                const bool small = op == "*=";
                return (chance(50) ? variable() : element(1)) + " " + op + " " +
                       (small ? number(-2, 3) : expression(1));
            }
            case 3:
                return "f = " + condition(1, false);
            case 4:
                if (inLoop)
                    return chance(50) ? "break" : "continue";
                return "pass";
            default:
                return variable() + " = " + expression(0);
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
            return at + "for " + (depth == 0 ? "i" : "j") + " in " + list.name + ":\n" +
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
            const std::string name = depth == 0 ? "i" : "j";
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

    std::mt19937 random_;
    std::vector<List> lists_;
};

}  // namespace

std::string randomPythonProgram(std::uint32_t seed) {
    return Generator(seed).program();
}

std::string randomPythonInput(std::uint32_t seed) {
    return randomInputFor(seed, 3);
}
