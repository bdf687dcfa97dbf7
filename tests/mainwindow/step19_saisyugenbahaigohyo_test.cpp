/*
 * Checks the final site mix table, which takes over the table of step 17 and rounds its bin
 * weights to a chosen number of decimals. The fixture fills the step 17 table and points the
 * global data path at a temporary folder. The logic tests load, initialise, set the precision,
 * then either recalculate and read the grid or store through Next, which also writes a .KGoz file.
 * The last test drives the same path through the form's buttons. Displayed weights are rounded,
 * while the stored table keeps the step 17 texts.
 */
#include "mainwindow/forms/step19_saisyugenbahaigohyoform.h"
#include "mainwindow/step19_saisyugenbahaigohyo.h"

#include "document/datapath.h"
#include "platform/error.h"
#include "stepformfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

namespace mr = zv::platform::modalresult;
using zv::mainwindow::SaisyuGenbaHaigoHyoLogic;
using zv::mainwindow::forms::TFormHaisuiseiSaisyuGenbaHaigoHyo;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;

// The site mix table of step 17 with the default weighing order: bins "1号" 570.38 kg
// and "2号" 1214.5 kg, stone powder 1 96 kg, binder 94 kg and modifier 6 kg.
class SaisyuGenbaHaigoHyoTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        // Next writes its file under this global path, so it must point at the temporary folder
        // before a test stores anything.
        zv::document::DataPath = data.path();
        auto &table = doc.IHaigosekkei.GenbaHaigoHyo;
        // Weighing order per table entry: the eight bins, then four fillers counted backwards (4
        // to 1), then binder, modifier and additive as 1 to 3. The total has none.
        const char *order[] = {"1", "2", "3", "4", "5", "6", "7", "8", "4", "3", "1", "2", "1", "2", "3", ""};
        for (size_t e = 0; e < table.size(); ++e)
            table[e].KeiryoJun = QString::fromLatin1(order[e]);
        // These assignments replace whole entries, order number included, so the last field must
        // repeat the number from the list above. Entries not assigned here keep an order number
        // and nothing else.
        table[0] = {"1号", "30.0", "", "28.5", "570.38", "570.38", "1"};
        table[1] = {"2号", "64.0", "", "60.8", "1214.5", "1784.88", "2"};
        table[10] = {"石粉", "5.0", "", "4.8", "96.00", "96.00", "1"};
        table[12] = {"ストアス", "", "", "4.7", "94.00", "94.00", "1"};
        table[13] = {"改質剤", "", "", "0.3", "6.00", "100.00", "2"};
        table[15] = {"合計", "99.0", "", "99.1", "1980.88", "1980.88", ""};
    }
    void TearDown() override
    {
        // The path is global and would otherwise carry over into later tests.
        zv::document::DataPath.clear();
        StepFormTest::TearDown();
    }

    zv::testing::TempDataFolder data;
};

TEST_F(SaisyuGenbaHaigoHyoTest, LongNamesAndTheWeighingOrderShowWhole)
{
    const QString name = QStringLiteral("高粘度改質アスファルトH型");
    // The name goes into the final table's binder entry, not into that of step 17.
    doc.IHaigosekkei.SaisyuGenbaHaigoHyo[12] = {name, "", "", "4.7", "94.00", "94.00", "1"};
    expectGridsShowWhole<TFormHaisuiseiSaisyuGenbaHaigoHyo>(name, 1, {QStringLiteral("SS1"), QStringLiteral("SS2")});
}

