#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/index_set.h"
#include "run/step_view.h"

namespace engine {

// The events of a run's steps, packed into bytes one step after another: a long run's record
// then takes a few bytes a step (a number takes one byte up to 127, two up to 16383), and a
// step is found by reading on from a known place. Blocks, which repeat, are kept once each.
class PackedSteps {
public:
    void append(const StepEvents &events);
    // Unpacks the step that starts at `offset` into `events`; where the next one starts.
    std::size_t read(std::size_t offset, StepEvents &events) const;
    // Where the next step appended will start.
    std::size_t end() const { return bytes_.size(); }
    std::size_t bytes() const;

private:
    void appendCalls(const StepEvents &events);
    void readCalls(std::size_t &offset, StepEvents &events) const;
    void put(std::uint64_t number);
    void putValue(const Value &value);
    std::uint64_t take(std::size_t &offset) const;
    Value takeValue(std::size_t &offset) const;
    std::uint64_t blockNumber(const IndexSet &block);

    std::vector<std::uint8_t> bytes_;
    std::vector<IndexSet> blocks_;
};

}  // namespace engine
