#include "labtests/rironmitudo.h"

#include "document/lumivex.h"
#include "harness/testenv.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

using zv::document::TLumivex;
using zv::labtests::GetRironMitudo;
using zv::labtests::GetRironMitudoEx;
using zv::labtests::RironMitudoKeisan;
using zv::labtests::RironMitudoKeisanSaiyo;
using zv::labtests::RironMitudoNotice;
using zv::labtests::RironMitudoWorksheet;

constexpr int kBinderDensity = 8;   // "密度" among the binder's items
constexpr int kModifierDensity = 5; // "密度" among the modifier's items

// A design whose middle trial gradation (N = 1) has the given aggregate columns: name,
// proportion and adopted density.  The other gradations hold other proportions, so a
// mix-up of N shows.
struct Aggregate {
    int col;
    const char *name;
    const char *P;
    const char *rho;
};

TLumivex design(const char *binderDensity, std::initializer_list<Aggregate> aggregates)
{
    TLumivex doc;
    doc.Asfalt.Shikenchi[0][kBinderDensity] = QString::fromUtf8(binderDensity);
    for (const Aggregate &a : aggregates) {
        doc.IHaigosekkei.KotsuzaiName[a.col] = QString::fromUtf8(a.name);
        doc.IHaigosekkei.KotsuzaiHaigoritsu[0][a.col] = QStringLiteral("1");
        doc.IHaigosekkei.KotsuzaiHaigoritsu[1][a.col] = QString::fromUtf8(a.P);
        doc.IHaigosekkei.KotsuzaiHaigoritsu[2][a.col] = QStringLiteral("99");
        doc.IHaigosekkei.SaiyoMitsudo[a.col] = QString::fromUtf8(a.rho);
    }
    return doc;
}

TLumivex threeAggregates()
{
    return design("1.03", {{0, "6号砕石", "60", "2.70"}, {1, "細砂", "35", "2.65"}, {2, "石粉", "5", "2.75"}});
}

void withModifier(TLumivex &doc, const char *density)
{
    doc.Kai.assignName(QStringLiteral("改質剤A"));
    doc.Kai.Shikenchi[kModifierDensity] = QString::fromUtf8(density);
    doc.IHaigosekkei.KaisituzaiKonNyuRitu = QStringLiteral("5");
}

struct Case {
    const char *what;
    std::function<TLumivex()> make;
    double AsRyo;
    int N;
    QStringList binder;   // mass, volume
    QStringList modifier; // mass, volume; empty without a modifier
    // mass and volume of the aggregate columns 0, 1, 2
    QStringList aggregates;
    double expected; // 0: cannot be computed
};

