#include "labtests/marshallsheet.h"

#include "document/lumivex.h"
#include "labtests/numbercells.h"
#include "labtests/rironmitudo.h"
#include "support/textvalues.h"

#include <QStringList>

#include <numbers>

namespace zv::labtests {

using namespace marshallblock;
using platform::StringGrid;
using support::FormatFloat;
using support::RoundKeta;
using support::SafeStrToFloat;

namespace {

QString F0(double v)
{
    return FormatFloat(QStringLiteral("0"), v);
}
QString F1(double v)
{
    return FormatFloat(QStringLiteral("0.0"), v);
}
QString F2(double v)
{
    return FormatFloat(QStringLiteral("0.00"), v);
}
QString F3(double v)
{
    return FormatFloat(QStringLiteral("0.000"), v);
}

// The mean of the numbers in column `col` of the specimen rows whose text is not empty;
// false when no cell holds text.
bool specimenMean(const StringGrid &g, int block, int col, double &mean)
{
    double sum = 0;
    int count = 0;
    for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r) {
        const QString text = g.cell(col, r);
        if (text.isEmpty())
            continue;
        sum += SafeStrToFloat(text);
        ++count;
    }
    if (count == 0)
        return false;
    mean = sum / count;
    return true;
}

// The specimen columns and the TImrsData arrays they hold.
using SpecimenField = document::Texts<document::SpecimenCount> document::TImrsData::*;
struct SpecimenColumn {
    int col;
    SpecimenField field;
};
constexpr SpecimenColumn kSpecimenColumns[] = {
    {colKyositaiNo, &document::TImrsData::KyositaiNo},
    {colHeikinAtsu, &document::TImrsData::HeikinAtsu},
    {colKuChu, &document::TImrsData::KuChu},
    {colSuiChu, &document::TImrsData::SuiChu},
    {colHyokan, &document::TImrsData::Hyokan},
    {colYoseki, &document::TImrsData::Yoseki},
    {colJitsumitsu, &document::TImrsData::Jitsumitsu},
    {colRikikei, &document::TImrsData::Rikikei},
    {colAnteido, &document::TImrsData::Anteido},
    {colFllow, &document::TImrsData::Fllow},
    {colEx1, &document::TImrsData::Ex1},
    {colEx2, &document::TImrsData::Ex2},
    {colEx3, &document::TImrsData::Ex3},
};

// The average-row columns and their TImrsData texts (the theoretical density apart).
using AverageField = QString document::TImrsData::*;
struct AverageColumn {
    int col;
    AverageField field;
};
constexpr AverageColumn kAverageColumns[] = {
    {colJitsumitsu, &document::TImrsData::HeikinMitsudo},
    {colAsYoseki, &document::TImrsData::AsYosekiRitsu},
    {colKugeki, &document::TImrsData::KugekiRitsu},
    {colKangeki, &document::TImrsData::KangekiRitsu},
    {colHowado, &document::TImrsData::Howado},
    {colAnteido, &document::TImrsData::HeikinAnteido},
    {colFllow, &document::TImrsData::HeikinFllow},
    {colEx2, &document::TImrsData::HeikinRenzokuKugekiRitsu},
    {colEx3, &document::TImrsData::HeikinTandokuKugekiRitsu},
};

} // namespace

bool marshallblock::isTextCell(int col, int row)
{
    if (row < HeadingRows)
        return false;
    return col == colKyositaiNo || (col == colAsRyo && row == averageRow((row - HeadingRows) / RowsPerBlock));
}

support::CellKind marshallblock::cellKind(int col, int row, bool caliper)
{
    if (isTextCell(col, row))
        return support::CellKind::Text;
    const bool mass = col == colKuChu || col == colEx1 || (!caliper && (col == colSuiChu || col == colHyokan));
    return numberKind(mass);
}

namespace {

// The cells of a block that follow from A and B, from the readings, the binder content
// and the results the block holds: each specimen's stability B × reading and their mean,
// the asphalt volume ratio binder content × mean density / A, the voids in the mineral
// aggregate (voids + ratio) and the saturation.  Nothing else is written, so no measured
// value is touched whatever the volume method.
void putFactorCells(StringGrid &g, int block, const MarshallBlockOptions &o)
{
    const auto n = [&g](int col, int row) { return SafeStrToFloat(g.cell(col, row)); };
    const auto has = [&g](int col, int row) { return !g.cell(col, row).isEmpty(); };
    const auto put = [&g](int col, int row, bool given, const QString &text) {
        g.setCell(col, row, given ? text : QString());
    };
    const int m = averageRow(block);
    for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r)
        put(colAnteido, r, has(colRikikei, r) && o.B > 0, F2(o.B * n(colRikikei, r)));
    double average = 0;
    g.setCell(colAnteido, m, specimenMean(g, block, colAnteido, average) ? F2(RoundKeta(2, average)) : QString());

