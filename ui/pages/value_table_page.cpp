// The fifth tab's layout: the table filling the page, and the buttons under it.
#include "pages/value_table_page.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableView>
#include <QTextDocument>

#include "look/fonts.h"
#include "pages/file_name.h"
#include "pages/page_button.h"
#include "pages/value_table.h"
#include "widgets/marked_cell_delegate.h"

namespace {

QPushButton *addButton(const QString &name, QWidget *parent, const QRect &geometry,
                       const QString &text, const QString &hint, const QKeySequence &key) {
    QPushButton *button = addPageButton(name, parent, text, hint);
    button->setGeometry(geometry);
    QObject::connect(new QShortcut(key, parent), &QShortcut::activated, button,
                     &QPushButton::click);
    return button;
}

// The learner's documents, or home where there is no such folder.
QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

}  // namespace

ValueTablePage::ValueTablePage(QWidget *parent) : LazyPage(parent), table_(new ValueTable(this)) {
    setObjectName(QStringLiteral("valueTablePage"));
}

ValueTablePage::~ValueTablePage() = default;

void ValueTablePage::showEvent(QShowEvent *event) {
    LazyPage::showEvent(event);
    selectCurrentRow();
}

void ValueTablePage::build() {
    takeRecord();
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("valueTable"));
    view_->setAccessibleName(QStringLiteral("Таблица значений"));
    view_->setToolTip(QStringLiteral("Двойной щелчок или Enter на строке — перейти к её шагу"));
    view_->setModel(table_);
    view_->setGeometry(10, 10, 1028, 540);
    view_->setFont(pixelFont(QStringLiteral("Tahoma"), 16));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Arrows move along the rows; Tab leaves for the buttons and Ctrl+Tab for the next tab.
    view_->setTabKeyNavigation(false);
    view_->setItemDelegate(new MarkedCellDelegate(view_));
    // The screen's column, the last, ends with the line that matters: a text too long for it
    // loses its start, and the whole of it is in the cell's tooltip.
    view_->setTextElideMode(Qt::ElideLeft);
    view_->verticalHeader()->hide();
    // Each column starts as wide as its widest text of the run, and the learner may change it;
    // the screen's, the last, takes what room is left.
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setStretchLastSection(true);
    fitColumnsToRun();
    view_->installEventFilter(this);
    view_->horizontalHeader()->installEventFilter(this);
    // A click selects a row and stays; a double click, or Enter, goes to its step. Not
    // `activated`, which some styles send on a single click.
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { Q_EMIT stepChosen(index.row() + 1); });
    connect(table_, &QAbstractItemModel::rowsInserted, this, &ValueTablePage::selectCurrentRow);
    connect(table_, &QAbstractItemModel::rowsRemoved, this, &ValueTablePage::selectCurrentRow);

    QPushButton *copy = addButton(QStringLiteral("copyTableButton"), this, {10, 558, 240, 40},
                                  QStringLiteral("Копировать таблицу"),
                                  QStringLiteral("Скопировать таблицу как текст (Ctrl+Shift+C)"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copy, &QPushButton::clicked, this, &ValueTablePage::copyToClipboard);
    QPushButton *save = addButton(QStringLiteral("saveCsvButton"), this, {260, 558, 240, 40},
                                  QStringLiteral("Сохранить CSV…"),
                                  QStringLiteral("Сохранить таблицу для электронной таблицы "
                                                 "(Ctrl+S)"),
                                  QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QPushButton::clicked, this, &ValueTablePage::chooseCsvFile);
    QPushButton *printButton =
        addButton(QStringLiteral("printTableButton"), this, {510, 558, 240, 40},
                  QStringLiteral("Печать или PDF…"),
                  QStringLiteral("Напечатать раздаточный лист или сохранить его "
                                 "в PDF (Ctrl+P)"),
                  QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printButton, &QPushButton::clicked, this, &ValueTablePage::choosePrinter);
    setTabOrder(view_, copy);
    setTabOrder(copy, save);
    setTabOrder(save, printButton);
    for (QWidget *child : {static_cast<QWidget *>(view_), static_cast<QWidget *>(copy),
                           static_cast<QWidget *>(save), static_cast<QWidget *>(printButton)})
        child->show();
    view_->setFocus();
}

void ValueTablePage::setTask(const QString &title, const QString &statement,
                             const QStringList &programLines) {
    title_ = title;
    statement_ = statement;
    programLines_ = programLines;
}

void ValueTablePage::setRecordSource(engine::RecordSource record) {
    record_ = std::move(record);
    table_->setRun(nullptr, programLines_);
    if (isBuilt())
        takeRecord();
}

void ValueTablePage::takeRecord() {
    if (!record_ || table_->hasRun())
        return;
    table_->setRun(&record_(), programLines_);
    fitColumnsToRun();
}

// Once, when the table gets its run: fitting the rows as they are added would size each
// column to the steps shown so far, and a value written later would be cut short.
void ValueTablePage::fitColumnsToRun() {
    if (view_ == nullptr || !table_->hasRun())
        return;
    QHeaderView *header = view_->horizontalHeader();
    const int screen = table_->columnCount() - 1;
    for (int column = 0; column < screen; ++column)
        header->resizeSection(column, widthToFit(column));
}

