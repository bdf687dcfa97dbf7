#include "reports/testsheets/resultsheets.h"

#include "document/lumivex.h"
#include "document/remarks.h"
#include "reports/charts/chartcommon.h"
#include "reports/charts/correlationchart.h"
#include "reports/charts/decisionchart.h"
#include "reports/pens.h"
#include "reports/sheetsurface.h"
#include "reports/testsheets/daregraph.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>

namespace zv::reports {

using support::FormatFloat;
using support::SafeStrToFloat;

namespace {

constexpr platform::BgrColor clRed = 0x0000FF;
constexpr platform::BgrColor clBlackText = 0x000000;

// Remark lines start 1.5 cm (or 1 cm from X + 0.5) right of the section and end at the
// page frame, so a long line is squeezed inside the page instead of running off it.
constexpr double kRemarkRight = 16.5;

platform::BgrColor lowerColor()
{
    return charts_detail::KahouColor();
}
platform::BgrColor middleColor()
{
    return charts_detail::ChuouColor();
}
platform::BgrColor upperColor()
{
    return charts_detail::JouhouColor();
}

// A chart placed on the paper: the preview component's page canvas has no report
// origin, so the box is moved by the origin (1 cm plus the print-settings shift) the
// driver uses; the own preview converts after its origin itself.
platform::CanvasRect chartRect(ReportRun &r, double x1, double y1, double x2, double y2)
{
    SheetSurface &s = r.PL;
    if (s.isOwnPreview())
        return s.deviceRect(x1, y1, x2, y2);
    const double sx = (SafeStrToFloat(r.Ctx.ShiftRight) + 10) / 10;
    const double sy = (SafeStrToFloat(r.Ctx.ShiftDown) + 10) / 10;
    return platform::CanvasRect{s.paperToDeviceX(x1 + sx), s.paperToDeviceY(y1 + sy), s.paperToDeviceX(x2 + sx),
                                s.paperToDeviceY(y2 + sy)};
}

// The remark's lines, left-aligned, 0.4 cm apart from (x, y); returns their number.
int remarkLines(SheetSurface &s, const QString &remark, double x, double y, double right)
{
    const QStringList lines = document::RemarkLines(remark);
    for (int i = 0; i < lines.size(); ++i)
        s.text(lines[i], Align::Left, x, y + 0.4 * i, right, y + 0.4 + 0.4 * i);
    return int(lines.size());
}

// Rows shown of a test: every row up to the last filled one, so a filled row after an
// empty one is not dropped.
template <typename Rows> int rowsUpToLastFilled(const Rows &rows)
{
    int n = 0;
    for (int k = 0; k < int(rows.size()); ++k)
        if (!rows[std::size_t(k)].AsRyo.isEmpty())
            n = k + 1;
    return n;
}

const QString kGradation[3] = {QStringLiteral("下方粒度"), QStringLiteral("中央粒度"), QStringLiteral("上方粒度")};

} // namespace

void PrintHaisuiseiSikenKekkaDare(ReportRun &r, int N1, int N2, int N3, double X, double Y)
{
    SheetSurface &s = r.PL;
    const auto &tests = r.Doc.IHaigosekkei.DareSiken;
    auto text = [&](const QString &t, Align mode, double x1, double y1, double x2, double y2) {
        s.text(t, mode, X + x1, Y + y1, X + x2, Y + y2);
    };
    auto line = [&](double x1, double y1, double x2, double y2) { s.line(X + x1, Y + y1, X + x2, Y + y2); };

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    text(QString::number(N1) + QStringLiteral("）ダレ試験結果一覧表"), Align::Left, 0.5, 0, 15.5, 0.4);
    text(QStringLiteral("ダレ試験の結果は以下の図表の通りである"), Align::Left, 1.5, 0.8, 15.5, 1.2);
    text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　ダレ試験結果"), Align::Centre, 1.5, 1.6, 15.5,
         2.0);

    s.setPenWidth(pens::Frame);
    s.rect(X + 3.2, Y + 2.4, X + 13.2, Y + 7.2);
    s.setPenWidth(pens::MediumGrid);
    line(4.4, 3.55, 4.4, 6.6);
    line(5.7, 2.4, 5.7, 7.2);
    line(8.2, 3.0, 8.2, 7.2);
    line(10.7, 3.0, 10.7, 7.2);
    line(3.2, 3.55, 13.2, 3.55);
    line(3.2, 3.65, 13.2, 3.65);
    line(5.7, 3.0, 13.2, 3.0);
    line(3.2, 6.6, 13.2, 6.6);

