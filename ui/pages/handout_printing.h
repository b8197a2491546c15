#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QSaveFile;

// One printing of the handout, a part and a page at a time, so that a long run's thousands of
// pages can be laid out and drawn between the window's events and given up half-way. Each part
// is laid out for A4 landscape pages of its own, cut into pages the height of the page less a
// line for its number. A handout printed to a PDF goes to a file beside the old one, which
// takes its place only once it is whole: a full disk or a printing given up leaves the old file
// as it was.
class HandoutPrinting {
public:
    // `parts` are the handout's text in HTML, each starting a page; `title` stands under every
    // page with its number.
    HandoutPrinting(QPrinter &printer, QString title, QStringList parts);
    ~HandoutPrinting();
    HandoutPrinting(const HandoutPrinting &) = delete;
    HandoutPrinting &operator=(const HandoutPrinting &) = delete;
    HandoutPrinting(HandoutPrinting &&) = delete;
    HandoutPrinting &operator=(HandoutPrinting &&) = delete;

    // Opens the PDF's file, if it prints to one, and measures the page. False where the file
    // cannot be made; failure() says why.
    bool open();
    int partCount() const { return int(parts_.size()); }
    int partsLaidOut() const { return int(documents_.size()); }
    bool isLaidOut() const { return partsLaidOut() == partCount(); }
    void layOutNextPart();
    // Known once every part is laid out.
    int pageCount() const { return pageCount_; }
    int pagesDrawn() const { return pagesDrawn_; }
    bool isDone() const { return done_; }
    // Draws the next page of a handout laid out; after the last it ends the printing and puts
    // the PDF in place. False where the printer or the file failed, which ends the printing:
    // failure() says why.
    bool drawNextPage();
    // Prints no more: the printer is told to drop the job, and the PDF's old file stays.
    void cancel();
    QString failure() const { return failure_; }

private:
    bool finish();
    bool fail(const QString &reason);

    QPrinter &printer_;
    QString title_;
    QStringList parts_;
    std::unique_ptr<QSaveFile> file_;  // where the PDF is written, if it is
    std::unique_ptr<QPdfWriter> writer_;
    QPagedPaintDevice *device_ = nullptr;
    QPainter painter_;
    QFont font_;
    std::vector<std::unique_ptr<QTextDocument>> documents_;  // the parts laid out so far
    QString failure_;
    QRectF area_;  // the page's printable area, in the device's dots
    QSizeF body_;  // the part of it that the document fills
    int pageCount_ = 0;
    int pagesDrawn_ = 0;
    int part_ = 0;        // the part the next page is of
    int pageInPart_ = 0;  // and its page there
    bool done_ = false;
};
