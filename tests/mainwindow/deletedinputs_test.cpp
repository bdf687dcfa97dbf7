// A value deleted from a test sheet takes the results computed from it along: the grid,
// the design file written afterwards and the printed test sheet hold none of them.

#include "labtests/draindown_fixture.h"

#include "labtests/dareshiken.h"
#include "labtests/kantaburosiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/tousuisiken.h"
#include "platform/previewdocument.h"
#include "reports/previewsurface.h"
#include "reports/testsheets/laboratorysheets.h"

#include <functional>

namespace zv {
namespace {

using labtests::DareShikenLogic;
using L = DareShikenLogic;
using DeletedInputsTest = DrainDownTest;

// The design written to its file and read back, as the next session sees it.
document::TLumivex savedAndReloaded(const document::TLumivex &doc)
{
    // The name is the key for both halves: PutData stores the design under it, and giving a fresh
    // TLumivex the same name loads it. The checks on the returned object therefore see what went
    // through the file, not what is still in memory.
    doc.PutData(QStringLiteral("削除確認"));
    document::TLumivex reloaded;
    reloaded.setGozaiName(QStringLiteral("削除確認"));
    return reloaded;
}

// The texts of every page printed by `print`, without the blanks that pad the values.
QStringList printed(document::TLumivex &doc, const std::function<void(reports::ReportRun &)> &print)
{
    // Synthetic text metrics are used for the preview document, and BeginDoc comes before the
    // print callback, so the callback can draw straight away. Trimming matters because the callers
    // look for whole strings: " 500.0" would not match "500.0", and a padded stale value would
    // slip past the negative checks.
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    reports::PreviewSurface surface{pl};
    reports::ReportContext ctx;
    reports::ReportRun run{surface, doc, ctx};
    pl.BeginDoc();
    print(run);
    QStringList texts;
    for (int p = 0; p < pl.PageCount(); ++p)
        for (const QString &t : pl.Page(p).texts())
            texts << t.trimmed();
    return texts;
}

// Empties the cells as "削除" of the grid menu does, on the current selection.
void selectCells(platform::StringGrid &g, int col, int row, int cols = 1, int rows = 1)
{
    // Only the selection is set here; the caller then clears it with clearSelectionCells or
    // deleteCommand. The QRect is in cells, not pixels: left is the column, top the row, and width
    // and height count columns and rows, so the defaults select a single cell.
    g.setCurrentCell(col, row);
    g.setSelection(QRect(col, row, cols, rows));
}

TEST_F(DeletedInputsTest, DrainDownSheet)
{
    RecordingSheetGraph chart;
    DareShikenLogic sheet(chart);
    platform::StringGrid &g = sheet.grid();
    const int r = L::firstRow(0);
    g.setCell(L::ColAsRyo, r, QStringLiteral("4.5"));
    const char *masses[2][3] = {{"352.3", "852.3", "354.8"}, {"351.1", "751.1", "352.7"}};
    // The three masses go to offsets 0, 1 and 3 from ColUkezara, because offset 2 is not an input.
    // For the first specimen 852.3 - 352.3 gives a sample of 500.0, 354.8 - 352.3 a residue of
    // 2.5, and 2.5 / 500.0 a result of 0.50 percent. The second gives 1.6 / 400.0 = 0.40, and the
    // mean is 0.45.
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 3; ++k)
            g.setCell(L::ColUkezara + (k == 2 ? 3 : k), r + j, QString::fromLatin1(masses[j][k]));
    sheet.Recalc();
    ASSERT_EQ(g.cell(L::ColDare, r), QStringLiteral("0.50"));
    ASSERT_EQ(g.cell(L::ColDare, r + 1), QStringLiteral("0.40"));
    ASSERT_EQ(g.cell(L::ColDare, L::averageRow(0)), QStringLiteral("0.45"));

