#pragma once

#include <QLabel>
#include <memory>

class QTextLayout;

// One line of the listing: the current line has a yellow background, the lines of a block blue
// letters. The block is the loop the run is in or, before the first run, the task's hint: the
// lines that decide the answer. Screen readers hear which, in words. A line too long for its
// column goes on in the rows under it, indented under its own text, so every row keeps a
// height read from the back of a classroom.
class ListingLine : public QLabel {
    Q_OBJECT

public:
    enum class Block { None, Loop, Hint };

    ListingLine(const QString &name, const QString &text, QWidget *parent);
    ~ListingLine() override;
    ListingLine(const ListingLine &) = delete;
    ListingLine &operator=(const ListingLine &) = delete;
    ListingLine(ListingLine &&) = delete;
    ListingLine &operator=(ListingLine &&) = delete;

    bool isCurrent() const { return current_; }
    bool isInBlock() const { return block_ != Block::None; }
    void setCurrent(bool current);
    void setBlock(Block block);
    // What the line is painted in: its background shows whether it is current, its ink whether
    // it is in the block.
    QColor background() const;
    QColor ink() const;

    // The rows `text` takes in `font` where a row is `width` pixels wide.
    static int rowsNeeded(const QString &text, const QFont &font, int width);
    // Places the line at the top of its `rows`, as rowsNeeded counts them in the line's font,
    // `width` wide and `rowHeight` a row.
    void placeInRows(int top, int width, int rowHeight, int rows);
    int rowCount() const { return rowCount_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showState();
    void describeState();
    void layOutText();

    bool current_ = false;
    Block block_ = Block::None;
    int rowCount_ = 1;
    // The text laid out in rows, and the size and font it was laid out for: zoomed, the line
    // is laid out again in its new font and width.
    std::unique_ptr<QTextLayout> rows_;
    QSize rowsLaidOutFor_;
    QFont rowsLaidOutIn_;
};
