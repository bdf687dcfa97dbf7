#include "draindown_fixture.h"
#include "harness/gridtyping.h"
#include "labtestdesign.h"

#include "labtests/dareshiken.h"
#include "labtests/forms/kantaburosikenform.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/simulation_dare.h"
#include "labtests/simulation_kantaburo.h"
#include "labtests/simulation_marshall.h"
#include "labtests/simulation_target.h"
#include "labtests/simulation_tousui.h"
#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"
#include "platform/dialogs.h"
#include "platform/forms/modalform.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QPushButton>

#include <memory>

namespace {

using gridtyping::typeAndEnter;
using namespace zv::labtests;
using zv::platform::ScriptedDialogs;
using zv::platform::StringGrid;
using zv::platform::forms::StringGridView;

class NumberCellsTest : public DrainDownTest {
protected:
    void SetUp() override
    {
        DrainDownTest::SetUp();
        doc = labTestDesign();
    }
};

// What is typed into the number cells of every laboratory sheet and settings grid, by
// the one rule for typed numbers: full-width digits and point are taken as half-width;
// a comma is taken only as a thousands separator and only in the columns of masses
// (grams, millilitres of flow) on either side of a range; binder contents, densities,
// ratios, temperatures, stabilities, proving-ring readings, flow values and
// coefficients refuse every comma.  A refused text is told with a message naming the
// cell as the sheet shows it and the cell keeps what it held; a number is stored in its
// plain form, which the sheets' strict readers take; specimen numbers and the captions
// of mean rows take any text where they take typing.
TEST_F(NumberCellsTest, EverySheetTakesNumbersByTheTypedNumberRule)
{
    RecordingSheetGraph graph;
    DareShikenLogic dare(graph);
    KantaburoSikenLogic cantabro(&doc);
    MarshallSikenLogic marshall(MarshallSheetKind::SetteiAs, &doc);
    MitudoSikenLogic density(&doc);
    MitudoSikenLogic densityInWater(&doc);
    densityInWater.setCheckBox1(false); // volumes from the masses in water
    TousuiSikenLogic permeability(&doc);
    permeability.MakeSS();
    TousuiSiken2Logic permeability2(&doc);
    permeability2.MakeSS();
    DareRangeSimulation dareRanges;
    dareRanges.formShown();
    KantaburoRangeSimulation cantabroRanges;
    cantabroRanges.formShown();
    MrsRangeSimulation marshallRanges;
    PrepareRangeSimulationGrid(marshallRanges.SS1(), 0); // rows 8 to 17 shown
    TFormHaisuiseiTousuiSikenSimLogic permeabilityRanges(permeability);
    TFormHaisuiseiTousuiSikenSim2Logic permeability2Ranges(permeability2);
    TargetSimulation targets;

    namespace mb = marshallblock;
    namespace k = kantaburo;
    using D = DareShikenLogic;
    using P = TousuiSikenLogic;
    using P2 = TousuiSiken2Logic;
    struct Case {
        const char *what;
        StringGrid &grid;
        int col;
        int row;
        const char16_t *typed;
        const char16_t *stored; // nullptr: refused
        const char16_t *cell;   // the cell's name in the refusal
    };
    const Case cases[] = {
        {"drain-down: decimal comma in a mass", dare.grid(), D::ColUkePlusSiryo, D::firstRow(0) + 2, u"1319,9", nullptr,
         u"②容器+試料（3行目）"},
        {"drain-down: thousands in a mass", dare.grid(), D::ColUkezara, D::firstRow(0), u"1,250.0", u"1250.0", nullptr},
        {"drain-down: full-width mass", dare.grid(), D::ColBat, D::firstRow(0), u"１３１９．９", u"1319.9", nullptr},
        {"drain-down: binder content takes no comma", dare.grid(), D::ColAsRyo, D::firstRow(1), u"4,500", nullptr,
         u"ﾊﾞｲﾝﾀﾞ量（7行目）"},
        {"Cantabro: decimal comma", cantabro.SS1(), k::colKuchuJyuryo, 1, u"1319,9", nullptr, u"空中重量（1行目）"},
        {"Cantabro: binder content", cantabro.SS1(), k::colAsRyo, k::binderRow(1), u"4,5", nullptr,
         u"ﾊﾞｲﾝﾀﾞｰ量（9行目）"},
        {"Cantabro: thousands in a mass", cantabro.SS1(), k::colSikengoKuchu, 2, u"1,250.0", u"1250.0", nullptr},
        {"Cantabro: height takes no comma", cantabro.SS1(), k::colTakasa, 2, u"6,350", nullptr, u"高さ（2行目）"},
        {"Cantabro: full-width height", cantabro.SS1(), k::colTakasa, 3, u"６．３５", u"6.35", nullptr},
        {"Marshall: immersed specimen by its own number", marshall.SS1(), mb::colKuChu, mb::firstSpecimenRow(1),
         u"1319,9", nullptr, u"③空中重量(g)（水浸試験 1行目）"},
        {"Marshall: thousands in a mass", marshall.SS1(), mb::colKuChu, mb::firstSpecimenRow(0) + 1, u"1,319.9",
         u"1319.9", nullptr},
        {"Marshall: proving-ring reading takes no comma", marshall.SS1(), mb::colRikikei, mb::firstSpecimenRow(0),
         u"1,234", nullptr, u"⑬力計の読み1/100cm（標準試験 1行目）"},
        {"Marshall: diameter by caliper takes no comma", marshall.SS1(), mb::colSuiChu, mb::firstSpecimenRow(0) + 4,
         u"1,016", nullptr, u"④供試体直径(㎝)（標準試験 5行目）"},
        {"Marshall: full-width flow", marshall.SS1(), mb::colFllow, mb::firstSpecimenRow(1) + 2, u"３５", u"35",
         nullptr},
        {"Marshall: specimen number is text", marshall.SS1(), mb::colKyositaiNo, mb::firstSpecimenRow(0), u"No.1,2",
         u"No.1,2", nullptr},
        {"Marshall temperatures", marshall.header().SS2(), 1, 2, u"165,5", nullptr, u"混合物温度（締固め時）"},
        {"Marshall temperatures: full-width", marshall.header().SS2(), 2, 1, u"１６５", u"165", nullptr},
        {"density: diameter", density.SS1(), mb::colSuiChu, mb::firstSpecimenRow(0), u"10,16", nullptr,
         u"④供試体直径(㎝)（1行目）"},
        {"density: binder content", density.SS1(), mb::colAsRyo, mb::binderRow(2), u"5,0", nullptr,
         u"①アス量(%)（15行目）"},
        {"density: full-width binder content", density.SS1(), mb::colAsRyo, mb::binderRow(1), u"５．０", u"5.0",
         nullptr},
        {"density: specimen number is text", density.SS1(), mb::colKyositaiNo, mb::firstSpecimenRow(1), u"A,1", u"A,1",
         nullptr},
        {"density in water: thousands in the mass in water", densityInWater.SS1(), mb::colSuiChu,
         mb::firstSpecimenRow(0), u"1,250.5", u"1250.5", nullptr},
        {"density in water: decimal comma in the surface-dry mass", densityInWater.SS1(), mb::colHyokan,
         mb::firstSpecimenRow(0), u"1319,9", nullptr, u"⑤表乾重量(ｇ)（1行目）"},
        {"permeability", permeability.SS1(), P::FirstSpecimenCol + 1, P::RowOverflow, u"1319,9", nullptr,
         u"⑥越流量（供試体2）"},
        {"permeability: thousands in the flow", permeability.SS1(), P::FirstSpecimenCol, P::RowOverflow, u"1,319.9",
         u"1319.9", nullptr},
        {"permeability: water temperature takes no comma", permeability.SS1(), P::FirstSpecimenCol,
         P::RowWaterTemperature, u"15,5", nullptr, nullptr},
        {"permeability 2", permeability2.SS1(), P2::FirstSpecimenCol, P2::RowMassInAir, u"1050,5", nullptr,
         u"④空中重量 g（供試体1）"},
        {"permeability 2: thousands", permeability2.SS1(), P2::FirstSpecimenCol + 2, P2::RowMassInAir, u"1,050.5",
         u"1050.5", nullptr},
        {"permeability 2: thickness takes no comma", permeability2.SS1(), P2::FirstSpecimenCol, P2::RowThickness,
         u"5,000", nullptr, nullptr},
        {"drain-down ranges", dareRanges.SS1(), 3, 2, u"319,9_320", nullptr, u"試験前の容器質量（2行目）"},
        {"drain-down ranges: thousands", dareRanges.SS1(), 4, 1, u"1,000_1,100", u"1000_1100", nullptr},
        {"drain-down ranges: binder content takes no comma", dareRanges.SS1(), 2, 1, u"4,500_5", nullptr,
         u"アス量（1行目）"},
        {"Cantabro ranges", cantabroRanges.SS1(), 6, 3, u"17,5", nullptr, u"空隙率（3行目）"},
        {"Cantabro ranges: thousands in the mass", cantabroRanges.SS1(), 3, 1, u"1,200_1,300", u"1200_1300", nullptr},
        {"Marshall ranges: rows shown", marshallRanges.SS1(), 4, 8, u"1200_1250,5", nullptr, u"空中重量範囲（1行目）"},
        {"Marshall ranges: thousands", marshallRanges.SS1(), 4, 9, u"1,200_1,250", u"1200_1250", nullptr},
        {"Marshall ranges: stability takes no comma", marshallRanges.SS1(), 7, 9, u"5,000_6", nullptr,
         u"安定度の範囲（2行目）"},
        {"Marshall ranges: full-width", marshallRanges.SS1(), 6, 9, u"１５_２０", u"15_20", nullptr},
        {"permeability ranges", permeabilityRanges.SS1(), 1, 2, u"10,16", nullptr, u"供試体直径(cm)"},
        {"permeability 2 ranges: thousands in a mass", permeability2Ranges.SS1(), 1, 3, u"1,000_1,100", u"1000_1100",
         nullptr},
        {"permeability 2 ranges: water head takes no comma", permeability2Ranges.SS1(), 1, 5, u"1,000", nullptr,
         u"水頭(cm)"},
        {"target scatter", targets.SS6, 5, 2, u"0,01", nullptr, u"実際密度のばらつき(±)（密度試験2）"},
        {"target scatter: thousands in the mass", targets.SS6, 3, 1, u"1,200_1,300", u"1200_1300", nullptr},
        {"target scatter: diameter takes no comma", targets.SS1, 4, 1, u"1,016", nullptr, u"供試体直径（標準試験）"},
        {"density targets", targets.SS2, 3, 1, u"2,1", nullptr, u"実際密度（密度試験1）"},
        {"Marshall targets", targets.SS5, 2, 1, u"5,5", nullptr, u"アス量（標準試験）"},
        {"Marshall targets: full-width", targets.SS5, 2, 2, u"５．５", u"5.5", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        StringGridView view;
        view.setGrid(&c.grid);
        view.show();
        const QString before = c.grid.cell(c.col, c.row);
        const QString typed = QString::fromUtf16(c.typed);
        typeAndEnter(view, c.col, c.row, typed);
        if (c.stored) {
            EXPECT_TRUE(dialogs.calls().isEmpty());
            EXPECT_EQ(c.grid.cell(c.col, c.row), QString::fromUtf16(c.stored));
        } else {
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
            // A range cell's message says it is read as a number or a range.
            const QString opening =
                (c.cell ? QString::fromUtf16(c.cell) : QString()) + QStringLiteral("に入力された「") + typed + u'」';
            const QString &text = dialogs.calls()[0].text;
            if (c.cell)
                EXPECT_TRUE(text.startsWith(opening)) << text.toStdString();
            else
                EXPECT_TRUE(text.contains(opening)) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("読めないため、入力を取り消しました。"))) << text.toStdString();
            EXPECT_EQ(c.grid.cell(c.col, c.row), before);
        }
    }
}

