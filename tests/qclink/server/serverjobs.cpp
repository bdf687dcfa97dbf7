/*
 * Runs one database job in a child process and turns its outcome into an exit code. runJob waits
 * for the start signal, stores the folder in the settings, since only the plain job is handed a
 * path, and calls the routine for the job. The routines read back what they wrote and throw
 * through require at the first mismatch, which runJob catches and prints. The copy and standards
 * jobs use the program's own classes, while the plain job sends its SQL over short-lived
 * connections.
 */
#include "serverjobs.h"

#include "harness/childprocess.h"
#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "qclink/dbconnection.h"
#include "qclink/dekidm.h"
#include "qclink/qcryudokikaku.h"
#include "support/usersettings.h"

#include <array>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace qclinkserver {

using namespace zv::qclink;

namespace {

void require(bool condition, const QString &what)
{
    if (!condition)
        throw std::runtime_error(what.toStdString());
}

void copyRounds(const QString &prefix, int rounds)
{
    // The user answers Yes whenever a mix of that name exists.
    zv::platform::ScriptedDialogs dialogs;
    // One answer per round covers the shared mix, and one is spare: 3 rounds queue 4.
    for (int i = 0; i < rounds + 1; ++i)
        dialogs.answerButton(zv::platform::modalresult::Yes);
    for (int i = 0; i < rounds; ++i) {
        // A new object each round repeats the opening work while the other children write.
        QcGozaiDef def;
        const QString own = prefix + QString::number(i);
        for (const QString &name : {own, sharedMixName(i)}) {
            def.GouzaiData = mixNamed(name);
            require(def.RegisterMix(), QStringLiteral("not written: ") + name);
        }
        const QStringList listed = QcGozaiDef::MakeList();
        // The shared name can be demanded here because copy jobs delete only mixes under their own
        // prefix.
        require(listed.contains(own) && listed.contains(sharedMixName(i)),
                QStringLiteral("registered but not listed in round %1").arg(i));
        // Deletion trails by one round, so the last own mix stays: 200 rounds leave number 199
        // beside the shared ones.
        if (i > 0) {
            def.GouzaiData = mixNamed(prefix + QString::number(i - 1));
            def.DeleteMix();
            require(!QcGozaiDef::MakeList().contains(def.GouzaiData.GozaiName),
                    QStringLiteral("deleted but still listed: ") + def.GouzaiData.GozaiName);
        }
    }
}

// Only the child's own standard is checked, as other children may save the shared one at the same
// time.
void standardRounds(const QString &prefix, int count)
{
    QcRyudoKikaku standards;
    for (int i = 0; i < count; ++i) {
        std::array<QString, 19> limits;
        limits[0] = prefix;
        standards.PutDataIfMissing(prefix + QString::number(i), limits);
        standards.PutDataIfMissing(sharedStandardName(i), limits);
        standards.kikakuti = standardText(prefix, i);
        standards.PutData2(sharedStandardName(i));
        require(QcRyudoKikaku::CheckDataFile(prefix + QString::number(i)),
                QStringLiteral("standard not stored: ") + prefix + QString::number(i));
    }
}

// Each call opens its own connection, so it reads what was committed before it.
QStringList names(const QString &path)
{
    QStringList out;
    auto c = OpenDbConnection(path);
    c->query.SQL << QStringLiteral("select GOUZAIMEI from GOUZAITOUROKU");
    for (c->query.open(); !c->query.eof(); c->query.next())
        out << c->query.text(0);
    FreeDbConnection(c);
    return out;
}

// The single parameter A fills every :A in the statement, so the insert stores the name in both
// columns. Freeing the connection commits the change, which the next call to names relies on.
void runStatement(const QString &path, const QString &sql, const QString &name)
{
    auto c = OpenDbConnection(path);
    c->query.SQL << sql;
    c->query.setText(QStringLiteral("A"), name);
    c->query.execute();
    FreeDbConnection(c);
}

void plainRounds(const QString &path, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        runStatement(path, QStringLiteral("insert into GOUZAITOUROKU (GOUZAIMEI, PRINTMEI) values (:A, :A)"),
                     plainRowName(i));
        require(names(path).contains(plainRowName(i)), QStringLiteral("inserted but not found: ") + plainRowName(i));
        if (i > 0) {
            runStatement(path, QStringLiteral("delete from GOUZAITOUROKU where GOUZAIMEI=:A"), plainRowName(i - 1));
            require(!names(path).contains(plainRowName(i - 1)),
                    QStringLiteral("deleted but still found: ") + plainRowName(i - 1));
        }
    }
}

// Arguments: the job, the folder on the server, then the job's own.
int runJob(const QStringList &arguments)
{
    if (!zv::testing::waitForStartSignal()) {
        std::fprintf(stderr, "no start signal\n");
        return 1;
    }
    try {
        const QString job = arguments.value(0);
        const QString folder = arguments.value(1);
        zv::support::WriteRegString(QStringLiteral("rw47passdata"), folder);
        // A missing or non-numeric count converts to 0, which runs no rounds and still returns 0.
        if (job == kCopyRounds)
            copyRounds(arguments.value(2), arguments.value(3).toInt());
        else if (job == kPlainRounds)
            plainRounds(folder + QStringLiteral("/RW47.FDB"), arguments.value(2).toInt());
        else if (job == kStandards)
            standardRounds(arguments.value(2), arguments.value(3).toInt());
        else if (job == kUpkeep)
            QcGozaiDef();
        else
            throw std::runtime_error("unknown job");
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}

// The name must equal kJobRoutine, by which the parent requests this routine.
const zv::testing::ChildRoutineEntry s_entry("fbServerJob", &runJob);

} // namespace

} // namespace qclinkserver
