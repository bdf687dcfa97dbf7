// The end of the run on SIGTERM, SIGINT and SIGHUP, in child copies of the test program
// (the signal handlers and the ending state stay for the rest of a process): open forms
// close innermost first with Cancel and without the question about their changes,
// nothing is asked or shown afterwards, the event loop ends with the signal's exit code,
// also when the signal came before it started, and a run whose main thread does not come
// back is ended after the grace.
#include "harness/childprocess.h"
#include "platform/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/modalform.h"
#include "platform/runending.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

using namespace zv::platform;
namespace mr = zv::platform::modalresult;

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// A dialog service that says every question it gets ("asked <text>") and answers Cancel.
class SayingDialogs : public DialogService {
public:
    SayingDialogs() { setDialogService(this); }
    ~SayingDialogs() override { setDialogService(nullptr); }
    int message(MessageKind, const QString &, const QString &text, MessageButtons) override
    {
        say(QStringLiteral("asked ") + text);
        return mr::Cancel;
    }
    std::optional<QString> openFile(const FileRequest &r) override { return asked(r.title); }
    std::optional<QString> browseFolder(const QString &t, const QString &) override { return asked(t); }
    std::optional<BgrColor> chooseColor(BgrColor) override
    {
        say(QStringLiteral("asked colour"));
        return std::nullopt;
    }
    std::optional<QString> openPicture(const FileRequest &r) override { return asked(r.title); }
    std::optional<QString> inputQuery(const QString &c, const QString &, const QString &) override { return asked(c); }

private:
    static std::optional<QString> asked(const QString &what)
    {
        say(QStringLiteral("asked ") + what);
        return std::nullopt;
    }
};

// A form holding a change, which asks before its changes are lost.
class ChangedForm : public forms::ModalForm {
public:
    explicit ChangedForm(const QString &name)
    {
        setObjectName(name);
        auto *edit = new QLineEdit(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        setKeepChanges([name] { say(QStringLiteral("kept ") + name); });
        QTimer::singleShot(0, edit, [edit] { edit->setText(QStringLiteral("typed")); });
    }
};

void sendSignal(int signal)
{
    ::kill(::getpid(), signal);
}

// Arguments: how the run goes, the signal, the grace in ms.
//   nested   two forms open one over the other; the signal comes in the inner one.
//            Afterwards the code that showed them shows a third form and asks a
//            question, and an error is reported.
//   early    a form open before the main event loop starts; the signal comes in it.
//   blocked  the main thread never comes back to the event loop after the signal.
int endOnOwnSignal(const QStringList &arguments)
{
    const QString how = arguments.value(0);
    const int signal = arguments.value(1).toInt();
    SayingDialogs dialogs;
    catchEndingSignals([](int s) { forms::endRunWithoutQuestions(endingExitCode(s)); },
                       std::chrono::milliseconds(arguments.value(2).toInt()));
    atForcedEnd([] { say(QStringLiteral("forced end routine")); });

    if (how == QLatin1String("blocked")) {
        QTimer::singleShot(0, [signal] {
            sendSignal(signal);
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        });
        return QCoreApplication::exec();
    }
    if (how == QLatin1String("early")) {
        ChangedForm form(QStringLiteral("early"));
        QTimer::singleShot(10, &form, [signal] { sendSignal(signal); });
        say(QStringLiteral("early %1").arg(form.showModal()));
        say(QStringLiteral("loop"));
        return QCoreApplication::exec();
    }
    QTimer::singleShot(0, [signal] {
        ChangedForm outer(QStringLiteral("outer"));
        QTimer::singleShot(10, &outer, [&outer, signal] {
            ChangedForm inner(QStringLiteral("inner"));
            QTimer::singleShot(10, &inner, [signal] { sendSignal(signal); });
            say(QStringLiteral("inner %1").arg(inner.showModal()));
            ChangedForm third(QStringLiteral("third"));
            say(QStringLiteral("third %1 %2").arg(third.showModal()).arg(third.isVisible()));
            say(QStringLiteral("answer %1").arg(askYesNo(QStringLiteral("続けますか？"))));
            forms::Application::reportError(QStringLiteral("報告だけ"));
            say(QStringLiteral("outer still open %1").arg(outer.isVisible()));
        });
        say(QStringLiteral("outer %1").arg(outer.showModal()));
    });
    return QCoreApplication::exec();
}

const zv::testing::ChildRoutineEntry s_entry("endOnOwnSignal", &endOnOwnSignal);

struct ChildRun {
    int exitCode = -1;
    QString output; // standard output
    QString errors; // standard error
};

ChildRun runChild(const QString &how, int signal, int graceMs)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                zv::testing::childRoutineArguments(QStringLiteral("endOnOwnSignal"),
                                                   {how, QString::number(signal), QString::number(graceMs)}));
    ChildRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished(10000);
        run.output = QStringLiteral("(did not end) ");
    }
    if (child.exitStatus() == QProcess::NormalExit)
        run.exitCode = child.exitCode();
    run.output += QString::fromUtf8(child.readAllStandardOutput());
    run.errors = QString::fromUtf8(child.readAllStandardError());
    return run;
}

TEST(RunEnding, OpenFormsCloseWithoutQuestionsAndTheLoopEndsWithTheSignalsCode)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const ChildRun run = runChild(QStringLiteral("nested"), signal, 600000);
        EXPECT_EQ(run.exitCode, 128 + signal) << run.output.toStdString();
        // Innermost first, each as by its close box, none asking about its change; the
        // code after them goes on without showing or asking anything.
        const QStringList expected{
            QStringLiteral("inner %1").arg(mr::Cancel), QStringLiteral("third %1 0").arg(mr::Cancel),
            QStringLiteral("answer %1").arg(mr::No),    QStringLiteral("outer still open 0"),
            QStringLiteral("outer %1").arg(mr::Cancel),
        };
        EXPECT_EQ(run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("報告だけ"))) << "the error goes to standard error";
        EXPECT_FALSE(run.errors.contains(QLatin1String("ending it now"))) << run.errors.toStdString();
    }
}

TEST(RunEnding, ASignalBeforeTheMainLoopEndsItAsSoonAsItStarts)
{
    const ChildRun run = runChild(QStringLiteral("early"), SIGTERM, 600000);
    EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("early %1\nloop\n").arg(mr::Cancel))) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QLatin1String("asked"))) << run.output.toStdString();
}

TEST(RunEnding, AMainThreadThatDoesNotComeBackIsEndedAfterTheGrace)
{
    const ChildRun run = runChild(QStringLiteral("blocked"), SIGTERM, 300);
    EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QLatin1String("ending it now"))) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String("forced end routine"))) << run.output.toStdString();
}

} // namespace
