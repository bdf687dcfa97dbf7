/*
 * Fills row 1 of a small grid with the default plant's six bin names and hands them back with the
 * user's edits.
 */
#include "qclink/binresetlogic.h"

#include "qclink/qcstdplant.h"

namespace zv::qclink {

BinResetLogic::BinResetLogic() : m_ad1(7, 2)
{
    m_ad1.setEditable(true);
    m_ad1.setDefaultColWidth(75);
    m_ad1.setColWidth(0, 120);
    MakeAd1();
}

void BinResetLogic::MakeAd1()
{
    m_ad1.clearTexts();
    m_ad1.setDefaultAlignment(platform::StringGrid::Align::Center);
    m_ad1.setCell(0, 1, QStringLiteral("品管標準プラント"));
}

void BinResetLogic::FormShow()
{
    MakeAd1();
    QcStdPlant plant;
    plant.GetDefaultPlantData();
    // Column 0 is left free, so name 0 goes to column 1 and name 5 to column 6, the last.
    for (int j = 0; j < 6; ++j)
        m_ad1.setCell(j + 1, 1, plant.BinNames()[size_t(j)]);
}

std::array<QString, 6> BinResetLogic::binNames() const
{
    std::array<QString, 6> names;
    for (int j = 0; j < 6; ++j)
        names[size_t(j)] = m_ad1.cell(j + 1, 1);
    return names;
}

} // namespace zv::qclink
