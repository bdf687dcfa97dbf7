// The lists of test dates (the main window's material boxes, the forms' date boxes) keep
// what they read of each material file and read a file again only when its state says it
// changed, so they must never show what another copy of the program has changed since.
#include "document/asfalt.h"
#include "document/zairyoformlogic.h"

#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/fileio.h"
#include "platform/modalresult.h"
#include "platform/xmldocument.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using namespace zv::document;
using zv::platform::FileAction;
namespace mr = zv::platform::modalresult;
using zv::platform::ScriptedDialogs;
using zv::testing::readBytes;

void saveBinder(const QString &name, const QStringList &dates)
{
    TAsfalt a;
    a.assignName(name);
    a.PrintName = name;
    for (const QString &date : dates) {
        a.Hiduke = zv::platform::dateTimeOf(QDate::fromString(date, QStringLiteral("yyyy/MM/dd")));
        a.PutData();
    }
}

// The file of binder `name` holding `dates` as another copy of the program writes it:
// saved in a data folder of its own, so nothing of this copy learns of it.
QByteArray binderOfAnotherCopy(const QString &name, const QStringList &dates)
{
    const QString own = DataPath;
    zv::testing::TempDataFolder other;
    DataPath = other.path();
    saveBinder(name, dates);
    const QByteArray bytes = readBytes(other.filePath(name + TAsfalt::Kind().extension));
    DataPath = own;
    return bytes;
}

// Another copy's save: a new file renamed over the old one.
void replaceAsAnotherCopy(const QString &path, const QByteArray &bytes)
{
    const QString temporary = path + QStringLiteral(".AbCdEf");
    ASSERT_TRUE(zv::testing::writeBytes(temporary, bytes));
    ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()), 0);
}

// Counts the files read while it lives.
class ReadCounter {
public:
    ReadCounter()
    {
        m_before = zv::platform::setFileFaultInjector([this](FileAction action, const QString &) {
            m_reads += action == FileAction::Read;
            return 0;
        });
    }
    ~ReadCounter() { zv::platform::setFileFaultInjector(m_before); }
    int take() { return std::exchange(m_reads, 0); }

private:
    zv::platform::FileFaultInjector m_before;
    int m_reads = 0;
};

class MaterialDatesTest : public MasterDataTest {
public:
    QString binder(const QString &name) const { return file(name + TAsfalt::Kind().extension); }

    // The file last written `hours` ago, as the files of a folder used for years are: a
    // state taken of it can vouch for its content.
    void age(const QString &path, int hours = 24)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hours), QFileDevice::FileModificationTime));
    }

    QStringList list() const { return TAsfalt().MakeZairyoHidukeList(); }
};

struct FolderChange {
    const char *what;
    std::function<void(MaterialDatesTest &)> apply;
    QStringList entries; // the list afterwards
    int reads;           // files read for it
};

