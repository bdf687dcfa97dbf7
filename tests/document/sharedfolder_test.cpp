// Two copies of the program at once on one data folder (two engineers sharing a folder,
// or the program started twice): saves of one copy must never lose what the other saved.
#include "document/asfalt.h"
#include "document/kongoukikaku.h"
#include "document/plantformlogic.h"
#include "document/ryudokikaku.h"
#include "document/shimei.h"
#include "document/shimeiformlogic.h"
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
#include <utility>

namespace {

using namespace zv::document;
namespace mr = zv::platform::modalresult;
using zv::platform::ScriptedDialogs;

const QString kChanged = QStringLiteral("他で変更されています。上書きしますか？");
const QString kChangedDelete = QStringLiteral("他で変更されています。削除しますか？");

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
// values the user never saw: it asks, after the delete question, saying that the set was
// changed elsewhere.  No deletes nothing, Yes deletes the set.  Another copy's change to
// a set of another date is no conflict.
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
        QStringLiteral("「%1」の試験日 2021/04/01 のデータを削除します。よろしいですか？").arg(kShared),
        kChangedDelete};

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

// Dialogs that let another copy act while this one waits for the user's first answer.
class DialogsWithOtherCopy : public ScriptedDialogs {
public:
    std::function<void()> meanwhile;

    int message(zv::platform::MessageKind kind, const QString &caption, const QString &text,
                zv::platform::MessageButtons buttons) override
    {
        if (meanwhile)
            std::exchange(meanwhile, {})();
        return ScriptedDialogs::message(kind, caption, text, buttons);
    }
};

zv::platform::DateTime dateOf(const char *text)
{
    return zv::support::SafeStrToDate(QString::fromUtf8(text));
}

// The binder "共用バインダ" with the sets of 2021/04/01 and 2021/05/01, value "70" each.
void writeTwoSets()
{
    QFile::remove(masterFilePath(TAsfalt::Kind(), kShared));
    for (const char *date : {"2021/04/01", "2021/05/01"}) {
        TAsfalt a;
        a.assignName(kShared);
        a.PrintName = QStringLiteral("ストアス");
        a.Hiduke = dateOf(date);
        a.Shikenchi[0][0] = QStringLiteral("70");
        a.PutData();
    }
}

TAsfalt storedSet(const char *date)
{
    TAsfalt a;
    a.loadDatedSet(kShared, dateOf(date));
    return a;
}

// A binder form opened on a design's copy of the set of 2021/04/01 (read from the design
// file, so with no record of the material file) saves against what the copy shows:
// stored values as the copy shows them are replaced without a question, whether the
// other copy changed them before the form opened or while it was open; a changed
// header, or a changed or removed set of the copy's date, is asked about, and No keeps
// the stored file.  A set of another date is no conflict.
TEST_F(SharedFolderTest, FormOnADesignsCopySavesAgainstWhatTheCopyShows)
{
    struct Case {
        const char *what;
        std::function<void()> elsewhere;
        bool asks;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, false},
        {"its set changed",
         [] {
             TAsfalt other = storedSet("2021/04/01");
             other.Shikenchi[0][0] = QStringLiteral("90");
             other.PutData();
         },
         true},
        {"the header changed",
         [] {
             TAsfalt other = storedSet("2021/05/01");
             other.PrintName = QStringLiteral("改訂");
             other.PutData();
         },
         true},
        {"its set removed", [] { ASSERT_TRUE(storedSet("2021/04/01").DeleteOneData()); }, true},
        {"a set of another date changed",
         [] {
             TAsfalt other = storedSet("2021/05/01");
             other.Shikenchi[0][0] = QStringLiteral("91");
             other.PutData();
         },
         false},
    };
    ScriptedDialogs dialogs;
    AsfaltFormLogic form;
    for (const Case &c : cases) {
        for (const bool beforeOpening : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (beforeOpening ? ", before the form opened" : ", while it was open"));
            writeTwoSets();
            TAsfalt copy = storedSet("2021/04/01");
            copy.forgetFileStamp();
            if (beforeOpening)
                c.elsewhere();
            form.copyToForm(copy);
            form.working().takeFileStamp(copy);
            if (!beforeOpening)
                c.elsewhere();
            const QByteArray theirs = zv::testing::readBytes(file(kShared + QStringLiteral(".Z01")));
            form.SS1().setCell(1, 1, QStringLiteral("71"));

            const qsizetype asked = dialogs.calls().size();
            if (c.asks) {
                dialogs.answerButton(mr::No);
                EXPECT_FALSE(form.saveCommand());
                EXPECT_EQ(questions(dialogs).mid(asked), QStringList{kChanged});
                EXPECT_EQ(zv::testing::readBytes(file(kShared + QStringLiteral(".Z01"))), theirs);
            } else {
                EXPECT_TRUE(form.saveCommand());
                EXPECT_EQ(dialogs.calls().size(), asked);
                EXPECT_EQ(storedSet("2021/04/01").Shikenchi[0][0], QStringLiteral("71"));
            }
        }
    }

    // No file of the name: nothing to replace.
    writeTwoSets();
    TAsfalt copy = storedSet("2021/04/01");
    copy.forgetFileStamp();
    QFile::remove(masterFilePath(TAsfalt::Kind(), kShared));
    form.copyToForm(copy);
    form.working().takeFileStamp(copy);
    const qsizetype asked = dialogs.calls().size();
    EXPECT_TRUE(form.saveCommand());
    EXPECT_EQ(dialogs.calls().size(), asked);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// A date chosen from a list made before another copy removed its set: the form says so,