    // The rows: the binder contents of the gradation with the most rows (the first of
    // equal ones) and the mean drain-down of every gradation at the same row index.  A
    // gradation's rows count up to its last filled one.
    int n = 0, k = 0;
    for (int g = 0; g < 3; ++g) {
        const int c = std::max(rowsUpToLastFilled(tests[std::size_t(g)].SikenData), 0);
        if (c > n) {
            n = c;
            k = g;
        }
    }
    const double h = n > 0 ? 3.0 / n : 0.6;
    for (int i = 0; i < n; ++i) {
        const double top = 3.6 + i * h;
        line(4.4, top + h, 13.2, top + h);
        text(tests[std::size_t(k)].SikenData[std::size_t(i)].AsRyo, Align::Centre, 4.4, top, 5.7, top + h);
        for (int g = 0; g < 3; ++g)
            text(tests[std::size_t(g)].SikenData[std::size_t(i)].Dare[5], Align::Centre, 5.7 + 2.5 * g, top,
                 8.2 + 2.5 * g, top + h);
    }
    for (int g = 0; g < 3; ++g)
        text(tests[std::size_t(g)].SaitekiAsRyo, Align::Centre, 5.7 + 2.5 * g, 6.6, 8.2 + 2.5 * g, 7.2);

    text(QStringLiteral("ダレ量（％）"), Align::Spread, 8.3, 2.4, 10.6, 3.0);
    for (int g = 0; g < 3; ++g)
        text(kGradation[g], Align::Spread, 5.8 + 2.5 * g, 3.0, 8.1 + 2.5 * g, 3.6);
    s.wrappedText(QStringLiteral("バインダ丨量"), Align::Spread, X + 3.2, Y + 3.8, X + 4.4, Y + 6.0);
    text(QStringLiteral("（％）"), Align::Centre, 3.2, 6.0, 4.4, 6.5);
    s.setFontSize(s.fitFontSize(QStringLiteral("最適バインダー量(%)"), 2.5));
    text(QStringLiteral("最適バインダー量(%)"), Align::Centre, 3.2, 6.6, 5.8, 7.2);
    s.setFontSize(10);

    for (int g = 0; g < 3; ++g) {
        const double t = 7.6 + 5.8 * g;
        text(QStringLiteral("図－") + QString::number(N3 + g) + QStringLiteral("　") + kGradation[g], Align::Centre,
             3.2, t, 13.2, t + 0.6);
        DrawDareGraph(r, g, X + 3.2, Y + t + 0.6, X + 12.5, Y + t + 5.4);
        s.setFontSize(10);
        s.wrappedText(QStringLiteral("ダレ量"), Align::Centre, X + 2.7, Y + t + 0.6, X + 3.0, Y + t + 5.4, 1);
        text(QStringLiteral("バインダー量"), Align::Centre, 3.2, t + 5.4, 12.5, t + 5.8);
    }
    s.setFontSize(10);
}

