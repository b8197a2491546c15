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
// A node that runs but is not the current call: the colour of a loop's lines, faintly.
const QColor RunningBackground(220, 228, 255);

}  // namespace

// One call: its words in a frame, coloured by whether it is the current call or still runs.
class CallTreeView::NodeItem : public QGraphicsItem {
public:
    enum class State { Returned, Running, Current };

    NodeItem(const QRectF &rect, const QFont &font) : rect_(rect), font_(font) {}

    QRectF boundingRect() const override { return rect_.adjusted(-1, -1, 1, 1); }
    void setText(const QString &text) {
        if (text_ != text) {
            text_ = text;
            update();
        }
    }
    const QString &text() const { return text_; }
    void setState(State state) {
        if (state_ != state) {
            state_ = state;
            update();
        }
    }
    void setFocusMark(bool on) {
        if (focusMark_ != on) {
            focusMark_ = on;
            update();
        }
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem * /*option*/,
               QWidget * /*widget*/) override {
        const QTransform &transform = painter->worldTransform();
        const qreal across = transform.m11();
        const qreal down = transform.m22();
        // Words squeezed one way only, by a fit of a wide tree, would not read either.
        const bool readable = std::min(across, down) >= SmallestReadableScale &&
                              std::abs(across - down) <= 0.1 * std::max(across, down);
        if (!readable) {
            // A block of colour, plainly: thousands of them are drawn at once.
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->fillRect(
                rect_, state_ == State::Returned && !focusMark_ ? colours::Silver : background());
            return;
        }
        painter->setPen(QPen(focusMark_ ? colours::Blue : colours::Black, focusMark_ ? 3 : 1));
        painter->setBrush(background());
        painter->drawRoundedRect(rect_, 4, 4);
        painter->setFont(font_);
        painter->setPen(colours::Black);
        painter->drawText(rect_, Qt::AlignCenter, text_);
    }

private:
    QColor background() const {
        switch (state_) {
            case State::Current:
                return colours::Yellow;
            case State::Running:
                return RunningBackground;
            case State::Returned:
                break;
        }
        return colours::White;
    }

    QRectF rect_;
    QFont font_;
    QString text_;
    State state_ = State::Returned;
    bool focusMark_ = false;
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
    // The first `count` lines are drawn: those of the calls shown.
    void showFirst(std::size_t count) {
        if (count != shown_) {
            shown_ = count;
            update();
        }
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
    nodes_.clear();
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
    nodes_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QRectF rect(centre[i] - nodeWidth / 2, depth[i] * row, nodeWidth, nodeHeight);
        auto *node = new NodeItem(rect, font);
        node->setData(0, int(i));
        node->setText(QString::fromStdString(calls_[i].call));
        node->setVisible(false);
        scene_->addItem(node);
        nodes_.push_back(node);
        if (const int parent = calls_[i].parent; parent >= 0)
            lines[i] = QLineF(centre[std::size_t(parent)], (depth[i] - 1) * row + nodeHeight,
                              centre[i], rect.top());
    }
    edges_ = new EdgesItem;
    edges_->setLines(std::move(lines));
    edges_->setZValue(-1);
    scene_->addItem(edges_);
    scene_->setSceneRect(
        scene_->itemsBoundingRect().adjusted(-ColumnGap, -ColumnGap, ColumnGap, ColumnGap));
}

// Only the calls whose entry or return lies between the step shown and the next change.
void CallTreeView::showStep(int step) {
    const int shown = int(
        std::upper_bound(calls_.begin(), calls_.end(), step,
                         [](int s, const engine::CallRecord &call) { return s < call.enteredAt; }) -
        calls_.begin());
    for (int i = std::min(shown, shownCount_); i < std::max(shown, shownCount_); ++i)
        nodes_[std::size_t(i)]->setVisible(i < shown);
    if (edges_)
        edges_->showFirst(std::size_t(shown));
    const int returned = int(std::upper_bound(byReturn_.begin(), byReturn_.end(), step,
                                              [this](int s, int index) {
                                                  return s < calls_[std::size_t(index)].returnedAt;
                                              }) -
                             byReturn_.begin());
    const int previousCurrent = current_;
    step_ = step;
    shownCount_ = shown;
    for (int r = std::min(returned, returnedCount_); r < std::max(returned, returnedCount_); ++r)
        setNodeState(byReturn_[std::size_t(r)]);
    returnedCount_ = returned;
    // The innermost call running is the last one made that has not returned before this step.
    current_ = shown - 1;
    while (current_ >= 0 && !isRunning(current_)) current_ = calls_[std::size_t(current_)].parent;
    // The calls running are the current one and those it was made in.
    for (int i = previousCurrent; i >= 0; i = calls_[std::size_t(i)].parent) setNodeState(i);
    for (int i = current_; i >= 0; i = calls_[std::size_t(i)].parent) setNodeState(i);
    if (current_ >= 0)
        ensureVisible(nodes_[std::size_t(current_)], 40, 40);
    if (focused_ >= shown)
        chooseNode(-1);
}

bool CallTreeView::isRunning(int index) const {
    const engine::CallRecord &call = calls_[std::size_t(index)];
    return call.enteredAt <= step_ && (call.returnedAt == 0 || step_ <= call.returnedAt);
}

void CallTreeView::setNodeState(int index) {
    const engine::CallRecord &call = calls_[std::size_t(index)];
    NodeItem *node = nodes_[std::size_t(index)];
    const bool returned = call.returnedAt > 0 && call.returnedAt <= step_;
    node->setText(QString::fromStdString(call.call) +
                  (returned && !call.result.empty()
                       ? QStringLiteral(" = ") + QString::fromStdString(call.result)
                       : QString()));
    if (index == current_)
        node->setState(NodeItem::State::Current);
    else
        node->setState(isRunning(index) ? NodeItem::State::Running : NodeItem::State::Returned);
}

QString CallTreeView::nodeText(int index) const {
    return nodes_.at(std::size_t(index))->text();
}

QRect CallTreeView::nodeRect(int index) const {
    const NodeItem *node = nodes_.at(std::size_t(index));
    return mapFromScene(node->sceneBoundingRect()).boundingRect();
}

int CallTreeView::nodeAt(QPoint point) const {
    const QList<QGraphicsItem *> under = items(point);
    const auto node = std::find_if(under.begin(), under.end(), [](const QGraphicsItem *item) {
        return dynamic_cast<const NodeItem *>(item) != nullptr;
    });
    return node == under.end() ? -1 : (*node)->data(0).toInt();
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
    if (focused_ >= 0 && focused_ < int(nodes_.size()))
        nodes_[std::size_t(focused_)]->setFocusMark(false);
    focused_ = index;
    if (index < 0)
        return;
    nodes_[std::size_t(index)]->setFocusMark(true);
    ensureVisible(nodes_[std::size_t(index)], 40, 40);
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
