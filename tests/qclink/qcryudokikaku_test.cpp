#include "qcdatabasefixture.h"

#include "qclink/qcryudokikaku.h"

#include <optional>
#include <random>

using namespace zv::qclink;

namespace {

using Limits = std::array<QString, 19>;

class QcRyudoKikakuTest : public QcDatabaseTest {
protected:
    // The rows of RYUDOKIKAKU as "ID|KIKAKUMEI|RYUDO", by ID.
    QStringList rows() const
    {
        QStringList out;
        auto c = OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("select ID, KIKAKUMEI, RYUDO from RYUDOKIKAKU order by ID");
        for (c->query.open(); !c->query.eof(); c->query.next())
            out << c->query.text(0) + QLatin1Char('|') + c->query.text(1) + QLatin1Char('|') + c->query.text(2);
        FreeDbConnection(c);
        return out;
    }

    void insertRow(int id, const QString &name, const QString &ryudo)
    {
        auto c = OpenDbConnection(qc);
        c->query.SQL << QStringLiteral("insert into RYUDOKIKAKU (ID, KIKAKUMEI, RYUDO) values (:A, :B, :C)");
        c->query.setInteger(QStringLiteral("A"), id);
        c->query.setText(QStringLiteral("B"), name);
        c->query.setText(QStringLiteral("C"), ryudo);
        c->query.execute();
        FreeDbConnection(c);
    }
};

Limits porous13()
{
    Limits l;
    l[7] = QStringLiteral("100");
    l[8] = QStringLiteral("90_100");
    l[9] = QStringLiteral("-");
    l[11] = QStringLiteral("11_35");
    l[17] = QStringLiteral("3_7");
    return l;
}

TEST(StandardRangeText, EveryLimitIsFollowedByATab)
{
    EXPECT_EQ(StandardRangeText(Limits{}), QString(19, QLatin1Char('\t')));
    EXPECT_EQ(StandardRangeText(porous13()),
              QStringLiteral("\t\t\t\t\t\t\t100\t90_100\t-\t\t11_35\t\t\t\t\t\t3_7\t\t"));
    EXPECT_EQ(SplitStandardRangeText(StandardRangeText(porous13())), porous13());
}

TEST(StandardRangeText, SplittingReadsMissingFieldsAsEmpty)
{
    Limits expected;
    expected[0] = QStringLiteral("100");
    expected[1] = QStringLiteral("95_100");
    EXPECT_EQ(SplitStandardRangeText(QStringLiteral("100\t95_100")), expected);
    EXPECT_EQ(SplitStandardRangeText(QString()), Limits{});
    // A twentieth field is not a sieve.
    EXPECT_EQ(SplitStandardRangeText(QString(19, QLatin1Char('\t')) + QStringLiteral("extra")), Limits{});
}

TEST(StandardSortKey, IsTheIntegerInsideTheFirstBrackets)
{
    const struct {
        QString name;
        std::optional<int> key;
    } cases[] = {
        {QStringLiteral("[00]標準"), 0},
        {QStringLiteral("[12]密粒度"), 12},
        {QStringLiteral("[-3]負"), -3},
        {QStringLiteral("[+4]正"), 4},
        {QStringLiteral("標準"), std::nullopt},     // no brackets
        {QStringLiteral("[A1]英字"), std::nullopt}, // not an integer
        {QStringLiteral("[]空"), std::nullopt},
        {QStringLiteral("[5閉じない"), std::nullopt}, // no "]"
        {QStringLiteral("7]開かない"), 7},            // read from the start
        {QStringLiteral("x[2][3]"), 2},
        {QStringLiteral("[ 2]"), std::nullopt},
        {QStringLiteral("[99999999999]"), std::nullopt}, // beyond an integer
    };
    for (const auto &c : cases)
        EXPECT_EQ(StandardSortKey(c.name), c.key) << c.name.toStdString();
}

TEST(SortStandardNames, NumberedNamesFirstInKeyOrder)
{
    const struct {
        QStringList given;
        QStringList sorted;
    } cases[] = {
        {{QStringLiteral("[10]c"), QStringLiteral("[2]b"), QStringLiteral("なし"), QStringLiteral("[01]a")},
         {QStringLiteral("[01]a"), QStringLiteral("[2]b"), QStringLiteral("[10]c"), QStringLiteral("なし")}},
        // Names without a number keep their order behind the numbered ones.
        {{QStringLiteral("乙"), QStringLiteral("[A]英"), QStringLiteral("[3]c"), QStringLiteral("甲"),
          QStringLiteral("[1]a")},
         {QStringLiteral("[1]a"), QStringLiteral("[3]c"), QStringLiteral("乙"), QStringLiteral("[A]英"),
          QStringLiteral("甲")}},
        // Equal keys keep their order, however they are mixed with others.
        {{QStringLiteral("[2]x"), QStringLiteral("[3]y"), QStringLiteral("[02]z"), QStringLiteral("[1]w"),
          QStringLiteral("[002]v")},
         {QStringLiteral("[1]w"), QStringLiteral("[2]x"), QStringLiteral("[02]z"), QStringLiteral("[002]v"),
          QStringLiteral("[3]y")}},
        {{QStringLiteral("[5]"), QStringLiteral("[-1]")}, {QStringLiteral("[-1]"), QStringLiteral("[5]")}},
        {{}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SortStandardNames(c.given), c.sorted) << c.given.join(QLatin1Char(',')).toStdString();
}

TEST_F(QcRyudoKikakuTest, WritesANewStandardWithTheNextNumber)
{
    QcRyudoKikaku k;
    EXPECT_TRUE(QFile::exists(qc)) << "the object creates the database it works on";
    EXPECT_TRUE(QcRyudoKikaku::KikakuList().isEmpty());
    EXPECT_FALSE(QcRyudoKikaku::CheckDataFile(QStringLiteral("[00]標準")));

    // The first standard of an empty table is number 1.
    k.kikakuti = QStringLiteral("first\t");
    k.PutData2(QStringLiteral("[01]最初"));
    EXPECT_EQ(k.ID, 1);

    insertRow(7, QStringLiteral("既存"), QString());
    k.kikakuti = StandardRangeText(porous13());
    k.PutData2(QStringLiteral("[00]標準"));
    EXPECT_EQ(k.ID, 8);
    EXPECT_TRUE(QcRyudoKikaku::CheckDataFile(QStringLiteral("[00]標準")));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|[01]最初|first\t"), QStringLiteral("7|既存|"),
                                   QStringLiteral("8|[00]標準|") + StandardRangeText(porous13())}));
}

