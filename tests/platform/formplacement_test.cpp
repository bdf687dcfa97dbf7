#include "platform/forms/formplacement.h"

#include <QDialog>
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
        EXPECT_TRUE(area.contains(tall.form.geometry()));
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

} // namespace
