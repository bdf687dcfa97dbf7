// The lists of test dates (the main window's material boxes, the forms' date boxes) keep
// what they read of each material file and read a file again only when its state says it
// changed, so they must never show what another copy of the program has changed since.
#include "document/asfalt.h"
#include "document/zairyoformlogic.h"

#include "masterdatafixture.h"
#include "platform/fileio.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using namespace zv::document;
using zv::platform::FileAction;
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

} // namespace
