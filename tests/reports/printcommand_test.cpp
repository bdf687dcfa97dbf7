/*
 * Drives the print command from its settings form to its outcome, with scripted answers in place
 * of a user. The fake printers, scripted modals and scripted dialogs must exist, with their steps
 * queued, before runPrintCommand is called. The tests then judge the run by the forms shown, the
 * dialogs raised and the notices sent.
 */
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/previewwindow.h"
#include "platform/modalresult.h"
#include "printerfake.h"
#include "reportfixture.h"
#include "reports/forms/printersetform.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

using zv::platform::forms::PreviewWindow;
using zv::platform::forms::ScriptedModals;
namespace mr = zv::platform::modalresult;

ScriptedModals::Step clickAfterShowing(const QString &button)
{
    return ScriptedModals::clickButton(button);
}

// "プレビュー": the maximised preview of the design's whole report.
TEST(PrintCommand, PreviewShowsTheReportMaximised)
{
    FullDesignFixture f;
    // No names are given, so the preview has to open without a printer.
    FakePrinters printers;
    ScriptedModals modals;
    zv::platform::ScriptedDialogs dialogs;
    modals.push(clickAfterShowing(QStringLiteral("Button1")));
    // The starting values of maximised and page differ from the expected ones, so a step that
    // never runs fails the checks below.
    bool maximised = false;
    int page = 0;
    // The second step answers the second form. The window's state is copied out while it is open,
    // and the reference cast throws if another kind of form appears.
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<PreviewWindow &>(d);
        maximised = (w.windowState() & Qt::WindowMaximized) != 0;
        page = w.currentPage();
        return mr::Cancel;
    });
    QImage glyph;
    QStringList notices;
    zv::reports::forms::runPrintCommand(f.doc, f.ctx.PrintCheck, glyph, nullptr, {},
                                        [&](const QString &text) { notices << text; });
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_TRUE(notices.isEmpty()); // nothing was printed from the preview
    EXPECT_EQ(modals.shown(), (QStringList{QStringLiteral("fprinterset"), QStringLiteral("PreviewWindow")}));
    EXPECT_TRUE(maximised);
    EXPECT_EQ(page, 1);
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// "印 刷" without a printer says so and builds nothing; closing builds nothing.
TEST(PrintCommand, PrintWithoutPrinterAndClose)
{
    FullDesignFixture f;
    FakePrinters none;
    for (const char *button : {"Button2", "Button4"}) {
        SCOPED_TRACE(button);
        // Fresh recorders for each button keep the first pass's forms and dialogs out of the
        // second's counts.
        ScriptedModals modals;
        zv::platform::ScriptedDialogs dialogs;
        modals.push(clickAfterShowing(QString::fromLatin1(button)));
        QImage glyph;
        ASSERT_NO_THROW(zv::reports::forms::runPrintCommand(f.doc, f.ctx.PrintCheck, glyph));
        EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("fprinterset")});
        if (QString::fromLatin1(button) == QLatin1String("Button2")) {
            // ASSERT stops the test here on a wrong count, so calls()[0] is not read from an empty
            // list.
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("プリンタが登録されていません"));
        } else {
            EXPECT_TRUE(dialogs.calls().isEmpty());
        }
    }
}

} // namespace
