#pragma once

#include "forwardingsurface.h"

#include <QStringList>

#include <vector>

namespace zv::testing {

// A surface that passes everything on and keeps the texts the sheet asked for, so the
// two renderers' sheets compare by what the sheet wrote (the charts inside them draw on
// the canvas at each renderer's resolution and choose their own scale steps).
class TextLog final : public zv::testing::ForwardingSurface {
public:
    explicit TextLog(reports::SheetSurface &s) : ForwardingSurface(s) {}
    // Every text the sheets wrote, blanks dropped, and the page (from 0) it went to.
    QStringList texts;
    std::vector<int> pages;

    void text(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        log(t);
        m.text(t, mode, x1, y1, x2, y2, v);
    }
    void wrappedText(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        log(t);
        m.wrappedText(t, mode, x1, y1, x2, y2, v);
    }

private:
    void log(QString t)
    {
        t.remove(QLatin1Char(' '));
        if (!t.isEmpty()) {
            texts << t;
            pages.push_back(m.pageCount() - 1);
        }
    }
};

} // namespace zv::testing
