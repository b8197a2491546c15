#include "window/window_zoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QProxyStyle>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "widgets/zoomable.h"

namespace {

const char *const LaidOutGeometry = "laidOutGeometry";
const char *const LaidOutFont = "laidOutFont";
const char *const LaidOutFontSet = "laidOutFontSet";  // the font was the control's own
const char *const LaidOutIconSize = "laidOutIconSize";
const char *const LaidOutMargins = "laidOutMargins";  // left, top, right, bottom as a QRect
const char *const LaidOutSpacing = "laidOutSpacing";  // horizontal, vertical as a QPoint

int scaledLength(int pixels, double factor) {
    return int(std::lround(pixels * factor));
}

// A font a little smaller rather than larger than the factor gives, so that a text that fitted
// its box as laid out fits the zoomed box too.
QFont scaledFont(QFont font, double factor) {
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * factor + 1e-6))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// The style's sizes of indicators, handles, bars and spacings, times the factor; its lines stay
// as they are.
class ZoomStyle : public QProxyStyle {
public:
    explicit ZoomStyle(double factor) : factor_(factor) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override {
        const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_ButtonMargin:
            case PM_ButtonIconSize:
            case PM_SmallIconSize:
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
            case PM_CheckBoxLabelSpacing:
            case PM_RadioButtonLabelSpacing:
            case PM_ScrollBarExtent:
            case PM_ScrollBarSliderMin:
            case PM_SliderThickness:
            case PM_SliderLength:
            case PM_SliderControlThickness:
            case PM_TabBarTabHSpace:
            case PM_TabBarTabVSpace:
            case PM_TabBarScrollButtonWidth:
            case PM_HeaderMargin:
            case PM_LayoutLeftMargin:
            case PM_LayoutTopMargin:
            case PM_LayoutRightMargin:
            case PM_LayoutBottomMargin:
            case PM_LayoutHorizontalSpacing:
            case PM_LayoutVerticalSpacing:
            case PM_FocusFrameHMargin:
            case PM_FocusFrameVMargin:
                return scaledLength(pixels, factor_);
            default:
                return pixels;
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override {
        const QSize natural = QProxyStyle::sizeFromContents(type, option, size, widget);
        // The combo box's arrow and frame are added to its text's size in fixed pixels.
        if (type == CT_ComboBox)
            return {size.width() + scaledLength(natural.width() - size.width(), factor_),
                    natural.height()};
        return natural;
    }

private:
    double factor_;
};

// A control whose parent places its children itself, by hand: a plain widget of the program's,
// not one of Qt's composite controls, which place their parts their own way.
bool isPlacedByHand(const QWidget *child, const QWidget *parent) {
    if (child->objectName().startsWith(QLatin1String("qt_")) ||
        parent->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (parent->layout() != nullptr && parent->layout()->indexOf(child) >= 0)
        return false;
    const QMetaObject *meta = parent->metaObject();
    while (meta != nullptr && !QByteArray(meta->className()).startsWith('Q'))
        meta = meta->superClass();
    return meta == &QWidget::staticMetaObject;
}

// A scroll area's contents, which the area moves and the program sizes.
bool isScrolledContents(const QWidget *child, const QWidget *parent) {
    const auto *area = qobject_cast<const QScrollArea *>(parent->parentWidget());
    return area != nullptr && area->widget() == child;
}

QList<QWidget *> childWidgets(const QWidget *parent) {
    QList<QWidget *> children;
    for (QObject *child : parent->children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            children << widget;
    return children;
}

// A one-line label whose text the zoomed font makes wider than the zoomed box grows, on the
// side its alignment leaves free.
void letTextFit(QLabel *label) {
    if (label->wordWrap() || label->textFormat() != Qt::PlainText)
        return;
    const int needed =
        int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
    const int height = std::max(label->height(), QFontMetrics(label->font()).height());
    const int extra = std::max(0, needed - label->width());
    if (extra == 0 && height == label->height())
        return;
    QRect box = label->geometry();
    const Qt::Alignment alignment = label->alignment();
    if (alignment.testFlag(Qt::AlignRight))
        box.setLeft(box.left() - extra);
    else if (alignment.testFlag(Qt::AlignHCenter))
        box.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else
        box.setRight(box.right() + extra);
    box.setTop(box.bottom() + 1 - height);
    label->setGeometry(box);
}

}  // namespace

const std::vector<int> &WindowZoom::steps() {
    static const std::vector<int> percents{75, 90, 100, 110, 125, 150, 175, 200, 250};
    return percents;
}

int WindowZoom::stepAbove(int percent) {
    const auto above = std::upper_bound(steps().begin(), steps().end(), percent);
    return above == steps().end() ? steps().back() : *above;
}

int WindowZoom::stepBelow(int percent) {
    const auto below = std::lower_bound(steps().begin(), steps().end(), percent);
    return below == steps().begin() ? steps().front() : *(below - 1);
}

int WindowZoom::largestStepFitting(QSize laidOut, QSize room) {
    int fitting = steps().front();
    for (int percent : steps())
        if (scaledLength(laidOut.width(), percent / 100.0) <= room.width() &&
            scaledLength(laidOut.height(), percent / 100.0) <= room.height())
            fitting = percent;
    return fitting;
}

WindowZoom::WindowZoom(QWidget *window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("windowZoom"));
}

// Widgets let go of a style only as they go, after the zoom; the style goes after them.
WindowZoom::~WindowZoom() {
    if (style_)
        style_->deleteLater();
}

void WindowZoom::zoomTo(double factor, QPoint offset) {
    if (factor == factor_ && offset == offset_)
        return;
    if (factor_ == 1.0) {
        window_->setProperty(LaidOutFont, QVariant::fromValue(window_->font()));
        readLaidOut(window_);
    }
    QPointer<QProxyStyle> old = style_;
    style_ = factor == 1.0 ? nullptr : new ZoomStyle(factor);
    factor_ = factor;
    offset_ = offset;
    // The controls that take the window's font take it zoomed from the window.
    if (const QVariant font = window_->property(LaidOutFont); font.isValid())
        window_->setFont(factor == 1.0 ? font.value<QFont>()
                                       : scaledFont(font.value<QFont>(), factor));
    zoomChildrenOf(window_);
    // Composite controls lay their parts out for their parts' new sizes now, not in a later
    // frame: the window is shown zoomed at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (old)
        old->deleteLater();
}

void WindowZoom::whileLaidOut(QWidget *inside, const std::function<void()> &change) {
    auto *zoom = inside->window()->findChild<WindowZoom *>(QStringLiteral("windowZoom"),
                                                           Qt::FindDirectChildrenOnly);
    if (zoom == nullptr || zoom->factor() == 1.0) {
        change();
        return;
    }
    const double zoomed = zoom->factor();
    const QPoint offset = zoom->offset_;
    zoom->zoomTo(1.0);
    change();
    zoom->zoomTo(zoomed, offset);
}

void WindowZoom::readLaidOut(QWidget *parent) {
    for (QWidget *child : childWidgets(parent)) {
        child->setProperty(LaidOutGeometry, child->geometry());
        child->setProperty(LaidOutFont, QVariant::fromValue(child->font()));
        child->setProperty(LaidOutFontSet, child->testAttribute(Qt::WA_SetFont));
        if (const auto *button = qobject_cast<QAbstractButton *>(child))
            child->setProperty(LaidOutIconSize, button->iconSize());
        if (QLayout *layout = child->layout()) {
            const std::function<void(QLayout *)> readLayout = [&readLayout](QLayout *l) {
                const QMargins m = l->contentsMargins();
                l->setProperty(LaidOutMargins, QRect(m.left(), m.top(), m.right(), m.bottom()));
                const auto *grid = qobject_cast<QGridLayout *>(l);
                l->setProperty(LaidOutSpacing,
                               grid ? QPoint(grid->horizontalSpacing(), grid->verticalSpacing())
                                    : QPoint(l->spacing(), l->spacing()));
                for (int i = 0; i < l->count(); ++i)
                    if (QLayout *inner = l->itemAt(i)->layout())
                        readLayout(inner);
            };
            readLayout(layout);
        }
        readLaidOut(child);
    }
}

void WindowZoom::zoomChildrenOf(QWidget *parent) {
    for (QWidget *child : childWidgets(parent)) {
        const bool scrolled = isScrolledContents(child, parent);
        zoomWidget(child, scrolled || isPlacedByHand(child, parent), scrolled);
        zoomChildrenOf(child);
        // What a control places itself, it places among its children zoomed.
        if (auto *zoomable = dynamic_cast<Zoomable *>(child))
            zoomable->zoomTo(factor_, laidOutOrigin(parent));
        if (auto *label = qobject_cast<QLabel *>(child); label && factor_ != 1.0)
            letTextFit(label);
    }
}

void WindowZoom::zoomWidget(QWidget *widget, bool placed, bool sizeOnly) {
    if (!widget->property(LaidOutGeometry).isValid())  // made while zoomed: as it stands
        widget->setProperty(LaidOutGeometry, widget->geometry());
    if (style_)
        widget->setStyle(style_);
    else if (widget->testAttribute(Qt::WA_SetStyle))
        widget->setStyle(nullptr);
    zoomFont(widget);
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        const QSize icon = button->property(LaidOutIconSize).toSize();
        if (icon.isValid())
            button->setIconSize(
                QSize(scaledLength(icon.width(), factor_), scaledLength(icon.height(), factor_)));
    }
    if (QLayout *layout = widget->layout())
        zoomLayout(layout);
    const QPoint origin = laidOutOrigin(widget->parentWidget());
    if (placed) {
        const QRect laidOut = widget->property(LaidOutGeometry).toRect();
        QRect zoomed = zoomedRect(laidOut, factor_, origin);
        if (sizeOnly)
            zoomed.moveTopLeft(widget->pos());
        else if (widget->parentWidget() == window_)
            zoomed.translate(offset_);
        widget->setGeometry(zoomed);
        if (auto *box = qobject_cast<QCheckBox *>(widget); box && factor_ != 1.0)
            box->resize(box->size().expandedTo(box->sizeHint()));
    }
}

