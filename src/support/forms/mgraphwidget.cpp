/*
 * Puts the chart on screen as a Qt widget whose picture outlasts paint events: drawing goes to a
 * canvas on a stored image, and paintEvent only copies that image to the screen. Mouse events are
 * turned into the chart's own button and shift types; those on the graph go to its OnMouse
 * callbacks, those on a marker to the TMGraph base. The markers are siblings of the graph rather
 * than children, so their parent, stacking and visibility have to be updated when the graph's
 * change. Canvas, painter and image depend on each other in that order and are replaced together.
 */
#include "support/forms/mgraphwidget.h"

#include "platform/colors.h"

#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace zv::support::forms {

namespace {

// buttons() holds what is still pressed, so on a release the button just let go is missing here
// and has to be taken from buttonOf.
TShiftState shiftStateOf(const QMouseEvent *e)
{
    TShiftState s;
    const Qt::KeyboardModifiers m = e->modifiers();
    const Qt::MouseButtons b = e->buttons();
    s.Shift = m.testFlag(Qt::ShiftModifier);
    s.Ctrl = m.testFlag(Qt::ControlModifier);
    s.Alt = m.testFlag(Qt::AltModifier);
    s.Left = b.testFlag(Qt::LeftButton);
    s.Right = b.testFlag(Qt::RightButton);
    s.Middle = b.testFlag(Qt::MiddleButton);
    return s;
}

// Extra mouse buttons are reported as Left. Meant for presses and releases, since a move event
// names no button.
TMouseButton buttonOf(const QMouseEvent *e)
{
    switch (e->button()) {
    case Qt::RightButton:
        return TMouseButton::Right;
    case Qt::MiddleButton:
        return TMouseButton::Middle;
    default:
        return TMouseButton::Left;
    }
}

} // namespace

// The marker keeps a reference to the graph, so it must not outlive it; the graph's destructor
// deletes the markers still alive.
TCir::TCir(TMGraph &graph, int tag, QWidget *parent) : QWidget(parent), m_graph(graph), m_tag(tag)
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void TCir::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(platform::toQColor(platform::clRed));
    p.setBrush(platform::toQColor(platform::clWhite));
    // An outline one pixel wide falls one pixel beyond the rectangle at the right and bottom; the
    // smaller rectangle keeps it inside the widget.
    p.drawEllipse(rect().adjusted(0, 0, -1, -1));
}

void TCir::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The position is relative to the marker's own corner, not to the graph; the tag tells the
    // graph which point is meant.
    m_graph.CirMouseMove(m_tag, shiftStateOf(event), pos.x(), pos.y());
}

void TCir::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_graph.CirMouseUp(m_tag, buttonOf(event), shiftStateOf(event), pos.x(), pos.y());
}

TMGraphWidget::TMGraphWidget(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt then skips clearing the background, which holds because paintEvent covers the whole
    // widget with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < MaxPoints; ++i)
        m_cir[i] = new TCir(*this, i, parentWidget());
    newPicture(size());
    adoptParent();
    // Called last, when the markers and the picture exist and virtual calls already reach this
    // class.
    Loaded();
}

TMGraphWidget::~TMGraphWidget()
{
    // A marker destroyed with its parent window has left its QPointer null, and deleting null does
    // nothing.
    for (QPointer<TCir> &c : m_cir)
        delete c.data();
    m_canvas.reset();
    if (m_painter)
        m_painter->end();
}

platform::Canvas &TMGraphWidget::Canvas()
{
    // This may replace the canvas after a size change, so callers should fetch the canvas anew
    // rather than keep the reference. The update below is only queued and is painted after the
    // caller's drawing.
    ensurePicture();
    update();
    return *m_canvas;
}

platform::CanvasRect TMGraphWidget::ClientRect() const
{
    return platform::CanvasRect{0, 0, width(), height()};
}

TCir *TMGraphWidget::Marker(int i) const
{
    return i >= 0 && i < MaxPoints ? m_cir[i].data() : nullptr;
}

platform::Canvas *TMGraphWidget::OwnCanvas()
{
    ensurePicture();
    update();
    return m_canvas.get();
}

void TMGraphWidget::MarkersChanged()
{
    // A graph kept hidden on its sheet (one that only computes) shows no markers.
    const bool shown = parentWidget() != nullptr && !isHidden();
    for (int i = 0; i < MaxPoints; ++i) {
        TCir *c = m_cir[i].data();
        if (!c)
            continue;
        const TCirBox &b = Cir[i];
        // Siblings share the parent's coordinates, so the boxes in Cir are positions in the parent
        // window, as BoundsRect is.
        c->setGeometry(b.Left, b.Top, b.Width, b.Height);
        c->setEnabled(b.Enabled);
        c->setVisible(shown && b.Visible);
    }
}

// The markers follow the graph into its parent window and stay in front.
void TMGraphWidget::adoptParent()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    for (QPointer<TCir> &c : m_cir) {
        if (!c)
            continue;
        if (c->parentWidget() != parent)
            c->setParent(parent);
        // Without this the graph could cover its own markers. Changing a widget's parent also
        // hides it, so MarkersChanged has to come after the loop.
        c->raise();
    }
    MarkersChanged();
}

bool TMGraphWidget::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        adoptParent();
    else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        MarkersChanged();
    return done;
}

void TMGraphWidget::newPicture(QSize size)
{
    // A zero-sized image cannot be painted on, so the picture is at least 1 × 1.
    size = size.expandedTo(QSize(1, 1));
    // The canvas state the users set carries over to the new picture.
    std::optional<platform::CanvasPen> pen;
    std::optional<platform::CanvasBrush> brush;
    std::optional<platform::CanvasFont> font;
    platform::BgrColor background = platform::clWhite;
    QPoint penPos;
    if (m_canvas) {
        pen = m_canvas->pen();
        brush = m_canvas->brush();
        font = m_canvas->font();
        background = m_canvas->backgroundColor();
        penPos = m_canvas->penPos();
    }
    // The canvas uses the painter and the painter the image, so they are released in that order
    // before m_picture is replaced.
    m_canvas.reset();
    if (m_painter)
        m_painter->end();

    QImage picture = platform::newCanvasImage(size);
    // The old drawing stays at the top left: a smaller picture crops it, a larger one adds blank
    // area.
    if (!m_picture.isNull()) {
        QPainter copy(&picture);
        copy.drawImage(0, 0, m_picture);
    }
    m_picture = picture;
    m_painter = std::make_unique<QPainter>(&m_picture);
    m_canvas = std::make_unique<platform::QPainterCanvas>(*m_painter);
    if (pen) {
        m_canvas->setPen(*pen);
        m_canvas->setBrush(*brush);
        m_canvas->setFont(*font);
        m_canvas->setBackgroundColor(background);
        m_canvas->moveTo(penPos.x(), penPos.y());
    }
}

void TMGraphWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void TMGraphWidget::ensurePicture()
{
    // Uses the same 1 × 1 minimum as newPicture; otherwise a widget of zero width would never
    // match and would rebuild its picture on each call.
    if (size().expandedTo(QSize(1, 1)) != m_picture.size())
        newPicture(size());
}

void TMGraphWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ensurePicture();
}

void TMGraphWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(buttonOf(event), shiftStateOf(event), pos.x(), pos.y());
}

void TMGraphWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(shiftStateOf(event), pos.x(), pos.y());
}

void TMGraphWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(buttonOf(event), shiftStateOf(event), pos.x(), pos.y());
}

// The second press of a double click: the double-click event, then the press as usual.
void TMGraphWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (OnDblClick)
        OnDblClick();
    mousePressEvent(event);
}

} // namespace zv::support::forms
