/*
 * Tests the helpers that the report sheets share: the split of a number at its decimal point, the
 * counts of sieve columns and named materials, and the lookup of a print name. A SheetRun joins a
 * recording preview page, an empty design and a report context into one ReportRun. Each test fills
 * the design or calls a helper on it, then checks the returned value or the text operations
 * recorded on page 0.
 */
#include "document/lumivex.h"
#include "harness/testenv.h"
#include "platform/previewdocument.h"
#include "reports/previewsurface.h"
#include "reports/sheetroutines.h"
#include "support/usersettings.h"

#include <gtest/gtest.h>

namespace {

using namespace zv;
using platform::PreviewOp;

struct SheetRun {
    // The order of these members matters, because they are initialised from top to bottom: surface
    // refers to pl, and r refers to surface, doc and ctx. Moving r up would bind it to objects not
    // yet built.
    platform::PreviewDocument pl{platform::TextMetrics::Synthetic};
    document::TLumivex doc;
    reports::ReportContext ctx;
    reports::PreviewSurface surface{pl};
    reports::ReportRun r{surface, doc, ctx};
    SheetRun()
    {
        pl.BeginDoc();
        // With zero margins a sheet position maps straight to device units at 100 per centimetre,
        // so the box edge 2.0 cm is 200.
        pl.SetPrintMargins(0, 0);
    }
};

// Decimal alignment in the box 2.0-4.0 cm: the middle is at 300 units.
TEST(PrintStringKetaSoroe, AlignsOnThePoint)
{
    struct Case {
        const char *text;
        // pieces drawn: text, box left, box right, mode (right-aligned or left)
        std::vector<std::tuple<const char *, int, int>> pieces;
    };
    // A text without a point goes whole into the left half, so "7" ends where the "12" of "12.34"
    // ends. An empty half draws nothing: ".5" gives one piece, and an empty text gives none.
    const Case cases[] = {
        {"12.34", {{"12", 200, 300}, {".34", 300, 400}}},
        {"7", {{"7", 200, 300}}},
        {"", {}},
        {".5", {{".5", 300, 400}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SheetRun run;
        run.pl.SetFontSize(10);
        reports::PrintStringKetaSoroe(run.r.PL, {2.0, 1.0, 4.0, 1.5}, QString::fromUtf8(c.text));
        const auto texts = run.pl.Page(0).opsOf(PreviewOp::Text);
        ASSERT_EQ(texts.size(), c.pieces.size());
        double size = -1;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto &[t, left, right] = c.pieces[i];
            EXPECT_EQ(texts[i]->text, QString::fromUtf8(t));
            // A right-aligned piece ends at its box's right edge, a left one starts at its
            // box's left edge.
            if (right == 300) {
                EXPECT_EQ(texts[i]->rect.right, right);
            } else {
                EXPECT_EQ(texts[i]->rect.left, left);
            }
            // Digits before the point end at the middle; the point starts there.
            const auto want = texts[i]->rect.right == 300 ? platform::PreviewTextMode::RightCentre
                                                          : platform::PreviewTextMode::LeftCentre;
            EXPECT_EQ(texts[i]->textMode, want);
            if (size >= 0) {
                EXPECT_EQ(texts[i]->font.pixelSize, size); // both halves in one size
            }
            size = texts[i]->font.pixelSize;
        }
        EXPECT_DOUBLE_EQ(run.pl.GetFontSize(), 10.0);
    }
}

TEST(SheetRoutines, SieveAndMaterialCounts)
{
    zv::testing::IsolatedSettings settings;
    SheetRun run;
    EXPECT_EQ(reports::GetFuruiCount(run.r), 1); // no entries
    EXPECT_EQ(reports::GetKotuCount(run.r), 1);
    auto &k = run.doc.RKikaku.Kikakuchi;
    // Two entries hold limits and two hold "-". The dashes count only when the setting is exactly
    // "true", so the count is 2 for an empty setting and for "True", and 4 for "true".
    k[7] = QStringLiteral("100");
    k[8] = QStringLiteral("90_100");
    k[11] = QStringLiteral("-");
    k[18] = QStringLiteral("-");
    for (const auto &[value1, count] : {std::pair{"", 2}, std::pair{"True", 2}, std::pair{"true", 4}}) {
        support::WriteRegString(QStringLiteral("value1"), QString::fromLatin1(value1));
        EXPECT_EQ(reports::GetFuruiCount(run.r), count) << value1;
    }
    run.doc.Shinkotsuzai[0].assignName(QStringLiteral("6号"));
    run.doc.Shinkotsuzai[5].assignName(QStringLiteral("砂"));
    run.doc.Ishiko[1].assignName(QStringLiteral("石粉"));
    run.doc.Ganryo.assignName(QStringLiteral("顔料"));
    // Two aggregates, one filler and the pigment have names, which makes 4. Before that, with
    // nothing named, the count was 1 and not 0.
    EXPECT_EQ(reports::GetKotuCount(run.r), 4);
}

TEST(SheetRoutines, PrintNameSearchOrder)
{
    SheetRun run;
    auto &d = run.doc;
    auto name = [](auto &m, const char *n, const char *p) {
        m.assignName(QString::fromUtf8(n));
        m.PrintName = QString::fromUtf8(p);
    };
    name(d.Ishiko[1], "共通", "石粉2");
    name(d.Shinkotsuzai[0], "共通", "粗1");
    name(d.Shinkotsuzai[5], "細砂", "細6");
    name(d.Shinkotsuzai[1], "細砂", "粗2");
    name(d.Shinkotsuzai[3], "細砂", "粗4");
    name(d.Shinkotsuzai[6], "細目", "細7");
    name(d.Ganryo, "顔", "顔料");
    EXPECT_EQ(reports::GetPrnName(run.r, QStringLiteral("共通")), QStringLiteral("石粉2")); // fillers first
    // Slots 5, 1 and 3 share this name. Coarse slot 1 wins over fine slot 5 and also over the
    // later coarse slot 3.
    EXPECT_EQ(reports::GetPrnName(run.r, QStringLiteral("細砂")), QStringLiteral("粗2"));   // coarse replaces fine
    EXPECT_EQ(reports::GetPrnName(run.r, QStringLiteral("細目")), QStringLiteral("細7"));
    EXPECT_EQ(reports::GetPrnName(run.r, QStringLiteral("顔")), QStringLiteral("顔料"));
    EXPECT_EQ(reports::GetPrnName(run.r, QStringLiteral("なし")), QString());
}

} // namespace
