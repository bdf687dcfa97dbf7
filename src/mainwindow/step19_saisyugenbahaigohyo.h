#pragma once

#include "mainwindow/step17_genbahaigohyo.h"

#include <QString>

namespace zv::document {
class TLumivex;
}

namespace zv::mainwindow {

// Wizard step 19, "最終現場配合表", without widgets: the final site mix table, the
// site mix table of step 17 with the bin weights rounded to the plant's weighing
// precision (0, 1 or 2 decimals, the up-down control UpDown1) and the cumulative
// weights recomputed.  Its next button stores the table and saves the design file.
class SaisyuGenbaHaigoHyoLogic {
public:
    SiteMixTable &table() { return m_table; }
    const SiteMixTable &table() const { return m_table; }
    platform::StringGrid &SS1() { return m_table.SS1(); }
    platform::StringGrid &SS2() { return m_table.SS2(); }

    // The weighing precision, 0 to 2.
    int precision() const { return m_precision; }
    // Sets the precision (clamped to 0 to 2) without recomputing.
    void setPrecision(int p);
    // The precision typed into its box, without recomputing: a whole number (full-width
    // digits taken as half-width), clamped to 0 to 2; an empty box leaves the precision
    // as it was.  A text that is no number, or a number that is not whole ("1,5", "1.5"),
    // throws platform::Error naming the box, and the precision stays.
    void PrecisionTyped(const QString &text);
    // "0", "0.0" or "0.00".
    static QString PrecisionFormat(int p);

    // Shown: the headings, then the stored final table and its precision, then
    // CalcGenbaHaigo.
    void LoadGenbaHaigo(const document::TLumivex &GZ);
    // "初期化": the table and the weighing order of step 17, nothing recomputed.
    void Initialise(const document::TLumivex &GZ);
    // The bins' and recycled aggregates' weights of the step-17 table rounded to the
    // precision (rows whose step-17 weight is not positive keep what they show), the
    // cumulative weights (aggregates in the precision, fillers and binders with two
    // decimals, the binders' own weights when the design does not cumulate them) and
    // the totals.  A value of the table that is no number leaves the total of its column
    // (and the running weights after it) as shown, and is named in notice().
    void CalcGenbaHaigo(const document::TLumivex &GZ);
    // What the last CalcGenbaHaigo could not add up, as support::UnreadableValuesMessage;
    // "" when it read everything.  The form tells it when it shows the step.
    const QString &notice() const { return m_notice; }
    // The precision and the sixteen rows into SaisyuGenbaHaigoHyo.
    void StoreGenbaHaigo(document::TLumivex &GZ) const;

    // The next button: refuses a mixture name that cannot be a file name (platform::Error
    // with a Japanese message, nothing stored), else stores the table and saves the
    // design under that name, asking first when another copy of the program changed the
    // file since the design was read or saved (document::saveAskingWhenChanged).
    void Next(document::TLumivex &GZ, const QString &mixtureName) const;

private:
    SiteMixTable m_table;
    int m_precision = 1;
    QString m_notice;
};

} // namespace zv::mainwindow
