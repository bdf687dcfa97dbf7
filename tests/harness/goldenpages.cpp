/*
 * Turns recorded preview pages into text and checks them against stored files. describePage writes
 * a size line and hands each operation to a Writer, which builds one line from small formatters
 * for lengths, colours, pens, brushes and fonts. expectGoldenPages describes the pages, then
 * either writes the text to the golden path and returns, or reads that file, splits it at the page
 * marks and compares line by line. The formatters define the stored format, so a change to one
 * means rewriting the golden files it affects.
 */
#include "goldenpages.h"

#include "testenv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zv::testing {

namespace {

const char *kindName(platform::PreviewOp::Kind k)
{
    using K = platform::PreviewOp::Kind;
    switch (k) {
    case K::Line:
        return "line";
    case K::Polyline:
        return "polyline";
    case K::Polygon:
        return "polygon";
    case K::Rectangle:
        return "rect";
    case K::FillRect:
        return "fillrect";
    case K::Ellipse:
        return "ellipse";
    case K::Pixel:
        return "pixel";
    case K::Text:
        return "text";
    case K::Image:
        return "image";
    case K::Clip:
        return "clip";
    }
    return "?";
}

const char *modeName(platform::PreviewTextMode m)
{
    using M = platform::PreviewTextMode;
    switch (m) {
    case M::Point:
        return "point";
    case M::Clipped:
        return "clipped";
    case M::LeftCentre:
        return "left";
    case M::Centre:
        return "centre";
    case M::RightCentre:
        return "right";
    case M::Just:
        return "just";
    case M::JustTate:
        return "just-down";
    }
    return "?";
}

const char *penStyleName(platform::PenStyle s)
{
    using S = platform::PenStyle;
    switch (s) {
    case S::Solid:
        return "solid";
    case S::Dash:
        return "dash";
    case S::Dot:
        return "dot";
    case S::DashDot:
        return "dashdot";
    case S::DashDotDot:
        return "dashdotdot";
    case S::Clear:
        return "clear";
    }
    return "?";
}

const char *brushStyleName(platform::BrushStyle s)
{
    using S = platform::BrushStyle;
    switch (s) {
    case S::Solid:
        return "solid";
    case S::Clear:
        return "clear";
    case S::DiagCross:
        return "diagcross";
    }
    return "?";
}

QString colour(platform::BgrColor c)
{
    // The number's hex digits are written as they stand, with no swapping of channels: 255 gives
    // #0000ff. Six is the minimum width, filled with zeros.
    return QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0'));
}

// Text written in double quotes with its quotes, backslashes and line breaks escaped, so
// that every operation stays on one line.
QString quoted(const QString &t)
{
    QString out = t;
    // Backslashes go first, since the later replacements add backslashes of their own, which would
    // otherwise be doubled.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Formats the operations of one page. The resolution is copied, so no reference to the page is
// kept; it must be above zero, because length() in millimetres and font() divide by it.
class Writer {
public:
    Writer(const platform::PreviewPage &page, GoldenUnits units) : m_dpi(page.dpi), m_units(units) {}

    QString length(int v) const
    {
        if (m_units == GoldenUnits::Pixels)
            return QString::number(v);
        // v * 2540 / dpi is the length in hundredths of a millimetre, rounded to a whole number
        // before it is scaled back. At 300 dpi, 100 units give 846.67, then 847, written as 8.47.
        return QString::number(std::round(v * 2540.0 / m_dpi) / 100.0, 'f', 2);
    }
    QString point(const QPoint &p) const { return length(p.x()) + QLatin1Char(',') + length(p.y()); }
    QString rect(const platform::CanvasRect &r) const
    {
        // The numbers are the four edges, not a corner with a width and height.
        return QStringLiteral("[%1,%2 %3,%4]").arg(length(r.left), length(r.top), length(r.right), length(r.bottom));
    }
    QString pen(const platform::CanvasPen &p) const
    {
        // Black and solid, the usual pen, are left unwritten to keep the files small.
        QString out = QStringLiteral("pen=") + length(p.width);
        if (p.color != platform::clBlack)
            out += QLatin1Char('/') + colour(p.color);
        if (p.style != platform::PenStyle::Solid)
            out += QLatin1Char('/') + QLatin1String(penStyleName(p.style));
        return out;
    }
    static QString brush(const platform::PreviewOp &op)
    {
        QString out =
            QStringLiteral("brush=%1/%2").arg(colour(op.brush.color), QLatin1String(brushStyleName(op.brush.style)));
        // The background colour is written for the cross pattern only, so with another brush style
        // a changed background makes no difference in the text.
        if (op.brush.style == platform::BrushStyle::DiagCross)
            out += QStringLiteral(" background=") + colour(op.background);
        return out;
    }
    QString font(const platform::CanvasFont &f) const
    {
        // The em height in points, from the page's device units.
        const double points = f.pixelSize * 72.0 / m_dpi;
        QString out =
            QStringLiteral("font=%1/%2pt/%3")
                .arg(quoted(f.name), QString::number(points, 'f', 2), QLatin1String(f.style.bold ? "bold" : "normal"));
        // Name, size and weight are written for every font; from here on only what departs from
        // the default is added, so a plain black font ends after its weight.
        if (f.style.italic)
            out += QStringLiteral("/italic");
        if (f.style.underline)
            out += QStringLiteral("/underline");
        if (f.style.strikeOut)
            out += QStringLiteral("/strikeout");
        if (f.orientation != 0)
            out += QStringLiteral("/turned%1").arg(f.orientation);
        if (f.stretch != 100)
            out += QStringLiteral("/stretch%1").arg(f.stretch);
        if (f.color != platform::clBlack)
            out += QLatin1Char('/') + colour(f.color);
        return out;
    }

    QString op(const platform::PreviewOp &op) const
    {
        using K = platform::PreviewOp::Kind;
        QStringList parts{QLatin1String(kindName(op.kind))};
        QStringList points;
        // Points are formatted before the kind is known; the kinds placed by a rectangle leave
        // this list unused.
        for (const QPoint &p : op.points)
            points << point(p);
        switch (op.kind) {
        case K::Line:
        case K::Polyline:
            parts << points.join(QLatin1Char(' ')) << pen(op.pen);
            break;
        case K::Polygon:
            parts << points.join(QLatin1Char(' ')) << pen(op.pen) << brush(op);
            break;
        case K::Rectangle:
        case K::Ellipse:
            parts << rect(op.rect) << pen(op.pen) << brush(op);
            break;
        case K::FillRect:
            parts << rect(op.rect) << brush(op);
            break;
        case K::Pixel:
            parts << points.join(QLatin1Char(' ')) << colour(op.color);
            break;
        case K::Text: {
            parts << quoted(op.text) << QLatin1String(modeName(op.textMode));
            if (op.hasRect)
                parts << rect(op.rect);
            parts << font(op.font) << brush(op);
            // The pieces as drawn: only their positions when a single piece holds the
            // whole text.
            QStringList runs;
            // A text split or altered while being drawn fails this test, and each piece is then
            // written after its position, as in: at 1.00,2.00 "a"; 3.00,2.00 "b".
            const bool whole = op.runs.size() == 1 && op.runs.front().text == op.text;
            for (const platform::PreviewTextRun &r : op.runs)
                runs << (whole ? point(r.topLeft) : point(r.topLeft) + QLatin1Char(' ') + quoted(r.text));
            parts << QStringLiteral("at ") + runs.join(QStringLiteral("; "));
            break;
        }
        case K::Image: {
            // One common pixel format makes the hash depend on the pixels and not on how the image
            // was stored. With four bytes per pixel the rows also need no padding, whose bytes
            // could vary.
            const QImage img = op.image.convertToFormat(QImage::Format_ARGB32);
            const QByteArray bits(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes());
            // Twelve hex digits of the hash keep the line short; the image size before them is
            // that of the source, while the rectangle is where it is drawn.
            parts << rect(op.rect) << QStringLiteral("%1x%2").arg(img.width()).arg(img.height())
                  << QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Sha1).toHex().left(12));
            break;
        }
        case K::Clip:
            parts << (op.hasRect ? rect(op.rect) : QStringLiteral("none"));
            break;
        }
        return parts.join(QLatin1Char(' '));
    }

private:
    int m_dpi;
    GoldenUnits m_units;
};

