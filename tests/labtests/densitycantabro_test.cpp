#include "labtests/kantaburosikenkekka.h"

#include "document/masterdatafixture.h"
#include "labtestdesign.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"

namespace {

using zv::document::TLumivex;
using zv::labtests::DareRyoikiKeisan;
using zv::labtests::KantaburoSikenKekkaLogic;
using zv::platform::StringGrid;

using DensityCantabroTest = MasterDataTest;

// Pages of gradation g: binder content and air-void ratio of the Cantabro test (and of
// the density test, when given), page by page; an empty text leaves the field empty.
struct Page {
    const char *AsRyo;
    const char *voids;
    const char *densityVoids = "";
};

void setPages(TLumivex &doc, int g, std::initializer_list<Page> pages)
{
    int k = 0;
    for (const Page &p : pages) {
        doc.IHaigosekkei.KantaburoSiken[g].SikenData[k].AsRyo = QString::fromUtf8(p.AsRyo);
        doc.IHaigosekkei.KantaburoSiken[g].SikenData[k].Kugekiritu = QString::fromUtf8(p.voids);
        doc.IHaigosekkei.MitudoSiken_Data[g][k].KugekiRitsu = QString::fromUtf8(p.densityVoids);
        ++k;
    }
}

struct RegionCase {
    const char *what;
    std::initializer_list<Page> pages;
    bool densityVoids;
    std::array<const char *, 3> As; // empty texts: no region
};

TEST(DensityCantabroRegionTest, LineAndRegion)
{
    // Void ratio = 35 − 3 × binder content; the target 20 gives 19, 20 and 21 at 5.33,
    // 5.0 and 4.67.
    const RegionCase cases[] = {
        {"three points on a line", {{"4.0", "23.0"}, {"4.5", "21.5"}, {"5.0", "20.0"}}, false, {"5.3", "5.0", "4.7"}},
        {"the density test's void ratios",
         {{"4.0", "1.0", "23.0"}, {"4.5", "2.0", "21.5"}, {"5.0", "3.0", "20.0"}},
         true,
         {"5.3", "5.0", "4.7"}},
        {"a page without binder content between measured pages",
         {{"4.0", "23.0"}, {"4.5", "21.5"}, {"", "99.0"}, {"5.0", "20.0"}},
         false,
         {"5.3", "5.0", "4.7"}},
        {"a proposed page never measured",
         {{"4.0", "23.0"}, {"4.5", "21.5"}, {"5.0", "20.0"}, {"5.5", ""}},
         false,
         {"5.3", "5.0", "4.7"}},
        {"least squares through scattered points",
         {{"4.0", "24.0"}, {"4.5", "21.0"}, {"5.0", "20.0"}},
         false, // 39.667 − 4X
         {"5.2", "4.9", "4.7"}},
        {"one page", {{"5.0", "20.0"}}, false, {"", "", ""}},
        {"one binder content twice", {{"5.0", "20.0"}, {"5.0", "22.0"}}, false, {"", "", ""}},
        {"flat line", {{"4.0", "20.0"}, {"5.0", "20.0"}}, false, {"", "", ""}},
        {"equal void ratios at three binder contents",
         {{"4.2", "19.3"}, {"4.5", "19.3"}, {"4.8", "19.3"}},
         false,
         {"", "", ""}},
        // A slope below 1e-9 % per % never reaches another void ratio at a binder content
        // that means anything; the correlation chart counts it flat as well.
        {"a slope of 5e-10", {{"1.0", "0.5"}, {"50.0", "0.5000000245"}}, false, {"", "", ""}},
        {"malformed binder contents", {{"x", "20.0"}, {"-1", "22.0"}, {"5.0", "20.0"}}, false, {"", "", ""}},
        // A void ratio stored as no number is none: a 0 would pull the line far down.
        {"a void ratio that is no number",
         {{"4.0", "23.0"}, {"4.5", "x"}, {"5.0", "20.0"}},
         false,
         {"5.3", "5.0", "4.7"}},
        {"the density test's void ratio no number",
         {{"4.0", "1.0", "23.0"}, {"4.5", "2.0", "21,5"}, {"5.0", "3.0", "20.0"}},
         true,
         {"5.3", "5.0", "4.7"}},
        {"a void ratio of a lone \"-\"",
         {{"4.0", "23.0"}, {"4.5", "-"}, {"5.0", "20.0"}},
         false,
         {"5.3", "5.0", "4.7"}},
        {"two pages, one void ratio no number", {{"4.0", "23.0"}, {"4.5", "x"}}, false, {"", "", ""}},
    };
    for (const RegionCase &c : cases) {
        TLumivex doc = labTestDesign();
        doc.MKugeki = QStringLiteral("20");
        setPages(doc, 1, c.pages);
        const auto region = DareRyoikiKeisan(doc, 1, c.densityVoids);
        const bool valid = *c.As[0] != 0;
        EXPECT_EQ(region.valid, valid) << c.what;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(region.As[k], QString::fromUtf8(c.As[k])) << c.what << " " << k;
            EXPECT_EQ(region.Kugeki[k], valid ? QString::number(19 + k) + QStringLiteral(".0") : QString())
                << c.what << " " << k;
        }
    }
}

