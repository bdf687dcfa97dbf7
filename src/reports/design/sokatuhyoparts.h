#pragma once

#include "reports/pens.h"
#include "reports/sheetsurface.h"

#include <QString>

namespace zv::document {
class TLumivex;
}

// Pieces of the summary table (総括表): the rows, columns and blocks its layout is
// described in, and its upper section (heading and material blocks), which
// PrintHaisuiseiSokatuHyo draws beside the lower one.  Every position is in the sheet's
// own centimetres (u, v); each section draws through a surface shifted by its origin.
namespace zv::reports::sokatuhyo_detail {

inline constexpr double Row = 0.368; // row pitch of the sheet

inline QString dashIfEmpty(const QString &s)
{
    return s.isEmpty() ? QStringLiteral("-") : s;
}

inline QString str(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// A run of rows of a block: from its top to its bottom edge.
struct Rows {
    double top;
    double bottom;
};

// The n-th row of `pitch` of a run that starts at `top`.
inline Rows rowAt(double top, int n, double pitch = Row)
{
    const double v = top + pitch * n;
    return {v, v + pitch};
}

// Columns of one pitch from a left edge: column c spans left + c × pitch .. + pitch.
struct Columns {
    double left;
    double pitch;

    double x(int c) const { return left + c * pitch; }
    Box cell(int c, Rows r) const { return cell(c, r, pitch); }
    // A cell narrower than the pitch, from the column's left edge.
    Box cell(int c, Rows r, double width) const
    {
        const double u = x(c);
        return {u, r.top, u + width, r.bottom};
    }
    // Columns first to last as one box.
    Box span(int first, int last, Rows r) const { return {x(first), r.top, x(last + 1), r.bottom}; }
};

// A block of the sheet: its caption (9 pt, left aligned) over its frame, and the label
// column (row labels, material names) from the frame's left edge to `labelRight`, where
// the data columns begin.
struct Block {
    const char16_t *caption;
    Box captionBox;
    Box frame;
    double labelRight = 4.4;

    Box label(Rows r) const { return {frame.x1, r.top, labelRight, r.bottom}; }
    Box across(Rows r) const { return {frame.x1, r.top, frame.x2, r.bottom}; }
};

// A row label and its row.
struct Label {
    const char16_t *text;
    Rows rows;
};

inline void drawCaption(SheetSurface &s, const Block &b)
{
    s.text(str(b.caption), Align::Left, b.captionBox, Pt{9});
}
// The frame in the frame pen; the block sets the pen of its inner lines next.
inline void drawFrame(SheetSurface &s, const Block &b)
{
    s.setPenWidth(pens::Frame);
    s.rect(b.frame);
}
// The line between the label column and the data columns, in the pen of the moment.
inline void drawSeparator(SheetSurface &s, const Block &b)
{
    s.line(b.labelRight, b.frame.y1, b.labelRight, b.frame.y2);
}

// How most blocks open: caption, frame and, in the divider pen (which stays set), the
// label column's separator.
inline void openBlock(SheetSurface &s, const Block &b)
{
    drawCaption(s, b);
    drawFrame(s, b);
    s.setPenWidth(pens::Divider);
    drawSeparator(s, b);
}

// The upper section: the heading and the frames of the binder, modifier, stone powder,
// pigment and new aggregate blocks; their values.
void drawMaterialFrames(SheetSurface &s, const document::TLumivex &d);
void drawMaterialValues(SheetSurface &s, const document::TLumivex &d);

} // namespace zv::reports::sokatuhyo_detail
