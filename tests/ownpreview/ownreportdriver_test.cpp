#include "ownpreview/ownreportdriver.h"

#include "document/lumivex.h"
#include "ownpreview/forms/makepreview.h"
#include "ownpreview/forms/prevgamen.h"
#include "ownpreview/prevgamen.h"
#include "ownpreviewfixture.h"
#include "platform/forms/modalform.h"
#include "platform/previewdocument.h"
#include "reports/printerfake.h"
#include "reports/printersettings.h"
#include "reports/reportdriver.h"
#include "reports/sheetsurface.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv;
using ownpreview::PrevgamenLogic;
using platform::PreviewOp;
using reports::SectionRow;

namespace {

// The catalogue with every sheet drawing a marker "S<row>.<sheet>" at its place.
std::vector<SectionRow> markerCatalogue()
{
    std::vector<SectionRow> rows = reports::reportCatalogue();
    for (SectionRow &row : rows)
        for (std::size_t i = 0; i < row.sheets.size(); ++i) {
            const QString marker = QStringLiteral("S%1.%2").arg(row.number).arg(i);
            row.sheets[i].draw = [marker](reports::ReportRun &r, reports::SectionPlace &p) {
                r.PL.text(marker, reports::Align::Left, p.X, p.Y, p.X + 5, p.Y + 0.4);
            };
        }
    return rows;
}

reports::ReportContext context(const std::vector<int> &flags)
{
    reports::ReportContext ctx;
    for (int f : flags)
        ctx.PrintCheck[static_cast<std::size_t>(f)] = true;
    return ctx;
}

// The page (from 0) of each marker text, in page order.
template <typename Pages> std::vector<std::pair<QString, int>> markersByPage(const Pages &pageAt, int count)
{
    std::vector<std::pair<QString, int>> out;
    for (int i = 0; i < count; ++i)
        for (const QString &t : pageAt(i).texts())
            out.emplace_back(t, i);
    return out;
}

class OwnReportDriver : public ::testing::Test {
protected:
    FakePrinters printers{{"レーザー", "インクジェット", "事務所"}, "レーザー"};
    ownpreview::testing::ScriptedPrinterGuard guard;
    PrevgamenLogic window{platform::TextMetrics::Synthetic};
    document::TLumivex doc;
};

// The set-up: job title, zoom 60, the frame in PenWidth(10) at 1 cm plus the shifts
// read as whole millimetres, the printer of the list's index, page 1 of 1 shown.
TEST_F(OwnReportDriver, SetUpFrameOriginAndPageSelector)
{
    struct Case {
        QString right, down;
        int marginLeft, marginTop;
        QPoint frameCorner; // device pixels at 600 dpi
    };
    const Case cases[] = {
        {"", "", 0, 0, {236, 236}},
        {"2.5", "abc", 0, 0, {236, 236}}, // not whole numbers: 0 mm
        {"20", "5", -20, -5, {708, 354}}, // -3.0 and -1.5 cm
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.right.toStdString());
        reports::ReportContext ctx = context({});
        ctx.ShiftRight = c.right;
        ctx.ShiftDown = c.down;
        ownpreview::buildOwnPreviewReport(window, doc, ctx, 2);
        ownpreview::TPrevX &prev = window.PrevX1;
        EXPECT_EQ(prev.MarginLeft(), c.marginLeft);
        EXPECT_EQ(prev.MarginTop(), c.marginTop);
        ASSERT_EQ(prev.PageCount(), 1);
        const auto lines = prev.Page(0).opsOf(PreviewOp::Line);
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0]->points[0], c.frameCorner);
        EXPECT_EQ(lines[0]->pen.width, 6);
        EXPECT_EQ(lines[0]->points[1].x() - lines[0]->points[0].x(), 3992); // 16.9 cm
        EXPECT_EQ(prev.Title(), "マーシャル試験一覧表");
        EXPECT_EQ(prev.ZoomScale(), 60);
        EXPECT_EQ(window.Edit1, "1");
        EXPECT_EQ(window.UpDownMax, 1);
        EXPECT_EQ(guard.printer->selectedName, "事務所");
        EXPECT_EQ(prev.Canvas(), nullptr);
    }
}

