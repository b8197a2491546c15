#pragma once

#include <map>
#include <string>
#include <vector>

#include "display/display.h"
#include "tasks/built_in_task.h"

// A display that keeps what a window would show: each listing line's state, each cell's
// caption and state, and the screen's lines. It starts as the idle window does.
class RecordingDisplay : public engine::Display {
public:
    struct Line {
        bool current = false;
        bool inBlock = false;
        bool operator==(const Line &o) const {
            return current == o.current && inBlock == o.inBlock;
        }
    };
    struct CellView {
        std::string caption = engine::UnsetCaption;
        engine::CellState state = engine::CellState::Idle;
        bool operator==(const CellView &o) const {
            return caption == o.caption && state == o.state;
        }
    };

    explicit RecordingDisplay(engine::MemoryLayout memory = engine::builtin::memoryLayout(),
                              int lineCount = int(engine::builtin::ProgramLines.size()))
        : Display(memory), listing(std::size_t(lineCount)) {
        for (const std::string &name : memory.variables) cells[name];
        for (const engine::ArrayShape &shape : memory.arrays)
            for (int offset = 0; offset < shape.size(); ++offset)
                cells[label(shape.cellAt(offset))];
    }

    std::vector<Line> listing;
    std::map<std::string, CellView> cells;  // by label: "i", "A[3]"
    std::vector<std::string> screen;
    int cellChanges = 0;    // how often a primitive touched a cell
    int screenChanges = 0;  // how often one wrote on the screen or erased it

    static std::string label(const engine::CellId &cell) { return cell.label(); }
    const CellView &cell(const std::string &name) const { return cells.at(name); }
    const CellView &element(int index) const { return cell("A[" + std::to_string(index) + "]"); }

    // The current line (1-based), 0 for none; -1 if more than one is current.
    int currentLine() const {
        int found = 0;
        for (std::size_t j = 0; j < listing.size(); ++j)
            if (listing[j].current)
                found = found ? -1 : int(j) + 1;
        return found;
    }
    // The lines of the block, 1-based, in order.
    std::vector<int> blockLines() const {
        std::vector<int> lines;
        for (std::size_t j = 0; j < listing.size(); ++j)
            if (listing[j].inBlock)
                lines.push_back(int(j) + 1);
        return lines;
    }
    bool sameView(const RecordingDisplay &o) const {
        return listing == o.listing && cells == o.cells && screen == o.screen;
    }

    int listingLineCount() const override { return int(listing.size()); }
    void setLineCurrent(int index, bool current) override { listing.at(index).current = current; }
    void setLineInBlock(int index, bool inBlock) override { listing.at(index).inBlock = inBlock; }
    void setCellCaption(const engine::CellId &c, const std::string &text) override {
        ++cellChanges;
        cells.at(label(c)).caption = text;
    }
    void setCellState(const engine::CellId &c, engine::CellState state) override {
        ++cellChanges;
        cells.at(label(c)).state = state;
    }
    void eraseScreen() override {
        ++screenChanges;
        screen.clear();
    }
    int screenLineCount() const override { return int(screen.size()); }
    std::string screenLineText(int index) const override { return screen.at(index); }
    void replaceScreenLine(int index, const std::string &text) override {
        ++screenChanges;
        screen.at(index) = text;
    }
    void appendScreenLine(const std::string &text) override {
        ++screenChanges;
        screen.push_back(text);
    }
};
