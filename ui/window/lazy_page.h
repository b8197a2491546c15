#pragma once

#include <QWidget>

#include "window/window_zoom.h"

// A tab whose controls are made when it is first shown, not before the window's first frame:
// most pupils open few of the tabs, and every tab made at start delays the window for all.
class LazyPage : public QWidget {
public:
    using QWidget::QWidget;

    bool isBuilt() const { return built_; }

    // Makes the controls now, where a caller needs them before the page is shown. They are
    // made as laid out, and zoomed with the window.
    void ensureBuilt() {
        if (built_)
            return;
        built_ = true;
        WindowZoom::whileLaidOut(this, [this] {
            build();
            showBuiltControls();
        });
    }

protected:
    // For a page that has thrown its controls away: they are made again when next needed.
    void forgetBuilt() {
        built_ = false;
        if (isVisible())
            ensureBuilt();
    }

    void showEvent(QShowEvent *event) override {
        ensureBuilt();
        QWidget::showEvent(event);
    }

    virtual void build() = 0;

private:
    // A child made after its parent was shown stays hidden until it is shown itself, and a page
    // is built from its show event: show what the build made, as showing the page would have.
    void showBuiltControls() {
        if (!isVisible())
            return;
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
    }

    bool built_ = false;
};
