#include "support/forms/mgraphwidget.h"

#include "harness/testenv.h"
#include "platform/colors.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using zv::support::TGraphPoint;
using zv::support::TMouseButton;
using zv::support::TShiftState;
using zv::support::forms::TCir;
using zv::support::forms::TMGraphWidget;

void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(w, &e);
}

class GraphWidgetTest : public ::testing::Test {
protected:
    zv::testing::IsolatedSettings settings;
    QWidget sheet;
    TMGraphWidget *graph = nullptr;

    void SetUp() override
    {
        sheet.resize(700, 450);
        graph = new TMGraphWidget(&sheet);
        graph->setGeometry(20, 30, 524, 312);
        graph->DrawMode = 1;
        graph->SetDataCount(3);
        const TGraphPoint pts[] = {{4, 30}, {5, 20}, {6, 15}};
        for (int i = 0; i < 3; ++i)
            graph->PVal[i] = graph->TVal[i] = pts[i];
        graph->SetOverRange(false);
        graph->DrawLines(graph->Canvas(), graph->ClientRect());
        sheet.show();
    }
};

// The markers stand in the sheet over their points; dragging one with the left button
// moves its point, and releasing it reports the marker centre to the sheet.
TEST_F(GraphWidgetTest, DraggingAMarkerMovesItsPoint)
{
    for (int i = 0; i < TMGraphWidget::MaxPoints; ++i) {
        TCir *c = graph->Marker(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->parentWidget(), &sheet);
        EXPECT_EQ(c->isVisible(), i < 3) << i;
    }
    TCir *m = graph->Marker(1);
    EXPECT_EQ(m->size(), QSize(5, 5));
    EXPECT_EQ(m->geometry(), QRect(graph->Cir[1].Left, graph->Cir[1].Top, 5, 5));
    EXPECT_TRUE(graph->geometry().contains(m->geometry()));

    int moves = 0, ups = 0;
    QPoint upAt;
    graph->OnMouseMove = [&](TShiftState s, int, int) { moves += s.Left ? 1 : 0; };
    graph->OnMouseUp = [&](TMouseButton b, TShiftState, int x, int y) {
        ups += b == TMouseButton::Left ? 1 : 0;
        upAt = QPoint(x, y);
    };

    const QPoint before = m->pos();
    sendMouse(m, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        sendMouse(m, QEvent::MouseMove, QPoint(2, 2 - 5), Qt::NoButton, Qt::LeftButton);
    // Each move re-centres the marker on its rounded point, which may shift it by a pixel.
    EXPECT_EQ(m->x(), before.x());
    EXPECT_NEAR(m->y(), before.y() - 20, 1);
    EXPECT_EQ(moves, 4);
    // About 20 pixels up, less what re-centring took back.
    const double dy = graph->DY();
    EXPECT_GT(graph->TVal[1].Y, 20 + 16 / dy);
    EXPECT_LT(graph->TVal[1].Y, 20 + 21 / dy);
    const double dragged = graph->TVal[1].Y;
    EXPECT_NEAR(graph->TVal[1].X, 5, 0.01);
    EXPECT_EQ(graph->TVal[0], (TGraphPoint{4, 30}));

    sendMouse(m, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(upAt, m->geometry().center() - graph->pos());
    EXPECT_NEAR(graph->TVal[1].Y, dragged, 1 / dy);
}

// A double click on the graph reaches the sheet (it puts the markers back on the
// measured points).
TEST_F(GraphWidgetTest, DoubleClickReachesTheSheet)
{
    int clicks = 0;
    graph->OnDblClick = [&] { ++clicks; };
    sendMouse(graph, QEvent::MouseButtonDblClick, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// A graph kept hidden on its sheet (it only computes) shows none of its markers; shown
// again, its markers come back.
TEST_F(GraphWidgetTest, MarkersOfAHiddenGraphStayHidden)
{
    graph->hide();
    graph->SetDataCount(3);
    graph->DrawLines(graph->Canvas(), graph->ClientRect());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(graph->Marker(i)->isVisible()) << i;
    graph->show();
    for (int i = 0; i < TMGraphWidget::MaxPoints; ++i)
        EXPECT_EQ(graph->Marker(i)->isVisible(), i < 3) << i;
}

// What the sheets draw on the graph's canvas outside paint events stays on the screen.
TEST_F(GraphWidgetTest, DrawingPersistsBetweenPaints)
{
    zv::platform::Canvas &cv = graph->Canvas();
    cv.setBrushColor(zv::platform::clBlue);
    cv.ellipse(200, 100, 210, 110);
    const QImage first = graph->grab().toImage();
    const QImage second = graph->grab().toImage();
    EXPECT_EQ(first.pixelColor(205, 105), QColor(Qt::blue));
    EXPECT_EQ(second.pixelColor(205, 105), QColor(Qt::blue));
    EXPECT_EQ(graph->Picture().pixelColor(205, 105), QColor(Qt::blue));

    // A larger graph keeps the picture and the canvas settings.
    graph->resize(600, 350);
    EXPECT_EQ(graph->Picture().size(), QSize(600, 350));
    EXPECT_EQ(graph->Picture().pixelColor(205, 105), QColor(Qt::blue));
    EXPECT_EQ(graph->Canvas().brushColor(), zv::platform::clBlue);
    EXPECT_EQ(graph->BoundsRect().height(), 350);
}

// A graph made without a parent (the report's) shows no markers; once placed in a
// window its markers join that window.
TEST(GraphWidget, MarkersFollowTheGraphIntoItsWindow)
{
    TMGraphWidget graph;
    graph.SetDataCount(2);
    EXPECT_EQ(graph.Marker(0)->parentWidget(), nullptr);
    EXPECT_FALSE(graph.Marker(0)->isVisible());

    QWidget sheet;
    graph.setParent(&sheet);
    sheet.show();
    EXPECT_EQ(graph.Marker(0)->parentWidget(), &sheet);
    EXPECT_TRUE(graph.Marker(1)->isVisible());
    EXPECT_FALSE(graph.Marker(2)->isVisible());
    graph.setParent(nullptr); // the graph outlives the sheet here
}

} // namespace
