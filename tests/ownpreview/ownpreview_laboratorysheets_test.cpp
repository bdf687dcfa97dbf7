#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/prevx.h"
#include "ownpreviewfixture.h"
#include "platform/previewdocument.h"
#include "reports/design/genbasheets.h"
#include "reports/design/goseiryudosheet.h"
#include "reports/design/marshallsheet.h"
#include "reports/design/rironmitudosheet.h"
#include "reports/design/zairyoseijosheet.h"
#include "reports/previewsurface.h"
#include "reports/reportfixture.h"
#include "reports/testsheets/resultsheets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zv;
using platform::PreviewOp;
using platform::PreviewPage;

namespace {

// Every text of a page joined, blanks dropped: the renderers may split a text into
// pieces differently (a squeezed line, a column of characters), and the own preview
// writes some values without their trailing blank.
QString allText(const PreviewPage &page)
{
    QString s;
    for (const PreviewOp *op : page.opsOf(PreviewOp::Text))
        for (const auto &run : op->runs)
            s += run.text;
    s.remove(QLatin1Char(' '));
    return s;
}

// A surface that passes everything on and keeps the texts the sheet asked for, so the
// two renderers' sheets compare by what the sheet wrote (the charts inside them draw on
// the canvas at each renderer's resolution and choose their own scale steps).
class TextLog final : public reports::SheetSurface {
public:
    explicit TextLog(reports::SheetSurface &s) : m(s) {}
    QStringList texts;

    reports::Renderer renderer() const override { return m.renderer(); }
    void text(const QString &t, int mode, double x1, double y1, double x2, double y2, int v) override
    {
        log(t);
        m.text(t, mode, x1, y1, x2, y2, v);
    }
    void wrappedText(const QString &t, int mode, double x1, double y1, double x2, double y2, int v) override
    {
        log(t);
        m.wrappedText(t, mode, x1, y1, x2, y2, v);
    }
    void rect(double a, double b, double c, double d) override { m.rect(a, b, c, d); }
    void line(double a, double b, double c, double d) override { m.line(a, b, c, d); }
    void circle(double a, double b, double c) override { m.circle(a, b, c); }
    void setFontName(const QString &n) override { m.setFontName(n); }
    QString fontName() const override { return m.fontName(); }
    void setFontSize(double p) override { m.setFontSize(p); }
    double fontSize() const override { return m.fontSize(); }
    void setFontStyle(platform::FontStyles st) override { m.setFontStyle(st); }
    platform::FontStyles fontStyle() const override { return m.fontStyle(); }
    void setFontColor(platform::BgrColor c) override { m.setFontColor(c); }
    void setPenWidth(reports::PenWidths w) override { m.setPenWidth(w); }
    void setPenStyle(platform::PenStyle st) override { m.setPenStyle(st); }
    void setPenColor(platform::BgrColor c) override { m.setPenColor(c); }
    void setBrushColor(platform::BgrColor c) override { m.setBrushColor(c); }
    void setBrushStyle(platform::BrushStyle st) override { m.setBrushStyle(st); }
    double textWidth(const QString &t) override { return m.textWidth(t); }
    double textHeight(const QString &t) override { return m.textHeight(t); }
    double fitFontSize(const QString &t, double w) override { return m.fitFontSize(t, w); }
    platform::Canvas &canvas() override { return m.canvas(); }
    int unitsPerInch() const override { return m.unitsPerInch(); }
    platform::CanvasRect deviceRect(double a, double b, double c, double d) override { return m.deviceRect(a, b, c, d); }
    int paperToDeviceX(double c) override { return m.paperToDeviceX(c); }
    int paperToDeviceY(double c) override { return m.paperToDeviceY(c); }
    float originOffsetX() const override { return m.originOffsetX(); }
    float originOffsetY() const override { return m.originOffsetY(); }
    void drawImage(const platform::CanvasRect &r, const QImage &i) override { m.drawImage(r, i); }
    void drawPictureFile(const platform::CanvasRect &r, const QString &f) override { m.drawPictureFile(r, f); }
    void newPage() override { m.newPage(); }
    int pageCount() const override { return m.pageCount(); }

private:
    void log(QString t)
    {
        t.remove(QLatin1Char(' '));
        if (!t.isEmpty())
            texts << t;
    }
    reports::SheetSurface &m;
};

struct Renderers {
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::PreviewSurface plSurface{pl};
    ownpreview::TPrevX prev{platform::TextMetrics::Synthetic};
    ownpreview::OwnPreviewSurface ownSurface{prev};

