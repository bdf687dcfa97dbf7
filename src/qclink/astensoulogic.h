#pragma once

#include "platform/stringgrid.h"

#include <QStringList>

#include <optional>

namespace zv::qclink {

// The list of the import picker "配合設計47から転送一覧" without its window: the grid Ad1
// of two columns (25 and 359 pixels) and at least 101 rows, row 0 a heading without text
// and no heading column.  Each listed entry takes one row from row 1: a check box in
// column 0, the entry text in column 1, which the user may edit.  A list of more than
// 100 entries gets as many rows as it needs.  The window (qclink/forms/astensouform.h) closes with OK on "転送" and
// with Cancel on "閉じる" or its close box.
class AsTensouLogic {
public:
    // The entry rows the grid has at least.
    static constexpr int kShownRows = 100;

    AsTensouLogic();
    AsTensouLogic(const AsTensouLogic &) = delete;
    AsTensouLogic &operator=(const AsTensouLogic &) = delete;

    platform::StringGrid &Ad1() { return m_ad1; }
    const platform::StringGrid &Ad1() const { return m_ad1; }

    // Empties every entry row (texts and check boxes), then lists every entry, each
    // with a ticked check box.  Returns the number of rows listed.
    int setEntries(const QStringList &entries);

    // The texts of the rows whose check box is ticked, from row 1 down, as the grid
    // holds them now.
    QStringList tickedEntries() const;

    // What the picker gives for the result it closed with: the ticked entries after
    // "転送" (OK), nothing after any other result, whatever is ticked.
    std::optional<QStringList> pickedEntries(int modalResult) const;

private:
    void lockCheckBoxColumn();

    platform::StringGrid m_ad1;
};

} // namespace zv::qclink
