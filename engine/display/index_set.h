#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

// A set of listing line numbers: any non-negative integer may be a member; a negative one never
// is, and adding one leaves the set as it was. Each step hands its block to the display by
// value, so the lines below 64, all the lines of the built-in task and of most tasks, are held
// in one word and copied without an allocation; a set with a line past them grows a vector of
// flags up to that line.
class IndexSet {
public:
    IndexSet() = default;
    IndexSet(std::initializer_list<int> values) {
        for (int v : values) insert(v);
    }

    void insert(int v) {
        if (v < 0)
            return;
        if (v < WordBits) {
            low_ |= bit(v);
            return;
        }
        const auto at = static_cast<std::size_t>(v - WordBits);
        if (at >= high_.size())
            high_.resize(at + 1, false);
        high_[at] = true;
    }
    bool contains(int v) const {
        if (v < 0)
            return false;
        if (v < WordBits)
            return (low_ & bit(v)) != 0;
        const auto at = static_cast<std::size_t>(v - WordBits);
        return at < high_.size() && high_[at];
    }
    // The vector grows only to take a member, so a set with none has it empty.
    bool empty() const { return low_ == 0 && high_.empty(); }
    // The vector's last flag is always a member, so equal sets hold equal members.
    bool operator==(const IndexSet &o) const { return low_ == o.low_ && high_ == o.high_; }
    bool operator!=(const IndexSet &o) const { return !(*this == o); }

private:
    static constexpr int WordBits = 64;
    static constexpr std::uint64_t bit(int v) { return std::uint64_t{1} << v; }

    std::uint64_t low_ = 0;   // 0..63
    std::vector<bool> high_;  // 64 and on: entry n is the value 64 + n
};

}  // namespace engine