TEST_F(QcRyudoKikakuTest, RewritingAStandardKeepsItsNumber)
{
    QcRyudoKikaku k;
    insertRow(3, QStringLiteral("[01]細粒度"), QStringLiteral("old"));
    insertRow(5, QStringLiteral("[02]粗粒度"), QStringLiteral("other"));
    k.kikakuti = QStringLiteral("new\t");
    k.PutData2(QStringLiteral("[01]細粒度"));
    EXPECT_EQ(k.ID, 3);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("3|[01]細粒度|new\t"), QStringLiteral("5|[02]粗粒度|other")}));
}

TEST_F(QcRyudoKikakuTest, RewritingAStandardWhoseNumberAnotherSharesLeavesTheOtherAlone)
{
    // Two standards with one number, as another program (or an older copy) left them.
    QcRyudoKikaku k;
    insertRow(4, QStringLiteral("[01]甲"), QStringLiteral("old"));
    insertRow(4, QStringLiteral("[02]乙"), QStringLiteral("other"));
    k.kikakuti = QStringLiteral("new\t");
    k.PutData2(QStringLiteral("[01]甲"));
    EXPECT_EQ(k.ID, 4);
    QStringList stored = rows();
    stored.sort();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("4|[01]甲|new\t"), QStringLiteral("4|[02]乙|other")}));
}

TEST_F(QcRyudoKikakuTest, RowWithoutANumberIsRewrittenAndNumbered)
{
    // A table from before it had numbers: the upkeep adds ID, empty in the old rows.
    Database::create(qc, 4096, QStringLiteral("SJIS_0208"));
    run(qc, {QStringLiteral("create table RYUDOKIKAKU (KIKAKUMEI VARCHAR(128), RYUDO VARCHAR(128))")});
    run(qc, {QStringLiteral("insert into RYUDOKIKAKU (KIKAKUMEI, RYUDO) values ('[01]a', 'old')")});
    run(qc, {QStringLiteral("insert into RYUDOKIKAKU (KIKAKUMEI, RYUDO) values ('[02]b', 'other')")});
    QcRyudoKikaku k;
    k.kikakuti = QStringLiteral("new\t");
    k.PutData2(QStringLiteral("[01]a"));
    EXPECT_EQ(k.ID, 1);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("|[02]b|other"), QStringLiteral("1|[01]a|new\t")}));
}

TEST_F(QcRyudoKikakuTest, WritesOnlyWhenMissing)
{
    QcRyudoKikaku k;
    EXPECT_TRUE(k.PutDataIfMissing(QStringLiteral("[00]標準"), porous13()));
    Limits changed = porous13();
    changed[8] = QStringLiteral("80_100");
    EXPECT_FALSE(k.PutDataIfMissing(QStringLiteral("[00]標準"), changed)) << "a stored standard is not rewritten";
    // A standard without a name and without limits is stored like any other.
    EXPECT_TRUE(k.PutDataIfMissing(QString(), Limits{}));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|[00]標準|") + StandardRangeText(porous13()),
                                   QStringLiteral("2||") + QString(19, QLatin1Char('\t'))}));
}

