// Builds the full design of tests/data/fulldesign through the program's own step and
// sheet logics, as a user would fill the wizard, and saves it with the program's own
// writers.  Runs only when ZV_WRITE_FULL_DESIGN names the folder to write to:
//   ZV_WRITE_FULL_DESIGN=$PWD/tests/data/fulldesign test_mainwindow --gtest_filter=FullDesign.*
// Every number of the design therefore agrees with the program's calculations.

#include "document/datapath.h"
#include "document/designsession.h"
#include "document/kongoukikaku.h"
#include "document/lumivex.h"
#include "document/shimei.h"
#include "harness/testenv.h"
#include "labtests/darekekka.h"
#include "labtests/dareshiken.h"
#include "labtests/draindown_fixture.h"
#include "labtests/kantaburosiken.h"
#include "labtests/kantaburosikenkekka.h"
#include "labtests/marshallsheet.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/tousuisiken.h"
#include "mainwindow/step0_chuoryudo.h"
#include "mainwindow/step10_setteiassitunai.h"
#include "mainwindow/step1415_sikenkekka.h"
#include "mainwindow/step16_hotbinhaigo.h"
#include "mainwindow/step17_genbahaigohyo.h"
#include "mainwindow/step19_saisyugenbahaigohyo.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"
#include "mainwindow/step23_densitymodifier.h"
#include "mainwindow/step6_soukanzu.h"
#include "mainwindow/step7_koudanketteihaigo.h"
#include "mainwindow/step89_ketteihaigo.h"
#include "platform/datetime.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace zv;
using document::PrintFlags;
using document::TLumivex;
using platform::StringGrid;

// Serves both as the name stored in the document by fillHead and as the name given to PutData at
// the end of the test, so the two agree.
const QString kDesign = QStringLiteral("排水性13-試験練り");
const QString kTester = QStringLiteral("山田　太郎");

platform::DateTime day(int y, int m, int d)
{
    return platform::dateTimeOf(QDate(y, m, d));
}

