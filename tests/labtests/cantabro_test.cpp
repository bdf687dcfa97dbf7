#include "labtests/kantaburosiken.h"

#include "document/masterdatafixture.h"
#include "labtestdesign.h"
#include "labtests/rironmitudo.h"
#include "platform/datetime.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "support/textvalues.h"

#include <QDate>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

using zv::document::TIKantaburoSiken;
using zv::document::TImrsData;
using zv::document::TLumivex;
using zv::labtests::GetRironMitudoEx;
using zv::labtests::KantaburoSikenLogic;
using zv::labtests::KeisanKantaburo;
using zv::platform::StringGrid;
using zv::platform::gridcolor::rgb;
namespace kb = zv::labtests::kantaburo;

// The sheets of these tests name the placeholder texts of their records as cells that
// hold no number in a message: a dialog service takes them.
class CantabroTest : public MasterDataTest {
protected:
    zv::platform::ScriptedDialogs dialogs;
};

// One specimen row of a page: what is typed, what was in the computed cells before, and
// what keisan leaves there.
struct SpecimenCase {
    const char *what;
    const char *height, *diameter, *volume, *mass, *after, *oldDensity, *oldLoss;
    const char *expVolume, *expDensity, *expLoss;
};

TEST(CantabroKeisanTest, SpecimenRows)
{
    const SpecimenCase cases[] = {
        // Area RK2(81.073) = 81.07, volume RK1(514.7945), density 1050 / 514.8 = 2.0396,
        // loss 50 / 1050 = 4.76 %.
        {"measured", "6.35", "10.16", "", "1050.0", "1000.0", "", "", "514.8", "2.040", "4.8"},
        // A result needs all its inputs: a value typed into a computed cell or left from
        // earlier inputs goes.
        {"no diameter: a typed volume goes", "", "", "500.0", "1050.0", "", "", "", "", "", ""},
        {"no height: no volume", "", "10.16", "", "1050.0", "1000.0", "2.040", "", "", "", "4.8"},
        {"no mass in air: nothing but the volume", "6.35", "10.16", "", "", "1000.0", "1.900", "3.0", "514.8", "", ""},
        {"mass after above mass before: the old loss goes", "6.35", "10.16", "", "1050.0", "1060.0", "", "4.8", "514.8",
         "2.040", ""},
        {"equal masses give no loss", "", "", "", "1050.0", "1050.0", "", "4.8", "", "", ""},
        {"mass in air 0: both divisions fail", "6.35", "10.16", "", "0", "10", "2.000", "4.8", "514.8", "", ""},
        // A text that is no number (an older file's "10.16 cm") is not read as 0: what
        // follows from it keeps what it holds; the density follows the volume shown.
        {"diameter no number: the volume stays", "6.35", "10.16 cm", "514.8", "1050.0", "", "1.900", "", "514.8",
         "2.040", ""},
        {"height no number: the volume stays", "6.35 cm", "10.16", "500.0", "1050.0", "1000.0", "", "", "500.0",
         "2.100", "4.8"},
        {"mass no number: density and loss stay", "6.35", "10.16", "", "1050.0 g", "1000.0", "2.040", "4.8", "514.8",
         "2.040", "4.8"},
        {"mass after no number: the loss stays", "6.35", "10.16", "", "1050.0", "x", "", "4.8", "514.8", "2.040",
         "4.8"},
        // The masses take a thousands comma, as their cells take it when typed.
        {"masses with thousands commas", "6.35", "10.16", "", "1,050.0", "1,000.0", "", "", "514.8", "2.040", "4.8"},
        {"a comma that groups no thousands", "6.35", "10.16", "", "1,05", "1000.0", "2.040", "4.8", "514.8", "2.040",
         "4.8"},
    };
    for (const SpecimenCase &c : cases) {
        StringGrid g(kb::ColCount, kb::RowCount);
        const int r = 6 * 3 + 1 + 2; // page 3, specimen 3
        g.setCell(kb::colTakasa, r, QString::fromUtf8(c.height));
        g.setCell(kb::colChokkei, r, QString::fromUtf8(c.diameter));
        g.setCell(kb::colYoseki, r, QString::fromUtf8(c.volume));
        g.setCell(kb::colKuchuJyuryo, r, QString::fromUtf8(c.mass));
        g.setCell(kb::colSikengoKuchu, r, QString::fromUtf8(c.after));
        g.setCell(kb::colMitudo, r, QString::fromUtf8(c.oldDensity));
        g.setCell(kb::colSonsituryo, r, QString::fromUtf8(c.oldLoss));
        KeisanKantaburo(g);
        EXPECT_EQ(g.cell(kb::colYoseki, r), QString::fromUtf8(c.expVolume)) << c.what;
        EXPECT_EQ(g.cell(kb::colMitudo, r), QString::fromUtf8(c.expDensity)) << c.what;
        EXPECT_EQ(g.cell(kb::colSonsituryo, r), QString::fromUtf8(c.expLoss)) << c.what;
    }
}

// The result row: means over the filled cells of the page only, and the air-void ratio
// against the theoretical density beside it; without results on the page it is empty.
TEST(CantabroKeisanTest, ResultRows)
{
    StringGrid g(kb::ColCount, kb::RowCount);
    // A specimen of 6.35 cm by 10.16 cm (volume 514.8) with its masses before and after.
    const auto specimen = [&g](int row, const char *mass, const char *after) {
        g.setCell(kb::colTakasa, row, QStringLiteral("6.35"));
        g.setCell(kb::colChokkei, row, QStringLiteral("10.16"));
        g.setCell(kb::colKuchuJyuryo, row, QString::fromLatin1(mass));
        g.setCell(kb::colSikengoKuchu, row, QString::fromLatin1(after));
    };
    // Page 0: densities 2.040 and 2.050, losses 4.8, 5.1 and 5.0; the second row has
    // no size, so no density.
    specimen(1, "1050.0", "1000.0");
    g.setCell(kb::colKuchuJyuryo, 2, QStringLiteral("1000.0"));
    g.setCell(kb::colSikengoKuchu, 2, QStringLiteral("949.0"));
    specimen(3, "1055.3", "1002.5");
    g.setCell(kb::colRironMitudo, 6, QStringLiteral("2.485"));
    // Page 1: a mean density but no theoretical density yet.
    specimen(7, "1029.6", "");
    // Page 2: a theoretical density of 0 gives no ratio and takes away the old one.
    specimen(13, "1050.0", "");
    g.setCell(kb::colRironMitudo, 18, QStringLiteral("0.000"));
    g.setCell(kb::colKugekiritu, 18, QStringLiteral("17.9"));
    // Page 3: no specimen left; the means left there go.
    g.setCell(kb::colMitudo, 24, QStringLiteral("2.010"));
    g.setCell(kb::colKugekiritu, 24, QStringLiteral("19.1"));
    g.setCell(kb::colSonsituryo, 24, QStringLiteral("12.3"));
    // Page 4: a mean density above the theoretical one gives no ratio.
    specimen(25, "1338.5", "");
    g.setCell(kb::colRironMitudo, 30, QStringLiteral("2.485"));
    g.setCell(kb::colKugekiritu, 30, QStringLiteral("1.0"));

    KeisanKantaburo(g);
    EXPECT_EQ(g.cell(kb::colMitudo, 2), QString());
    EXPECT_EQ(g.cell(kb::colMitudo, 6), QStringLiteral("2.045"));
    EXPECT_EQ(g.cell(kb::colKugekiritu, 6), QStringLiteral("17.7")); // (1 − 2.045 / 2.485) × 100 = 17.706
    EXPECT_EQ(g.cell(kb::colSonsituryo, 6), QStringLiteral("5.0"));  // 14.9 / 3 = 4.967

    EXPECT_EQ(g.cell(kb::colMitudo, 12), QStringLiteral("2.000"));
    EXPECT_EQ(g.cell(kb::colKugekiritu, 12), QString());
    EXPECT_EQ(g.cell(kb::colSonsituryo, 12), QString());

    EXPECT_EQ(g.cell(kb::colMitudo, 18), QStringLiteral("2.040"));
    EXPECT_EQ(g.cell(kb::colKugekiritu, 18), QString());

    EXPECT_EQ(g.cell(kb::colMitudo, 24), QString());
    EXPECT_EQ(g.cell(kb::colKugekiritu, 24), QString());
    EXPECT_EQ(g.cell(kb::colSonsituryo, 24), QString());

    EXPECT_EQ(g.cell(kb::colMitudo, 30), QStringLiteral("2.600"));
    EXPECT_EQ(g.cell(kb::colKugekiritu, 30), QString());
}

