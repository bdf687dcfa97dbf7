#include "mainwindow/simulation_hotbin.h"

#include "document/lumivex.h"
#include "labtests/numbercells.h"
#include "labtests/simfiles.h"
#include "labtests/simulation_common.h"
#include "platform/error.h"
#include "platform/numberformat.h"
#include "support/sievetable.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <QStringList>

#include <vector>

namespace zv::mainwindow {

using labtests::simulation::lineAt;

namespace {

// The range a cell holds for "実行", in its plain form ("97_99", "99"), or "" for an empty
// cell.  A side the typed-number rule refuses, an open side ("97_") and more than two
// sides throw platform::Error naming the cell: no value could be drawn from them.
QString drawableRange(const QString &text, const QString &cellName)
{
    if (text.trimmed().isEmpty())
        return QString();
    QString plain = text;
    if (!support::TakeTypedNumber(plain, support::Commas::Refused))
        throw platform::Error(support::TypedNumberMessage(text, cellName, support::Commas::Refused, false));
    const QStringList sides = plain.split(u'_');
    if (sides.size() > 2 || (sides.size() == 2 && (sides[0].isEmpty() || sides[1].isEmpty())))
        throw platform::Error(QStringLiteral("%1に入力された範囲「%2」からは値を決められません。\n"
                                             "範囲は下限と上限を「_」でつないで（97_99 など）、"
                                             "固定の値は一つだけ（99 など）入力してください。")
                                  .arg(cellName, text));
    return plain;
}

} // namespace

HotBinHaigoSimulation::HotBinHaigoSimulation() : m_ss1(7, 21)
{
    m_ss1.setFixedRows(1);
    m_ss1.setFixedCols(1);
    m_ss1.setDefaultAlignment(platform::StringGrid::Align::Center);
    m_ss1.setEditable(true); // one range per sieve and bin
    // Each cell holds a range of passing percentages, both bounds by the typed-number
    // rule, a cell named by its bin and its sieve ("2号ビン（13.2）").
    support::CheckTypedNumbers(m_ss1, labtests::headingAndRowName(m_ss1, m_ss1, 0),
                               [](int, int) { return labtests::rangeKind(false); });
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
    const auto drawn = [&](int c) {
        return CheckBox[static_cast<size_t>(binOfColumn(c) - 1)] && c + 2 < stepSS1.colCount();
    };
    // Every range is read before anything is saved or drawn: a cell loaded from a range
    // file (never checked as typed) that holds no range refuses the whole run.
    const auto cellName = labtests::headingAndRowName(m_ss1, m_ss1, 0);
    std::vector<std::vector<QString>> ranges(static_cast<size_t>(m_bins + 1));
    for (int c = 1; c <= m_bins; ++c) {
        if (!drawn(c))
            continue;
        for (int j = 1; j <= m_rows && j + 2 < stepSS1.rowCount(); ++j)
            ranges[static_cast<size_t>(c)].push_back(drawableRange(m_ss1.cell(c, j), cellName(c, j)));
    }
    PutSimData(ComboBox1);
    for (int c = 1; c <= m_bins; ++c) {
        if (!drawn(c))
            continue;
        // A sieve without a range keeps the step's passing percentage: nothing is drawn
        // for it, and the step's value may be a measured one.
        const std::vector<QString> &column = ranges[static_cast<size_t>(c)];
        for (size_t j = 0; j < column.size(); ++j) {
            const QString &range = column[j];
            if (!range.isEmpty())
                stepSS1.setCell(c + 2, static_cast<int>(j) + 3,
                                platform::FormatFloat(QStringLiteral("0.0"), support::RandomInRange(range)));
        }
    }
    if (keisan)
        keisan();
}

} // namespace zv::mainwindow
