#include "mainwindow/forms/step17_genbahaigohyoform.h"
#include "mainwindow/step17_genbahaigohyo.h"

#include "platform/dialogs.h"
#include "stepformfixture.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace {

namespace mr = zv::platform::modalresult;
using zv::mainwindow::GenbaHaigoHyoLogic;
using zv::mainwindow::forms::TFormHaisuiseiGenbaHaigoHyo;
using zv::platform::StringGrid;
using zv::platform::forms::ScriptedModals;

// Binder content 5.0 (modifier 0.3 of it), batch 2000 kg.  Bins "1号" 30.0 and "2号"
// 60.0, "3号" without a proportion, stone powder "石粉" 5.0 and pigment "顔料" 1.0.
// Shares: 28.5, 57.0, none, 4.8 and 1.0, binder 4.700 and modifier 0.3: 96.3, so "2号"
// takes 3.7 more (60.7).
class GenbaHaigoHyoTest : public StepFormTest {
protected:
    void SetUp() override
    {
        StepFormTest::SetUp();
        doc.Plant.Batch = QStringLiteral("2000");
        doc.Plant.BinName[0] = {
            QStringLiteral("1号"), QStringLiteral("2号"), QStringLiteral("3号"), QString(), QString(), QString()};
        doc.Ishiko[0].assignName(QStringLiteral("石粉"));
        doc.Ganryo.assignName(QStringLiteral("顔料"));
        doc.Asfalt.assignName(QStringLiteral("ストアス"));
        doc.Kai.assignName(QStringLiteral("改質剤"));
        doc.Ten.assignName(QStringLiteral("添加剤"));
        auto &rec = doc.IHaigosekkei;
        rec.SekkeiAsRyo = QStringLiteral("5.0");
        rec.KaisituzaiHaigoRitu = QStringLiteral("0.3");
        const char *names[] = {"1号", "2号", "3号", "石粉", "顔料"};
        const char *proportions[] = {"30.0", "60.0", "", "5.0", "1.0"};
        for (size_t i = 0; i < 5; ++i) {
            rec.HotBinName[i] = QString::fromUtf8(names[i]);
            rec.HotBinHaigoritu[i] = QString::fromLatin1(proportions[i]);
        }
    }

    static QStringList row(const StringGrid &grid, int r)
    {
        QStringList out;
        for (int c = 1; c <= 6; ++c)
            out << grid.cell(c, r);
        return out;
    }
};

TEST_F(GenbaHaigoHyoTest, KeisanComputesSharesWeightsAndCumulativeWeights)
{
    struct Case {
        int binderChoice;
        const char *binder, *modifier;
    };
    for (const Case &c : {Case{0, "94.00", "100.00"}, Case{1, "94.00", "6.00"}}) {
        SCOPED_TRACE(c.binderChoice);
        GenbaHaigoHyoLogic logic;
        logic.CopyToForm(doc);
        logic.RadioGroup2 = c.binderChoice;
        logic.Keisan(doc);
        const StringGrid &ss1 = logic.SS1();
        EXPECT_EQ(row(ss1, 6), (QStringList{"1号", "30.0", "", "28.5", "570.00", "570.00"}));
        EXPECT_EQ(row(ss1, 7), (QStringList{"2号", "60.0", "", "60.7", "1214.00", "1784.00"}));
        EXPECT_EQ(row(ss1, 8), (QStringList{"3号", "", "", "", "", ""}));
        EXPECT_EQ(row(ss1, 9), (QStringList{"", "", "", "", "", ""}));
        // Fillers in the order stone powder 2, stone powder 1, the empty row, pigment.
        EXPECT_EQ(row(ss1, 17), (QStringList{"顔料", "1.0", "", "1.0", "20.00", "116.00"}));
        EXPECT_EQ(row(ss1, 18), (QStringList{"石粉", "5.0", "", "4.8", "96.00", "96.00"}));
        EXPECT_EQ(row(ss1, 21), (QStringList{"ストアス", "", "", "4.700", "94.00", QString::fromLatin1(c.binder)}));
        EXPECT_EQ(row(ss1, 22), (QStringList{"改質剤", "", "", "0.3", "6.00", QString::fromLatin1(c.modifier)}));
        EXPECT_EQ(row(ss1, 23), (QStringList{"添加剤", "", "", "", "", ""}));
        EXPECT_EQ(row(ss1, 25), (QStringList{"合計", "96.0", "", "100.0", "2000.00", "2000.00"}));
    }
}

