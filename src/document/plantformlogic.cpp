#include "document/plantformlogic.h"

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
    m_plant.Clear();
    copyToForm();
}

void PlantFormLogic::copyToForm()
{
    m_nameText = m_plant.PlantName();
    batchText = m_plant.Batch;
    rikikeiText = m_plant.Rikikei;
    firstWeighingIndex = m_plant.SyokiKeiryo == 1 || m_plant.SyokiKeiryo == 2 ? m_plant.SyokiKeiryo - 1 : -1;
    for (int r = 1; r <= 6; ++r) {
        m_ss1.setCell(1, r, m_plant.BinName[0][r - 1]);
        m_ss1.setCell(2, r, m_plant.BinName[1][r - 1]);
    }
    standardChecked = m_plant.Hyojun;
    emit changed();
}

void PlantFormLogic::copyFromForm()
{
    m_plant.assignName(m_nameText);
    m_plant.Batch = batchText;
    m_plant.Rikikei = rikikeiText;
    m_plant.SyokiKeiryo = firstWeighingIndex + 1;
    for (int r = 1; r <= 6; ++r) {
        m_plant.BinName[0][r - 1] = m_ss1.cell(1, r);
        m_plant.BinName[1][r - 1] = m_ss1.cell(2, r);
    }
    m_plant.Hyojun = standardChecked;
}

bool PlantFormLogic::registerCommand()
{
    if (!saveCommand())
        return false;
    SelectedData = m_plant.PlantName();
    return true;
}

} // namespace zv::document
