#pragma once

// Centimetre drawing on the preview component (PrintTextPL, PrintRectPL, FitFontSizePL,
// ...), offset by the document's PrintMarginX/PrintMarginY.  Their twins on a printer
// canvas are in support/printerdrawing.h; the report reaches both only through
// reports::SheetSurface.

#include "platform/canvas.h"

#include <QString>

#include <cstdint>

namespace zv::platform {
class PreviewDocument;
}

namespace zv::support {

// Drawing on the pages of the preview component in centimetres.  Positions are 32-bit
// floats in centimetres from the paper's top-left corner, X to the right and Y down;
// the document's origin offsets (PreviewDocument::PrintMarginX / PrintMarginY, set by
// the report driver for its run) are subtracted in single precision and the result is
// truncated to the page's 0.1 mm units: device X = Trunc((X - PrintMarginX) x 100).  A trailing scale argument R is
// ignored.
//
// Text is drawn in the component's current font and measured character by character
// on its page canvas: the width of a text is the sum of its characters' widths.
//
// Mode: 0 left, 1 centred, 2 right, 3 spread over the box, 4 spread inside a 10 %
// margin, 5 number split at its point (integer part low left, point and fraction high
// right, each fitted to the box).  Vertical: 0 horizontal writing, 1 characters one
// under the other, any other value draws nothing.  Two backslashes in a text break it
// into lines that share the box's height in equal bands.

// X - PrintMarginX and Y - PrintMarginY of the document, in single precision.
float PLMarginX(const platform::PreviewDocument &pl, float x);
float PLMarginY(const platform::PreviewDocument &pl, float y);

// Trunc(X x 100): page units without the margins, for chart rectangles handed to
// routines that draw on the page canvas in its device units.
int CmToPLX(platform::PreviewDocument &pl, double x);
int CmToPLY(platform::PreviewDocument &pl, double y);

// The device rectangle of a box by the conversion rule.
platform::CanvasRect CmRectToPL(platform::PreviewDocument &pl, float x1, float y1, float x2, float y2, float r = 1);

// The outline of a box as four lines in the current pen (MoveTo the top-left corner,
// then LineTo the top-right, bottom-right, bottom-left and top-left corners).
void PrintRectPL(platform::PreviewDocument &pl, float x1, float y1, float x2, float y2, float r = 1);
void PrintLinePL(platform::PreviewDocument &pl, float x1, float y1, float x2, float y2, float r = 1);
// A circle of the given radius in cm: Circle(device CX, device CY, Trunc(2 x radius x 100)).
void PrintCirclePL(platform::PreviewDocument &pl, float cx, float cy, float radius, float r = 1);

// The width of a text in cm: the sum of its characters' widths / 100.
float GetTextWidthPL(platform::PreviewDocument &pl, const QString &text, float r = 1);

// The first font size, going down from the current one in steps of 0.1 pt, at which
// the text fits width (cm), or the first size not above 5 pt.  The current size is
// restored; the caller sets the size it wants.
double FitFontSizePL(platform::PreviewDocument &pl, const QString &text, double width);

// Text in a box; a single line too wide for a horizontal box is squeezed into it.
void PrintTextPL(platform::PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1, float x2,
                 float y2, std::uint8_t vertical, float r = 1);
// Text in a box; a line too wide for a horizontal box is wrapped character by
// character into bands.
void PrintTextWrapPL(platform::PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1,
                     float x2, float y2, std::uint8_t vertical, float r = 1);

// The core text drawer (line breaks, wrapping, vertical writing, the modes) and the
// squeezing drawer behind PrintTextPL.
void PrintTextBoxPL(platform::PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1, float x2,
                    float y2, std::uint8_t vertical);
void PrintTextSqueezePL(platform::PreviewDocument &pl, const QString &text, std::uint8_t mode, float x1, float y1,
                        float x2, float y2, std::uint8_t vertical);

} // namespace zv::support