TEST_F(CantabroTest, GridLayoutAndStyle)
{
    TLumivex doc = labTestDesign();
    KantaburoSikenLogic sheet(&doc);
    const StringGrid &g = sheet.SS1();
    ASSERT_EQ(g.colCount(), 11);
    ASSERT_EQ(g.rowCount(), 61);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.cell(1, 0), QStringLiteral("ﾊﾞｲﾝﾀﾞｰ\n\r量"));
    EXPECT_EQ(g.cell(5, 0), QStringLiteral("理論密度"));
    EXPECT_EQ(g.cell(10, 0), QStringLiteral("損失量"));
    EXPECT_EQ(g.colWidth(9), 75);
    const auto green = rgb(164, 240, 177);
    for (int i = 0; i < 10; ++i) {
        const int first = 6 * i + 1;
        EXPECT_EQ(g.spanAt(1, first + 1).row, first) << i;
        EXPECT_EQ(g.spanAt(1, first + 4).row, first + 3) << i;
        EXPECT_FALSE(g.isMerged(1, first + 2)) << i;
        EXPECT_EQ(g.spanAt(5, first + 4).rows, 5) << i;
        EXPECT_EQ(g.spanAt(8, first).rows, 5) << i;
        EXPECT_FALSE(g.isMerged(5, first + 5)) << i;
        EXPECT_EQ(g.color(1, first + 2), green) << i;
        EXPECT_EQ(g.color(10, first + 5), green) << i;
        // Typing reaches the measured cells, the binder content and the theoretical
        // density of the result row (kept with the page; never pasted) only.
        for (int row = first; row <= first + 5; ++row) {
            for (int col = 1; col < g.colCount(); ++col) {
                const bool result = row == first + 5;
                const bool measured = !result && (col == 2 || col == 3 || col == 6 || col == 9);
                const bool binder = col == 1 && row == first + 2;
                const bool theory = col == 5 && result;
                EXPECT_EQ(g.isCellEditable(col, row), measured || binder || theory) << col << "," << row;
                EXPECT_EQ(g.takesClipboardInput(col, row), measured || binder) << col << "," << row;
            }
        }
        EXPECT_NE(g.color(2, first), green) << i;
    }
    EXPECT_EQ(g.alignment(6, 40), StringGrid::Align::Center);

    // Style "１" keeps binder content, masses and loss; style "２" shows the rest.
    sheet.styleChanged(0);
    for (int c : {2, 3, 4, 5, 7, 8})
        EXPECT_TRUE(g.isColHidden(c)) << c;
    for (int c : {1, 6, 9, 10})
        EXPECT_FALSE(g.isColHidden(c)) << c;
    EXPECT_FALSE(sheet.styleTwo());
    sheet.styleChanged(1);
    for (int c : {2, 3, 4, 5, 7, 8})
        EXPECT_FALSE(g.isColHidden(c)) << c;
    EXPECT_EQ(g.colWidth(5), 70);
    EXPECT_EQ(g.colWidth(4), 55);

    // The page box brings the page to the top with its binder content current.
    sheet.pageChanged(4);
    EXPECT_EQ(sheet.topRow(), 19);
    EXPECT_EQ(g.currentCol(), 1);
    EXPECT_EQ(g.currentRow(), 21);
}

// A Cantabro record with a distinct text in every field, binder contents on pages 0 to 2.
TIKantaburoSiken record(const QString &tag)
{
    TIKantaburoSiken k;
    k.Hiduke = zv::platform::dateTimeOf(QDate(2024, 5, 1));
    k.Sikensya = tag + QStringLiteral("者");
    k.BinderName = tag + QStringLiteral("バインダ");
    k.KanetuOndo = QStringLiteral("170");
    k.KongoOndo = QStringLiteral("165");
    k.CoreOndo = QStringLiteral("-20");
    k.Kaiten = QStringLiteral("300");
    k.Youto = QStringLiteral("車道");
    k.Tukikatame = QStringLiteral("50");
    k.SaisyoAsRyo = QStringLiteral("5.0"); // the break point below
    k.Yousiki = 1;
    const char *binder[] = {"5.5", "4.5", "5.0"};
    for (int i = 0; i < 10; ++i) {
        auto &p = k.SikenData[i];
        const auto t = [&](const char *f, int j) {
            return QStringLiteral("%1%2-%3").arg(tag).arg(i).arg(f) + QString::number(j);
        };
        p.AsRyo = i < 3 ? QString::fromLatin1(binder[i]) : QString();
        for (int j = 0; j < 5; ++j) {
            p.Takasa[j] = t("h", j);
            p.Chokkei[j] = t("d", j);
            p.Yoseki[j] = t("v", j);
            p.KuchuJyuryo[j] = t("m", j);
            p.Mitudo[j] = t("rho", j);
            p.SikengoKuchu[j] = t("after", j);
            p.Sonsituryo[j] = t("loss", j);
        }
        p.HeikinMitudo = t("hmitudo", 0);
        p.RironMitudo = t("riron", 0);
        p.Kugekiritu = t("kugeki", 0);
        p.HeikinSonsituryo = i < 3 ? QString::number(10 + 5 * i) : QString();
    }
    // Markers of the three points in binder-content order, and the break point.
    k.GraphPosX = {4.5, 5.0, 5.5};
    k.GraphPosY = {16.0, 21.0, 9.5};
    k.LinePosX = {4.5, 5.0123, 5.5};
    k.LinePosY = {16.0, 11.0, 9.5};
    k.Bikou = QStringLiteral("一行目\t二行目\t");
    return k;
}

