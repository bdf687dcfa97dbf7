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

    // Shows a message in the error box (or hands it to the installed reporter).
    static void reportError(const QString &message);
};

} // namespace zv::platform::forms
