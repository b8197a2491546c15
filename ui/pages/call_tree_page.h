#pragma once

#include <QWidget>
#include <vector>

#include "run/call_record.h"

class CallTreeView;
class QLabel;

// The tab of the tree of calls, for a program that makes calls: the tree, how many calls were
// made by the step shown, and the buttons that zoom it.
class CallTreePage : public QWidget {
    Q_OBJECT

public:
    explicit CallTreePage(QWidget *parent = nullptr);

    void setCalls(std::vector<engine::CallRecord> calls);
    void showStep(int step);
    CallTreeView *view() const { return view_; }

Q_SIGNALS:
    // The learner chose a call in the tree: the step it began with.
    void callChosen(int enteredAt);

private:
    void showCount();

    CallTreeView *view_ = nullptr;
    QLabel *count_ = nullptr;
    int total_ = 0;
};