// Trial-gradation mode: everything shown comes back unchanged through "次へ＞", and the
// other records are not touched.
TEST_F(CantabroTest, TrialRecordRoundTrip)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    rec.KantaburoSiken[1] = record(QStringLiteral("B"));
    rec.KantaburoSiken[0] = record(QStringLiteral("A"));
    rec.TeionKantaburoSiken = record(QStringLiteral("T"));
    const auto before = rec;

    KantaburoSikenLogic sheet(&doc);
    sheet.Number = 1;
    sheet.formShown();
    EXPECT_EQ(sheet.Edit1, QStringLiteral("2024/05/01"));
    EXPECT_EQ(sheet.ComboBox1, QStringLiteral("B者"));
    EXPECT_EQ(sheet.Edit8, QStringLiteral("-20"));
    EXPECT_FALSE(sheet.edit8Visible()); // the design has no low-temperature test
    EXPECT_TRUE(sheet.lowerPanelVisible());
    EXPECT_EQ(sheet.formHeight(), 600);
    EXPECT_EQ(sheet.Memo1, (QStringList{QStringLiteral("一行目"), QStringLiteral("二行目")}));
    const StringGrid &g = sheet.SS1();
    EXPECT_EQ(g.cell(1, 9), QStringLiteral("4.5"));
    EXPECT_EQ(g.cell(4, 11), QStringLiteral("B1-v4"));
    EXPECT_EQ(g.cell(9, 59), QStringLiteral("B9-after4"));
    EXPECT_EQ(g.cell(5, 60), QStringLiteral("B9-riron0"));

    sheet.nextCommand();
    EXPECT_EQ(rec, before);

    // A date that cannot be read is refused and nothing is stored; edited boxes reach
    // the record with a readable or an empty date.
    sheet.Memo1 = {QStringLiteral("x")};
    for (const char *unreadable : {"2024-13-01", "あした"}) {
        sheet.Edit1 = QString::fromUtf8(unreadable);
        EXPECT_THROW(sheet.nextCommand(), zv::platform::Error) << unreadable;
        EXPECT_EQ(rec, before) << unreadable;
    }
    sheet.Edit1 = QStringLiteral("2024-06-02");
    sheet.nextCommand();
    EXPECT_EQ(rec.KantaburoSiken[1].Hiduke, zv::platform::dateTimeOf(QDate(2024, 6, 2)));
    EXPECT_EQ(rec.KantaburoSiken[1].Bikou, QStringLiteral("x\t"));
    sheet.Edit1 = QStringLiteral(" ");
    sheet.nextCommand();
    EXPECT_EQ(rec.KantaburoSiken[1].Hiduke, 0.0);
}

// Decided-mix mode edits TeionKantaburoSiken and never its remark.
TEST_F(CantabroTest, DecidedMixRecordRoundTrip)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    rec.TeionKantaburoSiken = record(QStringLiteral("T"));
    rec.TeionKantaburoSiken.Bikou = QStringLiteral("そのまま");
    rec.MitudoSiken_Check = true; // only for the trial gradations
    const auto before = rec;

    KantaburoSikenLogic sheet(&doc);
    sheet.Teion = true;
    sheet.formShown();
    EXPECT_TRUE(sheet.edit8Visible());
    EXPECT_FALSE(sheet.lowerPanelVisible());
    EXPECT_EQ(sheet.formHeight(), 450);
    EXPECT_EQ(sheet.SS1().cell(2, 1), QStringLiteral("T0-h0"));
    sheet.Memo1 = {QStringLiteral("書き換え")};
    sheet.nextCommand();
    EXPECT_EQ(rec, before);
}

// A density test specimen: height, mass in air, column 5 (mass in water or diameter),
// column 6 (surface-dry mass or area), volume, density.
void setSpecimen(TImrsData &m, int j, const std::array<const char *, 6> &texts)
{
    QString *cells[] = {&m.HeikinAtsu[j], &m.KuChu[j], &m.SuiChu[j], &m.Hyokan[j], &m.Yoseki[j], &m.Jitsumitsu[j]};
    for (std::size_t i = 0; i < texts.size(); ++i)
        *cells[i] = QString::fromLatin1(texts[i]);
}

// With the density test adopted for the Cantabro specimens, the sheet shows the density
// test's specimens and results, and "次へ＞" stores them into the Cantabro record.
TEST_F(CantabroTest, DensityTestSpecimensAdopted)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    rec.MitudoSiken_Check = true;
    doc.Teion = true;
    rec.KantaburoSiken[2] = record(QStringLiteral("C"));
    TImrsData &m = rec.MitudoSiken_Data[2][1];
    m.AsRyo = QStringLiteral("5.2");
    setSpecimen(m, 0, {"6.30", "1030.0", "10.10", "", "504.7", "2.041"});
    m.HeikinMitsudo = QStringLiteral("2.041");
    m.RironMitsudo = QStringLiteral("2.478");
    m.KugekiRitsu = QStringLiteral("17.6");

    KantaburoSikenLogic sheet(&doc);
    sheet.Number = 2;
    sheet.formShown();
    EXPECT_TRUE(sheet.edit8Visible()); // the design has the low-temperature test
    const StringGrid &g = sheet.SS1();
    EXPECT_EQ(g.cell(1, 9), QStringLiteral("5.2"));
    EXPECT_EQ(g.cell(1, 3), QString()); // page 0 of the density test has none
    EXPECT_EQ(g.cell(3, 7), QStringLiteral("10.10"));
    EXPECT_EQ(g.cell(7, 7), QStringLiteral("2.041"));
    EXPECT_EQ(g.cell(8, 12), QStringLiteral("17.6"));
    EXPECT_EQ(g.cell(5, 12), QStringLiteral("2.478"));
    EXPECT_EQ(g.cell(9, 7), QStringLiteral("C1-after0"));
    EXPECT_EQ(g.cell(10, 12), QStringLiteral("15"));

    sheet.nextCommand();
    const auto &p = rec.KantaburoSiken[2].SikenData[1];
    EXPECT_EQ(p.AsRyo, QStringLiteral("5.2"));
    EXPECT_EQ(p.Chokkei[0], QStringLiteral("10.10"));
    EXPECT_EQ(p.Kugekiritu, QStringLiteral("17.6"));
    EXPECT_EQ(p.Chokkei[1], QString());
    EXPECT_EQ(p.SikengoKuchu[0], QStringLiteral("C1-after0"));
}

// A density specimen weighed in water has its mass in water where a caliper specimen has
// its diameter: the Cantabro sheet takes its volume and no diameter (an older version
// took the mass in water for one), and a recalculation keeps that volume and its density.
TEST_F(CantabroTest, DensitySpecimensWeighedInWaterGiveTheirVolumeAndNoDiameter)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    rec.MitudoSiken_Check = true;
    TImrsData &m = rec.MitudoSiken_Data[2][1];
    m.AsRyo = QStringLiteral("5.2");
    setSpecimen(m, 0, {"6.30", "1030.0", "524.7", "1030.3", "505.6", "2.037"});
    m.HeikinMitsudo = QStringLiteral("2.037");
    setSpecimen(m, 1, {"6.30", "1031.0", "10.16", "81.07", "510.7", "2.019"}); // by caliper
    rec.KantaburoSiken[2].SikenData[1].Chokkei[0] = QStringLiteral("524.7");   // as an older version stored it

    KantaburoSikenLogic sheet(&doc);
    sheet.Number = 2;
    sheet.formShown();
    const StringGrid &g = sheet.SS1();
    const int water = 7, caliper = 8;
    EXPECT_EQ(g.cell(kb::colChokkei, water), QString());
    EXPECT_EQ(g.cell(kb::colYoseki, water), QStringLiteral("505.6"));
    EXPECT_EQ(g.cell(kb::colChokkei, caliper), QStringLiteral("10.16"));
    sheet.keisan();
    EXPECT_EQ(g.cell(kb::colYoseki, water), QStringLiteral("505.6"));
    EXPECT_EQ(g.cell(kb::colMitudo, water), QStringLiteral("2.037"));
    EXPECT_EQ(g.cell(kb::colYoseki, caliper), QStringLiteral("510.7"));
    sheet.nextCommand();
    const auto &p = rec.KantaburoSiken[2].SikenData[1];
    EXPECT_EQ(p.Chokkei[0], QString());
    EXPECT_EQ(p.Yoseki[0], QStringLiteral("505.6"));
    EXPECT_EQ(p.Mitudo[0], QStringLiteral("2.037"));
}

