#include "document/asfalt.h"
#include "document/ganryo.h"
#include "document/ishiko.h"
#include "document/kaishitsuzai.h"
#include "document/recycle.h"
#include "document/shinkotsuzai.h"
#include "document/tenkazai.h"

#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/xmldocument.h"

#include <QDate>
#include <QFile>

#include <type_traits>
#include <vector>

namespace {

using namespace zv::document;
using zv::platform::DateTime;
using zv::platform::XmlDocument;
using zv::testing::readBytes;
using zv::testing::writeBytes;

DateTime day(int y, int m, int d)
{
    return zv::platform::dateTimeOf(QDate(y, m, d));
}

template <std::size_t N> void addAll(std::vector<QString *> &out, std::array<QString, N> &values)
{
    for (QString &v : values)
        out.push_back(&v);
}

void addEntries(std::vector<QString *> &out, zairyo::Gradation &values, const std::vector<int> &entries)
{
    for (const int e : entries)
        out.push_back(&values[static_cast<std::size_t>(e)]);
}

// Every text field of a material that its file keeps, split into the standard values
// (kept once per file) and the measured values of the dated set.
template <class T> struct Fields;

template <> struct Fields<TAsfalt> {
    static std::vector<QString *> standard(TAsfalt &m)
    {
        std::vector<QString *> out;
        addAll(out, m.Kikakuchi);
        return out;
    }
    static std::vector<QString *> measured(TAsfalt &m)
    {
        std::vector<QString *> out;
        addAll(out, m.Shikenchi[0]);
        addAll(out, m.Shikenchi[1]);
        return out;
    }
};

template <class T> struct ItemFields {
    static std::vector<QString *> standard(T &m)
    {
        std::vector<QString *> out;
        addAll(out, m.Kikakuchi);
        if constexpr ((std::is_same_v<T, TIshiko> || std::is_same_v<T, TGanryo>))
            addEntries(out, m.RyudoK, T::gradationEntries());
        return out;
    }
    static std::vector<QString *> measured(T &m)
    {
        std::vector<QString *> out;
        addAll(out, m.Shikenchi);
        if constexpr ((std::is_same_v<T, TIshiko> || std::is_same_v<T, TGanryo>))
            addEntries(out, m.RyudoD, T::gradationEntries());
        return out;
    }
};
template <> struct Fields<TKaishitsuzai> : ItemFields<TKaishitsuzai> {};
template <> struct Fields<TTenkazai> : ItemFields<TTenkazai> {};
template <> struct Fields<TIshiko> : ItemFields<TIshiko> {};
template <> struct Fields<TGanryo> : ItemFields<TGanryo> {};

template <> struct Fields<TShinkotsuzai> {
    static std::vector<QString *> standard(TShinkotsuzai &m)
    {
        std::vector<QString *> out{&m.RKName};
        addAll(out, m.RyudoK);
        return out;
    }
    static std::vector<QString *> measured(TShinkotsuzai &m)
    {
        std::vector<QString *> out;
        addAll(out, m.RyudoD);
        addAll(out, m.Shikenchi);
        return out;
    }
};

template <> struct Fields<TRecycle> {
    static std::vector<QString *> standard(TRecycle &m)
    {
        std::vector<QString *> out{&m.RKName};
        addAll(out, m.RyudoK);
        addAll(out, m.Kikakuchi);
        return out;
    }
    static std::vector<QString *> measured(TRecycle &m)
    {
        std::vector<QString *> out;
        addAll(out, m.RyudoD);
        addAll(out, m.Shikenchi);
        return out;
    }
};

void fill(const std::vector<QString *> &fields, const QString &tag)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = QStringLiteral("%1-%2").arg(tag).arg(i);
}

QStringList texts(const std::vector<QString *> &fields)
{
    QStringList out;
    for (const QString *f : fields)
        out << *f;
    return out;
}