// "次へ >" stores the remark and the choice and derives the region of every gradation,
// whatever another one gives.
TEST_F(DensityCantabroTest, NextStoresRemarkChoiceAndRegion)
{
    TLumivex doc = labTestDesign();
    doc.MKugeki = QStringLiteral("17");
    auto &rec = doc.IHaigosekkei;
    setPages(doc, 0, {{"4.0", "20.0", "20.0"}, {"5.0", "17.0", "18.0"}});
    setPages(doc, 1, {{"5.0", "20.0", "17.0"}});
    rec.DareRyoikiAs[1] = {QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old")};
    rec.DareRyoikiKugeki[1] = rec.DareRyoikiAs[1];

    KantaburoSikenKekkaLogic step(&doc);
    step.formShown();
    step.Memo2 = {QStringLiteral("一"), QString(), QStringLiteral("三")};
    step.nextCommand();
    EXPECT_EQ(rec.KantaburoSikenkekkaBikou, QStringLiteral("一\t\t三\t"));
    EXPECT_EQ(rec.KantaburoSikenkekka_MitudoSikenKugekiCheck, QStringLiteral("カンタブロ試験"));
    // 32 − 3X: 16, 17 and 18 % at 5.3, 5.0 and 4.7.
    EXPECT_EQ(rec.DareRyoikiKugeki[0], (zv::document::Texts<3>{"16.0", "17.0", "18.0"}));
    EXPECT_EQ(rec.DareRyoikiAs[0], (zv::document::Texts<3>{"5.3", "5.0", "4.7"}));
    EXPECT_EQ(rec.DareRyoikiAs[1], (zv::document::Texts<3>{}));
    EXPECT_EQ(rec.DareRyoikiKugeki[1], (zv::document::Texts<3>{}));
    EXPECT_EQ(rec.DareRyoikiAs[2], (zv::document::Texts<3>{}));

    // The user ticks the box: stored at once, the grids show the density test's voids,
    // and the next region is fitted to them (28 − 2X: 6.0, 5.5, 5.0).
    step.checkBoxClicked(true);
    EXPECT_EQ(rec.KantaburoSikenkekka_MitudoSikenKugekiCheck, QStringLiteral("密度試験"));
    EXPECT_EQ(step.resultGrid(0).cell(1, 1), QStringLiteral("20.0"));
    EXPECT_EQ(step.resultGrid(0).cell(1, 2), QStringLiteral("18.0"));
    step.nextCommand();
    EXPECT_EQ(rec.DareRyoikiAs[0], (zv::document::Texts<3>{"6.0", "5.5", "5.0"}));
}

// A stored void ratio that is no number takes no part in the fit.  The step names it
// when it shows, with the test, the gradation and the page's binder content, in one box
// with the densities it cannot read, and names the void ratios it adopts when the user
// ticks or unticks the box.  An empty void ratio, a lone "-" and a page without a binder
// content are named by no one; the grid shows what is stored.
TEST_F(DensityCantabroTest, VoidRatiosThatAreNoNumberAreNamed)
{
    zv::platform::ScriptedDialogs dialogs;
    TLumivex doc = labTestDesign();
    doc.MKugeki = QStringLiteral("20");
    auto &rec = doc.IHaigosekkei;
    setPages(
        doc, 0,
        {{"4.0", "23.0", "23.0"}, {"4.5", "x", "21.5"}, {"5.0", "20.0", "20.0"}, {"", "y", "y"}, {"5.5", "-", ""}});
    setPages(doc, 2, {{"4.0", "23.0", "23.0"}, {"4.5", "21.5", "21,5"}, {"5.0", "20.0", "20.0"}});
    rec.SaiyoMitsudo[1] = QStringLiteral("2.65g");
    const QString head = QStringLiteral("次の値は数値として読めないため、計算に使っていません。"
                                        "登録されている値を数値（1.03 など）に直してください。\n");

    KantaburoSikenKekkaLogic step(&doc);
    step.formShown();
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.calls()[0].text,
              head + QStringLiteral("骨材「細砂」の採用密度「2.65g」\n"
                                    "カンタブロ試験（下方粒度）のバインダー量4.5％の空隙率「x」"));
    EXPECT_EQ(step.resultGrid(0).cell(1, 2), QStringLiteral("x"));
    step.nextCommand();
    for (int g : {0, 2})
        EXPECT_EQ(rec.DareRyoikiAs[g], (zv::document::Texts<3>{"5.3", "5.0", "4.7"})) << g;

    step.checkBoxClicked(true);
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text,
              head + QStringLiteral("密度試験（上方粒度）のバインダー量4.5％の空隙率「21,5」"));
    step.nextCommand();
    for (int g : {0, 2})
        EXPECT_EQ(rec.DareRyoikiAs[g], (zv::document::Texts<3>{"5.3", "5.0", "4.7"})) << g;

    doc.Teion = true;
    step.checkBoxClicked(false);
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[2].text,
              head + QStringLiteral("低温カンタブロ試験（下方粒度）のバインダー量4.5％の空隙率「x」"));

    // Every void ratio a number: nothing to name.
    rec.SaiyoMitsudo[1] = QStringLiteral("2.65");
    rec.KantaburoSiken[0].SikenData[1].Kugekiritu = QStringLiteral("21.5");
    step.formShown();
    step.checkBoxClicked(false);
    EXPECT_EQ(dialogs.calls().size(), 3);
}