// The hidden chart: the pages with a binder content in binder-content order, the stored
// markers, and the break point read as the minimum binder content.
TEST_F(CantabroTest, ChartAndBreakPoint)
{
    TLumivex doc = labTestDesign();
    auto &k = doc.IHaigosekkei.KantaburoSiken[0];
    k = record(QStringLiteral("A"));
    k.GraphPosY[1] = 0; // no stored marker: the measured point
    // Binder content on page 4 too, after an empty page 3.
    k.SikenData[4].AsRyo = QStringLiteral("6.0");
    k.SikenData[4].HeikinSonsituryo = QStringLiteral("8.0");
    k.SaisyoAsRyo.clear();

    KantaburoSikenLogic sheet(&doc);
    sheet.formShown();
    const auto &G = sheet.MGraph1();
    ASSERT_EQ(G.DataCount(), 4);
    const double X[] = {4.5, 5.0, 5.5, 6.0};
    const double Y[] = {15.0, 20.0, 10.0, 8.0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(G.PVal[i].X, X[i]) << i;
        EXPECT_DOUBLE_EQ(G.PVal[i].Y, Y[i]) << i;
    }
    EXPECT_DOUBLE_EQ(G.XMin, 4.3);
    EXPECT_DOUBLE_EQ(G.XMax, 6.2);
    EXPECT_DOUBLE_EQ(G.YMin, 7.0);
    EXPECT_DOUBLE_EQ(G.YMax, 21.0);
    EXPECT_DOUBLE_EQ(G.TVal[0].Y, 16.0);
    EXPECT_DOUBLE_EQ(G.TVal[1].Y, 20.0);
    EXPECT_DOUBLE_EQ(sheet.TvalPosY[1], 20.0);
    EXPECT_DOUBLE_EQ(G.TVal[3].X, 6.0);

    // Point 1 at 5.0123: the minimum binder content 5.0, labelled on the chart.
    EXPECT_EQ(sheet.Edit7, QStringLiteral("5.0"));
    EXPECT_TRUE(sheet.MGraph1().Canvas().texts().contains(QStringLiteral("最小バインダ量= 5.0")));

    // Without the intersection the label is gone and Edit7 keeps its text.
    sheet.clearTangentsCommand();
    EXPECT_FALSE(sheet.MGraph1().Canvas().texts().contains(QStringLiteral("最小バインダ量= 5.0")));
    EXPECT_EQ(sheet.Edit7, QStringLiteral("5.0"));
    sheet.nextCommand();
    EXPECT_EQ(k.LinePosX, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(k.SaisyoAsRyo, QStringLiteral("5.0"));
    EXPECT_EQ(k.GraphPosX, (std::array<double, 10>{4.5, 5.0, 5.5, 6.0}));
    EXPECT_EQ(k.GraphPosY, (std::array<double, 10>{16.0, 20.0, 9.5, 8.0}));

    // Placing the intersection with the tangent mode.
    sheet.tangentCommand(1);
    sheet.placeTangentPoint(5.26, 12.0);
    EXPECT_EQ(sheet.Edit7, QStringLiteral("5.3"));
    sheet.tangentCommand(1);
    sheet.placeTangentPoint(4.0, 12.0); // tangent mode off: nothing placed
    EXPECT_EQ(sheet.MGraph1().CrossPosX[1], 52600);
}

// A page whose specimens were not weighed after the test has no mean loss: it gives no
// point on the chart (not one at 0 %), no marker and no part of the lines, and the
// ranges are those of the measured points; the markers kept with the record are those
// of the measured pages, in binder-content order.  A stored mean loss that is no number
// ("x") is no loss either, nor does a stored binder content that is no number give a
// point (at 0 %, stretching the axis to 0), and the record keeps their texts.
TEST_F(CantabroTest, APageWithoutItsLossHasNoPoint)
{
    const struct Case {
        const char *what;
        std::vector<int> unmeasured; // pages whose mean loss is empty (or no number)
        std::vector<double> x, y;
        double yMin, yMax;
    } cases[] = {
        {"every loss measured", {}, {4.5, 5.0, 5.5, 6.0}, {15, 12, 9, 8}, 7, 16},
        {"the last page without its loss", {3}, {4.5, 5.0, 5.5}, {15, 12, 9}, 8, 16},
        {"a middle page without its loss", {1}, {4.5, 5.5, 6.0}, {15, 9, 8}, 7, 16},
        {"the page of the highest loss without it", {0}, {5.0, 5.5, 6.0}, {12, 9, 8}, 7, 13},
        {"no loss measured", {0, 1, 2, 3}, {}, {}, 0, 0},
    };
    // What the unmeasured pages hold instead of their loss, or of their binder content.
    const struct Unmeasured {
        const char *what;
        const char *loss;
        const char *asRyo;
    } kinds[] = {{"no loss", "", nullptr}, {"loss \"x\"", "x", nullptr}, {"binder content \"x\"", nullptr, "x"}};
    for (const Unmeasured &kind : kinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + kind.what);
            TLumivex doc = labTestDesign();
            auto &k = doc.IHaigosekkei.KantaburoSiken[0];
            const char *asRyo[] = {"4.5", "5.0", "5.5", "6.0"};
            const char *loss[] = {"15.0", "12.0", "9.0", "8.0"};
            for (int i = 0; i < 4; ++i) {
                k.SikenData[size_t(i)].AsRyo = QString::fromLatin1(asRyo[i]);
                k.SikenData[size_t(i)].Kugekiritu = QStringLiteral("20.0"); // weighed before the test
                k.SikenData[size_t(i)].HeikinSonsituryo = QString::fromLatin1(loss[i]);
            }
            for (int i : c.unmeasured) {
                if (kind.loss)
                    k.SikenData[size_t(i)].HeikinSonsituryo = QString::fromLatin1(kind.loss);
                if (kind.asRyo)
                    k.SikenData[size_t(i)].AsRyo = QString::fromLatin1(kind.asRyo);
            }

            KantaburoSikenLogic sheet(&doc);
            sheet.formShown();
            const auto &G = sheet.MGraph1();
            ASSERT_EQ(G.DataCount(), int(c.x.size()));
            for (size_t i = 0; i < c.x.size(); ++i) {
                EXPECT_DOUBLE_EQ(G.PVal[i].X, c.x[i]) << i;
                EXPECT_DOUBLE_EQ(G.PVal[i].Y, c.y[i]) << i;
            }
            if (!c.x.empty()) {
                EXPECT_DOUBLE_EQ(G.XMin, c.x.front() - 0.2);
                EXPECT_DOUBLE_EQ(G.XMax, c.x.back() + 0.2);
                EXPECT_DOUBLE_EQ(G.YMin, c.yMin);
                EXPECT_DOUBLE_EQ(G.YMax, c.yMax);
            }
            sheet.nextCommand();
            for (size_t i = 0; i < k.GraphPosX.size(); ++i) {
                EXPECT_DOUBLE_EQ(k.GraphPosX[i], i < c.x.size() ? c.x[i] : 0.0) << i;
                EXPECT_DOUBLE_EQ(k.GraphPosY[i], i < c.y.size() ? c.y[i] : 0.0) << i;
            }
            // The page keeps its binder content and loss.
            for (int i : c.unmeasured) {
                EXPECT_EQ(k.SikenData[size_t(i)].AsRyo, QString::fromLatin1(kind.asRyo ? kind.asRyo : asRyo[i]));
                EXPECT_EQ(k.SikenData[size_t(i)].HeikinSonsituryo,
                          QString::fromLatin1(kind.loss ? kind.loss : loss[i]));
            }
            // The printed chart takes the same points and markers.
            const std::vector<zv::labtests::MeasuredPoint> printed = zv::labtests::KantaburoChartPoints(k);
            ASSERT_EQ(printed.size(), c.x.size());
            for (size_t i = 0; i < c.x.size(); ++i)
                EXPECT_DOUBLE_EQ(printed[i].X, c.x[i]) << i;
            const zv::labtests::KantaburoMarkers markers = zv::labtests::KantaburoStoredMarkers(k);
            for (size_t i = 0; i < markers.X.size(); ++i)
                EXPECT_DOUBLE_EQ(markers.X[i], i < c.x.size() ? c.x[i] : 0.0) << i;
        }
    }
}

