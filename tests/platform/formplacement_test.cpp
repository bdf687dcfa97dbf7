#include "platform/forms/formplacement.h"
#include "platform/placement.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using zv::platform::forms::fitIntoWorkArea;

// A form of a fixed size with a button at its bottom, laid out or placed by geometry.
struct TallForm {
    explicit TallForm(QSize size, bool laidOut)
    {
        if (laidOut) {
            auto *layout = new QVBoxLayout(&form);
            auto *body = new QLabel(QStringLiteral("body"), &form);
            body->setMinimumHeight(size.height() - 60);
            layout->addWidget(body);
            button = new QPushButton(QStringLiteral("次へ＞"), &form);
            layout->addWidget(button);
        } else {
            button = new QPushButton(QStringLiteral("次へ＞"), &form);
            button->setGeometry(10, size.height() - 40, 80, 30);
        }
        form.setFixedSize(size);
    }
    QDialog form;
    QPushButton *button = nullptr;
};

// A form larger than the work area scrolls inside it and can shrink; one that fits is
// left exactly as it is.
TEST(FormPlacementTest, FormsLargerThanTheWorkAreaScrollInsideIt)
{
    const QRect area(0, 0, 1366, 728);
    for (bool laidOut : {true, false}) {
        SCOPED_TRACE(laidOut ? "laid out" : "placed by geometry");
        TallForm small(QSize(440, 551), laidOut);
        small.form.move(100, 50);
        EXPECT_FALSE(fitIntoWorkArea(&small.form, area));
        EXPECT_EQ(small.form.size(), QSize(440, 551));
        EXPECT_EQ(small.form.minimumSize(), QSize(440, 551)); // still fixed
        EXPECT_EQ(small.form.pos(), QPoint(100, 50));
        EXPECT_EQ(small.form.findChild<QScrollArea *>(), nullptr);

        TallForm tall(QSize(440, 990), laidOut);
        tall.form.move(100, 50);
        EXPECT_TRUE(fitIntoWorkArea(&tall.form, area));
        EXPECT_LE(tall.form.height(), 728);
        EXPECT_TRUE(area.contains(tall.form.geometry()))
            << tall.form.x() << "," << tall.form.y() << " " << tall.form.width() << "x" << tall.form.height();
        EXPECT_EQ(tall.form.minimumSize(), QSize(0, 0));
        auto *scroll = tall.form.findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        // The button is still there, below the visible part, reached by scrolling.
        EXPECT_TRUE(scroll->widget()->isAncestorOf(tall.button));
        tall.form.show();
        EXPECT_TRUE(tall.button->isVisible());
        EXPECT_GE(scroll->widget()->height(), 950);
        // Shown, the window frame counts too; once fitted with it, nothing changes more.
        fitIntoWorkArea(&tall.form, area);
        EXPECT_TRUE(area.contains(tall.form.frameGeometry()));
        EXPECT_FALSE(fitIntoWorkArea(&tall.form, area));
        tall.form.hide();
    }
}

// A form that names its scrolled part keeps its command buttons outside the scroll
// area: on a screen too small for it in both directions the buttons stay within the
// visible form, beside the part that scrolls.
TEST(FormPlacementTest, ButtonsOutsideTheScrolledPartStayInView)
{
    const QRect area(0, 0, 1024, 576);
    QDialog form;
    auto *body = new QWidget(&form);
    auto *bodyLayout = new QVBoxLayout(body);
    auto *grid = new QLabel(QStringLiteral("grids"), body);
    grid->setMinimumSize(1100, 700);
    bodyLayout->addWidget(grid);
    zv::platform::forms::setScrolledPart(body);
    auto *buttons = new QVBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("登録"), &form);
    auto *close = new QPushButton(QStringLiteral("閉じる"), &form);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    buttons->addStretch();
    auto *row = new QHBoxLayout(&form);
    row->addWidget(body, 1);
    row->addLayout(buttons);

    EXPECT_TRUE(fitIntoWorkArea(&form, area));
    form.show();
    EXPECT_TRUE(area.contains(form.geometry()));
    auto *scroll = form.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->widget(), body);
    for (QPushButton *button : {ok, close}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_FALSE(scroll->isAncestorOf(button));
        EXPECT_TRUE(form.rect().contains(QRect(button->mapTo(&form, QPoint(0, 0)), button->size())));
    }
    // The grids are reached by scrolling.
    EXPECT_LT(scroll->viewport()->width(), 1100);
    EXPECT_GE(body->width(), 1100);
    form.hide();
}

// A frame is moved just as far as it takes to lie inside the work area; one larger than
// the area starts at its left or top edge, so that its title bar stays reachable.
TEST(FormPlacementTest, FramesAreKeptInsideTheWorkArea)
{
    const QRect area(0, 0, 1366, 728);
    struct Case {
        QRect frame;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(100, 50, 400, 300), QPoint(100, 50)},    // inside: left alone
        {QRect(163, 111, 1039, 725), QPoint(163, 3)},   // below the bottom edge
        {QRect(-20, -5, 400, 300), QPoint(0, 0)},       // beyond the left and top edges
        {QRect(1200, 700, 400, 300), QPoint(966, 428)}, // beyond the right and bottom edges
        {QRect(50, 40, 1500, 900), QPoint(0, 0)},       // larger than the area
    };
    for (const Case &c : cases)
        EXPECT_EQ(zv::platform::keptInside(area, c.frame), c.expected) << c.frame.x() << "," << c.frame.y();
    // A work area that does not start at the screen's corner (a panel on the left or top).
    EXPECT_EQ(zv::platform::keptInside(QRect(60, 30, 964, 570), QRect(0, 0, 300, 200)), QPoint(60, 30));
}

// Reading order: row by row from the top, left to right within a row; a box a little
// lower than its label still belongs to the label's row.
TEST(FormPlacementTest, ReadingOrderGoesRowByRow)
{
    const std::vector<QRect> rects{
        QRect(300, 40, 80, 24),  // 0: second row, right
        QRect(10, 10, 200, 24),  // 1: first row, left
        QRect(10, 42, 80, 20),   // 2: second row, left (a little lower)
        QRect(220, 8, 60, 24),   // 3: first row, right (a little higher)
        QRect(10, 300, 500, 30), // 4: last row
    };
    EXPECT_EQ(zv::platform::readingOrder(rects), (std::vector<int>{1, 3, 2, 0, 4}));
}

} // namespace
