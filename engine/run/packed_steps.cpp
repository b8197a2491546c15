/*
 * Packs the events of each step of a run into one growing byte string and unpacks them again, one
 * step at a time. A step is a byte of flags followed by just the parts those flags announce, with
 * its numbers in a variable-length form, so a step where little happens takes a few bytes. Blocks
 * are kept once in a side table and named by their place in it. Nothing in the bytes marks where a
 * part or a step begins, so append and read, like appendCalls and readCalls, must handle the same
 * parts in the same order.
 */
#include "run/packed_steps.h"

#include <algorithm>

namespace engine {

namespace {

// What a step's first byte says it holds.
enum Flags : std::uint8_t {
    // The first three flags are the whole fact; the Has flags say that a part follows in the
    // bytes. Together the eight fill the byte, so a ninth would need a wider field in both append
    // and read.
    EntersLoop = 1,
    Failed = 2,
    ScreenCleared = 4,
    HasHeld = 8,
    HasWritten = 16,
    HasRead = 32,
    HasPrinted = 64,
    HasCalls = 128,
};

// What a step with calls holds, in the byte after its flags.
enum CallFlags : std::uint8_t { Entered = 1, Returned = 2, FrameWritten = 4, FrameRead = 8 };

// How a value is tagged: a number's sign goes into its lowest bit, so that a small negative
// number is as short as a small positive one.
enum ValueTag : std::uint8_t { NoValue, Number, False, True };

// Doubling is done unsigned, so that the lowest int64 has no signed overflow. 3 becomes 6, and -3
// becomes 5, the complement of its doubled bits.
std::uint64_t zigzag(std::int64_t value) {
    const std::uint64_t doubled = std::uint64_t(value) << 1U;
    return value < 0 ? ~doubled : doubled;
}

// The lowest bit, negated, is a mask of all zeros or all ones, and the xor with it undoes the
// complement: 5 gives 2 ^ -1 = -3.
std::int64_t unzigzag(std::uint64_t code) {
    return std::int64_t(code >> 1U) ^ -std::int64_t(code & 1U);
}

// Decides both the flag and whether appendCalls runs, so the two agree. A result alone does not
// count: it is kept just where returned is not 0.
bool hasCalls(const StepEvents &events) {
    return events.entered || events.returned != 0 || !events.frameWritten.empty() ||
           !events.frameRead.empty();
}

}  // namespace

// Seven bits a byte, the highest bit set on every byte but the last.
void PackedSteps::put(std::uint64_t number) {
    // 300 goes out as 0xAC, its low seven bits 0x2C with the high bit set, and then 2. Zero still
    // takes one byte, from the push after the loop.
    while (number >= 0x80) {
        bytes_.push_back(std::uint8_t(number | 0x80U));
        number >>= 7U;
    }
    bytes_.push_back(std::uint8_t(number));
}

// Leaves offset just past the number, ready for the next part; it must stand on a number's first
// byte. The low bits come first, so 0xAC, 2 gives 44 + (2 << 7) = 300.
std::uint64_t PackedSteps::take(std::size_t &offset) const {
    std::uint64_t number = 0;
    for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t byte = bytes_[offset++];
        number |= std::uint64_t(byte & 0x7FU) << shift;
        if ((byte & 0x80U) == 0)
            return number;
    }
}

// A truth value is wholly in its tag and takes one byte; a number's digits follow its tag, so -3
// is the two bytes Number, 5.
void PackedSteps::putValue(const Value &value) {
    if (const auto *number = std::get_if<std::int64_t>(&value)) {
        bytes_.push_back(Number);
        put(zigzag(*number));
    } else if (const auto *truth = std::get_if<bool>(&value)) {
        bytes_.push_back(*truth ? True : False);
    } else {
        bytes_.push_back(NoValue);
    }
}

Value PackedSteps::takeValue(std::size_t &offset) const {
    switch (bytes_[offset++]) {
        case Number:
            return unzigzag(take(offset));
        case False:
            return false;
        case True:
            return true;
        default:
            return {};
    }
}

// Blocks are few and a step's is mostly the one before's, so the last is looked at first.
std::uint64_t PackedSteps::blockNumber(const IndexSet &block) {
    if (!blocks_.empty() && blocks_.back() == block)
        return blocks_.size() - 1;
    const auto known = std::find(blocks_.begin(), blocks_.end(), block);
    if (known != blocks_.end())
        return std::uint64_t(known - blocks_.begin());
    // Blocks are added at the end and not moved, since steps already packed refer to them by
    // place.
    blocks_.push_back(block);
    return blocks_.size() - 1;
}

void PackedSteps::append(const StepEvents &events) {
    const auto flag = [](bool on, Flags f) { return on ? std::uint8_t(f) : std::uint8_t(0); };
    bytes_.push_back(std::uint8_t(
        flag(events.entersLoop, EntersLoop) | flag(events.failed, Failed) |
        flag(events.screenCleared, ScreenCleared) | flag(!events.held.empty(), HasHeld) |
        flag(!events.written.empty(), HasWritten) | flag(!events.read.empty(), HasRead) |
        flag(events.printed > 0, HasPrinted) | flag(hasCalls(events), HasCalls)));
    put(std::uint64_t(events.line));
    // A failed step's block is not stored; read tests the same flag and leaves the block at its
    // default.
    if (!events.failed)
        put(blockNumber(events.block));
    // An empty list leaves no count behind, as its flag already says so.
    for (const auto *cells : {&events.held, &events.written}) {
        if (cells->empty())
            continue;
        put(cells->size());
        for (const auto &[cell, value] : *cells) {
            put(cell);
            putValue(value);
        }
    }
    if (!events.read.empty()) {
        put(events.read.size());
        for (std::uint32_t cell : events.read) put(cell);
    }
    if (events.printed > 0)
        put(events.printed);
    if (hasCalls(events))
        appendCalls(events);
}

