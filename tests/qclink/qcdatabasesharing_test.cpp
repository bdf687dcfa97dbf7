// Two copies of the program on one quality-control database: at once, and with another
// program holding the file.
#include "childprocess.h"
#include "mixrecord.h"
#include "qcdatabasefixture.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "qclink/busywait.h"
#include "qclink/dekidm.h"
#include "qclink/qcgozaidef.h"

#include <QDir>
#include <QSet>

#include <functional>
#include <stdexcept>

using namespace zv::qclink;
using qclinktest::ChildProcess;
namespace modalresult = zv::platform::modalresult;

namespace {

// Message boxes answered by a function of the test; every other dialog is a failure.
class AnsweringDialogs : public zv::platform::DialogService {
public:
    explicit AnsweringDialogs(std::function<int(const QString &text)> answer)
        : m_answer(std::move(answer)), m_previous(zv::platform::setDialogService(this))
    {}
    ~AnsweringDialogs() override { zv::platform::setDialogService(m_previous); }
    AnsweringDialogs(const AnsweringDialogs &) = delete;
    AnsweringDialogs &operator=(const AnsweringDialogs &) = delete;

    int message(zv::platform::MessageKind, const QString &, const QString &text,
                zv::platform::MessageButtons buttons) override
    {
        texts << text;
        buttonSets << buttons;
        return m_answer(text);
    }
    std::optional<QString> openFile(const zv::platform::FileRequest &) override { throw std::logic_error("file"); }
    std::optional<QString> browseFolder(const QString &, const QString &) override { throw std::logic_error("folder"); }
    std::optional<zv::platform::BgrColor> chooseColor(zv::platform::BgrColor) override
    {
        throw std::logic_error("colour");
    }
    std::optional<QString> openPicture(const zv::platform::FileRequest &) override
    {
        throw std::logic_error("picture");
    }
    std::optional<QString> inputQuery(const QString &, const QString &, const QString &) override
    {
        throw std::logic_error("input");
    }

    QStringList texts;
    QList<zv::platform::MessageButtons> buttonSets;

private:
    std::function<int(const QString &)> m_answer;
    zv::platform::DialogService *m_previous;
};

// Counts the attachments open at any moment.
class OpenAttachments : public TraceRecorder {
public:
    void attached(const QString &path) override
    {
        TraceRecorder::attached(path);
        ++open;
    }
    void detached(const QString &) override { --open; }
    int open = 0;
};

// Waiting without time: the tries are counted.
class CountedWaits {
public:
    explicit CountedWaits(int attempts)
        : m_previous(setBusyWait({attempts, std::chrono::milliseconds(250), [this](auto) { ++waits; }}))
    {}
    ~CountedWaits() { setBusyWait(m_previous); }
    CountedWaits(const CountedWaits &) = delete;
    CountedWaits &operator=(const CountedWaits &) = delete;
    int waits = 0;

private:
    BusyWait m_previous;
};

using QcSharingTest = QcDatabaseTest;

// The first attachment of a run (here the creation of the file, which starts the engine
// inside the process) is announced before it and the notice ended after it; the later
// attachments of the run are not announced.
TEST_F(QcSharingTest, TheFirstAttachmentOfARunIsAnnounced)
{
    ChildProcess child(folderPath(), {QStringLiteral("announce")});
    ASSERT_TRUE(child.waitUntilStarted());
    EXPECT_TRUE(child.waitForLine("start after 0, end after 1; 4 in all"));
    EXPECT_EQ(child.finish(), 0);
}

TEST_F(QcSharingTest, TwoCopiesCreateAndRegisterAtOnceWhileAThirdLists)
{
    // Both copies start on a folder without a database: one creates it, the other
    // opens what the first created.  This process lists the mixes meanwhile; whoever
    // finds the file open elsewhere waits for it (the user here retries as often as asked).
    constexpr int kRounds = 4;
    ChildProcess first(folderPath(), {QStringLiteral("register"), QString::number(kRounds), QStringLiteral("甲")});
    ChildProcess second(folderPath(), {QStringLiteral("register"), QString::number(kRounds), QStringLiteral("乙")});
    ASSERT_TRUE(first.waitUntilStarted());
    ASSERT_TRUE(second.waitUntilStarted());
    AnsweringDialogs dialogs([](const QString &) { return modalresult::Retry; });
    while (first.running() || second.running()) {
        if (QFileInfo::exists(qc)) {
            EXPECT_NO_THROW(QcGozaiDef::MakeList());
        }
        // A short pause between two lists, cut short when a copy ends.
        (first.running() ? first : second).waitForEnd(20);
    }
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(second.finish(), 0);

    QSet<QString> expected;
    for (int i = 0; i < kRounds; ++i)
        expected << QStringLiteral("甲%1").arg(i) << QStringLiteral("乙%1").arg(i);
    const QStringList listed = QcGozaiDef::MakeList();
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), expected);
    QStringList order;
    QcGozaiDef::MakeListNarabi(order);
    EXPECT_EQ(QSet<QString>(order.begin(), order.end()), expected);
    EXPECT_EQ(order.size(), 2 * kRounds) << "each mix once in the display order";
}