void PrintHaisuiseiSikenKekkakantaburo(ReportRun &r, int N1, int N2, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    const bool own = s.isOwnPreview();
    const bool teion = r.Doc.Teion;
    auto text = [&](const QString &t, Align mode, double x1, double y1, double x2, double y2) {
        s.text(t, mode, X + x1, Y + y1, X + x2, Y + y2);
    };
    auto line = [&](double x1, double y1, double x2, double y2) { s.line(X + x1, Y + y1, X + x2, Y + y2); };

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    text(QString::number(N1) + (teion ? QStringLiteral("）低温カンタブロ試験結果及び空隙率")
                                      : QStringLiteral("）カンタブロ試験結果及び空隙率")),
         Align::Left, 0.5, 0, 15.5, 0.4);
    s.setFontSize(10);
    remarkLines(s, rec.KantaburoSikenkekkaBikou, X + 1.5, Y + 0.6, X + kRemarkRight);
    text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　空隙率測定及び") +
             (teion ? QStringLiteral("低温カンタブロ試験") : QStringLiteral("カンタブロ試験")) + QStringLiteral("結果"),
         Align::Centre, 1.5, 3.0, 15.5, 3.4);

    s.setPenWidth(pens::Frame);
    s.rect(X + 3.2, Y + 3.8, X + 13.2, Y + 10.4);
    s.setPenWidth(pens::Divider);
    line(3.2, 4.4, 13.2, 4.4);
    for (double x : {7.4, 10.3, 4.5})
        line(x, 3.8, x, 10.4);
    if (own) {
        s.setPenWidth(pens::Grid);
        line(4.5, 4.4, 13.2, 4.4);
    }

    // Rows up to the last filled one of the gradation with the most.
    int n = 0;
    for (const document::TIKantaburoSiken &t : rec.KantaburoSiken)
        n = std::max(n, rowsUpToLastFilled(t.SikenData));
    const double h = n > 0 ? 2.0 / n : 0.4;
    const double L = 4.4;
    const bool densityVoids = rec.KantaburoSikenkekka_MitudoSikenKugekiCheck == QStringLiteral("密度試験");
    // The preview component writes the values with a trailing blank in wider boxes.
    const QString blank = own ? QString() : QStringLiteral(" ");
    const double voidLeft = own ? 7.4 : 7.1, voidRight = own ? 9.1 : 9.4;
    const double lossLeft = own ? 10.3 : 10.0, lossRight = own ? 12.0 : 12.3;
    s.setFontSize(8);
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) {
            s.setPenWidth(pens::HeavyRule);
            line(3.2, L + n * h, 13.2, L + n * h);
            line(3.2, L + 2 * n * h, 13.2, L + 2 * n * h);
        } else {
            s.setPenWidth(pens::MediumGrid);
            for (int g = 0; g < 3; ++g)
                line(4.5, L + (g * n + i + 1) * h, 13.2, L + (g * n + i + 1) * h);
        }
        for (int g = 0; g < 3; ++g) {
            const double top = L + (g * n + i) * h;
            const document::TIKantaburoSikenData &row = rec.KantaburoSiken[std::size_t(g)].SikenData[std::size_t(i)];
            const QString voids =
                densityVoids ? rec.MitudoSiken_Data[std::size_t(g)][std::size_t(i)].KugekiRitsu : row.Kugekiritu;
            text(row.AsRyo, Align::Right, 4.5, top, 6.2, top + h);
            if (!voids.isEmpty())
                text(voids + blank, Align::Right, voidLeft, top, voidRight, top + h);
            if (!row.HeikinSonsituryo.isEmpty())
                text(row.HeikinSonsituryo + blank, Align::Right, lossLeft, top, lossRight, top + h);
        }
    }
    if (own)
        s.setPenWidth(pens::Grid);
    s.setFontSize(7);
    text(QStringLiteral("バインダー量\\\\（％）"), Align::Centre, 4.6, 3.8, 7.3, 4.4);
    text(QStringLiteral("空隙率\\\\（％）"), Align::Centre, 7.5, 3.8, 10.2, 4.4);
    text(QStringLiteral("カンタブロ損失率\\\\（％）"), Align::Centre, 10.4, 3.8, 13.1, 4.4);
    s.setFontSize(8);
    for (int g = 0; g < 3; ++g)
        s.wrappedText(kGradation[g], Align::Centre, X + 3.2, Y + 4.4 + 2 * g, X + 4.5, Y + 6.4 + 2 * g, 1);
}

