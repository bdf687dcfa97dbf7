// The creation of the quality-control database by a copy of the program that is killed
// half-way, and by two copies at once.
#include "childprocess.h"
#include "qcdatabasefixture.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "qclink/dekidm.h"
#include "qclink/qcgozaidef.h"
#include "support/usersettings.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <memory>

using namespace zv::qclink;
using qclinktest::ChildProcess;

namespace {

class QcCreationTest : public QcDatabaseTest {
protected:
    // A registration and the list of mixes on the database of the folder, as the next
    // run of the program does them.
    static void registerAndList(const QString &folder, const QString &name)
    {
        // On a busy machine the engine may still hold the killed copy's file for longer
        // than the few seconds of waiting; the user then answers "再試行", as here.
        zv::platform::ScriptedDialogs dialogs;
        for (int i = 0; i < 10; ++i)
            dialogs.answerButton(zv::platform::modalresult::Retry);
        zv::support::WriteRegString(QStringLiteral("rw47passdata"), folder);
        QcGozaiDef def;
        def.GouzaiData.GozaiName = name;
        def.GouzaiData.PrintName = QStringLiteral("印刷");
        def.GouzaiData.RyudoKIkakumei = QStringLiteral("規格");
        def.GouzaiData.Kosyu = QStringLiteral("安定処理");
        EXPECT_TRUE(def.RegisterMix());
        EXPECT_EQ(QcGozaiDef::MakeList(), QStringList{name});
        for (const auto &call : dialogs.calls())
            EXPECT_TRUE(call.kind == QStringLiteral("warning") && call.text.contains(QStringLiteral("使用中")))
                << call.text.toStdString();
    }
};

TEST_F(QcCreationTest, CopyKilledWhileCreatingLeavesAFolderTheNextRunUses)
{
    // How often the folder is looked at: often enough to catch a creation of a fraction
    // of a second, seldom enough to leave the machine to the copy.
    constexpr unsigned long kPollMs = 2;
    // A copy started on an empty folder (with its own lock folder of the engine, so that
    // a kill leaves nothing held for the next round); true once its first file appeared.
    const auto startCreating = [&](std::unique_ptr<ChildProcess> &child, const QString &folder) {
        if (!QDir().mkpath(folder))
            return ::testing::AssertionFailure() << "no folder";
        child = std::make_unique<ChildProcess>(folder, QStringList{QStringLiteral("upkeep")},
                                               folder + QStringLiteral("-locks"));
        if (!child->waitUntilStarted())
            return ::testing::AssertionFailure() << "the copy did not start";
        const QDeadlineTimer deadline(60 * 1000);
        while (child->running() && QDir(folder).isEmpty(QDir::Files)) {
            if (deadline.hasExpired())
                return ::testing::AssertionFailure() << "the copy made no file";
            QThread::msleep(kPollMs);
        }
        return ::testing::AssertionSuccess();
    };

    // One creation runs to its end, to learn how long the file takes to make on this
    // machine now: from the first file in the folder to the database under its name.
    std::unique_ptr<ChildProcess> child;
    const QString whole = file(QStringLiteral("whole"));
    ASSERT_TRUE(startCreating(child, whole));
    QElapsedTimer creation;
    creation.start();
    while (child->running() && !QFileInfo::exists(whole + QStringLiteral("/RW47.FDB")))
        QThread::msleep(kPollMs);
    const qint64 creationMs = creation.elapsed();
    ASSERT_EQ(child->finish(120 * 1000), 0);

    // Each round kills a copy at a later point of its creation, spread evenly over it.
    // A kill lands inside the creation when the database has not got its name by then
    // (it gets it only when complete).  Should the machine have sped up so that no
    // spread kill landed, more rounds kill as soon as the first file is there.
    constexpr int kRounds = 5;
    constexpr int kExtraRounds = 5;
    int landed = 0;
    for (int round = 0; round < kRounds + kExtraRounds; ++round) {
        if (round >= kRounds && landed > 0)
            break;
        SCOPED_TRACE(round);
        const QString folder = file(QStringLiteral("run%1").arg(round));
        ASSERT_TRUE(startCreating(child, folder));
        if (round < kRounds)
            QThread::msleep(static_cast<unsigned long>(creationMs * (2 * round + 1) / (2 * kRounds)));
        child->kill();
        if (!QFileInfo::exists(folder + QStringLiteral("/RW47.FDB")))
            ++landed;
        child.reset();
        registerAndList(folder, QStringLiteral("合材%1").arg(round));
        EXPECT_FALSE(QFileInfo::exists(qcCreationFileName(folder + QStringLiteral("/RW47.FDB"))));
    }
    EXPECT_GT(landed, 0) << "no kill came before a creation was complete (one creation took " << creationMs << " ms)";
}

// A copy killed right after it made the creation lock, before it wrote its name into
// it, leaves an empty lock that names no owner: it is taken over instead of being
// waited for without end.
TEST_F(QcCreationTest, EmptyCreationLockOfAKilledCopyIsTakenOver)
{
    const QString lock = qc + QStringLiteral(".lock");
    ASSERT_TRUE(zv::testing::writeBytes(lock, QByteArray()));
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();

    zv::platform::ScriptedDialogs dialogs;
    zv::support::WriteRegString(QStringLiteral("rw47passdata"), folderPath());
    QcGozaiDef def;
    def.GouzaiData.GozaiName = QStringLiteral("合材");
    def.GouzaiData.PrintName = QStringLiteral("印刷");
    def.GouzaiData.RyudoKIkakumei = QStringLiteral("規格");
    def.GouzaiData.Kosyu = QStringLiteral("安定処理");
    EXPECT_TRUE(def.RegisterMix());
    EXPECT_EQ(QcGozaiDef::MakeList(), QStringList{QStringLiteral("合材")});
    EXPECT_EQ(dialogs.calls().size(), 0u);
}

TEST_F(QcCreationTest, LeftoverOfAnInterruptedCreationIsDiscarded)
{
    ASSERT_TRUE(zv::testing::writeBytes(qcCreationFileName(qc), QByteArray(8192, '\x5a')));
    registerAndList(folderPath(), QStringLiteral("合材"));
    EXPECT_FALSE(QFileInfo::exists(qcCreationFileName(qc)));
}

} // namespace
