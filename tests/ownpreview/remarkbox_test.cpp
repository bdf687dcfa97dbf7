#include "forwardingsurface.h"
#include "ownpreview/ownpreviewsurface.h"
#include "ownpreview/prevx.h"
#include "ownpreviewfixture.h"
#include "platform/previewdocument.h"
#include "reports/previewsurface.h"
#include "reports/sheetroutines.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace zv;
using reports::Box;

namespace {

// A text the routine drew: its box in cm, the size it was drawn at and its width there.
struct Drawn {
    QString text;
    Box box;
    double size;
    double width;
};

// Passes everything on to a renderer and keeps the texts drawn.
class TextSpy final : public zv::testing::ForwardingSurface {
public:
    using ForwardingSurface::ForwardingSurface;
    std::vector<Drawn> drawn;

    void text(const QString &t, reports::Align mode, double x1, double y1, double x2, double y2, int v) override
    {
        drawn.push_back({t, {x1, y1, x2, y2}, m.fontSize(), m.textWidth(t)});
        m.text(t, mode, x1, y1, x2, y2, v);
    }
};

// Runs `draw` on a fresh page of each renderer, with synthetic text metrics.
void onBothRenderers(const std::function<void(const char *, reports::SheetSurface &)> &draw)
{
    {
        platform::PreviewDocument pl(platform::TextMetrics::Synthetic);
        pl.BeginDoc();
        reports::PreviewSurface s(pl);
        draw("preview component", s);
    }
    {
        ownpreview::testing::ScriptedPrinterGuard guard;
        ownpreview::TPrevX prev(platform::TextMetrics::Synthetic);
        prev.BeginDoc();
        ownpreview::OwnPreviewSurface s(prev);
        draw("own preview", s);
    }
}

QString repeated(const QString &pattern, int length)
{
    QString s;
    while (s.size() < length)
        s += pattern;
    return s.left(length);
}

// The Cantabro and drain-down sheets' box: five lines from 18.3 cm, 8.6 to 15.8 cm across.
constexpr Box kNarrow{8.6, 18.3, 15.9, 18.7};
constexpr double kNarrowLimit = 15.8;
// The combined-gradation chart's box: ten lines, 1.0 to 15.7 cm across.
constexpr Box kWide{1.0, 20.5, 15.8, 20.9};
constexpr double kWideLimit = 15.7;

// A remark in its framed box on both renderers: every piece ends before the limit and
// lies inside the box's lines; what fits is printed as it always was; a line wider than
// the box goes on on the box's next lines, and the remark shrinks only when its pieces
// outnumber the box's lines, never below RemarkMinSize.  What does not fit even there
// is returned to go on elsewhere (the rest of the line broken at the box's end, then the
// box's further lines: nothing lost), or, in a box without an elsewhere, cut after the
// box's last line, which ends with "…".
TEST(RemarkBox, LinesBreakOntoTheBoxsNextLinesAndShrinkOnlyWhenTheyMust)
{
    const QString line200 =
        repeated(QStringLiteral("排水性混合物の備考は枠の幅で折り返し次の行に続けて印刷する。"), 200);
    ASSERT_EQ(line200.size(), 200);
    const QString overlongJoined = QStringList(5, line200).join(QString());
    enum class Size { Kept, Shrunk, Floor };
    const struct Case {
        const char *what;
        QStringList lines;
        int count;
        Box first;
        double limit;
        Size size;
        bool cut;
        reports::RemarkRest rest = reports::RemarkRest::Elsewhere;
    } cases[] = {
        {"short lines with a blank one", {"短い備考", "", "三行目"}, 5, kNarrow, kNarrowLimit, Size::Kept, false},
        {"more lines than the box: the caller goes on with the rest", QStringList(7, QStringLiteral("枠に収まる行")), 5,
         kNarrow, kNarrowLimit, Size::Kept, false},
        {"a 200-character line in the wide box", {line200, "次の行"}, 10, kWide, kWideLimit, Size::Kept, false},
        {"a 200-character line in the narrow box", {line200, "次の行"}, 5, kNarrow, kNarrowLimit, Size::Shrunk, false},
        {"five 200-character lines: the rest goes on elsewhere", QStringList(5, line200), 5, kNarrow, kNarrowLimit,
         Size::Floor, false},
        {"five 200-character lines in a box without an elsewhere", QStringList(5, line200), 5, kNarrow, kNarrowLimit,
         Size::Floor, true, reports::RemarkRest::Cut},
    };
    for (const Case &c : cases) {
        std::vector<double> sizes;
        onBothRenderers([&](const char *renderer, reports::SheetSurface &surface) {
            SCOPED_TRACE(std::string(c.what) + " on the " + renderer);
            TextSpy spy(surface);
            surface.setFontSize(10);
            const QStringList overflow =
                reports::PrintRemarkBoxLines(spy, c.lines, c.count, c.first, c.limit, 10, c.rest);
            EXPECT_DOUBLE_EQ(surface.fontSize(), 10);
            ASSERT_FALSE(spy.drawn.empty());

            const double size = spy.drawn.front().size;
            const double pitch = reports::RemarkLinePitch * size / 10;
            const double boxBottom = c.first.y1 + reports::RemarkLinePitch * c.count;
            QStringList pieces;
            for (std::size_t i = 0; i < spy.drawn.size(); ++i) {
                const Drawn &d = spy.drawn[i];
                pieces << d.text;
                EXPECT_DOUBLE_EQ(d.size, size) << "one size for the whole remark";
                EXPECT_LE(d.width, c.limit - c.first.x1 + 1e-9) << d.text.toStdString();
                EXPECT_DOUBLE_EQ(d.box.x1, c.first.x1);
                EXPECT_NEAR(d.box.y1, c.first.y1 + pitch * double(i), 1e-9) << i;
                EXPECT_LE(d.box.y2, boxBottom + 1e-9) << i;
            }
            switch (c.size) {
            case Size::Kept:
                EXPECT_DOUBLE_EQ(size, 10);
                break;
            case Size::Shrunk:
                EXPECT_LT(size, 10);
                EXPECT_GE(size, reports::RemarkMinSize);
                break;
            case Size::Floor:
                EXPECT_DOUBLE_EQ(size, reports::RemarkMinSize);
                break;
            }
            const QString joined = pieces.join(QString());
            if (c.cut) {
                ASSERT_TRUE(pieces.back().endsWith(QStringLiteral("…")));
                EXPECT_TRUE(overlongJoined.startsWith(joined.chopped(1)));
                EXPECT_TRUE(overflow.isEmpty());
            } else {
                EXPECT_FALSE(joined.contains(QStringLiteral("…")));
                EXPECT_EQ(joined + overflow.join(QString()), c.lines.mid(0, c.count).join(QString()));
                EXPECT_EQ(overflow.isEmpty(), c.size != Size::Floor);
                if (size == 10 && c.lines.size() > 1 && !c.lines.contains(line200)) {
                    EXPECT_EQ(pieces, c.lines.mid(0, c.count)); // one piece a line, as before
                }
            }
            if (c.lines.contains(line200)) {
                // The line continues on the next lines, the next remark line below it.
                EXPECT_GT(pieces.size(), 2);
                EXPECT_TRUE(line200.startsWith(pieces.front()));
                if (!c.cut && c.size != Size::Floor) {
                    EXPECT_EQ(pieces.back(), QStringLiteral("次の行"));
                }
            }
            sizes.push_back(size);
        });
        // The renderers measure a character a little differently (printer pixels, 0.1 mm),
        // so a piece may end a character earlier on one; they shrink a remark alike.
        ASSERT_EQ(sizes.size(), 2u);
        EXPECT_DOUBLE_EQ(sizes[0], sizes[1]) << c.what;
    }
}

} // namespace

namespace {

// A box whose sheet has no continuation pages (the drain-down sheet's): a remark with
// more lines than the box prints the box's lines and ends the last one with "…"; one
// that fits prints as it is; on both renderers.
TEST(RemarkBox, LinesPastACutBoxAreMarked)
{
    const QStringList seven{"一行目", "二行目", "三行目", "四行目", "五行目", "六行目", "七行目"};
    onBothRenderers([&](const char *renderer, reports::SheetSurface &surface) {
        SCOPED_TRACE(renderer);
        for (qsizetype n : {5, 7}) {
            TextSpy spy(surface);
            reports::PrintRemarkBoxLines(spy, seven.mid(0, n), 5, kNarrow, kNarrowLimit, 10, reports::RemarkRest::Cut);
            ASSERT_EQ(spy.drawn.size(), 5u) << n;
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(spy.drawn[i].text, seven[qsizetype(i)]);
            EXPECT_EQ(spy.drawn[4].text, n > 5 ? QStringLiteral("五行目…") : QStringLiteral("五行目")) << n;
            EXPECT_EQ(spy.drawn[4].size, 10);
        }
    });
}

} // namespace
