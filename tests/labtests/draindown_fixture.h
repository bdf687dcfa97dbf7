#pragma once

#include "document/datapath.h"
#include "document/designsession.h"
#include "document/lumivex.h"
#include "harness/testenv.h"
#include "labtests/sheetgraph.h"
#include "platform/recordingcanvas.h"
#include "support/mgraph.h"

#include <QDir>

#include <gtest/gtest.h>

// A graph that draws on a recording canvas, as the sheet's logic sees its chart: 275 × 155
// like the sheet's graph.  The recording canvas measures "0000" as 24 and "0" as 12
// units, so the plot runs from x = 24 to 275 and from y = 0 to 143.
class RecordingSheetGraph : public zv::support::TMGraph, public zv::labtests::SheetGraph {
public:
    static constexpr zv::platform::CanvasRect kRect{0, 0, 275, 155};

    RecordingSheetGraph() { SetBoundsRect(QRect(0, 0, 275, 155)); }

    zv::support::TMGraph &graph() override { return *this; }
    zv::platform::Canvas &canvas() override { return cv; }
    zv::platform::CanvasRect clientRect() override { return kRect; }

    zv::platform::RecordingCanvas cv{96, 96, kRect};

protected:
    zv::platform::Canvas *OwnCanvas() override { return &cv; }
};

// A test with its own data folder, settings and open design in the session.
class DrainDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        zv::document::DataPath = folder.path();
        zv::document::session().CurrentDoc = &doc;
    }
    void TearDown() override
    {
        zv::document::session().CurrentDoc = nullptr;
        zv::document::DataPath.clear();
        QDir::setCurrent(zv::testing::sandboxHome());
    }
    QString file(const QString &name) const { return folder.filePath(name); }

    zv::testing::TempDataFolder folder;
    zv::testing::IsolatedSettings settings;
    zv::document::TLumivex doc;
};