    Renderers()
    {
        pl.BeginDoc();
        pl.SetPrintMargins(-1.0f, -1.0f);
        prev.BeginDoc();
        ownSurface.setPrintMargins(-1.0f, -1.0f);
    }
};

using Draw = std::function<void(reports::ReportRun &)>;

// The gradation, density, Marshall, hot-bin, site mix and result sheets of the full
// design print the same texts in the same order on both renderers.
TEST(OwnPreviewLaboratorySheets, SameTextsOnBothRenderers)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    const std::pair<const char *, Draw> sheets[] = {
        {"materials", [](auto &r) { reports::PrintHaisuiseiSitunaiHaigo(r, 1, 1, 1, 0.2, 1.5); }},
        {"trial proportions", [](auto &r) { reports::PrintHaisuiSeiGoseiRyudo(r, 2, 2, 2, 0.2, 0.5); }},
        {"trial gradations chart", [](auto &r) { reports::PrintHaisuiSeiGoseiRyudoGraph(r, 2, 3, 2, 0.2, 0.5); }},
        {"decided proportions", [](auto &r) { reports::PrintHaisuiseiKetteiHaigoritu(r, 9, 8, 10, 0.2, 0.5); }},
        {"hot bins", [](auto &r) { reports::PrintHaisuiseiHotBinSeijo(r, 1, 1, 1, 0.2, 2.0); }},
        {"site mix", [](auto &r) { reports::PrintHaisuiseiGenbaHaigo(r, 2, 2, 1, 0.2, 0.5); }},
        {"theoretical density", [](auto &r) { reports::PrintHaisuiseiRironMitudo(r, 4, 5, 0.2, 0.5); }},
        {"set binder density", [](auto &r) { reports::PrintHaisuiseiSetteiAsSitunaiHaigo(r, 10, 9, 0.2, 0.5); }},
        {"Marshall", [](auto &r) { reports::PrintHaisuiseiSetteiAsMrs(r, 1, 1, 1, 0.2, 0.5); }},
        {"plant Marshall", [](auto &r) { reports::PrintHaisuiseiPlantMrs(r, 1, 1, 0.2, 0.5); }},
        {"drain-down results", [](auto &r) { reports::PrintHaisuiseiSikenKekkaDare(r, 3, 4, 3, 0.2, 0.5); }},
        {"Cantabro results", [](auto &r) { reports::PrintHaisuiseiSikenKekkakantaburo(r, 5, 6, 6, 0.2, 0.5); }},
        {"correlation",
         [](auto &r) {
             double y = 0.5;
             reports::PrintHaisuiseiSikenKekkakantaburoGraph(r, 6, 7, 6, 0.2, y);
         }},
        {"decision", [](auto &r) { reports::PrintHaisuiseiSikenKekkaKetteiKonkyozu(r, 7, 7, 9, 0.2, 0.5); }},
        {"decided mix", [](auto &r) { reports::PrintHaisuiseiSikenKekkaKetteiHaigo(r, 8, 7, 10, 0.2, 0.5); }},
        {"statements",
         [](auto &r) {
             reports::PrintHaisuiseiSikenKekkaTeionKantaburo(r, 11, 8, 0.2, 0.5);
             reports::PrintHaisuiseiSikenKekkaTousui(r, 12, 8, 0.2, 4.0);
             reports::PrintHaisuiseiSikenKekkaWheelTracking(r, 13, 0.2, 8.0);
             reports::PrintHaisuiseiSikenKekkaLabeling(r, 14, 0.2, 12.0);
             reports::PrintHaisuiseiSintoSuiSiken(r, 15, 0.2, 16.0);
             reports::PrintHaisuiseiSikenKekkaSonota(r, 16, 9, 0.2, 20.0);
         }},
    };
    for (const auto &[name, draw] : sheets) {
        SCOPED_TRACE(name);
        Renderers b;
        TextLog plLog(b.plSurface), ownLog(b.ownSurface);
        reports::ReportRun plRun{plLog, f.doc, f.ctx};
        reports::ReportRun ownRun{ownLog, f.doc, f.ctx};
        draw(plRun);
        draw(ownRun);
        EXPECT_GT(plLog.texts.size(), 5);
        EXPECT_EQ(ownLog.texts, plLog.texts);
        EXPECT_FALSE(allText(b.prev.Page(0)).isEmpty());
    }
}

// The Marshall form's pens: PenWidth 5 for the eight heavy rules (0.3 mm on the preview
// component), PenWidth 2 for the rest (0.2 mm): 3 and 1 pixels at 600 dpi.
TEST(OwnPreviewLaboratorySheets, MarshallFormPens)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    Renderers b;
    reports::ReportRun ownRun{b.ownSurface, f.doc, f.ctx};
    reports::PrintHaisuiseiSetteiAsMrs(ownRun, 1, 1, 1, 0.2, 0.5);
    int heavy = 0, thin = 0, other = 0;
    for (const PreviewOp *op : b.prev.Page(0).opsOf(PreviewOp::Line)) {
        if (op->pen.width == 3)
            ++heavy;
        else if (op->pen.width == 1)
            ++thin;
        else
            ++other;
    }
    EXPECT_EQ(heavy, 8);
    EXPECT_GT(thin, 40);
    EXPECT_EQ(other, 0);
}

} // namespace
