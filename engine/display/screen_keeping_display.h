#pragma once

#include <string>
#include <utility>
#include <vector>

#include "display/display.h"

namespace engine {

// A display whose screen is a list of lines kept in memory, for displays that have no window:
// what it prints is kept, and the rest is the deriving display's own.
class ScreenKeepingDisplay : public Display {
public:
    using Display::Display;

    const std::vector<std::string> &screen() const { return screen_; }
    std::vector<std::string> takeScreen() { return std::move(screen_); }

    void eraseScreen() override { screen_.clear(); }
    int screenLineCount() const override { return int(screen_.size()); }
    std::string screenLineText(int index) const override { return screen_.at(std::size_t(index)); }
    void replaceScreenLine(int index, const std::string &text) override {
        screen_.at(std::size_t(index)) = text;
    }
    void appendScreenLine(const std::string &text) override { screen_.push_back(text); }
    void appendScreenLines(const std::vector<std::string> &lines) override {
        screen_.insert(screen_.end(), lines.begin(), lines.end());
    }
    void truncateScreen(int count) override {
        if (count >= 0 && std::size_t(count) < screen_.size())
            screen_.resize(std::size_t(count));
    }

private:
    std::vector<std::string> screen_;
};

// A display that keeps the screen alone, which the program may read back as it prints, for a
// run nobody watches.
class ScreenOnlyDisplay : public ScreenKeepingDisplay {
public:
    ScreenOnlyDisplay(const MemoryLayout &memory, int listingLines)
        : ScreenKeepingDisplay(memory), listingLines_(listingLines) {}

    int listingLineCount() const override { return listingLines_; }
    void setLineCurrent(int /*index*/, bool /*current*/) override {}
    void setLineInBlock(int /*index*/, bool /*inBlock*/) override {}
    void setCellCaption(const CellId & /*cell*/, const std::string & /*text*/) override {}
    void setCellState(const CellId & /*cell*/, CellState /*state*/) override {}

private:
    int listingLines_;
};

}  // namespace engine