void PrintHaisuiseiSikenKekkakantaburoGraph(ReportRun &r, int N1, int, int N3, double X, double &Y)
{
    SheetSurface &s = r.PL;
    const document::TLumivex &doc = r.Doc;
    const double x0 = X + 0.5;
    auto text = [&](const QString &t, Align mode, double x1, double y1, double x2, double y2) {
        s.text(t, mode, x0 + x1, Y + y1, x0 + x2, Y + y2);
    };

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    text(QString::number(N1) + (doc.Teion ? QStringLiteral("）ダレ試験・低温カンタブロ試験及び空隙率における相関図")
                                          : QStringLiteral("）ダレ試験・カンタブロ試験及び空隙率における相関図")),
         Align::Left, 0, 0, 15, 0.4);
    remarkLines(s, doc.IHaigosekkei.SoukanzuBikou, x0 + 1, Y + 0.6, X + kRemarkRight);

    const double T = SafeStrToFloat(doc.MKugeki);
    s.setPenWidth(pens::Frame);
    for (int k = 0; k < 3; ++k)
        s.rect(x0 + 13.2, Y + 2.6 + 6.5 * k, x0 + 15.8, Y + 5.2 + 6.5 * k);
    s.setFontSize(7);
    const QString rows[7] = {
        QStringLiteral("　空隙率"),
        QStringLiteral("　ﾊﾞｲﾝﾀﾞｰ量"),
        QStringLiteral("　ダレ損失量"),
        QStringLiteral("　ｶﾝﾀﾌﾞﾛ損失量"),
        QStringLiteral("　空隙率 ") + FormatFloat(QStringLiteral("0.0"), T + 1) + QStringLiteral("%"),
        QStringLiteral("　空隙率 ") + FormatFloat(QStringLiteral("0.0"), T) + QStringLiteral("%"),
        QStringLiteral("　空隙率 ") + FormatFloat(QStringLiteral("0.0"), T - 1) + QStringLiteral("%")};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 7; ++i) {
            const double y0 = 2.8 + 6.5 * k + 0.3 * i;
            text(rows[i], Align::Left, 13.8, y0, 16, y0 + 0.3);
        }
    const platform::BgrColor fills[3] = {platform::clWhite, clRed, 0x00FFFF};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            s.setBrushColor(fills[i]);
            s.circle(x0 + 13.5, Y + 2.95 + 0.3 * i + 6.5 * k, 0.09);
        }
    s.setBrushColor(platform::clWhite);
    for (int k = 0; k < 3; ++k)
        s.rect(x0 + 13.4, Y + 3.75 + 6.5 * k, x0 + 13.6, Y + 3.95 + 6.5 * k);
    const platform::BgrColor lines[3] = {upperColor(), middleColor(), lowerColor()};
    for (int i = 0; i < 3; ++i) {
        s.setPenColor(lines[i]);
        for (int k = 0; k < 3; ++k)
            s.line(x0 + 13.4, Y + 4.15 + 0.3 * i + 6.5 * k, x0 + 13.9, Y + 4.15 + 0.3 * i + 6.5 * k);
    }
    s.setPenColor(clBlackText);

    s.setFontSize(10);
    s.setPenWidth(pens::Frame);
    static const QString captions[3] = {QStringLiteral("　下方粒度　相関図"), QStringLiteral("　中央粒度　相関図"),
                                        QStringLiteral("　上方粒度　相関図")};
    const int bairitu = support::SafeStrToInt(doc.IHaigosekkei.DareRyoikiKugekiBairitu);
    for (int k = 0; k < 3; ++k) {
        const double d = 6.5 * k;
        text(QStringLiteral("図－") + QString::number(N3 + k) + captions[k], Align::Centre, 2.7, 2.0 + d, 12.7,
             2.6 + d);
        s.wrappedText(QStringLiteral("ダレ量"), Align::Centre, x0 + 14, Y + 3.6 + d, x0 + 14.5, Y + 8.6 + d, 1);
        s.wrappedText(QStringLiteral("空隙率"), Align::Centre, x0 + 14.5, Y + 3.6 + d, x0 + 15, Y + 8.6 + d, 1);
        s.wrappedText(QStringLiteral("カンタブロ損失量"), Align::Centre, x0 + 1.2, Y + 3.6 + d, x0 + 1.5, Y + 6.6 + d,
                      1);
        text(QStringLiteral("（％）"), Align::Centre, 0, 7.6 + d, 2.7, 8.0 + d);
        text(QStringLiteral("（％）"), Align::Centre, 13, 7.6 + d, 15.5, 8.0 + d);
        s.setFontSize(10);
        s.setPenWidth(pens::Frame);
        DrawKonkyozu(doc, s.canvas(), k, bairitu, chartRect(r, x0 + 1.7, Y + 2.6 + d, x0 + 12, Y + 8.1 + d));
        s.setFontSize(10);
        text(QStringLiteral("バインダー量（％）"), Align::Centre, 2.7, 8.1 + d, 12, 8.5 + d);
    }
}

