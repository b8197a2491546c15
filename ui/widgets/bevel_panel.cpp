#include "widgets/bevel_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>

#include "look/fonts.h"

namespace {

// A frame `width` pixels wide: top and left edges in one colour, bottom and right in another.
void drawFrame(QPainter &p, QRect &rect, const QColor &topLeft, const QColor &bottomRight,
               int width) {
    if (width <= 0)
        return;
    for (int n = 0; n < width; ++n) {
        p.fillRect(rect.left(), rect.top(), rect.width() - 1, 1, topLeft);
        p.fillRect(rect.left(), rect.top(), 1, rect.height() - 1, topLeft);
        p.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
        p.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

// Qt thickens the outlines of a bold face that has none of its own (Tahoma's, see fonts.cpp) only
// in the glyphs it caches, up to 64 pixels; a larger caption, a zoomed cell's, it draws from the
// plain outlines. Such a caption is drawn from its outline here, thickened as FreeType thickens
// it: by a 24th of the size.
bool needsThickening(const QFont &font) {
    return font.pixelSize() > 64 && isBoldThickenedByQt(font);
}

// Filling and stroking the outline costs a zoomed step more than the rest of its frame, and a
// run shows the same few captions over and over: each is drawn once, into a picture of its own.
QPixmap thickenedCaption(const QString &caption, const QFont &font, const QColor &ink) {
    const QString key = QStringLiteral("thickenedCaption:%1:%2:%3:%4")
                            .arg(font.family())
                            .arg(font.pixelSize())
                            .arg(ink.rgba())
                            .arg(caption);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QFontMetricsF metrics(font);
    const qreal pen = font.pixelSize() / 24.0;
    QPainterPath outline;
    outline.addText(QPointF(pen, pen + metrics.ascent()), font, caption);
    picture = QPixmap(int(std::ceil(metrics.horizontalAdvance(caption) + 2 * pen)),
                      int(std::ceil(metrics.height() + 2 * pen)));
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outline, ink);
    p.strokePath(outline, QPen(ink, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

// Where drawText would centre the caption, less the picture's margin for the thickening.
void drawThickenedCaption(QPainter &p, const QRect &rect, const QString &caption) {
    const QFontMetricsF metrics(p.font());
    const qreal pen = p.font().pixelSize() / 24.0;
    const QPointF corner(
        rect.left() + (rect.width() - metrics.horizontalAdvance(caption)) / 2 - pen,
        rect.top() + (rect.height() - metrics.height()) / 2 - pen);
    p.drawPixmap(corner, thickenedCaption(caption, p.font(), p.pen().color()));
}

}  // namespace

BevelPanel::BevelPanel(const QString &name, QWidget *parent) : QWidget(parent) {
    setObjectName(name);
}

// A caption is painted, not announced: a panel's children may cover it, and what a panel
// shows that matters (a cell's value) is told to screen readers by the panel itself.
void BevelPanel::setCaption(const QString &caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
}

void BevelPanel::setColour(const QColor &colour) {
    fixedColour_ = colour;
    update();
}

void BevelPanel::setColourRole(QPalette::ColorRole role) {
    fixedColour_ = QColor();
    colourRole_ = role;
    update();
}

void BevelPanel::setCaptionColour(const QColor &colour) {
    captionColour_ = colour;
    update();
}

void BevelPanel::setOpaque(bool opaque) {
    opaque_ = opaque;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    update();
}

void BevelPanel::setOuterBevel(Bevel bevel) {
    outerBevel_ = bevel;
    update();
}

void BevelPanel::setSunkenEdge(bool sunken) {
    sunkenEdge_ = sunken;
    update();
}

void BevelPanel::setBorderWidth(int width) {
    borderWidth_ = width;
    update();
}

int BevelPanel::frameWidth() const {
    return ((sunkenEdge_ ? 2 : 0) + (outerBevel_ == Bevel::None ? 0 : 1) + borderWidth_) *
           lineWidth_;
}

void BevelPanel::zoomTo(double factor, QPoint /*origin*/) {
    const int width = std::max(1, int(std::lround(factor)));
    if (width == lineWidth_)
        return;
    lineWidth_ = width;
    update();
}

QRect BevelPanel::clientRect() const {
    const int w = frameWidth();
    return rect().adjusted(w, w, -w, -w);
}

void BevelPanel::paintEvent(QPaintEvent * /*event*/) {
    QPainter p(this);
    const QPalette &pal = palette();
    const QColor own = colour();
    QRect r = rect();

    if (opaque_)
        p.fillRect(r, own);
    if (sunkenEdge_) {
        drawFrame(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Light), lineWidth_);
        drawFrame(p, r, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight), lineWidth_);
    }
    if (outerBevel_ == Bevel::Raised)
        drawFrame(p, r, pal.color(QPalette::Light), pal.color(QPalette::Dark), lineWidth_);
    else if (outerBevel_ == Bevel::Lowered)
        drawFrame(p, r, pal.color(QPalette::Dark), pal.color(QPalette::Light), lineWidth_);
    if (opaque_)
        drawFrame(p, r, own, own, borderWidth_ * lineWidth_);

    if (!caption_.isEmpty()) {
        p.setPen(captionColour_.isValid() ? captionColour_ : pal.color(QPalette::WindowText));
        p.setFont(font());
        if (needsThickening(font()))
            drawThickenedCaption(p, rect(), caption_);
        else
            p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}
