// Two copies of the main window on one data folder (two engineers sharing a folder, or
// the program started twice): a save must never lose the other copy's saved design
// without the user being asked.
#include "mainwindowfixture.h"

#include "document/plantformlogic.h"
#include "harness/childprocess.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <exception>
#include <functional>

namespace {

namespace mr = zv::platform::modalresult;
using zv::document::DesignSession;
using zv::document::TLumivex;
using zv::mainwindow::PorousMainLogic;
using zv::platform::ScriptedDialogs;

const QString kDesign = QString::fromUtf16(u"共用配合");
const QString kChanged = QStringLiteral("他で変更されています。上書きしますか？");
const QString kUnsaved = QStringLiteral("変更を保存しますか？");

QString savedPrintName()
{
    TLumivex saved;
    saved.setGozaiName(kDesign);
    return saved.PrintName;
}

class SharedDesignTest : public MainWindowTest {
protected:
    QString designFile() const { return file(kDesign + QStringLiteral(".KGoz")); }
};

// The other copy saved the design after this one opened it: saving asks; No keeps the
// other's file and leaves this design unsaved, so closing offers to save it, and Yes
// there overwrites after the same question.  A declined overwrite while closing keeps
// the window open.
TEST_F(SharedDesignTest, SavingOverAnotherCopysSaveAsksFirst)
{
    ScriptedDialogs dialogs;
    main->setComboText(1, kDesign);
    main->setEditText(1, QStringLiteral("初版"));
    ASSERT_TRUE(main->saveCommand());

    DesignSession otherSession;
    PorousMainLogic other(otherSession);
    dialogs.answerText(designFile());
    ASSERT_TRUE(other.openCommand());
    other.setEditText(1, QStringLiteral("他の版"));
    ASSERT_TRUE(other.saveCommand());
    EXPECT_EQ(dialogs.calls().size(), 1); // only the open dialog

    main->setEditText(1, QStringLiteral("私の版"));
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(main->saveCommand());
    EXPECT_EQ(dialogs.calls().last().text, kChanged);
    EXPECT_EQ(savedPrintName(), QStringLiteral("他の版"));

    dialogs.answerButton(mr::Yes); // save the changes?
    dialogs.answerButton(mr::Yes); // overwrite the other's?
    EXPECT_TRUE(main->queryClose());
    EXPECT_EQ(dialogs.calls().size(), 4);
    EXPECT_EQ(dialogs.calls()[2].text, kUnsaved);
    EXPECT_EQ(dialogs.calls()[3].text, kChanged);
    EXPECT_EQ(savedPrintName(), QStringLiteral("私の版"));

    other.setEditText(1, QStringLiteral("再版"));
    dialogs.answerButton(mr::Yes);
    dialogs.answerButton(mr::No);
    EXPECT_FALSE(other.queryClose());
    EXPECT_EQ(savedPrintName(), QStringLiteral("私の版"));
    EXPECT_EQ(other.editText(1), QStringLiteral("再版"));

    // A design this copy deleted itself is saved again without the question.
    dialogs.answerButton(mr::Yes);
    ASSERT_TRUE(other.deleteCommand());
    const qsizetype asked = dialogs.calls().size();
    EXPECT_TRUE(other.saveCommand());
    EXPECT_EQ(dialogs.calls().size(), asked);
    EXPECT_EQ(savedPrintName(), QStringLiteral("再版"));
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// A design this window did not read is not replaced unasked: "新規作成" or another
// design opened, then the name of an existing design typed into the name box (the
// window's "save as").  No keeps the file and the design unsaved, Yes replaces it; a
// name without a file saves without a question.
TEST_F(SharedDesignTest, SavingUnderTheNameOfADesignNotReadAsksFirst)
{
    ScriptedDialogs dialogs;
    main->setComboText(1, kDesign);
    main->setEditText(1, QStringLiteral("既存"));
    ASSERT_TRUE(main->saveCommand());
    main->setComboText(1, QStringLiteral("別の配合"));
    ASSERT_TRUE(main->saveCommand());
    const QByteArray theirs = zv::testing::readBytes(designFile());

    struct Way {
        const char *what;
        std::function<void(PorousMainLogic &)> start;
    };
    const Way ways[] = {
        {"新規作成", [](PorousMainLogic &w) { ASSERT_TRUE(w.newCommand()); }},
        {"another design opened",
         [&](PorousMainLogic &w) {
             dialogs.answerText(file(QStringLiteral("別の配合.KGoz")));
             ASSERT_TRUE(w.openCommand());
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        DesignSession otherSession;
        PorousMainLogic other(otherSession);
        other.FormCreate();
        way.start(other);
        other.setComboText(1, kDesign);
        other.setEditText(1, QStringLiteral("上書き"));
        const qsizetype asked = dialogs.calls().size();
        dialogs.answerButton(mr::No);
        EXPECT_FALSE(other.saveCommand());
        ASSERT_EQ(dialogs.calls().size(), asked + 1);
        // Another design has the name: no copy changed anything this window read.
        EXPECT_EQ(dialogs.calls().last().text, QStringLiteral("「%1」はすでにあります。置き換えますか？").arg(kDesign));
        EXPECT_EQ(zv::testing::readBytes(designFile()), theirs);

        dialogs.answerButton(mr::Yes);
        EXPECT_TRUE(other.saveCommand());
        EXPECT_EQ(savedPrintName(), QStringLiteral("上書き"));
        other.setEditText(1, QStringLiteral("再保存"));
        EXPECT_TRUE(other.saveCommand()); // its own save now
        other.setComboText(1, QString::fromUtf16(u"新しい名前"));
        EXPECT_TRUE(other.saveCommand());
        EXPECT_EQ(dialogs.calls().size(), asked + 2);
        EXPECT_EQ(dialogs.pendingAnswers(), 0);

        ASSERT_TRUE(zv::testing::writeBytes(designFile(), theirs));
        QFile::remove(file(QString::fromUtf16(u"新しい名前.KGoz")));
    }
}

// A registration form that the window opens on the design's plant saves against what
// the design read of the plant file, not against what the form read some time before:
// a change by another copy that the design has read is no conflict, one it has not read
// is asked about.
TEST_F(SharedDesignTest, FormOpenedOnTheDesignsPlantSavesAgainstWhatTheDesignRead)
{
    ScriptedDialogs dialogs;
    writePlant(QStringLiteral("P1"), true);
    zv::document::PlantFormLogic form;
    form.chooseName(QStringLiteral("P1"));
    const auto changeElsewhere = [](const QString &batch) {
        zv::document::TPlant other;
        other.setPlantName(QStringLiteral("P1"));
        other.Batch = batch;
        other.PutData();
    };
    const auto batchOnDisk = [] {
        zv::document::TPlant onDisk;
        onDisk.setPlantName(QStringLiteral("P1"));
        return onDisk.Batch;
    };
    QString typed;
    main->forms.plant = {&form, [&] {
                             form.batchText = typed;
                             form.saveCommand();
                             return mr::Cancel;
                         }};

    changeElsewhere(QStringLiteral("2000"));
    main->chooseHead(4, QStringLiteral("P1"));
    typed = QStringLiteral("3000");
    main->headButton(4);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(batchOnDisk(), QStringLiteral("3000"));

    changeElsewhere(QStringLiteral("4000"));
    typed = QStringLiteral("5000");
    dialogs.answerButton(mr::No);
    main->headButton(4);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, kChanged);
    EXPECT_EQ(batchOnDisk(), QStringLiteral("4000"));
}

// The mark a copy leaves beside its result file once it finished a round: an empty file,
// whose appearance the other copy waits for.
QString roundDoneFile(const QString &resultFile, const QString &copy, int round)
{
    return resultFile + QStringLiteral(".%1-%2.done").arg(copy).arg(round);
}

// One copy: open the shared design, add a mark of its own to the print name and save,
// answering No whenever asked whether to overwrite the other copy's save.  The copies go
// round by round together (each starts a round once the other finished the one before),
// so their opens and saves meet in every round however busy the machine is.  The marks
// whose save went through are written to the result file, one a line.
int markSharedDesign(const QStringList &arguments)
{
    if (arguments.size() != 6)
        return 2;
    zv::document::DataPath = arguments[0];
    const QString copy = arguments[1];
    const int rounds = arguments[2].toInt();
    const QString other = arguments[4];
    const QString otherResult = arguments[5];
    if (!zv::testing::waitForStartSignal())
        return 4;
    QStringList saved;
    try {
        DesignSession session;
        PorousMainLogic main(session);
        for (int round = 0; round < rounds; ++round) {
            const QDeadlineTimer otherCopy(120 * 1000);
            while (round > 0 && !QFile::exists(roundDoneFile(otherResult, other, round - 1))) {
                if (otherCopy.hasExpired())
                    return 9;
                QThread::msleep(1);
            }
            {
                ScriptedDialogs dialogs;
                dialogs.answerText(zv::document::DataPath + kDesign + QStringLiteral(".KGoz"));
                if (!main.openCommand())
                    return 5;
            }
            const QString mark = copy + QLatin1Char('-') + QString::number(round);
            main.setEditText(1, main.editText(1) + mark + QLatin1Char(';'));
            ScriptedDialogs dialogs;
            dialogs.answerButton(mr::No);
            if (main.saveCommand()) {
                if (!dialogs.calls().isEmpty())
                    return 6;
                saved << mark;
            } else if (dialogs.calls().size() != 1 || dialogs.calls()[0].text != kChanged) {
                return 7;
            }
            if (!QFile(roundDoneFile(arguments[3], copy, round)).open(QIODevice::WriteOnly))
                return 8;
        }
    } catch (const std::exception &e) {
        QTextStream(stderr) << "copy " << copy << ": " << e.what() << Qt::endl;
        return 3;
    }
    QFile result(arguments[3]);
    if (!result.open(QIODevice::WriteOnly))
        return 10;
    result.write(saved.join(QLatin1Char('\n')).toUtf8());
    return 0;
}
const zv::testing::ChildRoutineEntry markSharedDesignEntry("markSharedDesign", &markSharedDesign);

// Both copies edit and save the one design at the same time, round after round: every
// mark whose save reported success is still in the file at the end (a save that would
// have overwritten the other's was asked about and declined).
TEST_F(SharedDesignTest, TwoCopiesSavingAtOnceNeverLoseASavedEdit)
{
    constexpr int kRounds = 10;
    ScriptedDialogs dialogs;
    main->setComboText(1, kDesign);
    ASSERT_TRUE(main->saveCommand());

    const zv::testing::TempDataFolder results;
    const QString result1 = results.filePath(QStringLiteral("1.txt"));
    const QString result2 = results.filePath(QStringLiteral("2.txt"));
    const QList<zv::testing::ChildResult> copies = zv::testing::runChildrenTogether(
        QStringLiteral("markSharedDesign"),
        {{folder.path(), QStringLiteral("A"), QString::number(kRounds), result1, QStringLiteral("B"), result2},
         {folder.path(), QStringLiteral("B"), QString::number(kRounds), result2, QStringLiteral("A"), result1}},
        150 * 1000);
    for (const zv::testing::ChildResult &copy : copies)
        ASSERT_EQ(copy.exitCode, 0) << copy.output.toStdString();

    const QStringList final = savedPrintName().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList saved;
    for (const QString &path : {result1, result2})
        saved += QString::fromUtf8(zv::testing::readBytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList lost;
    for (const QString &mark : saved)
        if (!final.contains(mark))
            lost << mark;
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of " << saved.size()
                                << " saved edits lost: " << lost.join(u' ').toStdString();
}

} // namespace
