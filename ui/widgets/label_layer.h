#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "widgets/zoomable.h"

// Fixed texts that need no widget each, such as the listing's line numbers and the indices
// under an array's cells: one widget paints them all, each in its own rectangle as a label of
// that geometry would, and a page with dozens of them is ready for its first frame sooner.
// The texts are not interactive: the mouse goes through to whatever lies under them.
class LabelLayer : public QWidget, public Zoomable {
    Q_OBJECT

public:
    struct Label {
        QString text;
        QRect geometry;  // in the parent's coordinates, as a label's own would be
    };

    LabelLayer(const QString &name, const QFont &font, const QColor &ink, Qt::Alignment alignment,
               QWidget *parent);

    // The layer grows to cover every label it holds.
    void addLabel(const QString &text, const QRect &geometry);
    // A label as large as its text, its top left corner at `at`.
    void addLabelAt(const QString &text, QPoint at);

    // Where the labels stand now, zoomed with the window.
    const std::vector<Label> &labels() const { return labels_; }
    QColor ink() const { return ink_; }
    void setInk(const QColor &ink);
    Qt::Alignment alignment() const { return alignment_; }

    // Each label's rectangle times the factor, grown where its text in the zoomed font needs it.
    void zoomTo(double factor, QPoint origin) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<Label> laidOut_;
    std::vector<Label> labels_;
    QColor ink_;
    Qt::Alignment alignment_;
};

// The indices of one array, painted by one layer under its cells, in its parent's text colour.
LabelLayer *addIndexLayer(const QString &arrayName, const QFont &font, QWidget *parent);
