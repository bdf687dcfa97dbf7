/*
 * Drives the preview window by clicking its buttons and typing into its page field, then checks
 * the preview control, the view's size and the scripted printer's jobs. The fixture records a
 * three-page document into the window's own control, then prepares and shows the page selector, so
 * a test on it starts with page 1 shown and 3 as the upper limit. Errors are collected in a list
 * instead of reaching the user. The wheel rule is a static function and is tested without a
 * window.
 */
#include "ownpreview/forms/prevgamen.h"

#include "harness/testenv.h"
#include "ownpreviewfixture.h"
#include "platform/forms/application.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zv;
using ownpreview::PrevgamenLogic;
using ownpreview::forms::TfPrevgamen;

namespace {

class Prevgamen : public ::testing::Test {
protected:
    // The document is recorded first because the page selector takes its limit from the recorded
    // pages: three pages give an UpDownMax of 3.
    Prevgamen()
    {
        platform::forms::Application::setErrorReporter([this](const QString &m) { errors << m; });
        // Three pages, each naming its number.
        TPrevXRecord(window.PrevX1(), 3);
        window.logic().preparePageSelector();
        window.showPageSelector();
    }
    // The reporter holds a pointer to this fixture, so it is cleared here, before the members it
    // writes to are destroyed.
    ~Prevgamen() override { platform::forms::Application::setErrorReporter({}); }

    // BeginDoc already opens page 1, so NewPage is called from the second page on; calling it for
    // the first too would leave a blank page in front.
    static void TPrevXRecord(ownpreview::TPrevX &prev, int n)
    {
        prev.BeginDoc();
        for (int i = 1; i <= n; ++i) {
            if (i > 1)
                prev.NewPage();
            // Set again on every page, since a new page starts with the default font.
            prev.Canvas()->setFontSize(40);
            prev.Canvas()->textOut(600, 600, QStringLiteral("ページ %1").arg(i));
        }
        prev.EndDoc();
    }

    // The name must be the object name of an existing QPushButton, as the result of the lookup is
    // used unchecked.
    void click(const char *name) { window.findChild<QPushButton *>(name)->click(); }

