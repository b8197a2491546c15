#pragma once

#include <QGraphicsView>
#include <vector>

#include "run/call_record.h"

class QGraphicsScene;

// The tree of the calls a run makes, as a pupil draws it on paper: each call a node ("F(3)",
// and "F(3) = 5" once a function has returned), under the call it was made in, its children
// in the order they were made. The tree is laid out whole when the run is known, so that no
// node moves as the run goes on; a step shows the calls made by then, the calls still running
// marked and the current one in the current line's colour. A click on a node, or Enter on the
// node chosen by the arrow keys, asks for the step that call began with. The view scrolls and
// zooms (Ctrl and the wheel, or the page's buttons); zoomed far out it draws the nodes without
// their words, so a tree of tens of thousands of calls stays smooth.
class CallTreeView : public QGraphicsView {
    Q_OBJECT

public:
    explicit CallTreeView(QWidget *parent = nullptr);
    ~CallTreeView() override;

    // The run's calls, in the order made; the tree shows none of them until a step does.
    void setCalls(std::vector<engine::CallRecord> calls);
    // The tree as it stands after step `step` (0 before the run).
    void showStep(int step);

    // The calls made by the step shown, and the innermost one running then (-1 for none).
    int callsMade() const { return shownCount_; }
    int currentCall() const { return current_; }
    // What node `index` says now: "F(3)" or "F(3) = 5".
    QString nodeText(int index) const;
    // Where node `index` stands in the view's own pixels.
    QRect nodeRect(int index) const;

    void zoomIn();
    void zoomOut();
    void zoomToFit();

Q_SIGNALS:
    // The learner chose a call: the step it began with.
    void callChosen(int enteredAt);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    class NodesItem;
    class EdgesItem;
    enum class NodeState { Returned, Running, Current };

    void layOut();
    void updateChanged(int shownBefore, int returnedBefore, int returned, int currentBefore);
    void chooseNode(int index);
    int nodeAt(QPoint point) const;
    bool isRunning(int index) const;
    NodeState stateOf(int index) const;
    // Calls `visit` with each node shown whose rectangle meets `area`.
    template <class Visit>
    void forNodesIn(const QRectF &area, Visit visit) const;
    void scaleBy(double factor);

    QGraphicsScene *scene_ = nullptr;
    NodesItem *nodes_ = nullptr;
    EdgesItem *edges_ = nullptr;
    std::vector<engine::CallRecord> calls_;
    std::vector<QRectF> rects_;           // each call's node, where the layout puts it
    std::vector<std::vector<int>> rows_;  // the calls at each depth, left to right
    qreal rowHeight_ = 1;                 // from a row's top to the next's
    std::vector<int> byReturn_;           // the calls that return, in the order of their returns
    int step_ = 0;
    int shownCount_ = 0;
    int returnedCount_ = 0;  // of byReturn_, those returned by the step shown
    int current_ = -1;
    int focused_ = -1;  // the node the arrow keys have chosen
};
