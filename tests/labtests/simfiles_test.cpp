#include "labtests/simfiles.h"

#include "document/designsession.h"
#include "document/masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/modalresult.h"

#include <QDir>
#include <QFile>

namespace {

namespace mr = zv::platform::modalresult;
using namespace zv::labtests;
using zv::platform::ScriptedDialogs;
using zv::testing::readBytes;
using zv::testing::writeBytes;

using SimFilesTest = MasterDataTest;

QByteArray crlfLines(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\r\n";
    return bytes;
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QString::number(i));
    return lines;
}

TEST_F(SimFilesTest, ANewRangeFileHas601EmptyLines)
{
    CheckSimDataFile(QStringLiteral("ABC"));
    EXPECT_EQ(readBytes(file(QStringLiteral("ABC.HGsm"))), crlfLines(601));

    // An existing file is kept as it is.
    writeBytes(file(QStringLiteral("ABC.HGsm")), "97_99\r\n");
    CheckSimDataFile(QStringLiteral("ABC"));
    EXPECT_EQ(readBytes(file(QStringLiteral("ABC.HGsm"))), QByteArray("97_99\r\n"));

    // Reading a name without a file creates it first.
    const QStringList lines = ReadSimDataFile(QStringLiteral("DEF"));
    EXPECT_EQ(lines.size(), 601);
    EXPECT_TRUE(lines.join(QString()).isEmpty());
    EXPECT_EQ(readBytes(file(QStringLiteral("DEF.HGsm"))), crlfLines(601));
}

// Byte for byte: code page 932 without a mark, CR LF after every line, exactly the
// full count of lines whatever the list holds.
TEST_F(SimFilesTest, WritesTheFullCountOfLinesInCodePage932)
{
    QStringList list;
    list << QStringLiteral("97_99") << QString() << QStringLiteral("髙") << QStringLiteral("①")
         << QStringLiteral("-1.5");
    WriteSimDataFile(QStringLiteral("髙橋①"), list);
    const QByteArray head = QByteArray("97_99\r\n\r\n") + QByteArray("\xFB\xFC\r\n", 4) +
                            QByteArray("\x87\x40\r\n", 4) + QByteArray("-1.5\r\n");
    EXPECT_EQ(readBytes(file(QStringLiteral("髙橋①.HGsm"))), head + crlfLines(601 - 5));
    EXPECT_EQ(ReadSimDataFile(QStringLiteral("髙橋①")).mid(0, 5), list);

    // A longer list is cut at the full count.
    WriteSimDataFile(QStringLiteral("long"), numberedLines(700));
    const QByteArray bytes = readBytes(file(QStringLiteral("long.HGsm")));
    EXPECT_EQ(bytes.count("\r\n"), 601);
    EXPECT_TRUE(bytes.endsWith("599\r\n600\r\n"));

    WriteSimDataFile2(QStringLiteral("target"), {QStringLiteral("①")});
    EXPECT_EQ(readBytes(file(QStringLiteral("target.HGs2"))), QByteArray("\x87\x40\r\n", 4) + crlfLines(800));
}

// Files of another length: a short one reads with empty lines after its end, a long one
// without its extra lines, and the next write gives the full count again.  Lines may end
// with LF or CR alone and the last one may lack its ending.
TEST_F(SimFilesTest, FilesOfAnotherLengthAreReadSafely)
{
    QByteArray shortFile;
    for (int i = 0; i < 300; ++i)
        shortFile += QByteArray::number(i) + "\r\n";
    writeBytes(file(QStringLiteral("short.HGsm")), shortFile);
    QStringList lines = ReadSimDataFile(QStringLiteral("short"));
    ASSERT_EQ(lines.size(), 601);
    EXPECT_EQ(lines[299], QStringLiteral("299"));
    EXPECT_EQ(lines[300], QString());
    EXPECT_EQ(lines[600], QString());
    // A form saves its own block (here a line of the Marshall rows 8 to 37) and keeps
    // the others.
    lines[450] = QStringLiteral("5.0_5.2");
    WriteSimDataFile(QStringLiteral("short"), lines);
    const QByteArray rewritten = readBytes(file(QStringLiteral("short.HGsm")));
    EXPECT_EQ(rewritten.count("\r\n"), 601);
    EXPECT_TRUE(rewritten.startsWith(shortFile));
    EXPECT_EQ(ReadSimDataFile(QStringLiteral("short"))[450], QStringLiteral("5.0_5.2"));

    QByteArray longFile;
    for (int i = 0; i < 900; ++i)
        longFile += QByteArray::number(i) + "\n";
    writeBytes(file(QStringLiteral("long.HGs2")), longFile);
    lines = ReadSimDataFile2(QStringLiteral("long"));
    ASSERT_EQ(lines.size(), 801);
    EXPECT_EQ(lines[800], QStringLiteral("800"));

    writeBytes(file(QStringLiteral("mixed.HGsm")), "a\rb\nc\r\nd");
    EXPECT_EQ(ReadSimDataFile(QStringLiteral("mixed")).mid(0, 5), (QStringList{"a", "b", "c", "d", QString()}));

    writeBytes(file(QStringLiteral("empty.HGsm")), QByteArray());
    EXPECT_EQ(ReadSimDataFile(QStringLiteral("empty")).size(), 601);
}