    const bool ratio = has(colJitsumitsu, m) && o.A > 0 && has(colAsRyo, binderRow(block));
    put(colAsYoseki, m, ratio, ratio ? F1(n(colAsRyo, binderRow(block)) * n(colJitsumitsu, m) / o.A) : QString());
    const bool vma = ratio && has(colKugeki, m);
    put(colKangeki, m, vma, F1(n(colKugeki, m) + n(colAsYoseki, m)));
    const bool saturation = vma && n(colKangeki, m) > 0;
    put(colHowado, m, saturation,
        saturation ? F1(RoundKeta(1, n(colAsYoseki, m) / n(colKangeki, m) * 100)) : QString());
}

} // namespace

void KeisanMarshallFactors(StringGrid &g, int block, const MarshallBlockOptions &options)
{
    const StringGrid::UpdateBatch batch(g);
    putFactorCells(g, block, options);
}

void KeisanMarshallBlock(StringGrid &g, int block, const MarshallBlockOptions &o)
{
    const auto n = [&g](int col, int row) { return SafeStrToFloat(g.cell(col, row)); };
    const auto has = [&g](int col, int row) { return !g.cell(col, row).isEmpty(); };
    // A computed cell holds its value only while every input of its formula is given;
    // otherwise it is emptied, so a deleted input leaves no result behind.
    const auto put = [&g](int col, int row, bool given, const QString &text) {
        g.setCell(col, row, given ? text : QString());
    };
    const int m = averageRow(block);
    const StringGrid::UpdateBatch batch(g);

    double sum = 0;
    int count = 0;
    for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r) {
        if (o.caliper) {
            const double d = n(colSuiChu, r);
            put(colHyokan, r, has(colSuiChu, r), F2((d / 2) * (d / 2) * std::numbers::pi));
            put(colYoseki, r, has(colHeikinAtsu, r) && has(colHyokan, r), F1(n(colHeikinAtsu, r) * n(colHyokan, r)));
        } else {
            put(colYoseki, r, has(colHyokan, r) && has(colSuiChu, r), F1(n(colHyokan, r) - n(colSuiChu, r)));
        }
        const double V = n(colYoseki, r);
        const bool dense = n(colKuChu, r) > 0 && V > 0;
        put(colJitsumitsu, r, dense, dense ? F3(n(colKuChu, r) / V) : QString());
        if (dense) {
            sum += n(colJitsumitsu, r);
            ++count;
        }

        const double theory = n(colRironMitsudo, m);
        if (o.caliper && o.renzoku && n(colEx1, r) > 0 && dense && theory > 0) {
            g.setCell(colKugeki, r, F1(RoundKeta(1, (1 - n(colJitsumitsu, r) / theory) * 100)));
            const double M = n(colKuChu, r);
            const double W2 = n(colEx1, r);
            const double continuous = (V - (M - W2)) / V * 100;
            g.setCell(colEx2, r, F1(o.roundContinuous ? RoundKeta(1, continuous) : continuous));
            g.setCell(colEx3, r, F1(n(colKugeki, r) - n(colEx2, r)));
        } else {
            // The typed second mass in water stays for when the mode is on again.
            for (int c : {int(colKugeki), int(colEx2), int(colEx3)})
                g.setCell(c, r, QString());
        }
    }

    // The average row: the mean density of the specimens that have one, and what follows
    // from it; without any, the row holds none of these.
    const bool mean = count >= 1;
    put(colJitsumitsu, m, mean, mean ? F3(RoundKeta(3, sum / count)) : QString());
    const bool voids = mean && n(colRironMitsudo, m) > 0;
    put(colKugeki, m, voids,
        voids ? F1(RoundKeta(1, (1 - n(colJitsumitsu, m) / n(colRironMitsudo, m)) * 100)) : QString());
    putFactorCells(g, block, o);

    double average = 0;
    g.setCell(colFllow, m, specimenMean(g, block, colFllow, average) ? F0(RoundKeta(0, average)) : QString());
    const bool continuous = specimenMean(g, block, colEx2, average);
    g.setCell(colEx2, m, continuous ? F1(RoundKeta(1, average)) : QString());
    put(colEx3, m, continuous && has(colKugeki, m), F1(n(colKugeki, m) - n(colEx2, m)));
}

