#pragma once

#include "document/designsession.h"
#include "document/lumivex.h"
#include "document/masterdatafixture.h"
#include "platform/stringgrid.h"

#include <QString>

#include <initializer_list>
#include <utility>

// A permeability sheet test: its own data folder and settings, and a design that the
// session holds as the open one while the test runs.
class PermeabilityTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        saved = zv::document::session();
        zv::document::session() = {};
        zv::document::session().CurrentDoc = &doc;
    }
    void TearDown() override
    {
        zv::document::session() = saved;
        MasterDataTest::TearDown();
    }

    // Writes the texts of `cells` (row, text) into column `col`.
    static void fill(zv::platform::StringGrid &grid, int col, std::initializer_list<std::pair<int, const char *>> cells)
    {
        for (const auto &[row, text] : cells)
            grid.setCell(col, row, QString::fromUtf8(text));
    }

    zv::document::TLumivex doc;
    zv::document::DesignSession saved;
};
