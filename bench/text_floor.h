#pragma once

#include <QWidget>

// What the window's first frame costs at the least: one widget of the window's size with no
// children and no pictures, whose one paint draws every string the window shows on its first
// frame, in the window's fonts, sizes and colours and at the window's places. Against it,
// startup_bench tells what the widgets themselves cost on top of the text they show.
class TextFloor : public QWidget {
public:
    TextFloor();

protected:
    void paintEvent(QPaintEvent *event) override;
};
