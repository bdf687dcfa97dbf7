#include "labtests/marshallsheet.h"

#include "document/lumivex.h"
#include "labtests/rironmitudo.h"
#include "support/textvalues.h"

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

void KeisanMarshallBlock(StringGrid &g, int block, const MarshallBlockOptions &o)
{
    const auto n = [&g](int col, int row) { return SafeStrToFloat(g.cell(col, row)); };
    const int m = averageRow(block);
    const StringGrid::UpdateBatch batch(g);

    double sum = 0;
    int count = 0;
    for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r) {
        if (!(n(colKuChu, r) > 0))
            continue;
        if (o.caliper) {
            const double d = n(colSuiChu, r);
            g.setCell(colHyokan, r, F2((d / 2) * (d / 2) * std::numbers::pi));
            g.setCell(colYoseki, r, F1(n(colHeikinAtsu, r) * n(colHyokan, r)));
        } else {
            g.setCell(colYoseki, r, F1(n(colHyokan, r) - n(colSuiChu, r)));
        }
        const double V = n(colYoseki, r);
        if (V > 0) {
            g.setCell(colJitsumitsu, r, F3(n(colKuChu, r) / V));
            sum += n(colJitsumitsu, r);
            ++count;
        } else {
            g.setCell(colJitsumitsu, r, QString());
        }
        g.setCell(colAnteido, r, F2(o.B * n(colRikikei, r)));

        if (o.caliper && o.renzoku && n(colEx1, r) > 0) {
            const double theory = n(colRironMitsudo, m);
            if (theory > 0 && V > 0) {
                g.setCell(colKugeki, r, F1(RoundKeta(1, (1 - n(colJitsumitsu, r) / theory) * 100)));
                const double M = n(colKuChu, r);
                const double W2 = n(colEx1, r);
                const double continuous = (V - (M - W2)) / V * 100;
                g.setCell(colEx2, r, F1(o.roundContinuous ? RoundKeta(1, continuous) : continuous));
                g.setCell(colEx3, r, F1(n(colKugeki, r) - n(colEx2, r)));
            }
        } else {
            // The typed second mass in water stays for when the mode is on again.
            for (int c : {int(colKugeki), int(colEx2), int(colEx3)})
                g.setCell(c, r, QString());
        }
    }

    if (count >= 1) {
        g.setCell(colJitsumitsu, m, F3(RoundKeta(3, sum / count)));
        if (o.A != 0)
            g.setCell(colAsYoseki, m, F1(n(colAsRyo, binderRow(block)) * n(colJitsumitsu, m) / o.A));
        if (n(colRironMitsudo, m) > 0)
            g.setCell(colKugeki, m, F1(RoundKeta(1, (1 - n(colJitsumitsu, m) / n(colRironMitsudo, m)) * 100)));
        g.setCell(colKangeki, m, F1(n(colKugeki, m) + n(colAsYoseki, m)));
        if (n(colKangeki, m) > 0)
            g.setCell(colHowado, m, F1(RoundKeta(1, n(colAsYoseki, m) / n(colKangeki, m) * 100)));
    }

    double mean = 0;
    g.setCell(colAnteido, m, specimenMean(g, block, colAnteido, mean) ? F2(RoundKeta(2, mean)) : QString());
    g.setCell(colFllow, m, specimenMean(g, block, colFllow, mean) ? F0(RoundKeta(0, mean)) : QString());
    if (specimenMean(g, block, colEx2, mean)) {
        g.setCell(colEx2, m, F1(RoundKeta(1, mean)));
        g.setCell(colEx3, m, F1(n(colKugeki, m) - n(colEx2, m)));
    } else {
        g.setCell(colEx2, m, QString());
        g.setCell(colEx3, m, QString());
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
}

double MarshallHeader::A() const
{
    return SafeStrToFloat(Edit1);
}

double MarshallHeader::B() const
{
    return SafeStrToFloat(Edit2);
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
    Edit3.clear();
    Edit4.clear();
    ComboBox1.clear();
    m_ss2.clearTexts(QRect(1, 1, 2, 2));
    MakeSS2();
}

void MarshallHeader::CopyToForm(const document::TLumivex &doc)
{
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    Edit1 = BinderDensityText(doc);
    Edit2 = doc.Plant.Rikikei;
    Edit3 = rec.Mrs_Simekatame;
    Edit4 = rec.Mrs_SikenOndo.isEmpty() ? QStringLiteral("60±1") : rec.Mrs_SikenOndo;
    ComboBox1 = rec.Mrs_Sikensya;
    for (int c = 0; c < 2; ++c) {
        m_ss2.setCell(c + 1, 1, rec.Mrs_KongoOndo[c]);
        m_ss2.setCell(c + 1, 2, rec.Mrs_SimeOndo[c]);
    }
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

} // namespace zv::labtests
