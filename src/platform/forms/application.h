#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace zv::platform::forms {

// The program's QApplication.  An exception that leaves an event handler is caught
// here, at the event loop, and shown in the application-wide error box: a message
// box with the application title and the exception's text.  The program then goes on
// with the next event.
class Application : public QApplication {
    Q_OBJECT
public:
    using ErrorReporter = std::function<void(const QString &message)>;

    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Replaces the message box, e.g. in tests.  An empty reporter restores the box.
    static void setErrorReporter(ErrorReporter reporter);

    // Shows a message in the error box (or hands it to the installed reporter).  While
    // the run ends on a signal the message goes to standard error instead.
    static void reportError(const QString &message);
};

// Ends the run as if its windows were closed without questions: every modal form open
// closes with Cancel, innermost first, without the question "変更を保存しますか？" (what
// it holds unsaved stays unsaved), the code that showed it goes on as after a close box,
// and the event loop ends with `exitCode` (also when it has not started yet).  What
// follows asks nothing (platform/runending.h).  The windows and with them the database
// connections they hold end as main() returns.
void endRunWithoutQuestions(int exitCode);

// Ends the run with endRunWithoutQuestions on SIGTERM, SIGINT and SIGHUP, with the
// signal's exit code (platform/runending.h).  Called once at start-up.
void endRunOnSignals();

} // namespace zv::platform::forms