// The plant's batch mass is read as stored: typed full-width it is the same mass; one
// that is no number gives no weights (not weights of 0), and the step names it.
TEST_F(GenbaHaigoHyoTest, BatchMassAsStored)
{
    doc.Plant.assignName(QStringLiteral("第一工場"));
    doc.Plant.Batch = QStringLiteral("２，０００");
    GenbaHaigoHyoLogic logic;
    logic.CopyToForm(doc);
    logic.Keisan(doc);
    EXPECT_EQ(row(logic.SS1(), 6), (QStringList{"1号", "30.0", "", "28.5", "570.00", "570.00"}));
    EXPECT_EQ(logic.notice(), QString());

    doc.Plant.Batch = QStringLiteral("2,0000");
    logic.Keisan(doc);
    EXPECT_EQ(row(logic.SS1(), 6), (QStringList{"1号", "30.0", "", "28.5", "", ""}));
    EXPECT_EQ(logic.SS1().cell(5, 21), QString());
    EXPECT_TRUE(logic.notice().contains(QStringLiteral("プラント「第一工場」のバッチ計量値「2,0000」")))
        << logic.notice().toStdString();

    zv::platform::ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn1")));
    {
        TFormHaisuiseiGenbaHaigoHyo form;
        form.showModal();
    }
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, logic.notice());
}

// A binder content or modifier proportion that is no number (an older file's "5.0 %")
// gives no table worked out from 0: the stored table stays as it was, and the step
// names the value.
TEST_F(GenbaHaigoHyoTest, BinderContentThatIsNoNumberKeepsTheStoredTable)
{
    auto &rec = doc.IHaigosekkei;
    rec.GenbaHaigoHyo[0] = {"1号", "30.0", "", "28.5", "570.00", "570.00", "1"};
    rec.GenbaHaigoHyo[12] = {"ストアス", "", "", "4.700", "94.00", "94.00", "1"};
    rec.GenbaHaigoHyo[15] = {"合計", "30.0", "", "33.2", "664.00", "664.00", ""};
    const struct {
        const char *binder, *modifier, *named;
    } cases[] = {
        {"5.0 %", "0.3", "設計アスファルト量「5.0 %」"},
        {"5,0", "0.3", "設計アスファルト量「5,0」"},
        {"5.0", "x", "改質剤配合率「x」"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.binder + std::string(" / ") + c.modifier);
        rec.SekkeiAsRyo = QString::fromUtf8(c.binder);
        rec.KaisituzaiHaigoRitu = QString::fromUtf8(c.modifier);
        GenbaHaigoHyoLogic logic;
        logic.CopyToForm(doc);
        logic.Keisan(doc);
        EXPECT_EQ(row(logic.SS1(), 6), (QStringList{"1号", "30.0", "", "28.5", "570.00", "570.00"}));
        EXPECT_EQ(row(logic.SS1(), 21), (QStringList{"ストアス", "", "", "4.700", "94.00", "94.00"}));
        EXPECT_TRUE(logic.notice().contains(QString::fromUtf8(c.named))) << logic.notice().toStdString();
        const auto stored = rec.GenbaHaigoHyo;
        logic.CopyFromForm(doc);
        for (std::size_t e = 0; e < stored.size(); ++e) {
            const auto texts = [](const zv::document::TIGenbaHaigoHyo &t) {
                return QStringList{t.Name, t.HaigoA, t.HaigoB, t.KongoHaigo, t.Keiryo, t.Kiroku, t.KeiryoJun};
            };
            EXPECT_EQ(texts(rec.GenbaHaigoHyo[e]), texts(stored[e])) << e;
        }
    }
}