// A target void ratio that is no number ("20 %", "x") gives no region: not one around
// 0 % (void ratios −1.0, 0.0 and 1.0 at binder contents far beyond the measured ones).
// The step names it when it shows, and "次へ >" keeps the regions stored; an empty target
// names nothing and leaves the regions empty.
TEST_F(DensityCantabroTest, ATargetVoidRatioThatIsNoNumberGivesNoRegion)
{
    const QString head = QStringLiteral("次の値は数値として読めないため、計算に使っていません。"
                                        "登録されている値を数値（1.03 など）に直してください。\n");
    for (const char *target : {"20 %", "x", "-", ""}) {
        SCOPED_TRACE(target);
        zv::platform::ScriptedDialogs dialogs;
        TLumivex doc = labTestDesign();
        doc.MKugeki = QString::fromUtf8(target);
        auto &rec = doc.IHaigosekkei;
        setPages(doc, 0, {{"4.0", "23.0"}, {"4.5", "21.5"}, {"5.0", "20.0"}});
        const zv::document::Texts<3> storedAs{"5.3", "5.0", "4.8"};
        const zv::document::Texts<3> storedVoids{"19.0", "20.0", "21.0"};
        rec.DareRyoikiAs[0] = storedAs;
        rec.DareRyoikiKugeki[0] = storedVoids;

        EXPECT_FALSE(DareRyoikiKeisan(doc, 0, false).valid);
        KantaburoSikenKekkaLogic step(&doc);
        step.formShown();
        const bool named = *target != 0 && QString::fromUtf8(target) != QStringLiteral("-");
        if (named) {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].text,
                      head + QStringLiteral("目標空隙率「%1」").arg(QString::fromUtf8(target)));
        } else {
            EXPECT_TRUE(dialogs.calls().empty());
        }
        step.nextCommand();
        EXPECT_EQ(rec.DareRyoikiAs[0], named ? storedAs : zv::document::Texts<3>{});
        EXPECT_EQ(rec.DareRyoikiKugeki[0], named ? storedVoids : zv::document::Texts<3>{});
    }

    // With the target read, the same pages give the region around it.
    TLumivex doc = labTestDesign();
    doc.MKugeki = QStringLiteral("20");
    setPages(doc, 0, {{"4.0", "23.0"}, {"4.5", "21.5"}, {"5.0", "20.0"}});
    const auto region = DareRyoikiKeisan(doc, 0, false);
    EXPECT_EQ(region.Kugeki, (std::array<QString, 3>{"19.0", "20.0", "21.0"}));
    EXPECT_EQ(region.As, (std::array<QString, 3>{"5.3", "5.0", "4.7"}));
}

