#include "reports/sheetroutines.h"

#include "document/lumivex.h"
#include "reports/pens.h"
#include "reports/sheetsurface.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <algorithm>

namespace zv::reports {

namespace {

// Positions are sums of centimetre steps; a line that ends at its limit within rounding
// still fits.
constexpr double kSlack = 1e-9;

} // namespace

void DrawPageFrame(ReportRun &r)
{
    r.PL.setFontName(r.Ctx.Fontmei);
    r.PL.setFontSize(12);
    r.PL.setFontStyle({});
    r.PL.setFontColor(platform::clBlack);
    r.PL.setPenWidth(pens::Frame);
    r.PL.rect(0, 0, PageFrameRight, PageFrameBottom);
}

double PrintRemarkFlow(ReportRun &r, SheetSurface &sheet, double Y, const QStringList &lines, qsizetype from, double x1,
                       double x2, double top, double bottom, double size)
{
    sheet.setFontSize(size);
    // Line k of the page below `top`, so that a remark that fits lands where its lines
    // always did.
    int k = 0;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i, ++k) {
        if (top + RemarkLinePitch * (k + 1) > bottom + kSlack) {
            sheet.newPage();
            DrawPageFrame(r);
            sheet.setFontSize(size);
            top = 0.5 - Y;
            bottom = RemarkPageEnd - Y;
            k = 0;
        }
        sheet.text(lines[i], Align::Left,
                   {x1, top + RemarkLinePitch * k, x2, top + RemarkLinePitch + RemarkLinePitch * k});
    }
    return top + RemarkLinePitch * k;
}

void PrintRemarkBoxLines(SheetSurface &sheet, const QStringList &lines, qsizetype count, const Box &first, double limit,
                         double size)
{
    sheet.setFontSize(size);
    for (qsizetype i = 0; i < std::min(count, lines.size()); ++i) {
        const Box box = first.shifted(0, RemarkLinePitch * double(i));
        if (sheet.textWidth(lines[i]) <= limit - box.x1)
            sheet.text(lines[i], Align::Left, box);
        else
            fitText(sheet, lines[i], {box.x1, box.y1, limit, box.y2}, Align::Left, size);
    }
}

double RemarkPush(qsizetype lines, int room)
{
    return lines > room ? RemarkLinePitch * double(lines - room) : 0.0;
}

double PrintRemarkThenRest(ReportRun &r, SheetSurface &sheet, double Y, const QStringList &lines, double x1, double x2,
                           double top, int room, double bottom, double size)
{
    const double end = PrintRemarkFlow(r, sheet, Y, lines, 0, x1, x2, top, RemarkPageEnd - Y, size);
    if (lines.size() <= room)
        return 0.0;
    // The rest keeps its distance to the remark's last line.
    const double restTop = top + RemarkLinePitch * room;
    double dy = end - restTop;
    if (Y + bottom + dy > PageFrameBottom + kSlack) {
        sheet.newPage();
        DrawPageFrame(r);
        dy = 0.5 - Y - restTop;
    }
    sheet.setFontSize(size);
    return dy;
}

double PaperOriginX(const ReportContext &ctx)
{
    return (support::SafeStrToFloat(ctx.ShiftRight) + 10) / 10;
}

double PaperOriginY(const ReportContext &ctx)
{
    return (support::SafeStrToFloat(ctx.ShiftDown) + 10) / 10;
}

bool OvenDryDensities()
{
    return support::ReadRegString(QStringLiteral("PMA_SaiyoMitudo")) == QLatin1String("true");
}

int GetFuruiCount(const ReportRun &r)
{
    int n = 0;
    for (const QString &s : r.Doc.RKikaku.Kikakuchi) {
        if (s.isEmpty())
            continue;
        if (s == QLatin1String("-")) {
            if (support::ReadRegString(QStringLiteral("value1")) == QLatin1String("true"))
                ++n;
            continue;
        }
        ++n;
    }
    return n < 1 ? 1 : n;
}

int GetKotuCount(const ReportRun &r)
{
    int n = 0;
    for (const auto &a : r.Doc.Shinkotsuzai)
        if (!a.ZairyoName().isEmpty())
            ++n;
    for (const auto &p : r.Doc.Ishiko)
        if (!p.ZairyoName().isEmpty())
            ++n;
    if (!r.Doc.Ganryo.ZairyoName().isEmpty())
        ++n;
    return n < 1 ? 1 : n;
}

QString GetPrnName(const ReportRun &r, const QString &DName)
{
    const document::TLumivex &d = r.Doc;
    if (d.Ishiko[0].ZairyoName() == DName)
        return d.Ishiko[0].PrintName;
    if (d.Ishiko[1].ZairyoName() == DName)
        return d.Ishiko[1].PrintName;
    if (d.Ganryo.ZairyoName() == DName)
        return d.Ganryo.PrintName;
    QString result;
    for (std::size_t i = 4; i <= 6; ++i)
        if (d.Shinkotsuzai[i].ZairyoName() == DName) {
            result = d.Shinkotsuzai[i].PrintName;
            break;
        }
    for (std::size_t i = 0; i <= 3; ++i)
        if (d.Shinkotsuzai[i].ZairyoName() == DName) {
            result = d.Shinkotsuzai[i].PrintName;
            break;
        }
    return result;
}

void PrintStringKetaSoroe(SheetSurface &pl, const Box &box, const QString &S)
{
    if (S.isEmpty())
        return;
    FontSizeGuard keep(pl);
    const double W = box.width() / 2;
    const Box whole{box.x1, box.y1, box.x1 + W, box.y2};
    const Box fraction{box.x1 + W, box.y1, box.x2, box.y2};
    const qsizetype dot = S.indexOf(QLatin1Char('.'));
    const QString I = dot < 0 ? QString() : S.left(dot);
    const QString F = dot < 0 ? S : S.mid(dot + 1);
    if (!I.isEmpty()) {
        const double a = pl.fitFontSize(I, W);
        const double b = pl.fitFontSize(QLatin1Char('.') + F, W);
        pl.setFontSize(b >= a ? a : b);
        pl.text(I, Align::Right, whole);
        pl.text(QLatin1Char('.') + F, Align::Left, fraction);
        return;
    }
    pl.setFontSize(pl.fitFontSize(QLatin1Char('.') + F, W));
    if (dot == 0) {
        // A number written without its leading zero keeps its point: the point and the
        // fraction start at the middle like those of the other rows.
        pl.text(QLatin1Char('.') + F, Align::Left, fraction);
        return;
    }
    pl.text(F, Align::Right, whole);
}

} // namespace zv::reports