// A byte that is no code page 932 reads as a replacement character, so that the
// settings load and can be saved over again; a file with a byte-order mark is read in
// its encoding and written back in code page 932.
TEST_F(SimFilesTest, DamagedFilesAreReadLenientlyAndMarkedFilesAreRead)
{
    const QByteArray broken("97_99\r\n\x81\r\n10\r\n", 13); // a lead byte without its trail byte
    writeBytes(file(QStringLiteral("broken.HGsm")), broken);
    QStringList damaged = ReadSimDataFile(QStringLiteral("broken"));
    EXPECT_EQ(damaged.mid(0, 3),
              (QStringList{QStringLiteral("97_99"), QString(QChar::ReplacementCharacter), QStringLiteral("10")}));
    damaged[1] = QStringLiteral("1_2");
    WriteSimDataFile(QStringLiteral("broken"), damaged);
    EXPECT_TRUE(readBytes(file(QStringLiteral("broken.HGsm"))).startsWith("97_99\r\n1_2\r\n10\r\n"));

    writeBytes(file(QStringLiteral("utf8.HGsm")), "\xEF\xBB\xBF" + QStringLiteral("髙\r\n10_20\r\n").toUtf8());
    QStringList lines = ReadSimDataFile(QStringLiteral("utf8"));
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("髙"), QStringLiteral("10_20")}));
    WriteSimDataFile(QStringLiteral("utf8"), lines);
    EXPECT_TRUE(readBytes(file(QStringLiteral("utf8.HGsm"))).startsWith(QByteArray("\xFB\xFC\r\n10_20\r\n", 11)));

    // A folder in the way cannot be read.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("dir.HGsm")));
    EXPECT_THROW(ReadSimDataFile(QStringLiteral("dir")), zv::platform::Error);
}

// A value with a line break would move every later value to another line.
TEST_F(SimFilesTest, LineBreaksInsideAValueBecomeBlanks)
{
    QStringList list = {QStringLiteral("97\r\n99"), QStringLiteral("a\nb\rc"), QStringLiteral("x\n\ny"),
                        QStringLiteral("last")};
    WriteSimDataFile(QStringLiteral("breaks"), list);
    const QStringList lines = ReadSimDataFile(QStringLiteral("breaks"));
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"97 99", "a b c", "x  y", "last"}));
    EXPECT_EQ(readBytes(file(QStringLiteral("breaks.HGsm"))).count("\r\n"), 601);
}

TEST_F(SimFilesTest, ANewTargetFileHoldsTheInitialSettings)
{
    EXPECT_FALSE(CheckSimDataFile2(QStringLiteral("ABC")));
    EXPECT_TRUE(CheckSimDataFile2(QStringLiteral("ABC")));
    const QStringList lines = ReadSimDataFile2(QStringLiteral("ABC"));
    ASSERT_EQ(lines.size(), 801);
    EXPECT_EQ(lines, InitialSimData2());
    const struct {
        int line;
        const char *text;
    } expected[] = {
        {0, "1045_1050"},
        {3, "1050_1055"},
        {6, "1055_1060"},
        {30, "1078_1083"},
        {60, "1106_1111"},
        {61, "10.15_10.17"},
        {62, "0.003"},
        {102, "20.5"},
        {103, "14.5"},
        {119, "12.5"},
        {203, "12.0"},
        {319, "9.5"},
        {402, "17.0"},
        {405, "4.55"},
        {406, "32"},
        {413, "4.30"},
        {414, "35"},
        {421, "4.55"},
        {430, "35"},
        {515, "1078_1083"},
        {516, "10.15_10.17"},
        {518, "0.5"},
        {519, "2"},
        {600, "0.2"},
        {630, "0.2"},
        {9, ""},
        {100, ""},
        {404, ""},
        {603, ""},
        {800, ""},
    };
    for (const auto &e : expected)
        EXPECT_EQ(lines[e.line], QString::fromLatin1(e.text)) << "line " << e.line;
    int filled = 0;
    for (const QString &line : lines)
        filled += line.isEmpty() ? 0 : 1;
    EXPECT_EQ(filled, 27 + 18 + 16 + 20 + 13);

    // Reading a name without a file creates it with these lines.
    EXPECT_EQ(ReadSimDataFile2(QStringLiteral("new"))[0], QStringLiteral("1045_1050"));
    EXPECT_TRUE(CheckSimDataFile2(QStringLiteral("new")));
}