// Used both to write the files and to split them. Only this prefix is matched on reading, so pages
// count by their order in the file, not by the number after the mark.
constexpr auto kPageMark = "=== page ";

QString goldenFile(const QString &renderer, const QString &layout)
{
    return fixturePath(QStringLiteral("golden/%1/%2.txt").arg(renderer, layout));
}

// The lines of each page of a golden file, and the file's line number (from 1) of each
// page's mark.
struct GoldenFile {
    // Both lists grow together, so marks[p] belongs to pages[p].
    std::vector<QStringList> pages;
    std::vector<qsizetype> marks;
};

GoldenFile splitPages(const QString &text)
{
    GoldenFile out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines before the first mark are dropped, and so are empty ones: the file's final line
        // break yields an empty last entry that would otherwise count as an extra line of the
        // page.
        if (lines[i].startsWith(QLatin1String(kPageMark))) {
            out.pages.emplace_back();
            out.marks.push_back(i + 1);
        } else if (!out.pages.empty() && !lines[i].isEmpty()) {
            out.pages.back() << lines[i];
        }
    }
    return out;
}

} // namespace

QStringList describePage(const platform::PreviewPage &page, GoldenUnits units)
{
    const Writer w(page, units);
    QStringList out;
    out << QStringLiteral("size %1x%2 %3dpi %4")
               .arg(page.size.width())
               .arg(page.size.height())
               .arg(page.dpi)
               .arg(QLatin1String(units == GoldenUnits::Pixels ? "px" : "mm"));
    // Operations keep their recorded order, so a change in drawing order alone also shows as a
    // difference.
    for (const platform::PreviewOp &op : page.ops)
        out << w.op(op);
    return out;
}