template <class T> QStringList expected(const QString &tag)
{
    T m;
    const std::vector<QString *> f = Fields<T>::standard(m);
    fill(f, tag);
    return texts(f);
}

template <class T> QStringList expectedMeasured(const QString &tag)
{
    T m;
    const std::vector<QString *> f = Fields<T>::measured(m);
    fill(f, tag);
    return texts(f);
}

// A material named `name` with the header, standard values tagged `standard` and
// measured values tagged `measured`, saved with the test date `date`.
template <class T> void save(const QString &name, DateTime date, const QString &standard, const QString &measured)
{
    T m;
    m.Clear();
    m.assignName(name);
    m.PrintName = name + QStringLiteral("印刷");
    m.Sanchi = QStringLiteral("産地") + standard;
    m.Nonyusya = QStringLiteral("納入") + standard;
    m.Hiduke = date;
    fill(Fields<T>::standard(m), standard);
    fill(Fields<T>::measured(m), measured);
    m.PutData();
}

template <class T> class MaterialTest : public MasterDataTest {
protected:
    QString path(const QString &name) const { return file(name + T::Kind().extension); }
    static bool isBinder() { return &T::Kind() == &TAsfalt::Kind(); }
};

using MaterialTypes = ::testing::Types<TAsfalt, TKaishitsuzai, TTenkazai, TIshiko, TGanryo, TShinkotsuzai, TRecycle>;
TYPED_TEST_SUITE(MaterialTest, MaterialTypes);

// Three saves on two dates: the set of a date is replaced (and moves to the end), the
// other set stays, the header and standard values are those saved last; loading picks
// the set of the date asked for, or the latest when no set has it.
TYPED_TEST(MaterialTest, DatedSetsRoundTrip)
{
    using T = TypeParam;
    const QString name = QStringLiteral("材料Ａ");
    save<T>(name, day(2020, 1, 10), QStringLiteral("s1"), QStringLiteral("m1"));
    save<T>(name, day(2021, 3, 5), QStringLiteral("s2"), QStringLiteral("m2"));
    save<T>(name, day(2020, 1, 10), QStringLiteral("s3"), QStringLiteral("m3"));

    const XmlDocument doc = XmlDocument::load(this->path(name));
    EXPECT_EQ(doc.encoding(), QStringLiteral("UTF-16"));
    EXPECT_EQ(doc.documentElement().tagName(), T::Kind().rootElement);
    T probe;
    probe.assignName(name);
    QStringList dates(QStringLiteral("unchanged"));
    probe.MakeHidukeList(dates);
    EXPECT_EQ(dates, (QStringList{"2021/03/05", "2020/01/10"}));

    const struct {
        DateTime asked;
        DateTime chosen;
        const char *measured;
    } cases[] = {
        {day(2020, 1, 10), day(2020, 1, 10), "m3"},
        {day(2021, 3, 5), day(2021, 3, 5), "m2"},
        {day(2019, 6, 1), day(2021, 3, 5), "m2"}, // no such set: the latest
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(zv::platform::formatDate(QStringLiteral("yyyy/mm/dd"), c.asked).toStdString());
        T m;
        m.Hiduke = c.asked;
        m.setZairyoName(name);
        EXPECT_EQ(m.ZairyoName(), name);
        EXPECT_EQ(m.PrintName, name + QStringLiteral("印刷"));
        EXPECT_EQ(m.Sanchi, QStringLiteral("産地s3"));
        EXPECT_EQ(m.Nonyusya, QStringLiteral("納入s3"));
        EXPECT_EQ(m.Hiduke, c.chosen);
        EXPECT_EQ(texts(Fields<T>::standard(m)), expected<T>(QStringLiteral("s3")));
        EXPECT_EQ(texts(Fields<T>::measured(m)), expectedMeasured<T>(QString::fromUtf8(c.measured)));
    }
}

