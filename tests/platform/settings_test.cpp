/*
 * Runs a settings store against real files in a temporary folder. A value is checked through the
 * store that wrote it and, where reaching the disk matters, through a store built afterwards on
 * the same path, which shares no memory with the first. The cases go from single writes and
 * hand-made input to two stores on one file, nested batches, a path that cannot be written and the
 * change counter.
 */
#include "platform/settings.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using zv::platform::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, and the folder is deleted with it, so no
    // settings pass from one test to the next.
    QTemporaryDir dir;
    // Nothing creates "sub" beforehand, so a first write succeeds only if the store makes the
    // missing folder. A test that puts its own file here has to make it first.
    QString file() const { return dir.filePath(QStringLiteral("sub/settings.ini")); }
};

TEST_F(SettingsStoreTest, NamesIgnoreCaseAndValuesKeepEveryCharacter)
{
    SettingsStore store(file());
    // A missing name reads as an empty string, just like a name stored with an empty value; only
    // exists() tells the two apart.
    EXPECT_EQ(store.read(QStringLiteral("RoundON")), QString());
    EXPECT_FALSE(store.exists(QStringLiteral("RoundON")));

    ASSERT_TRUE(store.write(QStringLiteral("RoundON"), QStringLiteral("TRUE")));
    EXPECT_EQ(store.read(QStringLiteral("roundon")), QStringLiteral("TRUE"));
    store.write(QStringLiteral("HaisuiseiKoudan_GColor_kahou"), QStringLiteral("255"));
    EXPECT_EQ(store.read(QStringLiteral("HaisuiseiKoudan_GColor_Kahou")), QStringLiteral("255"));
    // A later write under another spelling replaces the one value.
    store.write(QStringLiteral("PMA_Saiyomitudo"), QStringLiteral("1"));
    store.write(QStringLiteral("PMA_SaiyoMitudo"), QStringLiteral("2"));
    EXPECT_EQ(store.read(QStringLiteral("pma_saiyomitudo")), QStringLiteral("2"));

    // Values that would break a line-based file, Japanese names and an empty value all
    // come back from the file exactly.
    const QList<QPair<QString, QString>> values = {
        {QStringLiteral("選択年度"), QStringLiteral("令和6年")},
        {QStringLiteral("path"), QStringLiteral("C:\\データ\\n\\")},
        {QStringLiteral("multi"), QStringLiteral("line1\tA\nline2\r\n=x\\")},
        {QStringLiteral("a=b"), QStringLiteral(" padded ")},
        {QStringLiteral("[section]"), QStringLiteral("[x]")},
        {QStringLiteral(";comment"), QStringLiteral(";")},
        {QStringLiteral("empty"), QString()},
        {QString(), QStringLiteral("default value")},
    };
    for (const auto &[name, value] : values)
        store.write(name, value);

    SettingsStore reread(file());
    // The name "a=b" must not be split at its own equals sign, which would give the name "a" and
    // the value "b= padded ". exists() is checked too, because for "empty" the comparison of
    // values would also pass if the name were missing.
    for (const auto &[name, value] : values) {
        EXPECT_TRUE(reread.exists(name)) << name.toStdString();
        EXPECT_EQ(reread.read(name), value) << name.toStdString();
    }
    EXPECT_EQ(reread.read(QStringLiteral("ROUNDON")), QStringLiteral("TRUE"));
    EXPECT_FALSE(reread.exists(QStringLiteral("never written")));
}

