#pragma once

#include <string>
#include <utility>

#include "display/display.h"
#include "pages/demonstration_page.h"

// One task's run painted on the demonstration page: a display of the task's memory whose
// primitives are the page's. The page outlives it and takes the next task, with a display of
// that task's memory.
class PageDisplay : public engine::Display {
public:
    PageDisplay(DemonstrationPage &page, engine::MemoryLayout memory)
        : Display(std::move(memory)), page_(page) {}

    int listingLineCount() const override { return page_.listingLineCount(); }
    void setLineCurrent(int index, bool current) override { page_.setLineCurrent(index, current); }
    void setLineInBlock(int index, bool inBlock) override { page_.setLineInBlock(index, inBlock); }
    void setCellCaption(const engine::CellId &cell, const std::string &text) override {
        page_.setCellCaption(cell, text);
    }
    void setCellState(const engine::CellId &cell, engine::CellState state) override {
        page_.setCellState(cell, state);
    }
    void eraseScreen() override { page_.eraseScreen(); }
    int screenLineCount() const override { return page_.screenLineCount(); }
    std::string screenLineText(int index) const override { return page_.screenLineText(index); }
    void replaceScreenLine(int index, const std::string &text) override {
        page_.replaceScreenLine(index, text);
    }
    void appendScreenLine(const std::string &text) override { page_.appendScreenLine(text); }
    void appendScreenLines(const std::vector<std::string> &lines) override {
        page_.appendScreenLines(lines);
    }
    void truncateScreen(int count) override { page_.truncateScreen(count); }
    void showFrames(const std::vector<engine::FrameShown> &frames) override {
        page_.showFrames(frames);
    }

private:
    DemonstrationPage &page_;
};
