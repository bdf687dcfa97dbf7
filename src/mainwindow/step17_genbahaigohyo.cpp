/*
 * Builds the table of materials for one batch: what percentage of the mixture each material has,
 * what it weighs, and what the record shows as materials are weighed in turn. SS1 holds one
 * material per row and SS2 the weighing order. Keisan writes shares and weights into SS1 from the
 * design, then Cumulate follows the order cells to fill the record column and Totals fills the
 * totals row. The stages pass values on as cell texts, so rounding done in one stage carries into
 * the next. CopyToForm comes first, then Keisan, and CopyFromForm last, since it stores whatever
 * the grids show.
 */
#include "mainwindow/step17_genbahaigohyo.h"

#include "document/lumivex.h"
#include "platform/numberformat.h"
#include "support/textvalues.h"

#include <optional>

namespace zv::mainwindow {

namespace {

using document::TLumivex;
using platform::StringGrid;

constexpr platform::BgrColor kMoneyGreen = 0xC0DCC0;
constexpr platform::BgrColor kTotalGreen = 0xB1F0A4;
// SS1 rows of the materials: 6 to 11 the plant's bins, 17 the pigment, 18 and 19 the stone
// powders, 21 to 23 binder, modifier and additive. The row lists of the weighing groups below
// repeat these numbers, so both must change together.
constexpr int kFirstBinRow = 6;
constexpr int kBins = 6;
constexpr int kPigmentRow = 17;
constexpr int kBinderRow = 21;
constexpr int kModifierRow = 22;
constexpr int kAdditiveRow = 23;
constexpr int kLastMaterialRow = 23;

QString fmt(const char *format, double v)
{
    return platform::FormatFloat(QString::fromLatin1(format), v);
}

// The weighing groups: the order cells of SS2 and the SS1 row that each number names.
struct Group {
    int firstOrderRow;
    int orderRows;
    std::array<int, 8> materialRow; // number n names materialRow[n - 1]
    // Highest number accepted for the group. The shorter groups leave the rest of materialRow at
    // 0, which is no material row and must not be reached.
    int materials;
};
// SS2 rows 2 to 9 order the aggregates. Numbers 1 to 6 are the bins, 7 and 8 name rows 13 and 15;
// rows 12 and 14 have no number and so are not accumulated.
constexpr Group kAggregates{2, 8, {6, 7, 8, 9, 10, 11, 13, 15}, 8};
constexpr Group kFillers{10, 4, {16, 17, 18, 19}, 4};
constexpr Group kBinders{14, 3, {21, 22, 23}, 3};

} // namespace

SiteMixTable::SiteMixTable()
{
    m_ss1.setEditable(false);
    m_ss2.setEditable(false);
    MakeSS();
}

// Can be called again at any time: it empties both grids and restores headings and the default
// weighing order, so values not yet stored are lost. Cells are addressed column first, then row,
// and a QRect here means column, row, width, height.
void SiteMixTable::MakeSS()
{
    {
        StringGrid::UpdateBatch batch(m_ss1);
        m_ss1.clearTexts();
        // Undoes the merges of an earlier call before the same cells are merged again below.
        m_ss1.splitAllCells();
        m_ss1.setFixedRows(2);
        m_ss1.setFixedCols(1);
        m_ss1.setDefaultRowHeight(20);
        // Row 0 and column 0 are shrunk to a line and hold no text; the content starts at index 1.
        m_ss1.setRowHeight(0, 1);
        m_ss1.setColWidth(0, 1);
        m_ss1.setDefaultAlignment(StringGrid::Align::Center);
        m_ss1.setAlignment(QRect(1, 3, 1, 22), StringGrid::Align::Left);
        m_ss1.setColor(QRect(1, 2, 6, 4), platform::clAqua);
        m_ss1.setColor(QRect(1, 2, 1, m_ss1.rowCount() - 2), platform::clAqua);
        m_ss1.setColor(QRect(1, 24, 6, 2), kTotalGreen);
        m_ss1.mergeCells(1, 2, 1, 4);
        m_ss1.setCell(1, 2, QStringLiteral("材料＼項目"));
        m_ss1.mergeCells(1, 24, 1, 2);
        m_ss1.setCell(1, 24, QStringLiteral("合計"));
        const char16_t *headings[5][5] = {
            {u"①", u"配合(A)", u"(%)", u"骨材", u""},
            {u"②", u"配合(B)", u"(%)", u"全配合", u"(外割)"},
            {u"③", u"混合物配合", u"(%)", u"①×(100-AS量)", u"/100"},
            {u"④", u"計量重量", u"(Kg)", u"③/100×", u"ﾊﾞｯﾁの計量値"},
            {u"⑤", u"記録重量", u"(Kg)", u"記録紙", u"(累計値)"},
        };
        // The array is indexed by column, then line: headings[0][1], "配合(A)", lands in column 2,
        // row 2. Totals reads row 2 to name a column in its messages.
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                m_ss1.setCell(c + 2, r + 1, QString::fromUtf16(headings[c][r]));
    }
    {
        StringGrid::UpdateBatch batch(m_ss2);
        m_ss2.clearTexts();
        m_ss2.setFixedRows(2);
        m_ss2.setDefaultRowHeight(20);
        m_ss2.setDefaultAlignment(StringGrid::Align::Center);
        m_ss2.setRowHeight(0, 1);
        m_ss2.setRowHeight(1, 100);
        for (int r : {8, 9, 14})
            m_ss2.setRowHeight(r, 40);
        for (int r = 2; r <= 9; ++r)
            m_ss2.setCell(1, r, QString::number(r - 1));
        m_ss2.setColor(QRect(1, 2, 1, 8), kTotalGreen);
        // Default filler order by material number: 4, 3, 1, 2 means SS1 rows 19, 18, 16, 17, so
        // the second stone powder is weighed first and the pigment last.
        const char *fillers[] = {"4", "3", "1", "2"};
        for (int i = 0; i < 4; ++i)
            m_ss2.setCell(1, 10 + i, QString::fromLatin1(fillers[i]));
        m_ss2.setColor(QRect(1, 10, 1, 4), platform::clGreen);
        for (int i = 0; i < 3; ++i)
            m_ss2.setCell(1, 14 + i, QString::number(i + 1));
        m_ss2.setColor(QRect(1, 14, 1, 3), kMoneyGreen);
    }
}

// Entry e carries two independent things: the order number of SS2 row e + 2, and the material line
// of SS1 row EntryRow[e]. The order number is therefore not the position of the material in the
// same entry.
void SiteMixTable::Load(const std::array<document::TIGenbaHaigoHyo, Entries> &rows)
{
    StringGrid::UpdateBatch batch(m_ss1);
    StringGrid::UpdateBatch batch2(m_ss2);
    for (int e = 0; e < Entries; ++e) {
        const auto &entry = rows[static_cast<size_t>(e)];
        if (e + 2 < m_ss2.rowCount())
            m_ss2.setCell(1, e + 2, entry.KeiryoJun);
        const int row = EntryRow[static_cast<size_t>(e)];
        const QString *texts[] = {&entry.Name,       &entry.HaigoA, &entry.HaigoB,
                                  &entry.KongoHaigo, &entry.Keiryo, &entry.Kiroku};
        // The totals row keeps its heading "合計".
        for (int c = row == TotalRow ? 1 : 0; c < 6; ++c)
            m_ss1.setCell(c + 1, row, *texts[c]);
    }
}

// Mirror of Load with the same mapping of entries to rows. Every field is overwritten with the
// cell text, empty cells included.
void SiteMixTable::Store(std::array<document::TIGenbaHaigoHyo, Entries> &rows) const
{
    for (int e = 0; e < Entries; ++e) {
        auto &entry = rows[static_cast<size_t>(e)];
        entry.KeiryoJun = m_ss2.cell(1, e + 2);
        const int row = EntryRow[static_cast<size_t>(e)];
        QString *texts[] = {&entry.Name, &entry.HaigoA, &entry.HaigoB, &entry.KongoHaigo, &entry.Keiryo, &entry.Kiroku};
        for (int c = 0; c < 6; ++c)
            *texts[c] = m_ss1.cell(c + 1, row);
    }
}

double SiteMixTable::weight(int row) const
{
    // Weighed masses: older versions stored them with thousands commas ("1,009.50").
    return platform::ReadStoredNumber(m_ss1.cell(5, row), platform::StoredCommas::Thousands).number().value_or(0);
}

// Tells an unreadable weight from an empty one, which weight() cannot, as it gives 0 for both. The
// comma rule has to match the one in weight().
bool SiteMixTable::weightUnreadable(int row) const
{
    return support::IsUnreadableNumber(m_ss1.cell(5, row), platform::StoredCommas::Thousands);
}

// Fills the record column from the weights, one running total per group, starting again at 0 for
// each. Weights of 200 and 300 in weighing order give 200.00 and 500.00. With BinderOwnWeight the
// binder group shows each material's own weight instead.
void SiteMixTable::Cumulate(const QString &AggregateFormat, bool BinderOwnWeight)
{
    StringGrid::UpdateBatch batch(m_ss1);
    auto run = [this](const Group &g, const QString &format, bool own) {
        double total = 0;
        // After a weight that is no number the running total is unknown: the rows
        // weighed after it keep what they show.
        bool totalKnown = true;
        for (int r = g.firstOrderRow; r < g.firstOrderRow + g.orderRows; ++r) {
            const int n = support::SafeStrToInt(m_ss2.cell(1, r));
            // An order number outside the group's range is skipped, which also keeps the index n -
            // 1 within the group's rows.
            if (n < 1 || n > g.materials)
                continue;
            const int row = g.materialRow[static_cast<size_t>(n - 1)];
            if (weightUnreadable(row)) {
                totalKnown = false;
                continue;
            }
            const double w = weight(row);
            total += w;
            // A weight of 0 writes nothing, so the record cell keeps its text. An own weight does
            // not depend on the running total and is shown even after an unreadable one.
            if (w > 0 && (own || totalKnown))
                m_ss1.setCell(6, row, platform::FormatFloat(format, own ? w : total));
        }
    };
    const QString twoDecimals = QStringLiteral("0.00");
    run(kAggregates, AggregateFormat, false);
    run(kFillers, twoDecimals, false);
    run(kBinders, twoDecimals, BinderOwnWeight);
}

// Returns the unreadable values by material and column heading, for the caller to report. Column 3
// gets no total.
QStringList SiteMixTable::Totals()
{
    // A column with a value that is no number has no total: the totals row keeps what it
    // shows there, and the value is named.
    QStringList unreadable;
    // Goes on after an unreadable value so that all of them in the column are named, not just the
    // first.
    const auto sum = [&](int col, platform::StoredCommas commas) -> std::optional<double> {
        double total = 0;
        bool known = true;
        for (int r = kFirstBinRow; r <= kLastMaterialRow; ++r) {
            const QString &text = m_ss1.cell(col, r);
            if (support::IsUnreadableNumber(text, commas)) {
                unreadable << support::UnreadableValue(
                    QStringLiteral("%1の%2").arg(m_ss1.cell(1, r).trimmed(), m_ss1.cell(col, 2)), text);
                known = false;
                continue;
            }
            total += platform::ReadStoredNumber(text, commas).number().value_or(0);
        }
        return known ? std::optional<double>(total) : std::nullopt;
    };
    const std::optional<double> proportion = sum(2, platform::StoredCommas::Refused);
    const std::optional<double> share = sum(4, platform::StoredCommas::Refused);
    const std::optional<double> weights = sum(5, platform::StoredCommas::Thousands);
    StringGrid::UpdateBatch batch(m_ss1);
    if (proportion)
        m_ss1.setCell(2, TotalRow, fmt("0.0", *proportion));
    if (share)
        m_ss1.setCell(4, TotalRow, fmt("0.0", *share));
    if (weights) {
        m_ss1.setCell(5, TotalRow, fmt("0.00", *weights));
        // The record column takes the sum of the weights: its own cells are mostly running totals,
        // and adding those would count weights more than once.
        m_ss1.setCell(6, TotalRow, fmt("0.00", *weights));
    }
    return unreadable;
}

// Lays out empty grids and takes the two choices; the stored rows are not shown here. Keisan fills
// the table afterwards, or loads the stored one when it cannot calculate.
void GenbaHaigoHyoLogic::CopyToForm(const TLumivex &GZ)
{
    m_table.MakeSS();
    RadioGroup1 = GZ.IHaigosekkei.GenbaHaigoHyoSaiseiRuiseki;
    RadioGroup2 = GZ.IHaigosekkei.GenbaHaigoHyoAsfaltRuiseki;
}

// Needs a Keisan after CopyToForm, otherwise the emptied grids would replace the stored table.
void GenbaHaigoHyoLogic::CopyFromForm(TLumivex &GZ) const
{
    auto &rec = GZ.IHaigosekkei;
    rec.GenbaHaigoHyoSaiseiRuiseki = RadioGroup1;
    rec.GenbaHaigoHyoAsfaltRuiseki = RadioGroup2;
    m_table.Store(rec.GenbaHaigoHyo);
}

// Checks the inputs before touching any cell, then writes shares and weights, corrects the largest
// bin, and finally accumulates and totals. The correction has to precede the last two, which read
// the weight it changes.
void GenbaHaigoHyoLogic::Keisan(const TLumivex &GZ)
{
    const auto &rec = GZ.IHaigosekkei;
    // A binder content or modifier rate that is no number (an older file's "5.0 %")
    // gives no table: the stored one stays as it was, and the values are named.
    QStringList unreadable;
    if (support::IsUnreadableNumber(rec.SekkeiAsRyo))
        unreadable << support::UnreadableValue(QStringLiteral("設計アスファルト量"), rec.SekkeiAsRyo);
    if (support::IsUnreadableNumber(rec.KaisituzaiHaigoRitu))
        unreadable << support::UnreadableValue(QStringLiteral("改質剤配合率"), rec.KaisituzaiHaigoRitu);
    // So does a hot-bin proportion (step 16) of a row of the table: its share, and the
    // remainder the largest bin takes, would be worked out from 0.
    QStringList rowNames;
    for (const QString &bin : GZ.Plant.BinName[0])
        rowNames << bin;
    rowNames << GZ.Ganryo.ZairyoName() << GZ.Ishiko[0].ZairyoName() << GZ.Ishiko[1].ZairyoName();
    for (size_t k = 0; k < rec.HotBinName.size(); ++k) {
        const QString &name = rec.HotBinName[k];
        // Unnamed bins and materials put empty strings into rowNames, so an entry without a name
        // would match one of them if it were not excluded here.
        if (!name.isEmpty() && rowNames.contains(name) && support::IsUnreadableNumber(rec.HotBinHaigoritu[k]))
            unreadable << support::UnreadableValue(QStringLiteral("%1の配合率").arg(name), rec.HotBinHaigoritu[k]);
    }
    if (!unreadable.isEmpty()) {
        m_table.Load(rec.GenbaHaigoHyo);
        m_notice = support::UnreadableValuesMessage(unreadable);
        return;
    }
    const double A = platform::SafeStrToFloat(rec.SekkeiAsRyo);
    // The batch mass as the plant form takes it, thousands commas included.
    const double W = platform::ReadStoredNumber(GZ.Plant.Batch, platform::StoredCommas::Thousands).number().value_or(0);
    const double M = platform::SafeStrToFloat(rec.KaisituzaiHaigoRitu);
    StringGrid &ss1 = m_table.SS1();
    StringGrid::UpdateBatch batch(ss1);
    // The table is computed afresh: every material row and the totals start empty.
    ss1.clearTexts(QRect(1, kFirstBinRow, 6, kLastMaterialRow - kFirstBinRow + 1));
    // Starts at column 2 to keep the heading in column 1.
    ss1.clearTexts(QRect(2, SiteMixTable::TotalRow, 5, 1));

    // A batch mass that is no number gives no weights rather than weights of 0; the
    // form names it.
    const bool batchUnreadable = support::IsUnreadableNumber(GZ.Plant.Batch, platform::StoredCommas::Thousands);
    m_notice = batchUnreadable
                   ? support::UnreadableValuesMessage({support::UnreadableValue(
                         QStringLiteral("プラント「%1」のバッチ計量値").arg(GZ.Plant.PlantName()), GZ.Plant.Batch)})
                   : QString();
    // Reads the share back from column 4, so that must be written first. The weight thus follows
    // the rounded share on show: a batch of 1000 and a share of 23.6 give 236.00.
    auto setWeight = [&](int row) {
        ss1.setCell(5, row,
                    batchUnreadable ? QString() : fmt("0.00", W * platform::SafeStrToFloat(ss1.cell(4, row)) / 100));
    };
    // A row of a hot bin: its proportion, share and weight; the share computed.
    auto binRow = [&](int row, const QString &name) -> double {
        if (name.isEmpty())
            return 0;
        ss1.setCell(1, row, name);
        double s = 0;
        // Looks the entry up by name, as its index need not be the row's. The loop runs to the
        // end, so of two entries with the same name the later one decides. Without a match only
        // the name is shown and the share is 0.
        for (int k = 0; k < static_cast<int>(rec.HotBinName.size()); ++k) {
            if (rec.HotBinName[static_cast<size_t>(k)] != name)
                continue;
            ss1.setCell(2, row, rec.HotBinHaigoritu[static_cast<size_t>(k)]);
            // A number, empty or "-" (checked above): the last two give no share.
            const double proportion =
                platform::StoredNumberValue(rec.HotBinHaigoritu[static_cast<size_t>(k)]).value_or(0);
            // The proportion refers to the aggregate alone; scaling by 100 - A makes it a share of
            // the whole mixture. With A = 5.5 a proportion of 25 gives 23.625, rounded to 23.6.
            s = support::RoundKeta(1, proportion * (100 - A) / 100);
            if (s == 0) {
                ss1.setCell(4, row, QString());
                ss1.setCell(5, row, QString());
            } else {
                ss1.setCell(4, row, fmt("0.0", s));
                setWeight(row);
            }
        }
        return s;
    };

    int largestRow = -1;
    double largest = 0;
    for (int b = 0; b < kBins; ++b) {
        const double s = binRow(kFirstBinRow + b, GZ.Plant.BinName[0][static_cast<size_t>(b)]);
        // Only a greater share replaces the current one, so the first of equal bins is kept. Bins
        // without a share are not chosen, and largestRow stays -1 if none has one.
        if (largestRow < 0 ? s > 0 : s > largest) {
            largest = s;
            largestRow = kFirstBinRow + b;
        }
    }
    binRow(kPigmentRow, GZ.Ganryo.ZairyoName());
    binRow(kPigmentRow + 1, GZ.Ishiko[0].ZairyoName());
    binRow(kPigmentRow + 2, GZ.Ishiko[1].ZairyoName());

    // The binder's share is the design content less the modifier rate: 5.5 and 0.5 give 5.000. A
    // named modifier also switches the format to three decimals.
    const bool modifierNamed = !GZ.Kai.ZairyoName().isEmpty();
    if (!GZ.Asfalt.ZairyoName().isEmpty()) {
        ss1.setCell(1, kBinderRow, GZ.Asfalt.ZairyoName());
        ss1.setCell(4, kBinderRow, fmt(modifierNamed ? "0.000" : "0.0", A - M));
        setWeight(kBinderRow);
    }
    if (modifierNamed) {
        ss1.setCell(1, kModifierRow, GZ.Kai.ZairyoName());
        ss1.setCell(4, kModifierRow, rec.KaisituzaiHaigoRitu);
        setWeight(kModifierRow);
    }
    // The additive gets a name but neither share nor weight, so it does not affect the totals.
    ss1.setCell(1, kAdditiveRow, GZ.Ten.ZairyoName());

    // The largest bin takes what the rounded shares leave to 100 %.
    if (largestRow >= 0) {
        // T includes the largest bin itself, so 100 - T is the rounding difference, of either
        // sign. With T = 99.9 a largest share of 40.1 becomes 40.2, and its weight is worked out
        // again to match.
        double T = 0;
        for (int r = kFirstBinRow; r <= kLastMaterialRow; ++r)
            T += platform::SafeStrToFloat(ss1.cell(4, r));
        ss1.setCell(4, largestRow, fmt("0.0", platform::SafeStrToFloat(ss1.cell(4, largestRow)) + (100 - T)));
        setWeight(largestRow);
    }

    // The recycled rows never hold weights, so "再生のみで累積" changes nothing here.
    m_table.Cumulate(QStringLiteral("0.00"), RadioGroup2 == 1);
    m_table.Totals();
    // Without weights there is no total weight either (not 0.00).
    if (batchUnreadable)
        ss1.clearTexts(QRect(5, SiteMixTable::TotalRow, 2, 1));
}

} // namespace zv::mainwindow
