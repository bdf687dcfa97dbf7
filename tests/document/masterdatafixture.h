#pragma once

#include "document/datapath.h"
#include "harness/testenv.h"

#include <QDir>

#include <gtest/gtest.h>

// A test with its own empty data folder as DataPath and its own settings.
class MasterDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        zv::document::DataPath = folder.path();
    }
    void TearDown() override
    {
        zv::document::DataPath.clear();
        QDir::setCurrent(zv::testing::sandboxHome());
    }
    QString file(const QString &name) const { return folder.filePath(name); }

    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
};
