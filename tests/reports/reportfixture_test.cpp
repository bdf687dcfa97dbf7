#include "reportfixture.h"
#include "support/textvalues.h"

#include <gtest/gtest.h>

namespace {

using zv::support::SafeStrToFloat;

// The full design loads with its master data, and its numbers agree with each other.
TEST(FullDesignFixture, LoadsEveryStepWithConsistentNumbers)
{
    FullDesignFixture f;
    const auto &d = f.doc;
    const auto &rec = d.IHaigosekkei;
    EXPECT_EQ(d.GozaiName(), FullDesignFixture::designName());
    EXPECT_EQ(d.RKikaku.Kikakuchi[11], QStringLiteral("10_20"));
    EXPECT_EQ(d.Plant.BinName[0][0], QStringLiteral("1号ビン"));
    EXPECT_EQ(d.Asfalt.PrintName, QStringLiteral("ポリマー改質アスファルトH型"));
    EXPECT_EQ(d.Shinkotsuzai[4].PrintName, QStringLiteral("粗目砂"));
    EXPECT_EQ(d.Ishiko[0].ZairyoName(), QStringLiteral("石灰石粉"));
    EXPECT_TRUE(d.Teion);
    for (bool flag : f.ctx.PrintCheck)
        EXPECT_TRUE(flag);

    // The decided binder content is the set one, within the drain-down results.
    EXPECT_EQ(rec.KetteiHaigoAs, rec.SekkeiAsRyo);
    EXPECT_FALSE(rec.KetteiHaigoTuuka.isEmpty());
    for (int g = 0; g < 3; ++g) {
        EXPECT_FALSE(rec.DareSiken[g].SaitekiAsRyo.isEmpty());
        EXPECT_FALSE(rec.GoseiRyudo[g][11].isEmpty());
        EXPECT_FALSE(rec.KantaburoSiken[g].SikenData[0].HeikinSonsituryo.isEmpty());
    }
    // The Marshall void ratio at the set binder content follows from its densities.
    const auto &m = rec.Mrs_Data[3];
    const double voids = (1 - SafeStrToFloat(m.HeikinMitsudo) / SafeStrToFloat(rec.RironSaidaiMitsudo[3])) * 100;
    EXPECT_NEAR(SafeStrToFloat(m.KugekiRitsu), voids, 0.06);
    EXPECT_FALSE(rec.TousuiSiken.K15Heikin.isEmpty());
    EXPECT_FALSE(rec.TeionKantaburoSiken.SikenData[0].HeikinSonsituryo.isEmpty());
    EXPECT_FALSE(rec.HotBinHaigoritu[0].isEmpty());
    EXPECT_FALSE(rec.SaisyuGenbaHaigoHyo[0].Keiryo.isEmpty());
    EXPECT_TRUE(rec.SikenKekkaMatomeBikou.count(QLatin1Char('\t')) >= 2);
    EXPECT_TRUE(rec.SinTousuiryouSikenFlg);
}

} // namespace