void expectGoldenPages(const QString &renderer, const QString &layout,
                       const std::vector<const platform::PreviewPage *> &pages, GoldenUnits units)
{
    std::vector<QStringList> actual;
    for (const platform::PreviewPage *p : pages)
        actual.push_back(describePage(*p, units));
    const QString path = goldenFile(renderer, layout);

    if (qEnvironmentVariableIntValue("ZV_UPDATE_GOLDEN") == 1) {
        QString text;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            text += QLatin1String(kPageMark) + QString::number(i + 1) + QStringLiteral(" ===\n");
            text += actual[i].join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QSaveFile replaces the target only on commit(), so a failed write leaves the former
        // golden file in place.
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text.toUtf8());
        ASSERT_TRUE(file.commit()) << path.toStdString();
        return;
    }

    const QByteArray bytes = readBytes(path);
    // readBytes() gives empty bytes for a missing file as well as an empty one, so both stop here.
    ASSERT_FALSE(bytes.isEmpty()) << "no golden pages at " << path.toStdString() << " (ZV_UPDATE_GOLDEN=1 writes them)";
    const GoldenFile golden = splitPages(QString::fromUtf8(bytes));
    const std::vector<QStringList> &expected = golden.pages;
    const std::string where = (renderer + QLatin1Char('/') + layout).toStdString();
    // A wrong page count does not end the check; the pages that both sides have are still compared
    // below.
    EXPECT_EQ(actual.size(), expected.size()) << where << ": page count";

    // The first few differing lines, each with its page and line number.
    constexpr int kShown = 8;
    int shown = 0, differing = 0;
    for (std::size_t p = 0; p < std::min(actual.size(), expected.size()); ++p) {
        const QStringList &a = actual[p], &e = expected[p];
        // Running to the longer list reports missing and extra lines too. Lines are paired by
        // index, so one inserted operation shifts the rest of its page and can make many lines
        // differ.
        for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
            const QString got = i < a.size() ? a[i] : QStringLiteral("(no line)");
            const QString want = i < e.size() ? e[i] : QStringLiteral("(no line)");
            if (got == want)
                continue;
            ++differing;
            if (shown++ < kShown)
                ADD_FAILURE() << where << " page " << p + 1 << " line " << i + 1 << " (line " << golden.marks[p] + i + 1
                              << " of the file)\n  golden: " << want.toStdString()
                              << "\n  drawn:  " << got.toStdString();
        }
    }
    // With 11 differing lines, 8 have been printed and this reports the other 3.
    if (differing > kShown)
        ADD_FAILURE() << where << ": " << differing - kShown << " more differing lines";
}

} // namespace zv::testing