    // The first specimen loses its container after the test, the second every mass.
    selectCells(g, L::ColBat, r);
    // Clearing through the grid does not go through the sheet's own delete command, so each
    // deletion here is followed by an explicit Recalc.
    g.clearSelectionCells();
    sheet.Recalc();
    selectCells(g, L::ColUkezara, r + 1, 6, 1);
    g.clearSelectionCells();
    sheet.Recalc();
    // The sample mass needs only the two masses taken before the test, so it must survive while
    // the residue and the result, which need the deleted mass, become empty.
    EXPECT_EQ(g.cell(L::ColSiryo, r), QStringLiteral("500.0"));
    for (int c : {int(L::ColZanryu), int(L::ColDare)})
        EXPECT_EQ(g.cell(c, r), QString()) << c;
    for (int c = L::ColUkezara; c <= L::ColDare; ++c)
        EXPECT_EQ(g.cell(c, r + 1), QString()) << c;
    // With neither specimen giving a result the mean must be empty text, not "0.00" and not the
    // earlier 0.45.
    EXPECT_EQ(g.cell(L::ColDare, L::averageRow(0)), QString());

    sheet.DareSaveToDoc(doc, 0);
    document::TLumivex reloaded = savedAndReloaded(doc);
    // The page is a reference into `reloaded`, which has to stay alive as long as it is used.
    // Index 0 and 1 of its arrays are the first and second specimen.
    const document::TIDareSikenData &page = reloaded.IHaigosekkei.DareSiken[0].SikenData[0];
    EXPECT_EQ(page.Siryo[0], QStringLiteral("500.0"));
    EXPECT_EQ(page.Zanryu[0], QString());
    EXPECT_EQ(page.Dare[0], QString());
    EXPECT_EQ(page.Siryo[1], QString());
    EXPECT_EQ(page.Dare[1], QString());
    EXPECT_EQ(page.Dare[5], QString());