TEST_F(QcSharingTest, FileHeldByAnotherProgramIsWaitedForThenRetriedOrGivenUp)
{
    dekiDm().CheckTables(mixRegistrationTables());
    // Another copy keeps the file open (the embedded engine opens it for one process).
    auto holder = std::make_unique<ChildProcess>(folderPath(), QStringList{QStringLiteral("hold")});
    ASSERT_TRUE(holder->waitUntilStarted());
    ASSERT_TRUE(holder->waitForLine("holding"));

    {
        // Given up: three tries with two waits between them, then the question.
        CountedWaits waits(3);
        AnsweringDialogs dialogs([](const QString &) { return modalresult::Cancel; });
        try {
            QcGozaiDef::MakeList();
            ADD_FAILURE() << "no error";
        } catch (const zv::platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("データベース「%1」がほかのプログラムで使用中のため、"
                                                  "処理を中止しました。")
                                       .arg(qc));
        }
        EXPECT_EQ(waits.waits, 2);
        ASSERT_EQ(dialogs.texts.size(), 1);
        EXPECT_TRUE(
            dialogs.texts[0].startsWith(QStringLiteral("データベース「%1」は、ほかのプログラムが使用中です").arg(qc)))
            << dialogs.texts[0].toStdString();
        EXPECT_EQ(dialogs.buttonSets[0], zv::platform::MessageButtons::RetryCancel);
    }
    {
        // Retried after the other program ended: the operation goes on.
        CountedWaits waits(2);
        AnsweringDialogs dialogs([&](const QString &) {
            EXPECT_EQ(holder->release(), 0);
            return modalresult::Retry;
        });
        QcGozaiDef def;
        def.GouzaiData = mixNamed(QStringLiteral("後で"));
        EXPECT_TRUE(def.RegisterMix());
        EXPECT_EQ(dialogs.texts.size(), 1);
        EXPECT_EQ(QcGozaiDef::MakeList(), QStringList{QStringLiteral("後で")});
    }
}

TEST_F(QcSharingTest, OverwriteQuestionIsAskedWithoutAConnectionAndTheMixCheckedAgain)
{
    {
        QcGozaiDef def;
        def.GouzaiData = mixNamed(QStringLiteral("合材"));
        ASSERT_TRUE(def.RegisterMix());
    }
    QcGozaiDef def;
    def.GouzaiData = mixNamed(QStringLiteral("合材"));
    def.GouzaiData.PrintName = QStringLiteral("新しい印刷名");
    OpenAttachments attachments;
    int openWhileAsked = -1;
    AnsweringDialogs dialogs([&](const QString &) {
        openWhileAsked = attachments.open;
        // Another copy deletes the mix while the question waits.
        run(qc, {QStringLiteral("delete from GOUZAITOUROKU")});
        return modalresult::Yes;
    });
    EXPECT_TRUE(def.RegisterMix());
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("データを上書き保存しますか？")});
    EXPECT_EQ(openWhileAsked, 0);
    EXPECT_EQ(column(qc, QStringLiteral("select PRINTMEI from GOUZAITOUROKU")),
              QStringList{QStringLiteral("新しい印刷名")})
        << "stored anew";
}

// "登録" of a stored mix answered No writes nothing: neither the mix nor the display
// order, also when another copy deletes the mix while the question is open (the order
// would otherwise list a mix that has no record), and also when the mix is still there
// (it stays where it was in the order).
TEST_F(QcSharingTest, OverwriteAnsweredNoLeavesMixAndOrderAsTheyAre)
{
    for (const bool deletedMeanwhile : {true, false}) {
        SCOPED_TRACE(deletedMeanwhile ? "deleted by another copy meanwhile" : "still stored");
        {
            zv::platform::ScriptedDialogs none; // new mixes: no question
            for (const char16_t *name : {u"合材", u"他の合材"}) {
                QcGozaiDef def;
                def.GouzaiData = mixNamed(QString::fromUtf16(name));
                def.RegisterMix();
            }
        }
        QcGozaiDef def;
        def.GouzaiData = mixNamed(QStringLiteral("合材"));
        def.GouzaiData.PrintName = QStringLiteral("保存しない印刷名");
        AnsweringDialogs dialogs([&](const QString &) {
            if (deletedMeanwhile) {
                // The other copy's "削除": the mix and its place in the order.
                QcGozaiDef other;
                other.GouzaiData = mixNamed(QStringLiteral("合材"));
                other.DeleteMix();
            }
            return modalresult::No;
        });
        const QStringList mixes = QcGozaiDef::MakeList();
        QStringList order;
        QcGozaiDef::MakeListNarabi(order);
        const QStringList before = column(qc, QStringLiteral("select PRINTMEI from GOUZAITOUROKU order by GOUZAIMEI"));

        EXPECT_FALSE(def.RegisterMix());
        EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("データを上書き保存しますか？")});
        QStringList orderAfter;
        QcGozaiDef::MakeListNarabi(orderAfter);
        if (deletedMeanwhile) {
            EXPECT_EQ(QcGozaiDef::MakeList(), QStringList{QStringLiteral("他の合材")});
            EXPECT_EQ(orderAfter, QStringList{QStringLiteral("他の合材")}) << "no place for a mix without a record";
        } else {
            EXPECT_EQ(QcGozaiDef::MakeList(), mixes);
            EXPECT_EQ(orderAfter, order) << "the mix not saved keeps its place";
            EXPECT_EQ(column(qc, QStringLiteral("select PRINTMEI from GOUZAITOUROKU order by GOUZAIMEI")), before);
        }
        run(qc, {QStringLiteral("delete from GOUZAITOUROKU")});
        run(qc, {QStringLiteral("delete from GOUZAINARABI")});
    }
}

} // namespace