// The binder changes nothing for a name without a file; the six others refuse it and
// keep what they held, the caller's test date included.
TYPED_TEST(MaterialTest, NameWithoutFile)
{
    using T = TypeParam;
    save<T>(QStringLiteral("ある"), day(2022, 2, 2), QStringLiteral("s"), QStringLiteral("m"));
    T m;
    m.setZairyoName(QStringLiteral("ある"));
    m.Hiduke = day(2023, 4, 4);
    if (this->isBinder()) {
        EXPECT_NO_THROW(m.setZairyoName(QStringLiteral("ない")));
        EXPECT_NO_THROW(m.loadDatedSet(QStringLiteral("ない"), day(2020, 1, 1)));
    } else {
        EXPECT_THROW(m.setZairyoName(QStringLiteral("ない")), zv::platform::Error);
        EXPECT_THROW(m.setZairyoName(QString()), zv::platform::Error);
        EXPECT_THROW(m.loadDatedSet(QStringLiteral("ない"), day(2020, 1, 1)), zv::platform::Error);
    }
    EXPECT_EQ(m.ZairyoName(), QStringLiteral("ある"));
    EXPECT_EQ(m.Hiduke, day(2023, 4, 4));
    EXPECT_EQ(texts(Fields<T>::measured(m)), expectedMeasured<T>(QStringLiteral("m")));
}

// A material saved without a test date gets the set "1899/12/30".  Loading with Hiduke
// 0 then picks that set for the six others, but the latest set for the binder.
TYPED_TEST(MaterialTest, UndatedSet)
{
    using T = TypeParam;
    save<T>(QStringLiteral("x"), 0, QStringLiteral("s"), QStringLiteral("undated"));
    save<T>(QStringLiteral("x"), day(2020, 1, 10), QStringLiteral("s"), QStringLiteral("dated"));
    T m;
    m.assignName(QStringLiteral("x"));
    QStringList dates;
    m.MakeHidukeList(dates);
    EXPECT_EQ(dates, (QStringList{"1899/12/30", "2020/01/10"}));

    m.Hiduke = 0;
    m.setZairyoName(QStringLiteral("x"));
    if (this->isBinder()) {
        EXPECT_EQ(m.Hiduke, day(2020, 1, 10));
        EXPECT_EQ(texts(Fields<T>::measured(m)), expectedMeasured<T>(QStringLiteral("dated")));
    } else {
        EXPECT_EQ(m.Hiduke, 0);
        EXPECT_EQ(texts(Fields<T>::measured(m)), expectedMeasured<T>(QStringLiteral("undated")));
    }

    // Asked for by name and date, every class finds the set "1899/12/30".
    T chosen;
    chosen.loadDatedSet(QStringLiteral("x"), 0);
    EXPECT_EQ(chosen.Hiduke, 0);
    EXPECT_EQ(texts(Fields<T>::measured(chosen)), expectedMeasured<T>(QStringLiteral("undated")));
    chosen.loadDatedSet(QStringLiteral("x"), day(2020, 1, 10));
    EXPECT_EQ(texts(Fields<T>::measured(chosen)), expectedMeasured<T>(QStringLiteral("dated")));
}

// Every dated set of every file: the file's stem (not its "データ名"), ":" and each date,
// files in listing order and dates in file order.  A file with no dated set adds nothing.
TYPED_TEST(MaterialTest, ListOfNamesWithDates)
{
    using T = TypeParam;
    save<T>(QStringLiteral("A"), day(2020, 1, 10), QStringLiteral("s"), QStringLiteral("m"));
    save<T>(QStringLiteral("A"), day(2021, 3, 5), QStringLiteral("s"), QStringLiteral("m"));
    save<T>(QStringLiteral("B"), day(2019, 12, 31), QStringLiteral("s"), QStringLiteral("m"));
    // A copy of A under another stem still says "A" inside.
    ASSERT_TRUE(QFile::copy(this->path(QStringLiteral("A")), this->path(QStringLiteral("C"))));
    ASSERT_TRUE(writeBytes(this->path(QStringLiteral("D")),
                           "<?xml version=\"1.0\"?><" + T::Kind().rootElement.toUtf8() + "/>"));
    // Another kind's file of the same stem is not listed.
    ASSERT_TRUE(writeBytes(this->file(QStringLiteral("E.K04")), "<試験者/>"));

    QStringList list(QStringLiteral("old"));
    T().MakeZairyoHidukeList(list);
    EXPECT_EQ(list, (QStringList{"A:2020/01/10", "A:2021/03/05", "B:2019/12/31", "C:2020/01/10", "C:2021/03/05"}));
}