bool ValueTablePage::eventFilter(QObject *watched, QEvent *event) {
    // The headings' font is the zoom's to change after the table's.
    if ((watched == view_ || watched == view_->horizontalHeader()) &&
        event->type() == QEvent::FontChange)
        fitColumnsToRun();
    const auto *key = dynamic_cast<const QKeyEvent *>(event);
    if (watched == view_ && key != nullptr && event->type() == QEvent::KeyPress) {
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            view_->currentIndex().isValid()) {
            Q_EMIT stepChosen(view_->currentIndex().row() + 1);
            return true;
        }
    }
    return LazyPage::eventFilter(watched, event);
}

int ValueTablePage::widthToFit(int column) const {
    QFont font = view_->font();
    font.setBold(table_->isCellColumn(column));  // the step that writes a value shows it bold
    int width = view_->horizontalHeader()->sectionSizeHint(column);
    for (const QString &text : table_->widestTexts(column, QFontMetricsF(font)))
        width = std::max(width, MarkedCellDelegate::widthFor(text, font, view_));
    return width;
}

void ValueTablePage::showSteps(int steps) {
    takeRecord();
    table_->showSteps(steps);
}

// The last row is the step the demonstration shows.
void ValueTablePage::selectCurrentRow() {
    if (view_ == nullptr || !isVisible() || table_->rowCount() == 0)
        return;
    const QModelIndex current = table_->index(table_->rowCount() - 1, 0);
    view_->selectionModel()->select(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view_->scrollTo(current);
}

void ValueTablePage::copyToClipboard() const {
    QApplication::clipboard()->setText(table_->toPlainText());
}

// Through a file beside the old one, which takes its place only once it is whole.
bool ValueTablePage::saveCsv(const QString &path) const {
    QSaveFile file(path);
    const QByteArray csv = table_->toCsv();
    return file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit();
}

QString ValueTablePage::handoutName() const {
    return fileNameFor(title_, QStringLiteral("Задание")) + QStringLiteral(" — таблица значений");
}

void ValueTablePage::chooseCsvFile() {
    auto *dialog =
        new QFileDialog(this, QStringLiteral("Сохранить таблицу"),
                        QDir(documentsFolder()).filePath(handoutName() + QStringLiteral(".csv")),
                        QStringLiteral("Таблица CSV (*.csv)"));
    dialog->setObjectName(QStringLiteral("saveCsvDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (saveCsv(path))
            return;
        auto *notice = new QMessageBox(
            QMessageBox::Warning, QStringLiteral("Таблица не сохранена"),
            QStringLiteral("Не удалось записать файл %1.").arg(QDir::toNativeSeparators(path)),
            QMessageBox::Ok, this);
        notice->setObjectName(QStringLiteral("csvFailedNotice"));
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->open();
    });
    dialog->open();
}

bool ValueTablePage::print(QPrinter &printer) const {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);  // a column a cell: the table is wide
    printer.setPageMargins(QMarginsF(12, 12, 12, 10), QPageLayout::Millimeter);
    printer.setDocName(handoutName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    printPages(printer, painter);
    return painter.end();
}

// The document is laid out in the printer's own dots, cut into pages the height of the page
// less a line for its number; the table's heading row is laid out again atop every page.
void ValueTablePage::printPages(QPrinter &printer, QPainter &painter) const {
    QString listing;
    for (int j = 0; j < programLines_.size(); ++j)
        listing += QStringLiteral("%1  %2\n").arg(j + 1, 3).arg(programLines_[j]);
    QTextDocument handout;
    handout.documentLayout()->setPaintDevice(&printer);
    // In points: the window's pixel-sized font would be a few dots high on a printer.
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    handout.setDefaultFont(font);
    handout.setDocumentMargin(0);
    const QString title = title_.isEmpty() ? QStringLiteral("Таблица значений") : title_;
    handout.setHtml(QStringLiteral("<h2>%1</h2><p>%2</p><pre>%3</pre>%4")
                        .arg(title.toHtmlEscaped(), statement_.toHtmlEscaped(),
                             listing.toHtmlEscaped(), table_->toHtml()));
    const QRectF area(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    const QFontMetricsF metrics(font, &printer);
    const QSizeF body(area.width(), area.height() - 2 * metrics.height());
    handout.setPageSize(body);
    const int pages = handout.pageCount();
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        painter.save();
        painter.translate(0, -page * body.height());
        handout.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
        painter.restore();
        painter.drawText(area, Qt::AlignBottom | Qt::AlignRight,
                         QStringLiteral("%1 — лист %2 из %3").arg(title).arg(page + 1).arg(pages));
    }
}

void ValueTablePage::choosePrinter() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(QPageLayout::Landscape);
    }
    // The print dialog offers a PDF file named after the document.
    printer_->setDocName(handoutName());
    auto *dialog = new QPrintDialog(printer_.get(), this);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        if (print(*printer_))
            return;
        auto *notice = new QMessageBox(QMessageBox::Warning, QStringLiteral("Не напечатано"),
                                       QStringLiteral("Принтер или файл PDF не открылся."),
                                       QMessageBox::Ok, this);
        notice->setObjectName(QStringLiteral("printFailedNotice"));
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->open();
    });
    dialog->open();
}
