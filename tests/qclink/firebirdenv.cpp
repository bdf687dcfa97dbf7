// What the Firebird engine needs inside the test program.  The client runs the engine
// in this process for a plain file path; its lock files and temporary files go to the
// test run's private folder, so the tests need no server, no system folder and no
// set-up on the machine.
#include "firebirdleakcheck.h"
#include "harness/testenv.h"

#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>
#include <ibase.h>

#include <cstdlib>

namespace {

// A child started by a test (childprocess.h) runs its job instead of the tests, so not
// this either: it keeps the folders its parent set, as two copies of the program on one
// machine share the engine's lock files.
class FirebirdEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QString folder = zv::testing::sandboxHome() + QStringLiteral("/firebird");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray path = QFile::encodeName(folder);
        setenv("FIREBIRD_LOCK", path.constData(), 1);
        setenv("FIREBIRD_TMP", path.constData(), 1);
    }
    void TearDown() override { zv::testing::endEngineThreadsBeforeLeakCheck(); }
};

[[maybe_unused]] ::testing::Environment *const s_environment =
    ::testing::AddGlobalTestEnvironment(new FirebirdEnvironment);

} // namespace
