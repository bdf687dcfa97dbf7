#include "labtests/tousuisiken.h"
#include "labtests/tousuisiken2.h"

#include "permeabilityfixture.h"
#include "platform/dialogs.h"

#include <functional>
#include <memory>

// Both permeability sheets on a stored test whose input cell holds a text that is no
// number (an older file's "5.0 cm"): the cell is named when the sheet is shown and at
// "次へ＞", the specimen's results keep what they hold, and passing the sheet stores
// what was stored.  A mass or a flow volume with a thousands comma is a number.
namespace {

using zv::labtests::PermeabilitySheet;
using zv::labtests::TousuiSiken2Logic;
using zv::labtests::TousuiSikenLogic;
using zv::platform::ScriptedDialogs;
using zv::platform::StringGrid;

using S1 = TousuiSikenLogic;
using S2 = TousuiSiken2Logic;

struct Sheet {
    const char *name;
    std::function<std::unique_ptr<PermeabilitySheet>(zv::document::TLumivex &)> make;
    // The worked specimen, rows and texts.
    std::initializer_list<std::pair<int, const char *>> worked;
    // The results of a specimen column besides its K15.
    std::initializer_list<int> results;
};

const Sheet kSheets[] = {
    {"first sheet",
     [](zv::document::TLumivex &doc) { return std::make_unique<S1>(&doc); },
     {{S1::RowThickness, "5.0"},
      {S1::RowDiameter, "10.0"},
      {S1::RowWaterHead, "2.0"},
      {S1::RowTime, "15"},
      {S1::RowOverflow, "1300"},
      {S1::RowWaterTemperature, "20"},
      {S1::RowCorrection, "0.8"}},
     {S1::RowArea, S1::RowHeightByHead, S1::RowFlowByAreaTime, S1::RowK}},
    {"second sheet",
     [](zv::document::TLumivex &doc) { return std::make_unique<S2>(&doc); },
     {{S2::RowThickness, "7.0"},
      {S2::RowDiameter, "10.0"},
      {S2::RowMassInAir, "1100.0"},
      {S2::RowMassInWater, "600.0"},
      {S2::RowWaterHead, "2.0"},
      {S2::RowTime, "15"},
      {S2::RowOverflow, "1300"},
      {S2::RowWaterTemperature, "20"},
      {S2::RowCorrection, "0.8"}},
     {S2::RowArea, S2::RowVolumeCaliper, S2::RowVolumeImmersion, S2::RowBulkDensity, S2::RowVoids,
      S2::RowContinuousVoids, S2::RowClosedVoids, S2::RowHeightByHead, S2::RowFlowByAreaTime, S2::RowK}},
};

using PermeabilityUnreadableTest = PermeabilityTest;

TEST_F(PermeabilityUnreadableTest, CellsThatHoldNoNumberAreNamedAndTheirSpecimensKept)
{
    struct Case {
        const char *name;
        int sheet; // 0 first, 1 second
        int row;
        int specimen;
        const char16_t *text;
        const char16_t *named; // nullptr: a number
        bool k15Unreadable;    // the specimen's stored K15 is no number too
    };
    const Case cases[] = {
        {"thickness with a unit", 0, S1::RowThickness, 0, u"5.0 cm", u"①供試体の平均厚さ（供試体1）「5.0 cm」", false},
        {"overflow with a unit", 0, S1::RowOverflow, 1, u"1300 ml", u"⑥越流量（供試体2）「1300 ml」", false},
        {"correction factor a word", 0, S1::RowCorrection, 2, u"補正なし",
         u"⑧水温T℃における補正係数（供試体3）「補正なし」", false},
        {"thickness and K15 with units", 0, S1::RowThickness, 0, u"5.0 cm", u"（供試体1）「5.0 cm」", true},
        {"overflow with a thousands comma", 0, S1::RowOverflow, 1, u"1,300", nullptr, false},
        {"diameter with a unit", 1, S2::RowDiameter, 0, u"10.0 cm", u"②供試体の直径 cm（供試体1）「10.0 cm」", false},
        {"mass in air with a unit", 1, S2::RowMassInAir, 2, u"1100.0 g", u"④空中重量 g（供試体3）「1100.0 g」", false},
        {"mass in air with a thousands comma", 1, S2::RowMassInAir, 1, u"1,100.0", nullptr, false},
        {"overflow with a thousands comma", 1, S2::RowOverflow, 0, u"1,300", nullptr, false},
        {"a comma that groups no thousands", 1, S2::RowMassInWater, 0, u"4,50", u"⑤水中重量 g（供試体1）「4,50」",
         false},
        // A lone "-" is a stored value that is no number as on every sheet: not an empty
        // cell whose specimen and mean K15 would be worked out again.
        {"correction factor a lone \"-\"", 0, S1::RowCorrection, 2, u"-", u"⑧水温T℃における補正係数（供試体3）「-」",
         false},
        {"mass in water a lone \"-\"", 1, S2::RowMassInWater, 1, u"-", u"⑤水中重量 g（供試体2）「-」", false},
    };
    for (const Case &c : cases) {
        const Sheet &sheet = kSheets[c.sheet];
        SCOPED_TRACE(std::string(sheet.name) + ", " + c.name);
        doc = zv::document::TLumivex();
        doc.IHaigosekkei.RironSaidaiMitsudo[3] = QStringLiteral("2.500");

        // The stored test: three specimens computed, then the case's specimen stored with
        // stale results and its cell as text (its K15 and the mean as computed).
        const int col = (c.sheet == 0 ? S1::FirstSpecimenCol : S2::FirstSpecimenCol) + c.specimen;
        QStringList computed;
        QString mean;
        {
            auto s = sheet.make(doc);
            s->MakeSS();
            s->FormClear();
            StringGrid &g = s->SS1();
            for (int k = 0; k < 3; ++k)
                fill(g, s->firstSpecimenCol() + k, sheet.worked);
            s->Keisan();
            for (int row = 1; row < g.rowCount(); ++row)
                computed << g.cell(col, row);
            mean = g.cell(s->firstSpecimenCol(), s->meanRow());
            ASSERT_FALSE(mean.isEmpty());
            for (int row : sheet.results)
                g.setCell(col, row, QStringLiteral("9.9"));
            g.setCell(col, c.row, QString::fromUtf16(c.text));
            if (c.k15Unreadable)
                g.setCell(col, s->k15Row(), QStringLiteral("0.5100 cm/s"));
            s->CopyFromForm();
        }
        const zv::document::TIHaigoSekkei stored = doc.IHaigosekkei;

        auto s = sheet.make(doc);
        ScriptedDialogs shown;
        s->formShown();
        const StringGrid &g = s->SS1();
        const auto expectNamed = [&c](const ScriptedDialogs &dialogs) {
            const QList<ScriptedDialogs::Call> &calls = dialogs.calls();
            if (!c.named) {
                EXPECT_TRUE(calls.isEmpty()) << calls.first().text.toStdString();
                return;
            }
            ASSERT_EQ(calls.size(), 1);
            const QString &text = calls[0].text;
            EXPECT_TRUE(text.startsWith(QStringLiteral("次の値は数値として読めないため"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf16(c.named))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("供試体%1の結果は計算し直さず").arg(c.specimen + 1)))
                << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("「0.5100 cm/s」")), c.k15Unreadable) << text.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("K15の平均値も")), c.k15Unreadable) << text.toStdString();
        };
        expectNamed(shown);

        // A cell that holds no number: the specimen's results as they were stored; a
        // number with a comma: computed from its value, as from the plain number.
        for (int row : sheet.results)
            EXPECT_EQ(g.cell(col, row), c.named ? QStringLiteral("9.9") : computed[row - 1]) << "row " << row;
        EXPECT_EQ(g.cell(s->firstSpecimenCol(), s->meanRow()), mean);
        EXPECT_FALSE(s->header().Edit3.isEmpty());

        ScriptedDialogs next;
        s->nextCommand();
        expectNamed(next);
        if (c.named) {
            EXPECT_EQ(doc.IHaigosekkei, stored); // passed without typing: nothing changes
        }
    }
}

} // namespace
