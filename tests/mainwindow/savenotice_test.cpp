#include "mainwindow/forms/savenoticeform.h"

#include "platform/modalresult.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace mr = zv::platform::modalresult;
using zv::mainwindow::forms::showSaveNotice;
using zv::mainwindow::forms::Tfmeta;
using zv::platform::forms::ScriptedModals;

// Shows the notice and ticks until it closes; the bar positions after each tick.
std::vector<int> ticksUntilClosed(Tfmeta &notice)
{
    std::vector<int> positions;
    ScriptedModals modals;
    modals.push([&](QDialog &dialog) {
        dialog.show();
        EXPECT_TRUE(notice.timerActive());
        EXPECT_EQ(notice.progressPosition(), 0);
        while (dialog.isVisible() && positions.size() < 10) {
            notice.tick();
            positions.push_back(notice.progressPosition());
        }
        return dialog.result();
    });
    notice.showModal();
    return positions;
}

// It closes on the fifth tick, the bar full from the second on, and a second showing
// counts afresh.
TEST(SaveNotice, ClosesItselfOnTheFifthTickEachTimeItIsShown)
{
    Tfmeta notice;
    EXPECT_EQ(notice.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("データ保存中"));
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EXPECT_EQ(ticksUntilClosed(notice), (std::vector<int>{1, 2, 2, 2, 2}));
        EXPECT_FALSE(notice.isVisible());
        EXPECT_FALSE(notice.timerActive());
        EXPECT_EQ(notice.logic().counter(), 5);
    }
}

// Without a script the notice runs its own timer in the modal loop and the call returns
// once it has closed.
TEST(SaveNotice, RunsItsOwnTimerWhenShownForReal)
{
    showSaveNotice();
    SUCCEED();
}

} // namespace
