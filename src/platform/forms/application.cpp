#include "platform/forms/application.h"

#include "platform/error.h"

#include <QMessageBox>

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
    // An exception raised while the box itself is up is not shown again on top of it.
    if (reportingNow())
        return;
    reportingNow() = true;
    QMessageBox::critical(activeWindow(), applicationDisplayName(), message);
    reportingNow() = false;
}

} // namespace zv::platform::forms
