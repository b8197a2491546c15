#include "cpp/random_cpp_program.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "random_input.h"

namespace {

struct Array {
    std::string name;
    int size = 0;
    std::string length;  // as the program writes it: a number, or a constant's name
};

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    std::string program() {
        std::string text = "#include <iostream>\nusing namespace std;\n\n";
        const int sizeOfA = pick(3, 8);
        arrays_.push_back({"A", sizeOfA, std::to_string(sizeOfA)});
        if (chance(40)) {
            text += "const int N = " + arrays_[0].length + ";\n";
            arrays_[0].length = "N";
        }
        text += "int A[" + arrays_[0].length + "]" +
                (chance(50) ? " = " + values(arrays_[0].size) : "") + ";\n";
        if (chance(30)) {
            text += "int g = " + number(-5, 9) + ", h;\n";
            visible_ = {"g", "h"};
        }
        text += "\nint main() {\n";
        if (chance(50)) {
            const int sizeOfB = pick(3, 6);
            arrays_.push_back({"B", sizeOfB, std::to_string(sizeOfB)});
            if (chance(40)) {
                text += "    const int M = " + arrays_[1].length + ";\n";
                arrays_[1].length = "M";
            }
            text += "    int B[" + arrays_[1].length +
                    "] = " + values(arrays_[1].size - pick(0, 2)) + ";\n";
        }
        text += "    int a = " + number(-5, 9) + ", b = " + number(-5, 9) + ";\n";
        text += "    int c = " + number(-3, 12) + ";\n";
        text += "    int s;\n    s = " + number(0, 5) + ";\n";
        for (const char *name : {"a", "b", "c", "s"}) visible_.emplace_back(name);
        for (int n = pick(3, 7); n > 0; --n) text += statement(1, false);
        text += "    cout << endl;\n";
        for (const Array &array : arrays_)
            text += "    for (int i = 0; i < " + array.length + "; i++) cout << " + array.name +
                    "[i] << \" \";\n";
        return text + (chance(70) ? "    return 0;\n}\n" : "}\n");
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    std::string number(int low, int high) { return std::to_string(pick(low, high)); }
    static bool isConstant(const std::string &text) {
        return std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(c); });
    }
    std::string oneOf(const std::vector<std::string> &choices) {
        return choices[std::size_t(pick(0, int(choices.size()) - 1))];
    }
    // Every array element read in an expression's text, as written ("B[b + 2]").
    static std::vector<std::string> elementsIn(const std::string &text) {
        std::vector<std::string> elements;
        for (std::size_t at = 0; (at = text.find('[', at)) != std::string::npos; ++at) {
            int open = 0;
            std::size_t end = at;
            do open += text[end] == '[' ? 1 : text[end] == ']' ? -1 : 0;
            while (open > 0 && ++end < text.size());
            elements.push_back(text.substr(at - 1, end - at + 2));
        }
        std::sort(elements.begin(), elements.end());
        return elements;
    }
    // g++ cancels what both sides of a difference or a comparison share (x + y == x is
    // y == 0) while it compiles, so an index outside the array there would go unseen.
    static bool shareAnElement(const std::string &left, const std::string &right) {
        const std::vector<std::string> a = elementsIn(left);
        const std::vector<std::string> b = elementsIn(right);
        std::vector<std::string> both;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
        return !both.empty();
    }
    // The same holds of a variable on both sides of a comparison ((c - 16) >= c is false for
    // every c, as int may not overflow), whose && or || then drops the other side. Variables
    // are the names outside an index and not an array's.
    static bool shareAVariable(const std::string &left, const std::string &right) {
        const auto variablesIn = [](const std::string &text) {
            std::set<std::string> names;
            int open = 0;
            for (std::size_t at = 0; at < text.size();) {
                open += text[at] == '[' ? 1 : text[at] == ']' ? -1 : 0;
                if (open > 0 || !(std::isalpha(static_cast<unsigned char>(text[at])) != 0)) {
                    ++at;
                    continue;
                }
                std::size_t end = at;
                while (end < text.size() &&
                       std::isalnum(static_cast<unsigned char>(text[end])) != 0)
                    ++end;
                if (end == text.size() || text[end] != '[')
                    names.insert(text.substr(at, end - at));
                at = end;
            }
            return names;
        };
        const std::set<std::string> a = variablesIn(left);
        const std::set<std::string> b = variablesIn(right);
        return std::any_of(a.begin(), a.end(), [&b](const std::string &name) {
            return name != "and" && name != "or" && name != "not" && b.count(name) != 0;
        });
    }
    // g++ decides a product compared with a number while it compiles where it can (b * -3 == 1
    // is false for every b, as int may not overflow), and an && or || beside it then drops the
    // other side, an index outside the array there unseen.
    static bool productAgainstNumber(const std::string &left, const std::string &right) {
        const auto hasProduct = [](const std::string &text) {
            return text.find(" * ") != std::string::npos;
        };
        return (isConstant(left) && hasProduct(right)) || (isConstant(right) && hasProduct(left));
    }
    static std::string indent(int depth) { return std::string(std::size_t(depth) * 4, ' '); }
    const Array &someArray() { return arrays_[std::size_t(pick(0, int(arrays_.size()) - 1))]; }

    std::string values(int count) {
        std::string text = "{";
        for (int n = 0; n < count; ++n) text += (n > 0 ? ", " : "") + number(-9, 12);
        return text + "}";
    }

    std::string variable() { return visible_[std::size_t(pick(0, int(visible_.size()) - 1))]; }
    // What a statement may change: never a loop's variable or counter, so that loops end.
    std::string changeable() {
        static const std::vector<std::string> Names = {"a", "b", "c", "s"};
        return Names[std::size_t(pick(0, 3))];
    }

    // Mostly an index inside the array; a remainder may be negative, and a sum past its end.
    std::string index(const Array &array, int depth) {
        switch (pick(0, 5)) {
            case 0:
                return number(0, array.size - 1);
            case 1:
                return "(" + expression(depth + 1) + ") % " + array.length;
            // A constant index just past the end goes unseen by the sanitizers where g++
            // works the address out while it compiles: outside, only a computed one.
            case 2:
                return variable() + " + " + number(0, 2);
            default:
                return "(" + variable() + " % " + array.length + " + " + array.length + ") % " +
                       array.length;
        }
    }

    std::string element(int depth) {
        const Array &array = someArray();
        return array.name + "[" + index(array, depth) + "]";
    }

    // A cell written: g++'s sanitizers let a write just past a global array's end go, so a
    // written element's index is a remainder, inside the array or before its start.
    std::string writtenElement() {
        const Array &array = someArray();
        return array.name + "[" +
               (chance(50) ? number(0, array.size - 1)
                           : "(" + expression(2) + ") % " + array.length) +
               "]";
    }

    // Products only by small numbers, so that values seldom leave int.
    std::string expression(int depth) {
        if (depth > 2 || chance(35)) {
            switch (pick(0, 3)) {
                case 0:
                    return number(0, 20);
                case 1:
                    return element(depth);
                default:
                    return variable();
            }
        }
        switch (pick(0, 7)) {
            // Never * 0, % 1 or % -1: g++ folds them to 0 without reading the other side, and
            // an index outside the array there goes unseen. Nor / 0 or % 0 by a number: g++
            // checks that divisor before the other side, whose fault C++ leaves unordered.
            case 0:
                return expression(depth + 1) + " * " + oneOf({"-3", "-2", "-1", "1", "2", "3"});
            case 1:
                return depth > 0 || chance(80) ? expression(depth + 1) + " / " + number(1, 4)
                                               : mayBeZero("/");
            case 2:
                return depth > 0 || chance(80) ? expression(depth + 1) + " % " +
                                                     oneOf({"-4", "-3", "-2", "2", "3", "4", "5"})
                                               : mayBeZero("%");
            case 3: {
                // Not --x, which C++ reads as a decrement.
                const std::string operand = expression(depth + 1);
                return operand[0] == '-' ? "-(" + operand + ")" : "-" + operand;
            }
            case 4: {
                // Not x - x, which g++ makes 0 without reading x.
                const std::string left = expression(depth + 1);
                std::string right = expression(depth + 1);
                while (right == left || shareAnElement(left, right)) right = expression(depth + 1);
                return "(" + left + " - " + right + ")";
            }
            // A condition as a number only where it is the whole value: compared with a
            // number, (a < b) <= 20 say, g++ knows the result while it compiles and reads
            // neither side.
            case 5:
                if (depth == 0)
                    return "(" + condition(2) + ")";
                return variable();
            default:
                return expression(depth + 1) + " + " + expression(depth + 1);
        }
    }

    // A division whose divisor may be 0, neither side able to fail otherwise: g++ finds the
    // faults of a division's two sides in an order C++ leaves open. It is a whole right side,
    // never beside an operand that may fail (B[i] + a / b), which C++ leaves as open.
    std::string mayBeZero(const std::string &op) {
        return variable() + " " + op + " (" + variable() + " - " + number(0, 3) + ")";
    }

    std::string comparison() {
        static const std::vector<std::string> Relations = {"<", ">", "<=", ">=", "==", "!="};
        // Never two numbers, or the same expression twice: g++ works out such a comparison
        // while it compiles, and the other side of an || or && beside it is then never run,
        // an index outside the array there unseen.
        std::string left;
        std::string right;
        do {
            left = expression(2);
            right = expression(2);
        } while ((isConstant(left) && isConstant(right)) || left == right ||
                 shareAnElement(left, right) || shareAVariable(left, right) ||
                 productAgainstNumber(left, right));
        return left + " " + Relations[std::size_t(pick(0, 5))] + " " + right;
    }

    std::string condition(int depth = 0) {
        if (depth < 2 && chance(30)) {
            static const std::vector<std::string> Logic = {" && ", " || ", " and ", " or "};
            return "(" + condition(depth + 1) + Logic[std::size_t(pick(0, 3))] +
                   condition(depth + 1) + ")";
        }
        if (depth < 2 && chance(10))
            return (chance(50) ? "!" : "not ") + std::string("(") + condition(depth + 1) + ")";
        if (chance(10))
            return variable();
        return comparison();
    }

    std::string cout() {
        std::string text = "cout";
        for (int n = pick(1, 3); n > 0; --n) {
            if (chance(25))
                text += " << \"x=\"";
            else
                text += " << " + (chance(15) ? "(" + condition(1) + ")" : expression(1));
            if (chance(60))
                text += " << \" \"";
        }
        if (chance(50))
            text += " << endl";
        return text + ";";
    }

    std::string target() { return chance(50) ? changeable() : writtenElement(); }

    std::string simple(bool inLoop) {
        switch (pick(0, 11)) {
            case 0:
                return cout();
            case 1:
                return writtenElement() + " = " + expression(0) + ";";
            case 2: {
                static const std::vector<std::string> Operators = {"+=", "-=", "*=", "/=", "%="};
                const std::string op = Operators[std::size_t(pick(0, 4))];
                const bool small = op == "*=";
                return target() + " " + op + " " + (small ? number(-2, 3) : expression(1)) + ";";
            }
            case 3: {
                const std::string cell = target();
                switch (pick(0, 3)) {
                    case 0:
                        return cell + "++;";
                    case 1:
                        return cell + "--;";
                    case 2:
                        return "++" + cell + ";";
                    default:
                        return "--" + cell + ";";
                }
            }
            case 5:
                // Large enough that a few of them leave int.
                return target() + " *= " + number(1000, 99999) + ";";
            case 4:
                if (inLoop)
                    return chance(50) ? "break;" : "continue;";
                return ";";
            default:
                return changeable() + " = " + expression(0) + ";";
        }
    }

    std::string block(int depth, bool inLoop) {
        std::string text = "{\n";
        for (int n = pick(1, 3); n > 0; --n) text += statement(depth + 1, inLoop);
        return text + indent(depth) + "}";
    }

    // A for loop over constant bounds, up or down, its variable known in it only.
    std::string forLoop(int depth) {
        const std::string name = std::string(1, char('i' + depth - 1));
        const int from = pick(-2, 4);
        const int to = pick(-2, 6);
        std::string header;
        if (chance(50)) {
            const std::string step = chance(50)   ? name + "++"
                                     : chance(50) ? "++" + name
                                                  : name + " += 2";
            header = "int " + name + " = " + std::to_string(from) + "; " + name +
                     (chance(50) ? " < " : " <= ") + std::to_string(to) + "; " + step;
        } else {
            const std::string step = chance(50)   ? name + "--"
                                     : chance(50) ? "--" + name
                                                  : name + " -= 2";
            header = "int " + name + " = " + std::to_string(to) + "; " + name +
                     (chance(50) ? " > " : " >= ") + std::to_string(from) + "; " + step;
        }
        visible_.push_back(name);
        const std::string text = "for (" + header + ") " + block(depth, true);
        visible_.pop_back();
        return text;
    }

    std::string statement(int depth, bool inLoop) {
        const std::string at = indent(depth);
        const int kind = depth < 3 ? pick(0, 11) : 11;
        if (kind <= 1) {
            std::string text = at + "if (" + condition() + ") " + block(depth, inLoop);
            for (int n = pick(0, 2); n > 0; --n)
                text += " else if (" + condition() + ") " + block(depth, inLoop);
            if (chance(50))
                text += " else " + block(depth, inLoop);
            return text + "\n";
        }
        if (kind <= 3)
            return at + forLoop(depth) + "\n";
        if (kind == 4 || kind == 5) {
            // The counter goes up first, so that continue cannot skip it.
            const std::string counter = "w" + std::to_string(depth);
            const bool doWhile = kind == 5;
            visible_.push_back(counter);
            std::string body = block(depth + 1, true);
            body.insert(2, indent(depth + 2) + counter + "++;\n");
            const std::string test =
                counter + " < " + number(0, 5) + (chance(50) ? " && " + condition(1) : "");
            visible_.pop_back();
            std::string text =
                at + "{\n" + indent(depth + 1) + "int " + counter + " = 0;\n" + indent(depth + 1);
            if (doWhile)
                text += "do " + body + " while (" + test + ");\n";
            else
                text += "while (" + test + ") " + body + "\n";
            return text + at + "}\n";
        }
        if (kind == 6) {
            const std::string name = "t" + std::to_string(depth);
            std::string text =
                at + "{\n" + indent(depth + 1) + "int " + name + " = " + expression(1) + ";\n";
            visible_.push_back(name);
            text += indent(depth + 1) + changeable() + " = " + name + " + " + expression(1) + ";\n";
            visible_.pop_back();
            return text + at + "}\n";
        }
        if (chance(5))
            return at + "cin >> " + target() + (chance(40) ? " >> " + target() : "") + ";\n";
        return at + simple(inLoop) + "\n";
    }

    std::mt19937 random_;
    std::vector<Array> arrays_;
    std::vector<std::string> visible_;
};

}  // namespace

std::string randomCppProgram(std::uint32_t seed) {
    return Generator(seed).program();
}

std::string randomCppInput(std::uint32_t seed) {
    return randomInputFor(seed, 3);
}
