#pragma once

#include "platform/qpaintercanvas.h"
#include "support/mgraph.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QPainter;

namespace zv::support::forms {

// A marker: a small circle with a hand cursor sitting on one curve point.  It lives in
// the graph's parent window and hands its mouse moves and releases to the graph.
class TCir : public QWidget {
    Q_OBJECT
public:
    TCir(TMGraph &graph, int tag, QWidget *parent);
    int Tag() const { return m_tag; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TMGraph &m_graph;
    int m_tag;
};

// The on-screen graph: the chart with a picture that keeps what is drawn on it between
// paints (the sheets draw on Canvas() outside paint events), and the ten markers shown
// in the parent window while a parent is set.
class TMGraphWidget : public QWidget, public TMGraph {
    Q_OBJECT
public:
    explicit TMGraphWidget(QWidget *parent = nullptr);
    ~TMGraphWidget() override;

    // The graph's own canvas, on the persistent picture; the widget repaints after
    // drawing on it.
    platform::Canvas &Canvas();
    // The picture's rectangle, (0, 0) to the client size.
    platform::CanvasRect ClientRect() const;
    const QImage &Picture() const { return m_picture; }
    // Marker i; null when it was destroyed with its parent window.  The markers are
    // shown while the graph has a parent window and is not hidden.
    TCir *Marker(int i) const;

    QRect BoundsRect() const override { return geometry(); }

protected:
    platform::Canvas *OwnCanvas() override;
    void MarkersChanged() override;

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // A picture of the widget's present size (geometry set while hidden sends no
    // resize event until shown).
    void ensurePicture();
    void newPicture(QSize size);
    void adoptParent();

    QImage m_picture;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<platform::QPainterCanvas> m_canvas;
    std::array<QPointer<TCir>, MaxPoints> m_cir;
};

} // namespace zv::support::forms
