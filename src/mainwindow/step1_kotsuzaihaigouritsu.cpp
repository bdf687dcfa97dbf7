#include "mainwindow/step1_kotsuzaihaigouritsu.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "labtests/numbercells.h"
#include "platform/qpaintercanvas.h"
#include "support/gradationchart.h"
#include "support/sievetable.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv::mainwindow {

namespace {

using document::TLumivex;
using Gradation = document::zairyo::Gradation;
using platform::StringGrid;

constexpr int kTrials = document::TrialCount;
constexpr int kProportionColumns = document::AggregateColumns;
// SS1: rows 1 to 3 the proportions, sieve s in row s + 3; SS2: sieve s in row s.
constexpr int kFirstSieveRow = 4;
constexpr int kSieveRows = 18; // 106.0 to 0.075 mm; the pan has no row

const QString kTrialLabels[kTrials] = {QStringLiteral("下方"), QStringLiteral("中央"), QStringLiteral("上方")};

struct Material {
    QString name;
    const Gradation *RyudoD = nullptr;
};

// The named materials in the column order: stone powders 1 and 2, pigment, new
// aggregates 5 to 7, new aggregates 1 to 4.
std::vector<Material> materials(const TLumivex &GZ)
{
    std::vector<Material> all{{GZ.Ishiko[0].ZairyoName(), &GZ.Ishiko[0].RyudoD},
                              {GZ.Ishiko[1].ZairyoName(), &GZ.Ishiko[1].RyudoD},
                              {GZ.Ganryo.ZairyoName(), &GZ.Ganryo.RyudoD}};
    for (int i : {4, 5, 6, 0, 1, 2, 3}) {
        const auto &aggregate = GZ.Shinkotsuzai[static_cast<size_t>(i)];
        all.push_back({aggregate.ZairyoName(), &aggregate.RyudoD});
    }
    std::erase_if(all, [](const Material &m) { return m.name.isEmpty(); });
    return all;
}

// The midpoint of a standard limit for the column "規格中央": "-" for an empty limit,
// for "-" and for a range with an open or unreadable side, which has no midpoint.
QString midpoint(const QString &limit)
{
    if (limit.isEmpty() || limit == QStringLiteral("-"))
        return QStringLiteral("-");
    const double upper = support::GetRangeUpper(limit);
    const double lower = support::GetRangeLower(limit);
    if (std::abs(upper) >= support::OpenBound || std::abs(lower) >= support::OpenBound)
        return QStringLiteral("-");
    return platform::FormatFloat(QStringLiteral("0.0"), (upper + lower) / 2);
}

} // namespace

KotsuzaiHaigouritsuLogic::KotsuzaiHaigouritsuLogic()
{
    m_ss1.setEditable(true); // row 0 and column 0 are headings and take no typing
    // Every cell below the headings that takes typing holds a percentage: typed and
    // pasted texts pass the typed-number rule, a cell named by its material and its row
    // ("6号砕石（下方）").
    support::CheckTypedNumbers(m_ss1, labtests::headingAndRowName(m_ss1, m_ss1, 0));
    // The materials' tested gradations are shown from the master data and never stored:
    // only the proportions take typing.
    m_ss1.setCellEditable(QRect(1, kTrials + 1, m_ss1.colCount() - 1, kSieveRows), false);
    for (int g = 1; g <= kTrials; ++g)
        m_ss1.setCell(0, g, kTrialLabels[g - 1]);
    for (int s = 1; s <= kSieveRows; ++s)
        m_ss1.setCell(0, s + 3, support::GetFuruiName(s));

    m_ss2.setEditable(false);
    for (int g = 1; g <= kTrials; ++g)
        m_ss2.setCell(g, 0, kTrialLabels[g - 1]);
    m_ss2.setCell(4, 0, QStringLiteral("規格中央"));
    for (int s = 1; s <= kSieveRows; ++s)
        m_ss2.setCell(0, s, support::GetFuruiName(s));
}

QStringList KotsuzaiHaigouritsuLogic::MaterialNames(const TLumivex &GZ)
{
    QStringList names;
    for (const Material &m : materials(GZ))
        names << m.name;
    return names;
}

