#include "platform/forms/application.h"

#include "platform/error.h"
#include "platform/forms/modalform.h"
#include "platform/runending.h"

#include <QMessageBox>
#include <QPointer>

#include <cstdio>
#include <exception>

namespace zv::platform::forms {

namespace {

Application::ErrorReporter &reporterSlot()
{
    static Application::ErrorReporter reporter;
    return reporter;
}

bool &reportingNow()
{
    static bool busy = false;
    return busy;
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportError(messageOf(e));
    } catch (...) {
        reportError(QStringLiteral("不明なエラーが発生しました。"));
    }
    return false;
}

void Application::setErrorReporter(ErrorReporter reporter)
{
    reporterSlot() = std::move(reporter);
}

void Application::reportError(const QString &message)
{
    if (const auto &reporter = reporterSlot()) {
        reporter(message);
        return;
    }
    if (runEnding()) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    // An exception raised while the box itself is up is not shown again on top of it.
    if (reportingNow())
        return;
    reportingNow() = true;
    QMessageBox::critical(activeWindow(), applicationDisplayName(), message);
    reportingNow() = false;
}

void endRunWithoutQuestions(int exitCode)
{
    // Innermost first: each form closed hands the top of the modal stack to the one
    // below.  A form that stays up (or one closed that shows another) ends the loop:
    // the event loop ends anyway, and nothing new is shown any more.
    QList<QPointer<QWidget>> closed;
    while (QWidget *top = QApplication::activeModalWidget()) {
        if (closed.contains(top) || closed.size() > 100)
            break;
        closed << top;
        if (auto *form = qobject_cast<ModalForm *>(top))
            form->setModalResult(modalresult::Cancel);
        else if (auto *dialog = qobject_cast<QDialog *>(top))
            dialog->reject();
        else
            top->hide();
    }
    QCoreApplication::exit(exitCode);
    // A run whose main event loop has not started yet ends as soon as it starts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

void endRunOnSignals()
{
    catchEndingSignals([](int signal) { endRunWithoutQuestions(endingExitCode(signal)); });
}

} // namespace zv::platform::forms