TEST_F(GenbaHaigoHyoTest, WeighingOrderAndBinderWithoutModifier)
{
    doc.Kai.assignName(QString());
    GenbaHaigoHyoLogic logic;
    logic.CopyToForm(doc);
    // "2号" weighed first, an order number out of range and one that is no number.
    logic.SS2().setCell(1, 2, QStringLiteral("2"));
    logic.SS2().setCell(1, 3, QStringLiteral("9"));
    logic.SS2().setCell(1, 4, QStringLiteral("x"));
    logic.SS2().setCell(1, 5, QStringLiteral("1"));
    logic.Keisan(doc);
    const StringGrid &ss1 = logic.SS1();
    // Without a modifier the binder's share 5.0 − 0.3 has one decimal, the shares make
    // 96.0 and "2号" takes 4.0 more (61.0, 1220 kg).
    EXPECT_EQ(ss1.cell(4, 21), QStringLiteral("4.7"));
    EXPECT_EQ(ss1.cell(1, 22), QString());
    EXPECT_EQ(ss1.cell(4, 22), QString());
    EXPECT_EQ(ss1.cell(6, 7), QStringLiteral("1220.00"));
    EXPECT_EQ(ss1.cell(6, 6), QStringLiteral("1790.00"));
    EXPECT_EQ(ss1.cell(6, 21), QStringLiteral("94.00"));
    EXPECT_EQ(ss1.cell(4, 25), QStringLiteral("100.0"));
}

// A long binder name is read whole at the grid's font, and the weighing order beside
// the table shows its column.
TEST_F(GenbaHaigoHyoTest, LongNamesAndTheWeighingOrderShowWhole)
{
    const QString name = QStringLiteral("高粘度改質アスファルトH型");
    doc.Asfalt.assignName(name);
    expectGridsShowWhole<TFormHaisuiseiGenbaHaigoHyo>(name, 1, {QStringLiteral("SS1"), QStringLiteral("SS2")});
}

TEST_F(GenbaHaigoHyoTest, FormStoresOnNextOnly)
{
    auto &rec = doc.IHaigosekkei;
    rec.GenbaHaigoHyoAsfaltRuiseki = 0;
    ScriptedModals modals;
    modals.push(pressAfter(QStringLiteral("BitBtn2")));
    modals.push(pressAfter(QStringLiteral("BitBtn1"),
                           [](QDialog &f) { f.findChild<QRadioButton *>(QStringLiteral("RadioGroup21"))->click(); }));
    {
        TFormHaisuiseiGenbaHaigoHyo form;
        EXPECT_EQ(form.showModal(), mr::Yes);
    }
    EXPECT_EQ(rec.GenbaHaigoHyo[0].Name, QString());
    {
        TFormHaisuiseiGenbaHaigoHyo form;
        EXPECT_EQ(form.showModal(), mr::Ok);
    }
    EXPECT_EQ(rec.GenbaHaigoHyoAsfaltRuiseki, 1);
    EXPECT_EQ(rec.GenbaHaigoHyoSaiseiRuiseki, 0);
    const zv::document::TIGenbaHaigoHyo bin2{"2号", "60.0", "", "60.7", "1214.00", "1784.00", "2"};
    EXPECT_EQ(rec.GenbaHaigoHyo[1], bin2);
    EXPECT_EQ(rec.GenbaHaigoHyo[9].KeiryoJun, QStringLiteral("3")); // pigment row beside "3"
    EXPECT_EQ(rec.GenbaHaigoHyo[12].Kiroku, QStringLiteral("94.00"));
    EXPECT_EQ(rec.GenbaHaigoHyo[13].Kiroku, QStringLiteral("6.00")); // own weight after "No"
    EXPECT_EQ(rec.GenbaHaigoHyo[15].Name, QStringLiteral("合計"));
    EXPECT_EQ(rec.GenbaHaigoHyo[15].KeiryoJun, QString());
    EXPECT_EQ(modals.pendingSteps(), 0);
}

} // namespace
