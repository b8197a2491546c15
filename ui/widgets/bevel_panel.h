#pragma once

#include <QString>
#include <QWidget>

#include "widgets/zoomable.h"

// A panel in the classic desktop style that Qt does not draw: an optional sunken two-pixel
// edge, a one-pixel bevel, a band of its own colour and a centred caption. The memory cells
// and the plain layout panels are all BevelPanels. Its colour is a fixed one, or one of the
// desktop's palette (the face of a button unless set otherwise), which follows the theme.
// Zoomed, its lines grow with the window, a pixel for each whole 100 %.
class BevelPanel : public QWidget, public Zoomable {
    Q_OBJECT

public:
    enum class Bevel { None, Raised, Lowered };

    BevelPanel(const QString &name, QWidget *parent);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    QColor colour() const {
        return fixedColour_.isValid() ? fixedColour_ : palette().color(colourRole_);
    }
    void setColour(const QColor &colour);
    void setColourRole(QPalette::ColorRole role);
    void setCaptionColour(const QColor &colour);
    void setOpaque(bool opaque);
    void setOuterBevel(Bevel bevel);
    void setSunkenEdge(bool sunken);
    void setBorderWidth(int width);

    // Where docked children go: inside the edge, the bevel and the band.
    QRect clientRect() const;

    void zoomTo(double factor, QPoint origin) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int frameWidth() const;

    QString caption_;
    QColor fixedColour_;
    QPalette::ColorRole colourRole_ = QPalette::Button;
    QColor captionColour_;  // the palette's text colour where not set
    bool opaque_ = false;
    Bevel outerBevel_ = Bevel::Raised;
    bool sunkenEdge_ = false;
    int borderWidth_ = 0;
    int lineWidth_ = 1;  // of each line of the edge, the bevel and the band
};
