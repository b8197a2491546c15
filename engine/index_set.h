#pragma once

#include <bitset>
#include <initializer_list>

namespace engine {

// A set of small integers 0..255: listing line numbers and array indices. Values outside that
// range are never members, and adding one leaves the set as it was.
class IndexSet {
public:
    IndexSet() = default;
    IndexSet(std::initializer_list<int> values) {
        for (int v : values) insert(v);
    }

    void insert(int v) {
        if (in_range(v))
            bits_.set(static_cast<std::size_t>(v));
    }
    bool contains(int v) const { return in_range(v) && bits_.test(static_cast<std::size_t>(v)); }
    bool empty() const { return bits_.none(); }

private:
    static constexpr bool in_range(int v) { return v >= 0 && v <= 255; }

    std::bitset<256> bits_;
};

}  // namespace engine
