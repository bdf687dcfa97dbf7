// The full design with stored values that are no number in the places the printed sheets
// work results out from, as report-unreadable.pdf and ownpreview-unreadable.pdf beside the
// test program for a person to look at: the stored texts printed as they are, nothing
// worked out from them, on both renderers.
#include "ownpreview/ownpreviewexport.h"
#include "ownpreview/ownreportdriver.h"
#include "ownpreview/prevgamen.h"
#include "ownpreviewfixture.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "reports/reportdriver.h"
#include "reports/reportfixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace zv;

constexpr std::size_t e13 = 8, e236 = 11;

void storeValuesThatAreNoNumber(document::TLumivex &doc)
{
    auto &rec = doc.IHaigosekkei;
    doc.Shinkotsuzai[4].RyudoD[e13] = QStringLiteral("x");          // a material passing
    rec.GoseiRyudo[0][e236] = QStringLiteral("x");                  // a combined passing at 2.36 mm
    rec.DareSiken[0].SikenData[1].Dare[5] = QStringLiteral("x");    // a mean drain-down
    rec.MitudoSiken_Data[0][0].Jitsumitsu[0] = QStringLiteral("-"); // a specimen density
    rec.SaiyoHaigoritu[0] = QStringLiteral("x");                    // an adopted proportion
}

TEST(UnreadablePages, WritesTheFullDesignWithValuesThatAreNoNumberOnBothRenderers)
{
    ownpreview::testing::ScriptedPrinterGuard guard;
    FullDesignFixture f;
    storeValuesThatAreNoNumber(f.doc);

    platform::PreviewDocument pl;
    reports::buildPreviewReport(pl, f.doc, f.ctx);
    ASSERT_GE(pl.PageCount(), 2);
    const QString report = zv::testing::artifactPath(QStringLiteral("report-unreadable.pdf"));
    platform::writePdf(pl, report);
    EXPECT_GT(QFileInfo(report).size(), 0);

    ownpreview::PrevgamenLogic window;
    ownpreview::buildOwnPreviewReport(window, f.doc, f.ctx);
    ASSERT_GE(window.PrevX1.PageCount(), 2);
    const QString own = zv::testing::artifactPath(QStringLiteral("ownpreview-unreadable.pdf"));
    ownpreview::writeOwnPreviewPdf(window.PrevX1, own);
    EXPECT_GT(QFileInfo(own).size(), 0);
}

} // namespace
