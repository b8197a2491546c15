#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "faults/source_error.h"

namespace engine {

// Reads a program's tokens left to right for a parser: the token at hand, those after it, and
// a fault at a token's place. A language's tokens end with one of kind End, which stays at hand
// however often it is taken, so that a parser looking past the end finds the end.
template <class Token>
class TokenReader {
public:
    explicit TokenReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    const Token &current() const { return tokens_[at_]; }
    // The token `n` after the current one, or the end where there are fewer.
    const Token &ahead(std::size_t n) const {
        return tokens_[std::min(at_ + n, tokens_.size() - 1)];
    }
    // The token at hand; the reader moves past it.
    const Token &take() {
        const Token &token = tokens_[at_];
        if (!isEnd(token))
            ++at_;
        return token;
    }

    static Place placeOf(const Token &token) { return {token.line, token.column}; }
    [[noreturn]] static void fail(const Token &at, FaultKind kind,
                                  std::vector<std::string> details = {}) {
        throw SourceError({kind, placeOf(at), std::move(details)});
    }

private:
    static bool isEnd(const Token &token) { return token.kind == decltype(Token::kind)::End; }

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
};

}  // namespace engine
