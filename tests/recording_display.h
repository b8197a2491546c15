#pragma once

#include <array>
#include <string>
#include <vector>

#include "display.h"
#include "program_text.h"

// A display that keeps what a window would show: each listing line's colours, each cell's
// caption and background, and the screen's lines. It starts as the idle window does.
class RecordingDisplay : public engine::Display {
public:
    struct ListingLine {
        engine::Colour background = engine::clWhite;
        engine::Colour font = engine::clBlack;
    };
    struct CellView {
        std::string caption = "?!";
        engine::Colour background = engine::IdleColour;
    };

    std::vector<ListingLine> listing = std::vector<ListingLine>(engine::ProgramLines.size());
    std::array<CellView, engine::CellCount> cells{};
    std::vector<std::string> screen;

    const CellView &cell(engine::Cell c) const { return cells[engine::indexOf(c)]; }

    // The highlighted line (1-based), 0 for none; -1 if more than one is yellow.
    int highlightedLine() const {
        int found = 0;
        for (std::size_t j = 0; j < listing.size(); ++j) {
            if (listing[j].background == engine::clYellow)
                found = found ? -1 : int(j) + 1;
        }
        return found;
    }
    // The blue lines, 1-based, in order.
    std::vector<int> blueLines() const {
        std::vector<int> lines;
        for (std::size_t j = 0; j < listing.size(); ++j)
            if (listing[j].font == engine::clBlue)
                lines.push_back(int(j) + 1);
        return lines;
    }

    int listingLineCount() const override { return int(listing.size()); }
    void setListingLineBackground(int index, engine::Colour colour) override {
        listing.at(index).background = colour;
    }
    void setListingLineFontColour(int index, engine::Colour colour) override {
        listing.at(index).font = colour;
    }
    void setCellCaption(engine::Cell c, const std::string &text) override {
        cells.at(engine::indexOf(c)).caption = text;
    }
    void setCellBackground(engine::Cell c, engine::Colour colour) override {
        cells.at(engine::indexOf(c)).background = colour;
    }
    void eraseScreen() override { screen.clear(); }
    int screenLineCount() const override { return int(screen.size()); }
    std::string screenLineText(int index) const override { return screen.at(index); }
    void replaceScreenLine(int index, const std::string &text) override { screen.at(index) = text; }
    void appendScreenLine(const std::string &text) override { screen.push_back(text); }
};