// The list read once is not read again while nothing changed; each change another copy
// makes to the folder shows at the next drop-down, reading the changed file only.
TEST_F(MaterialDatesTest, DropDownReadsOnlyWhatChangedAndShowsEveryChange)
{
    saveBinder(QStringLiteral("A"), {QStringLiteral("2020/01/05"), QStringLiteral("2020/02/05")});
    saveBinder(QStringLiteral("B"), {QStringLiteral("2021/03/03")});
    age(binder(QStringLiteral("A")));
    age(binder(QStringLiteral("B")));

    ReadCounter reads;
    const QStringList first = {"A:2020/01/05", "A:2020/02/05", "B:2021/03/03"};
    EXPECT_EQ(list(), first);
    EXPECT_EQ(reads.take(), 2);
    EXPECT_EQ(list(), first);
    EXPECT_EQ(reads.take(), 0);

    const FolderChange changes[] = {
        {"A rewritten in place to the same size, later time",
         [](MaterialDatesTest &t) {
             const QString path = t.binder(QStringLiteral("A"));
             QByteArray bytes = readBytes(path);
             const QByteArray from = QStringLiteral("2020/02/05").toUtf8();
             const qsizetype at = bytes.indexOf(from);
             if (at >= 0) // the file may be UTF-16
                 bytes.replace(at, from.size(), QStringLiteral("2020/02/06").toUtf8());
             else
                 bytes.replace(QByteArray::fromRawData(reinterpret_cast<const char *>(u"2020/02/05"), 20),
                               QByteArray::fromRawData(reinterpret_cast<const char *>(u"2020/02/06"), 20));
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_EQ(f.write(bytes), bytes.size());
             f.close();
             t.age(path, 23);
         },
         {"A:2020/01/05", "A:2020/02/06", "B:2021/03/03"},
         1},
        {"another copy saves a set of a new date into B",
         [](MaterialDatesTest &t) {
             replaceAsAnotherCopy(t.binder(QStringLiteral("B")),
                                  binderOfAnotherCopy(QStringLiteral("B"), {"2021/03/03", "2022/04/04"}));
             t.age(t.binder(QStringLiteral("B")));
         },
         {"A:2020/01/05", "A:2020/02/06", "B:2021/03/03", "B:2022/04/04"},
         1},
        {"A removed",
         [](MaterialDatesTest &t) { ASSERT_TRUE(QFile::remove(t.binder(QStringLiteral("A")))); },
         {"B:2021/03/03", "B:2022/04/04"},
         0},
        {"C added",
         [](MaterialDatesTest &t) {
             replaceAsAnotherCopy(t.binder(QStringLiteral("C")),
                                  binderOfAnotherCopy(QStringLiteral("C"), {"2023/05/05"}));
             t.age(t.binder(QStringLiteral("C")));
         },
         {"B:2021/03/03", "B:2022/04/04", "C:2023/05/05"},
         1},
        {"nothing", [](MaterialDatesTest &) {}, {"B:2021/03/03", "B:2022/04/04", "C:2023/05/05"}, 0},
    };
    for (const FolderChange &change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(*this);
        reads.take();
        EXPECT_EQ(list(), change.entries);
        EXPECT_EQ(reads.take(), change.reads);
    }
}

// A file read within a moment of its last change may change again under the same time:
// it is read again at the next drop-down until its time has aged.
TEST_F(MaterialDatesTest, AFileJustChangedIsReadAgainEachTime)
{
    replaceAsAnotherCopy(binder(QStringLiteral("A")), binderOfAnotherCopy(QStringLiteral("A"), {"2020/01/05"}));
    ReadCounter reads;
    EXPECT_EQ(list(), QStringList{"A:2020/01/05"});
    EXPECT_EQ(list(), QStringList{"A:2020/01/05"});
    EXPECT_EQ(reads.take(), 2);
    age(binder(QStringLiteral("A")));
    EXPECT_EQ(list(), QStringList{"A:2020/01/05"});
    EXPECT_EQ(list(), QStringList{"A:2020/01/05"});
    EXPECT_EQ(reads.take(), 1);
}

// The form reads the file once to show a material with its dates and its other dated
// sets; its date box then shows another copy's new date at the next drop-down, and that
// date can be chosen.
TEST_F(MaterialDatesTest, FormReadsTheFileOnceAndItsDateBoxFollowsOtherCopies)
{
    saveBinder(QStringLiteral("A"), {QStringLiteral("2020/01/05"), QStringLiteral("2020/02/05")});
    age(binder(QStringLiteral("A")));
    AsfaltFormLogic logic;
    ReadCounter reads;
    logic.chooseName(QStringLiteral("A"));
    EXPECT_EQ(reads.take(), 1);
    EXPECT_EQ(logic.dateText(), QStringLiteral("2020/02/05"));
    EXPECT_EQ(logic.dateItems(), (QStringList{"2020/01/05", "2020/02/05"}));
    logic.chooseDate(QStringLiteral("2020/01/05"));
    EXPECT_EQ(reads.take(), 0);
    EXPECT_EQ(logic.dateText(), QStringLiteral("2020/01/05"));

    replaceAsAnotherCopy(binder(QStringLiteral("A")),
                         binderOfAnotherCopy(QStringLiteral("A"), {"2020/01/05", "2020/02/05", "2019/12/01"}));
    logic.dropDownDates();
    EXPECT_EQ(logic.dateItems(), (QStringList{"2019/12/01", "2020/01/05", "2020/02/05"}));
    logic.chooseDate(QStringLiteral("2019/12/01"));
    EXPECT_EQ(logic.dateText(), QStringLiteral("2019/12/01"));
}

