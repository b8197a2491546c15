// The fifth tab's layout: the table filling the page, and the buttons under it.
#include "pages/value_table_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableView>
#include <algorithm>
#include <optional>

#include "look/fonts.h"
#include "pages/file_name.h"
#include "pages/file_saving.h"
#include "pages/handout_printing.h"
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

// "Раздаточный лист: 2 187 листов. Готово 15."
QString pagesText(int drawn, int pages) {
    const int lastTwo = pages % 100;
    const int last = pages % 10;
    const char *word = (lastTwo >= 11 && lastTwo <= 14) ? "листов"
                       : last == 1                      ? "лист"
                       : (last >= 2 && last <= 4)       ? "листа"
                                                        : "листов";
    return QStringLiteral("Раздаточный лист: %1 %2. Готово %3.")
        .arg(QLocale(QLocale::Russian).toString(pages), QString::fromUtf8(word),
             QLocale(QLocale::Russian).toString(drawn));
}

}  // namespace

ValueTablePage::ValueTablePage(QWidget *parent) : LazyPage(parent), table_(new ValueTable(this)) {
    setObjectName(QStringLiteral("valueTablePage"));
    printTimer_.setInterval(0);
    connect(&printTimer_, &QTimer::timeout, this, &ValueTablePage::printSomePages);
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
bool ValueTablePage::saveCsv(const QString &path, QString *failure) const {
    const std::optional<QString> reason = saveWhole(path, table_->toCsv());
    if (reason && failure != nullptr)
        *failure = *reason;
    return !reason;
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
        QString failure;
        if (saveCsv(path, &failure))
            return;
        tell(QStringLiteral("csvFailedNotice"), QStringLiteral("Таблица не сохранена"),
             QStringLiteral("Не удалось сохранить файл %1: %2.")
                 .arg(QDir::toNativeSeparators(path), failure));
    });
    dialog->open();
}

QString ValueTablePage::handoutTitle() const {
    return title_.isEmpty() ? QStringLiteral("Таблица значений") : title_;
}

QStringList ValueTablePage::handoutParts() const {
    QString listing;
    for (int j = 0; j < programLines_.size(); ++j)
        listing += QStringLiteral("%1  %2\n").arg(j + 1, 3).arg(programLines_[j]);
    QStringList parts = table_->toHtmlParts(MostPartCharacters, MostPartRows);
    const QString head = QStringLiteral("<h2>%1</h2><p>%2</p><pre>%3</pre>")
                             .arg(handoutTitle().toHtmlEscaped(), statement_.toHtmlEscaped(),
                                  listing.toHtmlEscaped());
    if (parts.isEmpty())
        parts << head;
    else
        parts.first().prepend(head);
    return parts;
}

bool ValueTablePage::print(QPrinter &printer, QString *failure) const {
    printer.setDocName(handoutName());
    HandoutPrinting printing(printer, handoutTitle(), handoutParts());
    bool printed = printing.open();
    while (printed && !printing.isLaidOut()) printing.layOutNextPart();
    while (printed && !printing.isDone()) printed = printing.drawNextPage();
    if (!printed && failure != nullptr)
        *failure = printing.failure();
    return printed;
}

void ValueTablePage::choosePrinter() {
    if (printing_)  // one handout at a time: the printer is the one being printed to
        return;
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
    connect(dialog, &QDialog::accepted, this, &ValueTablePage::startPrinting);
    dialog->open();
}

// A long run's handout takes many pages: their number is said before the first is drawn, and
// a few are drawn at each turn of the event loop under a progress dialog that gives it up.
void ValueTablePage::startPrinting() {
    printer_->setDocName(handoutName());
    printing_ = std::make_unique<HandoutPrinting>(*printer_, handoutTitle(), handoutParts());
    if (!printing_->open()) {
        endPrinting();
        return;
    }
    progress_ = new QProgressDialog(this);
    progress_->setObjectName(QStringLiteral("handoutProgress"));
    progress_->setWindowTitle(QStringLiteral("Печать раздаточного листа"));
    progress_->setCancelButtonText(QStringLiteral("Отменить"));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(MinimumProgressMs);
    progress_->setRange(0, printing_->partCount());
    progress_->setLabelText(QStringLiteral("Раздаточный лист раскладывается по листам…"));
    connect(progress_, &QProgressDialog::canceled, this, &ValueTablePage::cancelPrinting);
    printTimer_.start();
}

// The handout is laid out, then drawn, for a short while at each turn, so that the window
// keeps answering; once laid out, the dialog says how many pages it takes.
void ValueTablePage::printSomePages() {
    QElapsedTimer turn;
    turn.start();
    const bool layingOut = !printing_->isLaidOut();
    while (!printing_->isLaidOut() && turn.elapsed() < PrintTurnMs) printing_->layOutNextPart();
    if (layingOut) {
        if (printing_->isLaidOut()) {
            progress_->setRange(0, printing_->pageCount());
            progress_->setLabelText(pagesText(0, printing_->pageCount()));
        } else {
            // The parts are of a size, so those laid out tell the pages of the whole.
            const qint64 estimate = qint64(printing_->pageCount()) * printing_->partCount() /
                                    std::max(1, printing_->partsLaidOut());
            progress_->setLabelText(
                QStringLiteral("Раздаточный лист раскладывается по листам (листов: около %1)…")
                    .arg(QLocale(QLocale::Russian).toString(estimate)));
        }
        progress_->setValue(printing_->isLaidOut() ? 0 : printing_->partsLaidOut());
        return;  // the last: a modal dialog turns the event loop in setValue
    }
    while (!printing_->isDone() && turn.elapsed() < PrintTurnMs)
        if (!printing_->drawNextPage())
            break;
    if (printing_->isDone()) {
        endPrinting();
        return;
    }
    progress_->setLabelText(pagesText(printing_->pagesDrawn(), printing_->pageCount()));
    progress_->setValue(printing_->pagesDrawn());  // the last, as above
}

void ValueTablePage::cancelPrinting() {
    printTimer_.stop();
    if (printing_)
        printing_->cancel();
    printing_.reset();
    closeProgress();
}

void ValueTablePage::endPrinting() {
    printTimer_.stop();
    const QString failure = printing_->failure();
    printing_.reset();
    closeProgress();
    if (failure.isEmpty())
        return;
    const QString file = printer_->outputFileName();
    tell(QStringLiteral("printFailedNotice"), QStringLiteral("Не напечатано"),
         file.isEmpty() || printer_->outputFormat() != QPrinter::PdfFormat
             ? QStringLiteral("Раздаточный лист не напечатан: %1.").arg(failure)
             : QStringLiteral("Не удалось сохранить файл %1: %2.")
                   .arg(QDir::toNativeSeparators(file), failure));
}

void ValueTablePage::closeProgress() {
    if (progress_ == nullptr)
        return;
    progress_->disconnect(this);
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
}

void ValueTablePage::tell(const QString &name, const QString &title, const QString &text) {
    auto *notice = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    notice->setObjectName(name);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}
