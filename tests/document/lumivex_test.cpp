/*
 * Tests the design document, which holds copies of its standards, plant, materials, mix record and
 * company details and stores them together in one .KGoz XML file. fill builds a design with values
 * spread over these parts, and the tests compare, clear, count, save and reload it.
 * assignGozaiName and the parts' assignName set a name without needing a file; setGozaiName loads
 * the file of that name and takes over its contents only when the whole file is accepted. PutData
 * writes under the name it is given. Older files in Shift_JIS pass through a repair in memory
 * before they are read.
 */
#include "document/lumivex.h"

#include "masterdatafixture.h"

#include "harness/testenv.h"
#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/xmldocument.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zv::document;
using zv::platform::DateTime;
using zv::testing::readBytes;
using zv::testing::writeBytes;

class LumivexTest : public MasterDataTest {
protected:
    // A design with something in every part of the file.
    static void fill(TLumivex &d)
    {
        // Clear does not reach the recycling additive, the pigment, the recycled aggregates, the
        // company details or the test results, so fill gives a known design when it starts from a
        // new object, not from one used before.
        d.Clear();
        d.PrintName = QStringLiteral("排水性13（試験）");
        d.MKugeki = QStringLiteral("17");
        d.M236mm = QStringLiteral("18.5");
        d.Hiduke = zv::platform::dateTimeOf(QDate(2026, 4, 1));
        d.Teion = true;
        d.RKikaku.assignName(QStringLiteral("[09]開粒度アスコン(13)"));
        d.RKikaku.Kikakuchi[7] = QStringLiteral("100");
        d.RKikaku.Kikakuchi[11] = QStringLiteral("15_30");
        d.KKikaku.assignName(QStringLiteral("[00]標準"));
        d.KKikaku.Kikakuti2[0] = QStringLiteral("2.0_");
        d.Plant.assignName(QStringLiteral("第一プラント"));
        d.Asfalt.assignName(QStringLiteral("ポリマー改質H型"));
        d.Asfalt.Hiduke = zv::platform::dateTimeOf(QDate(2026, 3, 2));
        d.Asfalt.PrintName = QStringLiteral("改質Ｈ");
        d.Ten.assignName(QStringLiteral("再生添加剤A"));
        d.Ten.Hiduke = zv::platform::dateTimeOf(QDate(2025, 12, 24));
        d.Ishiko[1].assignName(QStringLiteral("石灰石粉"));
        // The second of two slots is filled and the first stays without a name, as with the
        // recycled aggregates further down. A loop that stopped at the first empty slot would lose
        // this one.
        d.Ishiko[1].Hiduke = zv::platform::dateTimeOf(QDate(2026, 1, 5));
        d.Ganryo.assignName(QStringLiteral("ベンガラ"));
        d.Ganryo.Hiduke = zv::platform::dateTimeOf(QDate(2026, 1, 6));
        d.Shinkotsuzai[0].assignName(QStringLiteral("6号砕石"));
        d.Shinkotsuzai[0].Hiduke = zv::platform::dateTimeOf(QDate(2026, 2, 1));
        // The first character is a variant outside the basic JIS set, chosen to show that the
        // UTF-16 file keeps it.
        d.Shinkotsuzai[0].Sanchi = QStringLiteral("髙山");
        d.Shinkotsuzai[6].assignName(QStringLiteral("細砂"));
        d.Shinkotsuzai[6].Hiduke = zv::platform::dateTimeOf(QDate(2026, 2, 2));
        d.Recycle[1].assignName(QStringLiteral("再生骨材13-0"));
        d.Recycle[1].Hiduke = zv::platform::dateTimeOf(QDate(2026, 2, 3));
        TIHaigoSekkei &r = d.IHaigosekkei;
        r.KotsuzaiName[0] = QStringLiteral("6号砕石");
        r.KotsuzaiHaigoritsu[1][0] = QStringLiteral("85.0");
        r.GoseiRyudo[2][11] = QStringLiteral("19.8");
        r.SaiyoMitsudoJoken = 2;
        // Tabs in the middle and at the end: they belong to the text and have to survive the XML
        // reader.
        r.SiyouZairyoBikou = QStringLiteral("一行目\t二行目\t");
        r.DareSiken[1].SikenData[3].AsRyo = QStringLiteral("4.5");
        // 4.25 has an exact binary form, so the value can be compared for equality after its way
        // through text.
        r.DareSiken[1].GraphPosX[2] = 4.25;
        d.IComInfo.ICompName = QStringLiteral("株式会社 例");
        d.IComInfo.IFacsimile = QStringLiteral("03-0000-0001");
        // The characters at index 2 and 3 are "f". The comparison test turns index 3 into "t" and
        // relies on it being different here.
        d.IChoicePrintData = QStringLiteral("ttffttttttttttttttttttttttttttt");
    }

