// Two copies of the program at once on one data folder (two engineers sharing a folder,
// or the program started twice): saves of one copy must never lose what the other saved.
#include "document/asfalt.h"
#include "document/kongoukikaku.h"
#include "document/plantformlogic.h"
#include "document/ryudokikaku.h"
#include "document/shimei.h"
#include "document/zairyoformlogic.h"

#include "harness/childprocess.h"
#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "platform/fileio.h"
#include "platform/modalresult.h"
#include "support/textvalues.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>

namespace {

using namespace zv::document;
namespace mr = zv::platform::modalresult;
using zv::platform::ScriptedDialogs;

const QString kChanged = QStringLiteral("他で変更されています。上書きしますか？");

// The questions a save asked.
QStringList questions(const ScriptedDialogs &dialogs)
{
    QStringList asked;
    for (const ScriptedDialogs::Call &call : dialogs.calls())
        asked << call.text;
    return asked;
}

const QString kShared = QString::fromUtf16(u"共用バインダ");

QString roundDate(int copy, int round)
{
    return QDate(2020, 1, 1).addDays(copy * 1000 + round).toString(QStringLiteral("yyyy/MM/dd"));
}

// The mark a copy leaves in the data folder once it finished a round: an empty file,
// whose appearance the other copy waits for.
QString roundDoneFile(const QString &folder, int copy, int round)
{
    return folder + QStringLiteral("copy%1-%2.done").arg(copy).arg(round);
}

// One copy: the binder form saves a set of a date of its own in every round, with the
// same header as the other copy.  The copies go round by round together (each starts a
// round once the other finished the one before), so every round's two saves meet however
// busy the machine is.  No question may come up: another copy's sets of other dates are
// no conflict.
int saveBinderSets(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return 2;
    DataPath = arguments[0];
    const int copy = arguments[1].toInt();
    const int other = 3 - copy;
    const int rounds = arguments[2].toInt();
    if (!zv::testing::waitForStartSignal())
        return 4;
    try {
        ScriptedDialogs dialogs;
        AsfaltFormLogic form;
        form.setNameText(kShared);
        form.setPrintText(QStringLiteral("ストレートアスファルト"));
        for (int round = 0; round < rounds; ++round) {
            const QDeadlineTimer otherCopy(120 * 1000);
            while (round > 0 && !QFile::exists(roundDoneFile(DataPath, other, round - 1))) {
                if (otherCopy.hasExpired())
                    return 7;
                QThread::msleep(1);
            }
            form.setDateText(roundDate(copy, round));
            form.SS1().setCell(1, 1, QString::number(copy * 1000 + round));
            if (!form.saveCommand())
                return 5;
            if (!QFile(roundDoneFile(DataPath, copy, round)).open(QIODevice::WriteOnly))
                return 8;
        }
        return dialogs.calls().isEmpty() ? 0 : 6;
    } catch (const std::exception &e) {
        QTextStream(stderr) << "copy " << copy << ": " << e.what() << Qt::endl;
        return 3;
    }
}
const zv::testing::ChildRoutineEntry saveBinderSetsEntry("saveBinderSets", &saveBinderSets);

class SharedFolderTest : public MasterDataTest {};

// Both copies save sets of their own dates into one material file at the same time,
// round after round: every set of both survives.
TEST_F(SharedFolderTest, TwoCopiesSavingSetsOfOtherDatesKeepEveryOne)
{
    constexpr int kRounds = 10;
    const QList<zv::testing::ChildResult> copies =
        zv::testing::runChildrenTogether(QStringLiteral("saveBinderSets"),
                                         {{folder.path(), QStringLiteral("1"), QString::number(kRounds)},
                                          {folder.path(), QStringLiteral("2"), QString::number(kRounds)}},
                                         150 * 1000);
    for (const zv::testing::ChildResult &copy : copies)
        ASSERT_EQ(copy.exitCode, 0) << copy.output.toStdString();

    const std::optional<QStringList> dates = TZairyo::testDatesOf(TAsfalt::Kind(), kShared);
    ASSERT_TRUE(dates);
    QStringList missing;
    for (int copy = 1; copy <= 2; ++copy)
        for (int round = 0; round < kRounds; ++round)
            if (!dates->contains(roundDate(copy, round)))
                missing << roundDate(copy, round);
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << 2 * kRounds << " sets lost";
    EXPECT_EQ(dates->size(), 2 * kRounds);

    TAsfalt last;
    last.loadDatedSet(kShared, zv::support::SafeStrToDate(roundDate(2, kRounds - 1)));
    EXPECT_EQ(last.Shikenchi[0][0], QString::number(2000 + kRounds - 1));
}

// A copy killed between making a file's lock and writing its name into it leaves the lock
// empty: the next save waits a few seconds for it, then takes it over and saves without a
// question instead of refusing.
TEST_F(SharedFolderTest, SaveTakesOverTheEmptyLockOfACopyKilledWhileLocking)
{
    ScriptedDialogs dialogs;
    PlantFormLogic form;
    form.setNameText(QStringLiteral("P1"));
    form.batchText = QStringLiteral("1000");
    ASSERT_TRUE(form.saveCommand());
    const QString lock = zv::platform::DataFileLock::lockPath(masterFilePath(TPlant::Kind(), QStringLiteral("P1")));
    ASSERT_TRUE(zv::testing::writeBytes(lock, QByteArray()));

    form.batchText = QStringLiteral("2000");
    EXPECT_TRUE(form.saveCommand());
    TPlant onDisk;
    onDisk.setPlantName(QStringLiteral("P1"));
    EXPECT_EQ(onDisk.Batch, QStringLiteral("2000"));
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

// Two plant forms (two copies of the program) show the same plant.  A save of one after
// the other saved asks before overwriting: No keeps the other's file, Yes overwrites.  A
// form saves without a question what it read or saved itself.
TEST_F(SharedFolderTest, PlantSavedByAnotherCopyIsNotOverwrittenSilently)
{
    ScriptedDialogs dialogs;
    PlantFormLogic first;
    first.setNameText(QStringLiteral("P1"));
    first.batchText = QStringLiteral("1000");
    ASSERT_TRUE(first.saveCommand());
    PlantFormLogic second;
    second.chooseName(QStringLiteral("P1"));

    second.batchText = QStringLiteral("2000");
    ASSERT_TRUE(second.saveCommand());
    first.batchText = QStringLiteral("3000");
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(first.saveCommand());
    EXPECT_EQ(questions(dialogs), QStringList{kChanged});
    TPlant onDisk;
    onDisk.setPlantName(QStringLiteral("P1"));
    EXPECT_EQ(onDisk.Batch, QStringLiteral("2000"));

    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(first.saveCommand());
    onDisk.setPlantName(QStringLiteral("P1"));
    EXPECT_EQ(onDisk.Batch, QStringLiteral("3000"));
    EXPECT_EQ(questions(dialogs).size(), 2);

    first.batchText = QStringLiteral("3500"); // its own last save: no question
    EXPECT_TRUE(first.saveCommand());
    EXPECT_EQ(questions(dialogs).size(), 2);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// "新規" and the name of an existing plant: the form read nothing of that file, which may
// be another copy's, so saving asks first: No keeps the file, Yes replaces it.  A new
// name, and the plant once saved, need no question.
TEST_F(SharedFolderTest, NewPlantUnderAnExistingNameAsksBeforeReplacingIt)
{
    ScriptedDialogs dialogs;
    PlantFormLogic other;
    other.setNameText(QStringLiteral("P1"));
    other.batchText = QStringLiteral("1000");
    ASSERT_TRUE(other.saveCommand());
    const QByteArray theirs = zv::testing::readBytes(file(QStringLiteral("P1.K03")));

    PlantFormLogic form;
    form.chooseName(QStringLiteral("P1"));
    form.newCommand();
    form.setNameText(QStringLiteral("P1"));
    form.batchText = QStringLiteral("2000");
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(form.saveCommand());
    // Another plant has the name: no copy changed anything this form read.
    EXPECT_EQ(questions(dialogs), QStringList{QStringLiteral("「P1」はすでにあります。置き換えますか？")});
    EXPECT_EQ(zv::testing::readBytes(file(QStringLiteral("P1.K03"))), theirs);

    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(form.saveCommand());
    TPlant onDisk;
    onDisk.setPlantName(QStringLiteral("P1"));
    EXPECT_EQ(onDisk.Batch, QStringLiteral("2000"));
    form.batchText = QStringLiteral("2500");
    EXPECT_TRUE(form.saveCommand());

    form.newCommand();
    form.setNameText(QStringLiteral("P2"));
    EXPECT_TRUE(form.saveCommand());
    EXPECT_EQ(questions(dialogs).size(), 2);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// A new material given the name of one on file asks about the set of its own date only;
// a set of another date is added without a question.
TEST_F(SharedFolderTest, NewMaterialUnderAnExistingNameAsksAboutTheSetOfItsDate)
{
    ScriptedDialogs dialogs;
    AsfaltFormLogic other;
    other.setNameText(kShared);
    other.setDateText(QStringLiteral("2021/04/01"));
    ASSERT_TRUE(other.saveCommand());

    AsfaltFormLogic form;
    form.setNameText(kShared);
    form.setDateText(QStringLiteral("2021/04/01"));
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(form.saveCommand());
    EXPECT_EQ(questions(dialogs),
              QStringList{
                  QStringLiteral("「%1」の試験日 2021/04/01 のデータはすでにあります。置き換えますか？").arg(kShared)});
    form.setDateText(QStringLiteral("2021/05/01"));
    EXPECT_TRUE(form.saveCommand());
    EXPECT_EQ(questions(dialogs).size(), 1);
    EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), kShared), (QStringList{"2021/04/01", "2021/05/01"}));
}

// Every kind of master file: an object that read nothing of the file of its name does
// not replace it unasked, whether it was never loaded, cleared, or loaded from another
// name; loading the file, or a name without a file, lets it save.  A material is
// replaced only in the set of its own date, so only a set of that date stops it.
TEST_F(SharedFolderTest, ObjectsThatDidNotReadAFileDoNotReplaceIt)
{
    struct Kind {
        const char *what;
        std::function<std::unique_ptr<MasterObject>()> make;
    };
    const Kind kinds[] = {
        {"plant", [] { return std::make_unique<TPlant>(); }},
        {"gradation standard", [] { return std::make_unique<TRyudoKikaku>(); }},
        {"mixture standard", [] { return std::make_unique<TKongouKikaku>(); }},
        {"tester", [] { return std::make_unique<TShimei>(); }},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.what);
        const std::unique_ptr<MasterObject> writer = k.make();
        writer->assignName(QStringLiteral("A"));
        writer->PutData();
        writer->assignName(QStringLiteral("B"));
        writer->PutData();
        const QString path = writer->filePath();
        const QByteArray before = zv::testing::readBytes(path);

        const std::unique_ptr<MasterObject> unread = k.make();
        unread->assignName(QStringLiteral("B"));
        EXPECT_FALSE(unread->PutDataUnlessChanged());
        unread->loadName(QStringLiteral("A"));
        unread->assignName(QStringLiteral("B"));
        EXPECT_FALSE(unread->PutDataUnlessChanged());
        unread->loadName(QStringLiteral("A"));
        unread->Clear();
        unread->forgetFileStamp();
        unread->assignName(QStringLiteral("A"));
        EXPECT_FALSE(unread->PutDataUnlessChanged());
        EXPECT_EQ(zv::testing::readBytes(path), before);

        unread->assignName(QStringLiteral("C"));
        EXPECT_TRUE(unread->PutDataUnlessChanged());
        unread->loadName(QStringLiteral("B"));
        EXPECT_TRUE(unread->PutDataUnlessChanged());
    }