TEST_F(SettingsStoreTest, ReadsAFileEditedByHand)
{
    // CR LF line ends, a comment, a line without "=", an escaped CR and a value with "=".
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    QFile out(file());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The last line has no line end, so a reader must also accept a line closed by the end of the
    // file. Its name is given as UTF-8 bytes.
    out.write("[Software\\kelvoro]\r\n; set by hand\r\nRoundON=TRUE\r\nnoise\r\ncr=a\\r\r\n"
              "GraphColor=1=2\r\n\xE9\x81\xB8\xE6\x8A\x9E\xE5\xB9\xB4\xE5\xBA\xA6=2024");
    // Closing flushes QFile's buffer; the store below reads the same path and needs the whole text
    // there.
    out.close();

    SettingsStore store(file());
    EXPECT_EQ(store.read(QStringLiteral("roundon")), QStringLiteral("TRUE"));
    // The file holds a backslash and an "r" followed by a real CR LF. The real CR goes with the
    // line end, while the escaped one becomes part of the value.
    EXPECT_EQ(store.read(QStringLiteral("cr")), QStringLiteral("a\r"));
    // Only the first equals sign separates name from value, so "GraphColor=1=2" gives "1=2".
    EXPECT_EQ(store.read(QStringLiteral("GraphColor")), QStringLiteral("1=2"));
    EXPECT_EQ(store.read(QStringLiteral("選択年度")), QStringLiteral("2024"));
    EXPECT_FALSE(store.exists(QStringLiteral("noise")));
}

TEST_F(SettingsStoreTest, WriteKeepsWhatAnotherCopyWroteMeanwhile)
{
    // Both stores are built before anything is written. If the second wrote out only what it knew
    // at that time, DataPath would be lost.
    SettingsStore first(file());
    SettingsStore second(file());
    first.write(QStringLiteral("DataPath"), QStringLiteral("/a/"));
    second.write(QStringLiteral("Seireki"), QStringLiteral("2"));

    SettingsStore reread(file());
    EXPECT_EQ(reread.read(QStringLiteral("DataPath")), QStringLiteral("/a/"));
    EXPECT_EQ(reread.read(QStringLiteral("Seireki")), QStringLiteral("2"));
}

