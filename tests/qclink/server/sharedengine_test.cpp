// A measurement, not part of the normal run (run it with --gtest_also_run_disabled_tests):
// three processes on one local RW47.FDB, each with the engine inside it sharing the
// file with the others (a firebird.conf of their own with ServerMode SuperClassic or
// Classic, one lock folder for all).  Two copies of the program and a plain client do
// the rounds of the server test; the counts afterwards say whether anything was lost.
// ZV_SHARED_ROUNDS (default 200) and ZV_SHARED_MODE (default SuperClassic) choose.
#include "../qcfixture.h"
#include "privatefirebird.h"
#include "serverjobs.h"

#include "harness/childprocess.h"
#include "qclink/qcgozaidef.h"
#include "support/usersettings.h"

#include <QTemporaryDir>

#include <cstdio>

using namespace zv::qclink;
using namespace qclinkserver;

namespace {

TEST(SharedEmbeddedEngine, DISABLED_ThreeProcessesRegisterListAndDeleteOnOneLocalFile)
{
    const int rounds =
        qEnvironmentVariableIntValue("ZV_SHARED_ROUNDS") > 0 ? qEnvironmentVariableIntValue("ZV_SHARED_ROUNDS") : 200;
    const QString mode = qEnvironmentVariableIsSet("ZV_SHARED_MODE") ? qEnvironmentVariable("ZV_SHARED_MODE")
                                                                     : QStringLiteral("SuperClassic");
    PrivateFirebird engineRoot;
    const QString reason = engineRoot.prepare(mode);
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    zv::testing::IsolatedSettings settings;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString local = folder.path();
    const QByteArray savedRoot = qgetenv("FIREBIRD");
    const QByteArray savedLock = qgetenv("FIREBIRD_LOCK");
    // The children's engines read the root's firebird.conf and share its lock folder.
    qputenv("FIREBIRD", engineRoot.root().toLocal8Bit());
    qputenv("FIREBIRD_LOCK", engineRoot.lockFolder().toLocal8Bit());
    const auto first = zv::testing::runChildrenTogether(kJobRoutine, {{kUpkeep, local}}, 600000);
    ASSERT_EQ(first.value(0).exitCode, 0) << first.value(0).output.toStdString();
    const auto results =
        zv::testing::runChildrenTogether(kJobRoutine,
                                         {{kCopyRounds, local, QStringLiteral("甲"), QString::number(rounds)},
                                          {kCopyRounds, local, QStringLiteral("乙"), QString::number(rounds)},
                                          {kPlainRounds, local, QString::number(rounds)}},
                                         3600000);
    qputenv("FIREBIRD", savedRoot);
    qputenv("FIREBIRD_LOCK", savedLock);
    if (savedRoot.isEmpty())
        qunsetenv("FIREBIRD");
    for (const auto &r : results)
        std::printf("child %d: %s\n", r.exitCode, r.output.toUtf8().constData());

    zv::support::WriteRegString(QStringLiteral("rw47passdata"), local);
    const QStringList listed = QcGozaiDef::MakeList();
    QStringList order;
    QcGozaiDef::MakeListNarabi(order);
    std::printf("mode %s, %d rounds: %lld rows listed, %lld in the display order\n", mode.toUtf8().constData(), rounds,
                qlonglong(listed.size()), qlonglong(order.size()));
    std::printf("listed: %s\n", listed.join(QLatin1Char(' ')).toUtf8().constData());
    for (const auto &r : results)
        EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(listed.size(), 8);
    EXPECT_EQ(order.size(), 7);
}

} // namespace
