// Every stored input that steps 1, 9, 10, 16, 17 and 19 read in their calculations, in turn holding "x":
// no result is worked out from it as from 0 (each result that follows from it keeps
// what was stored or stays empty), and the step's notice names it.  With a number in the
// same input the step works its results out, so the table shows that the input is read.

#include "mainwindow/step10_setteiassitunai.h"
#include "mainwindow/step16_hotbinhaigo.h"
#include "mainwindow/step17_genbahaigohyo.h"
#include "mainwindow/step19_saisyugenbahaigohyo.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"
#include "mainwindow/step89_ketteihaigo.h"

#include "stepformfixture.h"

#include <functional>

namespace {

using zv::document::TLumivex;
using zv::mainwindow::GenbaHaigoHyoLogic;
using zv::mainwindow::HotBinHaigoLogic;
using zv::mainwindow::KotsuzaiHaigouritsuLogic;
using zv::mainwindow::SaisyuGenbaHaigoHyoLogic;
using zv::mainwindow::SaiyoHaigorituLogic;
using zv::mainwindow::SetteiAsSitunaiLogic;

constexpr int k13 = 8, k475 = 10, k236 = 11;
const QString kStored = QStringLiteral("s");

// One input of a step: what it is, how a design holds the text, and the results of the
// step that follow from it (the texts the step shows or stores), as the step works them
// out of the design; and the step's notice.
struct Input {
    const char *name;
    const char *named; // as the notice names it
    std::function<void(TLumivex &, const QString &)> set;
};

struct Outcome {
    QStringList results;
    QString notice;
};

// A design with stone powder, sand and a coarse aggregate, their gradations at 13.2,
// 4.75 and 2.36 mm, trial and adopted proportions, densities and a binder; a plant of two
// hot bins with their proportions and gradations, and stored site mix tables.
TLumivex design()
{
    TLumivex doc;
    auto &limits = doc.RKikaku.Kikakuchi;
    limits[k13] = QStringLiteral("90_100");
    limits[k475] = QStringLiteral("20_40");
    limits[k236] = QStringLiteral("10_25");
    doc.Ishiko[0].assignName(QStringLiteral("石粉"));
    doc.Ishiko[0].RyudoD[k236] = QStringLiteral("100");
    doc.Shinkotsuzai[4].assignName(QStringLiteral("砂"));
    doc.Shinkotsuzai[4].RyudoD[k475] = QStringLiteral("95.0");
    doc.Shinkotsuzai[4].RyudoD[k236] = QStringLiteral("90.0");
    doc.Shinkotsuzai[0].assignName(QStringLiteral("6号"));
    doc.Shinkotsuzai[0].RyudoD[k13] = QStringLiteral("97.0");
    doc.Shinkotsuzai[0].RyudoD[k475] = QStringLiteral("10.0");
    doc.Shinkotsuzai[0].RyudoD[k236] = QStringLiteral("2.0");
    doc.Asfalt.assignName(QStringLiteral("ストアス"));
    doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.030");
    auto &rec = doc.IHaigosekkei;
    for (auto &trial : rec.KotsuzaiHaigoritsu)
        trial = {"5", "15", "80"};
    rec.KotsuzaiName = {"石粉", "砂", "6号"};
    rec.SaiyoHaigoritu = {"5.0", "15.0", "80.0"};
    rec.SaiyoMitsudo = {"2.700", "2.600", "2.650"};
    rec.KetteiHaigoAs = QStringLiteral("5.0");
    for (auto &trial : rec.GoseiRyudo)
        for (int s : {k13, k475, k236})
            trial[static_cast<size_t>(s)] = kStored;
    for (int s : {k13, k475, k236})
        rec.SaiyoGoseiRyudo[static_cast<size_t>(s)] = kStored;
    rec.RironSaidaiMitsudo[3] = kStored;

    doc.Plant.Batch = QStringLiteral("1,000");
    doc.Plant.BinName[0][0] = QStringLiteral("1号ビン");
    doc.Plant.BinName[0][1] = QStringLiteral("2号ビン");
    rec.SekkeiAsRyo = QStringLiteral("5.0");
    rec.HotBinName[0] = QStringLiteral("1号ビン");
    rec.HotBinName[1] = QStringLiteral("2号ビン");
    rec.HotBinHaigoritu[0] = QStringLiteral("60.0");
    rec.HotBinHaigoritu[1] = QStringLiteral("35.0");
    const QString bins[2][3] = {{"100", "20.0", "5.0"}, {"100", "95.0", "80.0"}};
    for (size_t b = 0; b < 2; ++b) {
        int i = 0;
        for (int sieve : {k13, k475, k236})
            rec.HotBinRyudo[b][static_cast<size_t>(sieve)] = bins[b][i++];
    }
    for (int sieve : {k13, k475, k236})
        rec.HotBinGoseiRyudo[static_cast<size_t>(sieve)] = kStored;
    // The stored tables: every value "s" but the names; the final table's rows hold
    // numbers, its totals "s".
    for (auto &row : rec.GenbaHaigoHyo)
        row = {kStored, kStored, QString(), kStored, kStored, kStored, QString()};
    const char *finalRows[][4] = {{"1号ビン", "60.0", "57.0", "570.00"}, {"2号ビン", "35.0", "33.3", "333.00"}};
    for (size_t e = 0; e < 2; ++e)
        rec.SaisyuGenbaHaigoHyo[e] = {finalRows[e][0], finalRows[e][1], QString(), finalRows[e][2],
                                      finalRows[e][3], QString(),       QString()};
    rec.SaisyuGenbaHaigoHyo[12] = {"ストアス", QString(), QString(), "5.0", "50.00", QString(), QString()};
    rec.SaisyuGenbaHaigoHyo[15] = {QStringLiteral("合計"), kStored, QString(), kStored, kStored, kStored, QString()};
    return doc;
}

Outcome step1(TLumivex &doc)
{
    KotsuzaiHaigouritsuLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    logic.CopyFromForm(doc);
    Outcome o;
    for (const auto &trial : doc.IHaigosekkei.GoseiRyudo)
        for (int s : {k13, k475, k236})
            o.results << trial[static_cast<size_t>(s)];
    o.notice = logic.notice();
    return o;
}

Outcome step9(TLumivex &doc)
{
    SaiyoHaigorituLogic logic;
    logic.MakeSS(doc);
    logic.Keisan();
    logic.CopyFromForm(doc);
    Outcome o;
    for (int s : {k13, k475, k236})
        o.results << doc.IHaigosekkei.SaiyoGoseiRyudo[static_cast<size_t>(s)];
    o.notice = logic.notice();
    return o;
}

Outcome step10(TLumivex &doc)
{
    SetteiAsSitunaiLogic logic;
    logic.Keisan(doc);
    Outcome o;
    // The outer total, the binder's contents, the inner proportions and K of the rows,
    // ΣK and the density.
    o.results << logic.SS1().cell(3, SetteiAsSitunaiLogic::TotalRow);
    for (int r : {2, 3, 4, SetteiAsSitunaiLogic::BinderRow})
        for (int c : {4, 5, 6, 7})
            o.results << logic.SS1().cell(c, r);
    o.results << logic.SS1().cell(7, SetteiAsSitunaiLogic::TotalRow) << logic.Edit2();
    logic.CopyFromForm(doc);
    o.results << doc.IHaigosekkei.RironSaidaiMitsudo[3];
    o.notice = logic.notice();
    return o;
}

Outcome step16(TLumivex &doc)
{
    HotBinHaigoLogic logic;
    logic.CopyToForm(doc);
    logic.keisan();
    logic.CopyFromForm(doc);
    Outcome o;
    for (int s : {k13, k475, k236})
        o.results << doc.IHaigosekkei.HotBinGoseiRyudo[static_cast<size_t>(s)];
    o.notice = logic.notice();
    return o;
}

Outcome step17(TLumivex &doc)
{
    GenbaHaigoHyoLogic logic;
    logic.CopyToForm(doc);
    logic.Keisan(doc);
    logic.CopyFromForm(doc);
    Outcome o;
    // The proportions, shares and weights of every row and the totals.
    for (const auto &row : doc.IHaigosekkei.GenbaHaigoHyo)
        o.results << row.HaigoA << row.KongoHaigo << row.Keiryo << row.Kiroku;
    o.notice = logic.notice();
    return o;
}

Outcome step19(TLumivex &doc)
{
    SaisyuGenbaHaigoHyoLogic logic;
    logic.LoadGenbaHaigo(doc);
    logic.StoreGenbaHaigo(doc);
    Outcome o;
    const auto &totals = doc.IHaigosekkei.SaisyuGenbaHaigoHyo[15];
    o.results << totals.HaigoA << totals.KongoHaigo << totals.Keiryo << totals.Kiroku;
    o.notice = logic.notice();
    return o;
}

struct Screen {
    const char *name;
    std::function<Outcome(TLumivex &)> run;
    std::vector<Input> inputs;
};

using UnreadableInputsTest = StepFormTest;

TEST_F(UnreadableInputsTest, AnInputThatIsNoNumberGivesNoResultWorkedOutFromZero)
{
    const auto gradation = [](int slot, bool powder, int sieve) {
        return [=](TLumivex &d, const QString &t) {
            (powder ? d.Ishiko[0].RyudoD
                    : d.Shinkotsuzai[static_cast<size_t>(slot)].RyudoD)[static_cast<size_t>(sieve)] = t;
        };
    };
    const Screen screens[] = {
        {"step 1",
         step1,
         {{"a gradation at 13.2 mm", "6号の13.2mmふるいの通過質量百分率「x」", gradation(0, false, k13)},
          {"a gradation at 4.75 mm", "砂の4.75mmふるいの通過質量百分率「x」", gradation(4, false, k475)},
          {"a gradation at 2.36 mm", "石粉の2.36mmふるいの通過質量百分率「x」", gradation(0, true, k236)},
          {"a proportion", "6号（中央）の配合率「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.KotsuzaiHaigoritsu[1][2] = t; }}}},
        {"step 9",
         step9,
         {{"a gradation at 4.75 mm", "6号の4.75mmふるいの通過質量百分率「x」", gradation(0, false, k475)},
          {"an adopted proportion", "砂の配合率「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.SaiyoHaigoritu[1] = t; }}}},
        {"step 10",
         step10,
         {{"the binder content", "設定アス量「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.KetteiHaigoAs = t; }},
          {"an adopted proportion", "砂の配合率「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.SaiyoHaigoritu[1] = t; }},
          {"an adopted density", "6号の密度「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.SaiyoMitsudo[2] = t; }},
          {"the binder's density", "ストアスの密度「x」",
           [](TLumivex &d, const QString &t) { d.Asfalt.Shikenchi[0][8] = t; }}}},
        {"step 16",
         step16,
         {{"a hot bin's proportion", "1号ビンの配合率「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.HotBinHaigoritu[0] = t; }},
          {"a hot bin's gradation at 4.75 mm", "2号ビンの4.75mmふるいの通過質量百分率「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.HotBinRyudo[1][k475] = t; }},
          {"the stone powder's proportion", "石粉の配合率「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.SaiyoHaigoritu[0] = t; }}}},
        {"step 17",
         step17,
         {{"a hot bin's proportion", "2号ビンの配合率「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.HotBinHaigoritu[1] = t; }},
          {"the design binder content", "設計アスファルト量「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.SekkeiAsRyo = t; }},
          {"the batch mass", "バッチ計量値「x」", [](TLumivex &d, const QString &t) { d.Plant.Batch = t; }}}},
        {"step 19",
         step19,
         {{"a proportion of the final table", "1号ビンの配合(A)「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.SaisyuGenbaHaigoHyo[0].HaigoA = t; }},
          {"a share of the final table", "2号ビンの混合物配合「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.SaisyuGenbaHaigoHyo[1].KongoHaigo = t; }},
          {"a weight of the final table", "ストアスの計量重量「x」",
           [](TLumivex &d, const QString &t) { d.IHaigosekkei.SaisyuGenbaHaigoHyo[12].Keiryo = t; }}}},
    };
    for (const Screen &screen : screens) {
        TLumivex plain = design();
        const Outcome computed = screen.run(plain);
        ASSERT_EQ(computed.notice, QString()) << screen.name;
        for (const Input &in : screen.inputs) {
            SCOPED_TRACE(std::string(screen.name) + ": " + in.name);
            // "0" in the input: the results it gives are those "x" must not give.
            TLumivex zeroDoc = design();
            in.set(zeroDoc, QStringLiteral("0"));
            const Outcome zero = screen.run(zeroDoc);

            TLumivex doc = design();
            in.set(doc, QStringLiteral("x"));
            const Outcome x = screen.run(doc);
            EXPECT_TRUE(x.notice.contains(QString::fromUtf8(in.named))) << x.notice.toStdString();
            ASSERT_EQ(x.results.size(), computed.results.size());
            bool differsFromZero = false;
            for (qsizetype k = 0; k < x.results.size(); ++k) {
                // Each result is either what it is without the input being read at all
                // (the same as with every input a number: it does not follow from this
                // one), kept as stored, or empty; never one only "0" gives.
                const QString &r = x.results[k];
                const bool allowed = r == computed.results[k] || r == kStored || r.isEmpty();
                EXPECT_TRUE(allowed) << k << ": " << r.toStdString();
                if (zero.results[k] != computed.results[k])
                    differsFromZero = differsFromZero || r != zero.results[k];
            }
            EXPECT_TRUE(differsFromZero) << "the input reads as 0";
        }
    }
}

} // namespace