void PackedSteps::appendCalls(const StepEvents &events) {
    // The flags stand before the parts, yet the return is written last, after the frame cells,
    // whatever the order of the bits.
    bytes_.push_back(std::uint8_t((events.entered ? Entered : 0) |
                                  (events.returned != 0 ? Returned : 0) |
                                  (events.frameWritten.empty() ? 0 : FrameWritten) |
                                  (events.frameRead.empty() ? 0 : FrameRead)));
    if (events.entered) {
        put(std::uint64_t(events.entered->frame));
        put(std::uint64_t(events.entered->routine));
        put(events.entered->cells);
        put(events.entered->arguments.size());
        for (const Value &value : events.entered->arguments) putValue(value);
        put(events.entered->references.size());
        for (const CellAddress &cell : events.entered->references) {
            // The parts of an address go through unsigned 64 bits and are cut back to int by
            // readCalls, so small ones are cheap and a negative one would take ten bytes.
            put(std::uint64_t(cell.frame));
            put(std::uint64_t(cell.symbol));
            put(std::uint64_t(cell.offset));
        }
    }
    if (!events.frameWritten.empty()) {
        put(events.frameWritten.size());
        for (const auto &[cell, value] : events.frameWritten) {
            put(std::uint64_t(cell.frame));
            put(cell.cell);
            putValue(value);
        }
    }
    if (!events.frameRead.empty()) {
        put(events.frameRead.size());
        for (const FrameCell &cell : events.frameRead) {
            put(std::uint64_t(cell.frame));
            put(cell.cell);
        }
    }
    if (events.returned != 0) {
        put(std::uint64_t(events.returned));
        putValue(events.result);
    }
}

// Tests the flags in the order appendCalls wrote the parts, not in the order of their bits;
// swapping two blocks here would read one part's bytes as another's.
void PackedSteps::readCalls(std::size_t &offset, StepEvents &events) const {
    const std::uint8_t flags = bytes_[offset++];
    if ((flags & Entered) != 0) {
        CallEntry entry;
        entry.frame = int(take(offset));
        entry.routine = int(take(offset));
        entry.cells = std::uint32_t(take(offset));
        // The count comes first, so the list gets its full length before its values are taken into
        // it.
        entry.arguments.resize(take(offset));
        std::generate(entry.arguments.begin(), entry.arguments.end(),
                      [&] { return takeValue(offset); });
        entry.references.resize(take(offset));
        for (CellAddress &cell : entry.references) {
            cell.frame = int(take(offset));
            cell.symbol = int(take(offset));
            cell.offset = int(take(offset));
        }
        events.entered = std::move(entry);
    }
    if ((flags & FrameWritten) != 0) {
        events.frameWritten.resize(take(offset));
        for (auto &[cell, value] : events.frameWritten) {
            cell.frame = int(take(offset));
            cell.cell = std::uint32_t(take(offset));
            value = takeValue(offset);
        }
    }
    if ((flags & FrameRead) != 0) {
        events.frameRead.resize(take(offset));
        for (FrameCell &cell : events.frameRead) {
            cell.frame = int(take(offset));
            cell.cell = std::uint32_t(take(offset));
        }
    }
    if ((flags & Returned) != 0) {
        events.returned = int(take(offset));
        events.result = takeValue(offset);
    }
}

// Takes the offset where a step begins and returns the one where the next begins, so steps are
// walked by passing each result back in.
std::size_t PackedSteps::read(std::size_t offset, StepEvents &events) const {
    const std::uint8_t flags = bytes_[offset++];
    // Clears what an earlier step left in the caller's object, since parts without a flag are not
    // touched below.
    events = StepEvents();
    events.entersLoop = (flags & EntersLoop) != 0;
    events.failed = (flags & Failed) != 0;
    events.screenCleared = (flags & ScreenCleared) != 0;
    events.line = int(take(offset));
    if (!events.failed)
        events.block = blocks_[take(offset)];
    const auto takeCells = [&](bool present, std::vector<std::pair<std::uint32_t, Value>> &cells) {
        if (!present)
            return;
        cells.resize(take(offset));
        for (auto &[cell, value] : cells) {
            cell = std::uint32_t(take(offset));
            value = takeValue(offset);
        }
    };
    takeCells((flags & HasHeld) != 0, events.held);
    takeCells((flags & HasWritten) != 0, events.written);
    if ((flags & HasRead) != 0) {
        events.read.resize(take(offset));
        std::generate(events.read.begin(), events.read.end(),
                      [&] { return std::uint32_t(take(offset)); });
    }
    if ((flags & HasPrinted) != 0)
        events.printed = take(offset);
    if ((flags & HasCalls) != 0)
        readCalls(offset, events);
    return offset;
}

// Counts capacity rather than size, so room reserved but not yet filled is included.
std::size_t PackedSteps::bytes() const {
    return bytes_.capacity() + blocks_.capacity() * sizeof(IndexSet);
}

}  // namespace engine
