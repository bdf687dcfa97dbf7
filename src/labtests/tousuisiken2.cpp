/*
 * Computes the permeability and void-ratio sheet for three specimens, using the grid SS1 itself as
 * working store. CopyToForm fills the grid from the design record, Keisan reads the cells as
 * numbers and writes each result back rounded, and CopyFromForm saves the cell texts. Loading and
 * saving go through one table of record fields indexed by row, so the table, the captions and the
 * Row enum must keep the same order. formShown runs layout, clearing and loading in that order.
 */
#include "labtests/tousuisiken2.h"

#include "document/lumivex.h"
#include "labtests/testdate.h"
#include "support/textvalues.h"

#include <numbers>

namespace zv::labtests {

using document::PermeabilitySpecimens;
using document::TITousuiSiken2;
using support::RoundKeta;

namespace {

using Field = document::Texts<PermeabilitySpecimens> TITousuiSiken2::*;

// The fields of rows 1 to 21, in row order.
constexpr Field kRowFields[] = {
    &TITousuiSiken2::HeikinAtu,     &TITousuiSiken2::HeikinChokkei,
    &TITousuiSiken2::Danmenseki,    &TITousuiSiken2::Kuucyu,
    &TITousuiSiken2::Suicyu,        &TITousuiSiken2::YousekiNogisu,
    &TITousuiSiken2::YousekiSuicyu, &TITousuiSiken2::JitumituNogisu,
    &TITousuiSiken2::RionMax,       &TITousuiSiken2::Kugeki,
    &TITousuiSiken2::RenzokuKugeki, &TITousuiSiken2::DokurituKugeki,
    &TITousuiSiken2::WaterHead,     &TITousuiSiken2::SokuteiJikan,
    &TITousuiSiken2::EtuRyuRyo,     &TITousuiSiken2::Suion,
    &TITousuiSiken2::Hoseikeisu,    &TITousuiSiken2::keisan1,
    &TITousuiSiken2::keisan2,       &TITousuiSiken2::K,
    &TITousuiSiken2::K15,
};

// One sheet row's texts for columns 1 to 3. They are UTF-16 literals, which MakeSS turns into
// strings with QString::fromUtf16.
struct RowText {
    const char16_t *number;
    const char16_t *caption;
    const char16_t *formula;
};

// Columns 1 to 3 of rows 1 to 22.
const RowText kRowTexts[] = {
    {u"①", u"供試体平均厚さ cm", u""},
    {u"②", u"供試体の直径 cm", u""},
    {u"③", u"供試体の断面積 cm2", u"(②／2)2×π"},
    {u"④", u"空中重量 g", u""},
    {u"⑤", u"水中重量 g", u""},
    {u"⑥", u"容積（ノギス）cm3", u"①×③"},
    {u"⑦", u"容積（水中） cm3", u"④－⑤"},
    {u"⑧", u"実際密度（ノギス） g/cm3", u"④／⑥"},
    {u"⑨", u"理論密度 g/cm3", u""},
    {u"⑩", u"空隙率 %", u"(1－⑧／⑨)×100"},
    {u"⑪", u"連続空隙率 %", u"(⑥－⑦)／⑥×100"},
    {u"⑫", u"独立空隙率 %", u"⑩－⑪"},
    {u"⑬", u"水頭 cm", u""},
    {u"⑭", u"測定時間 sec", u""},
    {u"⑮", u"越流量 cm3", u""},
    {u"⑯", u"水温 ℃", u""},
    {u"⑰", u"温度における補正係数", u""},
    {u"⑱", u"", u"①／⑬"},
    {u"⑲", u"", u"⑮／(③×⑭)"},
    {u"⑳", u"透水係数　K cm/sec", u"⑱×⑲"},
    {u"㉑", u"15℃補正透水係数 K15 cm/sec", u"⑰×⑳"},
    {u"㉒", u"透水係数 K15 平均値 cm/sec", u""},
};

} // namespace

TousuiSiken2Logic::TousuiSiken2Logic(document::TLumivex *doc, QObject *parent)
    : PermeabilitySheet(doc, ColCount, RowCount, parent)
{}

TousuiSiken2Logic::~TousuiSiken2Logic() = default;

void TousuiSiken2Logic::MakeSS()
{
    platform::StringGrid &g = SS1();
    const platform::StringGrid::UpdateBatch batch(g);
    for (int s = 0; s < PermeabilitySpecimens; ++s)
        g.setCell(FirstSpecimenCol + s, 0, QString::number(s + 1));
    // Rows count from 1 and the table from 0, hence row - 1: the 22 entries end exactly at
    // RowMean. A row added to the enum needs its entry at the same place here, or the captions
    // shift.
    for (int row = RowThickness; row <= RowMean; ++row) {
        const RowText &t = kRowTexts[row - 1];
        g.setCell(1, row, QString::fromUtf16(t.number));
        g.setCell(2, row, QString::fromUtf16(t.caption));
        g.setCell(3, row, QString::fromUtf16(t.formula));
        g.setCellEditable(3, row, false);
    }
    layoutCommon({RowArea, RowVolumeCaliper, RowVolumeImmersion, RowBulkDensity, RowVoids, RowContinuousVoids,
                  RowClosedVoids, RowHeightByHead, RowFlowByAreaTime, RowK, RowK15, RowMean},
                 {1, 2});
    // The theoretical density comes from the design, never from typing.
    for (int s = 0; s < PermeabilitySpecimens; ++s)
        g.setCellEditable(FirstSpecimenCol + s, RowMaxDensity, false);
    g.setColWidth(1, 24);
    g.setColWidth(2, 190);
    g.setColWidth(3, 110);
    g.setCurrentCell(FirstSpecimenCol, RowThickness);
}

void TousuiSiken2Logic::FormClear()
{
    header() = Header{};
    platform::StringGrid &g = SS1();
    // QRect takes left, top, width and height. Starting at row 1, a height of RowMean (22) reaches
    // row 22, so the mean cell is emptied too, while the headings in row 0 stay.
    g.clearTexts(QRect(FirstSpecimenCol, 1, PermeabilitySpecimens, RowMean));
    const QString &density = doc().IHaigosekkei.RironSaidaiMitsudo[3];
    for (int s = 0; s < PermeabilitySpecimens; ++s)
        g.setCell(FirstSpecimenCol + s, RowMaxDensity, density);
    emit changed();
}

void TousuiSiken2Logic::CopyToForm()
{
    const document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    const TITousuiSiken2 &t = rec.TousuiSiken2;
    headerToForm(rec.SekkeiAsRyo, t.Hiduke, t.Sikensya);
    platform::StringGrid &g = SS1();
    // The stored mean and the stored results go in before Keisan runs, because a specimen with an
    // unreadable cell is not recalculated and goes on showing what was loaded here.
    g.setCell(FirstSpecimenCol, RowMean, t.K15Heikin);
    for (int s = 0; s < PermeabilitySpecimens; ++s) {
        for (int row = RowThickness; row <= RowK15; ++row) {
            // The density cell was filled by FormClear and is written again by Keisan, both times
            // from the design, so an older stored value does not come back.
            if (row != RowMaxDensity)
                g.setCell(FirstSpecimenCol + s, row, (t.*kRowFields[row - 1])[s]);
        }
    }
    Keisan();
}

void TousuiSiken2Logic::CopyFromForm()
{
    const Header &h = header();
    // Read first: a date that cannot be read stores nothing.
    const platform::DateTime date = TestDateFromText(h.Edit2);
    // The record is touched only from here on, after the date has been read. The cells are stored
    // as texts, just as shown, so a text that is no number is kept as well.
    TITousuiSiken2 &t = doc().IHaigosekkei.TousuiSiken2;
    const platform::StringGrid &g = SS1();
    t.Asryo = h.Edit1;
    t.Hiduke = date;
    t.Sikensya = h.ComboBox1;
    t.K15Heikin = g.cell(FirstSpecimenCol, RowMean);
    for (int s = 0; s < PermeabilitySpecimens; ++s) {
        // Row 9 is included here, unlike in CopyToForm, so the record keeps the density that the
        // void ratios were calculated with.
        for (int row = RowThickness; row <= RowK15; ++row)
            (t.*kRowFields[row - 1])[s] = g.cell(FirstSpecimenCol + s, row);
    }
}

// Recalculates the specimens from top to bottom. The order of the blocks matters: each one reads
// results that an earlier block has just written to the grid. In the conditions a value of 0
// counts as missing, and a result whose inputs are missing has its cell cleared, so no outdated
// figure stays beside changed inputs.
void TousuiSiken2Logic::Keisan()
{
    platform::StringGrid &g = SS1();
    const platform::StringGrid::UpdateBatch batch(g);
    const QString &density = doc().IHaigosekkei.RironSaidaiMitsudo[3];
    for (int s = 0; s < PermeabilitySpecimens; ++s)
        g.setCell(FirstSpecimenCol + s, RowMaxDensity, density);

    // A result written only when it is not 0 empties its cell otherwise.
    const auto putNonZero = [this](int col, int row, double value, int decimals) {
        if (value != 0)
            put(col, row, value, decimals);
        else
            clear(col, row);
    };

    // Running totals over the specimens: the sum of the K15 values, their number, and a flag that
    // addKeptK15 can set for showMean.
    double sum = 0;
    int n = 0;
    bool meanKept = false;
    for (int col = FirstSpecimenCol; col < FirstSpecimenCol + PermeabilitySpecimens; ++col) {
        // Reads the cell anew at each call, so a formula works with the rounded value on the sheet
        // and can be checked by hand from the figures shown.
        const auto v = [&](int row) { return number(col, row); };
        // A specimen with an unreadable cell keeps its computed cells as they are. Its K15 goes to
        // the totals through addKeptK15 instead of the calculation below.
        if (holdsUnreadable(col)) {
            addKeptK15(col, sum, n, meanKept);
            continue;
        }

        const double radius = v(RowDiameter) / 2;
        // A diameter of 10 gives 5 × 5 × π = 78.54. Without a diameter the area is 0 and its cell
        // is emptied, which also empties the results that depend on it further down.
        putNonZero(col, RowArea, RoundKeta(2, radius * radius * std::numbers::pi), 2);

        // With thickness 5 and area 78.54 the caliper volume is 392.7.
        if (v(RowArea) != 0)
            putNonZero(col, RowVolumeCaliper, RoundKeta(1, v(RowThickness) * v(RowArea)), 1);
        else
            clear(col, RowVolumeCaliper);

        // Written also when the difference is 0.
        if (v(RowMassInAir) != 0 && v(RowMassInWater) != 0)
            put(col, RowVolumeImmersion, RoundKeta(1, v(RowMassInAir) - v(RowMassInWater)), 1);
        else
            clear(col, RowVolumeImmersion);

        // With 800 g in air and 392.7 cm3 the bulk density is 2.037.
        if (v(RowVolumeCaliper) != 0)
            putNonZero(col, RowBulkDensity, RoundKeta(3, v(RowMassInAir) / v(RowVolumeCaliper)), 3);
        else
            clear(col, RowBulkDensity);

        // With bulk density 2.037 and theoretical density 2.5 the void ratio is (1 - 0.8148) × 100
        // = 18.5 %.
        if (v(RowBulkDensity) != 0 && v(RowMaxDensity) != 0)
            putNonZero(col, RowVoids, RoundKeta(1, (1 - v(RowBulkDensity) / v(RowMaxDensity)) * 100), 1);
        else
            clear(col, RowVoids);

        // Volumes of 392.7 by caliper and 340.0 by immersion give 52.7 / 392.7 × 100 = 13.4 %. The
        // caliper volume is the divisor, so it is tested for 0 first.
        if (v(RowVolumeCaliper) != 0 && v(RowVolumeImmersion) != 0)
            put(col, RowContinuousVoids,
                RoundKeta(1, (v(RowVolumeCaliper) - v(RowVolumeImmersion)) / v(RowVolumeCaliper) * 100), 1);
        else
            clear(col, RowContinuousVoids);

        if (v(RowVoids) != 0 && v(RowContinuousVoids) != 0)
            put(col, RowClosedVoids, RoundKeta(1, v(RowVoids) - v(RowContinuousVoids)), 1);
        else
            clear(col, RowClosedVoids);

        // Thickness 5 over head 15 gives 0.3333. An overflow of 500 in 10 seconds through 78.54
        // cm2 gives 0.6366 in the next block, and their product K is 0.2122.
        if (v(RowThickness) != 0 && v(RowWaterHead) != 0)
            put(col, RowHeightByHead, RoundKeta(4, v(RowThickness) / v(RowWaterHead)), 4);
        else
            clear(col, RowHeightByHead);

        if (v(RowOverflow) != 0 && v(RowArea) != 0 && v(RowTime) != 0)
            put(col, RowFlowByAreaTime, RoundKeta(4, v(RowOverflow) / (v(RowArea) * v(RowTime))), 4);
        else
            clear(col, RowFlowByAreaTime);

        if (v(RowHeightByHead) != 0 && v(RowFlowByAreaTime) != 0)
            put(col, RowK, RoundKeta(4, v(RowHeightByHead) * v(RowFlowByAreaTime)), 4);
        else
            clear(col, RowK);

        // A correction of 0.9 on K 0.2122 gives K15 0.1910. The rounded value enters the sum, and
        // a specimen without K15 raises neither sum nor n, so it does not pull the mean down.
        if (v(RowCorrection) != 0 && v(RowK) != 0) {
            const double k15 = RoundKeta(4, v(RowCorrection) * v(RowK));
            put(col, RowK15, k15, 4);
            sum += k15;
            ++n;
        } else {
            clear(col, RowK15);
        }
    }
    showMean(sum, n, meanKept);
}

void TousuiSiken2Logic::formShown()
{
    // The grid needs its layout before texts go in, and clearing comes before loading. Unreadable
    // cells are reported last, when the stored texts are on the sheet.
    MakeSS();
    FormClear();
    CopyToForm();
    tellUnreadable();
}

} // namespace zv::labtests
