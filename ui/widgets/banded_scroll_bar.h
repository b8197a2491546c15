#pragma once

#include <QScrollBar>

// A scroll bar that paints itself at rest in bands (see banded_painting.h), with the same
// pixels as Qt's own. Under the mouse or while a button is down it leaves the painting to Qt,
// which alone knows which of its parts is lit or pressed.
class BandedScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit BandedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
