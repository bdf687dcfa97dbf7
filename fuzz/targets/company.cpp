// The company details of the report's cover: the data folder's "PLANT.XML" (its texts and
// its logo in Base64) or, without that file, the logo picture named in the settings
// ("KagamiLogoPath").  The first byte of the input chooses which file the rest becomes:
// even bytes "PLANT.XML", odd ones the logo file, named ".bmp", ".png", ".jpg" or ".gif" by
// the byte's next two bits (the picture is read by its content, whatever the name says).
// The cover is built on both renderers and painted.  A "PLANT.XML" the cover cannot use
// is reported to the user and the cover is drawn without it, so there is always a page;
// likewise a logo file that is no picture is said once and left out.  A report stopped
// by either, or a cover that says more than one thing, is a finding.
#include "fuzzenv.h"

#include "document/lumivex.h"
#include "fuzzdesign.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/previewdocument.h"
#include "reports/reportcontext.h"
#include "reports/reportdriver.h"
#include "support/usersettings.h"

#include <QDate>

#include <functional>

using namespace zv;

namespace {

// Only the cover.
reports::ReportContext coverOnly()
{
    reports::ReportContext ctx;
    ctx.PrintCheck[1] = true;
    return ctx;
}

void paintAll(int pages, const std::function<const platform::PreviewPage &(int)> &page)
{
    ZV_FUZZ_CHECK(pages >= 1, QStringLiteral("the cover has no page"));
    for (int i = 0; i < pages; ++i)
        ZV_FUZZ_CHECK(!platform::renderPageImage(page(i), 12).isNull(), QStringLiteral("a page did not paint"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    fuzz::FuzzDialogs &dialogs = fuzz::beginInput();
    const QByteArray file = fuzz::inputBytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        fuzz::writeFile(fuzz::dataFile(QStringLiteral("PLANT.XML")), file);
    } else {
        static const char *const suffixes[] = {"bmp", "png", "jpg", "gif"};
        const QString logo = fuzz::dataFile(QStringLiteral("logo.") + QLatin1String(suffixes[(data[0] >> 1) % 4]));
        fuzz::writeFile(logo, file);
        support::WriteRegString(QStringLiteral("KagamiLogoPath"), logo);
    }
    document::TLumivex doc = fuzz::sheetDesign();
    doc.Hiduke = platform::dateTimeOf(QDate(2024, 4, 1));
    doc.IComInfo.ICompName = QStringLiteral("設計の会社");

    // Neither file stops the report; what the cover cannot use it says once per build.
    const auto saysAtMostOnce = [&dialogs](int before) {
        ZV_FUZZ_CHECK(dialogs.calls - before <= 1,
                      QStringLiteral("the cover said %1 things").arg(dialogs.calls - before));
    };
    try {
        int before = dialogs.calls;
        reports::ReportContext plCtx = coverOnly();
        platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
        reports::buildPreviewReport(pl, doc, plCtx);
        saysAtMostOnce(before);
        paintAll(pl.PageCount(), [&](int i) -> const platform::PreviewPage & { return pl.Page(i); });

        before = dialogs.calls;
        reports::ReportContext ownCtx = coverOnly();
        ownpreview::PrevgamenLogic window(platform::TextMetrics::Synthetic);
        ownpreview::buildOwnPreviewReport(window, doc, ownCtx);
        saysAtMostOnce(before);
        paintAll(window.PrevX1.PageCount(),
                 [&](int i) -> const platform::PreviewPage & { return window.PrevX1.Page(i); });
    } catch (const platform::Error &e) {
        fuzz::checkFailed("report", __FILE__, __LINE__,
                          (data[0] % 2 == 0 ? QStringLiteral("a broken PLANT.XML stopped the report: ")
                                            : QStringLiteral("a logo file stopped the report: ")) +
                              e.message());
    }
    return 0;
}
