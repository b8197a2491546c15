#pragma once

#include <QLabel>

// One line of the listing: the current line has a yellow background, the lines of a block blue
// letters. The block is the loop the run is in or, before the first run, the task's hint: the
// lines that decide the answer. Screen readers hear which, in words.
class ListingLine : public QLabel {
    Q_OBJECT

public:
    enum class Block { None, Loop, Hint };

    ListingLine(const QString &name, const QString &text, QWidget *parent);

    bool isCurrent() const { return current_; }
    bool isInBlock() const { return block_ != Block::None; }
    void setCurrent(bool current);
    void setBlock(Block block);

private:
    void showState();

    bool current_ = false;
    Block block_ = Block::None;
};