TEST_F(QcRyudoKikakuTest, RangeTextLongerThanTheColumnIsRefusedWhole)
{
    QcRyudoKikaku k;
    // 19 TABs and 109 characters of limits fill the column exactly; double-byte
    // characters count once, as the database counts them.
    Limits fits;
    fits[0] = QString(100, QChar(u'髙'));
    fits[1] = QStringLiteral("①～①～①～①～①");
    ASSERT_EQ(StandardRangeText(fits).size(), 128);
    EXPECT_TRUE(k.PutDataIfMissing(QStringLiteral("ちょうど"), fits));

    Limits tooLong = fits;
    tooLong[2] = QStringLiteral("1");
    try {
        k.PutDataIfMissing(QStringLiteral("[09]長い"), tooLong);
        FAIL() << "a text of 129 characters was accepted";
    } catch (const DatabaseError &e) {
        FAIL() << "left to the database: " << e.message().toStdString();
    } catch (const zv::platform::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("[09]長い"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("129"))) << e.message().toStdString();
    }
    EXPECT_FALSE(QcRyudoKikaku::CheckDataFile(QStringLiteral("[09]長い")));
    EXPECT_EQ(rows().size(), 1);

    // An existing standard is not touched by a refused rewrite either.
    k.kikakuti = StandardRangeText(tooLong);
    EXPECT_THROW(k.PutData2(QStringLiteral("ちょうど")), zv::platform::Error);
    EXPECT_THROW(k.PutData2(QString(129, QLatin1Char('n'))), zv::platform::Error);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1|ちょうど|") + StandardRangeText(fits)});
}

TEST_F(QcRyudoKikakuTest, LimitHoldingATabIsRefused)
{
    QcRyudoKikaku k;
    Limits limits = porous13();
    limits[3] = QStringLiteral("90\t100");
    EXPECT_THROW(k.PutDataIfMissing(QStringLiteral("[03]タブ"), limits), zv::platform::Error);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(QcRyudoKikakuTest, ListIsInStandardOrder)
{
    QcRyudoKikaku k;
    int id = 1;
    for (const QString &name : {QStringLiteral("[10]c"), QStringLiteral("[2]b"), QStringLiteral("規格なし"),
                                QStringLiteral("[01]a"), QStringLiteral("[2]b"), QStringLiteral("[X]英")})
        insertRow(id++, name, QString());
    EXPECT_EQ(QcRyudoKikaku::KikakuList(),
              (QStringList{QStringLiteral("[01]a"), QStringLiteral("[2]b"), QStringLiteral("[10]c"),
                           QStringLiteral("[X]英"), QStringLiteral("規格なし")}));
}

TEST_F(QcRyudoKikakuTest, ExtensionCharactersSurviveTheRoundTrip)
{
    QcRyudoKikaku k;
    Limits limits;
    limits[0] = QStringLiteral("①");
    limits[5] = QStringLiteral("90～100");
    limits[18] = QStringLiteral("髙");
    const QString name = QStringLiteral("[05]髙①～");
    ASSERT_TRUE(k.PutDataIfMissing(name, limits));
    EXPECT_TRUE(QcRyudoKikaku::CheckDataFile(name));
    EXPECT_EQ(QcRyudoKikaku::KikakuList(), QStringList{name});
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1|") + name + QLatin1Char('|') + StandardRangeText(limits)});
}

// The order the list was first put in, by a selection: from each position on, every
// name whose key is below the lowest key met so far moves to that position, names
// without a key counting as 65535 where they stand and passed over elsewhere.
// Quadratic; kept here as the reference the list's order is held to.
QStringList selectionOrder(const QStringList &names)
{
    constexpr int kNoKey = 65535;
    QStringList out = names;
    QList<std::optional<int>> keys;
    for (const QString &n : out)
        keys << StandardSortKey(n);
    for (qsizetype i = 0; i < out.size(); ++i) {
        int current = keys[i].value_or(kNoKey);
        for (qsizetype j = i; j < out.size(); ++j) {
            if (!keys[j] || *keys[j] >= current)
                continue;
            current = *keys[j];
            out.move(j, i);
            keys.move(j, i);
        }
    }
    return out;
}

// Names with keys from -2 to keyRange - 1 (many sharing a key), keys of 65535 and above
// (which do not go before the names without a key), names without brackets and names
// whose brackets hold no integer; each carries its index, so that equal keys can be told
// apart.
QStringList randomNames(std::mt19937 &random, int count, int keyRange)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const unsigned kind = random() % 10;
        if (kind < 6)
            names << QStringLiteral("[%1]規格%2").arg(int(random() % unsigned(keyRange + 2)) - 2).arg(i);
        else if (kind == 6)
            names << QStringLiteral("[%1]大%2").arg(65535 + int(random() % 3)).arg(i);
        else if (kind < 9)
            names << QStringLiteral("番号なし%1").arg(i);
        else
            names << QStringLiteral("[A]英%1").arg(i);
    }
    return names;
}

TEST(SortStandardNames, AnyListComesOutAsTheSelectionPutsIt)
{
    std::mt19937 random(46);
    // Short lists of few keys: every arrangement of keys, of names without one and of
    // keys above 65535 comes up.
    for (int round = 0; round < 5000; ++round) {
        const QStringList names = randomNames(random, int(random() % 12), 4);
        ASSERT_EQ(SortStandardNames(names), selectionOrder(names)) << names.join(u',').toStdString();
    }
    // Long shuffled lists, of few and of many distinct keys.
    for (const int keyRange : {20, 3000}) {
        const QStringList names = randomNames(random, 3000, keyRange);
        EXPECT_EQ(SortStandardNames(names), selectionOrder(names)) << keyRange;
    }
}

} // namespace