// A file that cannot be read (cut off, or not this kind's) leaves the other files' entries
// in the list; the user is told once which file was left out.  Opening that material
// still reports its error.
TYPED_TEST(MaterialTest, ListSkipsAFileThatCannotBeRead)
{
    using T = TypeParam;
    zv::platform::ScriptedDialogs dialogs;
    save<T>(QStringLiteral("A"), day(2020, 1, 10), QStringLiteral("s"), QStringLiteral("m"));
    save<T>(QStringLiteral("B"), day(2019, 12, 31), QStringLiteral("s"), QStringLiteral("m"));
    const QByteArray whole = readBytes(this->path(QStringLiteral("A")));
    ASSERT_TRUE(writeBytes(this->path(QStringLiteral("cut")), whole.first(whole.size() / 2)));

    for (int round = 0; round < 2; ++round) {
        QStringList list;
        T().MakeZairyoHidukeList(list);
        list.sort();
        EXPECT_EQ(list, (QStringList{"A:2020/01/10", "B:2019/12/31"}));
    }
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("warning"));
    EXPECT_TRUE(dialogs.calls()[0].text.contains(this->path(QStringLiteral("cut"))))
        << dialogs.calls()[0].text.toStdString();

    T m;
    EXPECT_THROW(m.loadName(QStringLiteral("cut")), zv::platform::Error);
}

// One dated set is removed only while another remains; the set of another date, a
// date the file does not hold and a missing file are handled as such.
TYPED_TEST(MaterialTest, DeleteOneDatedSet)
{
    using T = TypeParam;
    save<T>(QStringLiteral("x"), day(2020, 1, 10), QStringLiteral("s"), QStringLiteral("m1"));
    T m;
    m.assignName(QStringLiteral("x"));
    m.Hiduke = day(2020, 1, 10);
    const QByteArray single = readBytes(this->path(QStringLiteral("x")));
    EXPECT_FALSE(m.DeleteOneData());
    EXPECT_EQ(readBytes(this->path(QStringLiteral("x"))), single);

    save<T>(QStringLiteral("x"), day(2021, 3, 5), QStringLiteral("s"), QStringLiteral("m2"));
    m.Hiduke = day(2022, 2, 2);
    EXPECT_FALSE(m.DeleteOneData());
    m.Hiduke = day(2020, 1, 10);
    EXPECT_TRUE(m.DeleteOneData());
    QStringList dates;
    m.MakeHidukeList(dates);
    EXPECT_EQ(dates, QStringList{"2021/03/05"});

    m.assignName(QStringLiteral("none"));
    EXPECT_THROW(m.DeleteOneData(), zv::platform::Error);
    QStringList kept{QStringLiteral("kept")};
    m.MakeHidukeList(kept);
    EXPECT_EQ(kept, QStringList{"kept"});
}

