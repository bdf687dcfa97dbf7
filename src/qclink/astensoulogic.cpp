/*
 * Fills the picker's grid from a list of entries and reads back the rows still ticked. The grid is
 * the only state: setEntries writes texts and check boxes into it, the user changes them there,
 * and pickedEntries reads them through tickedEntries once the result is OK.
 */
#include "qclink/astensoulogic.h"

#include "platform/modalresult.h"

#include <algorithm>

namespace zv::qclink {

AsTensouLogic::AsTensouLogic() : m_ad1(2, kShownRows + 1)
{
    m_ad1.setFixedRows(1);
    m_ad1.setFixedCols(0);
    m_ad1.setColWidth(0, 25);
    m_ad1.setColWidth(1, 359);
    m_ad1.setEditable(true);
    lockCheckBoxColumn();
}

void AsTensouLogic::lockCheckBoxColumn()
{
    // Column 0 holds only the check box: typing goes to the entry text.
    for (int row = 1; row < m_ad1.rowCount(); ++row)
        m_ad1.setCellEditable(0, row, false);
}

int AsTensouLogic::setEntries(const QStringList &entries)
{
    const platform::StringGrid::UpdateBatch batch(m_ad1);
    // Runs before the row count changes: a check box left from a longer list would make
    // tickedEntries return its row.
    for (int row = 1; row < m_ad1.rowCount(); ++row) {
        for (int col = 0; col < m_ad1.colCount(); ++col) {
            m_ad1.setCell(col, row, QString());
            m_ad1.removeCheckBox(col, row);
        }
    }
    // One more for the heading: 3 entries give 101 rows, 250 give 251.
    const int count = int(entries.size());
    // Every entry gets its row; the grid never shrinks below its hundred rows.
    m_ad1.setRowCount(std::max(kShownRows, count) + 1);
    // Repeated because rows added by a longer list have not been locked yet.
    lockCheckBoxColumn();
    for (int k = 0; k < count; ++k) {
        m_ad1.setCell(1, k + 1, entries[k]);
        m_ad1.addCheckBox(0, k + 1, true);
    }
    m_ad1.setCurrentCell(1, 1);
    return count;
}

QStringList AsTensouLogic::tickedEntries() const
{
    QStringList picked;
    for (int row = 1; row < m_ad1.rowCount(); ++row) {
        // Rows below the list have no check box and are skipped; a ticked row whose text was
        // erased still gives an empty string.
        if (m_ad1.hasCheckBox(0, row) && m_ad1.isChecked(0, row))
            picked << m_ad1.cell(1, row);
    }
    return picked;
}

std::optional<QStringList> AsTensouLogic::pickedEntries(int modalResult) const
{
    // OK with nothing ticked gives an empty list, not nullopt.
    if (modalResult != platform::modalresult::Ok)
        return std::nullopt;
    return tickedEntries();
}

} // namespace zv::qclink