// A test written before pages without a loss were left out of the chart keeps a marker
// for every page with a binder content, in binder-content order.  Shown and stored with
// "次へ＞", each measured page keeps its own marker (the marker of the page without a
// loss goes) and the chart's points and range are those of the measured pages.  So do
// the markers of a test written when a page whose loss is no number was plotted (at 0 %)
// with a marker of its own.  Markers this program stored, one per plotted page, stay as
// they are.
TEST_F(CantabroTest, OlderMarkersStayWithTheirPages)
{
    struct Page {
        const char *asRyo, *loss;
    };
    struct Marker {
        double x, y;
    };
    const struct Case {
        const char *what;
        std::vector<Page> pages;
        std::vector<Marker> stored; // as the file holds them
        std::vector<Marker> kept;   // the chart's curve points
    } cases[] = {
        {"older: the middle page without its loss",
         {{"4.0", "20.0"}, {"4.5", ""}, {"5.0", "10.0"}},
         {{4.0, 20}, {4.5, 0}, {5.0, 10}},
         {{4.0, 20}, {5.0, 10}}},
        {"older: markers placed off their points",
         {{"4.0", "20.0"}, {"4.5", ""}, {"5.0", "10.0"}},
         {{4.1, 21}, {4.5, 0}, {5.0, 10.5}},
         {{4.1, 21}, {5.0, 10.5}}},
        {"older: the last page without its loss",
         {{"4.0", "20.0"}, {"4.5", "15.0"}, {"5.0", ""}},
         {{4.0, 20}, {4.5, 15}, {5.0, 0}},
         {{4.0, 20}, {4.5, 15}}},
        {"older: pages out of binder-content order",
         {{"5.0", "10.0"}, {"4.0", "20.0"}, {"4.5", ""}, {"5.5", "8.0"}},
         {{4.0, 20.5}, {4.5, 0}, {5.0, 10}, {5.5, 8}},
         {{4.0, 20.5}, {5.0, 10}, {5.5, 8}}},
        {"stored by this program",
         {{"4.0", "20.0"}, {"4.5", ""}, {"5.0", "10.0"}},
         {{4.1, 21}, {5.0, 10.5}},
         {{4.1, 21}, {5.0, 10.5}}},
        {"no markers stored", {{"4.0", "20.0"}, {"4.5", ""}, {"5.0", "10.0"}}, {}, {{4.0, 20}, {5.0, 10}}},
        // A loss that is no number was plotted at 0 % before, its page holding a marker
        // on its point (the binder content, 0).
        {"before: a middle page's loss no number",
         {{"4.0", "20.0"}, {"4.5", "x"}, {"5.0", "10.0"}},
         {{4.0, 20}, {4.5, 0}, {5.0, 10.5}},
         {{4.0, 20}, {5.0, 10.5}}},
        {"before: a page without its loss, and one whose loss is no number",
         {{"4.0", "20.0"}, {"4.5", ""}, {"5.0", "x"}, {"5.5", "8.0"}},
         {{4.0, 20}, {5.0, 0}, {5.5, 8.5}},
         {{4.0, 20}, {5.5, 8.5}}},
        {"older: a page without its loss, and one whose loss is no number",
         {{"4.0", "20.0"}, {"4.5", ""}, {"5.0", "x"}, {"5.5", "8.0"}},
         {{4.0, 20}, {4.5, 0}, {5.0, 0}, {5.5, 8.5}},
         {{4.0, 20}, {5.5, 8.5}}},
        {"stored by this program, a loss no number",
         {{"4.0", "20.0"}, {"4.5", "x"}, {"5.0", "10.0"}},
         {{4.1, 21}, {5.0, 10.5}},
         {{4.1, 21}, {5.0, 10.5}}},
        // A binder content that is no number was plotted at 0 %, first in the chart.
        {"before: a binder content no number",
         {{"4.0", "20.0"}, {"x", "15.0"}, {"5.0", "10.0"}},
         {{0, 15}, {4.1, 21}, {5.0, 10.5}},
         {{4.1, 21}, {5.0, 10.5}}},
        {"before: a binder content no number and a loss no number",
         {{"4.0", "20.0"}, {"x", "15.0"}, {"4.5", "x"}, {"5.0", "10.0"}},
         {{0, 15}, {4.1, 21}, {5.0, 10.5}},
         {{4.1, 21}, {5.0, 10.5}}},
        {"stored by this program, a binder content no number",
         {{"4.0", "20.0"}, {"x", "15.0"}, {"5.0", "10.0"}},
         {{4.1, 21}, {5.0, 10.5}},
         {{4.1, 21}, {5.0, 10.5}}},
        // The earliest program plotted as many pages as had a binder content, but the
        // first ones: an empty first page at 0 (its marker unplaced), the last page none.
        {"earliest: the first page empty",
         {{"", ""}, {"5.0", "12.0"}, {"5.5", "9.0"}},
         {{0, 0}, {5.0, 12}},
         {{5.0, 12}, {5.5, 9}}},
        {"stored by this program, the first page empty",
         {{"", ""}, {"5.0", "12.0"}, {"5.5", "9.0"}},
         {{5.0, 12}, {5.5, 9.5}},
         {{5.0, 12}, {5.5, 9.5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex doc = labTestDesign();
        TIKantaburoSiken &k = doc.IHaigosekkei.KantaburoSiken[1];
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            k.SikenData[i].AsRyo = QString::fromLatin1(c.pages[i].asRyo);
            k.SikenData[i].HeikinSonsituryo = QString::fromLatin1(c.pages[i].loss);
        }
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            k.GraphPosX[i] = c.stored[i].x;
            k.GraphPosY[i] = c.stored[i].y;
        }
        KantaburoSikenLogic sheet(&doc);
        sheet.Number = 1;
        sheet.formShown();
        const auto &G = sheet.MGraph1();
        ASSERT_EQ(G.DataCount(), int(c.kept.size()));
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_DOUBLE_EQ(G.TVal[i].X, c.kept[i].x) << i;
            EXPECT_DOUBLE_EQ(G.TVal[i].Y, c.kept[i].y) << i;
        }
        EXPECT_DOUBLE_EQ(G.XMax, G.PVal[std::size_t(G.DataCount() - 1)].X + 0.2);
        // Nothing moved them: "次へ＞" stores an older test's markers back as they were
        // read, in the layout they were written in, and the chart's otherwise.
        sheet.nextCommand();
        const std::vector<Marker> &stored = c.stored.empty() ? c.kept : c.stored;
        for (std::size_t i = 0; i < k.GraphPosX.size(); ++i) {
            EXPECT_DOUBLE_EQ(k.GraphPosX[i], i < stored.size() ? stored[i].x : 0.0) << i;
            EXPECT_DOUBLE_EQ(k.GraphPosY[i], i < stored.size() ? stored[i].y : 0.0) << i;
        }
        // Opened again, the chart has the same curve points.
        KantaburoSikenLogic again(&doc);
        again.Number = 1;
        again.formShown();
        ASSERT_EQ(again.MGraph1().DataCount(), int(c.kept.size()));
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_DOUBLE_EQ(again.MGraph1().TVal[i].X, c.kept[i].x) << i;
            EXPECT_DOUBLE_EQ(again.MGraph1().TVal[i].Y, c.kept[i].y) << i;
        }
    }
}

