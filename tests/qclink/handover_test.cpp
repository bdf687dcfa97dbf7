/*
 * Checks how a saved design becomes the contents of the 合材データ form. smallDesign() builds a design
 * in memory, PutData saves it, and the fixture's handOver() runs runHandOver on the saved name
 * with a callback that inspects the grids while the form exists. Recorded dialogs and the returned
 * flag are examined after the run. Further tests follow the database attachments, the busy
 * indication and the name lists, and the last one calls the range functions without a form. The
 * current document and the busy indicator are global, so tests that replace them put them back
 * before their locals go away.
 */
#include "gozaidefformfixture.h"
#include "mixrecord.h"

#include "document/datapath.h"
#include "document/designsession.h"
#include "document/lumivex.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/modalresult.h"
#include "qclink/busywait.h"
#include "qclink/handover.h"
#include "qclink/qcryudokikaku.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace zv::qclink;
using zv::document::TLumivex;
using zv::platform::ScriptedDialogs;

namespace {

// Column 0 is left out because it holds the row labels. cell() takes the column first and the row
// second, so row 0 gives the heading texts.
QStringList headings(zv::platform::StringGrid &g)
{
    QStringList out;
    for (int c = 1; c < g.colCount(); ++c)
        out << g.cell(c, 0);
    return out;
}

QStringList row(zv::platform::StringGrid &g, int r)
{
    QStringList out;
    for (int c = 1; c < g.colCount(); ++c)
        out << g.cell(c, r);
    return out;
}

// Row 0, the heading, is skipped. Called with column 0 it returns the row labels, which is how the
// tests learn which sieves the gradation grid lists.
QStringList gridColumn(zv::platform::StringGrid &g, int c)
{
    QStringList out;
    for (int r = 1; r < g.rowCount(); ++r)
        out << g.cell(c, r);
    return out;
}

// Sieve entries of the sieve table, from 0 (106.0 mm) to 18 (the pan).
enum Sieve { S63 = 2, S53 = 3, S265 = 6, S19 = 7, S132 = 8, S95 = 9, S475 = 10, S236 = 11, S0075 = 17, Pan = 18 };

// A small saved design: a plant whose second and fifth bins have no name, two stone
// powders, a pigment, the final site mix table, hot-bin gradations and Marshall results.
TLumivex smallDesign()
{
    TLumivex d;
    d.assignGozaiName(QStringLiteral("歩道用ポーラス"));
    d.PrintName = QStringLiteral("ポーラス(13)");
    d.RKikaku.assignName(QStringLiteral("[05]試験規格"));
    // The filled limits decide the rows of the gradation grid: these five sieves give 19.0, 13.2,
    // 4.75, 2.36 and 75μ. The pan's "-" is stored with the standard but gives no row.
    d.RKikaku.Kikakuchi[S19] = QStringLiteral("100");
    d.RKikaku.Kikakuchi[S132] = QStringLiteral("90_100");
    d.RKikaku.Kikakuchi[S475] = QStringLiteral("11_35");
    d.RKikaku.Kikakuchi[S236] = QStringLiteral("10_20");
    d.RKikaku.Kikakuchi[S0075] = QStringLiteral("3_7");
    d.RKikaku.Kikakuchi[Pan] = QStringLiteral("-");
    d.Plant.assignName(QStringLiteral("第一"));
    d.Plant.BinName[0] = {QStringLiteral("1号"), QString(), QStringLiteral("3号"),
                          QStringLiteral("4号"), QString(), QString()};
    d.Ishiko[0].assignName(QStringLiteral("石粉甲"));
    d.Ishiko[1].assignName(QStringLiteral("石粉乙"));
    d.Ganryo.assignName(QStringLiteral("赤"));

    auto &rec = d.IHaigosekkei;
    // Fills one entry of the final site mix table. The first text goes to row 1 of the proportion
    // grid (骨材配合率), the second to row 2 (全配合率).
    auto site = [&rec](int i, const char *a, const char *k) {
        rec.SaisyuGenbaHaigoHyo[size_t(i)].HaigoA = QString::fromUtf8(a);
        rec.SaisyuGenbaHaigoHyo[size_t(i)].KongoHaigo = QString::fromUtf8(k);
    };
    site(0, "30.0", "28.5");
    site(1, "99", "99"); // the bin without a name: not handed over
    site(2, "40.0", "38.0");
    site(3, "20.0", "19.0");
    // Entry 7 supplies the R2 column, 5.00 and 4.80. Entry 6 is left unset, and R1 shows 0.00 in
    // both rows.
    site(7, "5", "4.8");
    // The 77 is a marker: it appears in no expected cell, so a mapping that slipped by one entry
    // would show up at once.
    site(8, "77", "77");
    site(9, "1.0", "0.95");
    // Entries 10 and 11 are added together in the 石粉1 column: 3.0 + 2.0 gives 5.00, and 2.85 +
    // 1.90 gives 4.75. 石粉2 stays at 0.00.
    site(10, "3.0", "2.85");
    site(11, "2.0", "1.90");
    site(12, "", "4.800");
    site(14, "0.1", "0.10");

    // These names are packed without the unnamed bins, so positions differ from the plant's: 3号 is
    // plant bin 2 but hot-bin entry 1. The powders and the pigment follow as entries 3 to 5.
    rec.HotBinName[0] = QStringLiteral("1号");
    rec.HotBinName[1] = QStringLiteral("3号");
    rec.HotBinName[2] = QStringLiteral("4号");
    rec.HotBinName[3] = QStringLiteral("石粉甲");
    rec.HotBinName[4] = QStringLiteral("石粉乙");
    rec.HotBinName[5] = QStringLiteral("赤");
    // Each text names its own source, so a misplaced value can be recognised: "3/7" is hot-bin
    // entry 3 at sieve entry 7. The loops below overwrite some of them with 100.
    for (size_t i = 0; i < 6; ++i)
        for (size_t s = 0; s < 19; ++s)
            rec.HotBinRyudo[i][s] = QStringLiteral("%1/%2").arg(i).arg(s);
    // 1号 passes whole down to 13.2 mm, 3号 only at sieves above 53 mm, 4号 down to
    // 9.5 mm, a sieve the standard does not list.
    for (Sieve s : {S265, S19, S132})
        rec.HotBinRyudo[0][s] = QStringLiteral("100.0");
    // 63 mm lies above the largest size of the mass ladder, so 3号 gets an empty mass range.
    for (Sieve s : {S63})
        rec.HotBinRyudo[1][s] = QStringLiteral("100");
    // The finest sieve passed whole decides the mass: 9.5 mm gives 4号 "1000_1100", although that
    // sieve has no row in the gradation grid. 1号 stops at 13.2 mm and gets "2500_2750".
    for (Sieve s : {S19, S132, S95})
        rec.HotBinRyudo[2][s] = QStringLiteral("100");
    for (size_t s = 0; s < 19; ++s)
        rec.HotBinGoseiRyudo[s] = QStringLiteral("G%1").arg(s);

    auto &m = rec.Mrs_Data;
    // Two specimens count for the volume correction range "0.98_1.02": the one in entry 3 gives
    // 0.98 and the second one in entry 5 gives 1.02.
    m[3].HeikinAtsu[0] = QStringLiteral("6.30");
    m[3].Yoseki[0] = QStringLiteral("500.0");
    m[5].HeikinAtsu[1] = QStringLiteral("6.40");
    m[5].Yoseki[1] = QStringLiteral("530.0");
    // A thickness of 0 takes the specimen out of the range. The volume of 9999 is there to distort
    // the result visibly if it were counted.
    m[5].HeikinAtsu[2] = QStringLiteral("0");
    m[5].Yoseki[2] = QStringLiteral("9999");
    m[2].HeikinAtsu[0] = QStringLiteral("1"); // a trial gradation: not counted
    m[2].Yoseki[0] = QStringLiteral("9999");
    // The void ratio range spans entries 3 to 5 and drops trailing zeros: 18.2, 17.5 and 19.0
    // become "17.5_19".
    m[3].KugekiRitsu = QStringLiteral("18.2");
    m[4].KugekiRitsu = QStringLiteral("17.5");
    m[5].KugekiRitsu = QStringLiteral("19.0");
    m[3].HeikinAnteido = QStringLiteral("5.5");
    m[5].HeikinAnteido = QStringLiteral("6.10");
    // A single value serves as both bounds, so the form shows "30_30".
    m[6].HeikinFllow = QStringLiteral("30");
    m[5].HeikinMitsudo = QStringLiteral("1.995");
    // Handed over as text, so the last zero stays: the cell reads "2.450", unlike the computed
    // ranges.
    rec.RironSaidaiMitsudo[3] = QStringLiteral("2.450");
    return d;
}

class HandOverTest : public QcFormTest {
protected:
    void SetUp() override
    {
        QcFormTest::SetUp();
        // PutData and the hand-over both work in this folder, so a design saved by a test is the
        // one found under its name.
        zv::document::DataPath = folder.path();
    }

