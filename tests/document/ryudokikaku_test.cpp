#include "document/ryudokikaku.h"

#include "masterdatafixture.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/xmldocument.h"

#include <QFile>

namespace {

using zv::document::TRyudoKikaku;
using zv::platform::XmlDocument;
using zv::testing::readBytes;
using zv::testing::writeBytes;

using RyudoKikakuTest = MasterDataTest;
using Limits = std::array<QString, 19>;

// Limits from (sieve index, text) pairs; every other sieve empty.
Limits limits(std::initializer_list<std::pair<int, const char *>> list)
{
    Limits out;
    for (const auto &[sieve, text] : list)
        out[static_cast<size_t>(sieve - 1)] = QString::fromUtf8(text);
    return out;
}

// A standard that holds something at every sieve, so a load has to empty what it does
// not set.
TRyudoKikaku filled()
{
    TRyudoKikaku k;
    k.assignName(QStringLiteral("前の規格"));
    for (int s = 0; s < 19; ++s)
        k.Kikakuchi[static_cast<size_t>(s)] = QStringLiteral("old%1").arg(s);
    return k;
}

// A standard with limits only from 19.0 to 0.075 mm writes exactly those elements, in
// code page 932 under a "Shift_JIS" declaration; loading it back empties every other
// limit of the object.
TEST_F(RyudoKikakuTest, FileBytesAndRoundTrip)
{
    TRyudoKikaku k;
    k.assignName(QStringLiteral("試験粒度"));
    k.Kikakuchi = limits({{8, "100"},
                          {9, " 95_100 "},
                          {10, "-"},
                          {11, "35_55"},
                          {12, "20_35"},
                          {13, "15_30"},
                          {14, "11_23"},
                          {15, "8_20"},
                          {16, "5_16"},
                          {17, "4_12"},
                          {18, "2_7"}});
    k.PutData();

    const QString expected = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
                                            "<粒度規格>\r\n"
                                            "  <規格名>試験粒度</規格名>\r\n"
                                            "  <規格値>\r\n"
                                            "    <F19.0>100</F19.0>\r\n"
                                            "    <F13.2> 95_100 </F13.2>\r\n"
                                            "    <F9.5>-</F9.5>\r\n"
                                            "    <F4.75>35_55</F4.75>\r\n"
                                            "    <F2.36>20_35</F2.36>\r\n"
                                            "    <F1.18>15_30</F1.18>\r\n"
                                            "    <F0.600>11_23</F0.600>\r\n"
                                            "    <F0.425>8_20</F0.425>\r\n"
                                            "    <F0.300>5_16</F0.300>\r\n"
                                            "    <F0.150>4_12</F0.150>\r\n"
                                            "    <F0.075>2_7</F0.075>\r\n"
                                            "  </規格値>\r\n"
                                            "</粒度規格>\r\n");
    const QByteArray bytes = readBytes(file(QStringLiteral("試験粒度.K01")));
    EXPECT_EQ(bytes, zv::platform::encodeCp932(expected));
    EXPECT_TRUE(bytes.contains("<\x97\xB1\x93x\x8BK\x8Ai>")); // <粒度規格> in code page 932

    TRyudoKikaku back = filled();
    back.setKikakuName(QStringLiteral("試験粒度"));
    EXPECT_EQ(back.KikakuName(), QStringLiteral("試験粒度"));
    EXPECT_EQ(back.Kikakuchi, k.Kikakuchi);

    // The same routines serve the standard's element inside the design file.
    XmlDocument design;
    QDomElement root = zv::platform::appendChildElement(design.dom(), QStringLiteral("排水性混合物配合設計書"));
    k.SaveToXML(zv::platform::appendChildElement(root, QStringLiteral("粒度規格")));
    TRyudoKikaku inDesign = filled();
    inDesign.LoadFromXML(XmlDocument::fromBytes(design.toBytes()).documentElement().firstChildElement());
    EXPECT_EQ(inDesign.KikakuName(), k.KikakuName());
    EXPECT_EQ(inDesign.Kikakuchi, k.Kikakuchi);
}