// keeps showing the set it showed (its date too) and lists the dates there are now.
TEST_F(SharedFolderTest, ChoosingADateAnotherCopyRemovedSaysSoAndKeepsTheForm)
{
    ScriptedDialogs dialogs;
    writeTwoSets();
    AsfaltFormLogic form;
    form.chooseName(kShared);
    form.chooseDate(QStringLiteral("2021/05/01"));
    form.SS1().setCell(1, 1, QStringLiteral("typed"));
    form.dropDownDates();
    ASSERT_EQ(form.dateItems(), (QStringList{"2021/04/01", "2021/05/01"}));

    ASSERT_TRUE(storedSet("2021/04/01").DeleteOneData());
    form.setDateText(QStringLiteral("2021/04/01")); // the date box shows the choice
    form.chooseDate(QStringLiteral("2021/04/01"));
    EXPECT_EQ(questions(dialogs),
              QStringList{QStringLiteral("「%1」の試験日 2021/04/01 のデータはありません。他で削除されています。\n"
                                         "試験日の一覧を新しくしました。")
                              .arg(kShared)});
    EXPECT_EQ(form.dateText(), QStringLiteral("2021/05/01"));
    EXPECT_EQ(form.SS1().cell(1, 1), QStringLiteral("typed"));
    EXPECT_EQ(form.dateItems(), QStringList{"2021/05/01"});
    EXPECT_EQ(form.material().Hiduke, dateOf("2021/05/01"));
}

// Two copies delete the same thing at once (each asked its user, then the other finished
// first): the second says that it was already deleted, and its form shows what remains.
TEST_F(SharedFolderTest, TwoCopiesDeletingAtOnceTheSecondSaysItWasAlreadyDeleted)
{
    DialogsWithOtherCopy dialogs;
    writeTwoSets();
    TAsfalt third;
    third.assignName(kShared);
    third.Hiduke = dateOf("2021/06/01");
    third.PutData();
    AsfaltFormLogic first;
    AsfaltFormLogic second;
    for (AsfaltFormLogic *form : {&first, &second}) {
        form->chooseName(kShared);
        form->chooseDate(QStringLiteral("2021/05/01"));
    }
    dialogs.meanwhile = [&] { EXPECT_TRUE(second.deleteCommand()); };
    dialogs.answerButton(mr::Yes); // the second copy's question, answered first
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(first.deleteCommand());
    EXPECT_EQ(questions(dialogs).last(),
              QStringLiteral("「%1」の試験日 2021/05/01 のデータは、他ですでに削除されています。").arg(kShared));
    EXPECT_EQ(first.dateText(), QStringLiteral("2021/06/01"));
    EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), kShared), (QStringList{"2021/04/01", "2021/06/01"}));

    // Whole files: a plant, and a material ("この材料を削除").
    PlantFormLogic plantA;
    plantA.setNameText(QStringLiteral("P1"));
    ASSERT_TRUE(plantA.saveCommand());
    PlantFormLogic plantB;
    plantB.chooseName(QStringLiteral("P1"));
    dialogs.meanwhile = [&] { EXPECT_TRUE(plantB.deleteCommand()); };
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(plantA.deleteCommand());
    EXPECT_EQ(questions(dialogs).last(), QStringLiteral("「P1」は、他ですでに削除されています。"));
    EXPECT_EQ(plantA.nameText(), QString());

    dialogs.meanwhile = [&] { EXPECT_TRUE(second.deleteMaterialCommand()); };
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(first.deleteMaterialCommand());
    EXPECT_EQ(questions(dialogs).last(), QStringLiteral("「%1」は、他ですでに削除されています。").arg(kShared));
    EXPECT_FALSE(QFile::exists(file(kShared + QStringLiteral(".Z01"))));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// Dialogs that let another copy act while this one's user looks at one question.
class DialogsWithOtherCopyAt : public ScriptedDialogs {
public:
    QString question;
    std::function<void()> meanwhile;