void MarkMarshallInputCells(StringGrid &g, int blocks, bool caliper, bool typedTheory)
{
    using namespace marshallblock;
    const int cols = g.colCount();
    for (int b = 0; b < blocks; ++b) {
        const int first = firstSpecimenRow(b);
        // The clipboard commands follow typing.
        g.resetClipboardInput(QRect(1, first, cols - 1, RowsPerBlock));
        g.setCellEditable(QRect(1, first, cols - 1, 5), true);
        for (int c : {int(colAsRyo), int(colYoseki), int(colJitsumitsu), int(colRironMitsudo), int(colAsYoseki),
                      int(colKugeki), int(colKangeki), int(colHowado), int(colAnteido), int(colEx2), int(colEx3)})
            g.setCellEditable(QRect(c, first, 1, 5), false);
        if (caliper)
            g.setCellEditable(QRect(colHyokan, first, 1, 5), false);
        g.setCellEditable(colAsRyo, binderRow(b), true);
        g.setCellEditable(QRect(1, averageRow(b), cols - 1, 1), false);
        if (typedTheory) {
            g.setCellEditable(colRironMitsudo, averageRow(b), true);
            g.setClipboardInput(QRect(colRironMitsudo, averageRow(b), 1, 1), false);
        }
    }
}

void WriteMarshallBlock(StringGrid &g, int block, const document::TImrsData &data)
{
    const StringGrid::UpdateBatch batch(g);
    for (int j = 0; j < document::SpecimenCount; ++j) {
        const int r = firstSpecimenRow(block) + j;
        for (const SpecimenColumn &c : kSpecimenColumns)
            g.setCell(c.col, r, (data.*c.field)[j]);
    }
    for (const AverageColumn &c : kAverageColumns)
        g.setCell(c.col, averageRow(block), data.*c.field);
}

void ReadMarshallBlock(const StringGrid &g, int block, document::TImrsData &data)
{
    data.AsRyo = g.cell(colAsRyo, binderRow(block));
    for (int j = 0; j < document::SpecimenCount; ++j) {
        const int r = firstSpecimenRow(block) + j;
        for (const SpecimenColumn &c : kSpecimenColumns)
            (data.*c.field)[j] = g.cell(c.col, r);
    }
    for (const AverageColumn &c : kAverageColumns)
        data.*c.field = g.cell(c.col, averageRow(block));
    data.RironMitsudo = g.cell(colRironMitsudo, averageRow(block));
}

// --- the test header ---

MarshallHeader::MarshallHeader()
{
    m_ss2.setFixedCols(1);
    m_ss2.setFixedRows(1);
    m_ss2.setEditable(true);
    MakeSS2();
    checkNumberCells(m_ss2, temperatureCellKind, headingAndRowName(m_ss2, m_ss2, 0));
}

support::CellKind MarshallHeader::temperatureCellKind(int col, int row)
{
    return col >= 1 && row >= 1 ? support::CellKind::OpenRange : support::CellKind::Text;
}

namespace {

double boxValue(const QString &text)
{
    const support::TypedNumber r = support::ReadTypedNumber(text, support::Commas::Refused);
    return r.isNumber() ? r.value : 0.0;
}

} // namespace

double MarshallHeader::A() const
{
    return boxValue(Edit1);
}

double MarshallHeader::B() const
{
    return boxValue(Edit2);
}

QString MarshallHeader::factorProblem() const
{
    const support::TypedNumber r = support::ReadTypedNumber(Edit2, support::Commas::Refused);
    if (r.isEmpty())
        return QStringLiteral("プラントに力計の係数（B）が設定されていません。");
    if (r.isRefused())
        return QStringLiteral("プラントの力計の係数（B）「%1」は数値として読めません。").arg(Edit2);
    if (r.value <= 0)
        return QStringLiteral("プラントの力計の係数（B）「%1」は0より大きい値ではありません。").arg(Edit2);
    return QString();
}

QString MarshallHeader::densityProblem() const
{
    const support::TypedNumber r = support::ReadTypedNumber(Edit1, support::Commas::Refused);
    const QString where = m_sourceA.isEmpty() ? QStringLiteral("バインダーの試験値") : m_sourceA;
    if (r.isEmpty())
        return QStringLiteral("%1にアスファルトの密度（A）が設定されていません。").arg(where);
    if (r.isRefused())
        return QStringLiteral("%1のアスファルトの密度（A）「%2」は数値として読めません。").arg(where, Edit1);
    if (r.value <= 0)
        return QStringLiteral("%1のアスファルトの密度（A）「%2」は0より大きい値ではありません。").arg(where, Edit1);
    return QString();
}