    static QByteArray savedBytes(const TLumivex &d, const QString &path)
    {
        // The path has to be that of the name written here, 比較 in the test folder. Two designs
        // compared this way need the same name as well, because the name is stored in the file.
        d.PutData(QStringLiteral("比較"));
        return readBytes(path);
    }
};

// Two designs compare equal only when they would write the same file: a change of any
// one field written to the file, in any object of the design, makes them differ (a class
// left out of the comparison would let the main window take a changed design for the
// saved one and discard it without asking).  What each read of its file does not count.
TEST_F(LumivexTest, DesignsCompareEqualOnlyWhenTheyWriteTheSame)
{
    TLumivex base;
    fill(base);
    const QByteArray baseBytes = base.toBytes();
    TLumivex saved = base;
    saved.PutData(QStringLiteral("比較"));
    EXPECT_TRUE(saved == base);

    struct Change {
        const char *what;
        std::function<void(TLumivex &)> apply;
    };
    // One change per stored object, often in a later slot of its array, so that a comparison
    // looking at the first slot alone would fail. A new part of the file needs a row here, as
    // nothing else in this test would notice that it is missing from the comparison.
    const Change changes[] = {
        {"name", [](TLumivex &d) { d.assignGozaiName(QStringLiteral("別名")); }},
        {"target voids", [](TLumivex &d) { d.MKugeki = QStringLiteral("18"); }},
        {"date", [](TLumivex &d) { d.Hiduke += 1; }},
        {"low-temperature flag", [](TLumivex &d) { d.Teion = false; }},
        {"gradation standard", [](TLumivex &d) { d.RKikaku.Kikakuchi[3] = QStringLiteral("90"); }},
        {"mixture standard", [](TLumivex &d) { d.KKikaku.Kikakuti1[1][2] = QStringLiteral("5"); }},
        {"plant name", [](TLumivex &d) { d.Plant.assignName(QStringLiteral("第二")); }},
        {"plant bin", [](TLumivex &d) { d.Plant.BinName[1][5] = QStringLiteral("0-5"); }},
        {"plant batch", [](TLumivex &d) { d.Plant.Batch = QStringLiteral("1500"); }},
        {"binder header", [](TLumivex &d) { d.Asfalt.Nonyusya = QStringLiteral("納入"); }},
        {"binder value", [](TLumivex &d) { d.Asfalt.Shikenchi[0][4] = QStringLiteral("1.03"); }},
        {"modifier", [](TLumivex &d) { d.Kai.Kikakuchi[2] = QStringLiteral("7"); }},
        {"recycling additive", [](TLumivex &d) { d.Ten.Shikenchi[1] = QStringLiteral("0.9"); }},
        {"stone powder gradation", [](TLumivex &d) { d.Ishiko[1].RyudoD[15] = QStringLiteral("99"); }},
        {"stone powder item", [](TLumivex &d) { d.Ishiko[1].Shikenchi[0] = QStringLiteral("2.7"); }},
        {"pigment", [](TLumivex &d) { d.Ganryo.Shikenchi[2] = QStringLiteral("3.1"); }},
        {"new aggregate", [](TLumivex &d) { d.Shinkotsuzai[6].RyudoD[12] = QStringLiteral("61.0"); }},
        {"new aggregate item", [](TLumivex &d) { d.Shinkotsuzai[0].Shikenchi[3] = QStringLiteral("2.65"); }},
        {"recycled aggregate", [](TLumivex &d) { d.Recycle[1].Kikakuchi[0] = QStringLiteral("4.0"); }},
        {"record", [](TLumivex &d) { d.IHaigosekkei.DareSiken[1].GraphPosX[2] = 4.5; }},
        {"company", [](TLumivex &d) { d.IComInfo.IJigyosyo = QStringLiteral("支店"); }},
        {"print selection", [](TLumivex &d) { d.IChoicePrintData[3] = QLatin1Char('t'); }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        TLumivex changed = saved;
        c.apply(changed);
        // Guards the test itself: if the change did not reach the file, two equal designs would be
        // correct and the checks below would prove nothing.
        ASSERT_NE(changed.toBytes(), baseBytes); // the change is one the file keeps
        EXPECT_FALSE(changed == base);
        EXPECT_FALSE(base == changed);
    }
}

TEST_F(LumivexTest, ClearResetsTheDesignInputsAndKeepsTestsAndSomeMaterials)
{
    TLumivex d;
    fill(d);
    // fill leaves these three unset, so they are added here to show that Clear keeps test data and
    // site tables and drops the other parts of the same record.
    d.IHaigosekkei.Mrs_Data[0].AsRyo = QStringLiteral("5.0");
    d.IHaigosekkei.GenbaHaigoHyo[0].Name = QStringLiteral("ビン1");
    d.IHaigosekkei.Mrs_Nogisu = true;
    d.Clear();

    // The two targets return to "20" and not to an empty text, while the date becomes 0, the day
    // that a file writes as 1899/12/30.
    EXPECT_EQ(d.MKugeki, QStringLiteral("20"));
    EXPECT_EQ(d.M236mm, QStringLiteral("20"));
    EXPECT_TRUE(d.PrintName.isEmpty());
    EXPECT_TRUE(d.IChoicePrintData.isEmpty());
    EXPECT_EQ(d.Hiduke, 0);
    EXPECT_FALSE(d.Teion);
    EXPECT_TRUE(d.RKikaku.KikakuName().isEmpty());
    EXPECT_TRUE(d.Asfalt.ZairyoName().isEmpty());
    EXPECT_TRUE(d.Ishiko[1].ZairyoName().isEmpty());
    EXPECT_TRUE(d.Shinkotsuzai[0].ZairyoName().isEmpty());
    EXPECT_EQ(d.IHaigosekkei.SaiyoMitsudoJoken, 1);
    EXPECT_TRUE(d.IHaigosekkei.KotsuzaiName[0].isEmpty());
    EXPECT_TRUE(d.IHaigosekkei.GoseiRyudo[2][11].isEmpty());
    EXPECT_TRUE(d.IHaigosekkei.SiyouZairyoBikou.isEmpty());

    // Kept: the tests and site mix tables of the record, the company details, the
    // recycling additive, the pigment and the recycled aggregates.
    EXPECT_EQ(d.IHaigosekkei.Mrs_Data[0].AsRyo, QStringLiteral("5.0"));
    EXPECT_EQ(d.IHaigosekkei.DareSiken[1].SikenData[3].AsRyo, QStringLiteral("4.5"));
    EXPECT_EQ(d.IHaigosekkei.GenbaHaigoHyo[0].Name, QStringLiteral("ビン1"));
    EXPECT_TRUE(d.IHaigosekkei.Mrs_Nogisu);
    EXPECT_EQ(d.IComInfo.ICompName, QStringLiteral("株式会社 例"));
    EXPECT_EQ(d.Ten.ZairyoName(), QStringLiteral("再生添加剤A"));
    EXPECT_EQ(d.Ganryo.ZairyoName(), QStringLiteral("ベンガラ"));
    EXPECT_EQ(d.Recycle[1].ZairyoName(), QStringLiteral("再生骨材13-0"));
}

TEST_F(LumivexTest, MaterialCounts)
{
    TLumivex d;
    EXPECT_EQ(d.KotsuzaiCount(), 0);
    EXPECT_FALSE(d.RCheck());
    d.Shinkotsuzai[0].assignName(QStringLiteral("6号砕石"));
    d.Shinkotsuzai[4].assignName(QStringLiteral("砂"));
    d.Ishiko[1].assignName(QStringLiteral("石粉"));
    d.Ganryo.assignName(QStringLiteral("顔料"));
    // Two new aggregates, one stone powder and the pigment make 4. The gaps between the filled
    // slots do not matter, and the recycled aggregate added next leaves the count at 4 but
    // switches RCheck on.
    EXPECT_EQ(d.KotsuzaiCount(), 4);
    d.Recycle[0].assignName(QStringLiteral("再生骨材"));
    EXPECT_EQ(d.KotsuzaiCount(), 4);
    EXPECT_TRUE(d.RCheck());
    d.Asfalt.assignName(QStringLiteral("ストアス"));
    d.Ten.assignName(QStringLiteral("添加剤"));
    // Seven materials have a name by now, yet 6 is expected: this count is not simply the number
    // of filled names.
    EXPECT_EQ(d.ZairyoCount(), 6);
}

TEST_F(LumivexTest, FileLayoutAndRoundTrip)
{
    TLumivex d;
    fill(d);
    d.PutData(QStringLiteral("設計1"));
    const QByteArray bytes = readBytes(file(QStringLiteral("設計1.KGoz")));
    // FF FE is the byte order mark of little-endian UTF-16.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE", 2))) << "UTF-16 with its mark";

    const zv::platform::XmlDocument doc = zv::platform::XmlDocument::load(file(QStringLiteral("設計1.KGoz")));
    // The 27 children are compared as a sequence, so a reordering fails too. Slots without a name
    // are written as well: fill never touches the modifier, but 改質剤 is there. Element numbers
    // start at 1, so Ishiko[1] is 石粉2.
    QStringList order;
    for (const QDomElement &c : zv::platform::childElements(doc.documentElement()))
        order << c.tagName();
    EXPECT_EQ(
        order.join(u','),
        QStringLiteral("データ名,印刷名,目標空隙率,目標2.36mm通過百分率,作成年月日,低温カンタブロ,粒度規格,混合物規格,"
                       "プラント情報,アスファルト,改質剤,再生添加剤,石粉1,石粉2,顔料,新骨材1,新骨材2,新骨材3,新骨材4,"
                       "新骨材5,新骨材6,新骨材7,再生骨材1,再生骨材2,配合データ,会社情報,印刷選択"));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(zv::platform::elementText(root.firstChildElement(QStringLiteral("作成年月日"))),
              QStringLiteral("2026/04/01"));
    EXPECT_EQ(zv::platform::elementText(root.firstChildElement(QStringLiteral("低温カンタブロ"))),
              QStringLiteral("採用する"));
    EXPECT_EQ(zv::platform::elementText(
                  root.firstChildElement(QStringLiteral("会社情報")).firstChildElement(QStringLiteral("FAX番号"))),
              QStringLiteral("03-0000-0001"));

    TLumivex back;
    back.Clear();
    back.setGozaiName(QStringLiteral("設計1"));
    EXPECT_EQ(back.GozaiName(), QStringLiteral("設計1"));
    EXPECT_EQ(back.PrintName, d.PrintName);
    EXPECT_EQ(back.M236mm, QStringLiteral("18.5"));
    EXPECT_EQ(back.Hiduke, d.Hiduke);
    EXPECT_TRUE(back.Teion);
    EXPECT_EQ(back.RKikaku.KikakuName(), QStringLiteral("[09]開粒度アスコン(13)"));
    EXPECT_EQ(back.RKikaku.Kikakuchi, d.RKikaku.Kikakuchi);
    EXPECT_EQ(back.KKikaku.Kikakuti2, d.KKikaku.Kikakuti2);
    EXPECT_EQ(back.Plant.PlantName(), QStringLiteral("第一プラント"));
    EXPECT_EQ(back.Asfalt.Hiduke, d.Asfalt.Hiduke);
    EXPECT_EQ(back.Asfalt.PrintName, QStringLiteral("改質Ｈ"));
    EXPECT_EQ(back.Ishiko[1].ZairyoName(), QStringLiteral("石灰石粉"));
    EXPECT_EQ(back.Shinkotsuzai[0].Sanchi, QStringLiteral("髙山"));
    EXPECT_EQ(back.Shinkotsuzai[6].Hiduke, d.Shinkotsuzai[6].Hiduke);
    EXPECT_EQ(back.Recycle[1].ZairyoName(), QStringLiteral("再生骨材13-0"));
    EXPECT_EQ(back.IHaigosekkei, d.IHaigosekkei);
    EXPECT_EQ(back.IComInfo, d.IComInfo);
    EXPECT_EQ(back.IChoicePrintData, d.IChoicePrintData);

    // Written again, the loaded design gives the same file.
    const QString again = file(QStringLiteral("比較.KGoz"));
    // Both get the name of the file they are written to, since different names would make the
    // bytes differ. Each call writes and reads back before it returns, so the two can share one
    // path.
    d.assignGozaiName(QStringLiteral("比較"));
    back.assignGozaiName(QStringLiteral("比較"));
    EXPECT_EQ(savedBytes(back, again), savedBytes(d, again));
}

TEST_F(LumivexTest, LoadingKeepsWhatTheFileLacksAndNamesWithoutFileChangeNothing)
{
    // A file with four head elements and nothing else. Its inner name differs from the file name
    // to show which one wins, and 1899/12/30 is the written form of date 0.
    ASSERT_TRUE(writeBytes(file(QStringLiteral("古い設計.KGoz")),
                           QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<排水性混合物配合設計書><データ名>別名</データ名>"
                                          "<作成年月日>1899/12/30</作成年月日>"
                                          "<低温カンタブロ>採用しない</低温カンタブロ></排水性混合物配合設計書>")
                               .toUtf8()));
    TLumivex d;
    fill(d);
    d.setGozaiName(QStringLiteral("ない設計"));
    EXPECT_TRUE(d.GozaiName().isEmpty());
    EXPECT_EQ(d.MKugeki, QStringLiteral("17"));

    // Loading treats the gaps in two ways: a missing head text or company detail becomes empty,
    // whereas a missing master object or record leaves what fill put there. Code that wants a
    // clean result has to call Clear before it loads.
    d.setGozaiName(QStringLiteral("古い設計"));
    EXPECT_EQ(d.GozaiName(), QStringLiteral("古い設計")) << "the file's stem, not its データ名";
    EXPECT_EQ(d.Hiduke, 0);
    EXPECT_FALSE(d.Teion);
    EXPECT_TRUE(d.MKugeki.isEmpty()) << "head texts read as empty when missing";
    EXPECT_TRUE(d.IComInfo.ICompName.isEmpty());
    // Master objects and the record without elements keep their content.
    EXPECT_EQ(d.RKikaku.KikakuName(), QStringLiteral("[09]開粒度アスコン(13)"));
    EXPECT_EQ(d.Shinkotsuzai[0].Sanchi, QStringLiteral("髙山"));
    EXPECT_EQ(d.IHaigosekkei.SaiyoMitsudoJoken, 2);
}