// Inside the design file: a fresh element gets exactly one dated set, the object's, and
// reads back with its test date.  An element holding the same date twice keeps one.
TYPED_TEST(MaterialTest, DesignFileElement)
{
    using T = TypeParam;
    save<T>(QStringLiteral("x"), day(2020, 1, 10), QStringLiteral("s"), QStringLiteral("m"));
    T m;
    m.Hiduke = day(2020, 1, 10);
    m.setZairyoName(QStringLiteral("x"));

    XmlDocument doc;
    QDomElement element = zv::platform::appendChildElement(doc.dom(), T::Kind().rootElement);
    m.SaveToXML(element);
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("試験値")).size(), 1);

    // A second set of the same date, as a hand-edited file might hold.
    element.appendChild(element.firstChildElement(QStringLiteral("試験値")).cloneNode());
    fill(Fields<T>::measured(m), QStringLiteral("new"));
    m.SaveToXML(element);
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("試験値")).size(), 1);

    T back;
    back.LoadFromXML(element);
    EXPECT_EQ(back.ZairyoName(), QStringLiteral("x"));
    EXPECT_EQ(back.Hiduke, day(2020, 1, 10));
    EXPECT_EQ(texts(Fields<T>::measured(back)), expectedMeasured<T>(QStringLiteral("new")));
}

// Elements the program does not write: a chosen set whose date is no date is refused
// with the object unchanged; an element without any set reads empty values and date 0;
// a file of another root is refused.
TYPED_TEST(MaterialTest, UnusualElements)
{
    using T = TypeParam;
    const QByteArray root = T::Kind().rootElement.toUtf8();
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + "><データ名>y</データ名>";
    ASSERT_TRUE(writeBytes(this->path(QStringLiteral("bad")),
                           head + "<試験値><試験日>2020/13/45</試験日></試験値></" + root + ">"));
    ASSERT_TRUE(writeBytes(this->path(QStringLiteral("noset")), head + "<印刷名>p</印刷名></" + root + ">"));
    ASSERT_TRUE(writeBytes(this->path(QStringLiteral("other")), "<?xml version=\"1.0\"?><別物/>"));

    save<T>(QStringLiteral("x"), day(2020, 1, 10), QStringLiteral("s"), QStringLiteral("m"));
    T m;
    m.Hiduke = day(2020, 1, 10);
    m.setZairyoName(QStringLiteral("x"));
    EXPECT_THROW(m.setZairyoName(QStringLiteral("bad")), zv::platform::Error);
    EXPECT_THROW(m.setZairyoName(QStringLiteral("other")), zv::platform::Error);
    EXPECT_EQ(m.ZairyoName(), QStringLiteral("x"));
    EXPECT_EQ(m.Hiduke, day(2020, 1, 10));
    EXPECT_EQ(texts(Fields<T>::measured(m)), expectedMeasured<T>(QStringLiteral("m")));

    m.setZairyoName(QStringLiteral("noset"));
    EXPECT_EQ(m.ZairyoName(), QStringLiteral("y"));
    EXPECT_EQ(m.PrintName, QStringLiteral("p"));
    EXPECT_EQ(m.Hiduke, 0);
    for (const QString &t : texts(Fields<T>::measured(m)))
        EXPECT_EQ(t, QString());

    // Saving into a file of another root would make a second root: refused.
    m.assignName(QStringLiteral("other"));
    EXPECT_THROW(m.PutData(), zv::platform::Error);
    // An empty name writes nothing.
    m.assignName(QString());
    m.PutData();
    EXPECT_FALSE(QFile::exists(this->path(QString())));
}

using MaterialFileTest = MasterDataTest;

// The path of element names from the root with their texts, in document order.
QStringList flatten(const QDomElement &e, const QString &prefix = QString())
{
    QStringList out;
    for (const QDomElement &c : zv::platform::childElements(e)) {
        const QString path = prefix + c.tagName();
        if (c.firstChildElement().isNull())
            out << path + QLatin1Char('=') + zv::platform::elementText(c);
        else
            out << flatten(c, path + QLatin1Char('/'));
    }
    return out;
}

