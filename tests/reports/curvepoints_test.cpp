#include "document/designsession.h"
#include "harness/goldenpages.h"
#include "harness/gridtyping.h"
#include "labtests/forms/dareshikenform.h"
#include "labtests/kantaburosiken.h"
#include "platform/forms/modalform.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "platform/previewdocument.h"
#include "platform/previewexport.h"
#include "platform/xmldocument.h"
#include "reportfixture.h"
#include "reports/reportdriver.h"
#include "reports/testsheets/kantaburograph.h"
#include "support/textvalues.h"

#include <QDialog>
#include <QFileInfo>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace zv;
using L = labtests::DareShikenLogic;

// The full design with the drain-down sheet of the upper gradation edited as a user
// does it: the container after the test (④) of specimens 1 to 3 typed anew, so that the
// mean loss rate at 4.0 % binder goes from 0.05 to 1.87 %, and the sheet left with
// "次へ >".  The curve point stored for that page sat on 0.05.
class EditedDrainDown {
public:
    EditedDrainDown()
    {
        document::session().CurrentDoc = &f.doc;
        labtests::forms::TfDareShiken sheet;
        sheet.setNumber(2);
        platform::forms::ScriptedModals modals;
        modals.push([](QDialog &d) {
            d.show();
            auto *view = d.findChild<platform::forms::StringGridView *>(QStringLiteral("SS1"));
            if (!view)
                return platform::modalresult::Cancel;
            const char *after[] = {"371.1", "372.8", "374.5"};
            for (int j = 0; j < 3; ++j)
                gridtyping::typeAndEnter(*view, L::ColBat, L::firstRow(0) + j, QString::fromLatin1(after[j]));
            return platform::forms::ScriptedModals::clickButton(QStringLiteral("BitBtn3"))(d);
        });
        result = sheet.showModal();
    }
    ~EditedDrainDown() { document::session().CurrentDoc = nullptr; }
    EditedDrainDown(const EditedDrainDown &) = delete;
    EditedDrainDown &operator=(const EditedDrainDown &) = delete;

    const document::TIDareSiken &upper() const { return f.doc.IHaigosekkei.DareSiken[2]; }

    FullDesignFixture f;
    int result = platform::modalresult::None;
};

// The index of the first page with a text operation of that text (-1: none).
int pageWith(const platform::PreviewDocument &pl, const QString &text)
{
    for (int i = 0; i < pl.PageCount(); ++i)
        if (pl.Page(i).texts().contains(text))
            return i;
    return -1;
}

// The first line where two recorded pages differ, with both versions ("" when none).
std::string firstDifference(const platform::PreviewPage &a, const platform::PreviewPage &b)
{
    const QStringList x = zv::testing::describePage(a, zv::testing::GoldenUnits::Millimetres);
    const QStringList y = zv::testing::describePage(b, zv::testing::GoldenUnits::Millimetres);
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const QString l = x.value(i, QStringLiteral("(none)")), r = y.value(i, QStringLiteral("(none)"));
        if (l != r)
            return QStringLiteral("line %1:\n  printed  %2\n  expected %3").arg(i + 1).arg(l, r).toStdString();
    }
    return {};
}

const QString kUpperSheet = QStringLiteral("ダレ試験（上方粒度）");
const QString kCorrelation = QStringLiteral("6）ダレ試験・低温カンタブロ試験及び空隙率における相関図");

