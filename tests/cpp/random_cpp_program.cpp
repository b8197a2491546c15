#include "cpp/random_cpp_program.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "random_input.h"

namespace {

struct Array {
    std::string name;
    int size = 0;
    std::string length;  // as the program writes it: a number, or a constant's name
};

// What a function is, for the calls made of it: one that gives a value and changes nothing
// outside (pure), a recursion bounded by its first argument, one of a pair that call each
// other, a truth, one over an array, or a void one that changes what it is given.
enum class Kind { Pure, Recursive, Mutual, Truth, ArraySum, ArrayChange, Changing };

struct Function {
    Kind kind = Kind::Pure;
    std::string name;
    std::string header;  // its prototype's, without the semicolon
    std::string definition;
};

// The names a body may use, and what it may change: main's, or a function's own.
struct Context {
    std::vector<std::string> visible;
    std::vector<std::string> changeable;
    std::vector<Array> arrays;
    bool arraysWritable = true;
    bool calls = false;  // whether the program's functions may be called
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
        globals_ = visible_;
        std::string after;
        if (chance(90)) {
            const bool prototypes = chance(35);
            makeFunctions(prototypes);
            for (const Function &function : functions_)
                (prototypes ? after : text) += "\n" + function.definition;
            if (prototypes) {
                text += "\n";
                for (const Function &function : functions_) text += function.header + ";\n";
            }
        }
        // Made after the functions, which never take the grid: a grid in main is not theirs.
        grid_ = chance(60);
        if (grid_) {
            rows_ = pick(2, 4);
            columns_ = pick(2, 4);
        }
        const bool globalGrid = grid_ && chance(40);
        if (globalGrid)
            text += madeGrid();
        text += "\nint main() {\n";
        if (grid_ && !globalGrid)
            text += "    " + madeGrid();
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
        calls_ = !functions_.empty();
        if (grid_)
            text += "    for (int gi = 0; gi < " + std::to_string(rows_) +
                    "; gi++)\n        for (int gj = 0; gj < " + std::to_string(columns_) +
                    "; gj++)\n            G[gi][gj] = gi * " + number(-3, 4) + " + gj * " +
                    number(-2, 3) + " + " + number(-4, 6) + ";\n";
        for (int n = pick(3, 7); n > 0; --n) text += statement(1, false);
        text += "    cout << endl;\n";
        for (const Array &array : arrays_)
            text += "    for (int i = 0; i < " + array.length + "; i++) cout << " + array.name +
                    "[i] << \" \";\n";
        if (grid_)
            text += "    for (int gi = 0; gi < " + std::to_string(rows_) +
                    "; gi++) {\n        cout << endl;\n        for (int gj = 0; gj < " +
                    std::to_string(columns_) + "; gj++) cout << G[gi][gj] << \" \";\n    }\n";
        return text + (chance(70) ? "    return 0;\n}\n" : "}\n") + after;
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
        return changeable_[std::size_t(pick(0, int(changeable_.size()) - 1))];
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
        if (grid_ && chance(15))
            return "G[" + gridIndex(rows_, depth) + "][" + gridIndex(columns_, depth) + "]";
        const Array &array = someArray();
        return array.name + "[" + index(array, depth) + "]";
    }

    // int G[R][C], its values by rows, flat or none.
    std::string madeGrid() {
        std::string text = "int G[" + std::to_string(rows_) + "][" + std::to_string(columns_) + "]";
        if (chance(30))
            return text + " = " + values(pick(0, rows_ * columns_)) + ";\n";
        text += " = {";
        for (int row = 0; row < rows_; ++row)
            text += (row > 0 ? ", " : "") + values(pick(0, columns_));
        return text + "};\n";
    }

    // One index of the grid, read: as an array's, a computed one now and then outside.
    std::string gridIndex(int size, int depth) {
        const std::string length = std::to_string(size);
        switch (pick(0, 5)) {
            case 0:
                return number(0, size - 1);
            case 1:
                return "(" + expression(depth + 1) + ") % " + length;
            case 2:
                return variable() + " + " + number(0, 2);
            default:
                return "(" + variable() + " % " + length + " + " + length + ") % " + length;
        }
    }

    // A written element's: inside the grid or, by a remainder, before its start, as a written
    // array's element is.
    std::string writtenGridIndex(int size) {
        return chance(50) ? number(0, size - 1)
                          : "(" + expression(2) + ") % " + std::to_string(size);
    }

