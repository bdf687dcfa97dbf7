#include "platform/dialogs.h"
#include "platform/placement.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::platform;

TEST(DialogsTest, ScriptedAnswersAndRecordedCalls)
{
    ScriptedDialogs script;
    script.answerButton(mr::Yes);
    script.answerText(QStringLiteral("/data/a.AS1"));
    // An empty optional is an answer in its own right, the user's cancel, and differs from having
    // no answer queued.
    script.answerText(std::nullopt); // folder dialog cancelled
    script.answerColor(clYellow);
    script.answerText(QStringLiteral("新しい名前"));

    showInformation(QStringLiteral("標準プラントを設定してください。")); // OK only: no answer taken
    EXPECT_EQ(askYesNo(QStringLiteral("データを削除しますか？"), QString(), MessageKind::Information), mr::Yes);
    EXPECT_EQ(dialogs().openFile({QStringLiteral("ファイルを開く"), QStringLiteral("/data/"), {}}),
              std::optional<QString>(QStringLiteral("/data/a.AS1")));
    EXPECT_EQ(dialogs().browseFolder(QStringLiteral("フォルダの参照"), QStringLiteral("/data/")), std::nullopt);
    EXPECT_EQ(dialogs().chooseColor(0xFFFFFF), std::optional<BgrColor>(clYellow));
    EXPECT_EQ(dialogs().inputQuery(QStringLiteral("名前を付けて保存"), QStringLiteral("新しい名前を入力してください。"),
                                   QStringLiteral("old")),
              std::optional<QString>(QStringLiteral("新しい名前")));
    showError(QStringLiteral("失敗しました"), QStringLiteral("エラー"));

    QStringList kinds;
    for (const auto &call : script.calls())
        kinds << call.kind;
    // A question asked with the Information kind is recorded as "information", hence the two at
    // the start.
    EXPECT_EQ(kinds, (QStringList{"information", "information", "openFile", "browseFolder", "chooseColor", "inputQuery",
                                  "error"}));
    EXPECT_EQ(script.calls()[1].text, QStringLiteral("データを削除しますか？"));
    EXPECT_EQ(script.calls()[6].caption, QStringLiteral("エラー"));
    // Five answers were queued for seven calls, so zero left also shows that the two OK-only
    // messages took none.
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST(DialogsTest, UnscriptedOrMismatchedAnswersThrow)
{
    {
        ScriptedDialogs script;
        EXPECT_THROW(askYesNo(QStringLiteral("?")), std::logic_error);
        // A colour is queued but a picture path is asked for: the wrong kind throws.
        script.answerColor(0);
        EXPECT_THROW(dialogs().openPicture({}), std::logic_error);
    }
    // With no service at all, asking fails rather than waiting for a click.
    EXPECT_THROW(showInformation(QStringLiteral("x")), std::logic_error);
}

TEST(PlacementTest, FormPositionsAgainstMainWindowAndWorkArea)
{
    const QRect main(100, 50, 680, 600);
    // Right edges line up: 100 + 680 - 545 = 235. A wider form is not held on screen: 780 - 800 =
    // -20.
    EXPECT_EQ(topRightOf(main, QSize(545, 606)), QPoint(235, 50));
    EXPECT_EQ(topRightOf(main, QSize(800, 300)), QPoint(-20, 50));
    EXPECT_EQ(levelWithTopOf(main, QRect(10, 300, 200, 100)), QPoint(10, 50));
    // Halves are dropped: (1920 - 645) / 2 = 637.5 gives 637. The area's own origin is added, as
    // the second monitor shows: 1920 + 440 = 2360.
    EXPECT_EQ(centredIn(QRect(0, 0, 1920, 1040), QSize(645, 603)), QPoint(637, 218));
    EXPECT_EQ(centredIn(QRect(1920, 0, 1280, 1000), QSize(400, 300)), QPoint(2360, 350));
}

} // namespace
