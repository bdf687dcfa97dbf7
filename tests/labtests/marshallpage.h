#pragma once

#include "document/lumivex.h"
#include "labtests/marshallsheet.h"
#include "labtests/marshallsiken.h"

#include <gtest/gtest.h>

// Expects the stored Marshall page to be what a sheet computes from its own readings
// with the binder density A, the factor B and the design's caliper and continuous-void
// flags: written into a fresh grid and computed once more, it comes back unchanged.
// Pages 3 and 4 (step 11) round the continuous void ratio of a specimen, the others not.
inline void expectMarshallPageAgrees(const zv::document::TLumivex &doc, int page, double A, double B)
{
    namespace mb = zv::labtests::marshallblock;
    const auto &rec = doc.IHaigosekkei;
    const zv::document::TImrsData &stored = rec.Mrs_Data[page];
    zv::platform::StringGrid grid(zv::labtests::MarshallSikenLogic::ColCount,
                                  zv::labtests::MarshallSikenLogic::RowCount);
    zv::labtests::WriteMarshallBlock(grid, 0, stored);
    grid.setCell(mb::colAsRyo, mb::binderRow(0), stored.AsRyo);
    grid.setCell(mb::colRironMitsudo, mb::averageRow(0), rec.RironSaidaiMitsudo[3]);
    zv::labtests::KeisanMarshallBlock(grid, 0, {A, B, rec.Mrs_Nogisu, rec.Mrs_Renzoku, page == 3 || page == 4});
    zv::document::TImrsData again;
    zv::labtests::ReadMarshallBlock(grid, 0, again);
    again.RironMitsudo = stored.RironMitsudo;
    EXPECT_EQ(again, stored) << "page " << page;
}