    // Declared before the window so that the scripted printer is in place when the window is built
    // and outlives it.
    ownpreview::testing::ScriptedPrinterGuard guard;
    TfPrevgamen window{nullptr, platform::TextMetrics::Synthetic};
    QStringList errors;
};

// From 60 "+" reaches 200 in seven steps and no further; "--" from 60 gives 40 and is
// then refused (20 is below 25).
TEST_F(Prevgamen, ZoomStepsFromSixty)
{
    ownpreview::TPrevX &prev = window.PrevX1();
    prev.SetZoomScale(60);
    std::vector<int> zooms;
    for (int i = 0; i < 8; ++i) {
        click("Button1");
        zooms.push_back(prev.ZoomScale());
    }
    EXPECT_EQ(zooms, (std::vector<int>{80, 100, 120, 140, 160, 180, 200, 200}));
    EXPECT_EQ(window.view()->size(), prev.controlSize());

    prev.SetZoomScale(60);
    click("Button2");
    EXPECT_EQ(prev.ZoomScale(), 40);
    click("Button2");
    EXPECT_EQ(prev.ZoomScale(), 40);
}

TEST_F(Prevgamen, PageFieldAndArrows)
{
    ownpreview::TPrevX &prev = window.PrevX1();
    auto *edit = window.findChild<QLineEdit *>("Edit1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "1");
    EXPECT_EQ(window.logic().UpDownMax, 3);

    struct Step {
        QString typed;
        int shown;
    };
    // The rows build on one another: a refused entry keeps the page of the row before, so "4", ""
    // and "x" stay on 2, and "0" stays on 3.
    const Step steps[] = {{"2", 2}, {"4", 2}, {"", 2}, {"x", 2}, {"3", 3}, {"0", 3}, {"1", 1}};
    for (const Step &s : steps) {
        // setText emits textChanged and no Enter key follows, so the page has to change on the
        // text alone.
        edit->setText(s.typed);
        EXPECT_EQ(prev.PageNumber(), s.shown) << s.typed.toStdString();
    }

    auto *up = window.findChild<QToolButton *>("UpDown1Up");
    auto *down = window.findChild<QToolButton *>("UpDown1Down");
    // The last row above left page 1, so three clicks go 2, 3 and 3.
    up->click();
    up->click();
    up->click(); // stops at the last page
    EXPECT_EQ(prev.PageNumber(), 3);
    EXPECT_EQ(edit->text(), "3");
    down->click();
    EXPECT_EQ(prev.PageNumber(), 2);
    EXPECT_EQ(edit->text(), "2");
}

// The arrows step from the page typed into the field, not from where they last were.
TEST_F(Prevgamen, ArrowsStepFromTheTypedPage)
{
    ownpreview::TPrevX &prev = window.PrevX1();
    auto *edit = window.findChild<QLineEdit *>("Edit1");
    auto *up = window.findChild<QToolButton *>("UpDown1Up");
    auto *down = window.findChild<QToolButton *>("UpDown1Down");
    struct Step {
        QString typed;
        bool up;
        int page;
        QString field;
    };
    // The order matters for the last row: "x" gives no start, so the arrows go on from the 3
    // reached by the row before, and up stays at 3.
    const Step steps[] = {
        {"3", false, 2, "2"},
        {"1", true, 2, "2"},
        {"3", true, 3, "3"},
        {"1", false, 1, "1"},
        // beyond the last page: the arrows take the last page as the start
        {"9", false, 2, "2"},
        {"9", true, 3, "3"},
        // no number: from the arrows' last position
        {"x", true, 3, "3"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.typed.toStdString() + (s.up ? " >" : " <"));
        edit->setText(s.typed);
        (s.up ? up : down)->click();
        EXPECT_EQ(prev.PageNumber(), s.page);
        EXPECT_EQ(edit->text(), s.field);
    }
}

TEST_F(Prevgamen, PrintsAllOrTheShownPage)
{
    ownpreview::TPrevX &prev = window.PrevX1();
    prev.SetPageNumber(2);
    // The single page is printed before the whole document, which shows that its range of 2 to 2
    // does not carry over into the next job.
    click("Button4");
    click("Button3");
    ASSERT_EQ(guard.printer->jobs.size(), 2u);
    EXPECT_EQ(guard.printer->pageNumbers(prev, 0), (std::vector<int>{2}));
    EXPECT_EQ(guard.printer->pageNumbers(prev, 1), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(errors.isEmpty());

    // Without a printer the message is shown and the window stays as it was.
    guard.printer->installed = false;
    click("Button3");
    click("Button4");
    EXPECT_EQ(errors, (QStringList{"プリンタが登録されていません", "プリンタが登録されていません"}));
    EXPECT_EQ(guard.printer->jobs.size(), 2u);
    EXPECT_EQ(prev.PageNumber(), 2);
    // The page is still painted, for the 600 dpi A4 page of the fallback.
    EXPECT_FALSE(window.view()->grab().isNull());
    EXPECT_EQ(window.view()->size(), prev.controlSize());
}

// The wheel scrolls the box only with the pointer strictly inside it and its bar shown.
TEST(PrevgamenWheel, ScrollsOnlyInsideTheScrollBoxWithItsBarShown)
{
    struct Case {
        QPoint pos;
        bool bar;
        bool down;
        std::optional<int> expected;
    };
    const QSize box(635, 639);
    // From position 100 with a step of 8, down gives 108 and up gives 92. With a height of 639, y
    // = 639 is already outside, and x = 0 lies on the edge, which does not count as inside.
    const Case cases[] = {
        {{100, 100}, true, true, 108},           {{100, 100}, true, false, 92},
        {{100, 100}, false, true, std::nullopt}, {{0, 100}, true, true, std::nullopt},
        {{100, 639}, true, true, std::nullopt},  {{100, -40}, true, true, std::nullopt}, // over the button panel
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrevgamenLogic::wheelScroll(c.pos, box, c.bar, c.down, 100, 8), c.expected)
            << c.pos.x() << "," << c.pos.y();
}

TEST_F(Prevgamen, ShownMaximisedWithItsControls)
{
    EXPECT_EQ(window.windowTitle(), "プレビュー");
    for (const char *name : {"Button1", "Button2", "Button3", "Button4", "BitBtn1"})
        EXPECT_NE(window.findChild<QPushButton *>(name), nullptr) << name;
    EXPECT_EQ(window.findChild<QPushButton *>("Button3")->text(), "すべて印刷");
    EXPECT_EQ(window.findChild<QPushButton *>("Button4")->text(), "このページを印刷");
    EXPECT_EQ(window.findChild<QPushButton *>("Button2")->text(), "--");
    window.PrevX1().SetZoomScale(60);
    window.show();
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(zv::testing::artifactPath("ownpreview-window.png")));
    window.findChild<QPushButton *>("BitBtn1")->click();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
