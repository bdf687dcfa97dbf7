#include "platform/forms/modalform.h"

#include "platform/forms/formplacement.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

#include <stdexcept>

namespace zv::platform::forms {

namespace {
ModalService *g_modal = nullptr;
}

ModalService::~ModalService() = default;

int showModal(QDialog &dialog)
{
    if (g_modal)
        return g_modal->exec(dialog);
    return dialog.exec();
}

ModalService *setModalService(ModalService *service)
{
    ModalService *before = g_modal;
    g_modal = service;
    return before;
}

ModalForm::ModalForm(QWidget *parent) : QDialog(parent) {}

void ModalForm::bindModalResult(QAbstractButton *button, int result)
{
    connect(button, &QAbstractButton::clicked, this, [this, result] { done(result); });
}

void ModalForm::reject()
{
    done(modalresult::Cancel);
}

bool ModalForm::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && !event->spontaneous()) {
        // The show handlers have run (they may size and place the form); the window is
        // not mapped yet, so the form appears where it ends up here and stays there.
        keepInsideWorkArea(this);
        m_checkFrame = true;
    } else if (type == QEvent::Hide && !event->spontaneous()) {
        forgetPlacement(this);
        m_checkFrame = false;
    } else if (m_checkFrame && isVisible() && frameGeometry() != geometry()) {
        // The window manager has framed the form: when its frame came out other than
        // expected and reaches out of the work area, the form is put inside, once.
        m_checkFrame = false;
        if (frameOutsideWorkArea(this))
            keepInsideWorkArea(this);
    }
    return handled;
}

void ModalForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        for (QPushButton *button : findChildren<QPushButton *>()) {
            if (button->isDefault() && !button->autoDefault() && button->isVisibleTo(this) && button->isEnabled()) {
                event->accept();
                button->click();
                return;
            }
        }
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

ScriptedModals::ScriptedModals() : m_previous(setModalService(this)) {}

ScriptedModals::~ScriptedModals()
{
    if (g_modal == this)
        setModalService(m_previous);
}

void ScriptedModals::push(int result)
{
    m_steps.append([result](QDialog &dialog) {
        dialog.show();
        dialog.done(result);
        return result;
    });
}

void ScriptedModals::push(Step step)
{
    m_steps.append(std::move(step));
}

ScriptedModals::Step ScriptedModals::clickButton(const QString &objectName)
{
    return [objectName](QDialog &dialog) {
        auto *button = dialog.findChild<QAbstractButton *>(objectName);
        if (!button)
            throw std::logic_error("no button " + objectName.toStdString() + " in the form");
        dialog.setResult(modalresult::None);
        dialog.show();
        button->click();
        if (dialog.isVisible()) {
            dialog.hide();
            return modalresult::None;
        }
        return dialog.result();
    };
}

int ScriptedModals::exec(QDialog &dialog)
{
    m_shown.append(dialog.objectName());
    if (m_steps.isEmpty())
        throw std::logic_error("unscripted modal form: " + dialog.objectName().toStdString());
    const Step step = m_steps.takeFirst();
    return step(dialog);
}

} // namespace zv::platform::forms
