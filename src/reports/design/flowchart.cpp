/*
 * Draws one page from a fixed table of steps: the texts first, then the boxes, then the arrows,
 * all in page centimetres. The record only changes details: which Cantabro wording step 4 gets,
 * the three passings beside step 2, and the extra test lines inside step 6. Nothing is measured or
 * shifted, so moving a step means changing its row in the table, the texts placed beside or inside
 * it and the arrow spacing together.
 */
#include "reports/design/flowchart.h"

#include "document/lumivex.h"
#include "reports/pens.h"
#include "reports/sheetsurface.h"

namespace zv::reports {

void PrintHaisuiseiChart(ReportRun &r)
{
    SheetSurface &pl = r.PL;
    const document::TLumivex &doc = r.Doc;
    const auto &rec = doc.IHaigosekkei;

    pl.setFontName(r.Ctx.Fontmei);
    pl.setFontSize(15);
    pl.setPenWidth(pens::Frame);
    pl.rect(0, 0, 16.9, 25.9);
    pl.text(QStringLiteral("配合設計のフローシート"), Align::Left, 3, 1, 13.9, 1.5);

    pl.setFontSize(9);
    // A step of the flow: its box from top to bottom and its text's box.
    struct Step {
        // The text's box is kept apart from the frame, which runs from 4 to 12.9 for each step.
        // Step 6 ends its text at 11.65 so that the test list can start at 11.7 inside the same
        // frame.
        double top, bottom, textLeft, textRight, textBottom;
        Align mode;
        QString text;
    };
    const QString cantabro = doc.Teion
                                 ? QStringLiteral("④空隙率及び損失率の確認\\\\　供試体作成及び低温カンタブロ試験実施")
                                 : QStringLiteral("④空隙率及び損失率の確認\\\\　供試体作成及びカンタブロ試験実施");
    const Step steps[] = {
        {2.7, 3.6, 5, 12.9, 3.6, Align::Left, QStringLiteral("①使用材料の決定\\\\　粗骨材・細骨材・アスファルト")},
        {4.4, 5.3, 5, 12.9, 5.3, Align::Left,
         QStringLiteral("②骨材配合比の設定\\\\　2.36mmふるい通過質量百分率を基準に3粒度設定")},
        {6.1, 7.0, 5, 12.9, 7.0, Align::Left,
         QStringLiteral("③混合物のダレ試験\\\\　ダレ試験による最適アスファルト量の決定")},
        {7.8, 8.7, 5, 12.9, 8.7, Align::Left, cantabro},
        {9.5, 10.4, 5, 14.9, 10.4, Align::Left, QStringLiteral("⑤決定根拠図作成･最適バインダー量及び粒度の決定")},
        {11.2, 13.8, 5, 12.9, 11.65, Align::Left, QStringLiteral("⑥決定配合の確認")},
        {14.6, 15.5, 5, 13.9, 15.5, Align::Left, QStringLiteral("⑦室内配合・設計バインダー量の決定")},
        {16.3, 17.2, 3, 13.9, 17.2, Align::Centre, QStringLiteral("プラント配合の決定")},
    };
    for (const Step &b : steps)
        pl.text(b.text, b.mode, b.textLeft, b.top, b.textRight, b.textBottom);

    if (!doc.M236mm.isEmpty())
        pl.text(QStringLiteral("(") + rec.GoseiRyudo[0][11] + QStringLiteral("%,") + rec.GoseiRyudo[1][11] +
                    QStringLiteral("%,") + rec.GoseiRyudo[2][11] + QStringLiteral("%)"),
                Align::Left, 13.2, 4.4, 16.9, 5.3);

    // The tests of the decided mix, 0.4 cm a line.
    QStringList tests = {QStringLiteral("・マーシャル安定度試験"), QStringLiteral("・低温カンタブロ試験"),
                         QStringLiteral("・透水試験")};
    if (r.Ctx.PrintCheck[12])
        tests << QStringLiteral("・ホイールトラッキング試験");
    if (r.Ctx.PrintCheck[13])
        tests << QStringLiteral("・ラベリング試験");
    // With both optional tests the fifth line ends at 13.7, just inside the frame's bottom at
    // 13.8; a sixth would cross it.
    for (int i = 0; i < tests.size(); ++i)
        pl.text(tests[i], Align::Left, 6.5, 11.7 + 0.4 * i, 13.9, 12.1 + 0.4 * i);

    for (const Step &b : steps)
        pl.rect(4, b.top, 12.9, b.bottom);

    // Boxes follow at a pitch of 1.7, so arrow i runs from 3.6 + 1.7i to 4.4 + 1.7i. Index 5 would
    // give 12.1 to 12.9, inside the tall box of step 6, and is left out; index 6 starts at that
    // box's bottom, 13.8.
    for (int i : {0, 1, 2, 3, 4, 6, 7}) {
        const double a = 1.7 * i;
        pl.line(8.5, 3.6 + a, 8.5, 4.4 + a);
        pl.line(8.3, 4.0 + a, 8.5, 4.4 + a);
        pl.line(8.7, 4.0 + a, 8.5, 4.4 + a);
    }
    pl.setPenWidth(pens::Rule);
    pl.setFontSize(8);
}

} // namespace zv::reports
