#include "widgets/call_tree_view.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "look/colours.h"

namespace {

constexpr qreal NodePadding = 6;
constexpr qreal ColumnGap = 12;
constexpr qreal LevelGap = 36;
// Below this scale a node's words could not be read anyway, and drawing them for thousands of
// nodes would make the view slow.
constexpr qreal SmallestReadableScale = 0.45;
constexpr qreal ZoomStep = 1.25;
constexpr qreal SmallestScale = 0.0005;
constexpr qreal LargestScale = 4;
// More nodes than this changed by a step are repainted as the whole view, which costs no more
// than the nodes in it: their rectangles one by one would.
constexpr int FewChanges = 64;
// A node that runs but is not the current call: the colour of a loop's lines, faintly.
const QColor RunningBackground(220, 228, 255);

}  // namespace

// A row's calls stand left to right in the order made: the ones in `area` are found by halving,
// and those made after the step shown are not there yet.
template <class Visit>
void CallTreeView::forNodesIn(const QRectF &area, Visit visit) const {
    if (rows_.empty())
        return;
    const int firstRow = std::max(0, int(std::floor(area.top() / rowHeight_)));
    const int lastRow =
        std::min(int(rows_.size()) - 1, int(std::floor(area.bottom() / rowHeight_)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::vector<int> &calls = rows_[std::size_t(row)];
        auto at = std::lower_bound(calls.begin(), calls.end(), area.left(), [this](int i, qreal x) {
            return rects_[std::size_t(i)].right() < x;
        });
        for (; at != calls.end() && *at < shownCount_ &&
               rects_[std::size_t(*at)].left() <= area.right();
             ++at)
            if (rects_[std::size_t(*at)].intersects(area))
                visit(*at);
    }
}

// Every call's node, drawn as one item from the view's step: a step changes the state of as
// many nodes as calls entered or returned since the step before, all of them at End, and
// keeping a state in each node would make showing a step cost as much. Painting draws only the
// nodes in the exposed area, found by their row and place in it.
class CallTreeView::NodesItem : public QGraphicsItem {
public:
    NodesItem(const CallTreeView &view, const QFont &font) : view_(view), font_(font) {
        setFlag(ItemUsesExtendedStyleOption);
    }

    QRectF boundingRect() const override { return bounds_.adjusted(-2, -2, 2, 2); }
    void setBounds(const QRectF &bounds) {
        prepareGeometryChange();
        bounds_ = bounds;
    }
    void updateNode(int index) { update(view_.rects_[std::size_t(index)].adjusted(-2, -2, 2, 2)); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget * /*widget*/) override {
        const QTransform &transform = painter->worldTransform();
        const qreal across = transform.m11();
        const qreal down = transform.m22();
        // Words squeezed one way only, by a fit of a wide tree, would not read either.
        const bool readable = std::min(across, down) >= SmallestReadableScale &&
                              std::abs(across - down) <= 0.1 * std::max(across, down);
        if (!readable)
            painter->setRenderHint(QPainter::Antialiasing, false);
        else
            painter->setFont(font_);
        view_.forNodesIn(option->exposedRect, [&](int index) {
            const QRectF &rect = view_.rects_[std::size_t(index)];
            const bool focused = index == view_.focused_;
            const QColor background = backgroundOf(view_.stateOf(index));
            if (!readable) {
                // A block of colour, plainly: thousands of them are drawn at once.
                painter->fillRect(
                    rect, background == colours::White && !focused ? colours::Silver : background);
                return;
            }
            painter->setPen(QPen(focused ? colours::Blue : colours::Black, focused ? 3 : 1));
            painter->setBrush(background);
            painter->drawRoundedRect(rect, 4, 4);
            painter->setPen(colours::Black);
            painter->drawText(rect, Qt::AlignCenter, view_.nodeText(index));
        });
    }

private:
    static QColor backgroundOf(NodeState state) {
        switch (state) {
            case NodeState::Current:
                return colours::Yellow;
            case NodeState::Running:
                return RunningBackground;
            case NodeState::Returned:
                break;
        }
        return colours::White;
    }

    const CallTreeView &view_;
    QFont font_;
    QRectF bounds_;
};

// The lines from each call shown to the call it was made in, drawn as one item: tens of
// thousands of line items would weigh on the scene more than the lines on the painter.
class CallTreeView::EdgesItem : public QGraphicsItem {
public:
    EdgesItem() { setFlag(ItemUsesExtendedStyleOption); }

    void setLines(std::vector<QLineF> lines) {
        prepareGeometryChange();
        lines_ = std::move(lines);
        bounds_ = std::accumulate(lines_.begin(), lines_.end(), QRectF(),
                                  [](const QRectF &bounds, const QLineF &line) {
                                      return bounds | QRectF(line.p1(), line.p2()).normalized();
                                  });
        shown_ = 0;
    }
    // The first `count` lines are drawn: those of the calls shown. Only the lines that come or
    // go are repainted, where they are few.
    void showFirst(std::size_t count) {
        if (count == shown_)
            return;
        const std::size_t from = std::min(count, shown_);
        const std::size_t to = std::max(count, shown_);
        shown_ = count;
        if (to - from > std::size_t(FewChanges)) {
            update();
            return;
        }
        for (std::size_t i = from; i < to; ++i)
            if (!lines_[i].isNull())
                update(QRectF(lines_[i].p1(), lines_[i].p2()).normalized().adjusted(-1, -1, 1, 1));
    }

    QRectF boundingRect() const override { return bounds_.adjusted(-1, -1, 1, 1); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget * /*widget*/) override {
        painter->setPen(QPen(colours::Black, 0));
        if (painter->worldTransform().m11() < SmallestReadableScale)
            painter->setRenderHint(QPainter::Antialiasing, false);
        const QRectF exposed = option->exposedRect;
        std::vector<QLineF> inView;
        for (std::size_t i = 0; i < shown_; ++i) {
            const QLineF &line = lines_[i];
            if (line.isNull())
                continue;  // a call from the main program hangs from nothing
            if (QRectF(line.p1(), line.p2())
                    .normalized()
                    .adjusted(-1, -1, 1, 1)
                    .intersects(exposed))
                inView.push_back(line);
        }
        painter->drawLines(inView.data(), int(inView.size()));
    }

private:
    std::vector<QLineF> lines_;
    QRectF bounds_;
    std::size_t shown_ = 0;
};

CallTreeView::CallTreeView(QWidget *parent)
    : QGraphicsView(parent), scene_(new QGraphicsScene(this)) {
    setObjectName(QStringLiteral("callTreeView"));
    setScene(scene_);
    setRenderHint(QPainter::Antialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Дерево вызовов"));
}

CallTreeView::~CallTreeView() = default;

void CallTreeView::setCalls(std::vector<engine::CallRecord> calls) {
    calls_ = std::move(calls);
    byReturn_.clear();
    for (int i = 0; i < int(calls_.size()); ++i)
        if (calls_[std::size_t(i)].returnedAt > 0)
            byReturn_.push_back(i);
    std::sort(byReturn_.begin(), byReturn_.end(), [this](int a, int b) {
        return calls_[std::size_t(a)].returnedAt < calls_[std::size_t(b)].returnedAt;
    });
    layOut();
    step_ = 0;
    shownCount_ = 0;
    returnedCount_ = 0;
    current_ = -1;
    focused_ = -1;
    showStep(0);
}

// Every leaf a column of its own, in the order the calls were made; a call above the middle of
// its first and last child; each depth of calls a row.
void CallTreeView::layOut() {
    scene_->clear();
    nodes_ = nullptr;
    edges_ = nullptr;
    const std::size_t count = calls_.size();
    std::vector<int> depth(count, 0);
    std::vector<int> firstChild(count, -1);
    std::vector<int> lastChild(count, -1);
    for (std::size_t i = 0; i < count; ++i) {
        const int parent = calls_[i].parent;
        if (parent < 0)
            continue;
        depth[i] = depth[std::size_t(parent)] + 1;
        if (firstChild[std::size_t(parent)] < 0)
            firstChild[std::size_t(parent)] = int(i);
        lastChild[std::size_t(parent)] = int(i);
    }
    QFont font = this->font();
    font.setPixelSize(16);
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const engine::CallRecord &call : calls_) {
        const QString full =
            QString::fromStdString(call.call) +
            (call.result.empty() ? QString()
                                 : QStringLiteral(" = ") + QString::fromStdString(call.result));
        widest = std::max(widest, metrics.horizontalAdvance(full));
    }
    const qreal nodeWidth = widest + 2 * NodePadding;
    const qreal nodeHeight = metrics.height() + 2 * NodePadding;
    const qreal column = nodeWidth + ColumnGap;
    const qreal row = nodeHeight + LevelGap;
    std::vector<qreal> centre(count, 0);
    int leaves = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (firstChild[i] < 0)
            centre[i] = leaves++ * column;
    for (std::size_t i = count; i-- > 0;)
        if (firstChild[i] >= 0)
            centre[i] =
                (centre[std::size_t(firstChild[i])] + centre[std::size_t(lastChild[i])]) / 2;
    std::vector<QLineF> lines(count);
    rects_.assign(count, QRectF());
    rows_.assign(count == 0 ? 0 : std::size_t(*std::max_element(depth.begin(), depth.end())) + 1,
                 {});
    rowHeight_ = row;
    QRectF bounds;
    for (std::size_t i = 0; i < count; ++i) {
        rects_[i] = QRectF(centre[i] - nodeWidth / 2, depth[i] * row, nodeWidth, nodeHeight);
        bounds |= rects_[i];
        rows_[std::size_t(depth[i])].push_back(int(i));
        if (const int parent = calls_[i].parent; parent >= 0)
            lines[i] = QLineF(centre[std::size_t(parent)], (depth[i] - 1) * row + nodeHeight,
                              centre[i], rects_[i].top());
    }
    nodes_ = new NodesItem(*this, font);
    nodes_->setBounds(bounds);
    scene_->addItem(nodes_);
    edges_ = new EdgesItem;
    edges_->setLines(std::move(lines));
    edges_->setZValue(-1);
    scene_->addItem(edges_);
    scene_->setSceneRect(
        scene_->itemsBoundingRect().adjusted(-ColumnGap, -ColumnGap, ColumnGap, ColumnGap));
}

// A step is a few searches: the nodes' states follow from it when they are painted. Only the
// nodes whose entry or return lies between the step shown and this one are repainted, and the
// calls running at either.
void CallTreeView::showStep(int step) {
    const int shown = int(
        std::upper_bound(calls_.begin(), calls_.end(), step,
                         [](int s, const engine::CallRecord &call) { return s < call.enteredAt; }) -
        calls_.begin());
    const int returned = int(std::upper_bound(byReturn_.begin(), byReturn_.end(), step,
                                              [this](int s, int index) {
                                                  return s < calls_[std::size_t(index)].returnedAt;
                                              }) -
                             byReturn_.begin());
    const int shownBefore = shownCount_;
    const int returnedBefore = returnedCount_;
    const int currentBefore = current_;
    step_ = step;
    shownCount_ = shown;
    returnedCount_ = returned;
    if (edges_)
        edges_->showFirst(std::size_t(shown));
    // The innermost call running is the last one made that has not returned before this step.
    current_ = shown - 1;
    while (current_ >= 0 && !isRunning(current_)) current_ = calls_[std::size_t(current_)].parent;
    updateChanged(shownBefore, returnedBefore, returned, currentBefore);
    if (current_ >= 0)
        ensureVisible(rects_[std::size_t(current_)], 40, 40);
    if (focused_ >= shown)
        chooseNode(-1);
}

void CallTreeView::updateChanged(int shownBefore, int returnedBefore, int returned,
                                 int currentBefore) {
    if (!nodes_)
        return;
    const int made = std::abs(shownCount_ - shownBefore);
    const int ended = std::abs(returned - returnedBefore);
    if (made + ended > FewChanges) {
        nodes_->update();
        return;
    }
    for (int i = std::min(shownCount_, shownBefore); i < std::max(shownCount_, shownBefore); ++i)
        nodes_->updateNode(i);
    for (int r = std::min(returned, returnedBefore); r < std::max(returned, returnedBefore); ++r)
        nodes_->updateNode(byReturn_[std::size_t(r)]);
    // The calls running are the current one and those it was made in.
    for (int i = currentBefore; i >= 0; i = calls_[std::size_t(i)].parent) nodes_->updateNode(i);
    for (int i = current_; i >= 0; i = calls_[std::size_t(i)].parent) nodes_->updateNode(i);
}

bool CallTreeView::isRunning(int index) const {
    const engine::CallRecord &call = calls_[std::size_t(index)];
    return call.enteredAt <= step_ && (call.returnedAt == 0 || step_ <= call.returnedAt);
}

CallTreeView::NodeState CallTreeView::stateOf(int index) const {
    if (index == current_)
        return NodeState::Current;
    return isRunning(index) ? NodeState::Running : NodeState::Returned;
}

QString CallTreeView::nodeText(int index) const {
    const engine::CallRecord &call = calls_.at(std::size_t(index));
    const bool returned = call.returnedAt > 0 && call.returnedAt <= step_;
    return QString::fromStdString(call.call) +
           (returned && !call.result.empty()
                ? QStringLiteral(" = ") + QString::fromStdString(call.result)
                : QString());
}

QRect CallTreeView::nodeRect(int index) const {
    return mapFromScene(rects_.at(std::size_t(index)).adjusted(-1, -1, 1, 1)).boundingRect();
}

int CallTreeView::nodeAt(QPoint point) const {
    const QPointF at = mapToScene(point);
    int found = -1;
    forNodesIn(QRectF(at, QSizeF(0.01, 0.01)), [&found](int index) { found = index; });
    return found;
}

void CallTreeView::mousePressEvent(QMouseEvent *event) {
    const int index = event->button() == Qt::LeftButton ? nodeAt(event->position().toPoint()) : -1;
    if (index < 0) {
        QGraphicsView::mousePressEvent(event);  // a drag of the tree
        return;
    }
    chooseNode(index);
    Q_EMIT callChosen(calls_[std::size_t(index)].enteredAt);
}

// Left and Right go to the call made before or after at the same depth, Up to the call it was
// made in, Down to its first call; Enter goes to its step.
void CallTreeView::keyPressEvent(QKeyEvent *event) {
    if (shownCount_ == 0) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    const int from = focused_ >= 0 ? focused_ : std::max(current_, 0);
    const int parent = calls_[std::size_t(from)].parent;
    const auto sibling = [&](int direction) {
        for (int i = from + direction; i >= 0 && i < shownCount_; i += direction)
            if (calls_[std::size_t(i)].parent == parent)
                return i;
        return from;
    };
    switch (event->key()) {
        case Qt::Key_Left:
            chooseNode(focused_ < 0 ? from : sibling(-1));
            break;
        case Qt::Key_Right:
            chooseNode(focused_ < 0 ? from : sibling(1));
            break;
        case Qt::Key_Up:
            chooseNode(parent >= 0 ? parent : from);
            break;
        case Qt::Key_Down:
            chooseNode(from + 1 < shownCount_ && calls_[std::size_t(from) + 1].parent == from
                           ? from + 1
                           : from);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT callChosen(calls_[std::size_t(from)].enteredAt);
            break;
        default:
            QGraphicsView::keyPressEvent(event);
            return;
    }
    event->accept();
}

void CallTreeView::chooseNode(int index) {
    if (nodes_ && focused_ >= 0 && focused_ < int(rects_.size()))
        nodes_->updateNode(focused_);
    focused_ = index;
    if (index < 0 || !nodes_)
        return;
    nodes_->updateNode(index);
    ensureVisible(rects_[std::size_t(index)], 40, 40);
    setAccessibleDescription(nodeText(index));
}

void CallTreeView::wheelEvent(QWheelEvent *event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    scaleBy(event->angleDelta().y() > 0 ? ZoomStep : 1 / ZoomStep);
    event->accept();
}

void CallTreeView::zoomIn() {
    scaleBy(ZoomStep);
}

void CallTreeView::zoomOut() {
    scaleBy(1 / ZoomStep);
}

// A tree of many calls is far wider than high: it is drawn narrower, not lower, so that its
// shape shows whole in the view; a small tree stays at its own size.
void CallTreeView::zoomToFit() {
    const QRectF tree = sceneRect();
    const QSize room = viewport()->size();
    const qreal across = std::clamp(room.width() / tree.width(), SmallestScale, 1.0);
    const qreal down = std::min(room.height() / tree.height(), 1.0);
    setTransform(QTransform::fromScale(across, std::max(down, across)));
    centerOn(tree.center());
}

void CallTreeView::scaleBy(double factor) {
    const QTransform now = transform();
    const auto scaled = [factor](qreal scale) {
        return std::clamp(scale * factor, SmallestScale, LargestScale);
    };
    setTransform(QTransform::fromScale(scaled(now.m11()), scaled(now.m22())));
}