// The same through the design file: a design as the older version wrote it, opened,
// the sheet shown and stored with "次へ＞", the design saved; the chart has the 5.0 %
// page's point on 5.0 % and the axis ending at 5.2 %, the saved markers are as the
// older version wrote them, and opening, showing and storing again changes nothing.
TEST_F(CantabroTest, AnOlderDesignFileKeepsItsCurvePoints)
{
    const QString name = QStringLiteral("旧版の試験");
    {
        TLumivex older = labTestDesign();
        TIKantaburoSiken &k = older.IHaigosekkei.KantaburoSiken[0];
        const char *asRyo[] = {"4.0", "4.5", "5.0"};
        const char *loss[] = {"20.0", "", "10.0"};
        for (std::size_t i = 0; i < 3; ++i) {
            k.SikenData[i].AsRyo = QString::fromLatin1(asRyo[i]);
            k.SikenData[i].HeikinSonsituryo = QString::fromLatin1(loss[i]);
        }
        k.GraphPosX = {4.0, 4.5, 5.0};
        k.GraphPosY = {20, 0, 10};
        older.PutData(name);
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "opened and stored" : "opened and stored again");
        TLumivex doc;
        doc.LoadGozaiName(name);
        KantaburoSikenLogic sheet(&doc);
        sheet.formShown();
        const auto &G = sheet.MGraph1();
        ASSERT_EQ(G.DataCount(), 2);
        EXPECT_DOUBLE_EQ(G.TVal[1].X, 5.0);
        EXPECT_DOUBLE_EQ(G.TVal[1].Y, 10);
        EXPECT_DOUBLE_EQ(G.XMax, 5.2);
        sheet.nextCommand();
        doc.PutData(name);

        TLumivex saved;
        saved.LoadGozaiName(name);
        const TIKantaburoSiken &k = saved.IHaigosekkei.KantaburoSiken[0];
        const std::array<double, 10> x{4.0, 4.5, 5.0}, y{20, 0, 10};
        EXPECT_EQ(k.GraphPosX, x);
        EXPECT_EQ(k.GraphPosY, y);
    }
}

// Enter fills the theoretical densities, of the trial gradation or of the decided mix,
// and the air-void ratio follows at once.
TEST_F(CantabroTest, EnterFillsTheoreticalDensities)
{
    TLumivex doc = labTestDesign();
    auto &rec = doc.IHaigosekkei;
    // The decided mix: 70, 25 and 5 %.  At 5.0 % binder the masses are 66.5 − 0.1
    // (the remainder), 23.8 and 4.8, the volumes 4.854 + 24.593 + 8.981 + 1.745.
    rec.SaiyoHaigoritu[0] = QStringLiteral("70");
    rec.SaiyoHaigoritu[1] = QStringLiteral("25");
    rec.SaiyoHaigoritu[2] = QStringLiteral("5");
    EXPECT_NEAR(GetRironMitudoEx(doc, 5.0), 100 / 40.173, 1e-12);

    for (bool teion : {false, true}) {
        KantaburoSikenLogic sheet(&doc);
        sheet.Teion = teion;
        sheet.formShown();
        StringGrid &g = sheet.SS1();
        g.setCell(1, 3, QStringLiteral("5.0"));
        g.setCell(1, 15, QStringLiteral("abc"));
        g.setCell(5, 18, QStringLiteral("9.999"));
        // A specimen of density 1029.6 / 514.8 = 2.000.
        g.setCell(2, 1, QStringLiteral("6.35"));
        g.setCell(3, 1, QStringLiteral("10.16"));
        g.setCell(6, 1, QStringLiteral("1029.6"));
        sheet.enterPressed();
        // The binder content that is no number is named after the calculation.
        ASSERT_FALSE(dialogs.calls().isEmpty());
        EXPECT_TRUE(dialogs.calls().last().text.contains(QStringLiteral("ﾊﾞｲﾝﾀﾞｰ量（15行目）「abc」")))
            << dialogs.calls().last().text.toStdString();
        EXPECT_EQ(g.cell(5, 6), teion ? QStringLiteral("2.489") : QStringLiteral("2.485")) << teion;
        EXPECT_EQ(g.cell(8, 6), teion ? QStringLiteral("19.6") : QStringLiteral("19.5")) << teion;
        EXPECT_EQ(g.cell(5, 18), QStringLiteral("9.999")) << teion; // no binder content
    }
}

// Cut, paste and delete of the grid's pop-up menu recompute; copy does not.
TEST_F(CantabroTest, GridCommandsRecompute)
{
    TLumivex doc = labTestDesign();
    KantaburoSikenLogic sheet(&doc);
    StringGrid &g = sheet.SS1();
    g.setCell(6, 1, QStringLiteral("1050.0"));
    g.setCell(9, 1, QStringLiteral("1000.0"));
    g.setCurrentCell(9, 1);
    const QString copied = sheet.copyCommand();
    EXPECT_EQ(copied, QStringLiteral("1000.0"));
    EXPECT_EQ(g.cell(10, 1), QString());
    g.setCurrentCell(9, 2);
    g.setCell(6, 2, QStringLiteral("1000.0"));
    sheet.pasteCommand(copied);
    EXPECT_EQ(g.cell(10, 1), QStringLiteral("4.8"));
    EXPECT_EQ(g.cell(10, 6), QStringLiteral("4.8")); // the second specimen has no loss
    g.setCurrentCell(6, 2);
    EXPECT_EQ(sheet.cutCommand(), QStringLiteral("1000.0"));
    g.setCurrentCell(9, 1);
    sheet.deleteCommand();
    EXPECT_EQ(g.cell(9, 1), QString());
    // No input for a loss left: the losses and their mean are gone, not kept stale.
    EXPECT_EQ(g.cell(10, 1), QString());
    EXPECT_EQ(g.cell(10, 6), QString());
    EXPECT_EQ(sheet.MGraph1().DataCount(), 0);
}