    // Printing starts from the reloaded design, so a stale value that survived in the file would
    // also show up on paper.
    const QStringList texts = printed(reloaded, [](reports::ReportRun &run) {
        reports::PrintHaisuiseiDareSikenForm(run, 0, 0.2, 0.5);
        reports::PrintHaisuiseiDareSikenData(run, 0, 0.2, 0.5);
    });
    // The surviving 500.0 proves that the data was printed at all; without it the absence checks
    // below would pass on a blank page.
    EXPECT_TRUE(texts.contains(QStringLiteral("500.0")));
    // Besides the old results, the list holds 351.1, a deleted input. The comparison is with whole
    // texts, so 2.5 is not found inside a longer number.
    for (const char *stale : {"2.5", "0.50", "400.0", "1.6", "0.40", "0.45", "351.1"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(stale))) << stale;
}

TEST_F(DeletedInputsTest, CantabroSheet)
{
    namespace kb = labtests::kantaburo;
    labtests::KantaburoSikenLogic sheet(&doc);
    sheet.RadioGroup1 = 1; // every column shown
    sheet.ApplyStyle();
    platform::StringGrid &g = sheet.SS1();
    const int r = kb::firstSpecimenRow(0);
    g.setCell(kb::colAsRyo, kb::binderRow(0), QStringLiteral("6.0")); // far from the losses on the chart's axes
    g.setCell(kb::colTakasa, r, QStringLiteral("6.35"));
    g.setCell(kb::colChokkei, r, QStringLiteral("10.16"));
    g.setCell(kb::colKuchuJyuryo, r, QStringLiteral("1050.0"));
    g.setCell(kb::colSikengoKuchu, r, QStringLiteral("1003.9"));
    // setCell only fills in text; editingDone makes the sheet compute. The volume is pi / 4 x
    // 10.16 x 10.16 x 6.35 = 514.8, the density 1050.0 / 514.8 = 2.040, and the loss (1050.0 -
    // 1003.9) / 1050.0 = 4.4 percent.
    sheet.editingDone();
    ASSERT_EQ(g.cell(kb::colMitudo, r), QStringLiteral("2.040"));
    ASSERT_EQ(g.cell(kb::colSonsituryo, r), QStringLiteral("4.4"));
    // Only one specimen is filled in, so the result row repeats its loss.
    ASSERT_EQ(g.cell(kb::colSonsituryo, kb::resultRow(0)), QStringLiteral("4.4"));

    // The diameter and the mass after the test deleted: no volume, density or loss.
    selectCells(g, kb::colChokkei, r);
    // deleteCommand clears the selection and brings the results up to date itself, so no
    // recalculation call follows it. The two deletions hit separate chains: the diameter feeds
    // volume and density, the mass after the test feeds the loss.
    sheet.deleteCommand();
    selectCells(g, kb::colSikengoKuchu, r);
    sheet.deleteCommand();
    for (int c : {int(kb::colYoseki), int(kb::colMitudo), int(kb::colSonsituryo)}) {
        EXPECT_EQ(g.cell(c, r), QString()) << c;
        EXPECT_EQ(g.cell(c, kb::resultRow(0)), QString()) << c;
    }

    sheet.KantaburoSaveToDoc();
    document::TLumivex reloaded = savedAndReloaded(doc);
    const document::TIKantaburoSikenData &page = reloaded.IHaigosekkei.KantaburoSiken[0].SikenData[0];
    // The mass in air was not deleted, so it must still be in the file although everything
    // computed from it is gone.
    EXPECT_EQ(page.KuchuJyuryo[0], QStringLiteral("1050.0"));
    EXPECT_EQ(page.Yoseki[0], QString());
    EXPECT_EQ(page.Mitudo[0], QString());
    EXPECT_EQ(page.Sonsituryo[0], QString());
    EXPECT_EQ(page.HeikinMitudo, QString());
    EXPECT_EQ(page.HeikinSonsituryo, QString());

    const QStringList texts = printed(reloaded, [](reports::ReportRun &run) {
        reports::PrintHaisuiseiKantaburoSikenForm(run, 0, 0.2, 0.5, false);
        reports::PrintHaisuiseiKantaburoSikenData(run, 0, 0.2, 0.5, false);
    });
    EXPECT_TRUE(texts.contains(QStringLiteral("1050.0")));
    // 514.8, 2.040 and 4.4 are the old volume, density and loss; 1003.9 is the deleted mass
    // itself.
    for (const char *stale : {"514.8", "2.040", "4.4", "1003.9"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(stale))) << stale;
}

TEST_F(DeletedInputsTest, DensitySheet)
{
    labtests::MitudoSikenLogic sheet(&doc);
    sheet.Open(0);
    platform::StringGrid &g = sheet.SS1();
    g.setCell(2, 6, QStringLiteral("4.5"));
    // Block 0, specimens 1 and 2: height, mass in air, diameter.
    for (const auto &[row, mass] : {std::pair{4, "1020.5"}, std::pair{5, "1015.0"}}) {
        g.setCell(3, row, QStringLiteral("6.35"));
        g.setCell(4, row, QString::fromLatin1(mass));
        g.setCell(5, row, QStringLiteral("10.16"));
    }
    sheet.recalcCommand();
    ASSERT_EQ(g.cell(8, 4), QStringLiteral("1.982"));
    ASSERT_EQ(g.cell(8, 5), QStringLiteral("1.972"));
    ASSERT_EQ(g.cell(8, 9), QStringLiteral("1.977"));

    // The second specimen's diameter deleted: its area, volume and density go and the
    // mean is the first specimen's; then the first one's mass: no mean at all.
    selectCells(g, 5, 5);
    sheet.deleteCommand();
    for (int c : {6, 7, 8})
        EXPECT_EQ(g.cell(c, 5), QString()) << c;
    // An empty density is left out of the mean rather than counted as zero, which would have given
    // 0.991.
    EXPECT_EQ(g.cell(8, 9), QStringLiteral("1.982"));
    selectCells(g, 4, 4);
    sheet.deleteCommand();
    // Volume depends on height and diameter alone, so deleting the mass leaves 514.8 in place and
    // takes only the density.
    EXPECT_EQ(g.cell(7, 4), QStringLiteral("514.8"));
    EXPECT_EQ(g.cell(8, 4), QString());
    EXPECT_EQ(g.cell(8, 9), QString());

    sheet.DensityTestSave(0);
    document::TLumivex reloaded = savedAndReloaded(doc);
    // Grid rows 4 and 5 come back as indexes 0 and 1 of the block's arrays.
    const document::TImrsData &block = reloaded.IHaigosekkei.MitudoSiken_Data[0][0];
    EXPECT_EQ(block.Yoseki[0], QStringLiteral("514.8"));
    EXPECT_EQ(block.Jitsumitsu[0], QString());
    EXPECT_EQ(block.Yoseki[1], QString());
    EXPECT_EQ(block.Jitsumitsu[1], QString());
    EXPECT_EQ(block.HeikinMitsudo, QString());

    const QStringList texts = printed(reloaded, [](reports::ReportRun &run) {
        reports::PrintHaisuiseiMitudoSikenForm1(run, 0, 0.2, 0.5);
        reports::PrintHaisuiseiMitudoSikenData1(run, 0, 0.2, 0.5);
    });
    // The second specimen lost its diameter, not its mass, so 1015.0 is still printed, whereas the
    // first one's 1020.5 was deleted.
    EXPECT_TRUE(texts.contains(QStringLiteral("1015.0")));
    for (const char *stale : {"1.982", "1.972", "1.977", "1020.5"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(stale))) << stale;
}

TEST_F(DeletedInputsTest, PermeabilitySheet)
{
    using T = labtests::TousuiSikenLogic;
    T sheet(&doc);
    sheet.formShown();
    platform::StringGrid &g = sheet.SS1();
    // This grid is turned round compared with the other sheets: a specimen is a column and each
    // quantity a row.
    const int col = T::FirstSpecimenCol;
    const std::pair<int, const char *> inputs[] = {{T::RowThickness, "5.0"}, {T::RowDiameter, "10.0"},
                                                   {T::RowWaterHead, "20"},  {T::RowTime, "15"},
                                                   {T::RowOverflow, "300"},  {T::RowCorrection, "0.9"}};
    for (const auto &[row, text] : inputs)
        g.setCell(col, row, QString::fromLatin1(text));
    sheet.gridEdited();
    // The computed texts are collected instead of being written out as literals, and are searched
    // for in the print later. Each must be non-empty first, or the later checks for emptiness
    // would prove nothing.
    QStringList results;
    for (int row : {int(T::RowFlowByAreaTime), int(T::RowK), int(T::RowK15)}) {
        ASSERT_FALSE(g.cell(col, row).isEmpty()) << row;
        results << g.cell(col, row);
    }

    // The overflow deleted: the flow, both coefficients and their mean go.
    selectCells(g, col, T::RowOverflow);
    sheet.deleteCommand();
    // The mean row is checked here as well, though it was not collected above; its only specimen
    // has lost its result.
    for (int row : {int(T::RowFlowByAreaTime), int(T::RowK), int(T::RowK15), int(T::RowMean)})
        EXPECT_EQ(g.cell(col, row), QString()) << row;

    // CopyFromForm moves the sheet's values into the `doc` given to the constructor, so it has to
    // run before the design is saved.
    sheet.CopyFromForm();
    document::TLumivex reloaded = savedAndReloaded(doc);
    const auto &t = reloaded.IHaigosekkei.TousuiSiken;
    // The thickness was entered as 5.0 and not deleted, which shows that the sheet really reached
    // the file.
    EXPECT_EQ(t.HeikinAtu[0], QStringLiteral("5.0"));
    EXPECT_EQ(t.keisan2[0], QString());
    EXPECT_EQ(t.K[0], QString());
    EXPECT_EQ(t.K15[0], QString());
    EXPECT_EQ(t.K15Heikin, QString());

    const QStringList texts = printed(reloaded, [](reports::ReportRun &run) {
        reports::PrintHaisuiseiTousuiSikenForm(run, 0.2, 0.5);
        reports::PrintHaisuiseiTousuiSikenData(run, 0.2, 0.5);
    });
    EXPECT_TRUE(texts.contains(QStringLiteral("5.0")));
    for (const QString &stale : results)
        EXPECT_FALSE(texts.contains(stale)) << stale.toStdString();
}

} // namespace
} // namespace zv