void KotsuzaiHaigouritsuLogic::CopyToForm(const TLumivex &GZ)
{
    const std::vector<Material> columns = materials(GZ);
    const int n = static_cast<int>(columns.size());
    const auto &rec = GZ.IHaigosekkei;
    for (size_t s = 0; s < m_limits.size(); ++s)
        m_limits[s] = GZ.RKikaku.Kikakuchi[s];

    {
        StringGrid::UpdateBatch batch(m_ss1);
        for (int c = 1; c < m_ss1.colCount(); ++c) {
            m_ss1.setCell(c, 0, c <= n ? columns[static_cast<size_t>(c - 1)].name : QString());
            m_ss1.setColHidden(c, c > n);
        }
        // Proportions by position: a column keeps its stored value when another
        // material has come to stand in it.  Column 13 lies beyond the grid.
        for (int g = 1; g <= kTrials; ++g) {
            for (int c = 1; c <= kProportionColumns; ++c)
                m_ss1.setCell(c, g, rec.KotsuzaiHaigoritsu[static_cast<size_t>(g - 1)][static_cast<size_t>(c - 1)]);
        }
        m_ss1.setColor(QRect(0, 1, m_ss1.colCount(), kTrials), platform::clAqua);

        m_ss1.clearTexts(QRect(1, kFirstSieveRow, m_ss1.colCount() - 1, m_ss1.rowCount() - kFirstSieveRow));
        for (int s = 1; s <= kSieveRows; ++s) {
            const QString &limit = m_limits[static_cast<size_t>(s - 1)];
            m_ss1.setRowHidden(s + 3, limit.isEmpty());
            if (limit.isEmpty())
                continue;
            for (int k = 1; k <= n; ++k)
                m_ss1.setCell(k, s + 3, (*columns[static_cast<size_t>(k - 1)].RyudoD)[static_cast<size_t>(s - 1)]);
        }
    }

    {
        StringGrid::UpdateBatch batch(m_ss2);
        for (int s = 1; s <= kSieveRows; ++s) {
            const QString &limit = m_limits[static_cast<size_t>(s - 1)];
            // The stored combined gradation of a shown sieve stays where keisan cannot
            // work it out again (a value that is no number); a hidden one is empty.
            for (int g = 1; g <= kTrials; ++g)
                m_ss2.setCell(g, s,
                              limit.isEmpty() ? QString()
                                              : rec.GoseiRyudo[static_cast<size_t>(g - 1)][static_cast<size_t>(s - 1)]);
            m_ss2.setCell(4, s, midpoint(limit));
            m_ss2.setRowHidden(s, limit.isEmpty());
            const bool key = m_ss2.cell(0, s) == QStringLiteral("2.36");
            m_ss2.setColor(QRect(0, s, m_ss2.colCount(), 1), key ? platform::clAqua : platform::clWhite);
        }
    }

    m_memo = document::RemarkLines(rec.KotuzaiHaigobikou);
}

void KotsuzaiHaigouritsuLogic::CopyFromForm(TLumivex &GZ) const
{
    auto &rec = GZ.IHaigosekkei;
    rec.KotsuzaiName.fill(QString());
    for (auto &row : rec.KotsuzaiHaigoritsu)
        row.fill(QString());
    const QStringList names = MaterialNames(GZ);
    for (qsizetype k = 0; k < names.size() && k < kProportionColumns; ++k) {
        const auto col = static_cast<size_t>(k);
        rec.KotsuzaiName[col] = names[k];
        for (int g = 0; g < kTrials; ++g)
            rec.KotsuzaiHaigoritsu[static_cast<size_t>(g)][col] = m_ss1.cell(static_cast<int>(k) + 1, g + 1);
    }
    // Sieves 1 to 18; the pan entry is not the step's to write.
    for (int g = 0; g < kTrials; ++g)
        for (int s = 0; s < kSieveRows; ++s)
            rec.GoseiRyudo[static_cast<size_t>(g)][static_cast<size_t>(s)] = m_ss2.cell(g + 1, s + 1);
    rec.KotuzaiHaigobikou = document::RemarkText(m_memo);
}

