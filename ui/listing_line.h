#pragma once

#include <QLabel>

// One line of the listing: the current line has a yellow background, the lines of the current
// block blue letters. Screen readers hear both in words.
class ListingLine : public QLabel {
    Q_OBJECT

public:
    ListingLine(const QString &name, const QString &text, QWidget *parent);

    bool isCurrent() const { return current_; }
    bool isInBlock() const { return inBlock_; }
    void setCurrent(bool current);
    void setInBlock(bool inBlock);

private:
    void showState();

    bool current_ = false;
    bool inBlock_ = false;
};
