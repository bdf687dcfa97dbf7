/*
 * Runs a permeability test sheet whose grid has one column per specimen and one row per quantity.
 * Opening it lays out and empties the grid, copies the stored record in and recalculates;
 * CopyFromForm carries the header and cells back to the record. Keisan derives area, two ratios, K
 * and K15 down each specimen column, each step reading the cells written above it, then hands the
 * K15 total to the mean. The decimals chosen for the area are held both in m_upDown1 and in the
 * record's DanmenKeta, so loading must set the member before Keisan writes it back.
 */
#include "labtests/tousuisiken.h"

#include "document/designsession.h"
#include "document/lumivex.h"
#include "labtests/testdate.h"
#include "support/textvalues.h"

#include <algorithm>
#include <numbers>

namespace zv::labtests {

using document::PermeabilitySpecimens;
using document::TITousuiSiken;
using support::RoundKeta;

namespace {

using Field = document::Texts<PermeabilitySpecimens> TITousuiSiken::*;

// The fields of rows 1 to 12, in row order.
constexpr Field kRowFields[] = {
    &TITousuiSiken::HeikinAtu,    &TITousuiSiken::HeikinChokkei, &TITousuiSiken::Danmenseki, &TITousuiSiken::WaterHead,
    &TITousuiSiken::SokuteiJikan, &TITousuiSiken::EtuRyuRyo,     &TITousuiSiken::Suion,      &TITousuiSiken::Hoseikeisu,
    &TITousuiSiken::keisan1,      &TITousuiSiken::keisan2,       &TITousuiSiken::K,          &TITousuiSiken::K15,
};

const char16_t *const kCaptions[] = {
    u"",
    u"①供試体の平均厚さ",
    u"②供試体の平均直径",
    u"③供試体の断面積",
    u"④水頭",
    u"⑤測定時間",
    u"⑥越流量",
    u"⑦水温",
    u"⑧水温T℃における補正係数",
    u"⑨【①/④】",
    u"⑩【⑥/(③×⑤)】",
    u"⑪ K=⑨×⑩",
    u"⑫ K15=⑪×⑧",
    u"⑬ K15の平均値",
};

} // namespace

TousuiSikenLogic::TousuiSikenLogic(document::TLumivex *doc, QObject *parent)
    : PermeabilitySheet(doc, ColCount, RowCount, parent)
{
    // Without a document of its own the sheet takes the decimals from the session's current one.
    // The member is set directly because setUpDown1 would also run Keisan.
    if (const document::TLumivex *d = doc ? doc : document::session().CurrentDoc) {
        const QString &keta = d->IHaigosekkei.TousuiSiken.DanmenKeta;
        if (!keta.isEmpty())
            m_upDown1 = positionOf(keta);
    }
}

TousuiSikenLogic::~TousuiSikenLogic() = default;

int TousuiSikenLogic::positionOf(const QString &danmenKeta)
{
    // Only 1 or 2 decimals are possible here: a stored "0" gives 1 and "5" gives 2.
    return std::clamp(support::SafeStrToInt(danmenKeta), 1, 2);
}

void TousuiSikenLogic::setUpDown1(int position)
{
    // The area is rounded to this many decimals and feeds the later rows, so a new position needs
    // the whole sheet recalculated.
    m_upDown1 = std::clamp(position, 1, 2);
    Keisan();
}

void TousuiSikenLogic::MakeSS()
{
    platform::StringGrid &g = SS1();
    const platform::StringGrid::UpdateBatch batch(g);
    for (int row = 0; row < RowCount; ++row)
        g.setCell(1, row, QString::fromUtf16(kCaptions[row]));
    layoutCommon({RowArea, RowHeightByHead, RowFlowByAreaTime, RowK, RowK15, RowMean}, {1});
    for (int row = 0; row < RowCount; ++row)
        g.setColor(1, row, platform::gridcolor::ButtonFace);
    g.setColWidth(1, 190);
    g.setCurrentCell(FirstSpecimenCol, RowThickness);
}

void TousuiSikenLogic::FormClear()
{
    Header &h = header();
    h = Header{};
    // The rectangle starts at row 1 and is RowMean rows high, so it ends on the mean row and
    // spares the headings.
    SS1().clearTexts(QRect(FirstSpecimenCol, 1, PermeabilitySpecimens, RowMean));
    emit changed();
}

void TousuiSikenLogic::CopyToForm()
{
    const document::TIHaigoSekkei &rec = doc().IHaigosekkei;
    const TITousuiSiken &t = rec.TousuiSiken;
    headerToForm(rec.SekkeiAsRyo, t.Hiduke, t.Sikensya);
    platform::StringGrid &g = SS1();
    g.setCell(FirstSpecimenCol, RowMean, t.K15Heikin);
    // Must come before Keisan, which writes m_upDown1 into the record and would otherwise replace
    // the loaded setting with the previous one.
    m_upDown1 = positionOf(t.DanmenKeta);
    for (int s = 0; s < PermeabilitySpecimens; ++s) {
        // Row 0 holds headings, so row r maps to field r − 1; the mean row has no entry in the
        // table and is copied separately.
        for (int row = RowThickness; row <= RowK15; ++row)
            g.setCell(FirstSpecimenCol + s, row, (t.*kRowFields[row - 1])[s]);
    }
    Keisan();
}

void TousuiSikenLogic::CopyFromForm()
{
    const Header &h = header();
    // Read first: a date that cannot be read stores nothing.
    const platform::DateTime date = TestDateFromText(h.Edit2);
    TITousuiSiken &t = doc().IHaigosekkei.TousuiSiken;
    const platform::StringGrid &g = SS1();
    t.Asryo = h.Edit1;
    t.Hiduke = date;
    t.Sikensya = h.ComboBox1;
    t.K15Heikin = g.cell(FirstSpecimenCol, RowMean);
    for (int s = 0; s < PermeabilitySpecimens; ++s) {
        for (int row = RowThickness; row <= RowK15; ++row)
            (t.*kRowFields[row - 1])[s] = g.cell(FirstSpecimenCol + s, row);
    }
    t.DanmenKeta = QString::number(m_upDown1);
}

void TousuiSikenLogic::Keisan()
{
    // A recalculation alone already changes the document's setting, without CopyFromForm.
    doc().IHaigosekkei.TousuiSiken.DanmenKeta = QString::number(m_upDown1);

    platform::StringGrid &g = SS1();
    const platform::StringGrid::UpdateBatch batch(g);
    double sum = 0;
    int n = 0;
    bool meanKept = false;
    for (int col = FirstSpecimenCol; col < FirstSpecimenCol + PermeabilitySpecimens; ++col) {
        // A column with an unreadable cell is not recalculated, so its results stay as they are;
        // addKeptK15 deals with its part in the mean.
        if (holdsUnreadable(col)) {
            addKeptK15(col, sum, n, meanKept);
            continue;
        }
        // Cross-section area; it shows with the chosen decimals, and the next rows read
        // it as shown.
        const double radius = number(col, RowDiameter) / 2;
        const double area = radius * radius * std::numbers::pi;
        // The zero test uses one decimal whatever the position: an area of 0.04 clears the cell
        // even when two decimals are shown.
        if (RoundKeta(1, area) != 0)
            put(col, RowArea, RoundKeta(m_upDown1, area), m_upDown1);
        else
            clear(col, RowArea);

        const double head = number(col, RowWaterHead);
        // A head of 0 skips the division and clears the cell. Thickness 5 over head 10 gives 0.5.
        const double r9 = head != 0 ? RoundKeta(3, number(col, RowThickness) / head) : 0;
        if (r9 != 0)
            put(col, RowHeightByHead, r9, 3);
        else
            clear(col, RowHeightByHead);

        const double areaTime = number(col, RowArea) * number(col, RowTime);
        // With diameter 10 and one decimal the area is 78.5; time 10 and flow 157 then give 157 /
        // 785 = 0.2. A ratio such as 0.0004 rounds to 0 and clears the cell.
        const double r10 = areaTime != 0 ? RoundKeta(3, number(col, RowOverflow) / areaTime) : 0;
        if (r10 != 0)
            put(col, RowFlowByAreaTime, r10, 3);
        else
            clear(col, RowFlowByAreaTime);

        // Multiplies the rounded ratios, not the exact ones: 0.5 × 0.2 = 0.1, and a correction
        // factor of 0.9 makes K15 0.09.
        const double k = RoundKeta(4, number(col, RowHeightByHead) * number(col, RowFlowByAreaTime));
        if (k != 0)
            put(col, RowK, k, 4);
        else
            clear(col, RowK);

        const double k15 = RoundKeta(4, number(col, RowK) * number(col, RowCorrection));
        if (k15 != 0)
            put(col, RowK15, k15, 4);
        else
            clear(col, RowK15);

        // A specimen without a K15 is not counted, so it cannot pull the mean down: 0.09, 0.11 and
        // an empty cell give a sum of 0.20 with n = 2.
        if (!g.cell(col, RowK15).isEmpty()) {
            sum += number(col, RowK15);
            ++n;
        }
    }
    showMean(sum, n, meanKept);
}

void TousuiSikenLogic::formShown()
{
    MakeSS();
    FormClear();
    document::TITousuiSiken &t = doc().IHaigosekkei.TousuiSiken;
    // The default goes into the record first because CopyToForm takes the position from there.
    if (t.DanmenKeta.isEmpty()) {
        t.DanmenKeta = QStringLiteral("1");
        m_upDown1 = 1;
    }
    CopyToForm();
    tellUnreadable();
}

} // namespace zv::labtests