QString MarshallHeader::notice() const
{
    QStringList lines;
    if (const QString b = factorProblem(); !b.isEmpty())
        lines << b + QStringLiteral("安定度は計算せず空欄にします。プラントの力計の係数を設定してください。");
    if (const QString a = densityProblem(); !a.isEmpty())
        lines << a + QStringLiteral("アス容積率・骨材間隙率・飽和度は計算せず空欄にします。"
                                    "バインダーの密度を設定してください。");
    return lines.join(QLatin1Char('\n'));
}

QString MarshallHeader::storeWarning(const StringGrid &g, int blocks) const
{
    bool reading = false;
    bool ratio = false;
    for (int b = 0; b < blocks; ++b) {
        for (int j = 0; j < document::SpecimenCount; ++j)
            reading = reading || !g.cell(colRikikei, firstSpecimenRow(b) + j).isEmpty();
        ratio = ratio || (!g.cell(colJitsumitsu, averageRow(b)).isEmpty() && !g.cell(colAsRyo, binderRow(b)).isEmpty());
    }
    QStringList parts;
    if (const QString b = factorProblem(); !b.isEmpty() && reading)
        parts << b + QStringLiteral("\n力計の読みのある供試体の安定度は空欄のまま保存します。"
                                    "プラントの力計の係数を設定してから計算し直してください。");
    if (const QString a = densityProblem(); !a.isEmpty() && ratio)
        parts << a + QStringLiteral("\nアス容積率・骨材間隙率・飽和度は空欄のまま保存します。"
                                    "バインダーの密度を設定してから計算し直してください。");
    return parts.join(QStringLiteral("\n\n"));
}

QString MarshallHeader::sourceB()
{
    return QStringLiteral("プラントの力計の係数");
}

void MarshallHeader::MakeSS2()
{
    m_ss2.setAlignment(QRect(0, 0, m_ss2.colCount(), m_ss2.rowCount()), StringGrid::Align::Center);
    m_ss2.setCell(1, 0, QStringLiteral("混合物温度"));
    m_ss2.setCell(2, 0, QStringLiteral("設定温度"));
    m_ss2.setCell(0, 1, QStringLiteral("混合時"));
    m_ss2.setCell(0, 2, QStringLiteral("締固め時"));
}

void MarshallHeader::Clear()
{
    Edit1.clear();
    Edit2.clear();
    m_sourceA.clear();
    Edit3.clear();
    Edit4.clear();
    ComboBox1.clear();
    m_ss2.clearTexts(QRect(1, 1, 2, 2));
    MakeSS2();
}

void MarshallHeader::CopyToForm(const document::TLumivex &doc)
{
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    CopyFactorsToForm(doc);
    Edit3 = rec.Mrs_Simekatame;
    Edit4 = rec.Mrs_SikenOndo.isEmpty() ? QStringLiteral("60±1") : rec.Mrs_SikenOndo;
    ComboBox1 = rec.Mrs_Sikensya;
    for (int c = 0; c < 2; ++c) {
        m_ss2.setCell(c + 1, 1, rec.Mrs_KongoOndo[c]);
        m_ss2.setCell(c + 1, 2, rec.Mrs_SimeOndo[c]);
    }
}

bool MarshallHeader::CopyFactorsToForm(const document::TLumivex &doc)
{
    const QString a = BinderDensityText(doc);
    const QString &b = doc.Plant.Rikikei;
    const QString source =
        doc.RCheck() ? QStringLiteral("バインダーの試験値（混合後）") : QStringLiteral("バインダーの試験値（新アス）");
    const bool changed = a != Edit1 || b != Edit2 || source != m_sourceA;
    Edit1 = a;
    Edit2 = b;
    m_sourceA = source;
    return changed;
}

void MarshallHeader::CopyFromForm(document::TIHaigoSekkei &rec) const
{
    rec.Mrs_Simekatame = Edit3;
    rec.Mrs_SikenOndo = Edit4;
    rec.Mrs_Sikensya = ComboBox1;
    CopyTemperaturesFromForm(rec);
}

void MarshallHeader::CopyTemperaturesFromForm(document::TIHaigoSekkei &rec) const
{
    for (int c = 0; c < 2; ++c) {
        rec.Mrs_KongoOndo[c] = m_ss2.cell(c + 1, 1);
        rec.Mrs_SimeOndo[c] = m_ss2.cell(c + 1, 2);
    }
}

QString ResidualStabilityText(const QString &standardMean, const QString &immersedMean)
{
    const double standard = SafeStrToFloat(standardMean);
    const double ratio = standard > 0 ? SafeStrToFloat(immersedMean) / standard * 100 : 0.0;
    return ratio > 0 ? FormatFloat(QStringLiteral("0.0"), RoundKeta(1, ratio)) : QString();
}

} // namespace zv::labtests
