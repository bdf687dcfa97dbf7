#pragma once

#include "platform/previewpage.h"

#include <QString>
#include <QStringList>

#include <vector>

// Recorded pages written as text, one line per drawing operation, and compared with the
// copies kept under tests/data/golden/.  A change in what a report draws shows up as a
// difference naming the page, the line and both versions.  With the environment variable
// ZV_UPDATE_GOLDEN=1 the comparison rewrites the kept copies instead.
namespace zv::testing {

// How coordinates are written: millimetres to 0.01 mm (the preview component's pages) or
// whole device pixels (the own preview's pages).
enum class GoldenUnits { Millimetres, Pixels };

// The page as text: a first line with its size and resolution, then one line per
// operation with its coordinates, texts, font (name, size in points, weight), pen (width,
// colour and style; black and solid unwritten) and brush.  Nothing in it depends on
// addresses, hash order or the fonts installed.
QStringList describePage(const platform::PreviewPage &page, GoldenUnits units);

// Compares the pages with tests/data/golden/<renderer>/<layout>.txt (pages separated by
// "=== page N ===" lines) and adds a test failure naming the first differences; with
// ZV_UPDATE_GOLDEN=1 it writes the file instead.
void expectGoldenPages(const QString &renderer, const QString &layout,
                       const std::vector<const platform::PreviewPage *> &pages, GoldenUnits units);

// The pages of a recorded document (the preview component's or the own preview's).
template <class Document> std::vector<const platform::PreviewPage *> pagesOf(const Document &d)
{
    std::vector<const platform::PreviewPage *> out;
    for (int i = 0; i < d.PageCount(); ++i)
        out.push_back(&d.Page(i));
    return out;
}

} // namespace zv::testing