// A stored curve point moves with its page's measured point (binder content, mean loss)
// by the same change: onto the new point where it sat on the old one, keeping its
// distance where it was dragged, with its page whatever the order; a binder content the
// density test gives moves it too.  The hidden chart and the stored record agree.
TEST_F(CantabroTest, CurvePointsFollowTheirMeasuredPoints)
{
    // Pages at 4.5, 5.0 and 5.5 % of three specimens of 1000.0 g with mean losses 15.0,
    // 12.0 and 9.0 %; the curve point of the 5.0 % page dragged 1.0 up.
    TLumivex stored = labTestDesign();
    {
        KantaburoSikenLogic sheet(&stored);
        sheet.formShown();
        StringGrid &g = sheet.SS1();
        const char *binder[] = {"4.5", "5.0", "5.5"};
        const char *after[] = {"850.0", "880.0", "910.0"};
        for (int p = 0; p < 3; ++p) {
            g.setCell(kb::colAsRyo, kb::binderRow(p), QString::fromLatin1(binder[p]));
            for (int j = 0; j < 3; ++j) {
                g.setCell(kb::colKuchuJyuryo, kb::firstSpecimenRow(p) + j, QStringLiteral("1000.0"));
                g.setCell(kb::colSikengoKuchu, kb::firstSpecimenRow(p) + j, QString::fromLatin1(after[p]));
            }
        }
        sheet.editingDone();
        sheet.nextCommand();
    }
    auto &k = stored.IHaigosekkei.KantaburoSiken[0];
    ASSERT_EQ(k.SikenData[1].HeikinSonsituryo, QStringLiteral("12.0"));
    ASSERT_DOUBLE_EQ(k.GraphPosY[1], 12.0);
    k.GraphPosY[1] = 13.0;

    // Each specimen's mass after the test, edited as the form hands it on.
    const auto after = [](KantaburoSikenLogic &s, int page, const char *mass) {
        for (int j = 0; j < 3; ++j)
            s.SS1().setCell(kb::colSikengoKuchu, kb::firstSpecimenRow(page) + j, QString::fromLatin1(mass));
        s.editingDone();
    };
    const auto binder = [](KantaburoSikenLogic &s, int page, const char *asRyo) {
        s.SS1().setCell(kb::colAsRyo, kb::binderRow(page), QString::fromLatin1(asRyo));
        s.editingDone();
    };
    struct Case {
        const char *what;
        std::function<void(TLumivex &)> design;
        std::function<void(KantaburoSikenLogic &)> edits;
        std::vector<double> x, y;
    };
    const Case cases[] = {
        {"unchanged", [](TLumivex &) {}, [](KantaburoSikenLogic &) {}, {4.5, 5.0, 5.5}, {15.0, 13.0, 9.0}},
        {"a mean loss up: its point follows",
         [](TLumivex &) {},
         [&](KantaburoSikenLogic &s) { after(s, 0, "800.0"); },
         {4.5, 5.0, 5.5},
         {20.0, 13.0, 9.0}},
        {"the dragged page's mean loss down by 2.0: its point keeps its distance",
         [](TLumivex &) {},
         [&](KantaburoSikenLogic &s) { after(s, 1, "900.0"); },
         {4.5, 5.0, 5.5},
         {15.0, 11.0, 9.0}},
        {"a binder content before the others: the point goes with its page",
         [](TLumivex &) {},
         [&](KantaburoSikenLogic &s) { binder(s, 2, "4.0"); },
         {4.0, 4.5, 5.0},
         {9.0, 15.0, 13.0}},
        {"binder contents from the density test",
         [](TLumivex &d) {
             d.IHaigosekkei.MitudoSiken_Check = true;
             const char *asRyo[] = {"4.5", "5.2", "5.5"};
             for (int p = 0; p < 3; ++p)
                 d.IHaigosekkei.MitudoSiken_Data[0][size_t(p)].AsRyo = QString::fromLatin1(asRyo[p]);
         },
         [](KantaburoSikenLogic &) {},
         {4.5, 5.2, 5.5},
         {15.0, 13.0, 9.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex doc = stored;
        c.design(doc);
        KantaburoSikenLogic sheet(&doc);
        sheet.formShown();
        c.edits(sheet);
        const auto &G = sheet.MGraph1();
        ASSERT_EQ(G.DataCount(), int(c.x.size()));
        for (size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_NEAR(G.TVal[i].X, c.x[i], 1e-9) << i;
            EXPECT_NEAR(G.TVal[i].Y, c.y[i], 1e-9) << i;
        }
        sheet.nextCommand();
        const auto &saved = doc.IHaigosekkei.KantaburoSiken[0];
        for (size_t i = 0; i < saved.GraphPosX.size(); ++i) {
            EXPECT_NEAR(saved.GraphPosX[i], i < c.x.size() ? c.x[i] : 0.0, 1e-9) << i;
            EXPECT_NEAR(saved.GraphPosY[i], i < c.y.size() ? c.y[i] : 0.0, 1e-9) << i;
        }
    }
}

} // namespace

namespace {

// Stored specimen cells that hold no number (an older file's "1050.0 g", "6.35 cm"),
// on a trial gradation's sheet and on the decided mix's: each is named when the sheet is
// shown and at "次へ＞", passing the sheet stores what was stored, and a calculation
// keeps every result that follows from it instead of emptying it or computing it from 0.
// A mass with a thousands comma is a number.
TEST_F(CantabroTest, CellsThatHoldNoNumberAreNamed)
{
    using Data = zv::document::TIKantaburoSikenData;
    using Field = zv::document::Texts<zv::document::SpecimenCount> Data::*;
    const struct Case {
        const char *what;
        Field field;
        int specimen;
        const char16_t *text;
        const char16_t *named; // nullptr: a number
    } cases[] = {
        {"height with a unit", &Data::Takasa, 0, u"6.35 cm", u"高さ（1行目）「6.35 cm」"},
        {"diameter with a unit", &Data::Chokkei, 1, u"10.16 cm", u"直径（2行目）「10.16 cm」"},
        {"mass before with a unit", &Data::KuchuJyuryo, 1, u"1050.0 g", u"空中重量（2行目）「1050.0 g」"},
        {"mass after with a unit", &Data::SikengoKuchu, 2, u"985.3 g", u"試験後空中（3行目）「985.3 g」"},
        {"mass before with a comma that groups no thousands", &Data::KuchuJyuryo, 0, u"1,05",
         u"空中重量（1行目）「1,05」"},
        {"mass before with a thousands comma", &Data::KuchuJyuryo, 1, u"1,050.0", nullptr},
        {"mass after with a thousands comma", &Data::SikengoKuchu, 1, u"1,000.0", nullptr},
    };
    for (bool teion : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(teion ? "decided mix, " : "trial gradation, ") + c.what);
            TLumivex doc = labTestDesign();
            const auto sheetOf = [&doc, teion] {
                auto sheet = std::make_unique<KantaburoSikenLogic>(&doc);
                sheet->Teion = teion;
                return sheet;
            };
            // Page 1 of the test computed: three specimens of 6.35 cm by 10.16 cm
            // (volume 514.8) weighed before and after the test.
            {
                auto sheet = sheetOf();
                sheet->formShown();
                StringGrid &g = sheet->SS1();
                g.setCell(kb::colAsRyo, kb::binderRow(0), QStringLiteral("5.0"));
                g.setCell(kb::colRironMitudo, kb::resultRow(0), QStringLiteral("2.485"));
                const char *before[] = {"1029.6", "1050.0", "1040.0"};
                const char *after[] = {"980.0", "1000.0", "985.3"};
                for (int j = 0; j < 3; ++j) {
                    g.setCell(kb::colTakasa, 1 + j, QStringLiteral("6.35"));
                    g.setCell(kb::colChokkei, 1 + j, QStringLiteral("10.16"));
                    g.setCell(kb::colKuchuJyuryo, 1 + j, QString::fromLatin1(before[j]));
                    g.setCell(kb::colSikengoKuchu, 1 + j, QString::fromLatin1(after[j]));
                }
                sheet->editingDone();
                ASSERT_EQ(g.cell(kb::colSonsituryo, kb::resultRow(0)), QStringLiteral("5.0"));
                sheet->nextCommand();
            }
            TIKantaburoSiken &k = teion ? doc.IHaigosekkei.TeionKantaburoSiken : doc.IHaigosekkei.KantaburoSiken[0];
            const Data computed = k.SikenData[0];
            Data &page = k.SikenData[0];
            const std::size_t j = std::size_t(c.specimen);
            (page.*c.field)[j] = QString::fromUtf16(c.text);
            if (!c.named) {
                // Results a calculation must work out again from the number.
                page.Mitudo[j] = QStringLiteral("9.999");
                page.Sonsituryo[j] = QStringLiteral("99.9");
                page.HeikinMitudo = QStringLiteral("9.999");
                page.HeikinSonsituryo = QStringLiteral("99.9");
            }
            const TIKantaburoSiken stored = k;

            const auto named = [&c](const zv::platform::ScriptedDialogs &d) {
                for (const auto &call : d.calls())
                    if (call.text.startsWith(QStringLiteral("次の値は数値として読めないため")) &&
                        call.text.contains(QString::fromUtf16(c.named)))
                        return true;
                return false;
            };
            const auto anyUnreadable = [](const zv::platform::ScriptedDialogs &d) {
                for (const auto &call : d.calls())
                    if (call.text.startsWith(QStringLiteral("次の値は数値として読めないため")))
                        return true;
                return false;
            };

            auto sheet = sheetOf();
            {
                zv::platform::ScriptedDialogs shown;
                sheet->formShown();
                EXPECT_EQ(c.named ? named(shown) : anyUnreadable(shown), c.named != nullptr);
            }
            {
                zv::platform::ScriptedDialogs next;
                sheet->nextCommand();
                EXPECT_EQ(c.named ? named(next) : anyUnreadable(next), c.named != nullptr);
                // Passed without typing: nothing changes.
                EXPECT_EQ(k.SikenData, stored.SikenData);
                EXPECT_EQ(k, stored);
            }
            // A calculation (a cell edit ended): the specimen's results and the page's
            // means as they were stored (a number with a comma: as the number gives them).
            {
                zv::platform::ScriptedDialogs recalculated;
                sheet->editingDone();
                EXPECT_FALSE(anyUnreadable(recalculated)); // named already, nothing new
                sheet->nextCommand();
            }
            EXPECT_EQ(page.Yoseki[j], computed.Yoseki[j]);
            EXPECT_EQ(page.Mitudo[j], computed.Mitudo[j]);
            EXPECT_EQ(page.Sonsituryo[j], computed.Sonsituryo[j]);
            EXPECT_EQ(page.HeikinMitudo, computed.HeikinMitudo);
            EXPECT_EQ(page.Kugekiritu, computed.Kugekiritu);
            EXPECT_EQ(page.HeikinSonsituryo, computed.HeikinSonsituryo);
            EXPECT_EQ((page.*c.field)[j], QString::fromUtf16(c.text));
        }
    }
}

