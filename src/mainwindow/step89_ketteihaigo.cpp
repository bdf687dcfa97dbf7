#include "mainwindow/step89_ketteihaigo.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "labtests/numbercells.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"
#include "platform/qpaintercanvas.h"
#include "support/gradationchart.h"
#include "support/sievetable.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <QPainter>

#include <vector>

namespace zv::mainwindow {

namespace {

using document::TLumivex;
using platform::StringGrid;
using support::SafeStrToFloat;

constexpr int kSieveRows = 18; // sieves with a computed value; the pan has none
constexpr int kSS1Sieves = 19; // SS1 and SS2 list the pan as well

QString oneDecimal(double v)
{
    return platform::FormatFloat(QStringLiteral("0.0"), v);
}

} // namespace

QStringList KetteiHaigoLogic::DefaultMemoLines()
{
    return {QStringLiteral("　排水性舗装混合物として上記を決定配合とし、下記項目の性状・性能の品質確認試験"),
            QStringLiteral("を行います。")};
}

KetteiHaigoLogic::KetteiHaigoLogic() = default;

void KetteiHaigoLogic::CopyToForm(const TLumivex &GZ, const document::PrintFlags &PrintCheck)
{
    const auto &rec = GZ.IHaigosekkei;
    m_edits = {rec.KetteiHaigoAs, rec.KetteiHaigoKugeki, rec.KetteiHaigoTuuka};
    for (int i = 0; i < CheckBoxCount; ++i)
        m_checks[static_cast<size_t>(i)] = PrintCheck[static_cast<size_t>(FirstPrintFlag + i)];
    m_memo = rec.KetteihaigoBikou.isEmpty() ? DefaultMemoLines() : document::RemarkLines(rec.KetteihaigoBikou);
}

void KetteiHaigoLogic::CopyFromForm(TLumivex &GZ, document::PrintFlags &PrintCheck) const
{
    GZ.IHaigosekkei.KetteihaigoBikou = document::RemarkText(m_memo);
    for (int i = 0; i < CheckBoxCount; ++i)
        PrintCheck[static_cast<size_t>(FirstPrintFlag + i)] = m_checks[static_cast<size_t>(i)];
}

SaiyoHaigorituLogic::SaiyoHaigorituLogic()
{
    m_ss1.setEditable(true); // row 0 and column 0 are headings and take no typing
    // The proportions, the only cells that take typing and pasting, pass the typed-number
    // rule, a cell named by its material ("6号砕石（配合率）").
    const StringGrid *ss1 = &m_ss1;
    support::CheckTypedNumbers(m_ss1, [ss1](int col, int) {
        QString material = ss1->cell(col, 0);
        material.remove(u'\r').remove(u'\n');
        return QStringLiteral("%1（配合率）").arg(material.trimmed());
    });
    // The materials' tested gradations are shown from the master data and never stored:
    // only the proportions take typing.
    m_ss1.setCellEditable(QRect(1, 2, m_ss1.colCount() - 1, kSS1Sieves), false);
    m_ss1.setColWidth(0, 45);
    for (int s = 1; s <= kSS1Sieves; ++s)
        m_ss1.setCell(0, s + 1, support::GetFuruiName(s));

    m_ss2.setEditable(false);
    m_ss2.setColWidth(0, 45);
    m_ss2.setCell(1, 0, QStringLiteral("合成粒度"));
    m_ss2.setCell(2, 0, QStringLiteral("目標粒度"));
    for (int s = 1; s <= kSS1Sieves; ++s)
        m_ss2.setCell(0, s, support::GetFuruiName(s));
    m_ss2.setColor(QRect(2, 1, 1, m_ss2.rowCount() - 1), platform::clAqua);
}

void SaiyoHaigorituLogic::MakeSS(const TLumivex &GZ)
{
    const auto &rec = GZ.IHaigosekkei;
    const QStringList names = KotsuzaiHaigouritsuLogic::MaterialNames(GZ);
    // The gradations of the named materials in the same order as their names.
    std::vector<const document::zairyo::Gradation *> gradations;
    for (const auto &powder : GZ.Ishiko)
        if (!powder.ZairyoName().isEmpty())
            gradations.push_back(&powder.RyudoD);
    if (!GZ.Ganryo.ZairyoName().isEmpty())
        gradations.push_back(&GZ.Ganryo.RyudoD);
    for (int i : {4, 5, 6, 0, 1, 2, 3}) {
        const auto &aggregate = GZ.Shinkotsuzai[static_cast<size_t>(i)];
        if (!aggregate.ZairyoName().isEmpty())
            gradations.push_back(&aggregate.RyudoD);
    }
    const int n = static_cast<int>(names.size());
    for (size_t s = 0; s < m_limits.size(); ++s)
        m_limits[s] = GZ.RKikaku.Kikakuchi[s];
    m_edit1 = rec.KetteiHaigoTuuka;

    {
        StringGrid::UpdateBatch batch(m_ss1);
        for (int c = 1; c < m_ss1.colCount(); ++c) {
            m_ss1.setCell(c, 0, c <= n ? names[c - 1] : QString());
            m_ss1.setColHidden(c, c > n);
            m_ss1.setCell(c, 1, rec.SaiyoHaigoritu[static_cast<size_t>(c - 1)]);
        }
        m_ss1.setColor(QRect(1, 1, m_ss1.colCount() - 1, 1), platform::clAqua);
        m_ss1.clearTexts(QRect(1, 2, m_ss1.colCount() - 1, m_ss1.rowCount() - 2));
        for (int s = 1; s <= kSS1Sieves; ++s) {
            const bool shown = !m_limits[static_cast<size_t>(s - 1)].isEmpty();
            m_ss1.setRowHidden(s + 1, !shown);
            if (!shown)
                continue;
            for (int c = 1; c <= n; ++c)
                m_ss1.setCell(c, s + 1, (*gradations[static_cast<size_t>(c - 1)])[static_cast<size_t>(s - 1)]);
        }
    }

    StringGrid::UpdateBatch batch(m_ss2);
    for (int s = 1; s <= kSS1Sieves; ++s) {
        const bool hidden = m_limits[static_cast<size_t>(s - 1)].isEmpty();
        m_ss2.setRowHidden(s, hidden);
        // The stored combined gradation of a shown sieve stays where Keisan cannot work
        // it out again (a value that is no number); a hidden one is empty.
        m_ss2.setCell(1, s, hidden || s > kSieveRows ? QString() : rec.SaiyoGoseiRyudo[static_cast<size_t>(s - 1)]);
        if (s <= kSieveRows)
            m_ss2.setCell(2, s,
                          m_ss2.cell(0, s) == QStringLiteral("2.36") ? rec.KetteiHaigoTuuka : QStringLiteral("-"));
    }
}

void SaiyoHaigorituLogic::Keisan()
{
    const int cols = m_ss1.colCount();
    std::vector<int> named;
    QStringList unreadable;
    // A stored proportion that is no number stays as it is (not rounded into "0.0", which
    // "次へ >" would store) and leaves every combined gradation as it is.
    bool proportionUnread = false;
    for (int c = 1; c < cols; ++c) {
        if (m_ss1.cell(c, 0).isEmpty())
            continue;
        named.push_back(c);
        if (platform::ReadStoredNumber(m_ss1.cell(c, 1)).isNoNumber()) {
            proportionUnread = true;
            unreadable << support::UnreadableValue(QStringLiteral("%1の配合率").arg(m_ss1.cell(c, 0)),
                                                   m_ss1.cell(c, 1));
            continue;
        }
        m_ss1.setCell(c, 1, oneDecimal(support::RoundKeta(1, SafeStrToFloat(m_ss1.cell(c, 1)))));
    }
    // A gradation value that is no number leaves the combined gradation of its sieve as it
    // is, and of a finer sieve whose empty or zero cell counts 100 % passing or not by
    // whether that value is positive.
    std::vector<bool> sieveUnread(kSieveRows + 1);
    for (int c : named) {
        bool positiveMet = false;
        bool unreadAbove = false;
        for (int s = 1; s <= kSieveRows; ++s) {
            const QString &text = m_ss1.cell(c, s + 1);
            const platform::StoredNumber read = platform::ReadLenientNumber(text);
            if (read.isNoNumber()) {
                unreadAbove = true;
                sieveUnread[static_cast<size_t>(s)] = true;
                unreadable << support::UnreadableValue(
                    QStringLiteral("%1の%2mmふるいの通過質量百分率").arg(m_ss1.cell(c, 0), m_ss2.cell(0, s)), text);
            } else if (read.number().value_or(0) > 0) {
                positiveMet = true;
            } else if (!positiveMet && unreadAbove) {
                sieveUnread[static_cast<size_t>(s)] = true;
            }
        }
    }
    m_notice = unreadable.isEmpty()
                   ? QString()
                   : support::UnreadableValuesMessage(unreadable) + QLatin1Char('\n') +
                         QStringLiteral("これらの値を使う合成粒度は計算し直さず、登録されている値のままにしています。");
    if (proportionUnread)
        return;

    // Passing percentages per named column, coarsest sieve first: until the first
    // positive value, an empty or zero cell counts 100.
    std::vector<std::array<double, kSieveRows>> passing(named.size());
    for (size_t k = 0; k < named.size(); ++k) {
        bool positiveMet = false;
        for (int s = 1; s <= kSieveRows; ++s) {
            // Read as step 1 reads the materials' gradations ("97.3 %" is 97.3).
            double v = support::CleanStrToFloat(m_ss1.cell(named[k], s + 1));
            if (v > 0)
                positiveMet = true;
            else if (!positiveMet && v == 0)
                v = 100.0;
            passing[k][static_cast<size_t>(s - 1)] = v;
        }
    }

    // A limited sieve at which no named column has a value, below one at which some
    // column has, gets no combined gradation (support::SievesWithoutCombinedGradation),
    // as in steps 1 and 16; row s - 1 is sieve s, and sieves without a limit are not
    // shown and never have a value.
    const std::vector<bool> untested = support::SievesWithoutCombinedGradation(kSieveRows, [&](int r) {
        if (m_limits[static_cast<size_t>(r)].isEmpty())
            return false;
        for (int c : named)
            if (!m_ss1.cell(c, r + 2).trimmed().isEmpty())
                return true;
        return false;
    });

    StringGrid::UpdateBatch batch(m_ss2);
    for (int s = 1; s <= kSieveRows; ++s) {
        if (m_limits[static_cast<size_t>(s - 1)].isEmpty())
            continue;
        if (untested[static_cast<size_t>(s - 1)]) {
            m_ss2.setCell(1, s, QString());
            continue;
        }
        if (sieveUnread[static_cast<size_t>(s)])
            continue;
        double sum = 0;
        for (size_t k = 0; k < named.size(); ++k)
            sum += SafeStrToFloat(m_ss1.cell(named[k], 1)) * passing[k][static_cast<size_t>(s - 1)] / 100;
        m_ss2.setCell(1, s, oneDecimal(sum));
    }
}

bool SaiyoHaigorituLogic::RecalculatesOnKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

void SaiyoHaigorituLogic::DrawGraph(platform::Canvas &Canvas, const platform::CanvasRect &Rect) const
{
    using support::FD;

    std::vector<int> sieves;
    for (int s = 1; s <= kSieveRows; ++s)
        if (!m_limits[static_cast<size_t>(s - 1)].trimmed().isEmpty())
            sieves.push_back(s);

    const auto draw = [&](auto text, bool noFill) {
        support::RyudoData data{};
        for (size_t i = 0; i < sieves.size(); ++i)
            data[i] = FD{sieves[i], text(sieves[i])};
        Canvas.setPenStyle(platform::PenStyle::Solid);
        support::DrawRyudoChartCanvas({data}, Canvas, Rect, noFill, 1, 1.0);
    };
    draw([this](int s) { return m_limits[static_cast<size_t>(s - 1)]; }, false);
    draw([this](int s) { return m_ss2.cell(2, s); }, true);
    draw([this](int s) { return m_ss2.cell(1, s); }, true);
}

QImage SaiyoHaigorituLogic::DrawGraphPicture(QSize size) const
{
    QImage picture = platform::newCanvasImage(size);
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    DrawGraph(canvas, platform::CanvasRect{0, 0, size.width(), size.height()});
    painter.end();
    return picture;
}

void SaiyoHaigorituLogic::CopyFromForm(TLumivex &GZ) const
{
    auto &rec = GZ.IHaigosekkei;
    for (size_t k = 0; k < rec.SaiyoHaigoritu.size(); ++k)
        rec.SaiyoHaigoritu[k] = m_ss1.cell(static_cast<int>(k) + 1, 1);
    for (int s = 1; s <= kSieveRows; ++s)
        rec.SaiyoGoseiRyudo[static_cast<size_t>(s - 1)] = m_ss2.cell(1, s);
}

} // namespace zv::mainwindow