TEST_F(SaisyuGenbaHaigoHyoTest, NeverStoredTableShowsOnlyTheRoundedBinWeights)
{
    SaisyuGenbaHaigoHyoLogic logic;
    logic.LoadGenbaHaigo(doc); // precision 0 as stored
    const StringGrid &ss1 = logic.SS1();
    EXPECT_EQ(ss1.cell(5, 6), QStringLiteral("570"));
    // 1214.5 rounds up at the half; rounding halves to even would give 1214.
    EXPECT_EQ(ss1.cell(5, 7), QStringLiteral("1215"));
    EXPECT_EQ(ss1.cell(6, 6), QString()); // no order numbers, no cumulative weights
    EXPECT_EQ(ss1.cell(5, 18), QString());
    // Sum of the rounded bins, 570 + 1215. The powder, binder and modifier of step 17 are not in
    // it, and the total has two decimals even at precision 0.
    EXPECT_EQ(ss1.cell(5, 25), QStringLiteral("1785.00"));
}

TEST_F(SaisyuGenbaHaigoHyoTest, PrecisionRoundsBinWeightsAndCumulation)
{
    struct Case {
        int precision;
        // 0 accumulates the modifier onto the binder (94 + 6 = 100.00), 1 gives it its own weight
        // (6.00).
        int binderOwn;
        QStringList bins; // weights and cumulative weights of rows 6 and 7
        const char *modifier;
    };
    const Case cases[] = {
        {0, 0, {"570", "570", "1215", "1785"}, "100.00"},
        {1, 0, {"570.4", "570.4", "1214.5", "1784.9"}, "100.00"},
        {2, 1, {"570.38", "570.38", "1214.50", "1784.88"}, "6.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.precision);
        doc.IHaigosekkei.GenbaHaigoHyoAsfaltRuiseki = c.binderOwn;
        SaisyuGenbaHaigoHyoLogic logic;
        logic.LoadGenbaHaigo(doc);
        logic.Initialise(doc);
        // Set after loading, which starts from the stored precision.
        logic.setPrecision(c.precision);
        logic.CalcGenbaHaigo(doc);
        const StringGrid &ss1 = logic.SS1();
        // The cumulative weight adds the rounded weights: 570.4 + 1214.5 = 1784.9 at one decimal,
        // 570 + 1215 = 1785 at none.
        EXPECT_EQ((QStringList{ss1.cell(5, 6), ss1.cell(6, 6), ss1.cell(5, 7), ss1.cell(6, 7)}), c.bins);
        // Fillers and binder each start their own cumulation instead of continuing that of the
        // bins, and the precision leaves their two decimals alone.
        EXPECT_EQ(ss1.cell(6, 18), QStringLiteral("96.00"));
        EXPECT_EQ(ss1.cell(6, 21), QStringLiteral("94.00"));
        EXPECT_EQ(ss1.cell(6, 22), QString::fromLatin1(c.modifier));
    }
}

// Older versions stored the weighed masses with thousands commas: the final table
// takes them as the masses they are, and its cumulative weights and total add them.
TEST_F(SaisyuGenbaHaigoHyoTest, WeighedMassesWithThousandsCommasAreTheirMasses)
{
    auto &table = doc.IHaigosekkei.GenbaHaigoHyo;
    table[1].Keiryo = QStringLiteral("1,214.5");
    table[1].Kiroku = QStringLiteral("1,784.88");
    SaisyuGenbaHaigoHyoLogic logic;
    logic.LoadGenbaHaigo(doc);
    logic.Initialise(doc);
    logic.setPrecision(1);
    logic.CalcGenbaHaigo(doc);
    const StringGrid &ss1 = logic.SS1();
    EXPECT_EQ((QStringList{ss1.cell(5, 7), ss1.cell(6, 7)}), (QStringList{"1214.5", "1784.9"}));
    // 570.4 + 1214.5 + 96 + 94 + 6; the rounded bin weights enter the total, so it differs from
    // step 17's 1980.88.
    EXPECT_EQ(ss1.cell(5, 25), QStringLiteral("1980.90"));
}

TEST_F(SaisyuGenbaHaigoHyoTest, InitialiseThenStoreKeepsTheStep17TableUnrounded)
{
    SaisyuGenbaHaigoHyoLogic logic;
    logic.LoadGenbaHaigo(doc);
    logic.Initialise(doc);
    logic.setPrecision(2);
    logic.Next(doc, QStringLiteral("配合A"));
    EXPECT_EQ(doc.IHaigosekkei.SaisyuGenbaHaigoHyo, doc.IHaigosekkei.GenbaHaigoHyo);
    EXPECT_EQ(doc.IHaigosekkei.SaisyuGenbaHaigoHyoKeiryoKeta, 2);
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("配合A.KGoz"))).isFile());

    // A fresh document, so the value below can only come from the file. It reads "1214.5", not the
    // "1214.50" displayed at precision 2.
    zv::document::TLumivex loaded;
    loaded.LoadGozaiName(QStringLiteral("配合A"));
    EXPECT_EQ(loaded.IHaigosekkei.SaisyuGenbaHaigoHyo[1].Keiryo, QStringLiteral("1214.5"));
}