// Both drivers walk one catalogue: every selection puts the same sections on the same
// pages, the frame-only pages dropped alike.
TEST_F(OwnReportDriver, SectionsLandOnTheSamePagesAsOnThePreviewComponent)
{
    const std::vector<std::vector<int>> selections = {
        {},
        {1},
        {1, 20},
        {20},
        {1, 23, 7},
        {23, 26}, // a 25.5 cm section after the flow sheet: no empty page left between
        {15, 16, 18, 19},
        {2, 3, 4, 5, 6, 24, 25, 26, 27, 28, 29, 7, 22, 30, 9, 21, 10, 11, 12, 13, 14, 15, 16, 18, 19},
    };
    const std::vector<SectionRow> rows = markerCatalogue();
    for (const std::vector<int> &flags : selections) {
        SCOPED_TRACE(::testing::PrintToString(flags));
        reports::ReportContext ownCtx = context(flags);
        ownpreview::buildOwnPreviewReport(window, doc, ownCtx, -1, rows);
        reports::ReportContext plCtx = context(flags);
        platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
        reports::buildPreviewReport(pl, doc, plCtx, rows);

        ownpreview::TPrevX &prev = window.PrevX1;
        ASSERT_EQ(prev.PageCount(), pl.PageCount());
        EXPECT_EQ(markersByPage(
                      [&](int i) -> const auto & { return prev.Page(i); }, prev.PageCount()),
                  markersByPage(
                      [&](int i) -> const auto & { return pl.Page(i); }, pl.PageCount()));
        EXPECT_EQ(window.UpDownMax, prev.PageCount());
    }
}

// Without a printer the report is still built, for a 600 dpi A4 page.
TEST_F(OwnReportDriver, WithoutAPrinterThePreviewIsStillBuilt)
{
    guard.printer->installed = false;
    reports::ReportContext ctx = context({1});
    ownpreview::buildOwnPreviewReport(window, doc, ctx, -1, markerCatalogue());
    ASSERT_EQ(window.PrevX1.PageCount(), 1);
    EXPECT_EQ(window.PrevX1.Page(0).size, QSize(4961, 7016));
    EXPECT_THROW(window.Button3Click(), ownpreview::EPrevError);
}

int openPreviewWindows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<ownpreview::forms::TfPrevgamen *>(w))
            ++n;
    return n;
}

// MakePreview: mode 0 shows the window modally, any other mode prints every page; the
// window is gone afterwards, also when a sheet or the printer fails.
TEST_F(OwnReportDriver, MakePreviewShowsOrPrintsAndAlwaysReleasesTheWindow)
{
    const std::vector<SectionRow> rows = markerCatalogue();
    {
        platform::forms::ScriptedModals modals;
        int shownPages = 0;
        modals.push([&](QDialog &d) {
            auto &w = dynamic_cast<ownpreview::forms::TfPrevgamen &>(d);
            shownPages = w.PrevX1().PageCount();
            return 1;
        });
        reports::ReportContext ctx = context({1, 23});
        ownpreview::forms::MakePreview(0, doc, ctx, -1, nullptr, rows);
        EXPECT_EQ(modals.shown(), QStringList{"fPrevgamen"});
        EXPECT_EQ(guard.printer->selectedName, "レーザー"); // the default printer
        EXPECT_EQ(shownPages, 2);
        EXPECT_TRUE(guard.printer->jobs.empty());
    }
    EXPECT_EQ(openPreviewWindows(), 0);

    reports::ReportContext ctx = context({1, 23});
    ownpreview::forms::MakePreview(1, doc, ctx, -1, nullptr, rows);
    ASSERT_EQ(guard.printer->jobs.size(), 1u);
    EXPECT_EQ(guard.printer->jobs[0].size(), 2u);
    EXPECT_EQ(guard.printer->titles, QStringList{"マーシャル試験一覧表"});
    EXPECT_EQ(openPreviewWindows(), 0);

    std::vector<SectionRow> failing = rows;
    for (SectionRow &row : failing)
        if (row.number == 3)
            row.sheets[0].draw = [](reports::ReportRun &, reports::SectionPlace &) {
                throw std::runtime_error("sheet failed");
            };
    EXPECT_THROW(ownpreview::forms::MakePreview(0, doc, ctx, -1, nullptr, failing), std::runtime_error);
    EXPECT_EQ(openPreviewWindows(), 0);

    // A printer index outside the list is refused before anything is built.
    EXPECT_THROW(ownpreview::forms::MakePreview(0, doc, ctx, 3, nullptr, rows), platform::Error);
    EXPECT_EQ(openPreviewWindows(), 0);

    guard.printer->installed = false;
    EXPECT_THROW(ownpreview::forms::MakePreview(1, doc, ctx, -1, nullptr, rows), ownpreview::EPrevError);
    EXPECT_EQ(openPreviewWindows(), 0);
}

} // namespace