void PrintHaisuiseiSikenKekkaKetteiKonkyozu(ReportRun &r, int N1, int, int N3, double X, double Y)
{
    SheetSurface &s = r.PL;
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    const double x0 = X + 0.5;
    auto text = [&](const QString &t, Align mode, double x1, double y1, double x2, double y2) {
        s.text(t, mode, x0 + x1, Y + y1, x0 + x2, Y + y2);
    };

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    const double entrySize = s.fontSize();
    text(QString::number(N1) + QStringLiteral("）最適アスファルト量及び粒度の決定根拠図"), Align::Left, 0, 0, 15, 0.4);
    remarkLines(s, rec.KonkyozuBikou, x0 + 1, Y + 0.6, X + kRemarkRight);
    s.setPenWidth(pens::Frame);
    text(QStringLiteral("図－") + QString::number(N3) + QStringLiteral("　決定根拠図"), Align::Centre, 1, 2.2, 14, 2.8);

    s.setFontSize(6);
    const platform::BgrColor colors[3] = {lowerColor(), middleColor(), upperColor()};
    for (int L = 0; L < 3; ++L) {
        text(QStringLiteral("空隙") + rec.DareRyoikiKugeki[0][std::size_t(L)] + QStringLiteral("％"), Align::Right,
             13.5, 2.8 + 0.4 * L, 15, 3.2 + 0.4 * L);
        s.setPenColor(colors[L]);
        s.line(x0 + 15.1, Y + 3.0 + 0.4 * L, x0 + 15.9, Y + 3.0 + 0.4 * L);
    }
    s.setPenColor(clBlackText);
    s.setPenWidth(pens::Frame);
    s.rect(x0 + 13.7, Y + 2.8, x0 + 16, Y + 4.0);
    s.setPenWidth(pens::Divider);
    s.setFontSize(entrySize);
    s.setPenWidth(pens::Frame);

    // The stored decision is drawn; the texts the chart hands back are not kept.
    QString asRyo = rec.KetteiHaigoAs;
    QString tuuka = rec.KetteiHaigoTuuka;
    DrawDareRyoiki(r.Doc, s.canvas(), chartRect(r, x0 + 1, Y + 2.8, x0 + 13.5, Y + 9.8),
                   SafeStrToFloat(rec.KetteiHaigoKugeki), asRyo, tuuka, rec.DareRyoikiGraphType, true);

    s.setFontSize(10);
    s.wrappedText(QStringLiteral("バインダ丨量"), Align::Centre, x0, Y + 4.8, x0 + 1, Y + 7.8, 1);
    text(QStringLiteral("(%)"), Align::Centre, 0, 7.8, 1, 8.2);
    text(QStringLiteral("2.36㎜通過質量百分率　(%)"), Align::Centre, 2, 9.8, 14, 10.8);
    s.setFontSize(10);
}

void PrintHaisuiseiSikenKekkaKetteiHaigo(ReportRun &r, int N1, int N2, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    auto text = [&](const QString &t, Align mode, double x1, double y1, double x2, double y2) {
        s.text(t, mode, X + x1, Y + y1, X + x2, Y + y2);
    };

    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    text(QString::number(N1) + QStringLiteral("）決定配合"), Align::Left, 0.5, 0, 15.5, 0.4);
    text(QStringLiteral("表－") + QString::number(N2) + QStringLiteral("　決定配合"), Align::Centre, 1.5, 0.6, 12.5,
         1.0);

    s.setPenColor(clBlackText);
    s.setFontSize(12);
    const QString captions[3] = {QStringLiteral("バインダー量（％）"), QStringLiteral("空隙率（％）"),
                                 QStringLiteral("2.36㎜通過百分率（％）")};
    const QString values[3] = {rec.KetteiHaigoAs, rec.KetteiHaigoKugeki, rec.KetteiHaigoTuuka};
    for (int i = 0; i < 3; ++i) {
        const double y = 1.2 + 0.6 * i;
        text(captions[i], Align::Centre, 2.5, y, 7.5, y + 0.6);
        text(values[i], Align::Centre, 7.5, y, 15.5, y + 0.6);
    }
    s.setPenWidth(pens::Frame);
    s.rect(X + 2.5, Y + 1.2, X + 12.5, Y + 3.0);
    s.setPenWidth(pens::Frame);
    s.setPenWidth(pens::Divider);
    s.line(X + 7.5, Y + 1.2, X + 7.5, Y + 3.0);
    s.line(X + 2.5, Y + 1.8, X + 12.5, Y + 1.8);
    s.line(X + 2.5, Y + 2.4, X + 12.5, Y + 2.4);

    s.setFontSize(10);
    const int m = remarkLines(s, rec.KetteihaigoBikou, X + 1.5, Y + 3.2, X + kRemarkRight);
    if (rec.KetteihaigoBikou.isEmpty())
        return;
    const auto &flags = r.Ctx.PrintCheck;
    QStringList tests;
    if (flags[9])
        tests << QStringLiteral("・マーシャル安定度試験");
    if (flags[10])
        tests << (r.Doc.Teion ? QStringLiteral("・低温カンタブロ試験") : QStringLiteral("・カンタブロ試験"));
    if (flags[11])
        tests << QStringLiteral("・室内透水試験");
    if (flags[12])
        tests << QStringLiteral("・ホイールトラッキング試験");
    if (flags[13])
        tests << QStringLiteral("・ラベリング試験");
    for (int i = 0; i < tests.size(); ++i) {
        const double y = 3.2 + 0.4 * (m + i);
        text(tests[i], Align::Left, 3.5, y, kRemarkRight, y + 0.4);
    }
}