TEST_F(SaisyuGenbaHaigoHyoTest, NextRefusesNamesThatCannotBeFileNames)
{
    SaisyuGenbaHaigoHyoLogic logic;
    logic.LoadGenbaHaigo(doc);
    logic.Initialise(doc);
    for (const QString &name : {QString(), QStringLiteral(" "), QStringLiteral("a/b"), QStringLiteral("..")}) {
        SCOPED_TRACE(name.toStdString());
        // The name is refused before the document is touched, so the final table stays empty after
        // each attempt.
        EXPECT_THROW(logic.Next(doc, name), zv::platform::Error);
        EXPECT_EQ(doc.IHaigosekkei.SaisyuGenbaHaigoHyo[0].Name, QString()); // nothing stored
    }
    EXPECT_TRUE(QDir(data.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SaisyuGenbaHaigoHyoTest, FormRecomputesOnTheUpDownOnlyAndSavesOnNext)
{
    zv::document::session().mixtureName = QStringLiteral("配合B");
    ScriptedModals modals;
    QStringList seen;
    // The steps are used in the order pushed: the first form is left with BitBtn2 and saves
    // nothing, the second with BitBtn1.
    modals.push(pressAfter(QStringLiteral("BitBtn2")));
    modals.push(pressAfter(QStringLiteral("BitBtn1"), [&](QDialog &f) {
        auto &form = static_cast<TFormHaisuiseiSaisyuGenbaHaigoHyo &>(f);
        f.findChild<QAbstractButton *>(QStringLiteral("UpDown1Up"))->click();
        seen << form.logic().SS1().cell(5, 6);
        auto *edit = f.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        edit->setText(QStringLiteral("2"));
        // setText does not emit editingFinished, so the test emits it as leaving the field would.
        // The grid still shows 570.4 afterwards, yet the typed 2 is the precision that gets
        // stored.
        emit edit->editingFinished();
        seen << form.logic().SS1().cell(5, 6);
        f.findChild<QAbstractButton *>(QStringLiteral("BitBtn3"))->click();
    }));
    {
        TFormHaisuiseiSaisyuGenbaHaigoHyo form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    EXPECT_FALSE(QFileInfo(data.filePath(QStringLiteral("配合B.KGoz"))).exists());
    {
        TFormHaisuiseiSaisyuGenbaHaigoHyo form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    // The session outlives this test, so its mixture name is cleared again.
    zv::document::session().mixtureName.clear();
    EXPECT_EQ(seen, (QStringList{"570.4", "570.4"}));
    EXPECT_EQ(doc.IHaigosekkei.SaisyuGenbaHaigoHyoKeiryoKeta, 2);
    // The step 17 text is stored, not the 570.4 on display.
    EXPECT_EQ(doc.IHaigosekkei.SaisyuGenbaHaigoHyo[0].Keiryo, QStringLiteral("570.38"));
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("配合B.KGoz"))).isFile());
    EXPECT_EQ(modals.pendingSteps(), 0);
}

} // namespace