    // A row's sums, the diagonal (now and then a row past the grid: an index outside), a row
    // changed along its columns, an element assigned: loops of their own over gi and gj.
    std::string gridStatement(int depth) {
        const std::string at = indent(depth);
        const std::string in = indent(depth + 1);
        const std::string sum = chance(50) ? "a" : "b";
        const std::string rows = std::to_string(rows_);
        const std::string columns = std::to_string(columns_);
        switch (pick(0, 3)) {
            case 0:
                return at + "for (int gi = 0; gi < " + rows + "; gi++) {\n" + in + sum + " = 0;\n" +
                       in + "for (int gj = 0; gj < " + columns + "; gj++) " + sum +
                       " += G[gi][gj];\n" + in + "cout << " + sum + " << \" \";\n" + at + "}\n";
            case 1:
                return at + "for (int gi = 0; gi < " +
                       std::to_string(std::min(rows_, columns_) + (chance(10) ? 1 : 0)) +
                       "; gi++) " + sum + " = " + sum + " + G[gi][gi];\n";
            case 2: {
                const std::string row = writtenGridIndex(rows_);
                return at + "for (int gj = 0; gj < " + columns + "; gj++) G[" + row + "][gj] = G[" +
                       row + "][gj] * " + oneOf({"-2", "-1", "1", "2"}) + " - gj;\n";
            }
            default:
                return at + "G[" + writtenGridIndex(rows_) + "][" + writtenGridIndex(columns_) +
                       "] = " + expression(0) + ";\n";
        }
    }

    // A cell written: g++'s sanitizers let a write just past a global array's end go, so a
    // written element's index is a remainder, inside the array or before its start.
    std::string writtenElement() {
        if (!arraysWritable_)
            return changeable();
        const Array &array = someArray();
        return array.name + "[" +
               (chance(50) ? number(0, array.size - 1)
                           : "(" + expression(2) + ") % " + array.length) +
               "]";
    }

    // Products only by small numbers, so that values seldom leave int.
    std::string expression(int depth) {
        if (depth == 0 && calls_ && chance(20))
            return callInExpression();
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
        if (calls_ && chance(8)) {
            if (const Function *truth = someOf({Kind::Truth}))
                return truth->name + "(" + callFree([&] { return expression(2); }) + ")";
        }
        return comparison();
    }