// What a load takes from a file, what it ignores and what it refuses.
// A name typed with a character that code page 932 holds only as a twin (a Linux input
// method types U+301C WAVE DASH for "〜") comes back from the file unchanged, so the
// standard keeps its file: saving it again writes no second one.
TEST_F(RyudoKikakuTest, NameWithWaveDashKeepsItsFile)
{
    for (const char16_t *name : {u"粒度5\u301C13", u"\u2212\u2016\u00A2\u00A3\u00AC\u2014"}) {
        const QString typed = QString::fromUtf16(name);
        SCOPED_TRACE(typed.toStdString());
        TRyudoKikaku k;
        k.assignName(typed);
        k.Kikakuchi = limits({{8, "100"}});
        k.PutData();

        TRyudoKikaku again;
        again.setKikakuName(typed);
        EXPECT_EQ(again.KikakuName(), typed);
        EXPECT_EQ(again.Kikakuchi[7], QStringLiteral("100"));
        again.PutData();
        EXPECT_EQ(again.MakeList(), QStringList{typed});
        ASSERT_TRUE(QFile::remove(again.filePath()));
    }
}

TEST_F(RyudoKikakuTest, LoadingFiles)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    enum Outcome { Loads, Unchanged, Refused };
    const struct {
        const char *what;
        QByteArray body;
        Outcome outcome;
        const char *name;
        Limits expected;
    } cases[] = {
        // The name stored in the file wins over the file's stem; an empty element is an
        // empty limit; a later element of the same sieve wins; an element name that reads
        // as a sieve by value finds it.
        {"loads",
         "<粒度規格><規格名>本当の名</規格名><規格値><F26.5>100</F26.5><F2.36/><F0.075>1_5</F0.075>"
         "<F0.0750>2_7</F0.0750><F2.360>20_35</F2.360></規格値></粒度規格>",
         Loads, "本当の名", limits({{7, "100"}, {12, "20_35"}, {18, "2_7"}})},
        // Elements that name no sieve are ignored, and only the pan's own label names
        // the pan (a name without digits would otherwise read as the pan).
        {"unknown elements ignored",
         "<粒度規格><規格名>x</規格名><規格値><F受皿>-</F受皿><備考>memo</備考><F>a</F><Fabc>b</Fabc>"
         "<F1.0>c</F1.0></規格値><その他/></粒度規格>",
         Loads, "x", limits({{19, "-"}})},
        {"other root element", "<混合物規格><規格名>x</規格名><規格値/></混合物規格>", Unchanged, nullptr, {}},
        {"no 規格名", "<粒度規格><規格値><F13.2>100</F13.2></規格値></粒度規格>", Refused, nullptr, {}},
        {"no 規格値", "<粒度規格><規格名>x</規格名></粒度規格>", Refused, nullptr, {}},
        {"not well-formed", "<粒度規格><規格名>x</粒度規格>", Refused, nullptr, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeBytes(file(QStringLiteral("x.K01")), head + c.body));
        TRyudoKikaku k = filled();
        const TRyudoKikaku before = filled();
        if (c.outcome == Refused) {
            EXPECT_THROW(k.setKikakuName(QStringLiteral("x")), zv::platform::Error);
        } else {
            k.setKikakuName(QStringLiteral("x"));
        }
        if (c.outcome == Loads) {
            EXPECT_EQ(k.KikakuName(), QString::fromUtf8(c.name));
            EXPECT_EQ(k.Kikakuchi, c.expected);
        } else {
            EXPECT_EQ(k.KikakuName(), before.KikakuName());
            EXPECT_EQ(k.Kikakuchi, before.Kikakuchi);
        }
    }

    // A name without a file changes nothing.
    TRyudoKikaku k = filled();
    k.setKikakuName(QStringLiteral("ない規格"));
    EXPECT_EQ(k.KikakuName(), QStringLiteral("前の規格"));
    EXPECT_EQ(k.Kikakuchi[0], QStringLiteral("old0"));
}

