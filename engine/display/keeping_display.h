#pragma once

#include <string>
#include <vector>

#include "display/index_set.h"
#include "display/screen_keeping_display.h"

namespace engine {

// What the demonstration shows at one moment of a run, as values: the listing's marks, and each
// cell's caption and state.
struct StepRecord {
    int line = 0;                       // the current line, from 1; 0 for none
    IndexSet block;                     // the lines of the loop or branch whose body runs
    std::vector<std::string> captions;  // each cell's, in the order of KeepingDisplay::cells()
    std::vector<CellState> states;
};

// The cells of a memory layout in the order a record keeps them: the variables, then each
// array's elements.
std::vector<CellId> cellsOf(const MemoryLayout &memory);

// A display that keeps what a window would show, the screen's lines included, for a run
// performed silently for its record and for whoever tells what a window shows without reading
// its widgets back.
class KeepingDisplay : public ScreenKeepingDisplay {
public:
    KeepingDisplay(const MemoryLayout &memory, int listingLines);

    const std::vector<CellId> &cells() const { return cells_; }
    // What the display shows now.
    const StepRecord &record();

    int listingLineCount() const override { return int(current_.size()); }
    void setLineCurrent(int index, bool current) override;
    void setLineInBlock(int index, bool inBlock) override;
    void setCellCaption(const CellId &cell, const std::string &text) override;
    void setCellState(const CellId &cell, CellState state) override;
    void showFrames(const std::vector<FrameShown> &frames) override { frames_ = frames; }
    // The calls under way as shown now, the innermost last.
    const std::vector<FrameShown> &frames() const { return frames_; }

private:
    std::size_t place(const CellId &cell) const;

    std::vector<FrameShown> frames_;
    std::vector<CellId> cells_;
    std::vector<bool> current_;
    std::vector<bool> inBlock_;
    StepRecord record_;
};

// A display shown twice: on a window and on a keeping display, which answers what the screen
// holds. The window is told each change as it comes; what it shows is read from the other.
class MirroredDisplay : public Display {
public:
    MirroredDisplay(Display &shown, KeepingDisplay &kept)
        : Display(kept.memory()), shown_(shown), kept_(kept) {}

    int listingLineCount() const override { return kept_.listingLineCount(); }
    void setLineCurrent(int index, bool current) override;
    void setLineInBlock(int index, bool inBlock) override;
    void setCellCaption(const CellId &cell, const std::string &text) override;
    void setCellState(const CellId &cell, CellState state) override;
    void eraseScreen() override;
    int screenLineCount() const override { return kept_.screenLineCount(); }
    std::string screenLineText(int index) const override { return kept_.screenLineText(index); }
    void replaceScreenLine(int index, const std::string &text) override;
    void appendScreenLine(const std::string &text) override;
    void appendScreenLines(const std::vector<std::string> &lines) override;
    void truncateScreen(int count) override;
    void showFrames(const std::vector<FrameShown> &frames) override;

private:
    Display &shown_;
    KeepingDisplay &kept_;
};

}  // namespace engine
