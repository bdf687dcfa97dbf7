// Two copies of the program at once on one data folder (two engineers sharing a folder,
// or the program started twice): saves of one copy must never lose what the other saved.
#include "document/asfalt.h"
#include "document/zairyoformlogic.h"

#include "harness/childprocess.h"
#include "masterdatafixture.h"
#include "platform/dialogs.h"
#include "support/textvalues.h"

#include <QDate>
#include <QTextStream>

#include <exception>

namespace {

using namespace zv::document;
using zv::platform::ScriptedDialogs;

const QString kShared = QString::fromUtf16(u"共用バインダ");

QString roundDate(int copy, int round)
{
    return QDate(2020, 1, 1).addDays(copy * 1000 + round).toString(QStringLiteral("yyyy/MM/dd"));
}

// One copy: the binder form saves a set of a date of its own in every round, with the
// same header as the other copy.  No question may come up (another copy's sets of
// other dates are no conflict).
int saveBinderSets(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return 2;
    DataPath = arguments[0];
    const int copy = arguments[1].toInt();
    const int rounds = arguments[2].toInt();
    if (!zv::testing::waitForStartSignal())
        return 4;
    try {
        ScriptedDialogs dialogs;
        AsfaltFormLogic form;
        for (int round = 0; round < rounds; ++round) {
            form.newCommand();
            form.setNameText(kShared);
            form.setPrintText(QStringLiteral("ストレートアスファルト"));
            form.setDateText(roundDate(copy, round));
            form.SS1().setCell(1, 1, QString::number(copy * 1000 + round));
            if (!form.saveCommand())
                return 5;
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
// hundreds of times: every set of both survives.
TEST_F(SharedFolderTest, TwoCopiesSavingSetsOfOtherDatesKeepEveryOne)
{
    constexpr int kRounds = 60;
    const QList<zv::testing::ChildResult> copies = zv::testing::runChildrenTogether(
        QStringLiteral("saveBinderSets"),
        {{folder.path(), QStringLiteral("1"), QString::number(kRounds)},
         {folder.path(), QStringLiteral("2"), QString::number(kRounds)}},
        180 * 1000);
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

} // namespace
