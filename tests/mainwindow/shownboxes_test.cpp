#include "mainwindow/forms/step10_setteiassitunaiform.h"
#include "mainwindow/forms/step1415_sikenkekkaforms.h"
#include "mainwindow/forms/step1_kotsuzaihaigouritsuform.h"
#include "mainwindow/forms/step89_ketteihaigoforms.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"
#include "mainwindow/step89_ketteihaigo.h"

#include "harness/gridtyping.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "stepformfixture.h"

#include <QLineEdit>

#include <memory>

// The boxes and cells of the wizard steps that show a value the step never stores take
// no typing: what a user typed there would be gone at the next showing without a word.
namespace {

namespace mr = zv::platform::modalresult;
using gridtyping::sendKey;
using zv::mainwindow::KotsuzaiHaigouritsuLogic;
using zv::mainwindow::SaiyoHaigorituLogic;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;

class ShownBoxesTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        auto &rec = doc.IHaigosekkei;
        rec.KetteiHaigoAs = QStringLiteral("4.8");
        rec.KetteiHaigoKugeki = QStringLiteral("20.1");
        rec.KetteiHaigoTuuka = QStringLiteral("14.5");
        doc.Shinkotsuzai[0].assignName(QStringLiteral("6号砕石"));
        doc.Shinkotsuzai[0].RyudoD[8] = QStringLiteral("97.3"); // 13 mm
        doc.RKikaku.Kikakuchi[8] = QStringLiteral("95_100");
    }
};

// Types the text key by key into the box, as the user does.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->end(false);
    for (const QChar c : text)
        sendKey(edit, c.unicode(), QString(c));
}

// At step 8 "決定配合" the user types 4.8 over 設定バインダー量, goes on and comes back: the box
// takes none of it, so it shows the decided mix all along.
TEST_F(ShownBoxesTest, TheDecidedMixAtStep8TakesNoTyping)
{
    ScriptedModals modals;
    QStringList seen;
    for (int showing = 0; showing < 2; ++showing) {
        modals.push(pressAfter(QStringLiteral("BitBtn1"), [&seen](QDialog &form) {
            for (int i = 1; i <= 3; ++i) {
                auto *edit = form.findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(i));
                ASSERT_NE(edit, nullptr);
                EXPECT_TRUE(edit->isReadOnly()) << i;
                typeInto(edit, QStringLiteral("9"));
                seen << edit->text();
            }
        }));
        zv::mainwindow::forms::TFormHaisuiseiKetteiHaigo form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(seen, (QStringList{"4.8", "20.1", "14.5", "4.8", "20.1", "14.5"}));
    EXPECT_EQ(doc.IHaigosekkei.KetteiHaigoAs, QStringLiteral("4.8"));
}

// Every box that shows a value the step does not store is read-only; a box the step
// stores (step 10's theoretical maximum density) still takes typing.
TEST_F(ShownBoxesTest, BoxesShownButNotStoredAreReadOnly)
{
    struct Case {
        const char *step;
        std::function<std::unique_ptr<QDialog>()> make;
        QStringList readOnly;
        QStringList typed;
    };
    const Case cases[] = {
        {"9", [] { return std::make_unique<zv::mainwindow::forms::TFormHaisuiseiSaiyohaigoritu>(); }, {"Edit1"}, {}},
        {"10",
         [] { return std::make_unique<zv::mainwindow::forms::TFormHaisuiseiSetteiAsSitunai>(); },
         {"Edit1"},
         {"Edit2"}},
        {"15",
         [] { return std::make_unique<zv::mainwindow::forms::TFormHaisuiseiSikenKekkaMatome>(); },
         {"Edit1", "Edit2", "Edit3"},
         {}},
    };
    // Step 10 tells that the design has no adopted proportions to work a density out of.
    zv::platform::ScriptedDialogs dialogs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        std::unique_ptr<QDialog> form = c.make();
        form->show();
        for (const QString &name : c.readOnly) {
            auto *edit = form->findChild<QLineEdit *>(name);
            ASSERT_NE(edit, nullptr) << name.toStdString();
            const QString shown = edit->text();
            EXPECT_TRUE(edit->isReadOnly()) << name.toStdString();
            typeInto(edit, QStringLiteral("7"));
            EXPECT_EQ(edit->text(), shown) << name.toStdString();
        }
        for (const QString &name : c.typed) {
            auto *edit = form->findChild<QLineEdit *>(name);
            ASSERT_NE(edit, nullptr) << name.toStdString();
            EXPECT_FALSE(edit->isReadOnly()) << name.toStdString();
        }
        form->hide();
    }
}

// The gradation cells of steps 1 and 9 show the materials' tested gradations, which
// neither step stores: only the proportions take typing, and a key in a gradation cell
// opens no editor.
TEST_F(ShownBoxesTest, OnlyTheProportionsOfSteps1And9TakeTyping)
{
    KotsuzaiHaigouritsuLogic step1;
    step1.CopyToForm(doc);
    SaiyoHaigorituLogic step9;
    step9.MakeSS(doc);
    struct Grid {
        const char *step;
        const StringGrid &grid;
        int lastProportionRow;
    };
    const Grid grids[] = {{"1", step1.SS1(), 3}, {"9", step9.SS1(), 1}};
    for (const Grid &g : grids) {
        SCOPED_TRACE(g.step);
        for (int row = 1; row < g.grid.rowCount(); ++row)
            for (int col = 1; col < g.grid.colCount(); ++col)
                EXPECT_EQ(g.grid.isCellEditable(col, row), row <= g.lastProportionRow) << col << "," << row;
    }

    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn1"), [](QDialog &form) { // "<戻る"
        auto *view = form.findChild<StringGridView *>(QStringLiteral("SS1"));
        ASSERT_NE(view, nullptr);
        StringGrid &grid = view->grid();
        const int row = grid.realRow(4); // the first sieve shown
        const QString shown = grid.cell(1, row);
        view->setFocus();
        grid.setCurrentCell(1, row);
        sendKey(view, '5', QStringLiteral("5"));
        EXPECT_EQ(view->viewport()->findChild<QLineEdit *>(), nullptr);
        EXPECT_EQ(grid.cell(1, row), shown);
        // A proportion cell still takes typing.
        gridtyping::typeAndEnter(*view, 1, 1, QStringLiteral("12.5"));
        EXPECT_EQ(grid.cell(1, 1), QStringLiteral("12.5"));
    }));
    zv::mainwindow::forms::TfKotsuzaiHaigouritsu form;
    EXPECT_EQ(form.showModal(), mr::Yes);
}

} // namespace