namespace {

// Heading, sentence and the result line of a statement; the limit in red when given.
void statement(ReportRun &r, int N1, double X, double Y, double d, const QString &heading, const QString &sentence,
               const QString &result, double resultRight, const QString &limit, double limitLeft)
{
    SheetSurface &s = r.PL;
    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    s.text(QString::number(N1) + heading, Align::Left, X + 0.5, Y + d, X + 15.5, Y + d + 0.4);
    s.text(sentence, Align::Left, X + 1.5, Y + d + 0.8, X + 15.5, Y + d + 1.2);
    s.setFontSize(13);
    s.text(result, Align::Left, X + 2.5, Y + d + 2.0, X + resultRight, Y + d + 3.0);
    if (!limit.isEmpty()) {
        s.setFontSize(11);
        s.setFontColor(clRed);
        s.text(limit, Align::Left, X + limitLeft, Y + d + 2.0, X + 16.5, Y + d + 3.0);
        s.setFontColor(clBlackText);
    }
    s.setFontSize(10);
}

} // namespace

K15Text K15MantissaExponent(const QString &K15Heikin)
{
    double v = SafeStrToFloat(K15Heikin);
    if (!(v > 0))
        return {};
    int e = 0;
    if (v < 1) {
        while (v < 1) {
            v *= 10;
            ++e;
        }
        return {FormatFloat(QStringLiteral("0.00"), support::RoundKeta(2, v)), QString::number(-e)};
    }
    while (v > 1) {
        v /= 10;
        ++e;
    }
    return {FormatFloat(QStringLiteral("0.00"), support::RoundKeta(2, v * 10)), QString::number(e - 1)};
}

void PrintHaisuiseiSikenKekkaTeionKantaburo(ReportRun &r, int N1, int, double X, double Y)
{
    const bool teion = r.Doc.Teion;
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    statement(r, N1, X, Y, 0,
              teion ? QStringLiteral("）決定配合における低温カンタブロ試験")
                    : QStringLiteral("）決定配合におけるカンタブロ試験"),
              teion ? QStringLiteral("決定配合において低温カンタブロ試験を行った。結果は以下に示す通りである。")
                    : QStringLiteral("決定配合においてカンタブロ試験を行った。結果は以下に示す通りである。"),
              QStringLiteral("カンタブロ損失量＝　") + rec.TeionKantaburoSiken.SikenData[0].HeikinSonsituryo +
                  QStringLiteral("％"),
              16.5, rec.LabelingSikenKikaku.isEmpty() ? QString() : QStringLiteral("（規格値＝20％以下）"), 9.5);
}

void PrintHaisuiseiSikenKekkaTousui(ReportRun &r, int N1, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    statement(r, N1, X, Y, 0.5, QStringLiteral("）決定配合における透水試験"),
              QStringLiteral("決定配合において室内透水試験を行った。結果は以下に示す通りである。"), QString(), 0,
              QString(), 0);
    const K15Text k = K15MantissaExponent(r.Doc.IHaigosekkei.TousuiSiken.K15Heikin);
    s.setFontSize(13);
    s.text(QStringLiteral("透水係数Ｋ15平均値＝"), Align::Left, X + 2.5, Y + 2.5, X + 9.0, Y + 3.5);
    // The own preview ends the mantissa at the box edge without the trailing blank.
    s.text(k.mantissa + (s.isOwnPreview() ? QStringLiteral(" × 10") : QStringLiteral(" × 10 ")), Align::Right, X + 6.9,
           Y + 2.5, X + 9.9, Y + 3.5);
    s.setFontSize(8);
    s.text(k.exponent, Align::Left, X + 9.9, Y + 2.5, X + 10.3, Y + 3.0);
    s.setFontColor(clRed);
    s.setFontSize(11);
    s.text(QStringLiteral("（規格値＝1.0×10"), Align::Right, X + 9.9, Y + 2.5, X + 13.9, Y + 3.5);
    s.setFontSize(8);
    s.text(QStringLiteral("-2"), Align::Left, X + 13.9, Y + 2.5, X + 14.3, Y + 3.0);
    s.setFontSize(11);
    s.text(QStringLiteral("以上）"), Align::Left, X + 14.3, Y + 2.5, X + 16.5, Y + 3.5);
    s.setFontColor(clBlackText);
    s.setFontSize(10);
}

