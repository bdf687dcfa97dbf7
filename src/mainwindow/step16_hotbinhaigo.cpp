/*
 * Works out the combined gradation of plant bins, stone powders and pigment from their
 * proportions, and can solve the free bins' proportions against the target gradation. CopyToForm
 * picks the sieves and fills the material grid m_ss1 and the result grid m_ss2; keisan reads the
 * first and writes the combined column of the second. AutoProportions changes proportions and then
 * runs keisan itself, and CopyFromForm stores the outcome. They share two maps, m_entries from
 * sieve row to record entry and m_entryOfCol from grid column to stored bin, so a design has to be
 * loaded before the rest is of use.
 */
#include "mainwindow/step16_hotbinhaigo.h"

#include "document/lumivex.h"
#include "mainwindow/hotbinsolver.h"
#include "platform/dialogs.h"
#include "platform/numberformat.h"
#include "platform/qpaintercanvas.h"
#include "support/gradationchart.h"
#include "support/sievetable.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"
#include "support/usersettings.h"

#include <QPainter>

#include <algorithm>

namespace zv::mainwindow {

namespace {

using document::TLumivex;
using platform::StringGrid;

constexpr platform::BgrColor kMoneyGreen = 0xC0DCC0;
constexpr int kSieveEntries = 18; // 106.0 to 0.075 mm; the pan has no sieve row

QString oneDecimal(double v)
{
    return platform::FormatFloat(QStringLiteral("0.0"), v);
}

} // namespace

HotBinHaigoLogic::HotBinHaigoLogic()
{
    m_ss1.setEditable(false);
    m_ss2.setEditable(false);
    m_ss1.setDefaultAlignment(StringGrid::Align::Center);
    m_ss2.setDefaultAlignment(StringGrid::Align::Center);
    m_ss1.setColWidth(0, 1);
    m_ss1.setColWidth(1, 50);
    for (int c = 2; c < m_ss1.colCount(); ++c)
        m_ss1.setColWidth(c, 60);
    m_ss2.setColWidth(0, 1);
    for (int c = 1; c < m_ss2.colCount(); ++c)
        m_ss2.setColWidth(c, 65);
    // Until a design is loaded the bin columns stand for entries 0, 1, 2 and so on. Columns left
    // of FirstBinCol get negative numbers, which mean no stored entry.
    for (size_t c = 0; c < m_entryOfCol.size(); ++c)
        m_entryOfCol[c] = static_cast<int>(c) - FirstBinCol;
    MakeSS();
    // What is pasted into the proportions and the bins' passing percentages is read by
    // the typed-number rule: "６０" is taken as 60, while "60,5", "60_5" or "1e1" are
    // refused naming the cell ("1号ビン（配合率%）", "1号ビン（2.36）") and the cell keeps
    // what it held, instead of counting as 0 or 10.
    const StringGrid *ss1 = &m_ss1;
    // The callback keeps the address of m_ss1, so this object has to stay in place as long as its
    // grid can call it.
    support::CheckTypedNumbers(m_ss1, [ss1](int col, int row) {
        const QString rowName = row == 2 ? QStringLiteral("配合率%") : ss1->cell(2, row).trimmed();
        return QStringLiteral("%1（%2）").arg(ss1->cell(col, 1).trimmed(), rowName);
    });
}

void HotBinHaigoLogic::FormClear()
{
    for (size_t c = 0; c < m_entryOfCol.size(); ++c)
        m_entryOfCol[c] = static_cast<int>(c) - FirstBinCol;
    m_storedComposite.clear();
    m_notice.clear();
    StringGrid::UpdateBatch batch(m_ss1);
    // CopyToForm hides the columns a design does not need; the next design may have more
    // materials, so they are all shown again before it is filled in.
    m_ss1.showAllCols();
    m_ss1.showAllRows();
    m_ss1.clearTexts();
    MakeSS();
}

// Lays out both grids for the sieves now in m_entries, so that list must be final before the call.
// Only headings, labels, colours and clipboard areas are set; the values come from CopyToForm and
// keisan.
void HotBinHaigoLogic::MakeSS()
{
    const int rows = sieveRowCount();
    {
        StringGrid::UpdateBatch batch(m_ss1);
        m_ss1.setRowCount(rows + FirstSieveRowSS1);
        // The merged heading beside the sieves is as high as the sieve count, so merges made for
        // an earlier count are undone before the new ones are set.
        m_ss1.splitAllCells();
        m_ss1.mergeCells(1, 1, 2, 1);
        m_ss1.setCell(1, 1, QStringLiteral("項目＼骨材"));
        m_ss1.mergeCells(1, 2, 2, 1);
        m_ss1.setCell(1, 2, QStringLiteral("配合率%"));
        if (rows > 0) {
            m_ss1.mergeCells(1, FirstSieveRowSS1, 1, rows);
            m_ss1.setCell(1, FirstSieveRowSS1, QStringLiteral("通\n\r過\n\r重\n\r量\n\r百\n\r分\n\r率\n\r(%)"));
            m_ss1.setColor(QRect(2, FirstSieveRowSS1, 1, rows), kMoneyGreen);
        }
        // The grid takes no typing; the clipboard commands fill the proportions and the
        // bins' gradations, never the names, labels and sieve column.
        m_ss1.setClipboardInput(QRect(0, 0, m_ss1.colCount(), m_ss1.rowCount()), false);
        // The whole grid is closed first and this area opened afterwards; the other order would
        // close it again. The height rows + 1 is the proportion row plus the sieve rows.
        m_ss1.setClipboardInput(QRect(FirstBinCol, 2, m_ss1.colCount() - FirstBinCol, rows + 1), true);
        m_ss1.setColor(QRect(FirstBinCol, 1, m_ss1.colCount() - FirstBinCol, 1), kMoneyGreen);
        m_ss1.setColor(QRect(FirstBinCol, 2, m_ss1.colCount() - FirstBinCol, 1), platform::clAqua);
        // m_entries counts sieves from 0 while GetFuruiName is given numbers from 1, so entry 0
        // asks for name 1.
        for (int k = 0; k < rows; ++k)
            m_ss1.setCell(2, k + FirstSieveRowSS1, support::GetFuruiName(m_entries[static_cast<size_t>(k)] + 1));
    }
    {
        StringGrid::UpdateBatch batch(m_ss2);
        m_ss2.setRowCount(rows + FirstSieveRowSS2);
        m_ss2.setCell(1, 1, QStringLiteral("フルイ目"));
        m_ss2.setCell(2, 1, QStringLiteral("合成粒度"));
        m_ss2.setCell(3, 1, QStringLiteral("目標粒度"));
        m_ss2.setColor(QRect(1, 1, m_ss2.colCount() - 1, 1), kMoneyGreen);
        m_ss2.setColor(QRect(1, 1, 1, m_ss2.rowCount() - 1), kMoneyGreen);
        for (int k = 0; k < rows; ++k)
            m_ss2.setCell(1, k + FirstSieveRowSS2, support::GetFuruiName(m_entries[static_cast<size_t>(k)] + 1));
    }
}

// Decides which columns take part in keisan and AutoProportions. A column whose name is only
// blanks is left out like a hidden one, whatever values stand below it.
bool HotBinHaigoLogic::isNamedColumn(int col) const
{
    return col >= FirstBinCol && col < m_ss1.colCount() && !m_ss1.isColHidden(col) &&
           !m_ss1.cell(col, 1).trimmed().isEmpty();
}

void HotBinHaigoLogic::CopyToForm(const TLumivex &GZ)
{
    const auto &rec = GZ.IHaigosekkei;
    m_entries.clear();
    // All limits are kept, because CopyFromForm walks the whole array, but only the first 18 can
    // become a sieve row. With limits at entries 3, 5 and 6 alone, m_entries is {3, 5, 6} and the
    // grids get three sieve rows.
    for (size_t s = 0; s < m_limits.size(); ++s)
        m_limits[s] = GZ.RKikaku.Kikakuchi[s];
    for (int s = 0; s < kSieveEntries; ++s)
        if (!m_limits[static_cast<size_t>(s)].isEmpty())
            m_entries.push_back(s);
    // This has to follow the filling of m_entries, since FormClear rebuilds the grids through
    // MakeSS with one row for each of them.
    FormClear();

    StringGrid::UpdateBatch batch(m_ss1);
    int col = FirstBinCol;
    auto gradation = [this](int c, auto &&value) {
        for (int k = 0; k < sieveRowCount(); ++k)
            m_ss1.setCell(c, k + FirstSieveRowSS1, value(static_cast<size_t>(m_entries[static_cast<size_t>(k)])));
    };

    // Entries the named plant bins are stored in; the stone powders and the pigment
    // take the others.
    std::array<bool, StoredBins> plantEntry{};
    // Blank bins leave no gap in the grid, so a column's place no longer tells the bin's index and
    // m_entryOfCol records it. With only bins 0 and 2 named, the first two bin columns map to
    // entries 0 and 2.
    for (size_t k = 0; k < GZ.Plant.BinName[0].size(); ++k) {
        const QString &bin = GZ.Plant.BinName[0][k];
        if (bin.trimmed().isEmpty() || col >= m_ss1.colCount())
            continue;
        m_ss1.setCell(col, 1, bin);
        if (k < plantEntry.size()) {
            m_entryOfCol[static_cast<size_t>(col)] = static_cast<int>(k);
            plantEntry[k] = true;
        } else {
            // A bin beyond the stored entries is still shown and counted by keisan, but -1 makes
            // CopyFromForm pass over it.
            m_entryOfCol[static_cast<size_t>(col)] = -1;
        }
        // The entry at the bin's own index; in a file of an older version, the entry of
        // its name; none when the bin is new.
        auto found = rec.HotBinName.begin() + static_cast<std::ptrdiff_t>(k);
        // The index is tested first, so that the name is compared only for an entry within the
        // stored range. The search by name that follows takes the first match.
        if (k >= StoredBins || *found != bin)
            found = std::find(rec.HotBinName.begin(), rec.HotBinName.begin() + StoredBins, bin);
        if (found != rec.HotBinName.begin() + StoredBins) {
            const auto i = static_cast<size_t>(found - rec.HotBinName.begin());
            m_ss1.setCell(col, 2, rec.HotBinHaigoritu[i]);
            gradation(col, [&](size_t s) { return rec.HotBinRyudo[i][s]; });
        }
        ++col;
    }
    size_t nextFree = 0;
    // Hands out, in rising order and each one once, the entries no named plant bin holds, or -1
    // when none is left. With entries 0 and 2 taken by bins, the first call gives 1. It must
    // therefore be called only after the loop over the plant bins has filled plantEntry.
    auto freeEntry = [&]() {
        while (nextFree < plantEntry.size() && plantEntry[nextFree])
            ++nextFree;
        return nextFree < plantEntry.size() ? static_cast<int>(nextFree++) : -1;
    };

    const document::zairyo::Gradation *fillers[] = {&GZ.Ishiko[0].RyudoD, &GZ.Ishiko[1].RyudoD, &GZ.Ganryo.RyudoD};
    const QString names[] = {GZ.Ishiko[0].ZairyoName(), GZ.Ishiko[1].ZairyoName(), GZ.Ganryo.ZairyoName()};
    for (int m = 0; m < 3; ++m) {
        if (names[m].trimmed().isEmpty() || col >= m_ss1.colCount())
            continue;
        m_ss1.setCell(col, 1, names[m]);
        m_entryOfCol[static_cast<size_t>(col)] = freeEntry();
        // A stone powder or pigment takes its proportion from the adopted mix and its gradation
        // from the material's own test, not from the hot bin entry it is saved in. If the adopted
        // mix has no such name, the proportion stays empty.
        const auto found = std::find(rec.KotsuzaiName.begin(), rec.KotsuzaiName.end(), names[m]);
        if (found != rec.KotsuzaiName.end())
            m_ss1.setCell(col, 2, rec.SaiyoHaigoritu[static_cast<size_t>(found - rec.KotsuzaiName.begin())]);
        const auto &RyudoD = *fillers[m];
        gradation(col, [&](size_t s) { return RyudoD[s]; });
        ++col;
    }
    for (int c = col; c < m_ss1.colCount(); ++c) {
        m_ss1.setCell(c, 1, QString());
        m_ss1.setColHidden(c, true);
        m_entryOfCol[static_cast<size_t>(c)] = -1;
    }

    StringGrid::UpdateBatch batch2(m_ss2);
    // The stored combined gradation is set aside for keisan, which falls back on it where a value
    // cannot be read. The visible column starts empty, so keisan has to run before CopyFromForm,
    // or blanks would replace the stored texts.
    m_storedComposite.assign(static_cast<size_t>(sieveRowCount()), QString());
    for (int k = 0; k < sieveRowCount(); ++k) {
        m_storedComposite[static_cast<size_t>(k)] =
            rec.HotBinGoseiRyudo[static_cast<size_t>(m_entries[static_cast<size_t>(k)])];
        m_ss2.setCell(2, k + FirstSieveRowSS2, QString());
        m_ss2.setCell(3, k + FirstSieveRowSS2,
                      rec.SaiyoGoseiRyudo[static_cast<size_t>(m_entries[static_cast<size_t>(k)])]);
    }
}

void HotBinHaigoLogic::CopyFromForm(TLumivex &GZ) const
{
    auto &rec = GZ.IHaigosekkei;
    // Every entry with a standard limit, in order, takes the next sieve row; the pan
    // has none and reads as empty.
    auto rowOf = [this](size_t s) {
        const auto it = std::find(m_entries.begin(), m_entries.end(), static_cast<int>(s));
        return it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
    };
    std::array<bool, StoredBins> stored{};
    for (int col = FirstBinCol; col < m_ss1.colCount(); ++col) {
        const int i = m_entryOfCol[static_cast<size_t>(col)];
        // Hidden columns and those without a stored entry are skipped; should two columns name the
        // same entry, the leftmost one is kept.
        if (m_ss1.isColHidden(col) || i < 0 || i >= StoredBins || stored[static_cast<size_t>(i)])
            continue;
        const auto e = static_cast<size_t>(i);
        stored[e] = true;
        rec.HotBinName[e] = m_ss1.cell(col, 1);
        rec.HotBinHaigoritu[e] = m_ss1.cell(col, 2);
        for (size_t s = 0; s < m_limits.size(); ++s) {
            // A sieve without a limit has no grid row to read from, so the percentage stored for
            // it is left as it is.
            if (m_limits[s].isEmpty())
                continue;
            const int k = rowOf(s);
            rec.HotBinRyudo[e][s] = k < 0 ? QString() : m_ss1.cell(col, k + FirstSieveRowSS1);
        }
    }
    // Entries no column has written are emptied at all sieves. Otherwise a bin taken out of the
    // plant would leave its data behind, and CopyToForm could find it again by name.
    for (size_t e = 0; e < stored.size(); ++e) {
        if (stored[e])
            continue;
        rec.HotBinName[e].clear();
        rec.HotBinHaigoritu[e].clear();
        rec.HotBinRyudo[e].fill(QString());
    }
    for (size_t s = 0; s < m_limits.size(); ++s) {
        if (m_limits[s].isEmpty())
            continue;
        const int k = rowOf(s);
        rec.HotBinGoseiRyudo[s] = k < 0 ? QString() : m_ss2.cell(2, k + FirstSieveRowSS2);
    }
}

void HotBinHaigoLogic::keisan()
{
    const int rows = sieveRowCount();
    std::vector<double> total(static_cast<size_t>(rows), 0.0);
    // A sieve at which no column has a value, below one at which some column has, gets
    // no combined gradation (support::SievesWithoutCombinedGradation), as in steps 1 and 9.
    const std::vector<bool> untested = support::SievesWithoutCombinedGradation(rows, [&](int k) {
        for (int c = FirstBinCol; c < m_ss1.colCount(); ++c)
            if (isNamedColumn(c) && !m_ss1.cell(c, k + FirstSieveRowSS1).trimmed().isEmpty())
                return true;
        return false;
    });
    // A stored value that is no number (an older file's "35.0 %") is not read as 0: it
    // stays as it is, and so does the stored combined gradation of every sieve it
    // enters: all of them for a proportion; for a passing percentage its own sieve and
    // the finer ones whose empty cell counts 100 or 0 by whether that value is positive.
    QStringList unreadable;
    std::vector<bool> sieveUnread(static_cast<size_t>(rows), false);
    {
        StringGrid::UpdateBatch batch(m_ss1);
        for (int c = FirstBinCol; c < m_ss1.colCount(); ++c) {
            if (!isNamedColumn(c))
                continue;
            const QString name = m_ss1.cell(c, 1).trimmed();
            const QString p = m_ss1.cell(c, 2);
            const bool proportionUnread = support::IsUnreadableNumber(p);
            if (proportionUnread) {
                unreadable << support::UnreadableValue(QStringLiteral("%1の配合率").arg(name), p);
                sieveUnread.assign(sieveUnread.size(), true);
            } else if (!p.isEmpty()) {
                // The proportion is rounded in the cell itself and read back from there, so that
                // the sums use the figure on show: "12.34" becomes "12.3". An empty cell stays
                // empty and counts as 0.
                m_ss1.setCell(c, 2, oneDecimal(support::RoundKeta(1, platform::StoredNumberValue(p).value_or(0))));
            }
            const double proportion = platform::StoredNumberValue(m_ss1.cell(c, 2)).value_or(0);
            bool started = false;
            bool unreadAbove = false;
            for (int k = 0; k < rows; ++k) {
                const QString text = m_ss1.cell(c, k + FirstSieveRowSS1);
                if (support::IsUnreadableNumber(text)) {
                    unreadable << support::UnreadableValue(
                        QStringLiteral("%1の%2mmふるいの通過質量百分率")
                            .arg(name, m_ss1.cell(2, k + FirstSieveRowSS1).trimmed()),
                        text);
                    sieveUnread[static_cast<size_t>(k)] = true;
                    unreadAbove = true;
                    continue;
                }
                double v = platform::StoredNumberValue(text).value_or(0);
                if (v > 0)
                    started = true;
                // Rows run from coarse to fine: an empty cell above the first positive value means
                // everything passes, one below it that nothing does. A column reading empty, 95.0,
                // 40.0, empty counts as 100, 95, 40, 0. If an unreadable value stands above and no
                // positive one has come yet, the choice is open, so the sieve is marked.
                if (text.isEmpty()) {
                    if (!started && unreadAbove)
                        sieveUnread[static_cast<size_t>(k)] = true;
                    v = started ? 0 : 100;
                }
                // Each material's share is rounded before it is added, so the total is a sum of
                // rounded shares. Two materials of 32.0 % with 47.0 passing give 15.04 each, which
                // adds up to 30.0 and not 30.1.
                total[static_cast<size_t>(k)] += support::RoundKeta(1, proportion * v / 100);
            }
        }
    }
    m_notice = unreadable.isEmpty()
                   ? QString()
                   : support::UnreadableValuesMessage(unreadable) + QLatin1Char('\n') +
                         QStringLiteral("これらの値を使う合成粒度は計算し直さず、登録されている値のままにしています。");
    StringGrid::UpdateBatch batch(m_ss2);
    for (int k = 0; k < rows; ++k) {
        const auto K = static_cast<size_t>(k);
        QString text;
        // The untested case goes first: such a sieve stays blank even when an unreadable
        // proportion has marked all sieves. The size check below covers a grid that was cleared,
        // where no stored texts are held.
        if (untested[K])
            text = QString();
        else if (sieveUnread[K])
            text = K < m_storedComposite.size() ? m_storedComposite[K] : QString();
        else
            text = oneDecimal(total[K]);
        m_ss2.setCell(2, k + FirstSieveRowSS2, text);
    }
}

// Decimals handed to the solver, from a user setting kept as text. Any text other than "0", "2" or
// "3", an empty one included, gives 1.
int HotBinHaigoLogic::ProportionDecimals()
{
    const QString v = support::ReadRegString(QStringLiteral("value2"));
    if (v == QStringLiteral("0"))
        return 0;
    if (v == QStringLiteral("2"))
        return 2;
    if (v == QStringLiteral("3"))
        return 3;
    return 1;
}

bool HotBinHaigoLogic::AutoProportions(const TLumivex &GZ)
{
    // The order of the three names does not matter, as they are only searched for a match.
    return AutoProportions({GZ.Ishiko[0].ZairyoName(), GZ.Ishiko[1].ZairyoName(), GZ.Ganryo.ZairyoName()});
}

bool HotBinHaigoLogic::AutoProportions(const std::array<QString, 3> &StonePowderAndPigment)
{
    const int n = std::min(sieveRowCount(), MaxHotBinRows);
    int keyRow = 0;
    for (int k = 0; k < n; ++k) {
        const QString label = m_ss2.cell(1, k + FirstSieveRowSS2).trimmed();
        // The last match is kept, and the rows run from coarse to fine, so 2.36 wins over 4.75
        // when both are present. With neither, the key stays at the coarsest row.
        if (label == QStringLiteral("2.36") || label == QStringLiteral("4.75"))
            keyRow = k;
    }

    HotBinSolveData data;
    QStringList unreadable;
    const auto sieveLabel = [this](int k) { return m_ss2.cell(1, k + FirstSieveRowSS2).trimmed(); };
    std::vector<int> columns; // the grid column of each bin of the record
    for (int c = FirstBinCol; c < m_ss1.colCount() && static_cast<int>(columns.size()) < MaxHotBins; ++c) {
        if (!isNamedColumn(c))
            continue;
        bool any = false;
        for (int k = 0; k < n; ++k)
            any = any || !m_ss1.cell(c, k + FirstSieveRowSS1).isEmpty();
        // A column without a single passing percentage gives the solver nothing to work with; it
        // is left out and keeps its proportion. The list columns leads from the solver's bin
        // number back to the grid column when the results are written.
        if (!any)
            continue;
        const auto b = columns.size();
        columns.push_back(c);
        const QString name = m_ss1.cell(c, 1);
        // Stone powders and pigment are recognised by their exact name and keep their proportion
        // as a given. An unused material's empty name matches nothing here, since isNamedColumn
        // has already passed over blank names.
        data.fixed[b] =
            std::find(StonePowderAndPigment.begin(), StonePowderAndPigment.end(), name) != StonePowderAndPigment.end();
        // A free bin's proportion is solved, only a fixed one's is read.
        const QString proportion = m_ss1.cell(c, 2);
        if (data.fixed[b] && support::IsUnreadableNumber(proportion))
            unreadable << support::UnreadableValue(QStringLiteral("%1の配合率").arg(name.trimmed()), proportion);
        data.proportion[b] = platform::StoredNumberValue(proportion).value_or(0);
        for (int k = 0; k < n; ++k) {
            const QString text = m_ss1.cell(c, k + FirstSieveRowSS1);
            if (support::IsUnreadableNumber(text))
                unreadable << support::UnreadableValue(
                    QStringLiteral("%1の%2mmふるいの通過質量百分率").arg(name.trimmed(), sieveLabel(k)), text);
            data.gradation[b][static_cast<size_t>(k)] = platform::StoredNumberValue(text).value_or(0);
        }
    }
    // The combined gradation is not read: the solver works it out from the proportions.
    for (int k = 0; k < n; ++k) {
        const QString text = m_ss2.cell(3, k + FirstSieveRowSS2);
        if (support::IsUnreadableNumber(text))
            unreadable << support::UnreadableValue(
                QStringLiteral("目標粒度の%1mmふるいの通過質量百分率").arg(sieveLabel(k)), text);
        data.target[static_cast<size_t>(k)] = platform::StoredNumberValue(text).value_or(0);
    }
    // The check waits until all cells are read, so that one message names every unreadable value.
    // Nothing has been written to the grids yet, which is what the message promises.
    if (!unreadable.isEmpty()) {
        platform::dialogs().message(platform::MessageKind::Warning, QString(),
                                    QStringLiteral("自動計算できません。\n") +
                                        support::UnreadableValuesMessage(unreadable) +
                                        QStringLiteral("\n配合率は変更していません。"),
                                    platform::MessageButtons::Ok);
        return false;
    }

    const int bins = static_cast<int>(columns.size());
    // A sieve without a target (no material has a value there, so neither has the adopted
    // gradation) is no target of 0 %: the exact system does not run when one of its rows
    // has none, and the corrections pass over such rows.
    QStringList missing;
    for (int k = 0; k < n; ++k)
        data.noTarget[static_cast<size_t>(k)] = m_ss2.cell(3, k + FirstSieveRowSS2).trimmed().isEmpty();
    const HotBinRows rows = HotBinSystemRows(HotBinFreeCount(bins, data), keyRow + 1);
    // The bounds are cut to the n rows in use, so that the range returned for the system cannot
    // index outside the grid data.
    for (int k = std::max(rows.first, 0); k <= rows.last && k < n; ++k) {
        if (data.noTarget[static_cast<size_t>(k)])
            missing << m_ss2.cell(1, k + FirstSieveRowSS2).trimmed() + QStringLiteral("mm");
    }
    if (!missing.isEmpty()) {
        platform::dialogs().message(platform::MessageKind::Warning, QString(),
                                    QStringLiteral("自動計算できません。\n"
                                                   "%1 の目標粒度がありません（どの材料にも値のないふるい）。"
                                                   "合成粒度を目標粒度に合わせる式に使うふるいです。\n"
                                                   "配合率は変更していません。")
                                        .arg(missing.join(QStringLiteral("、"))),
                                    platform::MessageButtons::Ok);
        return false;
    }
    // keyRow + 1 is the key sieve's number counted from 1, and so also the number of sieves from
    // the coarsest down to it: key row 4 means 5 sieves. The solved proportions come back in
    // data.proportion.
    if (!HotBinProportionSolve(bins, n, data, keyRow + 1, ProportionDecimals())) {
        // F free bins need the key sieve and the F − 2 sieves above it.
        const QString key = m_ss2.cell(1, keyRow + FirstSieveRowSS2).trimmed();
        platform::dialogs().message(
            platform::MessageKind::Warning, QString(),
            QStringLiteral("自動計算できません。\n"
                           "配合率を求めるビン（石粉・顔料を除く）が%1個ありますが、%2mm とそれより粗い"
                           "ふるいが%3個しかないため、合成粒度を目標粒度に合わせる式が立てられません。\n"
                           "配合率は変更していません。")
                .arg(QString::number(HotBinFreeCount(bins, data)), key, QString::number(keyRow + 1)),
            platform::MessageButtons::Ok);
        return false;
    }

    {
        StringGrid::UpdateBatch batch(m_ss1);
        for (size_t b = 0; b < columns.size(); ++b)
            m_ss1.setCell(columns[b], 2, oneDecimal(data.proportion[b]));
    }
    // The combined column still shows the old mix at this point, so it is worked out anew from the
    // proportions just written.
    keisan();
    return true;
}

void HotBinHaigoLogic::DrawGraph(platform::Canvas &Canvas, const platform::CanvasRect &Rect) const
{
    using support::FD;
    std::array<FD, 20> fd{};
    // Draws one gradation as a curve. The buffer is reset each time, so rows beyond the sieve
    // count carry nothing over from the layer before, and each sieve goes in under its number
    // counted from 1.
    auto layer = [&](auto &&text, platform::PenStyle style, bool NoFill) {
        fd.fill(FD{});
        for (int k = 0; k < sieveRowCount() && k < static_cast<int>(fd.size()); ++k) {
            const int entry = m_entries[static_cast<size_t>(k)];
            fd[static_cast<size_t>(k)] = FD{entry + 1, text(k, entry)};
        }
        Canvas.setPenStyle(style);
        Canvas.setPenWidth(1);
        support::DrawRyudoChartCanvas({fd}, Canvas, Rect, NoFill, 1, 1.0);
    };
    // This is the only layer with NoFill false, so it has to come first. Limits, target and
    // combined gradation follow as dotted, dash-dotted and solid lines, the combined one on top.
    layer([](int, int) { return QStringLiteral("_"); }, platform::PenStyle::Solid, false);
    layer([this](int, int entry) { return m_limits[static_cast<size_t>(entry)]; }, platform::PenStyle::Dot, true);
    layer([this](int k, int) { return m_ss2.cell(3, k + FirstSieveRowSS2); }, platform::PenStyle::DashDot, true);
    layer([this](int k, int) { return m_ss2.cell(2, k + FirstSieveRowSS2); }, platform::PenStyle::Solid, true);
}

QImage HotBinHaigoLogic::DrawGraphPicture(QSize size) const
{
    QImage picture = platform::newCanvasImage(size);
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    DrawGraph(canvas, platform::CanvasRect{0, 0, size.width(), size.height()});
    // Painting is ended before the picture is handed out, because the painter still refers to it
    // until then.
    painter.end();
    return picture;
}

} // namespace zv::mainwindow
