#include "platform/dialogs.h"

#include "platform/runending.h"

#include <cstdio>
#include <stdexcept>

namespace zv::platform {

namespace {
// Null until a service is installed. It is not owned, so a service must be taken out before it is
// destroyed.
DialogService *g_service = nullptr;

// The answers while the run ends on a signal: nothing is shown, every box is answered as
// its close box would answer it, every dialog as cancelled.
class ClosingAnswers : public DialogService {
public:
    int message(MessageKind kind, const QString &, const QString &text, MessageButtons buttons) override
    {
        // A failure is not lost unseen: it goes where a program ended from a terminal or a
        // session shows it.
        if (kind == MessageKind::Error || kind == MessageKind::Warning)
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        // A Yes/No box has no Cancel to return, so it is answered No; the default covers the sets
        // that do have one.
        switch (buttons) {
        case MessageButtons::Ok:
            return modalresult::Ok;
        case MessageButtons::YesNo:
            return modalresult::No;
        default:
            return modalresult::Cancel;
        }
    }
    std::optional<QString> openFile(const FileRequest &) override { return std::nullopt; }
    std::optional<QString> browseFolder(const QString &, const QString &) override { return std::nullopt; }
    std::optional<BgrColor> chooseColor(BgrColor) override { return std::nullopt; }
    std::optional<QString> openPicture(const FileRequest &) override { return std::nullopt; }
    std::optional<QString> inputQuery(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};
} // namespace

DialogService::~DialogService() = default;

DialogService &dialogs()
{
    // Asked on every call and before the pointer is looked at, so the silent answers apply even
    // when no service is installed. A reference kept from an earlier call would miss the switch.
    if (runEnding()) {
        // Static, so the returned reference stays valid after the function returns.
        static ClosingAnswers closing;
        return closing;
    }
    if (!g_service)
        throw std::logic_error("no dialog service is installed");
    return *g_service;
}

bool dialogServiceInstalled()
{
    return g_service != nullptr;
}

DialogService *setDialogService(DialogService *service)
{
    DialogService *before = g_service;
    g_service = service;
    return before;
}

void showInformation(const QString &text, const QString &caption)
{
    dialogs().message(MessageKind::Information, caption, text, MessageButtons::Ok);
}

void showError(const QString &text, const QString &caption)
{
    dialogs().message(MessageKind::Error, caption, text, MessageButtons::Ok);
}

// While the run is ending this returns No without asking, so No should be the harmless answer to
// the question.
int askYesNo(const QString &text, const QString &caption, MessageKind kind)
{
    return dialogs().message(kind, caption, text, MessageButtons::YesNo);
}

// The queues are declared before m_previous, so they are already built when this object becomes
// the installed service.
ScriptedDialogs::ScriptedDialogs() : m_previous(setDialogService(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    // If another service was installed later, it stays. Otherwise the earlier one comes back, so
    // it must still be alive; nested instances unwind correctly when destroyed in reverse order.
    if (g_service == this)
        setDialogService(m_previous);
}

void ScriptedDialogs::answerButton(int result)
{
    // The index marks the kind of answer: 0 a button, 1 a text, 2 a colour. It must match the
    // kindIndex that the dialog methods pass to next().
    m_answers.append(Answer(std::in_place_index<0>, result));
}

void ScriptedDialogs::answerText(std::optional<QString> text)
{
    m_answers.append(Answer(std::in_place_index<1>, std::move(text)));
}

void ScriptedDialogs::answerColor(std::optional<BgrColor> color)
{
    m_answers.append(Answer(std::in_place_index<2>, color));
}

// The call is recorded before the checks, so calls() also shows the one that threw. An answer of
// the wrong kind stays in the queue.
ScriptedDialogs::Answer ScriptedDialogs::next(const Call &call, size_t kindIndex)
{
    m_calls.append(call);
    if (m_answers.isEmpty())
        throw std::logic_error("unscripted dialog: " + call.kind.toStdString() + " " + call.text.toStdString());
    if (m_answers.first().index() != kindIndex)
        throw std::logic_error("scripted answer of another kind for: " + call.kind.toStdString() + " " +
                               call.text.toStdString());
    return m_answers.takeFirst();
}

int ScriptedDialogs::message(MessageKind kind, const QString &caption, const QString &text, MessageButtons buttons)
{
    // Indexed by the value of MessageKind, so the order must follow that enum.
    static const char *const names[] = {"information", "confirmation", "warning", "error"};
    const Call call{QString::fromLatin1(names[int(kind)]), caption, text};
    // Recorded without touching the script, so the next answer is kept for a later question.
    if (buttons == MessageButtons::Ok) {
        m_calls.append(call);
        return modalresult::Ok;
    }
    return std::get<0>(next(call, 0));
}

std::optional<QString> ScriptedDialogs::openFile(const FileRequest &request)
{
    // The title is recorded as the caption and the folder as the text; the filters are not
    // recorded.
    return std::get<1>(next({QStringLiteral("openFile"), request.title, request.folder}, 1));
}

std::optional<QString> ScriptedDialogs::browseFolder(const QString &title, const QString &startFolder)
{
    return std::get<1>(next({QStringLiteral("browseFolder"), title, startFolder}, 1));
}

std::optional<BgrColor> ScriptedDialogs::chooseColor(BgrColor initial)
{
    // The initial colour is recorded in decimal, so clRed appears as "255".
    return std::get<2>(next({QStringLiteral("chooseColor"), QString(), QString::number(initial)}, 2));
}

std::optional<QString> ScriptedDialogs::openPicture(const FileRequest &request)
{
    return std::get<1>(next({QStringLiteral("openPicture"), request.title, request.folder}, 1));
}

std::optional<QString> ScriptedDialogs::inputQuery(const QString &caption, const QString &prompt, const QString &value)
{
    Q_UNUSED(value);
    return std::get<1>(next({QStringLiteral("inputQuery"), caption, prompt}, 1));
}

} // namespace zv::platform
