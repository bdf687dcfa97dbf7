#include "mainwindow/step7_koudanketteihaigo.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "platform/numberformat.h"
#include "platform/qpaintercanvas.h"
#include "reports/charts/decisionchart.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <QPainter>

#include <array>
#include <limits>
#include <optional>

namespace zv::mainwindow {

using document::TLumivex;

namespace {

// The boxes as the form labels them.
const QString kBinderBox = QStringLiteral("設定バインダー量");
const QString kVoidBox = QStringLiteral("空隙率");
const QString kPassingBox = QStringLiteral("2.36mm通過百分率");

} // namespace

QStringList KoudanKetteiHaigoLogic::RegionItems()
{
    return {QStringLiteral("中央粒度の最適アス量"), QStringLiteral("3粒度の最適アス量")};
}

QStringList KoudanKetteiHaigoLogic::KugekiItems(const TLumivex &GZ)
{
    const auto &levels = GZ.IHaigosekkei.DareRyoikiKugeki[0];
    return {levels[0], levels[1], levels[2]};
}

void KoudanKetteiHaigoLogic::draw(const TLumivex &GZ, QString &asRyo, QString &passing, bool edit)
{
    const QSize size = PictureSize();
    QImage picture = platform::newCanvasImage(size);
    QPainter painter(&picture);
    platform::QPainterCanvas canvas(painter);
    // A void ratio that is no number (an older file's "20 %") is the line of no level:
    // the search finds nothing rather than the line of a level of 0.
    const double voids =
        platform::StoredNumberValue(m_edit2, platform::StoredCommas::Refused)
            .value_or(support::IsUnreadableNumber(m_edit2) ? std::numeric_limits<double>::quiet_NaN() : 0.0);
    reports::DrawDareRyoiki(GZ, canvas, platform::CanvasRect{0, 0, size.width(), size.height()}, voids, asRyo, passing,
                            m_region, edit);
    painter.end();
    m_picture = picture;
}

void KoudanKetteiHaigoLogic::compute(const TLumivex &GZ)
{
    QString asRyo, passing;
    draw(GZ, asRyo, passing, false);
    m_edit1 = asRyo;
    m_edit3 = passing;
    m_notice = asRyo.isEmpty() ? noPointReason(GZ) : QString();
}

QString KoudanKetteiHaigoLogic::noPointReason(const TLumivex &GZ) const
{
    // The same values, read by the same reader as the chart reads them (a stored number,
    // full-width digits taken): a text that is no number is missing.
    const auto &rec = GZ.IHaigosekkei;
    const auto read = [](const QString &text) { return platform::StoredNumberValue(text); };
    const QString tail = QStringLiteral("設定バインダー量と2.36mm通過百分率を求められません。");
    const QString voids = m_edit2.trimmed();
    if (voids.isEmpty())
        return QStringLiteral("空隙率が空欄のため、") + tail + QStringLiteral("一覧から選んでください。");

    const platform::StoredNumber voidRatio = platform::ReadStoredNumber(m_edit2);
    if (support::IsUnreadableNumber(m_edit2))
        return support::UnreadableValue(kVoidBox, voids) + QStringLiteral("は数値として読めないため、") + tail +
               QStringLiteral("一覧から選んでください。");
    const double kugeki = voidRatio.number().value_or(0);
    int level = -1;
    QStringList levels;
    for (int L = 0; L < 3; ++L) {
        const QString &text = rec.DareRyoikiKugeki[0][size_t(L)];
        if (!text.trimmed().isEmpty())
            levels << text.trimmed();
        const std::optional<double> v = read(text);
        if (level < 0 && v && *v == kugeki)
            level = L;
    }
    if (level < 0)
        return QStringLiteral("空隙率 %1% の線が図にない（図の空隙率は %2）ため、")
                   .arg(voids, levels.isEmpty() ? QStringLiteral("なし") : levels.join(QStringLiteral("%、")) + u'%') +
               tail + QStringLiteral("一覧から選んでください。");

    constexpr size_t Sieve236 = 11; // the 2.36 mm sieve in the combined gradations
    std::array<double, 3> P{}, A{}, S{};
    bool line = true, boundary = true;
    for (size_t k = 0; k < 3; ++k) {
        const std::optional<double> p = read(rec.GoseiRyudo[k][Sieve236]);
        const std::optional<double> a = read(rec.DareRyoikiAs[k][size_t(level)]);
        const std::optional<double> s = read(rec.DareSiken[k].SaitekiAsRyo);
        line = line && p && a;
        // The band form needs the middle gradation's optimum binder content, the line
        // form all three with their passing values.
        if (m_region != 0 || k == 1)
            boundary = boundary && s && (m_region == 0 || p);
        P[k] = p.value_or(0);
        A[k] = a.value_or(0);
        S[k] = s.value_or(0);
    }
    if (!line)
        return QStringLiteral("空隙率 %1% の線を引く値（3粒度の2.36mm通過百分率とバインダー量）がそろっていないため、")
                   .arg(voids) +
               tail;
    if (!boundary)
        return QStringLiteral("ダレ試験の最適バインダー量がそろっていないため、ダレ領域の境界が引けず、") + tail;

    // Where the void ratio's line stands against the boundary at the three gradations:
    // the band form's boundary is the middle gradation's optimum binder content, the line
    // form's the straight line fitted through the three optimum binder contents.
    double s0 = S[1], s1 = 0;
    if (m_region != 0) {
        const double mx = (P[0] + P[1] + P[2]) / 3, my = (S[0] + S[1] + S[2]) / 3;
        double sxx = 0, sxy = 0;
        for (size_t k = 0; k < 3; ++k) {
            sxx += (P[k] - mx) * (P[k] - mx);
            sxy += (P[k] - mx) * (S[k] - my);
        }
        s1 = sxx > 0 ? sxy / sxx : 0;
        s0 = my - s1 * mx;
    }
    int above = 0, below = 0;
    for (size_t k = 0; k < 3; ++k) {
        const double b = s0 + s1 * P[k];
        above += A[k] > b ? 1 : 0;
        below += A[k] < b ? 1 : 0;
    }
    const QString where = above == 3 ? QStringLiteral("ダレ領域の中にあり、境界と交わらない")
                          : below == 3 ? QStringLiteral("ダレ領域の境界より下にあり、境界と交わらない")
                                       : QStringLiteral("グラフの範囲でダレ領域の境界と交わらない");
    return QStringLiteral("空隙率 %1% の線が%2ため、").arg(voids, where) + tail;
}

void KoudanKetteiHaigoLogic::CopyToForm(const TLumivex &GZ)
{
    const auto &rec = GZ.IHaigosekkei;
    m_edit2 = rec.KetteiHaigoKugeki;
    m_region = rec.DareRyoikiGraphType;
    m_notice.clear();
    // A stored passing of 0, empty or "-" is no decision yet: the point is searched.  One
    // that is no number is a decision the chart cannot mark: the boxes show the stored
    // texts, which go back unchanged, and the notice names them.
    const bool decisionUnread = support::IsUnreadableNumber(rec.KetteiHaigoTuuka);
    if (!decisionUnread && platform::StoredNumberValue(rec.KetteiHaigoTuuka).value_or(0) == 0) {
        compute(GZ);
    } else {
        QString asRyo = rec.KetteiHaigoAs, passing = rec.KetteiHaigoTuuka;
        draw(GZ, asRyo, passing, true);
        m_edit1 = asRyo;
        m_edit3 = passing;
        QStringList unreadable;
        if (support::IsUnreadableNumber(rec.KetteiHaigoAs))
            unreadable << support::UnreadableValue(kBinderBox, rec.KetteiHaigoAs);
        if (decisionUnread)
            unreadable << support::UnreadableValue(kPassingBox, rec.KetteiHaigoTuuka);
        m_notice = support::UnreadableValuesMessage(unreadable);
    }
    m_memo = document::RemarkLines(rec.KonkyozuBikou);
    if (rec.KonkyozuBikou.isEmpty())
        m_memo = DefaultRemark();
}

void KoudanKetteiHaigoLogic::RegionChosen(int index, const TLumivex &GZ)
{
    // The search follows the void ratio typed into Edit2.
    m_edit2 = support::TypedNumberText(m_edit2, kVoidBox);
    m_region = index;
    compute(GZ);
}

void KoudanKetteiHaigoLogic::KugekiChosen(const QString &text, const TLumivex &GZ)
{
    m_edit2 = text;
    compute(GZ);
}

void KoudanKetteiHaigoLogic::KugekiEntered()
{
    m_edit2 = support::TypedNumberText(m_edit2, kVoidBox);
}

void KoudanKetteiHaigoLogic::BinderEdited(const TLumivex &GZ)
{
    QString asRyo = support::TypedNumberText(m_edit1, kBinderBox),
            passing = support::TypedNumberText(m_edit3, kPassingBox);
    draw(GZ, asRyo, passing, true);
    m_edit1 = asRyo;
    m_edit3 = passing;
    m_notice.clear();
}

void KoudanKetteiHaigoLogic::PassingEdited(const TLumivex &GZ)
{
    QString asRyo = support::TypedNumberText(m_edit1, kBinderBox),
            passing = support::TypedNumberText(m_edit3, kPassingBox);
    m_edit3 = passing;
    draw(GZ, asRyo, passing, true);
    m_edit1 = asRyo;
    m_notice.clear();
}

void KoudanKetteiHaigoLogic::CopyFromForm(TLumivex &GZ) const
{
    // Every box is read before any is stored; a stored text left as it was goes back
    // unchanged.
    auto &rec = GZ.IHaigosekkei;
    const QString binder = support::TypedOrStoredText(m_edit1, rec.KetteiHaigoAs, kBinderBox);
    const QString voids = support::TypedOrStoredText(m_edit2, rec.KetteiHaigoKugeki, kVoidBox);
    const QString passing = support::TypedOrStoredText(m_edit3, rec.KetteiHaigoTuuka, kPassingBox);
    rec.KetteiHaigoAs = binder;
    rec.KetteiHaigoKugeki = voids;
    rec.KetteiHaigoTuuka = passing;
    rec.DareRyoikiGraphType = m_region;
    rec.KonkyozuBikou = document::RemarkText(m_memo);
}

QStringList KoudanKetteiHaigoLogic::DefaultRemark()
{
    return {QStringLiteral("　各粒度毎のダレ試験、カンタブロ試験及び空隙率測定の結果を取り纏めた相関図を元"),
            QStringLiteral("に決定根拠図を作成し、目標空隙率を得られる最適バインダー量と粒度を決定します。")};
}

} // namespace zv::mainwindow
