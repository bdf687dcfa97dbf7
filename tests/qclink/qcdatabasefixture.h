#pragma once

#include "qcfixture.h"

#include "support/usersettings.h"

// A test whose quality-control database is RW47.FDB in the test's own folder, reached
// through the setting as the program reaches it.  The file does not exist until an
// object of the link creates it.
class QcDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        zv::support::WriteRegString(QStringLiteral("rw47passdata"), folderPath());
        qc = folderPath() + QStringLiteral("/RW47.FDB");
    }

    QString qc;
};