TEST_F(RyudoKikakuTest, DefaultStandards)
{
    TRyudoKikaku k = filled();
    k.MakedefaultData();
    EXPECT_EQ(k.KikakuName(), QStringLiteral("[09]開粒度アスコン(13)"));
    QStringList names;
    k.MakeList(names);
    names.sort();
    EXPECT_EQ(names, (QStringList{"[00]標準", "[01]粗粒度アスコン(20)", "[02]密粒度アスコン(13)",
                                  "[02]密粒度アスコン(20)", "[03]細粒度アスコン(13)", "[04]密粒度Ｇアスコン(13)",
                                  "[05]密粒度アスコン(13F)", "[05]密粒度アスコン(20F)", "[06]細粒度Ｇアスコン(13F)",
                                  "[07]細粒度アスコン(13F)", "[08]密粒度アスコン(13F)", "[09]開粒度アスコン(13)"}));

    // "[00]標準" has "-" for the twelve sieves of the defaults and no element for 106.0,
    // 75.0, 63.0, 9.5, 1.18, 0.425 mm and the pan.
    const QDomElement standard = XmlDocument::load(file(QStringLiteral("[00]標準.K01")))
                                     .documentElement()
                                     .firstChildElement(QStringLiteral("規格値"));
    QStringList elements;
    for (const QDomElement &e : zv::platform::childElements(standard))
        elements << e.tagName() + QLatin1Char('=') + zv::platform::elementText(e);
    EXPECT_EQ(elements, (QStringList{"F53.0=-", "F37.5=-", "F31.5=-", "F26.5=-", "F19.0=-", "F13.2=-", "F4.75=-",
                                     "F2.36=-", "F0.600=-", "F0.300=-", "F0.150=-", "F0.075=-"}));

    const struct {
        const char *name;
        Limits expected;
    } rows[] = {
        {"[01]粗粒度アスコン(20)", limits({{7, "100"},
                                           {8, "95_100"},
                                           {9, "70_90"},
                                           {11, "35_55"},
                                           {12, "20_35"},
                                           {14, "11_23"},
                                           {16, "5_16"},
                                           {17, "4_12"},
                                           {18, "2_7"}})},
        {"[04]密粒度Ｇアスコン(13)", limits({{8, "100"},
                                             {9, "95_100"},
                                             {11, "35_55"},
                                             {12, "30_45"},
                                             {14, "20_40"},
                                             {16, "15_30"},
                                             {17, "5_15"},
                                             {18, "4_10"}})},
        {"[05]密粒度アスコン(20F)", limits({{7, "100"},
                                            {8, "95_100"},
                                            {9, "75_95"},
                                            {11, "52_72"},
                                            {12, "40_60"},
                                            {14, "25_45"},
                                            {16, "16_33"},
                                            {17, "8_21"},
                                            {18, "6_11"}})},
        {"[09]開粒度アスコン(13)", limits({{8, "100"},
                                           {9, "95_100"},
                                           {11, "23_45"},
                                           {12, "15_30"},
                                           {14, "8_20"},
                                           {16, "4_15"},
                                           {17, "4_10"},
                                           {18, "2_7"}})},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        TRyudoKikaku loaded;
        loaded.setKikakuName(QString::fromUtf8(r.name));
        EXPECT_EQ(loaded.KikakuName(), QString::fromUtf8(r.name));
        EXPECT_EQ(loaded.Kikakuchi, r.expected);
    }

    // A second run gives the same files; a user's change to a default is lost.
    const QString changedFile = file(QStringLiteral("[04]密粒度Ｇアスコン(13).K01"));
    const QByteArray firstRun = readBytes(changedFile);
    TRyudoKikaku user;
    user.setKikakuName(QStringLiteral("[04]密粒度Ｇアスコン(13)"));
    user.Kikakuchi[0] = QStringLiteral("100");
    user.PutData();
    ASSERT_NE(readBytes(changedFile), firstRun);
    k.MakedefaultData();
    EXPECT_EQ(readBytes(changedFile), firstRun);
}

// The sieves of a standard are its non-empty limits; "-" and a limit of blanks count.
TEST_F(RyudoKikakuTest, SieveList)
{
    TRyudoKikaku k;
    EXPECT_EQ(k.FuruiCount(), 0);
    EXPECT_TRUE(k.GetFuruiList().isEmpty());
    k.Kikakuchi = limits({{1, "100"}, {9, "-"}, {14, " "}, {18, "2_7"}, {19, "0"}});
    EXPECT_EQ(k.FuruiCount(), 5);
    QStringList list{QStringLiteral("stale")};
    k.GetFuruiList(list);
    EXPECT_EQ(list, (QStringList{"106.0", "13.2", "0.600", "0.075", "受皿"}));
    k.Clear();
    EXPECT_EQ(k.FuruiCount(), 0);
    EXPECT_TRUE(k.KikakuName().isEmpty());
}

} // namespace
