#pragma once

#include "platform/dialogs.h"

namespace zv::platform::forms {

// The dialog service on Qt's message box and standard dialogs, parented to the active
// window.  The program installs it once at start-up.
class WidgetDialogs : public DialogService {
public:
    int message(MessageKind kind, const QString &caption, const QString &text, MessageButtons buttons) override;
    std::optional<QString> openFile(const FileRequest &request) override;
    std::optional<QString> browseFolder(const QString &title, const QString &startFolder) override;
    std::optional<BgrColor> chooseColor(BgrColor initial) override;
    std::optional<QString> openPicture(const FileRequest &request) override;
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value) override;
};

// Installs one WidgetDialogs for the whole run.
void installWidgetDialogs();

} // namespace zv::platform::forms