// The range mark "_" ("＿" with the input method on) belongs to the settings grids'
// range cells only.  Typed into a number cell of any sheet ("512_3" for 512.3, "_" being
// near "." on a Japanese keyboard; "2.65_"; "_"; "1_2_3") it is refused with the message
// naming the cell, which keeps what it held: the sheets' readers would take it as 5123
// or as nothing.  A range cell takes a range of two bounds or one value and refuses an
// open bound, from which no value could be drawn, "_" alone and a second mark.  (The
// temperatures of the Marshall header take ranges with an open bound: their own table is
// in marshall_form_test.cpp.)
TEST_F(NumberCellsTest, OnlyRangeCellsTakeTheRangeMark)
{
    RecordingSheetGraph graph;
    DareShikenLogic dare(graph);
    KantaburoSikenLogic cantabro(&doc);
    MarshallSikenLogic marshall(MarshallSheetKind::Plant, &doc);
    MitudoSikenLogic density(&doc);
    TousuiSikenLogic permeability(&doc);
    permeability.MakeSS();
    TousuiSiken2Logic permeability2(&doc);
    permeability2.MakeSS();
    DareRangeSimulation dareRanges;
    dareRanges.formShown();
    KantaburoRangeSimulation cantabroRanges;
    cantabroRanges.formShown();
    MrsRangeSimulation marshallRanges;
    PrepareRangeSimulationGrid(marshallRanges.SS1(), 0);
    TFormHaisuiseiTousuiSikenSimLogic permeabilityRanges(permeability);
    TargetSimulation targets;

    namespace mb = marshallblock;
    namespace k = kantaburo;
    using D = DareShikenLogic;
    using P = TousuiSikenLogic;
    using P2 = TousuiSiken2Logic;
    struct Cell {
        const char *what;
        StringGrid &grid;
        int col;
        int row;
        bool range;
    };
    const Cell cells[] = {
        {"drain-down mass", dare.grid(), D::ColUkePlusSiryo, D::firstRow(0), false},
        {"drain-down binder content", dare.grid(), D::ColAsRyo, D::firstRow(1), false},
        {"Cantabro mass", cantabro.SS1(), k::colKuchuJyuryo, 1, false},
        {"plant Marshall mass", marshall.SS1(), mb::colKuChu, mb::firstSpecimenRow(0), false},
        {"density binder content", density.SS1(), mb::colAsRyo, mb::binderRow(0), false},
        {"permeability flow", permeability.SS1(), P::FirstSpecimenCol, P::RowOverflow, false},
        {"permeability 2 mass", permeability2.SS1(), P2::FirstSpecimenCol, P2::RowMassInAir, false},
        {"target scatter of the density", targets.SS6, 5, 1, false},
        {"target scatter of the stability", targets.SS1, 6, 1, false},
        {"density targets", targets.SS2, 3, 1, false},
        {"Marshall targets", targets.SS5, 2, 1, false},
        {"drain-down ranges", dareRanges.SS1(), 4, 1, true},
        {"Cantabro ranges", cantabroRanges.SS1(), 6, 1, true},
        {"Marshall ranges", marshallRanges.SS1(), 6, 8, true},
        {"permeability ranges", permeabilityRanges.SS1(), 1, 2, true},
        {"target mass range", targets.SS1, 3, 1, true},
        {"target diameter range", targets.SS7, 4, 2, true},
    };
    struct Text {
        const char16_t *typed;
        const char16_t *inRange; // what a range cell keeps; nullptr refused
    };
    const Text texts[] = {
        {u"512_3", u"512_3"}, {u"2.65_", nullptr}, {u"_2.65", nullptr},      {u"_", nullptr},
        {u"＿", nullptr},     {u"1_2_3", nullptr}, {u"1.2_1.5", u"1.2_1.5"}, {u"９７＿９９", u"97_99"},
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(c.what);
        StringGridView view;
        view.setGrid(&c.grid);
        view.show();
        for (const Text &t : texts) {
            const QString typed = QString::fromUtf16(t.typed);
            SCOPED_TRACE(typed.toStdString());
            ScriptedDialogs dialogs;
            c.grid.setCell(c.col, c.row, QStringLiteral("8"));
            typeAndEnter(view, c.col, c.row, typed);
            if (c.range && t.inRange) {
                EXPECT_TRUE(dialogs.calls().isEmpty());
                EXPECT_EQ(c.grid.cell(c.col, c.row), QString::fromUtf16(t.inRange));
                continue;
            }
            ASSERT_EQ(dialogs.calls().size(), 1);
            EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
            const QString refusal = c.range ? QStringLiteral("」は数値としても範囲としても読めないため")
                                            : QStringLiteral("」は数値として読めないため");
            EXPECT_TRUE(dialogs.calls()[0].text.contains(u'「' + typed + refusal))
                << dialogs.calls()[0].text.toStdString();
            EXPECT_EQ(c.grid.cell(c.col, c.row), QStringLiteral("8"));
        }
    }
}