void KotsuzaiHaigouritsuLogic::keisan()
{
    // Counts and indices among the shown rows and columns: SS1 and SS2 hide the same
    // sieves, so shown row r + 3 of SS1 and shown row r of SS2 are one sieve.
    const int cols = m_ss1.displayColCount();
    const int work = m_ss1.displayRowCount() - 3; // work row r: shown SS1 row r + 3
    QStringList unreadable;
    const auto finish = [this, &unreadable] {
        m_notice =
            unreadable.isEmpty()
                ? QString()
                : support::UnreadableValuesMessage(unreadable) + QLatin1Char('\n') +
                      QStringLiteral("これらの値を使う合成粒度は計算し直さず、登録されている値のままにしています。");
    };
    if (work < 1) {
        finish();
        return;
    }

    // Passing percentages per shown material column, finest sieve first upwards.  The
    // running maximum and the value are compared in single precision alike, so a value
    // equal to a finer sieve's never counts as below it.  A value that is no number
    // ("98,5" with a decimal comma) is none: not 0, which would count the sieve 100 %
    // passing as below a finer sieve's value; the sieve's combined gradations that use it
    // keep what they hold, and so do those of a sieve above it whose count depends on it.
    std::vector<std::vector<QString>> passing(static_cast<size_t>(cols),
                                              std::vector<QString>(static_cast<size_t>(work)));
    std::vector<std::vector<bool>> passingUnread(static_cast<size_t>(cols),
                                                 std::vector<bool>(static_cast<size_t>(work)));
    for (int c = 1; c < cols; ++c) {
        const int col = m_ss1.realCol(c);
        float m = 0;
        bool unreadBelow = false;
        for (int n = work + 2; n >= kFirstSieveRow; --n) {
            QString text = m_ss1.cell(col, m_ss1.realRow(n));
            const platform::StoredNumber read = platform::ReadLenientNumber(text);
            auto &unread = passingUnread[static_cast<size_t>(c)];
            if (read.isNoNumber()) {
                unread[static_cast<size_t>(n - 3)] = true;
                unreadBelow = true;
                unreadable << support::UnreadableValue(QStringLiteral("%1の%2mmふるいの通過質量百分率")
                                                           .arg(m_ss1.cell(col, 0), m_ss1.cell(0, m_ss1.realRow(n))),
                                                       text);
                continue;
            }
            // An empty cell passes nothing.
            const auto v = static_cast<float>(read.number().value_or(0));
            // Above a value that is none, one not below the others' maximum might be
            // below it (and so count 100): it cannot be told, unless it is 100 already.
            if (unreadBelow && v >= m && v < 100)
                unread[static_cast<size_t>(n - 3)] = true;
            m = std::max(m, v);
            if (v < m)
                text = QStringLiteral("100");
            passing[static_cast<size_t>(c)][static_cast<size_t>(n - 3)] = text;
        }
    }
    // The proportions of each trial gradation; one that is no number leaves every combined
    // gradation of its trial as it is.
    std::vector<bool> trialUnread(static_cast<size_t>(kTrials) + 1);
    std::vector<std::vector<double>> proportion(static_cast<size_t>(kTrials) + 1,
                                                std::vector<double>(static_cast<size_t>(cols)));
    for (int g = 1; g <= kTrials; ++g) {
        const int proportionRow = m_ss1.realRow(g);
        for (int c = 1; c < cols; ++c) {
            const int col = m_ss1.realCol(c);
            const QString &text = m_ss1.cell(col, proportionRow);
            const platform::StoredNumber read = platform::ReadLenientNumber(text);
            if (read.isNoNumber()) {
                trialUnread[static_cast<size_t>(g)] = true;
                unreadable << support::UnreadableValue(
                    QStringLiteral("%1（%2）の配合率").arg(m_ss1.cell(col, 0), kTrialLabels[g - 1]), text);
            }
            // An empty proportion is none of the material.
            proportion[static_cast<size_t>(g)][static_cast<size_t>(c)] = read.number().value_or(0);
        }
    }
    finish();

    // A sieve at which no material has a value, below one at which some material has,
    // gets no combined gradation (support::SievesWithoutCombinedGradation).  Work row 0
    // is the heading row, which never has a value.
    const std::vector<bool> untested = support::SievesWithoutCombinedGradation(work, [&](int r) {
        if (r < 1)
            return false;
        for (int c = 1; c < cols; ++c)
            if (!m_ss1.cell(m_ss1.realCol(c), m_ss1.realRow(r + 3)).trimmed().isEmpty())
                return true;
        return false;
    });

    StringGrid::UpdateBatch batch(m_ss2);
    for (int g = 1; g <= kTrials; ++g) {
        if (trialUnread[static_cast<size_t>(g)])
            continue;
        for (int r = 1; r < work; ++r) {
            if (untested[static_cast<size_t>(r)]) {
                m_ss2.setCell(g, m_ss2.realRow(r), QString());
                continue;
            }
            float sum = 0;
            bool kept = false;
            for (int c = 1; c < cols; ++c) {
                const double p = proportion[static_cast<size_t>(g)][static_cast<size_t>(c)];
                // A material without a share adds nothing, whatever its value.
                if (passingUnread[static_cast<size_t>(c)][static_cast<size_t>(r)] && p != 0)
                    kept = true;
                const double v = support::CleanStrToFloat(passing[static_cast<size_t>(c)][static_cast<size_t>(r)]);
                sum = static_cast<float>(sum + support::RoundKeta(1, p * v / 100));
            }
            if (!kept)
                m_ss2.setCell(g, m_ss2.realRow(r), platform::FormatFloat(QStringLiteral("%1.1f"), sum));
        }
    }
}

