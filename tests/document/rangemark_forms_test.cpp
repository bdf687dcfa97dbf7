#include "document/asfalt.h"
#include "document/kotsuzaiformlogic.h"
#include "document/zairyoformlogic.h"

#include "harness/gridtyping.h"
#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"

namespace {

using namespace zv::document;
using zv::platform::ScriptedDialogs;
using zv::platform::StringGrid;
using zv::platform::forms::StringGridView;

using MaterialRangeMarkTest = MasterDataTest;

// The number cells of the material forms take no range mark: "512_3" (typed for
// 512.3, "_" being near "." on a Japanese keyboard), "2.65_", "_", "1_2_3" and "＿" are
// refused with the message naming the cell, which keeps its value, so that nothing of
// the kind is saved into the material's file (the steps read such a text as 5123 or as
// nothing).  The standard values beside them are text and keep their ranges.
TEST_F(MaterialRangeMarkTest, NumberCellsRefuseTheRangeMark)
{
    AsfaltFormLogic binder;
    ShinkotsuzaiFormLogic aggregate;
    IshikoFormLogic stone;
    struct Cell {
        const char *what;
        StringGrid &grid;
        int col;
        int row;
    };
    const Cell cells[] = {
        {"binder density", binder.SS1(), 1, 9},
        {"aggregate density", aggregate.SS2(), 1, 1},
        {"aggregate sieve", aggregate.SS1(), 1, 1},
        {"stone powder density", stone.SS1(), 1, 5},
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(c.what);
        StringGridView view;
        view.setGrid(&c.grid);
        view.show();
        c.grid.setCell(c.col, c.row, QStringLiteral("2.650"));
        for (const char16_t *typed : {u"512_3", u"2.65_", u"_2.65", u"_", u"1_2_3", u"＿", u"２．６５＿"}) {
            const QString text = QString::fromUtf16(typed);
            SCOPED_TRACE(text.toStdString());
            ScriptedDialogs dialogs;
            gridtyping::typeAndEnter(view, c.col, c.row, text);
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_TRUE(dialogs.calls()[0].text.contains(u'「' + text + QStringLiteral("」は数値として読めないため")))
                << dialogs.calls()[0].text.toStdString();
            EXPECT_EQ(c.grid.cell(c.col, c.row), QStringLiteral("2.650"));
        }
    }

    // What is saved is what the cells kept; the standard's range stays as typed.
    StringGridView view;
    view.setGrid(&binder.SS1());
    view.show();
    ScriptedDialogs dialogs;
    binder.newCommand();
    binder.setNameText(QStringLiteral("ストアス"));
    binder.setDateText(QStringLiteral("2020/01/10"));
    gridtyping::typeAndEnter(view, 1, 9, QStringLiteral("1.030"));
    gridtyping::typeAndEnter(view, 1, 9, QStringLiteral("1.03_0"));
    gridtyping::typeAndEnter(view, 3, 1, QStringLiteral("60_80"));
    EXPECT_EQ(dialogs.calls().size(), 1);
    ASSERT_TRUE(binder.saveCommand());
    TAsfalt saved;
    saved.setZairyoName(QStringLiteral("ストアス"));
    EXPECT_EQ(saved.Shikenchi[0][8], QStringLiteral("1.030"));
    EXPECT_EQ(saved.Kikakuchi[0], QStringLiteral("60_80"));
}

} // namespace