    TAsfalt writer;
    writer.assignName(kShared);
    writer.Hiduke = zv::support::SafeStrToDate(QStringLiteral("2021/04/01"));
    writer.PutData();
    TAsfalt unread;
    unread.assignName(kShared);
    unread.Hiduke = zv::support::SafeStrToDate(QStringLiteral("2021/04/01"));
    EXPECT_FALSE(unread.PutDataUnlessChanged());
    unread.Hiduke = zv::support::SafeStrToDate(QStringLiteral("2021/05/01"));
    EXPECT_TRUE(unread.PutDataUnlessChanged());
    EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), kShared), (QStringList{"2021/04/01", "2021/05/01"}));
}

// Two binder forms show the same material.  Another copy's set of another date is no
// conflict; a changed header or a changed set of the same date is, and No then keeps
// the other's file while Yes replaces only the header and that date's set.
TEST_F(SharedFolderTest, MaterialAsksOnlyWhenItsHeaderOrItsOwnDateChanged)
{
    ScriptedDialogs dialogs;
    AsfaltFormLogic first;
    first.setNameText(kShared);
    first.setPrintText(QStringLiteral("ストアス"));
    first.setDateText(QStringLiteral("2021/04/01"));
    first.SS1().setCell(1, 1, QStringLiteral("70"));
    ASSERT_TRUE(first.saveCommand());
    AsfaltFormLogic second;
    second.chooseName(kShared);

    // Another date: kept, nothing asked.
    second.setDateText(QStringLiteral("2021/05/01"));
    second.SS1().setCell(1, 1, QStringLiteral("80"));
    ASSERT_TRUE(second.saveCommand());
    first.SS1().setCell(1, 1, QStringLiteral("71"));
    ASSERT_TRUE(first.saveCommand());
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), kShared), (QStringList{"2021/05/01", "2021/04/01"}));

    struct Change {
        const char *what;
        QString print;
        QString date;
    };
    const Change changes[] = {
        {"the header", QStringLiteral("改訂"), QStringLiteral("2021/05/01")},
        {"the set of the same date", QStringLiteral("ストアス"), QStringLiteral("2021/04/01")},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        second.chooseName(kShared);
        second.setPrintText(change.print);
        second.setDateText(change.date);
        second.SS1().setCell(1, 1, QStringLiteral("90"));
        ASSERT_TRUE(second.saveCommand());
        const QByteArray theirs = zv::testing::readBytes(file(kShared + QStringLiteral(".Z01")));

        first.setPrintText(QStringLiteral("ストアス"));
        first.setDateText(QStringLiteral("2021/04/01"));
        const qsizetype asked = dialogs.calls().size();
        dialogs.answerButton(mr::No);
        EXPECT_FALSE(first.saveCommand());
        EXPECT_EQ(questions(dialogs).mid(asked), QStringList{kChanged});
        EXPECT_EQ(zv::testing::readBytes(file(kShared + QStringLiteral(".Z01"))), theirs);

        dialogs.answerButton(mr::Yes);
        EXPECT_TRUE(first.saveCommand());
        TAsfalt mine;
        mine.loadDatedSet(kShared, zv::support::SafeStrToDate(QStringLiteral("2021/04/01")));
        EXPECT_EQ(mine.PrintName, QStringLiteral("ストアス"));
        EXPECT_EQ(mine.Shikenchi[0][0], QStringLiteral("71"));
        EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), kShared)->size(), 2); // the other date stays
        EXPECT_EQ(dialogs.calls().size(), asked + 2);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);
        second.newCommand();
    }
}