// A stored page's cells that a calculation reads besides the measured ones: a binder
// content, a theoretical density, a density or a loss that is no number is named, and
// the values that follow from it keep what they hold.
TEST_F(CantabroTest, ResultCellsThatHoldNoNumberKeepWhatFollows)
{
    StringGrid g(kb::ColCount, kb::RowCount);
    const auto specimen = [&g](int row, const char *mass, const char *after) {
        g.setCell(kb::colTakasa, row, QStringLiteral("6.35"));
        g.setCell(kb::colChokkei, row, QStringLiteral("10.16"));
        g.setCell(kb::colKuchuJyuryo, row, QString::fromLatin1(mass));
        g.setCell(kb::colSikengoKuchu, row, QString::fromLatin1(after));
    };
    // Page 0: a theoretical density with a unit: the air-void ratio stays.
    specimen(1, "1050.0", "1000.0");
    g.setCell(kb::colMitudo, kb::resultRow(0), QStringLiteral("2.040"));
    g.setCell(kb::colRironMitudo, kb::resultRow(0), QStringLiteral("2.485 g/cm3"));
    g.setCell(kb::colKugekiritu, kb::resultRow(0), QStringLiteral("17.9"));
    // Page 1: a second specimen whose mass is no number: its stored density and loss
    // stay, and so do the page's means.
    specimen(7, "1050.0", "1000.0");
    specimen(8, "1040.0 g", "990.0");
    g.setCell(kb::colMitudo, 8, QStringLiteral("2.020"));
    g.setCell(kb::colSonsituryo, 8, QStringLiteral("4.8"));
    g.setCell(kb::colMitudo, kb::resultRow(1), QStringLiteral("2.030"));
    g.setCell(kb::colSonsituryo, kb::resultRow(1), QStringLiteral("4.8"));
    g.setCell(kb::colRironMitudo, kb::resultRow(1), QStringLiteral("2.485"));
    g.setCell(kb::colKugekiritu, kb::resultRow(1), QStringLiteral("18.3"));

    QList<QPoint> unreadable;
    KeisanKantaburo(g, {}, &unreadable);
    EXPECT_EQ(unreadable, (QList<QPoint>{{kb::colRironMitudo, kb::resultRow(0)}, {kb::colKuchuJyuryo, 8}}));
    EXPECT_EQ(g.cell(kb::colMitudo, kb::resultRow(0)), QStringLiteral("2.040"));
    EXPECT_EQ(g.cell(kb::colKugekiritu, kb::resultRow(0)), QStringLiteral("17.9"));
    EXPECT_EQ(g.cell(kb::colSonsituryo, kb::resultRow(0)), QStringLiteral("4.8"));
    EXPECT_EQ(g.cell(kb::colMitudo, 8), QStringLiteral("2.020"));
    EXPECT_EQ(g.cell(kb::colSonsituryo, 8), QStringLiteral("4.8"));
    EXPECT_EQ(g.cell(kb::colMitudo, kb::resultRow(1)), QStringLiteral("2.030"));
    EXPECT_EQ(g.cell(kb::colSonsituryo, kb::resultRow(1)), QStringLiteral("4.8"));
    EXPECT_EQ(g.cell(kb::colKugekiritu, kb::resultRow(1)), QStringLiteral("18.3"));

    // The sheet names them, and a binder content that is no number, in the order of
    // the rows, as the headings and rows name the cells.
    TLumivex doc = labTestDesign();
    auto &page = doc.IHaigosekkei.KantaburoSiken[0].SikenData[1];
    page.AsRyo = QStringLiteral("5.0 %");
    page.Takasa[0] = QStringLiteral("6.35");
    page.Chokkei[0] = QStringLiteral("10.16");
    page.KuchuJyuryo[0] = QStringLiteral("1050.0");
    page.Mitudo[0] = QStringLiteral("2.040 g/cm3");
    KantaburoSikenLogic sheet(&doc);
    sheet.formShown();
    // The density is computed again from the mass and the volume: only the binder
    // content is left that the sheet cannot read.
    EXPECT_EQ(sheet.unreadableMessage(),
              zv::support::UnreadableValuesMessage({QStringLiteral("ﾊﾞｲﾝﾀﾞｰ量（9行目）「5.0 %」")}));
    ASSERT_FALSE(dialogs.calls().isEmpty());
    EXPECT_EQ(dialogs.calls().last().text, sheet.unreadableMessage());
}

} // namespace
