// Draws an SVG picture into raw pixels at given sizes, the way Qt's SVG icon engine draws it: the
// picture's own aspect fitted into the size, on a transparent ground. The window shows these
// pixels where it draws the picture at one of these sizes, so it need not read and render the
// SVG before its first frame.
// Usage: render_pixels SOURCE.svg OUTPUT-PREFIX SIZE...
// Writes OUTPUT-PREFIX-SIZE.rgba for each size: SIZE × SIZE pixels, row by row, four bytes each
// (red, green, blue, alpha; premultiplied).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 4) {
        std::fputs("usage: render_pixels SOURCE.svg OUTPUT-PREFIX SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_pixels: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    for (int a = 3; a < args.size(); ++a) {
        const int size = args[a].toInt();
        QSize fitted = renderer.defaultSize();
        fitted.scale(size, size, Qt::KeepAspectRatio);
        if (fitted != QSize(size, size)) {
            std::fprintf(stderr, "render_pixels: %s is not square\n", qPrintable(args[1]));
            return 1;
        }
        QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        image.convertTo(QImage::Format_RGBA8888_Premultiplied);
        QFile out(QStringLiteral("%1-%2.rgba").arg(args[2]).arg(size));
        const auto bytes = qsizetype(size) * size * 4;
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(reinterpret_cast<const char *>(image.constBits()), bytes) != bytes) {
            std::fprintf(stderr, "render_pixels: cannot write %s\n", qPrintable(out.fileName()));
            return 1;
        }
    }
    return 0;
}