TEST_F(LumivexTest, RefusedFilesLeaveTheDocumentAsItWas)
{
    TLumivex good;
    fill(good);
    good.PutData(QStringLiteral("正常"));
    // Skips the two bytes of the byte order mark, so the text starts at the XML declaration.
    QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t *>(readBytes(file(QStringLiteral("正常.KGoz"))).constData() + 2));
    // If this tag were spelled differently, the replacement below would change nothing and the
    // last case would test an intact file.
    ASSERT_TRUE(text.contains(QStringLiteral("<配合A>")));

    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // Renaming both tags keeps the XML well formed, so the refusal comes from the missing trial
    // gradation and not from the parser.
    QString noTrialA = text;
    noTrialA.replace(QStringLiteral("<配合A>"), QStringLiteral("<配合X>"))
        .replace(QStringLiteral("</配合A>"), QStringLiteral("</配合X>"));
    const Case cases[] = {
        {"cut short", text.left(text.size() / 2).toUtf8()},
        {"another root", QByteArray("<?xml version=\"1.0\"?><粒度規格><規格名>x</規格名></粒度規格>")},
        {"trial gradation A missing", noTrialA.toUtf8()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = c.bytes;
        // The bytes are UTF-8 now, so the declaration has to say so, or the file would be refused
        // for its encoding and not for the reason of the case. The case with another root has no
        // such entry and stays as it is.
        bytes.replace("encoding=\"UTF-16\"", "encoding=\"UTF-8\"");
        ASSERT_TRUE(writeBytes(file(QStringLiteral("壊れた.KGoz")), bytes));
        TLumivex d;
        d.Clear();
        // One mark in the head and one in the mix record: a load that assigned the head first and
        // failed later in the record would lose the first.
        d.PrintName = QStringLiteral("元のまま");
        d.IHaigosekkei.KotsuzaiName[0] = QStringLiteral("元の骨材");
        EXPECT_THROW(d.setGozaiName(QStringLiteral("壊れた")), zv::platform::Error);
        EXPECT_TRUE(d.GozaiName().isEmpty());
        EXPECT_EQ(d.PrintName, QStringLiteral("元のまま"));
        EXPECT_EQ(d.IHaigosekkei.KotsuzaiName[0], QStringLiteral("元の骨材"));
    }
}