// Fixed notation with the given number of decimals. Rounding happens here, so the sheets calculate
// from the rounded text in the cells and not from the full double: a mass of 1026.4648 is entered
// as 1026.5.
QString num(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

// Sieve entries (index − 1): 19.0, 13.2, 4.75, 2.36 and 0.075 mm.
constexpr int k19 = 7, k13 = 8, k475 = 10, k236 = 11, k0075 = 17;

// Writes just the listed entries of RyudoD and leaves the others as they were. The first value of
// each pair is the zero-based array index, so {k475, "3.1"} lands in RyudoD[10]. It is a template
// because stone powder and aggregate are different record types that both have RyudoD.
template <class M> void setGradation(M &m, std::initializer_list<std::pair<int, const char *>> values)
{
    for (const auto &[entry, text] : values)
        m.RyudoD[static_cast<std::size_t>(entry)] = QString::fromUtf8(text);
}

// Writes the records that fillHead later asks for by name, or by name and date. Each block names a
// record, fills it and calls PutData, so DataPath must already point to the target folder. A name
// or date changed here has to be changed in fillHead as well.
void writeMasterData()
{
    // Limits are kept as text with an underscore between the two ends, as in 90_100. Where just
    // one number is given the underscore stays, as in 2.45_ below.
    document::TRyudoKikaku rk;
    rk.assignName(QStringLiteral("排水性舗装13"));
    rk.Kikakuchi[k19] = QStringLiteral("100");
    rk.Kikakuchi[k13] = QStringLiteral("90_100");
    rk.Kikakuchi[k475] = QStringLiteral("11_35");
    rk.Kikakuchi[k236] = QStringLiteral("10_20");
    rk.Kikakuchi[k0075] = QStringLiteral("3_7");
    rk.PutData();

    // The values are positional, so an empty string holds the place of an entry without a limit.
    // The two Kikakuti1 rows differ in the third entry alone, which is empty in the first row and
    // 2.45_ in the second.
    document::TKongouKikaku kk;
    kk.assignName(QStringLiteral("排水性混合物"));
    kk.Kikakuti1[0] = {"2.45_", "", "", "3.0_", "12_", "30_", "10_"};
    kk.Kikakuti1[1] = {"2.45_", "", "2.45_", "3.0_", "12_", "30_", "10_"};
    kk.Kikakuti2 = {"", "17_23", "", "3.43_", "20_40", "", "75_"};
    kk.PutData();

    document::TPlant plant;
    plant.assignName(QStringLiteral("第一プラント"));
    plant.Batch = QStringLiteral("1500");
    plant.Rikikei = QStringLiteral("0.0312");
    plant.SyokiKeiryo = 2;
    plant.BinName[0] = {"1号ビン", "2号ビン", "3号ビン", "4号ビン", "", ""};
    plant.Hyojun = true;
    plant.PutData();

    document::TShimei tester;
    tester.assignName(kTester);
    tester.Furigana = QStringLiteral("ヤマダ　タロウ");
    tester.PutData();

    document::TAsfalt binder;
    binder.assignName(QStringLiteral("高粘度改質アスファルトH型"));
    // The date belongs to the lookup: fillHead loads this binder with the same name and
    // 2024-04-01. The modifier uses that date too, while powder and aggregates use 2024-03-15.
    binder.Hiduke = day(2024, 4, 1);
    binder.PrintName = QStringLiteral("ポリマー改質アスファルトH型");
    binder.Sanchi = QStringLiteral("千葉製油所");
    binder.Nonyusya = QStringLiteral("東和石油販売");
    // Limits and test values are lists of 18 entries matched by position, so 80_ in the second
    // place here belongs to 92.5 in Shikenchi[0] and 94.0 in Shikenchi[1]. Dropping an empty
    // string would shift every later value to another property.
    binder.Kikakuchi = {"40_", "80_", "50_", "65_", "0.6", "", "", "260_", "",
                        "",    "",    "20_", "15_", "",    "", "", "",     ""};
    binder.Shikenchi[0] = {"52",  "92.5", "86",   "81.2", "0.08", "", "", "298", "1.032",
                           "178", "166",  "28.4", "21.6", "",     "", "", "",    ""};
    binder.Shikenchi[1] = {"48", "94.0", "80", "", "", "", "", "", "1.034", "", "", "", "", "", "", "", "", ""};
    binder.PutData();

    document::TKaishitsuzai modifier;
    modifier.assignName(QStringLiteral("改質材PX"));
    modifier.Hiduke = day(2024, 4, 1);
    modifier.PrintName = QStringLiteral("改質材ＰＸ");
    modifier.Sanchi = QStringLiteral("川崎工場");
    modifier.Nonyusya = QStringLiteral("化成工業");
    modifier.Shikenchi = {"98.5", "", "", "", "", "0.95", "0.96"};
    modifier.PutData();

    // This additive, the pigment and the recycled aggregate below are written as master records
    // but not loaded by fillHead, so the design itself does not contain them.
    document::TTenkazai additive;
    additive.assignName(QStringLiteral("再生用添加剤R"));
    additive.Hiduke = day(2024, 4, 1);
    additive.PrintName = QStringLiteral("再生用添加剤Ｒ");
    additive.PutData();

    document::TIshiko powder;
    powder.assignName(QStringLiteral("石灰石粉"));
    powder.Hiduke = day(2024, 3, 15);
    powder.PrintName = QStringLiteral("石灰岩石粉");
    powder.Sanchi = QStringLiteral("葛生");
    powder.Nonyusya = QStringLiteral("関東石灰");
    powder.Kikakuchi = {"", "1.0", "4", "", "50", "3", ""};
    powder.Shikenchi = {"2.715", "0.12", "2.1", "", "", "", ""};
    setGradation(powder, {{k19, "100"}, {k13, "100"}, {k475, "100"}, {k236, "100"}, {k0075, "82.4"}});
    powder.PutData();

    document::TGanryo pigment;
    pigment.assignName(QStringLiteral("弁柄"));
    pigment.Hiduke = day(2024, 3, 15);
    pigment.PrintName = QStringLiteral("酸化鉄顔料");
    pigment.Shikenchi = {"5.02", "0.85", "6.5", "0.4", "0.3"};
    pigment.PutData();

    document::TRecycle recycle;
    recycle.assignName(QStringLiteral("再生骨材13-0"));
    recycle.Hiduke = day(2024, 3, 15);
    recycle.PrintName = QStringLiteral("再生骨材１３－０");
    recycle.PutData();

    // One row per aggregate, kept as UTF-8 literals and converted when the record is filled. The
    // seven values go to Shikenchi by position, with empty strings for the tests that were not
    // made.
    struct Agg {
        const char *name, *print, *origin, *supplier;
        int kubun;
        std::array<const char *, 7> values;
        // An initializer_list does not own its elements. They live as long as aggs because the
        // rows are written directly in its initialiser; rows put together from temporary lists
        // elsewhere would leave this member dangling.
        std::initializer_list<std::pair<int, const char *>> gradation;
    };
    const Agg aggs[] = {
        {"6号砕石",
         "６号砕石",
         "岩瀬",
         "岩瀬砕石",
         0,
         {"2.712", "2.688", "2.674", "0.52", "2.3", "15.2", "4.1"},
         {{k19, "100"}, {k13, "96.4"}, {k475, "3.1"}, {k236, "1.4"}, {k0075, "0.6"}}},
        {"7号砕石",
         "７号砕石",
         "岩瀬",
         "岩瀬砕石",
         0,
         {"2.705", "2.676", "2.659", "0.64", "2.8", "", ""},
         {{k19, "100"}, {k13, "100"}, {k475, "89.5"}, {k236, "9.8"}, {k0075, "1.2"}}},
        {"粗目砂",
         "粗目砂",
         "鬼怒川",
         "鬼怒川産業",
         1,
         {"2.688", "2.640", "2.612", "1.08", "", "", ""},
         {{k19, "100"}, {k13, "100"}, {k475, "99.6"}, {k236, "86.3"}, {k0075, "2.2"}}},
    };
    for (const Agg &a : aggs) {
        document::TShinkotsuzai m;
        m.assignName(QString::fromUtf8(a.name));
        m.Hiduke = day(2024, 3, 15);
        m.PrintName = QString::fromUtf8(a.print);
        m.Sanchi = QString::fromUtf8(a.origin);
        m.Nonyusya = QString::fromUtf8(a.supplier);
        m.Kubun = a.kubun;
        for (std::size_t i = 0; i < 7; ++i)
            m.Shikenchi[i] = QString::fromUtf8(a.values[i]);
        setGradation(m, a.gradation);
        m.PutData();
    }
}

// The head of the design as the main window stores it.
void fillHead(TLumivex &doc)
{
    // The head is filled before any step runs, because the step logics take standards, materials
    // and targets from the document. Standards and plant are found by name, materials by name and
    // date, so writeMasterData must have run.
    doc.assignGozaiName(kDesign);
    doc.PrintName = QStringLiteral("排水性混合物（13）　試験練り");
    doc.MKugeki = QStringLiteral("20");
    doc.M236mm = QStringLiteral("15");
    doc.Hiduke = day(2024, 5, 8);
    doc.Teion = true;
    doc.RKikaku.setKikakuName(QStringLiteral("排水性舗装13"));
    doc.KKikaku.setKikakumei(QStringLiteral("排水性混合物"));
    doc.Plant.setPlantName(QStringLiteral("第一プラント"));
    doc.Asfalt.loadDatedSet(QStringLiteral("高粘度改質アスファルトH型"), day(2024, 4, 1));
    doc.Kai.loadDatedSet(QStringLiteral("改質材PX"), day(2024, 4, 1));
    doc.Ishiko[0].loadDatedSet(QStringLiteral("石灰石粉"), day(2024, 3, 15));
    doc.Shinkotsuzai[0].loadDatedSet(QStringLiteral("6号砕石"), day(2024, 3, 15));
    doc.Shinkotsuzai[1].loadDatedSet(QStringLiteral("7号砕石"), day(2024, 3, 15));
    // The sand goes to slot 4 and not to the next free slot 2; slots 2 and 3 stay unused. With the
    // stone powder this makes four materials, which the proportion grids show in another order:
    // powder, sand, then the two crushed stones.
    doc.Shinkotsuzai[4].loadDatedSet(QStringLiteral("粗目砂"), day(2024, 3, 15));
    doc.IComInfo.ICompName = QStringLiteral("東和道路株式会社");
    doc.IComInfo.IJigyosyo = QStringLiteral("技術研究所");
    doc.IComInfo.IAdress1 = QStringLiteral("〒300-1234　茨城県つくば市研究学園1-2-3");
    doc.IComInfo.IAdress2 = QStringLiteral("つくば研究センター3階");
    doc.IComInfo.IPhone = QStringLiteral("029-555-0123");
    doc.IComInfo.IFacsimile = QStringLiteral("029-555-0124");
}

// Steps 0 to 3: materials remark, trial gradations, densities, modifier.
void materialSteps(TLumivex &doc)
{
    // Each step follows the same round: CopyToForm takes the document's state into the logic, the
    // entries are made, and CopyFromForm writes them back. A later step therefore sees the results
    // of the earlier ones, and swapping steps would make it start from values not yet set.
    mainwindow::ChuoRyudoLogic s0;
    s0.CopyToForm(doc);
    s0.setMemoLines({QStringLiteral("使用材料は試験成績表による。"), QStringLiteral("石粉は石灰岩を用いる。")});
    s0.CopyFromForm(doc);

    mainwindow::KotsuzaiHaigouritsuLogic s1;
    s1.CopyToForm(doc);
    // Columns: stone powder, coarse sand, crushed stone 6, crushed stone 7.
    const char *p[3][4] = {
        {"5.0", "6.0", "71.0", "18.0"}, {"5.0", "8.0", "70.0", "17.0"}, {"5.0", "10.0", "68.0", "17.0"}};
    // setCell takes the column first, then the row, and both start at 1 past the headings. Each
    // row of p adds up to 100. With the master gradations the 2.36 mm passing becomes about 12.9,
    // 14.6 and 16.2 %; for the middle one that is 5.0 + 8 × 0.863 + 70 × 0.014 + 17 × 0.098 =
    // 14.55, close to the 15 % target set in fillHead.
    for (int g = 0; g < 3; ++g)
        for (int c = 0; c < 4; ++c)
            s1.SS1().setCell(c + 1, g + 1, QString::fromUtf8(p[g][c]));
    // Calculates after all twelve proportions are entered and before CopyFromForm stores the step,
    // so the document gets results that belong to these entries.
    s1.keisan();
    s1.setMemoLines(
        {QStringLiteral("2.36mm通過量を基準に3粒度を設定した。"), QStringLiteral("中央粒度は目標通過量15%とした。")});
    s1.CopyFromForm(doc);

    mainwindow::SaiyoMitsudoLogic s2;
    s2.CopyToForm(doc);
    s2.RuleChosen(0, doc);
    s2.CopyFromForm(doc);

    mainwindow::KaishitsuzaiKonnyuritsuLogic s3;
    s3.CopyToForm(doc);
    s3.setEdit1(QStringLiteral("6.0"));
    s3.CopyFromForm(doc);
}

// Drain-down tests of the three trial gradations: five binder contents each.
void drainDown(TLumivex &doc)
{
    using L = labtests::DareShikenLogic;
    const double binders[] = {4.0, 4.5, 5.0, 5.5, 6.0};
    // Drain-down in percent by gradation and binder content. It rises along each row and from one
    // gradation to the next, and the smallest value, 0.04, stays above the 0.01 that is taken off
    // for the first specimen, so no residue becomes negative.
    const double drain[3][5] = {
        {0.04, 0.07, 0.13, 0.31, 0.68}, {0.05, 0.08, 0.15, 0.36, 0.75}, {0.05, 0.09, 0.18, 0.42, 0.86}};
    for (int g = 0; g < 3; ++g) {
        // Graph and logic are created anew for each gradation, so no cell of the previous sheet
        // carries over. Number is set before FormShow, so that the sheet is already tied to
        // gradation g when it opens.
        RecordingSheetGraph graph;
        L s(graph);
        s.Number = g;
        s.FormShow(doc);

        s.boxes().Hiduke = QStringLiteral("2024/05/%1").arg(10 + g, 2, 10, QLatin1Char('0'));
        s.boxes().Sikensya = kTester;
        s.boxes().BinderName = QStringLiteral("高粘度改質アスファルトH型");
        s.boxes().KanetuOndo = QStringLiteral("175");
        s.boxes().KongoOndo = QStringLiteral("170");
        s.boxes().YoujoOndo = QStringLiteral("170");
        s.boxes().Youto = QStringLiteral("排水性舗装");
        s.boxes().YoujoJikan = QStringLiteral("1");
        // The optimum binder content is entered by hand and not derived from the drain figures
        // above. If those figures change, these three values have to be checked against the new
        // curves.
        s.boxes().SaitekiAsRyo = QString::fromUtf8(g == 0 ? "5.1" : g == 1 ? "5.0" : "4.9");
        s.boxes().Bikou = {QStringLiteral("ガラスビーカー法による。"), QStringLiteral("試料質量は約1000g。")};
        StringGrid &grid = s.grid();
        for (int page = 0; page < 5; ++page) {
            // The binder content goes into the first row of its block only; the three specimens
            // take that row and the two below it.
            grid.setCell(L::ColAsRyo, L::firstRow(page), num(binders[page], 1));
            for (int sp = 0; sp < 3; ++sp) {
                const int row = L::firstRow(page) + sp;
                const double cup = 352.4 + 1.7 * sp + 0.3 * page;
                const double sample = 1000.0 + 2.5 * sp - 1.5 * page;
                // Works back from the wanted drain percentage to a residue rounded to 0.1 g, which
                // is about 0.01 % of a 1000 g sample. For g = 1, page = 2, sp = 0 the sample is
                // 997.0 g and the drain 0.15 − 0.01 = 0.14 %, so the residue is 1.4 g. With a cup
                // of 353.0 g the cells then hold 353.0, 1350.0 and 354.4.
                const double residue = std::round(sample * (drain[g][page] + 0.01 * (sp - 1)) / 100 * 10) / 10;
                grid.setCell(L::ColUkezara, row, num(cup, 1));
                grid.setCell(L::ColUkePlusSiryo, row, num(cup + sample, 1));
                grid.setCell(L::ColBat, row, num(cup + residue, 1));
            }
        }
        s.Recalc();
        s.NextCommand(doc);
    }
    // Runs once all three sheets have stored their results, since it takes them from the document
    // through CopyToForm.
    labtests::DareKekkaLogic step;
    step.CopyToForm(doc);
    step.CopyFromForm(doc);
}

// Density and Cantabro tests of the three trial gradations at three binder contents;
// the density specimens serve the Cantabro test.
void densityAndCantabro(TLumivex &doc)
{
    namespace mb = labtests::marshallblock;
    const double binders[] = {4.5, 5.0, 5.5};
    // Theoretical densities about 2.517, 2.498 and 2.480; voids of 21, 20 and 19 % in the
    // middle gradation, shifted by gradation so that the curves cross the drain-down optimum.
    const double theoretical[3] = {2.517, 2.498, 2.480};
    const double shift[3] = {1.8, 0.8, -0.2};
    const double loss[3][3] = {{19.5, 13.8, 9.6}, {18.2, 12.9, 8.8}, {17.6, 12.1, 8.1}};
    doc.IHaigosekkei.MitudoSiken_Check = true;
    for (int g = 0; g < 3; ++g) {
        labtests::MitudoSikenLogic s(&doc);
        s.Open(g);
        s.MakeSS();
        s.CopyToForm();
        s.setCheckBox2(false);
        s.setCheckBox3(true);
        s.header().Edit3 = QStringLiteral("50");
        s.header().Edit4 = QStringLiteral("60±1");
        s.header().ComboBox1 = kTester;
        s.header().SS2().setCell(1, 1, QStringLiteral("172"));
        s.header().SS2().setCell(2, 1, QStringLiteral("158"));
        s.header().SS2().setCell(1, 2, QStringLiteral("165_175"));
        s.header().SS2().setCell(2, 2, QStringLiteral("150_160"));
        StringGrid &grid = s.SS1();
        for (int b = 0; b < 3; ++b) {
            grid.setCell(mb::colAsRyo, mb::binderRow(b), num(binders[b], 1));
            for (int sp = 0; sp < 5; ++sp) {
                const int row = mb::firstSpecimenRow(b) + sp;
                const double h = 6.28 + 0.03 * sp - 0.02 * b;
                const double dia = 10.16;
                const double volume = h * 81.07;
                // Voids fall by 2 points per binder step and move with the gradation. For g = 1
                // and b = 1 they are 21 − 2 + 0.8 = 19.8 %, so the bulk density is 2.498 × 0.802 ≈
                // 2.003. The third specimen, 6.32 high with a volume of 512.36, then weighs
                // 1026.5; the others differ by up to 0.4 % in density.
                const double bulk = theoretical[b] * (1 - (21.0 - 2.0 * b + shift[g]) / 100);
                const double mass = bulk * volume * (1 + 0.002 * (sp - 2));
                grid.setCell(mb::colKyositaiNo, row, QString::number(sp + 1));
                grid.setCell(mb::colHeikinAtsu, row, num(h, 2));
                grid.setCell(mb::colKuChu, row, num(mass, 1));
                // In these sheets the diameter is entered in the colSuiChu column. The factor
                // 81.07 used for the volume is the area of a circle of 10.16, so the two must be
                // changed together.
                grid.setCell(mb::colSuiChu, row, num(dia, 2));
            }
        }
        // The table of theoretical densities above only shapes the masses and is not entered
        // anywhere; the sheet gets its own values here, before Keisan needs them for the voids. If
        // materials or proportions change, the table must follow, or the voids drift from the
        // intended ones.
        s.SetRironMitudo();
        s.Keisan();
        s.CopyFromForm();
        // Must come before the Cantabro part below, which loads its specimens from the document.
        s.DensityTestSave(g);

        labtests::KantaburoSikenLogic k(&doc);
        k.Number = g;
        // Number and Teion say which test is meant, so they are set before the form is cleared and
        // loaded. The low-temperature test in qualitySteps uses the same logic with Teion true.
        k.Teion = false;
        k.FormClear();
        k.KantaburoLoadFromDoc();
        k.Edit1 = QStringLiteral("2024/05/%1").arg(14 + g);
        k.ComboBox1 = kTester;
        k.ComboBox2 = QStringLiteral("高粘度改質アスファルトH型");
        k.Edit2 = QStringLiteral("175");
        k.Edit3 = QStringLiteral("170");
        k.Edit4 = QStringLiteral("300");
        k.Edit9 = QStringLiteral("50");
        k.Edit5 = QStringLiteral("排水性舗装");
        k.RadioGroup1 = 1;
        k.Memo1 = {QStringLiteral("試験温度20℃。"), QStringLiteral("ロサンゼルス試験機を用いた。")};
        StringGrid &kg = k.SS1();
        for (int b = 0; b < 3; ++b)
            for (int sp = 0; sp < 5; ++sp) {
                const int row = labtests::kantaburo::firstSpecimenRow(b) + sp;
                // The weight before the test is read from the grid and not typed:
                // KantaburoLoadFromDoc has brought it in from the density specimens. For a
                // specimen of 1026.5 g and a loss of 12.9 % the weight afterwards is 894.1 g. The
                // five specimens spread from 0.8 points below the table value to 0.8 above.
                const double before = support::SafeStrToFloat(kg.cell(labtests::kantaburo::colKuchuJyuryo, row));
                const double after = before * (1 - (loss[g][b] + 0.4 * (sp - 2)) / 100);
                kg.setCell(labtests::kantaburo::colSikengoKuchu, row, num(after, 1));
            }
        k.SetRironMitudo();
        k.keisan();
        k.DrawGraph();
        k.KantaburoSaveToDoc();
    }
    labtests::KantaburoSikenKekkaLogic step(&doc);
    step.formShown();
    step.Memo2 = {QStringLiteral("空隙率は密度試験の値を用いた。"), QStringLiteral("損失率は3供試体以上の平均。")};
    step.nextCommand();
}

// Steps 6 to 10: correlation, decision, decided mix, adopted proportions, laboratory mix.
void decisionSteps(TLumivex &doc, PrintFlags &printCheck)
{
    // The correlation rests on the drain-down and Cantabro results, so this function has to follow
    // both. Within it, each step uses what the one before stored: the range, the chosen point, the
    // decided mix, the adopted proportions.
    mainwindow::SoukanzuLogic s6;
    s6.CopyToForm(doc);
    s6.setMemoLines(
        {QStringLiteral("空隙率20%の線とダレ領域から範囲を求めた。"), QStringLiteral("中央粒度で判定した。")});
    s6.CopyFromForm(doc);

    mainwindow::KoudanKetteiHaigoLogic s7;
    s7.CopyToForm(doc);
    // Chooses the second entry offered for the design. value() returns a default-constructed entry
    // where the list is shorter, so a missing entry causes no assertion here but would show up in
    // the stored decision.
    s7.KugekiChosen(mainwindow::KoudanKetteiHaigoLogic::KugekiItems(doc).value(1), doc);
    s7.setMemoLines({QStringLiteral("目標空隙率20%を満たす点を採用した。"), QStringLiteral("ダレ量は0.3%以下。")});
    s7.CopyFromForm(doc);

    mainwindow::KetteiHaigoLogic s8;
    s8.CopyToForm(doc, printCheck);
    for (int i = 0; i < mainwindow::KetteiHaigoLogic::CheckBoxCount; ++i)
        s8.setCheckBox(i, true);
    s8.setMemoLines(
        {QStringLiteral("決定配合は以下のとおり。"), QStringLiteral("設計アスファルト量は決定根拠図による。")});
    s8.CopyFromForm(doc, printCheck);

    mainwindow::SaiyoHaigorituLogic s9;
    s9.MakeSS(doc);
    // Same column order as in step 1 and again a total of 100. The sand lies between the second
    // and third trial gradations, which puts the 2.36 mm passing at about 15.4 %.
    const char *p[4] = {"5.0", "9.0", "69.0", "17.0"};
    for (int c = 0; c < 4; ++c)
        s9.SS1().setCell(c + 1, 1, QString::fromUtf8(p[c]));
    s9.Keisan();
    s9.CopyFromForm(doc);

    mainwindow::SetteiAsSitunaiLogic s10;
    s10.Keisan(doc);
    s10.CopyFromForm(doc);
}

// Fills two blocks of five specimens, numbered 1 to 5 and 6 to 10; the second block has its
// stability reduced by immersedRatio. With 5.6 and 0.88 the middle specimens stand at 5.6 and
// 4.93. The stability is divided by ringFactor and entered as a whole-number reading, so
// ringFactor must not be zero.
void marshallBlocks(StringGrid &grid, double bulk, double stability, double immersedRatio, double ringFactor)
{
    namespace mb = labtests::marshallblock;
    for (int b = 0; b < 2; ++b)
        for (int sp = 0; sp < 5; ++sp) {
            const int row = mb::firstSpecimenRow(b) + sp;
            const double h = 6.31 + 0.02 * sp;
            const double mass = bulk * h * 81.07 * (1 + 0.0015 * (sp - 2));
            const double kn = stability * (b == 1 ? immersedRatio : 1.0) * (1 + 0.03 * (sp - 2));
            grid.setCell(mb::colKyositaiNo, row, QString::number(b * 5 + sp + 1));
            grid.setCell(mb::colHeikinAtsu, row, num(h, 2));
            grid.setCell(mb::colKuChu, row, num(mass, 1));
            grid.setCell(mb::colSuiChu, row, QStringLiteral("10.16"));
            grid.setCell(mb::colRikikei, row, num(kn / ringFactor, 0));
            grid.setCell(mb::colFllow, row, QString::number(28 + sp + 2 * b));
        }
}

// Steps 11 to 15: Marshall, permeability, low-temperature Cantabro, other results.
void qualitySteps(TLumivex &doc, PrintFlags &printCheck)
{
    {
        labtests::MarshallSikenLogic s(labtests::MarshallSheetKind::SetteiAs, &doc);
        s.formShown();
        s.header().ComboBox1 = kTester;
        s.header().Edit3 = QStringLiteral("50");
        // The factor is taken from the header after formShown has filled it, so the readings are
        // made with the same factor that the sheet shows.
        marshallBlocks(s.SS1(), 1.998, 5.6, 0.88, s.header().B());
        s.Keisan();
        s.nextCommand();
    }
    {
        labtests::TousuiSikenLogic s(&doc);
        s.formShown();
        s.header().Edit2 = QStringLiteral("2024/05/20");
        s.header().ComboBox1 = kTester;
        using T = labtests::TousuiSikenLogic;
        const char *heads[3] = {"15.0", "15.0", "15.0"};
        const char *times[3] = {"15", "15", "15"};
        const char *flows[3] = {"412", "398", "405"};
        for (int c = 0; c < 3; ++c) {
            StringGrid &g = s.SS1();
            const int col = T::FirstSpecimenCol + c;
            // The three specimens differ in thickness and overflow only. By Darcy's law the first
            // gives 412 × 5.02 / (15 × 78.54 × 15) ≈ 0.117 in the units entered, before the
            // correction of 0.890.
            g.setCell(col, T::RowThickness, num(5.02 + 0.02 * c, 2));
            g.setCell(col, T::RowDiameter, QStringLiteral("10.00"));
            g.setCell(col, T::RowWaterHead, QString::fromUtf8(heads[c]));
            g.setCell(col, T::RowTime, QString::fromUtf8(times[c]));
            g.setCell(col, T::RowOverflow, QString::fromUtf8(flows[c]));
            g.setCell(col, T::RowWaterTemperature, QStringLiteral("20"));
            g.setCell(col, T::RowCorrection, QStringLiteral("0.890"));
        }
        s.Keisan();
        s.nextCommand();
    }
    {
        namespace kb = labtests::kantaburo;
        labtests::KantaburoSikenLogic k(&doc);
        k.Teion = true;
        k.FormClear();
        k.KantaburoLoadFromDoc();
        k.Edit1 = QStringLiteral("2024/05/22");
        k.ComboBox1 = kTester;
        k.ComboBox2 = QStringLiteral("高粘度改質アスファルトH型");
        k.Edit2 = QStringLiteral("175");
        k.Edit3 = QStringLiteral("170");
        k.Edit4 = QStringLiteral("300");
        k.Edit8 = QStringLiteral("-20");
        k.Edit9 = QStringLiteral("50");
        k.Edit5 = QStringLiteral("排水性舗装");
        k.RadioGroup1 = 1;
        StringGrid &g = k.SS1();
        // The binder content comes from the design, so the decision steps must have run. Only the
        // first block is filled, as this test is made at that one content.
        g.setCell(kb::colAsRyo, kb::binderRow(0), doc.IHaigosekkei.SekkeiAsRyo);
        for (int sp = 0; sp < 5; ++sp) {
            const int row = kb::firstSpecimenRow(0) + sp;
            const double h = 6.30 + 0.02 * sp;
            // Here the weights before the test are entered too, unlike in densityAndCantabro. The
            // third specimen, 6.34 high, weighs 1025.9 and, after a loss of 14.5 %, 877.2. Losses
            // run from 13.3 to 15.7 %.
            const double mass = 1.996 * h * 81.07;
            g.setCell(kb::colTakasa, row, num(h, 2));
            g.setCell(kb::colChokkei, row, QStringLiteral("10.16"));
            g.setCell(kb::colKuchuJyuryo, row, num(mass, 1));
            g.setCell(kb::colSikengoKuchu, row, num(mass * (1 - (14.5 + 0.6 * (sp - 2)) / 100), 1));
        }
        k.SetRironMitudo();
        k.keisan();
        k.DrawGraph();
        k.KantaburoSaveToDoc();
    }
    {
        mainwindow::SikenKekkaSonotaLogic s;
        s.CopyToForm(doc, printCheck);
        s.setEdit(1, QStringLiteral("5250"));
        s.setEdit(2, QStringLiteral("0.82"));
        s.setEdit(3, QStringLiteral("3000"));
        s.setEdit(4, QStringLiteral("1.3"));
        s.setEdit(5, QStringLiteral("1050"));
        s.setEdit(6, QStringLiteral("1000"));
        s.setLimitKind(0);
        for (int i = 1; i <= 3; ++i)
            s.setNoPrint(i, false);
        s.CopyFromForm(doc, printCheck);

        // The summary comes last, when the Marshall, permeability, Cantabro and other results are
        // already in the document.
        mainwindow::SikenKekkaMatomeLogic m;
        m.CopyToForm(doc);
        m.setMemoLines({QStringLiteral("全ての試験で基準値を満足した。"),
                        QStringLiteral("本配合を現場配合の基とする。"), QStringLiteral("以上。")});
        m.CopyFromForm(doc);
    }
}

// Steps 16 to 19: hot bins, site mix table, plant Marshall, final site mix table.
void plantSteps(TLumivex &doc)
{
    mainwindow::HotBinHaigoLogic s16;
    s16.CopyToForm(doc);
    // One row per hot bin from coarse to fine, one column per sieve from 19.0 to 0.075 mm. The
    // loop below is bounded by sieveRowCount, so a standard with more than five sieves needs more
    // columns here, or the loop reads past the table.
    const char *bins[4][5] = {{"100", "95.8", "2.9", "1.2", "0.5"},
                              {"100", "100", "92.4", "12.6", "1.1"},
                              {"100", "100", "100", "84.9", "3.0"},
                              {"100", "100", "100", "99.0", "18.5"}};
    for (int b = 0; b < 4; ++b)
        for (int k = 0; k < s16.sieveRowCount(); ++k)
            s16.SS1().setCell(mainwindow::HotBinHaigoLogic::FirstBinCol + b,
                              mainwindow::HotBinHaigoLogic::FirstSieveRowSS1 + k, QString::fromUtf8(bins[b][k]));
    // Needs the bin gradations in the grid first, because the proportions are calculated from
    // them. The site mix table of step 17 then builds on the stored result.
    s16.AutoProportions(doc);
    s16.CopyFromForm(doc);

    mainwindow::GenbaHaigoHyoLogic s17;
    s17.CopyToForm(doc);
    s17.Keisan(doc);
    s17.CopyFromForm(doc);

    {
        labtests::MarshallSikenLogic s(labtests::MarshallSheetKind::Plant, &doc);
        s.formShown();
        s.header().ComboBox1 = kTester;
        marshallBlocks(s.SS1(), 2.001, 5.9, 0.90, s.header().B());
        s.Keisan();
        s.nextCommand();
    }

    mainwindow::SaisyuGenbaHaigoHyoLogic s19;
    s19.LoadGenbaHaigo(doc);
    s19.Initialise(doc);
    // Set before CalcGenbaHaigo so that the table is calculated with this precision, and
    // StoreGenbaHaigo then keeps those figures.
    s19.setPrecision(1);
    s19.CalcGenbaHaigo(doc);
    s19.StoreGenbaHaigo(doc);
}

TEST(FullDesign, WriteFixture)
{
    const QByteArray target = qgetenv("ZV_WRITE_FULL_DESIGN");
    // Leaves before settings, data path or files are touched, so an ordinary test run writes
    // nothing.
    if (target.isEmpty())
        GTEST_SKIP() << "set ZV_WRITE_FULL_DESIGN to the folder to write";
    zv::testing::IsolatedSettings settings;
    QDir().mkpath(QString::fromLocal8Bit(target));
    // The path is made absolute so that a change of the working directory cannot redirect the
    // files, and it ends in a slash so that file names can be appended directly.
    QString folder = QDir(QString::fromLocal8Bit(target)).absolutePath() + QLatin1Char('/');
    document::DataPath = folder;

    writeMasterData();
    TLumivex doc;
    // The session holds a plain pointer to this local document. It is reset to null below, before
    // doc goes out of scope, so that later tests do not find a dangling pointer.
    document::session().CurrentDoc = &doc;
    PrintFlags printCheck{};
    printCheck.fill(true);
    fillHead(doc);
    materialSteps(doc);
    drainDown(doc);
    densityAndCantabro(doc);
    decisionSteps(doc, printCheck);
    qualitySteps(doc, printCheck);
    plantSteps(doc);
    // Every part of the report selected.
    printCheck.fill(true);
    doc.IHaigosekkei.SinTousuiryouSikenFlg = true;
    // One letter per print flag in array order, t or f. The flags are set to true again just above
    // because steps 8 and 14 received printCheck and may have changed it.
    QString flags;
    for (bool f : printCheck)
        flags += f ? QLatin1Char('t') : QLatin1Char('f');
    doc.IChoicePrintData = flags;
    // Saved once, after all steps and the print choices are in the document; anything set later
    // would not reach the file.
    doc.PutData(kDesign);
    document::session().CurrentDoc = nullptr;
    document::DataPath.clear();
    QDir::setCurrent(zv::testing::sandboxHome());
}

} // namespace
