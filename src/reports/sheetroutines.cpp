#include "reports/sheetroutines.h"

#include "document/lumivex.h"
#include "reports/pens.h"
#include "reports/sheetsurface.h"
#include "support/textvalues.h"
#include "support/usersettings.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

namespace {

// The places between the characters of `text` (grapheme clusters, so that no surrogate
// pair or combining mark is split), its start and end included.
std::vector<qsizetype> characterBounds(const QString &text)
{
    std::vector<qsizetype> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        bounds.push_back(p);
    if (bounds.back() != text.size())
        bounds.push_back(text.size());
    return bounds;
}

// The end (an index into `bounds`) of the longest run of characters from bounds[from]
// that is no wider than `width` at the surface's current size; at least one character,
// so that a character wider than the box still makes progress.
std::size_t fittingEnd(SheetSurface &s, const QString &text, const std::vector<qsizetype> &bounds, std::size_t from,
                       double width, const QString &tail = {})
{
    auto fits = [&](std::size_t end) {
        return s.textWidth(text.mid(bounds[from], bounds[end] - bounds[from]) + tail) <= width + kSlack;
    };
    std::size_t lo = from + 1, hi = bounds.size() - 1;
    if (fits(hi))
        return hi;
    if (!fits(lo))
        return lo;
    while (hi - lo > 1) { // fits(lo), !fits(hi)
        const std::size_t mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

// A line broken between any two characters into pieces no wider than `width` at the
// surface's current size, as Japanese text is broken; an empty line stays one empty piece.
QStringList breakLine(SheetSurface &s, const QString &line, double width)
{
    if (line.isEmpty())
        return {QString()};
    const std::vector<qsizetype> bounds = characterBounds(line);
    QStringList pieces;
    for (std::size_t from = 0; from + 1 < bounds.size();) {
        const std::size_t end = fittingEnd(s, line, bounds, from, width);
        pieces << line.mid(bounds[from], bounds[end] - bounds[from]);
        from = end;
    }
    return pieces;
}

// The piece shortened until it ends with an ellipsis inside `width`: the mark that more
// of the remark follows than the box holds.
QString withEllipsis(SheetSurface &s, const QString &piece, double width)
{
    static const QString ellipsis = QStringLiteral("…");
    if (piece.isEmpty() || s.textWidth(ellipsis) > width + kSlack)
        return ellipsis;
    const std::vector<qsizetype> bounds = characterBounds(piece);
    if (s.textWidth(piece + ellipsis) <= width + kSlack)
        return piece + ellipsis;
    // The run from the start that leaves room for the mark; none when even the first
    // character leaves none.
    const std::size_t end = fittingEnd(s, piece, bounds, 0, width, ellipsis);
    const bool firstFits = s.textWidth(piece.left(bounds[end]) + ellipsis) <= width + kSlack;
    return (firstFits ? piece.left(bounds[end]) : QString()) + ellipsis;
}

// One line wider than `width` at `size`, fitted into it: the largest size in whole
// points down to RemarkMinSize at which it fits, else at RemarkMinSize cut to end with
// "…".  Leaves the surface at the size returned.
std::pair<QString, double> fitOneLine(SheetSurface &s, const QString &line, double width, double size)
{
    double at = size;
    while (at - 1 >= RemarkMinSize - kSlack) {
        at -= 1;
        s.setFontSize(at);
        if (s.textWidth(line) <= width + kSlack)
            return {line, at};
    }
    s.setFontSize(at);
    return {withEllipsis(s, line, width), at};
}

} // namespace

double PrintRemarkFlow(ReportRun &r, SheetSurface &sheet, double Y, const QStringList &lines, qsizetype from, double x1,
                       double x2, double top, double bottom, double size, RemarkOverflow overflow)
{
    sheet.setFontSize(size);
    const double width = x2 - x1;
    // The lines as printed, each with its size: a wide line broken into pieces, or
    // fitted into its one line.
    struct Printed {
        QString text;
        double size;
    };
    std::vector<Printed> printed;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i) {
        if (sheet.textWidth(lines[i]) <= width + kSlack)
            printed.push_back({lines[i], size});
        else if (overflow == RemarkOverflow::Wrap)
            for (const QString &piece : breakLine(sheet, lines[i], width))
                printed.push_back({piece, size});
        else {
            const auto [text, at] = fitOneLine(sheet, lines[i], width, size);
            printed.push_back({text, at});
        }
        sheet.setFontSize(size);
    }
    // Line k of the page below `top`, so that a remark that fits lands where its lines
    // always did.
    int k = 0;
    for (const Printed &line : printed) {
        if (top + RemarkLinePitch * (k + 1) > bottom + kSlack) {
            sheet.newPage();
            DrawPageFrame(r);
            top = 0.5 - Y;
            bottom = RemarkPageEnd - Y;
            k = 0;
        }
        sheet.setFontSize(line.size);
        sheet.text(line.text, Align::Left,
                   {x1, top + RemarkLinePitch * k, x2, top + RemarkLinePitch + RemarkLinePitch * k});
        ++k;
    }
    sheet.setFontSize(size);
    return top + RemarkLinePitch * k;
}

QStringList PrintRemarkBoxLines(SheetSurface &sheet, const QStringList &lines, qsizetype count, const Box &first,
                                double limit, double size, RemarkRest rest)
{
    const QStringList remark = lines.mid(0, std::max<qsizetype>(count, 0));
    const double width = limit - first.x1;
    const double boxHeight = RemarkLinePitch * double(std::max<qsizetype>(count, 0));
    // From the sheet's size down in whole points (the own preview keeps whole points
    // only) until the pieces fit the box's lines, but not below RemarkMinSize.  Each
    // piece with the remark line it comes from.
    double at = size;
    double pitch = RemarkLinePitch;
    qsizetype room = 0;
    QStringList pieces;
    std::vector<qsizetype> lineOf;
    for (;;) {
        sheet.setFontSize(at);
        pitch = RemarkLinePitch * at / size;
        room = qsizetype(std::floor(boxHeight / pitch + kSlack));
        pieces.clear();
        lineOf.clear();
        for (qsizetype i = 0; i < remark.size(); ++i) {
            const QStringList broken = breakLine(sheet, remark[i], width);
            pieces << broken;
            lineOf.insert(lineOf.end(), std::size_t(broken.size()), i);
        }
        if (pieces.size() <= room || at - 1 < RemarkMinSize - kSlack)
            break;
        at -= 1;
    }
    // What the box does not hold even at RemarkMinSize: the rest of the line its last
    // line breaks (its pieces put together again, as they were cut from it), then the
    // lines after it.  The caller prints it elsewhere; cut, it is marked with "…".
    QStringList overflow;
    if (pieces.size() > room) {
        const qsizetype from = std::max<qsizetype>(room, 0);
        const qsizetype line = lineOf[std::size_t(from)];
        QString tail;
        for (qsizetype i = from; i < pieces.size() && lineOf[std::size_t(i)] == line; ++i)
            tail += pieces[i];
        overflow << tail << remark.mid(line + 1);
    }
    const bool cut = rest == RemarkRest::Cut && (lines.size() > remark.size() || !overflow.isEmpty());
    if (cut && room > 0 && !pieces.isEmpty()) {
        const qsizetype last = std::min(room, pieces.size()) - 1;
        pieces[last] = withEllipsis(sheet, pieces[last], width);
    }
    const Box line = at == size ? first : Box{first.x1, first.y1, first.x2, first.y1 + first.height() * at / size};
    for (qsizetype i = 0; i < std::min(room, pieces.size()); ++i)
        sheet.text(pieces[i], Align::Left, line.shifted(0, pitch * double(i)));
    sheet.setFontSize(size);
    return rest == RemarkRest::Cut ? QStringList() : overflow;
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