// "削除" of a dated set that another copy changed since this form read it would remove
// values the user never saw: it asks as a save over them does, after the delete question.
// No deletes nothing, Yes deletes the set.  Another copy's change to a set of another
// date is no conflict.
TEST_F(SharedFolderTest, DeletingASetAnotherCopyChangedAsksFirst)
{
    ScriptedDialogs dialogs;
    AsfaltFormLogic first;
    first.setNameText(kShared);
    first.setPrintText(QStringLiteral("ストアス"));
    for (const QString &date :
         {QStringLiteral("2021/04/01"), QStringLiteral("2021/05/01"), QStringLiteral("2021/06/01")}) {
        first.setDateText(date);
        first.SS1().setCell(1, 1, QStringLiteral("70"));
        ASSERT_TRUE(first.saveCommand());
    }
    first.chooseDate(QStringLiteral("2021/04/01"));
    AsfaltFormLogic second;
    second.chooseName(kShared);
    second.chooseDate(QStringLiteral("2021/04/01"));
    second.SS1().setCell(1, 1, QStringLiteral("90"));
    ASSERT_TRUE(second.saveCommand());
    const QByteArray theirs = zv::testing::readBytes(file(kShared + QStringLiteral(".Z01")));
    const QStringList askedTwice{
        QStringLiteral("「%1」の試験日 2021/04/01 のデータを削除します。よろしいですか？").arg(kShared), kChanged};

    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(first.deleteCommand());
    EXPECT_EQ(questions(dialogs), askedTwice);
    EXPECT_EQ(zv::testing::readBytes(file(kShared + QStringLiteral(".Z01"))), theirs);

    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(first.deleteCommand());
    EXPECT_EQ(questions(dialogs).mid(2), askedTwice);
    EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), kShared), (QStringList{"2021/05/01", "2021/06/01"}));

    // The form shows 2021/05/01 now; another copy changes the set of 2021/06/01.
    second.chooseDate(QStringLiteral("2021/06/01"));
    second.SS1().setCell(1, 1, QStringLiteral("91"));
    ASSERT_TRUE(second.saveCommand());
    ASSERT_EQ(first.dateText(), QStringLiteral("2021/05/01"));
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(first.deleteCommand());
    EXPECT_EQ(questions(dialogs).size(), 5);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), kShared), QStringList{"2021/06/01"});
}

} // namespace