TEST_F(SimFilesTest, ListsTheSimulationNamesOfTheDataFolder)
{
    for (const char *name : {"ABC.HGsm", "ABC1.HGsm", "abc2.hgsm", "X.HGs2", "other.txt", ".HGsm", "Y.HGsmx"})
        writeBytes(file(QString::fromLatin1(name)), "\r\n");
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub.HGs2"))); // a folder, not a file
    EXPECT_EQ(MakeSimList(), (QStringList{"ABC", "ABC1", "abc2"}));
    EXPECT_EQ(MakeSimList2(), QStringList{"X"});
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());

    // Files are found without regard to letter case.
    EXPECT_EQ(ReadSimDataFile(QStringLiteral("ABC2"))[0], QString());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ABC2.HGsm"))));
}

TEST_F(SimFilesTest, DeletingAsksFirstAndTells)
{
    ScriptedDialogs dialogs;
    writeBytes(file(QStringLiteral("ABC.HGsm")), "\r\n");
    writeBytes(file(QStringLiteral("ABC.HGs2")), "\r\n");

    dialogs.answerButton(mr::No);
    EXPECT_FALSE(DeleteSimDataFile(QStringLiteral("ABC")));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("ABC.HGsm"))));
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("confirmation"));
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("シミュレーションのデータを削除しますか？"));

    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(DeleteSimDataFile(QStringLiteral("abc")));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ABC.HGsm"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("ABC.HGs2"))));
    ASSERT_EQ(dialogs.calls().size(), 3);
    EXPECT_EQ(dialogs.calls()[2].kind, QStringLiteral("information"));
    EXPECT_EQ(dialogs.calls()[2].text, QStringLiteral("ファイルは削除されました"));

    // A name without a file asks nothing.
    EXPECT_FALSE(DeleteSimDataFile(QStringLiteral("ABC")));
    EXPECT_EQ(dialogs.calls().size(), 3);

    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(DeleteSimDataFile2(QStringLiteral("ABC")));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("ABC.HGs2"))));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// Names that cannot be file names are refused before any file is touched.
TEST_F(SimFilesTest, NamesThatCannotBeFileNamesAreRefused)
{
    ScriptedDialogs dialogs;
    writeBytes(file(QStringLiteral("victim.HGsm")), "keep\r\n");
    const QStringList names = {QString(),
                               QStringLiteral(".."),
                               QStringLiteral("../victim"),
                               QStringLiteral("a/b"),
                               QStringLiteral("c:d"),
                               QStringLiteral("e*"),
                               QStringLiteral("f\tg")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(CheckSimDataFile(name), zv::platform::Error);
        EXPECT_THROW(ReadSimDataFile(name), zv::platform::Error);
        EXPECT_THROW(WriteSimDataFile(name, {QStringLiteral("x")}), zv::platform::Error);
        EXPECT_THROW(CheckSimDataFile2(name), zv::platform::Error);
        EXPECT_THROW(ReadSimDataFile2(name), zv::platform::Error);
        EXPECT_THROW(WriteSimDataFile2(name, {QStringLiteral("x")}), zv::platform::Error);
        EXPECT_THROW(DeleteSimDataFile(name), zv::platform::Error);
        EXPECT_THROW(DeleteSimDataFile2(name), zv::platform::Error);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"victim.HGsm"});
    EXPECT_EQ(readBytes(file(QStringLiteral("victim.HGsm"))), QByteArray("keep\r\n"));
}

TEST(SimNames, FollowTheMixtureName)
{
    auto &session = zv::document::session();
    const QString before = session.mixtureName;
    session.mixtureName = QStringLiteral("排水性13");
    EXPECT_EQ(DefaultSimName(), QStringLiteral("排水性13"));
    EXPECT_EQ(TrialSimName(0), QStringLiteral("排水性131"));
    EXPECT_EQ(TrialSimName(2), QStringLiteral("排水性133"));
    EXPECT_EQ(SecondPermeabilitySimName(), QStringLiteral("排水性13現場透水"));
    session.mixtureName = before;
}

} // namespace
