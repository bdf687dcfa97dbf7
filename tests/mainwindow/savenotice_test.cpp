#include "mainwindow/forms/savenoticeform.h"

#include "platform/modalresult.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace mr = zv::platform::modalresult;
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

// Without a script the notice runs its own timer in the modal loop: the call returns once
// the timer's fifth tick has closed it, the bar full and the timer stopped.  A notice
// whose timer never fires is closed by a guard after a few seconds, so the fault shows
// as a failed count instead of a hang.
TEST(SaveNotice, RunsItsOwnTimerWhenShownForReal)
{
    Tfmeta notice;
    bool guardFired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &notice, [&] {
        guardFired = true;
        notice.setModalResult(mr::Abort);
    });
    guard.start(10 * zv::mainwindow::SaveNoticeLogic::IntervalMs * zv::mainwindow::SaveNoticeLogic::ClosingTick);
    EXPECT_EQ(notice.showModal(), mr::Cancel);
    EXPECT_FALSE(guardFired);
    EXPECT_EQ(notice.logic().counter(), zv::mainwindow::SaveNoticeLogic::ClosingTick);
    EXPECT_EQ(notice.progressPosition(), zv::mainwindow::SaveNoticeLogic::ProgressMaximum);
    EXPECT_FALSE(notice.timerActive());
    EXPECT_FALSE(notice.isVisible());
}

} // namespace
