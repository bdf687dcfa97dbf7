/*
 * Moves a plant between the form's boxes and station grid and the TPlant object, checking the two
 * typed numbers on the way back. The constructor makes m_plant the base class's working object
 * before clearing and showing it. Registering goes through the base's saveCommand and then
 * publishes the name in SelectedData.
 */
#include "document/plantformlogic.h"

#include "support/typednumbers.h"

namespace zv::document {

PlantFormLogic::PlantFormLogic(QObject *parent) : MasterFormLogic(parent)
{
    setWorking(m_plant);
    m_ss1.setEditable(true);
    m_ss1.setCell(0, 0, QStringLiteral("計量順"));
    m_ss1.setCell(1, 0, QStringLiteral("ビン名"));
    m_ss1.setCell(2, 0, QStringLiteral("粒度範囲"));
    static const QString digits[6] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                                      QStringLiteral("４"), QStringLiteral("５"), QStringLiteral("６")};
    for (int r = 1; r <= 6; ++r)
        m_ss1.setCell(0, r, digits[r - 1]);
    // Clear sets the first weighing to 1, not the member's initial 0, so the form opens with radio
    // index 0 instead of no selection.
    m_plant.Clear();
    copyToForm();
}

void PlantFormLogic::copyToForm(const TPlant &Plant)
{
    m_nameText = Plant.PlantName();
    batchText = Plant.Batch;
    rikikeiText = Plant.Rikikei;
    // A stored 2 selects index 1; 0 or an unexpected number such as 7 gives -1, no selection.
    firstWeighingIndex = Plant.SyokiKeiryo == 1 || Plant.SyokiKeiryo == 2 ? Plant.SyokiKeiryo - 1 : -1;
    for (int r = 1; r <= 6; ++r) {
        m_ss1.setCell(1, r, Plant.BinName[0][r - 1]);
        m_ss1.setCell(2, r, Plant.BinName[1][r - 1]);
    }
    standardChecked = Plant.Hyojun;
    emit changed();
}

void PlantFormLogic::copyFromForm(TPlant &Plant)
{
    // Both numbers are read before anything is taken: a refused one changes nothing.
    const QString batch =
        support::TypedNumberText(batchText, QStringLiteral("バッチ計量値"), support::Commas::Thousands);
    const QString rikikei =
        support::TypedNumberText(rikikeiText, QStringLiteral("力計の係数"), support::Commas::Refused);
    Plant.assignName(m_nameText);
    Plant.Batch = batch;
    Plant.Rikikei = rikikei;
    // No selection (-1) is stored as 0, which copyToForm shows as no selection again.
    Plant.SyokiKeiryo = firstWeighingIndex + 1;
    for (int r = 1; r <= 6; ++r) {
        Plant.BinName[0][r - 1] = m_ss1.cell(1, r);
        Plant.BinName[1][r - 1] = m_ss1.cell(2, r);
    }
    Plant.Hyojun = standardChecked;
}

bool PlantFormLogic::registerCommand()
{
    // On failure SelectedData keeps its earlier value.
    if (!saveCommand())
        return false;
    SelectedData = m_plant.PlantName();
    return true;
}

} // namespace zv::document
