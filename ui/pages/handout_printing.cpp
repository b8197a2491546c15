#include "pages/handout_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <utility>

#include "pages/file_saving.h"

HandoutPrinting::HandoutPrinting(QPrinter &printer, QString title, QStringList parts)
    : printer_(printer), title_(std::move(title)), parts_(std::move(parts)) {}

HandoutPrinting::~HandoutPrinting() {
    if (!done_)
        cancel();
}

bool HandoutPrinting::open() {
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageOrientation(QPageLayout::Landscape);  // a column a cell: the table is wide
    printer_.setPageMargins(QMarginsF(12, 12, 12, 10), QPageLayout::Millimeter);
    device_ = &printer_;
    // Qt's own PDF printer writes straight over the file it is given, and says nothing of a
    // write that failed; the same pages drawn by a PDF writer go to a file of our own.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        file_ = std::make_unique<QSaveFile>(printer_.outputFileName());
        if (!file_->open(QIODevice::WriteOnly))
            return fail(saveFailureReason(*file_));
        writer_ = std::make_unique<QPdfWriter>(file_.get());
        writer_->setPageLayout(printer_.pageLayout());
        writer_->setResolution(printer_.resolution());
        writer_->setTitle(printer_.docName());
        writer_->setCreator(printer_.creator());
        device_ = writer_.get();
    }
    // In points: the window's pixel-sized font would be a few dots high on a printer.
    font_ = QFont(QStringLiteral("Tahoma"));
    font_.setPointSize(8);
    area_ =
        QRectF(QPointF(0, 0), device_->pageLayout().paintRectPixels(device_->logicalDpiX()).size());
    const QFontMetricsF metrics(font_, device_);
    body_ = QSizeF(area_.width(), area_.height() - 2 * metrics.height());
    return true;
}

// In the device's own dots, so that the pages are cut where they will be printed.
void HandoutPrinting::layOutNextPart() {
    if (isLaidOut())
        return;
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(device_);
    document->setDefaultFont(font_);
    document->setDocumentMargin(0);
    document->setHtml(parts_[partsLaidOut()]);
    parts_[partsLaidOut()].clear();
    document->setPageSize(body_);
    pageCount_ += document->pageCount();
    documents_.push_back(std::move(document));
}

// The table's heading row is laid out again atop every page by the document itself.
bool HandoutPrinting::drawNextPage() {
    if (done_ || !failure_.isEmpty() || !isLaidOut())
        return false;
    if (pagesDrawn_ == 0) {
        if (!painter_.begin(device_))
            return fail(QStringLiteral("принтер или файл PDF не открылся"));
        painter_.setFont(font_);
    } else if (!device_->newPage()) {
        return fail(QStringLiteral("принтер не принял следующий лист"));
    }
    QTextDocument &document = *documents_[std::size_t(part_)];
    const qreal top = pageInPart_ * body_.height();
    painter_.save();
    painter_.translate(0, -top);
    document.drawContents(&painter_, QRectF(QPointF(0, top), body_));
    painter_.restore();
    ++pagesDrawn_;
    painter_.drawText(
        area_, Qt::AlignBottom | Qt::AlignRight,
        QStringLiteral("%1 — лист %2 из %3").arg(title_).arg(pagesDrawn_).arg(pageCount_));
    if (++pageInPart_ == document.pageCount()) {
        documents_[std::size_t(part_)].reset();  // drawn: its layout is needed no more
        ++part_;
        pageInPart_ = 0;
    }
    return pagesDrawn_ < pageCount_ || finish();
}

bool HandoutPrinting::finish() {
    if (!painter_.end())
        return fail(QStringLiteral("принтер не закончил печать"));
    writer_.reset();
    if (file_) {
        if (const std::optional<QString> reason = commitSave(*file_))
            return fail(*reason);
        file_.reset();
    }
    done_ = true;
    return true;
}

bool HandoutPrinting::fail(const QString &reason) {
    failure_ = reason;
    cancel();
    return false;
}

void HandoutPrinting::cancel() {
    if (painter_.isActive()) {
        if (!writer_)
            printer_.abort();
        painter_.end();
    }
    writer_.reset();
    if (file_) {
        file_->cancelWriting();
        file_.reset();
    }
    done_ = true;
}
