/*
 * Exercises TShimei, which holds one tester's name and reading and keeps them in an XML file named
 * after the tester with the extension K04. Most tests follow the same path: setShimei looks for
 * the file of that name and either loads it or starts a new tester, the reading is changed,
 * PutData writes, and the file is read back through XmlDocument. assignName sets the name without
 * reading a file, which the tests need where loading would throw. The files live in the fixture's
 * data folder, reached through file().
 */
#include "document/shimei.h"

#include "masterdatafixture.h"
#include "platform/error.h"
#include "platform/xmldocument.h"
#include "support/xmlchildren.h"

#include <QFile>

namespace {

using zv::document::TShimei;
using zv::platform::XmlDocument;
using zv::testing::readBytes;
using zv::testing::writeBytes;

using ShimeiTest = MasterDataTest;

// Flattens the direct children to "tag=text" in document order, so one list comparison catches a
// missing, duplicated, reordered or changed element. An empty element gives "ふりがな=".
QStringList childNames(const QDomElement &e)
{
    QStringList names;
    for (const QDomElement &c : zv::platform::childElements(e))
        names << c.tagName() + QLatin1Char('=') + zv::platform::elementText(c);
    return names;
}

TEST_F(ShimeiTest, NewNameGivesEmptyReadingAndItsFile)
{
    TShimei t;
    // Set beforehand so that the empty reading below proves setShimei cleared it.
    t.Furigana = QStringLiteral("old");
    t.setShimei(QStringLiteral("山田 太郎"));
    EXPECT_EQ(t.Shimei(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(t.Furigana, QString());
    t.PutData();

    const XmlDocument doc = XmlDocument::load(file(QStringLiteral("山田 太郎.K04")));
    EXPECT_EQ(doc.encoding(), QStringLiteral("UTF-16"));
    EXPECT_EQ(doc.documentElement().tagName(), QStringLiteral("試験者"));
    EXPECT_EQ(childNames(doc.documentElement()),
              (QStringList{QStringLiteral("氏名=山田 太郎"), QStringLiteral("ふりがな=")}));
    // UTF-16 with a byte-order mark.
    EXPECT_TRUE(readBytes(file(QStringLiteral("山田 太郎.K04"))).startsWith("\xFF\xFE"));
}

// An existing file is updated in place: one name, one reading, other content kept.
TEST_F(ShimeiTest, RegisteringAgainReplacesTheReadingInPlace)
{
    XmlDocument doc;
    // The reading comes first and the name last, the reverse of the order PutData gives a new
    // file. A rewrite from scratch would therefore show up as a changed order, besides losing 備考.
    QDomElement root = zv::support::NeedChildNode(doc.dom(), QStringLiteral("試験者"));
    zv::support::AddChildText(root, QStringLiteral("ふりがな"), QStringLiteral("すずき"));
    zv::support::AddChildText(root, QStringLiteral("備考"), QStringLiteral("keep"));
    zv::support::AddChildText(root, QStringLiteral("氏名"), QStringLiteral("鈴木"));
    doc.save(file(QStringLiteral("鈴木.K04")));

    TShimei t;
    t.setShimei(QStringLiteral("鈴木"));
    EXPECT_EQ(t.Furigana, QStringLiteral("すずき"));
    t.Furigana = QStringLiteral("すずき いちろう");
    t.PutData();

    const XmlDocument again = XmlDocument::load(file(QStringLiteral("鈴木.K04")));
    EXPECT_EQ(childNames(again.documentElement()),
              (QStringList{QStringLiteral("ふりがな=すずき いちろう"), QStringLiteral("備考=keep"),
                           QStringLiteral("氏名=鈴木")}));
}

TEST_F(ShimeiTest, LoadedNameIsTheOneInTheFileAndCaseOfTheExtensionDoesNotMatter)
{
    // The file is called "tanaka" but holds the name 田中: the lookup goes by file name, and the
    // name inside then replaces the one asked for.
    ASSERT_TRUE(writeBytes(file(QStringLiteral("tanaka.k04")),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><試験者><氏名>田中</氏名>"
                           "<ふりがな>たなか</ふりがな></試験者>"));
    TShimei t;
    t.setShimei(QStringLiteral("tanaka"));
    EXPECT_EQ(t.Shimei(), QStringLiteral("田中"));
    EXPECT_EQ(t.Furigana, QStringLiteral("たなか"));
}

// A broken or foreign file raises the XML error and leaves the tester as it was.
TEST_F(ShimeiTest, UnreadableFilesKeepTheObject)
{
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"not well-formed", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><試験者><氏名>x</試験者>"},
        {"other root", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><粒度規格><氏名>x</氏名></粒度規格>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeBytes(file(QStringLiteral("bad.K04")), c.bytes));
        TShimei t;
        t.setShimei(QStringLiteral("前"));
        // Has to follow setShimei, which empties the reading when the name has no file.
        t.Furigana = QStringLiteral("まえ");
        EXPECT_THROW(t.setShimei(QStringLiteral("bad")), zv::platform::Error);
        EXPECT_EQ(t.Shimei(), QStringLiteral("前"));
        EXPECT_EQ(t.Furigana, QStringLiteral("まえ"));
    }
}

TEST_F(ShimeiTest, ListingAndDeleting)
{
    // Created out of order to show the sorting. Three are left out of the list: "a.K01" has
    // another extension, ".K04" has no name before it, and "d.K04.bak" does not end in the
    // extension. The content "x" is not XML, so listing cannot depend on parsing.
    for (const char *name : {"b.K04", "a.K04", "a.K01", "c.k04", ".K04", "d.K04.bak"})
        ASSERT_TRUE(writeBytes(file(QString::fromUtf8(name)), "x"));
    TShimei t;
    // The old entry must vanish: MakeList replaces the list instead of appending to it.
    QStringList list{QStringLiteral("stale")};
    t.MakeList(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // An empty name and a missing file delete nothing and report nothing.
    t.DeleteData();
    t.setShimei(QStringLiteral("none"));
    t.DeleteData();
    EXPECT_THROW(t.setShimei(QStringLiteral("c")), zv::platform::Error);
    // Loading "c" has just thrown, leaving the name at "none". assignName skips the loading, so a
    // file that cannot be read can still be deleted.
    t.assignName(QStringLiteral("c"));
    t.DeleteData();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("c.k04"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("a.K01"))));

    // A name that cannot be a file name never reaches outside the data folder.
    t.assignName(QStringLiteral("../a"));
    EXPECT_THROW(t.DeleteData(), zv::platform::Error);
    EXPECT_THROW(t.PutData(), zv::platform::Error);
    t.setShimei(QStringLiteral("../a")); // no such file: taken as a new name
    EXPECT_EQ(t.Furigana, QString());
}

// The same routines write into and read from an element of another document (the
// design file), and an empty name writes no file.
TEST_F(ShimeiTest, ElementRoundTripAndEmptyName)
{
    TShimei t;
    t.assignName(QStringLiteral("佐藤"));
    // The trailing tab checks that white space survives both saving and parsing.
    t.Furigana = QStringLiteral("さとう\t");
    XmlDocument design;
    QDomElement slot = zv::support::NeedChildNode(zv::support::NeedChildNode(design.dom(), QStringLiteral("root")),
                                                  QStringLiteral("試験者"));
    t.SaveToXML(slot);
    // Saving twice must still leave two children, not four, because the elements already there are
    // reused.
    t.SaveToXML(slot);
    EXPECT_EQ(slot.childNodes().count(), 2);

    TShimei back;
    // Goes through bytes rather than the live tree, so the serialised text is tested too.
    back.LoadFromXML(XmlDocument::fromBytes(design.toBytes()).documentElement().firstChildElement());
    EXPECT_EQ(back.Shimei(), QStringLiteral("佐藤"));
    EXPECT_EQ(back.Furigana, QStringLiteral("さとう\t"));

    back.Clear();
    back.PutData();
    // Also shows that SaveToXML and LoadFromXML left no file in the data folder.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
