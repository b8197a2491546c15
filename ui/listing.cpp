// Building the listing from the program text, and the state the window starts in.
#include <QLabel>
#include <QPushButton>

#include "bevel_panel.h"
#include "colours.h"
#include "fonts.h"
#include "memo_box.h"
#include "tform1.h"

namespace {

QLabel *addListingLabel(QWidget *column, const QString &text, const QFont &font, QColor ink,
                        Qt::Alignment alignment) {
    auto *label = new QLabel(text, column);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setAutoFillBackground(true);  // opaque: the highlight is the label's own background
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    return label;
}

// The listing's font, made smaller only where a stand-in for the intended font would otherwise
// push the ink of the longest line or of the widest number past its column.
QFont listingFont(QFont font, const MemoBox *text, int textWidth, int numberWidth) {
    const QString widestNumber = QString::number(text->lineCount());
    for (int pixels = 24; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        // Numbers are right-aligned: their ink starts at the advance less the left bearing.
        bool fits =
            metrics.horizontalAdvance(widestNumber) - metrics.boundingRect(widestNumber).left() <=
            numberWidth;
        for (int j = 0; fits && j < text->lineCount(); ++j)
            fits = metrics.boundingRect(text->line(j)).right() < textWidth;
        if (fits)
            break;
    }
    return font;
}

}  // namespace

void TForm1::FormCreate() {
    const int count = Memo1->lineCount();
    ACodeString.assign(count, nullptr);

    QFont font = this->font();
    font.setBold(true);
    font = listingFont(font, Memo1, CodePanel->width(), NPanel->width());
    // Each row is as high as the font, so the number labels stand level with their lines.
    const int rowHeight = lineHeight(font);
    const QColor grey = toQColor(engine::LineNumberColour, palette());
    for (int j = 0; j < count; ++j) {
        QLabel *line = addListingLabel(CodePanel, Memo1->line(j), font, Qt::black,
                                       Qt::AlignLeft | Qt::AlignBottom);
        line->setObjectName(QStringLiteral("CodeLine%1").arg(j + 1));
        line->setGeometry(0, j * rowHeight, CodePanel->width(), rowHeight);
        ACodeString[j] = line;

        QLabel *number = addListingLabel(NPanel, QString::number(j + 1), font, grey,
                                         Qt::AlignRight | Qt::AlignBottom);
        number->setObjectName(QStringLiteral("LineNumber%1").arg(j + 1));
        number->setGeometry(0, j * rowHeight, NPanel->width(), rowHeight);
    }

    for (int j = 0; j < engine::ArrayCellCount; ++j)
        ZA[j] = findChild<BevelPanel *>(QStringLiteral("za%1").arg(j));

    MarkBlock({4, 6, 7, 11, 12, 13, 14});  // the lines that hold the answer
    state().NextStep = 0;
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbPauseAuto->setEnabled(false);
}
