#pragma once

#include <QPushButton>

// A button of the run's bar, whose press and release are painted in the frame of what they set
// off. Qt paints a pushed or released button at once, before it reports the press or the
// click, and on an X server each of those paintings is a frame of its own that the step's frame
// then waits behind; the step would reach the screen three frames after a quick click.
class RunButton : public QPushButton {
    Q_OBJECT

public:
    RunButton(const QIcon &icon, const QString &text, QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template <class Handle>
    void paintWithWhatFollows(Handle handle);
};