    // The hand-over of the design saved under `name`; the form as it was shown.
    std::unique_ptr<ScriptedDialogs> handOver(const QString &name,
                                              const std::function<void(HaisuiseiGozaiDefLogic &)> &look)
    {
        // The recorder has to exist before runHandOver so that messages shown during the opening
        // are caught. It is returned alive, so the caller can read the calls or queue answers for
        // later prompts.
        auto dialogs = std::make_unique<ScriptedDialogs>();
        shown = runHandOver(name, look);
        return dialogs;
    }

    // Result of the latest completed run. When runHandOver throws, the assignment is not reached
    // and the earlier value stays.
    bool shown = false;
};

// The expectations sit inside the callback, because the form exists there. They would pass
// silently if the callback did not run, so the counter and the flag are checked afterwards.
TEST_F(HandOverTest, TheSavedDesignFillsEveryGrid)
{
    smallDesign().PutData(QStringLiteral("歩道用ポーラス"));
    int showings = 0;
    auto dialogs = handOver(QStringLiteral("歩道用ポーラス"), [&](HaisuiseiGozaiDefLogic &f) {
        ++showings;
        EXPECT_EQ(f.ComboBox1, QStringLiteral("歩道用ポーラス"));
        EXPECT_EQ(f.Edit1, QStringLiteral("ポーラス(13)"));
        EXPECT_EQ(f.ComboBox2, QStringLiteral("[05]試験規格"));
        EXPECT_EQ(f.ComboBox3, QStringLiteral("歩道舗装"));
        EXPECT_FALSE(f.CheckBox1);

        EXPECT_EQ(gridColumn(f.Ad1(), 1),
                  (QStringList{"0.98_1.02", "", "1.995", "2.450", "17.5_19", "5.5_6.1", "30_30"}));
        EXPECT_EQ(gridColumn(f.Ad5(), 1), QStringList(6));

        // The unnamed second and fifth bins have no column, so the named ones move together. The
        // columns from R1 onward follow the bins.
        EXPECT_EQ(headings(f.Ad2()),
                  (QStringList{"1号", "3号", "4号", "R1", "R2", "石粉1", "石粉2", "顔料", "アス", "ゴム", "添加剤"}));
        // As numbers with two decimals, three in the 全配合率 of アス and ゴム.
        EXPECT_EQ(row(f.Ad2(), 1), (QStringList{"30.00", "40.00", "20.00", "0.00", "5.00", "5.00", "0.00", "1.00",
                                                "0.00", "0.00", "0.10"}));
        EXPECT_EQ(row(f.Ad2(), 2), (QStringList{"28.50", "38.00", "19.00", "0.00", "4.80", "4.75", "0.00", "0.95",
                                                "4.800", "0.000", "0.10"}));

        EXPECT_EQ(headings(f.Ad3()),
                  (QStringList{"1号", "3号", "4号", "R1", "R2", "石粉1", "石粉2", "顔料", "目標粒度"}));
        EXPECT_EQ(gridColumn(f.Ad3(), 0), (QStringList{"19.0", "13.2", "4.75", "2.36", "75μ"}));
        EXPECT_EQ(gridColumn(f.Ad3(), 1), (QStringList{"100.0", "100.0", "0/10", "0/11", "0/17"}));
        EXPECT_EQ(gridColumn(f.Ad3(), 2), (QStringList{"1/7", "1/8", "1/10", "1/11", "1/17"}));
        EXPECT_EQ(gridColumn(f.Ad3(), 4), QStringList(5)) << "R1";
        EXPECT_EQ(gridColumn(f.Ad3(), 6), (QStringList{"3/7", "3/8", "3/10", "3/11", "3/17"})) << "石粉1";
        EXPECT_EQ(gridColumn(f.Ad3(), 7), (QStringList{"4/7", "4/8", "4/10", "4/11", "4/17"})) << "石粉2";
        EXPECT_EQ(gridColumn(f.Ad3(), 8), (QStringList{"5/7", "5/8", "5/10", "5/11", "5/17"})) << "顔料";
        EXPECT_EQ(gridColumn(f.Ad3(), 9), (QStringList{"G7", "G8", "G10", "G11", "G17"})) << "目標粒度";

        EXPECT_EQ(headings(f.Ad4()), (QStringList{"1号", "3号", "4号", "R1", "R2", "石粉1", "石粉2", "顔料"}));
        EXPECT_EQ(row(f.Ad4(), 1), (QStringList{"2500_2750", "", "1000_1100", "", "", "", "", ""}));
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(showings, 1);
    EXPECT_TRUE(dialogs->calls().isEmpty());

    // The standard was written with its limits.
    QcGozaiDef g;
    // Reads the standard back from the database by name. Nothing was stored under that name
    // before, so the nineteen limits must equal the design's, the pan's "-" included.
    g.GetRyudokikaku2(QStringLiteral("[05]試験規格"));
    EXPECT_EQ(g.GouzaiData.FKikaku, smallDesign().RKikaku.Kikakuchi);
}

// Each stored value the form takes for a number, in turn "x": a range leaves it out (not
// a bound of 0), a proportion shows the text as it is (not 0.00), and a message names it
// before the form is shown; "0" in the same value gives another cell.
TEST_F(HandOverTest, AValueThatIsNoNumberIsNamedAndGivesNothingFromZero)
{
    using Set = std::function<void(TLumivex &, const QString &)>;
    const auto marshall = [](int p, QString zv::document::TImrsData::*field) -> Set {
        return [=](TLumivex &d, const QString &t) { d.IHaigosekkei.Mrs_Data[size_t(p)].*field = t; };
    };
    // `field` is a pointer to an array member, so the setter first picks the Mrs_Data entry and
    // then the specimen within it. Both indexes count from 0; the message counts specimens from 1.
    const auto specimen = [](int p, int s, auto field) -> Set {
        return [=](TLumivex &d, const QString &t) { (d.IHaigosekkei.Mrs_Data[size_t(p)].*field)[size_t(s)] = t; };
    };
    const auto site = [](int i) -> Set {
        return [=](TLumivex &d, const QString &t) { d.IHaigosekkei.SaisyuGenbaHaigoHyo[size_t(i)].HaigoA = t; };
    };
    // Example: with void ratio entry 4 set to "x", 18.2 and 19.0 remain and the cell must read
    // "18.2_19". Taken as 0, the value would have become the lower bound.
    const struct {
        const char *name;
        Set set;
        bool ad1; // else Ad2
        int col, row;
        const char *expected;
        const char *named;
        bool zeroIsNone = false; // "0" takes no part either (a thickness of 0)
    } cases[] = {
        {"a void ratio", marshall(4, &zv::document::TImrsData::KugekiRitsu), true, 1, 5, "18.2_19",
         "マーシャル安定度試験（水浸試験）の平均空隙率「x」"},
        {"a stability", marshall(5, &zv::document::TImrsData::HeikinAnteido), true, 1, 6, "5.5_5.5",
         "マーシャル試験（標準試験）の平均安定度「x」"},
        {"a specimen volume", specimen(5, 1, &zv::document::TImrsData::Yoseki), true, 1, 1, "0.98_0.98",
         "マーシャル試験（標準試験）の2番の供試体の容積「x」"},
        {"a specimen thickness", specimen(3, 0, &zv::document::TImrsData::HeikinAtsu), true, 1, 1, "1.02_1.02",
         "マーシャル安定度試験（標準試験）の1番の供試体の平均厚「x」", true},
        {"a stone powder's proportion", site(10), false, 6, 1, "x", "ホットビン配合率（石粉1 骨材配合率）「x」"},
        {"a bin's proportion", site(0), false, 1, 1, "x", "ホットビン配合率（1号 骨材配合率）「x」"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList cells;
        QString told;
        // "0" runs first and "x" second, so cells[0] and cells[1] hold the results in that order.
        // The messages are cleared in each pass, which leaves those of "x" for the check after the
        // loop.
        for (const char *text : {"0", "x"}) {
            TLumivex d = smallDesign();
            c.set(d, QString::fromLatin1(text));
            d.PutData(QStringLiteral("歩道用ポーラス"));
            auto dialogs = handOver(QStringLiteral("歩道用ポーラス"), [&](HaisuiseiGozaiDefLogic &f) {
                cells << (c.ad1 ? f.Ad1() : f.Ad2()).cell(c.col, c.row);
            });
            told.clear();
            for (const auto &call : dialogs->calls())
                told += call.text;
        }
        // Indexing below needs both cells, and a run whose callback was skipped would have added
        // none.
        ASSERT_EQ(cells.size(), 2);
        EXPECT_EQ(cells[1], QString::fromLatin1(c.expected));
        EXPECT_TRUE(cells[0] != cells[1] || c.zeroIsNone) << "read as 0";
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.named))) << told.toStdString();
    }
}

// Compares three states of the same proportions: shown from the design, stored by registering, and
// shown again from the database. Formatting must settle at the first showing, or a second
// registration would change the record.
TEST_F(HandOverTest, TheProportionsReadTheSameOpenedFromTheDesignOrFromTheDatabase)
{
    // Texts of every kind the design may hold: fewer decimals, more, none, a comma, and
    // empty cells of a bin with a 全配合率 but no 骨材配合率.
    TLumivex d = smallDesign();
    auto &site = d.IHaigosekkei.SaisyuGenbaHaigoHyo;
    site[0].HaigoA = QStringLiteral("70.9");
    // Rounded to two decimals in a bin column: 67.456 becomes 67.46. The 4.8 of entry 12 is filled
    // up to 4.800 instead, since that column keeps three.
    site[0].KongoHaigo = QStringLiteral("67.456");
    site[2].HaigoA = QStringLiteral("12");
    // An empty 骨材配合率 beside a 全配合率 of 19.0 must show 0.00, not a blank.
    site[3].HaigoA = QString();
    site[12].KongoHaigo = QStringLiteral("4.8");
    site[13].HaigoA = QStringLiteral("0.5");
    site[13].KongoHaigo = QStringLiteral("0.4");
    d.PutData(QStringLiteral("歩道用ポーラス"));

    QStringList fromDesign[2];
    auto dialogs = handOver(QStringLiteral("歩道用ポーラス"), [&](HaisuiseiGozaiDefLogic &f) {
        for (int r : {1, 2})
            fromDesign[r - 1] = row(f.Ad2(), r);
        EXPECT_TRUE(f.registerCommand());
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(fromDesign[0],
              (QStringList{"70.90", "12.00", "0.00", "0.00", "5.00", "5.00", "0.00", "1.00", "0.00", "0.50", "0.10"}));
    EXPECT_EQ(fromDesign[1], (QStringList{"67.46", "38.00", "19.00", "0.00", "4.80", "4.75", "0.00", "0.95", "4.800",
                                          "0.400", "0.10"}));

    // Stored as shown.
    const std::optional<TGouzaiD> stored = storedRecord(QStringLiteral("歩道用ポーラス"));
    ASSERT_TRUE(stored);
    for (int c = 0; c < fromDesign[0].size(); ++c) {
        // The first index of HotBin is the column counted from 0, one less than in the grid. The
        // second is the grid row, 1 or 2.
        EXPECT_EQ(stored->HotBin[size_t(c)][1], fromDesign[0][c]) << c;
        EXPECT_EQ(stored->HotBin[size_t(c)][2], fromDesign[1][c]) << c;
    }

    // Reopened from the database, and registered again: the same texts.
    HaisuiseiGozaiDefLogic again;
    again.chooseName(QStringLiteral("歩道用ポーラス"));
    EXPECT_EQ(row(again.Ad2(), 1), fromDesign[0]);
    EXPECT_EQ(row(again.Ad2(), 2), fromDesign[1]);
    // The recorder of the first opening is still alive and receives this prompt. Without the
    // queued answer the overwrite would have no reply to go on.
    dialogs->answerButton(zv::platform::modalresult::Yes); // "データを上書き保存しますか？"
    EXPECT_TRUE(again.registerCommand());
    EXPECT_EQ(storedRecord(QStringLiteral("歩道用ポーラス"))->HotBin, stored->HotBin);
}

// The database already holds a standard of the same name with other limits. The stored limits win
// over the design's: they pick the rows, and the record stays unchanged.
TEST_F(HandOverTest, AStoredStandardIsKeptAndDecidesTheRows)
{
    TLumivex d = smallDesign();
    d.assignGozaiName(QStringLiteral("表層"));
    d.PrintName = QStringLiteral("表層用");
    d.PutData(QStringLiteral("表層"));
    {
        QcRyudoKikaku s;
        std::array<QString, 19> limits;
        limits[S132] = QStringLiteral("95_100");
        limits[S236] = QStringLiteral("15_25");
        // Entry 13 is the 600μ sieve, which the design's own standard does not limit. Its row can
        // therefore come from the stored standard alone.
        limits[13] = QStringLiteral("5_10");
        ASSERT_TRUE(s.PutDataIfMissing(QStringLiteral("[05]試験規格"), limits));
    }
    auto dialogs = handOver(QStringLiteral("表層"), [](HaisuiseiGozaiDefLogic &f) {
        EXPECT_EQ(f.ComboBox3, QStringLiteral("表層基層(中間層)"));
        EXPECT_EQ(gridColumn(f.Ad3(), 0), (QStringList{"13.2", "2.36", "600μ"}));
        EXPECT_EQ(gridColumn(f.Ad3(), 3), (QStringList{"100", "2/11", "2/13"})) << "each value in its sieve's row";
        EXPECT_EQ(gridColumn(f.Ad3(), 9), (QStringList{"G8", "G11", "G13"}));
    });
    EXPECT_TRUE(shown);
    QcGozaiDef g;
    g.GetRyudokikaku2(QStringLiteral("[05]試験規格"));
    EXPECT_EQ(g.GouzaiData.FKikaku[S132], QStringLiteral("95_100")) << "not rewritten";
    EXPECT_EQ(g.GouzaiData.FKikaku[S19], QString());
}

// The open document has the same name as the saved design but unsaved edits. The form must show
// the saved texts, and the document must come out unchanged.
TEST_F(HandOverTest, TheOpenDesignStaysAsItIs)
{
    smallDesign().PutData(QStringLiteral("歩道用ポーラス"));
    TLumivex open = smallDesign();
    open.PrintName = QStringLiteral("編集中");
    open.IHaigosekkei.SaisyuGenbaHaigoHyo[0].HaigoA = QStringLiteral("編集中");
    const TLumivex before = open;
    // The session holds a pointer to a local variable, so it is set back to null before the
    // variable goes out of scope.
    zv::document::session().CurrentDoc = &open;
    auto dialogs = handOver(QStringLiteral("歩道用ポーラス"), [](HaisuiseiGozaiDefLogic &f) {
        EXPECT_EQ(f.Edit1, QStringLiteral("ポーラス(13)")) << "the saved design is handed over";
        EXPECT_EQ(f.Ad2().cell(1, 1), QStringLiteral("30.00"));
    });
    zv::document::session().CurrentDoc = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_EQ(open.PrintName, before.PrintName);
    EXPECT_TRUE(open.IHaigosekkei == before.IHaigosekkei);
    EXPECT_EQ(open.GozaiName(), before.GozaiName());
}

// An opening of 合材データ attaches to the database once, the first on a new database as
// every later one (the schema upkeep runs once per database, the rest shares the
// attachment), shows the busy indication while it works and none while the form is
// shown, and holds no attachment then.  A database file replaced by a new one is kept up
// anew.
TEST_F(HandOverTest, AnOpeningAttachesOnceUnderTheBusyIndicationAndHoldsNothingWhileShown)
{
    smallDesign().PutData(QStringLiteral("歩道用ポーラス"));
    QStringList indications;
    const BusyIndicator before = setBusyIndicator([&](bool busy) { indications << (busy ? "busy" : "idle"); });
    const QString attach = QStringLiteral("attach ") + qc;
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        if (opening == 2) {
            QFile::remove(qc); // another file in its place: created and kept up anew
            Database::create(qc, 4096, QStringLiteral("SJIS_0208"));
        }
        indications.clear();
        TraceRecorder trace;
        // Starts at -1, so a callback that did not run cannot be taken for a count of attachments.
        qsizetype attachments = -1;
        auto dialogs = handOver(QStringLiteral("歩道用ポーラス"), [&](HaisuiseiGozaiDefLogic &) {
            // Counted inside the callback, so the number covers the opening up to the moment the
            // form is shown and nothing after it.
            attachments = std::count(trace.events.begin(), trace.events.end(), attach);
            EXPECT_EQ(indications, (QStringList{"busy", "idle"})) << "busy while it works, not while shown";
            EXPECT_EQ(attachmentsElsewhere(qc), std::make_pair(0, 0)) << "nothing attached while shown";
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(attachments, 1) << trace.events.join(QLatin1Char('|')).toStdString();
        if (opening == 2) {
            // Lists the user tables of the replaced file. Six must be there, which shows that the
            // schema was built again for the new file.
            QStringList tables = column(qc, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                                           "where RDB$SYSTEM_FLAG = 0 order by 1"));
            EXPECT_EQ(tables.size(), 6) << tables.join(QLatin1Char(',')).toStdString();
        }
    }
    setBusyIndicator(before);
}

// The busy indication of an opening comes first, before the design is read (a design
// saved again when the indication starts is the one shown) and before any attachment, and
// stays while the form is shown until the form says it has been painted; a showing that
// never says so ends it when it returns.  The message about a missing name shows without
// it.
TEST_F(HandOverTest, TheBusyIndicationLastsFromTheStartUntilTheFormIsPainted)
{
    const QString name = QStringLiteral("歩道用ポーラス");
    smallDesign().PutData(name);
    {
        HaisuiseiGozaiDefLogic schema; // the database as a later opening finds it
    }
    QStringList events;
    // Writes attachments into the same list as the busy changes, so their relative order can be
    // compared. Just the file name is kept, because the folder differs from run to run.
    struct Trace : TraceRecorder {
        explicit Trace(QStringList &out) : out(out) {}
        void attached(const QString &path) override { out << QStringLiteral("attach ") + QFileInfo(path).fileName(); }
        QStringList &out;
    } trace(events);
    const BusyIndicator before = setBusyIndicator([&](bool busy) {
        events << (busy ? "busy" : "idle");
        // Saves a changed design at the first event of a pass. In the first pass a design read too
        // early would still show the old print name, so that pass proves the order.
        if (busy && events.size() == 1) {
            zv::document::TLumivex changed = smallDesign();
            changed.PrintName = QStringLiteral("読み込み時の印刷名");
            changed.PutData(name);
        }
    });
    for (const bool paints : {true, false}) {
        SCOPED_TRACE(paints ? "painted" : "never painted");
        events.clear();
        ScriptedDialogs dialogs;
        QString printName;
        EXPECT_TRUE(runHandOver(name, [&](HaisuiseiGozaiDefLogic &form, const std::function<void()> &painted) {
            printName = form.Edit1;
            events << "shown";
            if (paints) {
                painted();
                events << "after the paint";
            }
        }));
        EXPECT_EQ(printName, QStringLiteral("読み込み時の印刷名")) << "the design was read before the indication";
        // With painted() called, "idle" falls between "shown" and "after the paint". Without the
        // call it follows the return of the callback, so it is the last event.
        const QStringList expected = paints ? QStringList{"busy", "attach RW47.FDB", "shown", "idle", "after the paint"}
                                            : QStringList{"busy", "attach RW47.FDB", "shown", "idle"};
        EXPECT_EQ(events, expected);
    }

    events.clear();
    ScriptedDialogs dialogs;
    EXPECT_FALSE(runHandOver(
        QString(), [](HaisuiseiGozaiDefLogic &, const std::function<void()> &) { ADD_FAILURE() << "shown"; }));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(events.last(), QStringLiteral("idle"));
    setBusyIndicator(before);
}

// The opening reads the registered names on its own attachment: the form's first name
// list and first "開く" list take them without attaching again; a later list reads anew,
// and so does one after the form registered a mix (which it then lists).
TEST_F(HandOverTest, TheFirstListsTakeTheNamesTheOpeningRead)
{
    smallDesign().PutData(QStringLiteral("歩道用ポーラス"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerButton(zv::platform::modalresult::Yes);
        // 合材B is registered twice, with the queued Yes for the overwrite. The expected list names
        // it once and in sorted order, not in the order of registration.
        for (const char *name : {"合材B", "合材A", "合材B"}) {
            QcGozaiDef def;
            def.GouzaiData = mixNamed(QString::fromUtf8(name));
            def.RegisterMix();
        }
    }
    const QString attach = QStringLiteral("attach ") + qc;
    auto attachments = [&](const TraceRecorder &trace) {
        return std::count(trace.events.begin(), trace.events.end(), attach);
    };
    auto dialogs = handOver(QStringLiteral("歩道用ポーラス"), [&](HaisuiseiGozaiDefLogic &f) {
        TraceRecorder trace;
        f.dropDownNames();
        EXPECT_EQ(f.ComboBox1Items, (QStringList{"合材A", "合材B"}));
        QStringList offered;
        // Returning no value means nothing was chosen, so the form keeps its contents and the
        // offered list can be examined.
        f.openCommand([&](const QStringList &names) {
            offered = names;
            return std::nullopt;
        });
        EXPECT_EQ(offered, (QStringList{"合材A", "合材B"}));
        EXPECT_EQ(attachments(trace), 0) << "the names the opening read were read again";

        f.dropDownNames();
        EXPECT_EQ(attachments(trace), 1) << "a later list reads anew";
        EXPECT_EQ(QSet<QString>(f.ComboBox1Items.begin(), f.ComboBox1Items.end()), (QSet<QString>{"合材A", "合材B"}));
    });
    EXPECT_TRUE(shown);

    // Registered from the form: the next lists read anew and hold it.
    auto again = handOver(QStringLiteral("歩道用ポーラス"), [&](HaisuiseiGozaiDefLogic &f) {
        f.ComboBox1 = QStringLiteral("合材C");
        f.Edit1 = QStringLiteral("印刷C");
        EXPECT_TRUE(f.registerCommand());
        // The names read by the opening have not been used yet at this point. Registering must
        // discard them, or this first list would lack 合材C.
        f.dropDownNames();
        EXPECT_TRUE(f.ComboBox1Items.contains(QStringLiteral("合材C")));
        QStringList offered;
        f.openCommand([&](const QStringList &names) {
            offered = names;
            return std::nullopt;
        });
        EXPECT_TRUE(offered.contains(QStringLiteral("合材C")));
    });
}

TEST_F(HandOverTest, WithoutANameOrADesignFileNothingIsShown)
{
    auto dialogs = handOver(QString(), [](HaisuiseiGozaiDefLogic &) { ADD_FAILURE() << "shown"; });
    EXPECT_FALSE(shown);
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].text, QStringLiteral("混合物名を選択してください。"));
    EXPECT_TRUE(QFile::exists(qc)) << "the database was made ready first";
    EXPECT_TRUE(column(qc, QStringLiteral("select rdb$relation_name from rdb$relations where rdb$system_flag = 0"))
                    .contains(QStringLiteral("GOUZAITOUROKU")));

    dialogs.reset();
    // A name without a file and a name that leads out of the data folder both end in an error,
    // before the callback is reached.
    for (const QString &name : {QStringLiteral("ない"), QStringLiteral("../外")})
        EXPECT_THROW(handOver(name, [](HaisuiseiGozaiDefLogic &) { ADD_FAILURE() << "shown"; }), zv::platform::Error)
            << name.toStdString();
}

TEST(HandOverRanges, StartValuesAndLadder)
{
    const zv::document::TIHaigoSekkei empty;
    // With no value to count, the start bounds stay as they are: the lower at 10000 and the upper
    // at 0. A lower bound above the upper one therefore marks an empty range.
    EXPECT_EQ(YosekiHoseiritsu(empty), QStringLiteral("10000.00_0.00"));
    EXPECT_EQ(Kugekiritsu(empty), QStringLiteral("10000_0"));
    EXPECT_EQ(Anteido(empty), QStringLiteral("10000_0"));
    EXPECT_EQ(Fllow(empty), QStringLiteral("10000_0"));

    // A size takes the step it reaches: 53 gives 25000, while 53.5 is above the ladder and gives
    // nothing. The upper bound is a tenth above the lower, as in 2500_2750, and 4.75 mm and 0.075
    // mm share the last step.
    const struct {
        double size;
        const char *range;
    } ladder[] = {{106, ""},
                  {53.5, ""},
                  {53, "25000_27500"},
                  {37.5, "15000_16500"},
                  {31.5, "15000_16500"},
                  {26.5, "10000_11000"},
                  {19, "5000_5500"},
                  {13.2, "2500_2750"},
                  {9.5, "1000_1100"},
                  {4.75, "500_550"},
                  {0.075, "500_550"}};
    for (const auto &c : ladder)
        EXPECT_EQ(MassRangeForSize(c.size), QString::fromUtf8(c.range)) << c.size;
}

} // namespace