// After the form's load, "削除" and a following "保存" parse the file no more: each works
// on the document the command before held.  What the form shows and what the file holds
// are then exactly what reading the file anew gives, blank and escaped values included;
// another copy's save after a load is still found and asked about.
TEST_F(MaterialDatesTest, DeleteAndSaveAfterALoadReadNoFileAndKeepWhatTheFileHolds)
{
    const auto dateOf = [](const QString &text) {
        return zv::platform::dateTimeOf(QDate::fromString(text, QStringLiteral("yyyy/MM/dd")));
    };
    const QStringList dates{"2020/01/05", "2020/02/05", "2020/03/05"};
    TAsfalt a;
    a.assignName(QStringLiteral("A"));
    a.PrintName = QStringLiteral("A");
    a.Sanchi = QStringLiteral(" ");
    for (int i = 0; i < 3; ++i) {
        a.Hiduke = dateOf(dates[i]);
        a.Shikenchi[0][0] = QString::number(60 + i);
        a.Shikenchi[1][2] = i == 1 ? QStringLiteral(" ") : QStringLiteral("x & <y>");
        a.PutData();
    }
    age(binder(QStringLiteral("A")));
    // The set of `date` as a new reading of the file gives it.
    const auto onDisk = [&](const QString &date) {
        TAsfalt t;
        t.Hiduke = dateOf(date);
        t.LoadFromXML(zv::platform::XmlDocument::fromBytes(readBytes(binder(QStringLiteral("A")))).documentElement());
        return t;
    };

    ScriptedDialogs dialogs;
    AsfaltFormLogic logic;
    logic.chooseName(QStringLiteral("A"));
    logic.chooseDate(QStringLiteral("2020/02/05"));
    ReadCounter reads;
    dialogs.answerButton(mr::Yes);
    ASSERT_TRUE(logic.deleteCommand());
    EXPECT_EQ(reads.take(), 0);
    EXPECT_EQ(logic.dateText(), QStringLiteral("2020/03/05"));
    EXPECT_EQ(logic.dateItems(), (QStringList{"2020/01/05", "2020/03/05"}));
    EXPECT_TRUE(logic.asfalt() == onDisk(QStringLiteral("2020/03/05")));
    EXPECT_EQ(logic.asfalt().Sanchi, QStringLiteral(" "));
    EXPECT_EQ(logic.asfalt().Shikenchi[1][2], QStringLiteral("x & <y>"));

    logic.SS1().setCell(1, 1, QStringLiteral("65"));
    ASSERT_TRUE(logic.saveCommand());
    EXPECT_EQ(reads.take(), 0);
    EXPECT_EQ(dialogs.calls().size(), 1U); // the delete's question only
    EXPECT_EQ(TAsfalt::testDatesOf(TAsfalt::Kind(), QStringLiteral("A")), (QStringList{"2020/01/05", "2020/03/05"}));
    EXPECT_TRUE(logic.asfalt() == onDisk(QStringLiteral("2020/03/05")));
    EXPECT_EQ(onDisk(QStringLiteral("2020/03/05")).Shikenchi[0][0], QStringLiteral("65"));
    EXPECT_EQ(onDisk(QStringLiteral("2020/01/05")).Shikenchi[0][0], QStringLiteral("60"));

    // Another copy saves the set shown after this form loaded it.
    age(binder(QStringLiteral("A")));
    logic.chooseDate(QStringLiteral("2020/01/05"));
    const QByteArray others = binderOfAnotherCopy(QStringLiteral("A"), {"2020/01/05", "2020/03/05"});
    replaceAsAnotherCopy(binder(QStringLiteral("A")), others);
    logic.SS1().setCell(1, 1, QStringLiteral("66"));
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(logic.saveCommand());
    ASSERT_EQ(dialogs.calls().size(), 2U);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("他で変更されています。上書きしますか？"));
    EXPECT_EQ(readBytes(binder(QStringLiteral("A"))), others);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// The dated sets of a material file are read in part (their dates) until one is loaded:
