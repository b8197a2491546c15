#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "faults/source_error.h"
#include "program/program.h"

// Making expression nodes, for every language's parser: the node with its type and place, the
// check of its operands' types, and the limit on how deep an expression may go.
namespace engine::program {

// Deeper than this, statements or expressions nest in no program a learner writes; a text that
// nests deeper is refused rather than followed down to the end of the stack.
constexpr int MostNesting = 100;

// Counts how deep a parse has gone while it lasts: a parser keeps one a level of statements or
// operands it goes down, and a text that goes deeper than MostNesting is refused where it does.
class NestingGuard {
public:
    NestingGuard(int &depth, const Place &at) : depth_(depth) {
        if (++depth_ > MostNesting)
            throw SourceError({FaultKind::NestingTooDeep, at, {}});
    }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;
    NestingGuard(NestingGuard &&) = delete;
    NestingGuard &operator=(NestingGuard &&) = delete;

private:
    int &depth_;
};

template <class Node>
ExpressionPointer makeExpression(const Place &at, Node kind, Type type = Type::Integer) {
    auto e = std::make_unique<Expression>();
    e->node = std::move(kind);
    e->type = type;
    e->place = at;
    return e;
}

// The fault names the operator as the program writes it.
inline void requireType(const Expression &e, Type type, const Place &at, const std::string &op) {
    if (e.type == type)
        return;
    switch (type) {
        case Type::Integer:
            throw SourceError({FaultKind::OperatorWantsNumbers, at, {op}});
        case Type::Boolean:
            throw SourceError({FaultKind::OperatorWantsConditions, at, {op}});
        case Type::Array:
            break;
    }
}

// An expression is evaluated, and freed, by going down its operands: one with more levels than
// a learner would write is refused.
inline void limitDepth(Expression &e, const Place &at, int deepestOperand) {
    e.depth = 1 + deepestOperand;
    if (e.depth > MostNesting)
        throw SourceError({FaultKind::ExpressionTooLong, at, {}});
}

// The array `symbol` indexed by `index`, as an expression of the elements' type; a grid's
// element by its row's `index` and its `column`.
inline ExpressionPointer makeElement(const Place &at, int symbol, ExpressionPointer index,
                                     Type type, bool negativeFromEnd = false,
                                     ExpressionPointer column = nullptr) {
    const int depth = std::max(index->depth, column ? column->depth : 0);
    auto e = makeExpression(at,
                            Element{makeExpression(at, Variable{symbol}, Type::Array),
                                    std::move(index), negativeFromEnd, std::move(column)},
                            type);
    limitDepth(*e, at, depth);
    return e;
}

inline ExpressionPointer makeUnary(const Place &at, UnaryOperator op, ExpressionPointer operand,
                                   Type result) {
    const int depth = operand->depth;
    auto e = makeExpression(at, Unary{op, std::move(operand)}, result);
    limitDepth(*e, at, depth);
    return e;
}

// Both operands must be of type `operands`; `op` is the operator as written, for the fault.
inline ExpressionPointer makeBinary(const Place &at, const std::string &op, BinaryOperator kind,
                                    ExpressionPointer left, ExpressionPointer right, Type operands,
                                    Type result) {
    requireType(*left, operands, at, op);
    requireType(*right, operands, at, op);
    const int depth = std::max(left->depth, right->depth);
    auto e = makeExpression(at, Binary{kind, std::move(left), std::move(right)}, result);
    limitDepth(*e, at, depth);
    return e;
}

// A copy of an expression, for an operand a language's notation uses twice: Python's
// a < b < c is a < b and b < c.
inline ExpressionPointer copyOf(const Expression &e) {
    using Node = decltype(Expression::node);
    auto copy = std::make_unique<Expression>();
    copy->type = e.type;
    copy->place = e.place;
    copy->depth = e.depth;
    copy->node =
        std::visit(Overloaded{
                       [](const Number &n) -> Node { return n; },
                       [](const Variable &v) -> Node { return v; },
                       [](const Element &el) -> Node {
                           return Element{copyOf(*el.array), copyOf(*el.index), el.negativeFromEnd,
                                          el.column ? copyOf(*el.column) : nullptr, el.rowLength};
                       },
                       [](const Unary &u) -> Node {
                           return Unary{u.op, copyOf(*u.operand)};
                       },
                       [](const Binary &b) -> Node {
                           Binary copied{b.op, copyOf(*b.left), copyOf(*b.right)};
                           copied.rightFirst = b.rightFirst;
                           return copied;
                       },
                       [](const Call &c) -> Node {
                           Call copied{c.routine, {}};
                           for (const ExpressionPointer &argument : c.arguments)
                               copied.arguments.push_back(copyOf(*argument));
                           return copied;
                       },
                   },
                   e.node);
    return copy;
}

}  // namespace engine::program