// After the edit the stored curve point of the page is its new mean: in the design, in
// the saved file's "グラフ座標", and on the printed drain-down sheet and correlation
// chart, which are drawn as from a design whose curve points are the measured points.
TEST(DrainDownCurveTest, ChangedMeanMovesItsCurvePointIntoFileAndPrint)
{
    EditedDrainDown e;
    ASSERT_EQ(e.result, platform::modalresult::Ok);
    const document::TIDareSiken &D = e.upper();
    ASSERT_EQ(D.SikenData[0].Dare[5], QStringLiteral("1.87"));
    EXPECT_EQ(D.GraphPosX[0], 4.0);
    EXPECT_EQ(D.GraphPosY[0], 1.87);
    EXPECT_EQ(D.GraphPosY[1], 0.09); // the other pages keep theirs

    const QString name = FullDesignFixture::designName();
    e.f.doc.PutData(name);
    const platform::XmlDocument file = platform::XmlDocument::load(e.f.folder.filePath(name + QStringLiteral(".KGoz")));
    const QDomElement test = file.documentElement().elementsByTagName(QStringLiteral("ダレ試験3")).at(0).toElement();
    EXPECT_EQ(test.firstChildElement(QStringLiteral("グラフ座標X1")).text(), QStringLiteral("4"));
    EXPECT_EQ(test.firstChildElement(QStringLiteral("グラフ座標Y1")).text(), QStringLiteral("1.87"));

    // The design read back from its file, printed as it is and with every curve point
    // of the upper gradation put on its measured point.
    document::TLumivex saved = document::TLumivex::Opened(name);
    document::TLumivex onPoints = saved;
    auto &upper = onPoints.IHaigosekkei.DareSiken[2];
    for (size_t i = 0; i < 5; ++i) {
        upper.GraphPosX[i] = support::CleanStrToFloat(upper.SikenData[i].AsRyo);
        upper.GraphPosY[i] = support::CleanStrToFloat(upper.SikenData[i].Dare[5]);
    }
    ASSERT_EQ(upper.GraphPosY[0], 1.87);
    platform::PreviewDocument printed(platform::TextMetrics::Synthetic), expected(platform::TextMetrics::Synthetic);
    reports::ReportContext ctx1 = e.f.ctx, ctx2 = e.f.ctx;
    reports::buildPreviewReport(printed, saved, ctx1);
    reports::buildPreviewReport(expected, onPoints, ctx2);
    for (const QString &page : {kUpperSheet, kCorrelation}) {
        SCOPED_TRACE(page.toStdString());
        const int i = pageWith(printed, page);
        ASSERT_GE(i, 0);
        ASSERT_EQ(pageWith(expected, page), i);
        EXPECT_EQ(firstDifference(printed.Page(i), expected.Page(i)), "");
    }
    // The table prints the new mean (right-aligned with a trailing blank).
    EXPECT_TRUE(printed.Page(pageWith(printed, kUpperSheet)).texts().contains(QStringLiteral("1.87 ")));
}

// The edited drain-down sheet as draindown-changed.pdf beside the test program, for a
// person to see the curve pass through the new mean.
TEST(DrainDownCurveTest, WritesTheChangedSheetForALook)
{
    EditedDrainDown e;
    ASSERT_EQ(e.result, platform::modalresult::Ok);
    platform::PreviewDocument pl;
    reports::buildPreviewReport(pl, e.f.doc, e.f.ctx);
    const int page = pageWith(pl, kUpperSheet);
    ASSERT_GE(page, 0);
    for (int i = pl.PageCount() - 1; i >= 0; --i)
        if (i != page)
            pl.RemovePage(i);
    const QString file = zv::testing::artifactPath(QStringLiteral("draindown-changed.pdf"));
    platform::writePdf(pl, file);
    EXPECT_GT(QFileInfo(file).size(), 0);
}

// The Cantabro sheet of the upper gradation edited (the masses after the test at 4.5 %
// binder) and left with "次へ＞": the report's Cantabro chart draws its curve through the
// measured points, the new mean loss included, as the fixture's curve points sat on them.
TEST(CantabroCurveTest, ChangedLossMovesItsCurvePointIntoTheReportChart)
{
    FullDesignFixture f;
    labtests::KantaburoSikenLogic sheet(&f.doc);
    sheet.Number = 2;
    sheet.formShown();
    const QString before = sheet.SS1().cell(labtests::kantaburo::colSonsituryo, labtests::kantaburo::resultRow(0));
    for (int j = 0; j < document::SpecimenCount; ++j)
        sheet.SS1().setCell(labtests::kantaburo::colSikengoKuchu, labtests::kantaburo::firstSpecimenRow(0) + j,
                            QStringLiteral("700.0"));
    sheet.editingDone();
    sheet.nextCommand();

    const document::TIKantaburoSiken &t = f.doc.IHaigosekkei.KantaburoSiken[2];
    ASSERT_NE(t.SikenData[0].HeikinSonsituryo, before);
    const reports::KantaburoChart c = reports::KantaburoChartOf(f.doc.IHaigosekkei, 2);
    ASSERT_EQ(c.Count, 3);
    EXPECT_EQ(c.PVal[0].Y, support::SafeStrToFloat(t.SikenData[0].HeikinSonsituryo));
    for (int i = 0; i < c.Count; ++i)
        EXPECT_EQ(c.TVal[size_t(i)], c.PVal[size_t(i)]) << i;
}

} // namespace
