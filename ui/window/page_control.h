#pragma once

#include <QSize>
#include <QTabWidget>

#include "widgets/zoomable.h"

// A tab widget whose pages have one fixed size, whatever the style's tab bar and frame measure,
// so the controls placed on a page land exactly where they were laid out.
class PageControl : public QTabWidget, public Zoomable {
    Q_OBJECT

public:
    PageControl(const QString &name, QSize pageSize, QWidget *parent);

    // Renames a tab; the tab widget lays its pages out anew for that, and they are put back.
    void setTabCaption(int index, const QString &text);

    // The pages' size times the factor.
    void zoomTo(double factor, QPoint origin) override;

protected:
    bool event(QEvent *event) override;

private:
    void placePages();

    QSize laidOutPageSize_;
    QSize pageSize_;
};
