#pragma once

#include <QWidget>

// A tab whose controls are made when it is first shown, not before the window's first frame:
// most pupils open few of the tabs, and every tab made at start delays the window for all.
class LazyPage : public QWidget {
public:
    using QWidget::QWidget;

    bool isBuilt() const { return built_; }

    // Makes the controls now, where a caller needs them before the page is shown.
    void ensureBuilt() {
        if (built_)
            return;
        built_ = true;
        build();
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
    bool built_ = false;
};
