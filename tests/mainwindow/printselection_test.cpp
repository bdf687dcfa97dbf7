/*
 * Checks how the print choice travels between its text form, the flags kept in the session and the
 * check boxes of the selection form. Text becomes flags through PrintFlagsOfText and goes back
 * through PrintChoiceText, one character per flag. The form tests fill session.PrintCheck, queue a
 * script that plays the user, then call runPrintSelection, which runs that script in place of a
 * real modal loop. A script must therefore be pushed before each call. Flag 0 has no box, so the
 * form tests watch it separately from flags 1 to 30.
 */
#include "mainwindow/forms/printselectionform.h"
#include "mainwindow/printselection.h"

#include "document/designsession.h"
#include "platform/modalresult.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::mainwindow;
using zv::document::DesignSession;
using zv::mainwindow::forms::runPrintSelection;
using zv::platform::forms::ScriptedModals;

PrintFlags allSet()
{
    // The declaration alone need not give the flags a value, so the fill must come before any
    // read.
    PrintFlags f;
    f.fill(true);
    return f;
}

TEST(PrintFlagsText, MissingAndUnknownCharactersCountAsSet)
{
    // Holds the indices 0 to 30, the expectation for a text that clears the whole set.
    std::vector<int> every(31);
    for (int i = 0; i < 31; ++i)
        every[static_cast<size_t>(i)] = i;
    // In "ftxF?f" just the lower-case f at 0 and at 5 clear their flags. The x, the capital F and
    // the ? read as set, and so do flags 6 to 30, which have no character.
    const struct {
        QString text;
        std::vector<int> clear; // the flags that read as clear
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("tf"), {1}},
        {QStringLiteral("ftxF?f"), {0, 5}},
        // characters past the 31st are ignored
        {QString(31, QLatin1Char('f')) + QStringLiteral("tttt"), every},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        PrintFlags expected = allSet();
        for (int i : c.clear)
            expected[static_cast<size_t>(i)] = false;
        EXPECT_EQ(PrintFlagsOfText(c.text), expected);
    }
}

TEST(PrintFlagsText, RoundTrip)
{
    PrintFlags flags{};
    // Sets flags 1, 4, 7 and so on up to 28. Written in reverse order the text would begin
    // "fftff", so the check of its first five characters also pins the direction.
    for (size_t i = 0; i < flags.size(); ++i)
        flags[i] = (i % 3) == 1;
    const QString text = PrintChoiceText(flags);
    EXPECT_EQ(text.size(), 31);
    EXPECT_EQ(text.left(5), QStringLiteral("ftfft"));
    EXPECT_EQ(PrintFlagsOfText(text), flags);
    // An empty text does not come back empty: it reads as the full set and is written out as 31
    // characters.
    EXPECT_EQ(PrintChoiceText(PrintFlagsOfText(QString())), QString(31, QLatin1Char('t')));
}

TEST(PrintSelection, BoxesStandForFlagsOneToThirty)
{
    const auto parts = printParts();
    // Stops the test on a wrong size, because the anchors below index the list without a bounds
    // check.
    ASSERT_EQ(parts.size(), 30u);
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i].index, static_cast<int>(i) + 1);
    // The captions that anchor the order: the cover, both chapter headings, the summary
    // table, the back data, the flow sheet and the last box.
    const struct {
        int index;
        QString caption;
        PrintGroup group;
    } anchors[] = {
        {1, QStringLiteral("鑑"), PrintGroup::Top},
        {2, QStringLiteral("１．室内配合試験"), PrintGroup::Laboratory},
        {8, QStringLiteral("設定バインダー量における室内配合"), PrintGroup::Laboratory},
        {15, QStringLiteral("２．現場配合試験"), PrintGroup::Site},
        {17, QStringLiteral("現場配合表"), PrintGroup::Site},
        {20, QStringLiteral("総括表"), PrintGroup::Top},
        {21, QStringLiteral("バックデータ(低温カンタブロ・透水性)"), PrintGroup::Site},
        {23, QStringLiteral("フローシート"), PrintGroup::Top},
        {30, QStringLiteral("決定配合における理論最大密度の計算"), PrintGroup::Laboratory},
    };
    // Flag numbers start at 1 and list positions at 0, so flag 30 is found at position 29.
    for (const auto &a : anchors) {
        EXPECT_EQ(parts[static_cast<size_t>(a.index - 1)].caption, a.caption) << a.index;
        EXPECT_EQ(parts[static_cast<size_t>(a.index - 1)].group, a.group) << a.index;
    }
}

ScriptedModals::Step clickThen(const QString &first, const QString &second)
{
    // The names are captured by copy: the step runs later, inside runPrintSelection, when the
    // arguments it was made from may be gone.
    return [first, second](QDialog &dialog) {
        dialog.show();
        dialog.findChild<QPushButton *>(first)->click();
        // An empty second name stands for leaving the form without a further button.
        if (second.isEmpty()) {
            dialog.done(mr::Cancel); // the close box
            return mr::Cancel;
        }
        dialog.findChild<QPushButton *>(second)->click();
        return dialog.result();
    };
}

// "全てはずす" and "OK" clear flags 1 to 30 and leave flag 0 as it was; closing the form
// without "OK" changes nothing.
TEST(PrintSelectionForm, OkWritesTheBoxesAndClosingOtherwiseChangesNothing)
{
    for (bool flag0 : {true, false}) {
        DesignSession session;
        session.PrintCheck = allSet();
        // Both values are tried, since a form that always set or always cleared flag 0 would pass
        // with one of them.
        session.PrintCheck[0] = flag0;
        ScriptedModals modals;
        modals.push(clickThen(QStringLiteral("UncheckAllButton"), QString()));
        runPrintSelection(session);
        EXPECT_EQ(PrintChoiceText(session.PrintCheck), QString(31, QLatin1Char('t')).replace(0, 1, flag0 ? "t" : "f"));

        // The same recorder serves both runs, so the list of shown forms below holds the name
        // twice.
        modals.push(clickThen(QStringLiteral("UncheckAllButton"), QStringLiteral("OkButton")));
        runPrintSelection(session);
        EXPECT_EQ(PrintChoiceText(session.PrintCheck),
                  QString(flag0 ? QStringLiteral("t") : QStringLiteral("f")) + QString(30, QLatin1Char('f')));
        EXPECT_EQ(modals.shown(), QStringList(2, QStringLiteral("UnitHaisuiseiChoicePrintData")));
    }
}

// A design whose flags were saved all clear shows every box unchecked; single boxes
// follow their own flag.
TEST(PrintSelectionForm, BoxesShowTheFlagsAndSingleBoxesAreWrittenBack)
{
    DesignSession session;
    session.PrintCheck = PrintFlagsOfText(QString(31, QLatin1Char('f')));
    // Box numbers equal flag numbers without an offset, so this must tick CheckBox9 and no other.
    session.PrintCheck[9] = true;
    ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        for (int i = 1; i <= 30; ++i)
            EXPECT_EQ(dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox%1").arg(i))->isChecked(), i == 9) << i;
        // A click toggles: box 9 goes from checked to clear and box 30 from clear to checked,
        // which leaves flag 30 as the one set.
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox9"))->click();
        dialog.findChild<QCheckBox *>(QStringLiteral("CheckBox30"))->click();
        dialog.findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        return dialog.result();
    });
    runPrintSelection(session);
    PrintFlags expected{};
    expected[30] = true;
    EXPECT_EQ(session.PrintCheck, expected);
}

} // namespace
