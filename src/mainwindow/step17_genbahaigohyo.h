#pragma once

#include "platform/stringgrid.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {
class TLumivex;
struct TIGenbaHaigoHyo;
} // namespace zv::document

namespace zv::mainwindow {

// The grids of a site mix table (steps 17 and 19).  SS1 (7 x 26): per material row the
// name (column 1), "配合(A)" (2), "配合(B)" (3, never filled), the share of the mix (4),
// the batch weight (5) and the cumulative weight read off the recorder (6).  Rows: the
// six hot bins 6 to 11, the recycled aggregates 13 and 15, an empty row 16, the pigment
// 17, stone powders 1 and 2 in 18 and 19, binder 21, modifier 22, recycling additive 23
// and the totals 25.  SS2 (2 x 17): the weighing order in column 1; rows 2 to 9 order
// the aggregate rows, 10 to 13 the filler rows, 14 to 16 the binder rows.
class SiteMixTable {
public:
    static constexpr int Entries = 16;
    // The SS1 row of each stored entry (TIGenbaHaigoHyo 0 to 15).
    static constexpr std::array<int, Entries> EntryRow = {6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19, 21, 22, 23, 25};
    static constexpr int TotalRow = 25;

    SiteMixTable();

    platform::StringGrid &SS1() { return m_ss1; }
    platform::StringGrid &SS2() { return m_ss2; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    const platform::StringGrid &SS2() const { return m_ss2; }

    // Headings, colours, merges, row heights and the default weighing order.
    void MakeSS();

    // The rows and the weighing order from stored entries; the order cell of entry 15
    // lies beyond SS2 and is not shown, and the totals row keeps its heading.
    void Load(const std::array<document::TIGenbaHaigoHyo, Entries> &rows);
    // The rows and the weighing order into stored entries.
    void Store(std::array<document::TIGenbaHaigoHyo, Entries> &rows) const;

    // The cumulative weights in column 6 from the weighing order and the weights in
    // column 5.  Each group keeps its own running total; a row's column 6 is written
    // only when its weight is greater than 0; after a weight that is no number a group's
    // running total is unknown, and its later rows keep what they show.  The aggregates
    // are written with AggregateFormat, fillers and binders with "0.00"; with
    // BinderOwnWeight the binder rows show their own weight.  An order number that is not
    // valid for its group selects nothing.
    void Cumulate(const QString &AggregateFormat, bool BinderOwnWeight);
    // Row 25: the sums of columns 2 and 4 ("0.0") and of the weights (columns 5 and 6,
    // "0.00") over rows 6 to 23.  A column holding a value that is no number
    // (support::IsUnreadableNumber; weights with thousands commas) keeps its total as
    // it shows it; such values are returned named (support::UnreadableValue).
    QStringList Totals();

    // The weight of a row (column 5), 0 when empty or no number; weightUnreadable tells
    // the latter.
    double weight(int row) const;
    bool weightUnreadable(int row) const;

private:
    platform::StringGrid m_ss1{7, 26};
    platform::StringGrid m_ss2{2, 17};
};

// Wizard step 17, "現場配合表", without widgets: the site mix table computed afresh on
// every showing from the hot-bin proportions of step 16, the design binder content and
// the plant's batch weight.  RadioGroup1 "再生のみで累積" and RadioGroup2 "ｱｽ+改質+添加"
// hold 0 "YES" or 1 "No".
class GenbaHaigoHyoLogic {
public:
    SiteMixTable &table() { return m_table; }
    const SiteMixTable &table() const { return m_table; }
    platform::StringGrid &SS1() { return m_table.SS1(); }
    platform::StringGrid &SS2() { return m_table.SS2(); }

    int RadioGroup1 = 0;
    int RadioGroup2 = 0;

    // MakeSS and the two cumulation choices of the design.
    void CopyToForm(const document::TLumivex &GZ);
    // The next button: the two choices and the sixteen rows (GenbaHaigoHyo).
    void CopyFromForm(document::TLumivex &GZ) const;

    // Computes the table.  A bin row shows the bin's hot-bin proportion (column 2), its
    // share RoundKeta(1, proportion × (100 − binder) / 100) and its weight batch × share
    // / 100; a share of 0 shows neither.  The pigment and the stone powders are matched
    // against the hot bins by name alike.  The binder's share is binder − modifier
    // (three decimals when a modifier is named), the modifier's its proportion in the
    // mix.  The bin with the largest share takes the remainder to 100 %.  Then the
    // cumulative weights and the totals.  A batch mass that is no number
    // (support::IsUnreadableNumber) leaves the weights empty and is named in notice(); a
    // binder content, modifier rate or hot-bin proportion of a row that is no number
    // leaves the stored table as it is and is named there.
    void Keisan(const document::TLumivex &GZ);
    // What the last Keisan could not read, as support::UnreadableValuesMessage; "" when
    // it read everything.  The form tells it when it shows the step.
    const QString &notice() const { return m_notice; }

private:
    SiteMixTable m_table;
    QString m_notice;
};

} // namespace zv::mainwindow
