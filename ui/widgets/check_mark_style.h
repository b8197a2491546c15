#pragma once

#include <QProxyStyle>

// The window's style with one change: a check box's tick is filled as an outline where Fusion
// strokes it as a wide antialiased line. The tick has the same place, shape and colour; it is
// drawn with the polygon filling the window's first frame already uses, where the stroke would
// load the stroker and its trigonometry (0.2 MiB) for this one mark. Under any other style
// nothing changes.
class CheckMarkStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