// A batch's writes are read at once but reach the file together, when the outermost
// batch ends.  What another copy wrote meanwhile is kept; the batch's own values go
// over it.
TEST_F(SettingsStoreTest, BatchWritesTheFileOnceWhenItEnds)
{
    // Reads the raw bytes without going through a store; a file that cannot be opened counts as
    // empty.
    const auto onDisk = [this] {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    SettingsStore store(file());
    store.write(QStringLiteral("Kept"), QStringLiteral("0"));
    // Kept is already saved, so the comparison inside the batch is against real content and not a
    // missing file.
    const QByteArray before = onDisk();
    SettingsStore other(file());
    {
        const SettingsStore::Batch batch(store);
        // Inside a batch, true means the value was accepted, not that it is on disk.
        EXPECT_TRUE(store.write(QStringLiteral("A"), QStringLiteral("1")));
        {
            // The end of this inner scope must not write the file; the bytes are compared right
            // after it.
            const SettingsStore::Batch inner(store);
            store.write(QStringLiteral("B"), QStringLiteral("2"));
        }
        EXPECT_EQ(store.read(QStringLiteral("a")), QStringLiteral("1"));
        EXPECT_EQ(store.read(QStringLiteral("B")), QStringLiteral("2"));
        EXPECT_EQ(onDisk(), before);
        // The batch holds back only its own store, so these writes reach the file at once.
        other.write(QStringLiteral("C"), QStringLiteral("3"));
        other.write(QStringLiteral("A"), QStringLiteral("theirs"));
        store.write(QStringLiteral("Kept"), QStringLiteral("4"));
        EXPECT_EQ(SettingsStore(file()).read(QStringLiteral("Kept")), QStringLiteral("0"));
    }
    SettingsStore reread(file());
    // The file held "theirs" for A when the batch ended, and the batch's "1" replaced it.
    EXPECT_EQ(reread.read(QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(reread.read(QStringLiteral("B")), QStringLiteral("2"));
    EXPECT_EQ(reread.read(QStringLiteral("C")), QStringLiteral("3"));
    EXPECT_EQ(reread.read(QStringLiteral("Kept")), QStringLiteral("4"));
    // The store that ran the batch also sees the other store's C, without being rebuilt.
    EXPECT_EQ(store.read(QStringLiteral("C")), QStringLiteral("3"));

    // Moving to another file first writes what a batch holds to the file it belongs to.
    {
        const SettingsStore::Batch batch(store);
        store.write(QStringLiteral("D"), QStringLiteral("5"));
        store.setFilePath(dir.filePath(QStringLiteral("other.ini")));
        store.write(QStringLiteral("E"), QStringLiteral("6"));
    }
    EXPECT_EQ(SettingsStore(file()).read(QStringLiteral("D")), QStringLiteral("5"));
    EXPECT_FALSE(SettingsStore(file()).exists(QStringLiteral("E")));
    EXPECT_EQ(SettingsStore(dir.filePath(QStringLiteral("other.ini"))).read(QStringLiteral("E")), QStringLiteral("6"));
}

TEST_F(SettingsStoreTest, UnwritableFileKeepsTheValueForThisRun)
{
    // A folder where the file should be: the file cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub/settings.ini")));
    SettingsStore store(file());
    // A failed write returns false but is not rolled back: the new value stays readable from this
    // store.
    EXPECT_FALSE(store.write(QStringLiteral("GraphColor"), QStringLiteral("65535")));
    EXPECT_EQ(store.read(QStringLiteral("GraphColor")), QStringLiteral("65535"));
}

// A settings file that cannot be written is told as any file that cannot be saved: at a
// single write, and for a batch's writes once when the batch ends, with the same message.
TEST_F(SettingsStoreTest, UnwritableFileIsToldAtTheWriteAndWhenABatchEnds)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub/settings.ini")));
    SettingsStore store(file());
    // Has to exist before the first failing write, so that the message is recorded in calls().
    zv::platform::ScriptedDialogs dialogs;
    EXPECT_FALSE(store.write(QStringLiteral("GraphColor"), QStringLiteral("65535")));
    // An ASSERT, because the next lines index entry 0.
    ASSERT_EQ(dialogs.calls().size(), 1);
    const QString told = dialogs.calls()[0].text;
    EXPECT_EQ(dialogs.calls()[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(
        told.startsWith(QStringLiteral("ファイル「%1」に保存できません。\n").arg(QDir::toNativeSeparators(file()))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("同じ名前のフォルダがあります。"))) << told.toStdString();
    {
        const SettingsStore::Batch batch(store);
        // True even though the file cannot be written: the failure only shows when the batch ends.
        EXPECT_TRUE(store.write(QStringLiteral("A"), QStringLiteral("1")));
        store.write(QStringLiteral("B"), QStringLiteral("2"));
        EXPECT_EQ(dialogs.calls().size(), 1); // held back with the writes
    }
    // Two writes were held back, yet the count goes from 1 to 2, not to 3.
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[1].text, told);
    EXPECT_EQ(store.read(QStringLiteral("B")), QStringLiteral("2"));
}

TEST_F(SettingsStoreTest, GenerationChangesWithEveryWriteAndReload)
{
    SettingsStore store(file());
    // The counter is static and shared between stores, so a test can only compare it with a value
    // taken just before, never with a fixed number.
    const quint64 before = SettingsStore::generation();
    store.read(QStringLiteral("x"));
    EXPECT_EQ(SettingsStore::generation(), before);
    store.write(QStringLiteral("x"), QStringLiteral("1"));
    const quint64 afterWrite = SettingsStore::generation();
    EXPECT_NE(afterWrite, before);
    store.setFilePath(dir.filePath(QStringLiteral("other.ini")));
    EXPECT_NE(SettingsStore::generation(), afterWrite);
    // x was written to the first file; after the switch the store no longer returns it.
    EXPECT_EQ(store.read(QStringLiteral("x")), QString());
}

} // namespace
