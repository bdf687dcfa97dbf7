#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "reportfixture.h"
#include "reports/reportdriver.h"
#include "support/usersettings.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The whole report of the full design, every part built so far, as report.pdf beside
// the test program for a person to read.
TEST(ReportPdf, WritesTheFullDesignsReport)
{
    FullDesignFixture f;
    // The cover with its date and the reporter's box.
    zv::support::WriteRegString(QStringLiteral("SeirekiHyouki"), QStringLiteral("2"));
    zv::support::WriteRegString(QStringLiteral("KagamiHoukokusya"), QStringLiteral("True"));
    zv::platform::PreviewDocument pl;
    zv::reports::buildPreviewReport(pl, f.doc, f.ctx);
    ASSERT_GE(pl.PageCount(), 2);
    const QString file = zv::testing::artifactPath(QStringLiteral("report.pdf"));
    zv::platform::writePdf(pl, file);
    EXPECT_GT(QFileInfo(file).size(), 0);
}

} // namespace
