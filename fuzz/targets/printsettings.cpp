// The print selection ("印刷の選択") and the print settings ("印刷設定") as the user fills
// them, and the report built with what they give.  The input is UTF-8 text, one entry a
// line:
//    0      the design's stored print choice text (IChoicePrintData);
//    1      clicks in the print selection: each character ticks or clears the box of its
//           code modulo 30 (plus 1), "+" is "全てつける" and "-" "全てはずす";
//    2 .. 7 the texts typed into the six shift and zoom boxes;
//    8      the font typed into the font box;
//    9 ..16 values the settings file already holds for the eight stored shifts and zooms.
// The selection must store flags that read back the same; the settings form, shown again,
// must show the positions it saved, within their ranges; the report of a small design
// with the chosen parts, font and shifts is built on both renderers and every page
// painted (the full design's report takes seconds an input, see the report target).
#include "fuzzdesign.h"
#include "fuzzenv.h"

#include "mainwindow/printselection.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "platform/error.h"
#include "platform/previewdocument.h"
#include "reports/printersettings.h"
#include "reports/reportcontext.h"
#include "reports/reportdriver.h"
#include "support/usersettings.h"

using namespace zv;

namespace {

const QStringList kStoredValues = {QStringLiteral("hin_prnleft2"),     QStringLiteral("hin_prntop2"),
                                   QStringLiteral("hin_prnZoomX2"),    QStringLiteral("hin_prnZoomY2"),
                                   QStringLiteral("hin_YohakuX2"),     QStringLiteral("hin_YohakuY2"),
                                   QStringLiteral("hin_YokoYohakuX2"), QStringLiteral("hin_YokoYohakuY2")};

const QStringList kFonts = {reports::DefaultReportFont, QStringLiteral("ＭＳ 明朝"), QStringLiteral("@ＭＳ 明朝"),
                            QStringLiteral("IPAGothic")};

mainwindow::PrintFlags chooseParts(const QStringList &lines)
{
    mainwindow::PrintFlags flags = mainwindow::PrintFlagsOfText(lines.value(0));
    mainwindow::PrintSelectionLogic form;
    form.FormShow(flags);
    for (const QChar ch : lines.value(1)) {
        if (ch == u'+')
            form.checkAll();
        else if (ch == u'-')
            form.uncheckAll();
        else {
            const int box = 1 + ch.unicode() % mainwindow::PrintSelectionLogic::Boxes;
            form.setChecked(box, !form.isChecked(box));
        }
    }
    form.okCommand(flags);
    const QString text = mainwindow::PrintChoiceText(flags);
    ZV_FUZZ_CHECK(text.size() == 31, text);
    ZV_FUZZ_CHECK(mainwindow::PrintFlagsOfText(text) == flags,
                  QStringLiteral("the stored choice reads back otherwise"));
    for (int box = 1; box <= mainwindow::PrintSelectionLogic::Boxes; ++box)
        ZV_FUZZ_CHECK(flags[static_cast<size_t>(box)] == form.isChecked(box),
                      QStringLiteral("box %1 was stored otherwise").arg(box));
    return flags;
}

std::array<int, reports::PrinterSetLogic::UpDownCount> positions(const reports::PrinterSetLogic &form)
{
    std::array<int, reports::PrinterSetLogic::UpDownCount> p{};
    for (int i = 1; i <= reports::PrinterSetLogic::UpDownCount; ++i)
        p[static_cast<size_t>(i - 1)] = form.position(i);
    return p;
}

void paintAll(int pages, const std::function<const platform::PreviewPage &(int)> &page)
{
    for (int i = 0; i < pages; ++i)
        ZV_FUZZ_CHECK(!platform::renderPageImage(page(i), 12).isNull(), QStringLiteral("a page did not paint"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split(u'\n');
    for (int i = 0; i < kStoredValues.size(); ++i)
        if (!lines.value(9 + i).isEmpty())
            support::WriteRegString(kStoredValues[i], lines.value(9 + i));

    reports::ReportContext ctx;
    try {
        ctx.PrintCheck = chooseParts(lines);

        reports::PrinterSetLogic form;
        form.FormShow(kFonts);
        for (int i = 1; i <= reports::PrinterSetLogic::UpDownCount; ++i)
            if (!lines.value(1 + i).isEmpty())
                form.setEditText(i, lines.value(1 + i));
        if (!lines.value(8).isEmpty())
            form.ComboBox2.text = lines.value(8);
        form.PrintButtonClick();
        const auto saved = positions(form);
        ctx.Fontmei = form.reportFont();
        ctx.ShiftRight = form.shiftRight();
        ctx.ShiftDown = form.shiftDown();

        reports::PrinterSetLogic again;
        again.FormShow(kFonts);
        // The landscape shifts are stored twice and the second pair wins on showing, so
        // boxes 1 and 2 come back as saved like every other.
        ZV_FUZZ_CHECK(positions(again) == saved, QStringLiteral("the settings form shows other positions"));
        for (int i = 1; i <= reports::PrinterSetLogic::UpDownCount; ++i) {
            const int p = again.position(i);
            const bool zoom = i == 3 || i == 4;
            ZV_FUZZ_CHECK(zoom ? p >= 1 && p <= 300 : p >= -100 && p <= 100,
                          QStringLiteral("up-down %1 at %2").arg(i).arg(p));
        }
    } catch (const platform::Error &e) {
        return fuzz::refused(e.message());
    }

    document::TLumivex doc = fuzz::sheetDesign();
    try {
        platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
        reports::ReportContext plCtx = ctx;
        reports::buildPreviewReport(pl, doc, plCtx);
        paintAll(pl.PageCount(), [&](int i) -> const platform::PreviewPage & { return pl.Page(i); });

        reports::ReportContext ownCtx = ctx;
        ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
        ownpreview::buildOwnPreviewReport(window, doc, ownCtx);
        paintAll(window.PrevX1.PageCount(),
                 [&](int i) -> const platform::PreviewPage & { return window.PrevX1.Page(i); });
    } catch (const platform::Error &e) {
        fuzz::checkFailed("report", __FILE__, __LINE__,
                          QStringLiteral("the print settings stopped the report: ") + e.message());
    }
    return 0;
}