TEST_F(LumivexTest, LegacyFileWithFullWidthNamesIsRepairedBeforeLoading)
{
    // Ｋ１ appears as an element name and again inside the printed name. The repair may change the
    // tag but not the text, so a plain replacement over the whole file would break the second
    // expectation.
    const QString legacy = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
        "<排水性混合物配合設計書><印刷名>Ｋ１番</印刷名>"
        "<配合データ><骨材名><Ｋ１>６号</Ｋ１></骨材名>"
        "<配合A><骨材配合率/><合成粒度/></配合A><配合B><骨材配合率/><合成粒度/></配合B>"
        "<配合C><骨材配合率/><合成粒度/></配合C>"
        "<採用密度><採用条件>1</採用条件></採用密度><ダレ領域><ダレ領域グラフ種類>0</ダレ領域グラフ種類></ダレ領域>"
        "</配合データ></排水性混合物配合設計書>\r\n");
    // Encoded to match the Shift_JIS declaration at the start of the text.
    ASSERT_TRUE(writeBytes(file(QStringLiteral("旧版.KGoz")), zv::platform::encodeCp932(legacy)));
    TLumivex d;
    d.Clear();
    d.setGozaiName(QStringLiteral("旧版"));
    EXPECT_EQ(d.IHaigosekkei.KotsuzaiName[0], QStringLiteral("６号")) << "text keeps its full-width digit";
    EXPECT_EQ(d.PrintName, QStringLiteral("Ｋ１番"));
}