// A thousands-grouped mass typed into the Cantabro sheet computes as the plain number,
// with which the strict reader of the sheet had read it as 0 and left the density and
// the loss empty; the design stores the plain number.
TEST_F(NumberCellsTest, ThousandsCommaComputesInTheCantabroSheet)
{
    auto &k = doc.IHaigosekkei.KantaburoSiken[0];
    k.Yousiki = 1;
    forms::TFormHaisuiseiKantaburoSiken form(&doc);
    form.logic().Number = 0;
    zv::platform::forms::ScriptedModals modals;
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto &f = static_cast<forms::TFormHaisuiseiKantaburoSiken &>(dialog);
        auto &view = f.SS1View();
        const StringGrid &g = view.grid();
        typeAndEnter(view, kantaburo::colTakasa, 1, QStringLiteral("6.35"));
        typeAndEnter(view, kantaburo::colChokkei, 1, QStringLiteral("10.16"));
        typeAndEnter(view, kantaburo::colKuchuJyuryo, 1, QStringLiteral("1,319.9"));
        typeAndEnter(view, kantaburo::colSikengoKuchu, 1, QStringLiteral("1,250.0"));
        EXPECT_EQ(g.cell(kantaburo::colYoseki, 1), QStringLiteral("514.8"));
        EXPECT_EQ(g.cell(kantaburo::colMitudo, 1), QStringLiteral("2.564"));   // 1319.9 / 514.8
        EXPECT_EQ(g.cell(kantaburo::colSonsituryo, 1), QStringLiteral("5.3")); // 69.9 / 1319.9
        f.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        return dialog.result();
    });
    EXPECT_EQ(form.showModal(), zv::platform::modalresult::Ok);
    EXPECT_EQ(k.SikenData[0].KuchuJyuryo[0], QStringLiteral("1319.9"));
    EXPECT_EQ(k.SikenData[0].SikengoKuchu[0], QStringLiteral("1250.0"));
    EXPECT_EQ(k.SikenData[0].Mitudo[0], QStringLiteral("2.564"));
    EXPECT_EQ(k.SikenData[0].Sonsituryo[0], QStringLiteral("5.3"));
}

} // namespace