void KotsuzaiHaigouritsuLogic::Complement()
{
    const int c = m_ss1.currentCol();
    const int r = m_ss1.currentRow();
    if (c < 1 || r < 1 || m_ss1.isColHidden(c))
        return;
    // A gradation cell is the material's own and is left alone.
    if (r > kTrials)
        return;
    double others = 0;
    for (int d = 1; d < m_ss1.displayColCount(); ++d) {
        const int col = m_ss1.realCol(d);
        if (col == c)
            continue;
        const platform::StoredNumber read = platform::ReadLenientNumber(m_ss1.cell(col, r));
        // The remainder of proportions one of which is no number is no remainder.
        if (read.isNoNumber())
            return;
        others += read.number().value_or(0);
    }
    m_ss1.setCell(c, r, platform::FormatFloat(QStringLiteral("%1.1f"), 100 - others));
    keisan();
}

void KotsuzaiHaigouritsuLogic::DrawGraph(platform::Canvas &Canvas, const platform::CanvasRect &Rect) const
{
    using support::FD;

    // The standard band over the sieves with a limit that is not blank.
    support::RyudoData band{};
    size_t next = 0;
    for (int s = 1; s <= kSieveRows; ++s) {
        const QString &limit = m_limits[static_cast<size_t>(s - 1)];
        if (!limit.trimmed().isEmpty())
            band[next++] = FD{s, limit};
    }
    Canvas.setPenStyle(platform::PenStyle::Solid);
    support::DrawRyudoKikakuChart(band, Canvas, Rect, false, 1, platform::clBlack, 1.0);

    // The columns of SS2 over its shown rows.
    constexpr platform::BgrColor colours[] = {platform::clRed, platform::clGreen, platform::clBlue, platform::clBlack};
    const int rows = std::min<int>(m_ss2.displayRowCount(), static_cast<int>(support::RyudoData{}.size()) + 1);
    for (int j = 1; j <= 4; ++j) {
        support::RyudoData curve{};
        for (int r = 1; r < rows; ++r) {
            const int row = m_ss2.realRow(r);
            const int sieve = support::GetFuruiIndex(m_ss2.cell(0, row)).value_or(0);
            curve[static_cast<size_t>(r - 1)] = FD{sieve, m_ss2.cell(j, row)};
        }
        Canvas.setPenStyle(platform::PenStyle::Solid);
        support::DrawRyudoKikakuChart(curve, Canvas, Rect, true, 2, colours[j - 1], 1.0);
    }
}

QImage KotsuzaiHaigouritsuLogic::DrawGraphPicture(QSize size) const
{
    QImage picture = platform::newCanvasImage(size);
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    DrawGraph(canvas, platform::CanvasRect{0, 0, size.width(), size.height()});
    painter.end();
    return picture;
}

} // namespace zv::mainwindow