TEST_F(MaterialFileTest, BinderLayout)
{
    TAsfalt a;
    a.assignName(QStringLiteral("ストアス"));
    a.Kikakuchi[0] = QStringLiteral("60_80");
    a.Shikenchi[0][17] = QStringLiteral("12");
    a.Shikenchi[1][0] = QStringLiteral("55");
    a.Hiduke = day(2024, 5, 1);
    a.PutData();
    const QStringList flat = flatten(XmlDocument::load(file(QStringLiteral("ストアス.Z01"))).documentElement());
    ASSERT_EQ(flat.size(), 4 + 18 + 1 + 36);
    EXPECT_EQ(flat.mid(0, 4), (QStringList{"データ名=ストアス", "印刷名=", "産地=", "納入者="}));
    EXPECT_EQ(flat[4], QStringLiteral("規格値/針入度=60_80"));
    EXPECT_EQ(flat[21], QStringLiteral("規格値/曲げスティフネス="));
    EXPECT_EQ(flat[22], QStringLiteral("試験値/試験日=2024/05/01"));
    EXPECT_EQ(flat[23], QStringLiteral("試験値/新アス/針入度="));
    EXPECT_EQ(flat[40], QStringLiteral("試験値/新アス/曲げスティフネス=12"));
    EXPECT_EQ(flat[41], QStringLiteral("試験値/混合後/針入度=55"));
}

TEST_F(MaterialFileTest, StonePowderAndPigmentGradationElements)
{
    TIshiko i;
    i.assignName(QStringLiteral("石粉"));
    for (std::size_t e = 0; e < 19; ++e) {
        i.RyudoK[e] = QStringLiteral("k%1").arg(e);
        i.RyudoD[e] = QStringLiteral("d%1").arg(e);
    }
    i.PutData();
    const QStringList stone = flatten(XmlDocument::load(file(QStringLiteral("石粉.Z04"))).documentElement());
    EXPECT_EQ(stone.filter(QStringLiteral("規格値/粒度/")),
              (QStringList{"規格値/粒度/F0.600=k13", "規格値/粒度/F0.300=k15", "規格値/粒度/F0.150=k16",
                           "規格値/粒度/F0.075=k17"}));
    EXPECT_EQ(stone.filter(QStringLiteral("試験値/粒度/")).size(), 4);

    // Loading empties the entries the file does not keep (0.425 mm among them).
    i.Hiduke = 0;
    i.setZairyoName(QStringLiteral("石粉"));
    EXPECT_EQ(i.RyudoK[14], QString());
    EXPECT_EQ(i.RyudoD[0], QString());
    EXPECT_EQ(i.RyudoD[17], QStringLiteral("d17"));

    TGanryo g;
    g.assignName(QStringLiteral("顔料"));
    g.RyudoK[15] = QStringLiteral("100");
    g.RyudoK[17] = QStringLiteral("90_");
    g.RyudoD[16] = QStringLiteral("99.5");
    g.PutData();
    const QStringList pigment = flatten(XmlDocument::load(file(QStringLiteral("顔料.Z05"))).documentElement());
    EXPECT_EQ(pigment.filter(QStringLiteral("規格値/粒度/")),
              (QStringList{"規格値/粒度/F0.300=100", "規格値/粒度/F0.150=", "規格値/粒度/F0.075=90_"}));
}

