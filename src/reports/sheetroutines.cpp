#include "reports/sheetroutines.h"

#include "document/lumivex.h"
#include "reports/pens.h"
#include "reports/sheetsurface.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

namespace zv::reports {

void DrawPageFrame(ReportRun &r)
{
    r.PL.setFontName(r.Ctx.Fontmei);
    r.PL.setFontSize(12);
    r.PL.setFontStyle({});
    r.PL.setFontColor(platform::clBlack);
    r.PL.setPenWidth(pens::Frame);
    r.PL.rect(0, 0, PageFrameRight, PageFrameBottom);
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
