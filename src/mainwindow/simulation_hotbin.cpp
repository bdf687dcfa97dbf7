#include "mainwindow/simulation_hotbin.h"

#include "document/lumivex.h"
#include "labtests/simfiles.h"
#include "labtests/simulation_common.h"
#include "platform/numberformat.h"
#include "support/sievetable.h"
#include "support/textvalues.h"

#include <QStringList>

namespace zv::mainwindow {

using labtests::simulation::lineAt;

HotBinHaigoSimulation::HotBinHaigoSimulation() : m_ss1(7, 21)
{
    m_ss1.setFixedRows(1);
    m_ss1.setFixedCols(1);
    m_ss1.setDefaultAlignment(platform::StringGrid::Align::Center);
    m_ss1.setEditable(true); // one range per sieve and bin
}

int HotBinHaigoSimulation::sieveOfRow(int j) const
{
    return j >= 1 && j <= m_rows ? m_sieveOfRow[static_cast<size_t>(j - 1)] : 0;
}

int HotBinHaigoSimulation::binOfColumn(int c) const
{
    return c >= 1 && c <= m_bins ? m_binOfColumn[static_cast<size_t>(c - 1)] : 0;
}

void HotBinHaigoSimulation::GetSimData(const QString &S, const document::TLumivex &doc)
{
    m_rows = 0;
    m_bins = 0;
    for (int k = 1; k <= Sieves; ++k)
        if (!doc.RKikaku.Kikakuchi[static_cast<size_t>(k - 1)].isEmpty())
            m_sieveOfRow[static_cast<size_t>(m_rows++)] = k;
    for (int b = 1; b <= Bins; ++b) {
        const bool named = !doc.Plant.BinName[0][static_cast<size_t>(b - 1)].trimmed().isEmpty();
        CheckBox[static_cast<size_t>(b - 1)] = named;
        if (named)
            m_binOfColumn[static_cast<size_t>(m_bins++)] = b;
    }

    QStringList lines;
    if (!S.isEmpty()) {
        labtests::CheckSimDataFile(S);
        lines = labtests::ReadSimDataForForm(S);
    }
    const platform::StringGrid::UpdateBatch batch(m_ss1);
    m_ss1.setSize(m_bins + 1, m_rows + 1);
    m_ss1.clearTexts();
    for (int j = 1; j <= m_rows; ++j) {
        const int k = sieveOfRow(j);
        m_ss1.setCell(0, j, support::GetFuruiName(k));
        for (int c = 1; c <= m_bins; ++c)
            m_ss1.setCell(c, j, lineAt(lines, fileLine(k, c)));
    }
    for (int c = 1; c <= m_bins; ++c)
        m_ss1.setCell(c, 0, doc.Plant.BinName[0][static_cast<size_t>(binOfColumn(c) - 1)]);
}

void HotBinHaigoSimulation::PutSimData(const QString &S)
{
    if (S.isEmpty())
        return;
    QStringList lines = labtests::ReadSimDataFile(S);
    for (int j = 1; j <= m_rows; ++j)
        for (int c = 1; c <= m_bins; ++c)
            lines[fileLine(sieveOfRow(j), c)] = m_ss1.cell(c, j);
    labtests::WriteSimDataFile(S, lines);
}

void HotBinHaigoSimulation::formShown(const document::TLumivex &doc)
{
    ComboBox1 = labtests::DefaultSimName();
    GetSimData(ComboBox1, doc);
}

void HotBinHaigoSimulation::Execute(platform::StringGrid &stepSS1, const std::function<void()> &keisan)
{
    PutSimData(ComboBox1);
    for (int c = 1; c <= m_bins; ++c) {
        if (!CheckBox[static_cast<size_t>(binOfColumn(c) - 1)] || c + 2 >= stepSS1.colCount())
            continue;
        for (int j = 1; j <= m_rows && j + 2 < stepSS1.rowCount(); ++j) {
            const QString range = m_ss1.cell(c, j);
            stepSS1.setCell(c + 2, j + 2,
                            range.trimmed().isEmpty()
                                ? QString()
                                : platform::FormatFloat(QStringLiteral("0.0"), support::RandomInRange(range)));
        }
    }
    if (keisan)
        keisan();
}

} // namespace zv::mainwindow