// The grids and the memo as the step opens.
TEST_F(DensityCantabroTest, ShownFromTheDesign)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    rec.KantaburoSiken[2].SikenData[9].AsRyo = QStringLiteral("6.0");
    rec.KantaburoSiken[2].SikenData[9].Kugekiritu = QStringLiteral("15.5");
    rec.KantaburoSiken[2].SikenData[9].HeikinSonsituryo = QStringLiteral("7.5");
    rec.MitudoSiken_Data[2][9].KugekiRitsu = QStringLiteral("16.0");

    KantaburoSikenKekkaLogic step(&doc);
    const StringGrid &g = step.resultGrid(2);
    EXPECT_EQ(g.colCount(), 3);
    EXPECT_EQ(g.rowCount(), 11);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.cell(2, 0), QStringLiteral("ｶﾝﾀﾌﾞﾛ損失量"));
    // The results of the two sheets are shown only: no cell takes typing or paste.
    for (int gradation = 0; gradation < 3; ++gradation)
        for (int row = 0; row < g.rowCount(); ++row)
            for (int col = 0; col < g.colCount(); ++col) {
                EXPECT_FALSE(step.resultGrid(gradation).isCellEditable(col, row)) << col << "," << row;
                EXPECT_FALSE(step.resultGrid(gradation).takesClipboardInput(col, row)) << col << "," << row;
            }

    // An empty remark shows the default, the design keeps its empty remark.
    step.formShown();
    EXPECT_FALSE(step.CheckBox1());
    EXPECT_EQ(g.cell(0, 10), QStringLiteral("6.0"));
    EXPECT_EQ(g.cell(1, 10), QStringLiteral("15.5"));
    EXPECT_EQ(g.cell(2, 10), QStringLiteral("7.5"));
    ASSERT_EQ(step.Memo2.size(), 3);
    EXPECT_EQ(step.Memo2[0], QStringLiteral("　ダレ試験で求められた各粒度毎の仮の最適バインダー量±0.3％の3点について"));
    EXPECT_EQ(step.Memo2[2], QStringLiteral("カンタブロ試験結果を下記に表します。"));
    EXPECT_EQ(rec.KantaburoSikenkekkaBikou, QString());

    // With the low-temperature test the two defaults break the sentence differently.
    doc.Teion = true;
    step.formShown();
    EXPECT_EQ(step.Memo2[1], QStringLiteral("供試体を各々5個作成し、アスファルト混合物の密度試験及び空隙率測定及び"));
    EXPECT_EQ(step.Memo2[2], QStringLiteral("低温カンタブロ試験結果を下記に表します。"));
    step.restoreRemarkCommand();
    EXPECT_EQ(step.Memo2[1],
              QStringLiteral("供試体を各々5個作成し、アスファルト混合物の密度試験及び空隙率測定及び低温"));
    EXPECT_EQ(step.Memo2[2], QStringLiteral("カンタブロ試験結果を下記に表します。"));
    EXPECT_EQ(rec.KantaburoSikenkekkaBikou, QString());

    // A stored remark is shown unchanged with the density test's voids adopted; text
    // after its last tab is kept as a line.
    rec.KantaburoSikenkekkaBikou = QStringLiteral("記録\t二行目");
    rec.KantaburoSikenkekka_MitudoSikenKugekiCheck = QStringLiteral("密度試験");
    step.formShown();
    EXPECT_TRUE(step.CheckBox1());
    EXPECT_EQ(step.Memo2, (QStringList{QStringLiteral("記録"), QStringLiteral("二行目")}));
    EXPECT_EQ(g.cell(1, 10), QStringLiteral("16.0"));
}

