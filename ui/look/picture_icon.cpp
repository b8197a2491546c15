#include "look/picture_icon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <tuple>
#include <utility>

namespace {

// The pixels the build drew from the SVG at `size`, or a null pixmap where it drew none.
QPixmap builtPixels(const QString &name, const QSize &size) {
    if (size.width() != size.height())
        return {};
    const QResource pixels(QStringLiteral(":/pixels/%1-%2.rgba").arg(name).arg(size.width()));
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
    if (!pixels.isValid() || pixels.size() != bytes ||
        pixels.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const QImage image(pixels.data(), size.width(), size.height(), qsizetype(size.width()) * 4,
                       QImage::Format_RGBA8888_Premultiplied);
    // The format Qt's SVG icon engine draws in, so the pixmap is the one it would make.
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(QString name) : name_(std::move(name)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        const Look look{size.width(), size.height(), mode, state};
        if (const auto found = drawn_.find(look); found != drawn_.end())
            return found->second;
        QPixmap picture = builtPixels(name_, size);
        if (picture.isNull()) {
            picture = svg().pixmap(size, 1.0, mode, state);  // `size` is in device pixels
        } else if (mode != QIcon::Normal) {
            // The disabled, active and selected looks made from the normal one by the style,
            // as Qt's SVG icon engine makes them.
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap generated =
                QApplication::style()->generatedIconPixmap(mode, picture, &option);
            if (!generated.isNull())
                picture = generated;
        }
        drawn_.emplace(look, picture);
        return picture;
    }

    QString key() const override { return QStringLiteral("svg"); }
    QIconEngine *clone() const override { return new PictureIconEngine(name_); }
    // The pictures are built into the program; whether one is there needs no drawing.
    bool isNull() override { return !QFile::exists(svgPath()); }

private:
    using Look = std::tuple<int, int, int, int>;  // width, height, mode, state

    QString svgPath() const { return QStringLiteral(":/pictures/%1.svg").arg(name_); }

    const QIcon &svg() {
        if (svg_.isNull())
            svg_ = QIcon(svgPath());
        return svg_;
    }

    QString name_;
    QIcon svg_;                      // Qt's SVG icon engine, once a size needs it
    std::map<Look, QPixmap> drawn_;  // what has been drawn, by size and look
};

}  // namespace

QIcon pictureIcon(const QString &name) {
    return QIcon(new PictureIconEngine(name));
}