// The repair happens in memory: a legacy file that the reader refuses after its repair
// (cut short, or a trial gradation missing) stays on disk byte for byte; one that loads
// is written back repaired.
TEST_F(LumivexTest, FailedLoadLeavesALegacyFileUntouched)
{
    // The file is put together from three pieces so that the refused cases and the good one differ
    // in a single place: leaving out the tail cuts the file short, and cutting the middle piece at
    // 配合C keeps A and B in well-formed XML.
    const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                        "<排水性混合物配合設計書><印刷名>旧</印刷名>"
                                        "<配合データ><骨材名><Ｋ１>６号</Ｋ１></骨材名>");
    const QString trials =
        QStringLiteral("<配合A><骨材配合率/><合成粒度/></配合A><配合B><骨材配合率/><合成粒度/></配合B>"
                       "<配合C><骨材配合率/><合成粒度/></配合C>");
    const QString tail = QStringLiteral("<採用密度><採用条件>1</採用条件></採用密度><ダレ領域><ダレ領域グラフ種類>0</"
                                        "ダレ領域グラフ種類></ダレ領域></配合データ></排水性混合物配合設計書>\r\n");
    struct Case {
        const char *what;
        QString text;
    };
    const Case refused[] = {
        {"cut short", head + trials},
        {"trial gradation C missing", head + trials.left(trials.indexOf(QStringLiteral("<配合C>"))) + tail},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = zv::platform::encodeCp932(c.text);
        ASSERT_TRUE(writeBytes(file(QStringLiteral("旧版.KGoz")), bytes));
        TLumivex d;
        d.Clear();
        EXPECT_THROW(d.setGozaiName(QStringLiteral("旧版")), zv::platform::Error);
        // A repair written to disk before the load had succeeded would show up here as changed
        // bytes.
        EXPECT_EQ(readBytes(file(QStringLiteral("旧版.KGoz"))), bytes);
    }

    const QByteArray good = zv::platform::encodeCp932(head + trials + tail);
    ASSERT_TRUE(writeBytes(file(QStringLiteral("旧版.KGoz")), good));
    TLumivex d;
    d.Clear();
    d.setGozaiName(QStringLiteral("旧版"));
    EXPECT_EQ(d.IHaigosekkei.KotsuzaiName[0], QStringLiteral("６号"));
    // The file is still decoded as CP932 after the load: the tag is now the half-width K1, and the
    // text inside keeps its wide digit.
    const QString rewritten = zv::platform::decodeCp932(readBytes(file(QStringLiteral("旧版.KGoz"))));
    EXPECT_TRUE(rewritten.contains(QStringLiteral("<K1>６号</K1>"))) << rewritten.toStdString();
}

TEST_F(LumivexTest, ListsDesignFilesAndRefusesUnsafeNames)
{
    // Called on the class without an object, while the folder holds no design yet.
    EXPECT_TRUE(TLumivex::MakeList().isEmpty());
    TLumivex d;
    d.Clear();
    d.PutData(QStringLiteral("設計B"));
    d.PutData(QStringLiteral("設計A"));
    // A gradation standard saved among the designs must not appear in their list. The names are
    // sorted before the comparison, so the order in which the files are listed does not matter.
    d.RKikaku.assignName(QStringLiteral("規格"));
    d.RKikaku.PutData();
    QStringList names;
    d.MakeList(names);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("設計A"), QStringLiteral("設計B")}));

    // A design name becomes a file name, so a separator or a parent folder would lead out of the
    // data folder; PutData throws on these.
    for (const QString &bad : {QStringLiteral("../外"), QStringLiteral("a/b"), QStringLiteral("..")})
        EXPECT_THROW(d.PutData(bad), zv::platform::Error) << bad.toStdString();
}

} // namespace
