/*
 * Turns each dialog request into a blocking call of a Qt dialog and translates Qt's answer into
 * the program's own terms. A message box yields a modalresult code. The other dialogs yield an
 * optional that is empty when the user cancels, so callers must test it before using the value. No
 * state is kept between calls.
 */
#include "platform/forms/widgetdialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace zv::platform::forms {

namespace {

QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

// Cancel is also the answer for any button not listed, so a new button set needs its case here.
int resultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return modalresult::Ok;
    case QMessageBox::Yes:
        return modalresult::Yes;
    case QMessageBox::No:
        return modalresult::No;
    case QMessageBox::Retry:
        return modalresult::Retry;
    default:
        return modalresult::Cancel;
    }
}

} // namespace

int WidgetDialogs::message(MessageKind kind, const QString &caption, const QString &text, MessageButtons buttons)
{
    // The starting values of icon and set hold for a kind or buttons value that matches no case,
    // since neither switch has a default.
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Confirmation:
        icon = QMessageBox::Question;
        break;
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    }
    QMessageBox::StandardButtons set = QMessageBox::Ok;
    switch (buttons) {
    case MessageButtons::Ok:
        set = QMessageBox::Ok;
        break;
    case MessageButtons::OkCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MessageButtons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        break;
    case MessageButtons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MessageButtons::RetryCancel:
        set = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    }
    QMessageBox box(icon, captionOr(caption), text, set, QApplication::activeWindow());
    return resultOf(QMessageBox::StandardButton(box.exec()));
}

std::optional<QString> WidgetDialogs::openFile(const FileRequest &request)
{
    // Qt expects one string with ";;" between filters: "A (*.a)" and "B (*.b)" become "A (*.a);;B
    // (*.b)".
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, request.folder,
                                                      request.filters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> WidgetDialogs::browseFolder(const QString &title, const QString &startFolder)
{
    const QString path = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<BgrColor> WidgetDialogs::chooseColor(BgrColor initial)
{
    const QColor c = QColorDialog::getColor(toQColor(initial), QApplication::activeWindow());
    // Cancelling gives an invalid colour, which keeps it apart from black, a valid choice.
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}

std::optional<QString> WidgetDialogs::openPicture(const FileRequest &request)
{
    // Works on a copy because the request is const; the picture filter is added only when the
    // caller gave none.
    FileRequest r = request;
    if (r.filters.isEmpty())
        r.filters << QStringLiteral("画像ファイル (*.bmp *.gif *.png *.jpg *.jpeg)");
    return openFile(r);
}

std::optional<QString> WidgetDialogs::inputQuery(const QString &caption, const QString &prompt, const QString &value)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), captionOr(caption), prompt, QLineEdit::Normal, value, &ok);
    // The flag decides, not the text: OK on an empty field returns an empty string, while Cancel
    // returns nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

void installWidgetDialogs()
{
    // Static, so the pointer handed over stays valid after this function returns; a repeated call
    // passes the same object.
    static WidgetDialogs service;
    setDialogService(&service);
}

} // namespace zv::platform::forms