void PrintHaisuiseiSikenKekkaWheelTracking(ReportRun &r, int N1, double X, double Y)
{
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    QString limit;
    if (!rec.WheelTrackingSikenKikaku.isEmpty())
        limit = QStringLiteral("（規格値＝") + rec.WheelTrackingSikenKikaku +
                (rec.WheelTrackingSikenKikakuType == QStringLiteral("程度") ? QStringLiteral("回/㎜程度）")
                                                                            : QStringLiteral("回/㎜以上）"));
    statement(r, N1, X, Y, 0.5, QStringLiteral("）決定配合におけるホイールトラッキング試験"),
              QStringLiteral("決定配合において動的安定度の測定を行った。結果は以下の通りである。"),
              QStringLiteral("動的安定度（DS）＝　") + rec.WheelTrackingSiken + QStringLiteral("回/㎜"), 12.5, limit,
              10.0);
}

void PrintHaisuiseiSikenKekkaLabeling(ReportRun &r, int N1, double X, double Y)
{
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    statement(r, N1, X, Y, 0.5, QStringLiteral("）決定配合におけるラベリング試験"),
              QStringLiteral("決定配合においてラベリング試験を行った。結果は以下の通りである。"),
              QStringLiteral("すりへり量＝　") + rec.LabelingSiken + QStringLiteral("c㎡"), 16.5,
              rec.LabelingSikenKikaku.isEmpty()
                  ? QString()
                  : QStringLiteral("（規格値＝") + rec.LabelingSikenKikaku + QStringLiteral("c㎡以下）"),
              8.5);
}

void PrintHaisuiseiSintoSuiSiken(ReportRun &r, int N1, double X, double Y)
{
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    statement(r, N1, X, Y, 0.5, QStringLiteral("）決定配合における浸透水量試験"),
              QStringLiteral("決定配合において浸透水量試験を行った。結果は以下の通りである。"),
              QStringLiteral("浸透水量＝　") + rec.SinTousuiryou + QStringLiteral("ml"), 16.5,
              rec.SinTousuiryouKikaku.isEmpty()
                  ? QString()
                  : QStringLiteral("（規格値＝") + rec.SinTousuiryouKikaku + QStringLiteral("ml/15sec）"),
              8.5);
}

void PrintHaisuiseiSikenKekkaSonota(ReportRun &r, int N1, int, double X, double Y)
{
    SheetSurface &s = r.PL;
    const document::TIHaigoSekkei &rec = r.Doc.IHaigosekkei;
    s.setFontName(r.Ctx.Fontmei);
    s.setFontSize(10);
    s.text(QString::number(N1) + QStringLiteral("）まとめ"), Align::Left, X + 0.5, Y + 0.5, X + 15.5, Y + 0.9);
    remarkLines(s, rec.SikenKekkaMatomeBikou, X + 1.5, Y + 1.2, X + kRemarkRight);
    s.setFontSize(13);
    s.text(QStringLiteral("空隙率＝") + rec.KetteiHaigoKugeki + QStringLiteral("％　2.36㎜通過百分率＝") +
               rec.KetteiHaigoTuuka + QStringLiteral("％　バインダー量＝") + rec.KetteiHaigoAs + QStringLiteral("％"),
           Align::Left, X + 1.5, Y + 2.9, X + 16.5, Y + 4.3);
    s.setFontSize(10);
    s.text(QStringLiteral("を本混合物の室内決定配合とし、結果をもとに現場配合試験を行います。"), Align::Left, X + 1.5,
           Y + 4.3, X + 15.5, Y + 4.7);
}

} // namespace zv::reports
