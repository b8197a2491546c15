#pragma once

#include <QString>
#include <QWidget>

#include "colour.h"

// A panel in the classic desktop style that Qt does not draw: an optional sunken two-pixel
// edge, a one-pixel bevel, a band of its own colour and a centred caption. The memory cells
// and the plain layout panels are all BevelPanels.
class BevelPanel : public QWidget {
    Q_OBJECT

public:
    enum class Bevel { None, Raised, Lowered };

    BevelPanel(const QString &name, QWidget *parent);

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    engine::Colour colour() const { return colour_; }
    void setColour(engine::Colour colour);
    void setCaptionColour(engine::Colour colour);
    void setOpaque(bool opaque);
    void setOuterBevel(Bevel bevel);
    void setSunkenEdge(bool sunken);
    void setBorderWidth(int width);

    // Where docked children go: inside the edge, the bevel and the band.
    QRect clientRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Tells assistive technology what the panel shows; by default its caption is its name.
    virtual void describeForAccessibility();

private:
    int frameWidth() const;

    QString caption_;
    engine::Colour colour_ = engine::clBtnFace;
    engine::Colour captionColour_ = engine::clWindowText;
    bool opaque_ = false;
    Bevel outerBevel_ = Bevel::Raised;
    bool sunkenEdge_ = false;
    int borderWidth_ = 0;
};
