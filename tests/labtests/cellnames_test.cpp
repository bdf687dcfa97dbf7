#include "labtests/numbercells.h"
#include "platform/stringgrid.h"

#include <gtest/gtest.h>

namespace {

// A heading the user typed over is shown as typed in the name of its cells, "%" and
// digits included; the row number follows it.
TEST(CellNames, AHeadingWithPercentSignsIsShownAsTyped)
{
    zv::platform::StringGrid grid(3, 5);
    grid.setFixedRows(1);
    for (const QString &heading : {QStringLiteral("50%2off"), QStringLiteral("%1%2"), QStringLiteral("空隙率(%)")}) {
        SCOPED_TRACE(heading.toStdString());
        grid.setCell(1, 0, heading);
        EXPECT_EQ(zv::labtests::headedCellName(grid, 1, 3), heading + QStringLiteral("（3行目）"));
    }
}

} // namespace