    int message(zv::platform::MessageKind kind, const QString &caption, const QString &text,
                zv::platform::MessageButtons buttons) override
    {
        if (meanwhile && text == question)
            std::exchange(meanwhile, {})();
        return ScriptedDialogs::message(kind, caption, text, buttons);
    }
};

// The delete the user agreed to over another copy's change ("他で変更されています。削除
// しますか？" → はい) is checked again under the file's lock: a set changed once more while
// the question was open is asked about again, and No keeps it; a set of another date
// saved meanwhile is no conflict.  The same for a whole file (a plant).
TEST_F(SharedFolderTest, DeleteOverAChangeChecksAgainWhatChangedWhileTheQuestionWasOpen)
{
    DialogsWithOtherCopyAt dialogs;
    dialogs.question = kChangedDelete;
    writeTwoSets();
    AsfaltFormLogic first;
    first.chooseName(kShared);
    first.chooseDate(QStringLiteral("2021/04/01"));
    const auto theirSet = [](const char *value) {
        TAsfalt other = storedSet("2021/04/01");
        other.Shikenchi[0][0] = QString::fromUtf8(value);
        other.PutData();
    };
    const QString deleteQuestion =
        QStringLiteral("「%1」の試験日 2021/04/01 のデータを削除します。よろしいですか？").arg(kShared);

    theirSet("90");
    dialogs.meanwhile = [&] { theirSet("91"); };
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::Yes); // over "90"
    dialogs.answerButton(mr::No);  // over "91": asked again
    EXPECT_FALSE(first.deleteCommand());
    EXPECT_EQ(questions(dialogs), (QStringList{deleteQuestion, kChangedDelete, kChangedDelete}));
    QStringList dates = TZairyo::testDatesOf(TAsfalt::Kind(), kShared).value_or(QStringList());
    dates.sort();
    EXPECT_EQ(dates, (QStringList{"2021/04/01", "2021/05/01"}));
    EXPECT_EQ(storedSet("2021/04/01").Shikenchi[0][0], QStringLiteral("91"));

    // Changed again, then a set of another date added while the question is open: Yes
    // deletes the set as the user saw it asked about.
    theirSet("92");
    dialogs.meanwhile = [] {
        TAsfalt third = storedSet("2021/05/01");
        third.Hiduke = dateOf("2021/06/01");
        third.PutData();
    };
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(first.deleteCommand());
    EXPECT_EQ(questions(dialogs).mid(3), (QStringList{deleteQuestion, kChangedDelete}));
    EXPECT_EQ(TZairyo::testDatesOf(TAsfalt::Kind(), kShared), (QStringList{"2021/05/01", "2021/06/01"}));

    // A plant: changed while the question is open, asked again; No keeps the change.
    PlantFormLogic mine;
    mine.setNameText(QStringLiteral("P1"));
    ASSERT_TRUE(mine.saveCommand());
    const auto theirPlant = [](const char *batch) {
        TPlant other;
        other.setPlantName(QStringLiteral("P1"));
        other.Batch = QString::fromUtf8(batch);
        other.PutData();
    };
    theirPlant("1000");
    dialogs.meanwhile = [&] { theirPlant("2000"); };
    const qsizetype before = questions(dialogs).size();
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(mine.deleteCommand());
    EXPECT_EQ(questions(dialogs).mid(before),
              (QStringList{QStringLiteral("「P1」を削除します。よろしいですか？"), kChangedDelete, kChangedDelete}));
    TPlant stored;
    stored.setPlantName(QStringLiteral("P1"));
    EXPECT_EQ(stored.Batch, QStringLiteral("2000"));
    // Asked again (against what the form read) with nothing changed meanwhile: deleted.
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::Yes);
    EXPECT_TRUE(mine.deleteCommand());
    EXPECT_FALSE(QFile::exists(stored.filePath()));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// The tester form of the test sheets: a tester another copy changed since the form read
// it is not registered over, nor deleted, unasked.
TEST_F(SharedFolderTest, TesterFormAsksBeforeReplacingOrDeletingAnotherCopysChange)
{
    ScriptedDialogs dialogs;
    TShimei stored;
    stored.assignName(QStringLiteral("山田"));
    stored.Furigana = QStringLiteral("やまだ");
    stored.PutData();
    ShimeiFormLogic form;
    form.chooseName(QStringLiteral("山田"));
    stored.Furigana = QStringLiteral("ヤマダ");
    stored.PutData(); // another copy

    form.setFuriganaText(QStringLiteral("やまだ たろう"));
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(form.registerCommand());
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(form.deleteCommand());
    EXPECT_EQ(questions(dialogs),
              (QStringList{kChanged, QStringLiteral("「山田」を削除します。よろしいですか？"), kChangedDelete}));
    TShimei onDisk;
    onDisk.setShimei(QStringLiteral("山田"));
    EXPECT_EQ(onDisk.Furigana, QStringLiteral("ヤマダ"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

} // namespace
