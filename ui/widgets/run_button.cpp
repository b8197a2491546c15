#include "widgets/run_button.h"

#include <QPointer>

RunButton::RunButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent) {}

void RunButton::mousePressEvent(QMouseEvent *event) {
    paintWithWhatFollows([&] { QPushButton::mousePressEvent(event); });
}

void RunButton::mouseReleaseEvent(QMouseEvent *event) {
    paintWithWhatFollows([&] { QPushButton::mouseReleaseEvent(event); });
}

// With updates off, the button's own immediate repaint does nothing; turned on again, the
// button is marked for the next frame, which paints whatever the press or the click changed.
template <class Handle>
void RunButton::paintWithWhatFollows(Handle handle) {
    const QPointer<RunButton> alive(this);
    setUpdatesEnabled(false);
    handle();
    // cppcheck-suppress knownConditionTrueFalse ; what the click sets off may delete the button
    if (alive)
        setUpdatesEnabled(true);
}