// Hand-computed worksheets.  The cases run one after the other through the same routine,
// the one with a modifier before those without, so anything kept from an earlier call
// would show in a later case.
TEST(RironMitudoTest, WorksheetAndResult)
{
    zv::testing::IsolatedSettings settings; // halves away from zero
    const Case cases[] = {
        {"modifier taken off the binder",
         [] {
             TLumivex d = threeAggregates();
             withModifier(d, "0.95");
             return d;
         },
         5.0,
         1,
         {"4.750", "4.612"},
         {"0.250", "0.263"},
         {"56.9", "21.074", "33.3", "12.566", "4.8", "1.745"},
         100 / 40.260},
        // 57.0 + 33.25 → 33.3 + 4.75 → 4.8 leave −0.1 for the largest column.
        {"no modifier, fresh binder",
         threeAggregates,
         5.0,
         1,
         {"5.000", "4.854"},
         {},
         {"56.9", "21.074", "33.3", "12.566", "4.8", "1.745"},
         100 / 40.239},
        {"recycled aggregate: after-mixing density, one decimal",
         [] {
             TLumivex d = threeAggregates();
             d.Asfalt.Shikenchi[1][kBinderDensity] = QStringLiteral("1.04");
             d.Recycle[0].assignName(QStringLiteral("再生骨材"));
             return d;
         },
         5.0,
         1,
         {"5.0", "4.8"},
         {},
         {"56.9", "21.074", "33.3", "12.566", "4.8", "1.745"},
         100 / 40.185},
        {"remainder to the first of equal largest",
         [] {
             return design("1.03", {{0, "A", "50", "2.6"}, {1, "B", "50", "2.7"}});
         },
         4.5,
         1,
         {"4.500", "4.369"},
         {},
         {"47.7", "18.346", "47.8", "17.704", "", ""},
         100 / 40.419},
        {"binder density missing",
         [] {
             TLumivex d = threeAggregates();
             d.Asfalt.Shikenchi[0][kBinderDensity] = QStringLiteral("abc");
             return d;
         },
         5.0,
         1,
         {"", ""},
         {},
         {"56.9", "21.074", "33.3", "12.566", "4.8", "1.745"},
         0},
        {"modifier density missing",
         [] {
             TLumivex d = threeAggregates();
             withModifier(d, "");
             return d;
         },
         5.0,
         1,
         {"4.750", "4.612"},
         {"0.250", "0.000"},
         {"56.9", "21.074", "33.3", "12.566", "4.8", "1.745"},
         0},
        {"aggregate with a mass but no density",
         [] {
             return design("1.03", {{0, "6号砕石", "60", "2.70"}, {1, "細砂", "35", ""}, {2, "石粉", "5", "2.75"}});
         },
         5.0,
         1,
         {"5.000", "4.854"},
         {},
         {"56.9", "21.074", "33.3", "0.000", "4.8", "1.745"},
         0},
        {"no aggregate named",
         [] { return design("1.03", {}); },
         5.0,
         1,
         {"5.000", "4.854"},
         {},
         {"95.0", "", "", "", "", ""},
         0},
        {"gradation out of range", threeAggregates, 5.0, 3, {"", ""}, {}, {"", "", "", "", "", ""}, 0},
        {"negative gradation", threeAggregates, 5.0, -1, {"", ""}, {}, {"", "", "", "", "", ""}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TLumivex doc = c.make();
        const RironMitudoWorksheet ws = RironMitudoKeisan(doc, c.AsRyo, c.N);
        EXPECT_EQ((QStringList{ws.binder.mass, ws.binder.volume}), c.binder);
        EXPECT_EQ(ws.hasModifier, !c.modifier.isEmpty());
        if (ws.hasModifier) {
            EXPECT_EQ(ws.modifier.name, QStringLiteral("改質剤A"));
            EXPECT_EQ((QStringList{ws.modifier.mass, ws.modifier.volume}), c.modifier);
        }
        QStringList aggregates;
        for (int i = 0; i < 3; ++i)
            aggregates << ws.aggregates[i].mass << ws.aggregates[i].volume;
        EXPECT_EQ(aggregates, c.aggregates);
        EXPECT_NEAR(ws.result, c.expected, 1e-12);
        EXPECT_EQ(GetRironMitudo(doc, c.AsRyo, c.N), ws.result);
    }
}

// All thirteen aggregate columns count, also when the modifier takes a line of the
// worksheet.
TEST(RironMitudoTest, LastAggregateColumnCountsWithAModifier)
{
    zv::testing::IsolatedSettings settings;
    TLumivex doc = design("1.03", {{12, "13列目", "100", "2.5"}});
    withModifier(doc, "0.95");
    const RironMitudoWorksheet ws = RironMitudoKeisan(doc, 5.0, 1);
    EXPECT_EQ(ws.aggregates[12].name, QStringLiteral("13列目"));
    EXPECT_EQ(ws.aggregates[12].mass, QStringLiteral("95.0"));
    EXPECT_EQ(ws.aggregates[12].volume, QStringLiteral("38.000"));
    EXPECT_NEAR(ws.result, 100 / 42.875, 1e-12);
}

// A stored density typed full-width is the same density; a density, a proportion or the
// modifier content that is no number gives no theoretical density (not one worked out
// with 0), and the notice names it with its material.
TEST(RironMitudoTest, StoredDensitiesReadOneWayAndTheUnreadableAreNamed)
{
    zv::testing::IsolatedSettings settings;
    const TLumivex plain = threeAggregates();
    const double expected = GetRironMitudo(plain, 5.0, 1);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(RironMitudoNotice(plain), QString());

    TLumivex wide = threeAggregates();
    wide.Asfalt.Shikenchi[0][kBinderDensity] = QStringLiteral("１．０３");
    wide.IHaigosekkei.SaiyoMitsudo[1] = QStringLiteral(" ２．６５");
    EXPECT_EQ(GetRironMitudo(wide, 5.0, 1), expected);
    EXPECT_EQ(RironMitudoKeisan(wide, 5.0, 1).binder.volume, QStringLiteral("4.854"));
    EXPECT_EQ(RironMitudoNotice(wide), QString());

    const struct {
        const char *what;
        std::function<void(TLumivex &)> change;
        QString named;
    } cases[] = {
        {"binder density with a decimal comma",
         [](TLumivex &d) {
             d.Asfalt.assignName(QStringLiteral("ストアス"));
             d.Asfalt.Shikenchi[0][kBinderDensity] = QStringLiteral("1,03");
         },
         QStringLiteral("アスファルト「ストアス」の密度「1,03」")},
        {"adopted density of an aggregate",
         [](TLumivex &d) { d.IHaigosekkei.SaiyoMitsudo[1] = QStringLiteral("2.65g"); },
         QStringLiteral("骨材「細砂」の採用密度「2.65g」")},
        {"modifier density", [](TLumivex &d) { withModifier(d, "０，９５"); },
         QStringLiteral("改質剤「改質剤A」の密度「０，９５」")},
        {"modifier content with a percent sign",
         [](TLumivex &d) {
             withModifier(d, "0.95");
             d.IHaigosekkei.KaisituzaiKonNyuRitu = QStringLiteral("5 %");
         },
         QStringLiteral("改質剤「改質剤A」の混入率「5 %」")},
        {"proportion of an aggregate in the gradation computed",
         [](TLumivex &d) { d.IHaigosekkei.KotsuzaiHaigoritsu[1][1] = QStringLiteral("x"); },
         QStringLiteral("骨材「細砂」の配合率（中央粒度）「x」")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TLumivex doc = threeAggregates();
        c.change(doc);
        EXPECT_EQ(GetRironMitudo(doc, 5.0, 1), 0.0);
        const QString notice = RironMitudoNotice(doc);
        EXPECT_TRUE(notice.contains(c.named)) << notice.toStdString();
    }

    // The adopted proportions, for the worksheet of the decided mix: the row of one that
    // is no number stays empty, and there is no result.
    TLumivex adopted = threeAggregates();
    for (int i = 0; i < 3; ++i)
        adopted.IHaigosekkei.SaiyoHaigoritu[i] = adopted.IHaigosekkei.KotsuzaiHaigoritsu[1][i];
    EXPECT_EQ(GetRironMitudoEx(adopted, 5.0), expected);
    adopted.IHaigosekkei.SaiyoHaigoritu[0] = QStringLiteral("60,0");
    const RironMitudoWorksheet ws = RironMitudoKeisanSaiyo(adopted, 5.0);
    EXPECT_EQ(ws.result, 0.0);
    EXPECT_EQ(ws.aggregates[0].mass, QString());
    EXPECT_EQ(ws.aggregates[0].volume, QString());
    EXPECT_TRUE(RironMitudoNotice(adopted).contains(QStringLiteral("骨材「6号砕石」の採用配合率「60,0」")))
        << RironMitudoNotice(adopted).toStdString();

    // An empty density is no value, not an unreadable one: nothing to name.
    TLumivex empty = threeAggregates();
    empty.Asfalt.Shikenchi[0][kBinderDensity].clear();
    EXPECT_EQ(GetRironMitudo(empty, 5.0, 1), 0.0);
    EXPECT_EQ(RironMitudoNotice(empty), QString());
}

} // namespace