// New and recycled aggregates keep only the sieves with a value, and loading empties
// every other entry; "区分" reads as a whole number.  Saving again puts the gradation
// limits after the other standard values.
TEST_F(MaterialFileTest, AggregateGradations)
{
    TShinkotsuzai s;
    s.Clear();
    EXPECT_EQ(s.RKName, QStringLiteral("[00]標準"));
    s.assignName(QStringLiteral("6号砕石"));
    for (int k = 9; k <= 18; ++k) // 13.2 to 0.075 mm
        s.RyudoK[static_cast<std::size_t>(k - 1)] = QStringLiteral("L%1").arg(k);
    s.RyudoD[18] = QStringLiteral("0.3"); // the pan
    s.Kubun = 1;
    s.Hiduke = day(2020, 1, 10);
    s.PutData();
    const QStringList flat = flatten(XmlDocument::load(file(QStringLiteral("6号砕石.Z06"))).documentElement());
    EXPECT_TRUE(flat.contains(QStringLiteral("区分=1")));
    const QStringList limits = flat.filter(QStringLiteral("規格値/粒度/"));
    ASSERT_EQ(limits.size(), 10);
    EXPECT_EQ(limits.first(), QStringLiteral("規格値/粒度/F13.2=L9"));
    EXPECT_EQ(limits.last(), QStringLiteral("規格値/粒度/F0.075=L18"));
    EXPECT_EQ(flat.filter(QStringLiteral("試験値/粒度/")), QStringList{"試験値/粒度/F受皿=0.3"});

    TShinkotsuzai back;
    back.RyudoK.fill(QStringLiteral("stale"));
    back.RyudoD.fill(QStringLiteral("stale"));
    back.setZairyoName(QStringLiteral("6号砕石"));
    EXPECT_EQ(back.Kubun, 1);
    EXPECT_EQ(back.RyudoK[7], QString());
    EXPECT_EQ(back.RyudoK[8], QStringLiteral("L9"));
    EXPECT_EQ(back.RyudoD[17], QString());
    EXPECT_EQ(back.RyudoD[18], QStringLiteral("0.3"));

    const struct {
        QByteArray kubun;
        int value;
    } kinds[] = {{"1.7", 1}, {"", 0}, {"細", 0}, {"99999999999", 0}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kubun.toStdString());
        ASSERT_TRUE(
            writeBytes(file(QStringLiteral("k.Z07")), "<?xml version=\"1.0\"?><再生骨材><データ名>k</データ名><区分>" +
                                                          k.kubun + "</区分></再生骨材>"));
        TRecycle r;
        r.Kubun = 5;
        r.setZairyoName(QStringLiteral("k"));
        EXPECT_EQ(r.Kubun, k.value);
    }

    TRecycle r;
    r.Clear();
    r.assignName(QStringLiteral("再生"));
    r.RyudoK[11] = QStringLiteral("20_35");
    r.Kikakuchi[0] = QStringLiteral("3.5");
    r.PutData();
    r.PutData();
    const QStringList second = flatten(XmlDocument::load(file(QStringLiteral("再生.Z07"))).documentElement());
    EXPECT_EQ(second.filter(QStringLiteral("規格値/")).last(), QStringLiteral("規格値/粒度/F2.36=20_35"));
    EXPECT_EQ(second.filter(QStringLiteral("試験日")).size(), 1);
}

// Clear: the binder to the pigment reset the test date; the aggregates keep it and start
// from the default gradation standard; only the new aggregate resets its kind.
TEST_F(MaterialFileTest, ClearKeepsWhatTheNextEntryReuses)
{
    TAsfalt a;
    a.Hiduke = day(2020, 1, 10);
    a.Kikakuchi[3] = QStringLiteral("x");
    a.Clear();
    EXPECT_EQ(a.Hiduke, 0);
    EXPECT_EQ(a.Kikakuchi[3], QString());

    TShinkotsuzai s;
    s.Hiduke = day(2020, 1, 10);
    s.Kubun = 1;
    s.RKName = QStringLiteral("other");
    s.Shikenchi[6] = QStringLiteral("x");
    s.Clear();
    EXPECT_EQ(s.Hiduke, day(2020, 1, 10));
    EXPECT_EQ(s.Kubun, 0);
    EXPECT_EQ(s.RKName, QStringLiteral("[00]標準"));
    EXPECT_EQ(s.Shikenchi[6], QString());

    TRecycle r;
    r.Hiduke = day(2020, 1, 10);
    r.Kubun = 1;
    r.Clear();
    EXPECT_EQ(r.Hiduke, day(2020, 1, 10));
    EXPECT_EQ(r.Kubun, 1);
}

} // namespace