// every load, save and delete gives what a reading of the whole file gives, for sets as
// the program writes them and for sets written otherwise.
TEST_F(MaterialDatesTest, SetsReadInPartLoadSaveAndDeleteAsTheWholeFileReads)
{
    const auto dateOf = [](const QString &text) {
        return zv::platform::dateTimeOf(QDate::fromString(text, QStringLiteral("yyyy/MM/dd")));
    };
    const QStringList dates{"2020/01/05", "2020/02/05", "2020/03/05", "2020/02/05"};
    TAsfalt a;
    a.assignName(QStringLiteral("A"));
    for (int i = 0; i < 3; ++i) {
        a.Hiduke = dateOf(dates[i]);
        a.Shikenchi[0][0] = QString::number(60 + i);
        a.Shikenchi[1][2] = QStringLiteral("x & <y>\r\n%1").arg(i);
        a.PutData();
    }
    // The second set as another program may write it: on one line, with a character
    // reference; a fourth set of the second date, indented otherwise, follows.
    const QByteArray written = readBytes(binder(QStringLiteral("A")));
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(written.constData() + 2), (written.size() - 2) / 2);
    const qsizetype from = text.indexOf(QStringLiteral("<試験値>"), text.indexOf(QStringLiteral("2020/01/05")));
    const qsizetype to = text.indexOf(QStringLiteral("</試験値>"), from) + 6;
    QString second = text.mid(from, to - from);
    second.replace(QStringLiteral("\r\n"), QString()).replace(QStringLiteral(">61<"), QStringLiteral(">&#x36;1<"));
    QString fourth = text.mid(from, to - from);
    fourth.replace(QStringLiteral("\r\n    "), QStringLiteral("\r\n\t"))
        .replace(QStringLiteral(">61<"), QStringLiteral(">71<"));
    text.replace(from, to - from, second);
    text.insert(text.lastIndexOf(QStringLiteral("</アスファルト>")), fourth + QStringLiteral("\r\n"));
    const QByteArray original =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    ASSERT_TRUE(zv::testing::writeBytes(binder(QStringLiteral("A")), original));
    age(binder(QStringLiteral("A")));
    const auto whole = [&] { return zv::platform::XmlDocument::fromBytes(original); };

    for (const QString &date : QStringList{"2020/01/05", "2020/02/05", "2020/03/05", "2019/01/01"}) {
        SCOPED_TRACE(qPrintable(date));
        TAsfalt loaded;
        loaded.loadDatedSet(QStringLiteral("A"), dateOf(date));
        TAsfalt read;
        read.Hiduke = dateOf(date);
        read.LoadFromXML(whole().documentElement());
        EXPECT_TRUE(loaded == read);
    }
    TAsfalt latest;
    latest.setZairyoName(QStringLiteral("A"));
    EXPECT_EQ(latest.HidukeText(), QStringLiteral("2020/03/05"));
    EXPECT_EQ(TAsfalt::testDatesOf(TAsfalt::Kind(), QStringLiteral("A")), dates);

    // A save of a new date and one of a date held twice, then a delete: the file is what
    // the same change to the whole file writes.
    zv::platform::XmlDocument expected = whole();
    for (const QString &date : QStringList{"2020/04/05", "2020/02/05"}) {
        TAsfalt saved;
        saved.loadDatedSet(QStringLiteral("A"), dateOf(QStringLiteral("2020/01/05")));
        saved.Hiduke = dateOf(date);
        saved.Shikenchi[0][1] = date;
        ASSERT_TRUE(saved.PutDataUnlessChanged());
        saved.SaveToXML(expected.documentElement());
        EXPECT_EQ(readBytes(binder(QStringLiteral("A"))), expected.toBytes());
    }
    TAsfalt deleted;
    deleted.loadDatedSet(QStringLiteral("A"), dateOf(QStringLiteral("2020/03/05")));
    ASSERT_TRUE(deleted.DeleteOneData());
    QDomElement root = expected.documentElement();
    for (QDomElement set = root.lastChildElement(QStringLiteral("試験値")); !set.isNull();
         set = set.previousSiblingElement(QStringLiteral("試験値"))) {
        if (zv::platform::elementText(set.firstChildElement(QStringLiteral("試験日"))) == u"2020/03/05") {
            root.removeChild(set);
            break;
        }
    }
    EXPECT_EQ(readBytes(binder(QStringLiteral("A"))), expected.toBytes());
}

} // namespace
