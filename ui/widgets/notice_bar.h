#pragma once

#include <QFrame>

#include "widgets/zoomable.h"

class QLabel;
class QTimer;

// A notice that does not stop the learner: a line in a free corner of the window that says
// something worth knowing (how a file was read) and goes by itself after a while, or at once
// by its close button. It takes no focus, so the keys go on to what the learner was doing.
class NoticeBar : public QFrame, public Zoomable {
    Q_OBJECT

public:
    explicit NoticeBar(QWidget *parent);

    // Long enough to read a notice twice; a word on a command refused goes sooner, so as not
    // to stand there after the next.
    static constexpr int LongNotice = 15000;
    static constexpr int ShortNotice = 5000;

    // Shows `text` in place of any notice shown before, with `details` in its tooltip, for
    // `milliseconds`.
    void showNotice(const QString &text, const QString &details = QString(),
                    int milliseconds = LongNotice);
    QString text() const;

    // The zoom gives the words their size; the tab widget then places the notice anew.
    void zoomTo(double factor, QPoint origin) override;

private:
    void placeAgain();

    QLabel *text_ = nullptr;
    QTimer *hideTimer_ = nullptr;
};