    std::string cout() {
        std::string text = "cout";
        for (int n = pick(1, 3); n > 0; --n) {
            if (chance(25))
                text += " << \"x=\"";
            else if (calls_ && chance(15))
                text += " << " + callInExpression();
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
                return writtenElement() + " = " + callFree([&] { return expression(0); }) + ";";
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
        if (grid_ && chance(10))
            return gridStatement(depth);
        const std::string at = indent(depth);
        if (calls_ && chance(12))
            return at + callStatement() + "\n";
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

    // Functions.

    Context context() const { return {visible_, changeable_, arrays_, arraysWritable_, calls_}; }
    void enter(const Context &c) {
        visible_ = c.visible;
        changeable_ = c.changeable;
        arrays_ = c.arrays;
        arraysWritable_ = c.arraysWritable;
        calls_ = c.calls;
    }

    // A function's body sees the globals and its own names, and calls none of the others.
    Context own(std::vector<std::string> names, std::vector<std::string> changeable,
                bool writesArrays) const {
        std::vector<std::string> visible = globals_;
        visible.insert(visible.end(), names.begin(), names.end());
        return {visible, std::move(changeable), {globalArray_}, writesArrays, false};
    }

    std::string body(int statements) {
        std::string text;
        for (int n = statements; n > 0; --n) text += statement(1, false);
        return text;
    }

    // One to four functions, each of a kind; a pair calling each other only where the
    // prototypes come first.
    void makeFunctions(bool prototypes) {
        globalArray_ = arrays_[0];
        const Context main = context();
        static const std::vector<Kind> Kinds = {Kind::Pure,     Kind::Recursive,   Kind::Truth,
                                                Kind::ArraySum, Kind::ArrayChange, Kind::Changing};
        for (int n = pick(1, 4); n > 0; --n) {
            const std::string name = "f" + std::to_string(functions_.size() + 1);
            const Kind kind =
                prototypes && chance(20) ? Kind::Mutual : Kinds[std::size_t(pick(0, 5))];
            if (kind == Kind::Mutual) {
                makeMutual(name, "f" + std::to_string(functions_.size() + 2));
                continue;
            }
            Function function{kind, name, "", ""};
            makeFunction(function);
            functions_.push_back(std::move(function));
        }
        enter(main);
    }

    void makeFunction(Function &f) {
        switch (f.kind) {
            case Kind::Pure:
                f.header = "int " + f.name + "(int x, int y)";
                enter(own({"x", "y"}, {"x", "y"}, false));
                f.definition = f.header + " {\n    int r = " + expression(1) + ";\n";
                enter(own({"x", "y", "r"}, {"x", "y", "r"}, false));
                f.definition += body(pick(1, 3));
                if (chance(40))
                    f.definition +=
                        "    if (" + condition() + ")\n        return " + expression(1) + ";\n";
                // Now and then the end is reached without a return, which g++ leaves undefined.
                if (chance(92) || f.definition.find("return") == std::string::npos)
                    f.definition += "    return " + expression(0) + ";\n";
                f.definition += "}\n";
                return;
            case Kind::Recursive:
                makeRecursive(f);
                return;
            case Kind::Truth:
                f.header = "bool " + f.name + "(int x)";
                enter(own({"x"}, {"x"}, false));
                f.definition = f.header + " {\n";
                if (chance(50))
                    f.definition += "    if (" + condition() + ")\n        return " +
                                    (chance(50) ? "true" : "false") + ";\n";
                f.definition +=
                    "    return " + (chance(20) ? expression(1) : condition()) + ";\n}\n";
                return;
            case Kind::ArraySum:
                makeArraySum(f);
                return;
            case Kind::ArrayChange:
                makeArrayChange(f);
                return;
            case Kind::Changing:
                f.header = "void " + f.name + "(int &x, int y)";
                enter(own({"x", "y"}, {"x", "y"}, true));
                f.definition = f.header + " {\n" + body(pick(1, 3));
                if (chance(30))
                    f.definition += "    if (" + condition() + ")\n        return;\n" + body(1);
                f.definition += "}\n";
                return;
            case Kind::Mutual:
                return;
        }
    }

    // Bounded by n: every call makes n smaller, and the base case takes n <= 0.
    void makeRecursive(Function &f) {
        f.header = "int " + f.name + "(int n, int x)";
        enter(own({"x"}, {"x"}, false));
        const std::string base = expression(1);
        enter(own({"n", "x"}, {"x"}, false));
        std::string text = f.header + " {\n    if (n <= 0)\n        return " + base + ";\n";
        if (chance(40))
            text += "    cout << n << \" \";\n";
        if (chance(30))
            text += "    x = " + expression(1) + ";\n";
        if (chance(35))
            text += "    return " + f.name + "(n - 1, " + expression(2) + ") " + oneOf({"+", "-"}) +
                    " " + f.name + "(n - 2, " + expression(2) + ");\n";
        else
            text += "    return " + f.name + "(n - " + oneOf({"1", "1", "2"}) + ", " +
                    expression(2) + ") " + oneOf({"+", "-", "*"}) + " " + number(1, 3) + ";\n";
        f.definition = text + "}\n";
    }

    void makeMutual(const std::string &first, const std::string &second) {
        Function a{Kind::Mutual, first, "int " + first + "(int n)", ""};
        Function b{Kind::Mutual, second, "int " + second + "(int n)", ""};
        enter(own({"n"}, {}, false));
        a.definition = a.header + " {\n" + (chance(50) ? "    cout << n << \" \";\n" : "") +
                       "    if (n <= 0)\n        return " + number(-3, 5) + ";\n    return " +
                       second + "(n - 1) + " + number(0, 4) + ";\n}\n";
        b.definition = b.header + " {\n    if (n <= 1)\n        return " + expression(2) +
                       ";\n    return " + first + "(n - 2) * " + oneOf({"2", "-1", "3"}) + ";\n}\n";
        functions_.push_back(std::move(a));
        functions_.push_back(std::move(b));
    }

    // The array and its length come as arguments: an element past the end read where the
    // length given is longer than the array, or where the body looks one ahead.
    void makeArraySum(Function &f) {
        f.header = "int " + f.name + "(int arr[], int n)";
        static const std::vector<std::string> Relations = {"<", ">", "<=", ">=", "!="};
        f.definition = f.header + " {\n    int t = " + number(0, 3) +
                       ";\n    for (int i = 0; i < n; i++)\n        if (arr[i] " +
                       Relations[std::size_t(pick(0, 4))] + " " + number(-3, 6) +
                       ")\n            t " + oneOf({"+=", "-="}) + " " +
                       oneOf({"arr[i]", "arr[i] * 2", "arr[(i + 1) % n]", "i"}) +
                       ";\n    return t;\n}\n";
    }

    void makeArrayChange(Function &f) {
        f.header = "void " + f.name + (chance(50) ? "(int arr[], int n)" : "(int arr[10], int n)");
        std::string text = f.header + " {\n    for (int i = 0; i < n; i++) {\n        arr[i] = " +
                           oneOf({"arr[i] * 2", "arr[i] + i", "arr[i] - arr[(i + 1) % n]",
                                  "(arr[i] + n) % 3", "arr[n - 1 - i] + 1"}) +
                           (chance(6) ? " + arr[i + 1]" : "") + ";\n";
        if (chance(40))
            text += "        cout << arr[i] << \" \";\n";
        f.definition = text + "    }\n}\n";
    }

    const Function *someOf(const std::vector<Kind> &kinds) {
        std::vector<const Function *> found;
        for (const Function &function : functions_)
            if (std::find(kinds.begin(), kinds.end(), function.kind) != kinds.end())
                found.push_back(&function);
        return found.empty() ? nullptr : found[std::size_t(pick(0, int(found.size()) - 1))];
    }

    // The arguments of a call, as its kind takes them; a recursion's first small, so that it
    // ends well before the tracer's limit of calls.
    std::string arguments(const Function &f) {
        switch (f.kind) {
            case Kind::Pure:
                return expression(2) + ", " + expression(2);
            case Kind::Recursive:
                return (chance(50) ? number(-1, 6) : "(" + expression(2) + ") % 7") + ", " +
                       expression(2);
            case Kind::Mutual:
                return chance(50) ? number(-1, 9) : "(" + expression(2) + ") % 9";
            case Kind::Truth:
                return expression(2);
            case Kind::ArraySum:
            case Kind::ArrayChange: {
                const Array &array = someArray();
                return array.name + ", " + array.length + (chance(5) ? " + 1" : "");
            }
            case Kind::Changing:
                return (chance(50) ? changeable() : writtenElement()) + ", " + expression(1);
        }
        return "";
    }

    // g++ orders the sanitizers' checks of an expression's parts that hold no call against
    // its calls in ways of its own (an index checked before the call on the right of its
    // assignment, a division by zero on the right of a call before it): a call is the whole of
    // a value, or beside another call or a number, and its arguments hold no call.
    std::string callInExpression() {
        const Function *f = someOf({Kind::Pure, Kind::Recursive, Kind::Mutual, Kind::ArraySum});
        if (f == nullptr)
            return variable();
        std::string text = callFree([&] { return f->name + "(" + arguments(*f) + ")"; });
        if (chance(25)) {
            const Function *g = someOf({Kind::Pure, Kind::Recursive, Kind::Mutual});
            if (g != nullptr)
                text += oneOf({" + ", " - "}) +
                        callFree([&] { return g->name + "(" + arguments(*g) + ")"; });
        } else if (chance(20)) {
            text += " * " + number(1, 3);
        }
        return text;
    }

    template <class Make>
    std::string callFree(Make make) {
        const bool calls = std::exchange(calls_, false);
        std::string text = make();
        calls_ = calls;
        return text;
    }

    // A call as a statement: a void function's, or a value left unused.
    std::string callStatement() {
        const Function *f = someOf({Kind::Changing, Kind::ArrayChange, Kind::ArrayChange,
                                    Kind::Changing, Kind::Pure, Kind::Recursive});
        if (f == nullptr)
            return ";";
        return callFree([&] { return f->name + "(" + arguments(*f) + ");"; });
    }

    std::mt19937 random_;
    std::vector<Array> arrays_;
    std::vector<std::string> visible_;
    std::vector<std::string> changeable_ = {"a", "b", "c", "s"};
    bool arraysWritable_ = true;
    bool calls_ = false;
    std::vector<std::string> globals_;
    Array globalArray_;
    std::vector<Function> functions_;
    bool grid_ = false;  // whether the program has the grid G
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace

std::string randomCppProgram(std::uint32_t seed) {
    return Generator(seed).program();
}

std::string randomCppInput(std::uint32_t seed) {
    return randomInputFor(seed, 3);
}
