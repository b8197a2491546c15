#pragma once

#include <QFrame>

class QLabel;
class QTimer;

// A notice that does not stop the learner: a line in a free corner of the window that says
// something worth knowing (how a file was read) and goes by itself after a while, or at once
// by its close button. It takes no focus, so the keys go on to what the learner was doing.
class NoticeBar : public QFrame {
    Q_OBJECT

public:
    explicit NoticeBar(QWidget *parent);

    // Shows `text` in place of any notice shown before, with `details` in its tooltip.
    void showNotice(const QString &text, const QString &details);
    QString text() const;

private:
    static constexpr int ShownMilliseconds = 15000;

    QLabel *text_ = nullptr;
    QTimer *hideTimer_ = nullptr;
};
