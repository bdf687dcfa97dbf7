#pragma once

#include "platform/colors.h"
#include "platform/modalresult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace zv::platform {

enum class MessageKind { Information, Confirmation, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

// A file to choose: the dialog's title, the folder it opens in and its name filters
// ("材料ファイル (*.AS1)").
struct FileRequest {
    QString title;
    QString folder;
    QStringList filters;
};

// Message boxes and the standard dialogs, behind one service so that logic can ask the
// user without a screen: the program installs the widget dialogs at start-up
// (forms/widgetdialogs.h), a test installs ScriptedDialogs.  Every answer is a value:
// a modal result code for a message box, nothing when the user cancels a dialog.
class DialogService {
public:
    virtual ~DialogService();

    // An empty caption shows the application's name.  Returns the button pressed:
    // modalresult::Ok, Cancel, Yes, No or Retry.
    virtual int message(MessageKind kind, const QString &caption, const QString &text, MessageButtons buttons) = 0;
    // The full path of the chosen file.
    virtual std::optional<QString> openFile(const FileRequest &request) = 0;
    virtual std::optional<QString> browseFolder(const QString &title, const QString &startFolder) = 0;
    // A colour as a $BBGGRR value.
    virtual std::optional<BgrColor> chooseColor(BgrColor initial) = 0;
    // The full path of a picture file (bitmap, GIF, PNG, JPEG).
    virtual std::optional<QString> openPicture(const FileRequest &request) = 0;
    // A line of text asked for with a prompt, starting from value.
    virtual std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value) = 0;
};

// The installed service.  Throws std::logic_error when none is installed, so a test
// that reaches a dialog it did not script fails instead of waiting for a click.  While
// the run ends on a signal (platform/runending.h) it is a service that shows nothing and
// answers every box as its close box would (OK, No when there is no Cancel, else
// Cancel) and every dialog as cancelled; the text of an error or a warning goes to
// standard error.
DialogService &dialogs();
// Installs a service (not owned); nullptr removes it.  Returns the one before.
DialogService *setDialogService(DialogService *service);
// Whether a service is installed (the program always installs one; a test may not).
bool dialogServiceInstalled();

// Shorthands for the usual boxes.
void showInformation(const QString &text, const QString &caption = QString());
void showError(const QString &text, const QString &caption = QString());
// Yes/No question; returns modalresult::Yes or No.
int askYesNo(const QString &text, const QString &caption = QString(), MessageKind kind = MessageKind::Confirmation);

// A dialog service for tests: it records every call and answers from a script.
// Message boxes with only an OK button need no answer; every other call takes the
// next answer of the script and throws std::logic_error when the script holds none
// or the next answer is of another kind.  Installs itself while it lives.
class ScriptedDialogs : public DialogService {
public:
    struct Call {
        QString kind; // "information", "confirmation", "warning", "error", "openFile",
                      // "browseFolder", "chooseColor", "openPicture", "inputQuery"
        QString caption;
        QString text;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // The button of the next message box that has more than an OK button.
    void answerButton(int result);
    // The next file, folder, picture or input text (nothing = the user cancelled).
    void answerText(std::optional<QString> text);
    void answerColor(std::optional<BgrColor> color);

    const QList<Call> &calls() const { return m_calls; }
    // Answers not used yet.
    qsizetype pendingAnswers() const { return m_answers.size(); }

    int message(MessageKind kind, const QString &caption, const QString &text, MessageButtons buttons) override;
    std::optional<QString> openFile(const FileRequest &request) override;
    std::optional<QString> browseFolder(const QString &title, const QString &startFolder) override;
    std::optional<BgrColor> chooseColor(BgrColor initial) override;
    std::optional<QString> openPicture(const FileRequest &request) override;
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value) override;

private:
    using Answer = std::variant<int, std::optional<QString>, std::optional<BgrColor>>;
    Answer next(const Call &call, size_t kindIndex);

    QList<Call> m_calls;
    QList<Answer> m_answers;
    DialogService *m_previous = nullptr;
};

} // namespace zv::platform
