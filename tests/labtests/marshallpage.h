#pragma once

#include "document/lumivex.h"
#include "labtests/marshallsheet.h"
#include "labtests/marshallsiken.h"

#include <gtest/gtest.h>

// Expects the stored Marshall page to be what a sheet computes from its own readings
// with the binder density A, the factor B and the design's caliper and continuous-void
// flags: written into a fresh grid and computed once more, it comes back unchanged.
// Pages 3 and 4 (step 11) round the continuous void ratio of a specimen, the others not.
// The same for any stored block: computed once more with `options` and the theoretical
// density `theory`, it comes back unchanged.
inline void expectStoredBlockAgrees(const zv::document::TImrsData &stored, const QString &theory,
                                    const zv::labtests::MarshallBlockOptions &options)
{
    namespace mb = zv::labtests::marshallblock;
    zv::platform::StringGrid grid(zv::labtests::MarshallSikenLogic::ColCount,
                                  zv::labtests::MarshallSikenLogic::RowCount);
    zv::labtests::WriteMarshallBlock(grid, 0, stored);
    grid.setCell(mb::colAsRyo, mb::binderRow(0), stored.AsRyo);
    grid.setCell(mb::colRironMitsudo, mb::averageRow(0), theory);
    zv::labtests::KeisanMarshallBlock(grid, 0, options);
    zv::document::TImrsData again;
    zv::labtests::ReadMarshallBlock(grid, 0, again);
    again.RironMitsudo = stored.RironMitsudo;
    EXPECT_EQ(again, stored);
}

inline void expectMarshallPageAgrees(const zv::document::TLumivex &doc, int page, double A, double B)
{
    SCOPED_TRACE(testing::Message() << "page " << page);
    const auto &rec = doc.IHaigosekkei;
    expectStoredBlockAgrees(rec.Mrs_Data[page], rec.RironSaidaiMitsudo[3],
                            {A, B, rec.Mrs_Nogisu, rec.Mrs_Renzoku, page == 3 || page == 4});
}