// A font set on the control is set zoomed. One it takes from its parent mostly follows the
// parent's, but not always: a control with a font of its class (a table's headings) takes only
// what the parent's font set since it was made, so the parent's zoom would make its headings
// larger than the factor, and the way back would leave them at the parent's size. Such a control
// is given its own font, where what it took is not its laid-out font zoomed.
void WindowZoom::zoomFont(QWidget *widget) const {
    const QVariant laidOut = widget->property(LaidOutFont);
    if (!laidOut.isValid())
        return;
    QFont zoomed =
        factor_ == 1.0 ? laidOut.value<QFont>() : scaledFont(laidOut.value<QFont>(), factor_);
    if (widget->property(LaidOutFontSet).toBool()) {
        widget->setFont(zoomed);
    } else if (widget->font() != zoomed) {
        // All of it the control's own: a font taken whole from the parent resolves nothing.
        zoomed.setResolveMask(QFont::AllPropertiesResolved);
        widget->setFont(zoomed);
    }
}

QPoint WindowZoom::laidOutOrigin(const QWidget *widget) const {
    QPoint origin;
    for (; widget != nullptr && widget != window_; widget = widget->parentWidget())
        origin += widget->property(LaidOutGeometry).toRect().topLeft();
    return origin;
}

void WindowZoom::zoomLayout(QLayout *layout) {
    const QVariant margins = layout->property(LaidOutMargins);
    const QVariant spacing = layout->property(LaidOutSpacing);
    if (margins.isValid()) {
        const QRect m = margins.toRect();
        layout->setContentsMargins(scaledLength(m.left(), factor_), scaledLength(m.top(), factor_),
                                   scaledLength(m.width(), factor_),
                                   scaledLength(m.height(), factor_));
    }
    if (spacing.isValid()) {
        const QPoint s = spacing.toPoint();
        // A spacing of the style's own (-1) is the zoomed style's.
        const auto zoomed = [this](int pixels) {
            return pixels < 0 ? pixels : scaledLength(pixels, factor_);
        };
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            grid->setHorizontalSpacing(zoomed(s.x()));
            grid->setVerticalSpacing(zoomed(s.y()));
        } else {
            layout->setSpacing(zoomed(s.x()));
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layout->itemAt(i)->layout())
            zoomLayout(inner);
}