// Before the Cantabro sheet opens: style 1 and, around a drain-down optimum, the binder
// contents of pages 0 to 2 with their theoretical densities, proposed only for pages that
// hold no binder content yet; the caption names the gradation.
TEST_F(DensityCantabroTest, CantabroSheetPreparation)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    auto &k = rec.KantaburoSiken[1];
    for (int p = 0; p < 4; ++p) {
        k.SikenData[p].AsRyo = QStringLiteral("9.9");
        k.SikenData[p].RironMitudo = QStringLiteral("1.111");
    }
    rec.DareSiken[1].SaitekiAsRyo = QStringLiteral("5.0");

    KantaburoSikenKekkaLogic step(&doc);
    // Pages with measured specimens keep their binder contents and densities.
    const auto measured = k.SikenData;
    EXPECT_EQ(step.prepareCantabroTest(1), QStringLiteral("カンタブロ試験　（中央粒度）"));
    EXPECT_EQ(k.Yousiki, 1);
    EXPECT_EQ(k.SikenData, measured);

    // Empty pages get the proposals; a page emptied among filled ones is proposed on
    // its own.
    k.SikenData[0].AsRyo.clear();
    k.SikenData[1].AsRyo.clear();
    step.prepareCantabroTest(1);
    const char *asRyo[] = {"4.7", "5.0", "9.9", "9.9"};
    // At 4.7 %: 4.563 + 57.1 / 2.70 + 33.4 / 2.65 + 4.8 / 2.75 = 40.060.
    const char *riron[] = {"2.496", "2.485", "1.111", "1.111"};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(k.SikenData[p].AsRyo, QString::fromUtf8(asRyo[p])) << p;
        EXPECT_EQ(k.SikenData[p].RironMitudo, QString::fromUtf8(riron[p])) << p;
    }
    k.SikenData[2].AsRyo.clear();
    step.prepareCantabroTest(1);
    EXPECT_EQ(k.SikenData[2].AsRyo, QStringLiteral("5.3"));
    EXPECT_EQ(k.SikenData[2].RironMitudo, QStringLiteral("2.474"));
    EXPECT_NEAR(step.GetRironMitudo(4.7, 1), 100 / 40.060, 1e-12);

    // Without an optimum only the style changes; one that is no number is named, not
    // read as 0 (contents −0.3, 0.0 and 0.3 %).
    zv::platform::ScriptedDialogs dialogs;
    rec.DareSiken[0].SaitekiAsRyo = QStringLiteral("abc");
    const auto before = rec.KantaburoSiken[0].SikenData;
    doc.Teion = true;
    EXPECT_EQ(step.prepareCantabroTest(0), QStringLiteral("低温カンタブロ試験　（下方粒度）"));
    EXPECT_EQ(rec.KantaburoSiken[0].SikenData, before);
    EXPECT_EQ(rec.KantaburoSiken[0].Yousiki, 1);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("ダレ試験（下方粒度）の最適アスファルト量「abc」")))
        << dialogs.calls()[0].text.toStdString();
    rec.DareSiken[0].SaitekiAsRyo.clear();
    step.prepareCantabroTest(0);
    EXPECT_EQ(rec.KantaburoSiken[0].SikenData, before);
    EXPECT_EQ(dialogs.calls().size(), 1);

    // An optimum stored with a percent sign is the number it writes.
    rec.DareSiken[0].SaitekiAsRyo = QStringLiteral("5.0 %");
    step.prepareCantabroTest(0);
    EXPECT_EQ(rec.KantaburoSiken[0].SikenData[0].AsRyo, QStringLiteral("4.7"));
    EXPECT_EQ(rec.KantaburoSiken[0].SikenData[2].AsRyo, QStringLiteral("5.3"));
}

// After a test sheet: its gradation's grid follows the design on OK only.
TEST_F(DensityCantabroTest, GridRefilledAfterTheSheets)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    KantaburoSikenKekkaLogic step(&doc);
    step.formShown();
    rec.KantaburoSiken[0].SikenData[0].AsRyo = QStringLiteral("4.7");
    rec.KantaburoSiken[0].SikenData[0].Kugekiritu = QStringLiteral("21.0");
    rec.MitudoSiken_Data[0][0].KugekiRitsu = QStringLiteral("20.5");
    step.cantabroTestDone(0, zv::platform::modalresult::Yes);
    EXPECT_EQ(step.resultGrid(0).cell(0, 1), QString());
    step.cantabroTestDone(0, zv::platform::modalresult::Ok);
    EXPECT_EQ(step.resultGrid(0).cell(0, 1), QStringLiteral("4.7"));
    EXPECT_EQ(step.resultGrid(0).cell(1, 1), QStringLiteral("21.0"));
    step.checkBoxClicked(true);
    rec.MitudoSiken_Data[0][0].KugekiRitsu = QStringLiteral("19.9");
    step.densityTestDone(0, zv::platform::modalresult::Ok);
    EXPECT_EQ(step.resultGrid(0).cell(1, 1), QStringLiteral("19.9"));
}

} // namespace
