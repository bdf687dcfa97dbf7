#include "platform/forms/modalform.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/stringgridview.h"
#include "platform/placement.h"
#include "platform/runending.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>

#include <stdexcept>

namespace zv::platform::forms {

namespace {
ModalService *g_modal = nullptr;
}

ModalService::~ModalService() = default;

int showModal(QDialog &dialog)
{
    // The run ends on a signal: the form would only be closed again at once.
    if (runEnding())
        return modalresult::Cancel;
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

void ModalForm::setKeepChanges(std::function<void()> keep)
{
    setKeepChanges(
        [keep = std::move(keep)] {
            keep();
            return true;
        },
        {});
}

void ModalForm::setKeepChanges(std::function<bool()> keep, std::function<void()> discard)
{
    m_keep = std::move(keep);
    m_discard = std::move(discard);
}

void ModalForm::bindModalResult(QAbstractButton *button, int result)
{
    // Pressed comes before any clicked handler: a cell still being edited is stored
    // first, however the button was pressed.
    connect(button, &QAbstractButton::pressed, this, &ModalForm::commitOpenEdits);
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
        m_openedState = inputState();
        if (!m_tabsOrdered) {
            m_tabsOrdered = true;
            orderTabs();
        }
    } else if (type == QEvent::Hide && !event->spontaneous()) {
        forgetPlacement(this);
        m_checkFrame = false;
    } else if (m_checkFrame && framedByWindowManager(this)) {
        // The window manager has framed the form: when its frame came out other than
        // expected and reaches out of the work area, the form is put inside, once.
        m_checkFrame = false;
        if (frameOutsideWorkArea(this))
            keepInsideWorkArea(this);
    }
    return handled;
}

QStringList ModalForm::inputState() const
{
    QStringList state;
    for (const QWidget *w : findChildren<QWidget *>()) {
        // A form opened from this one without blocking it (a simulation) is a window of
        // its own: what it shows is none of this form's inputs.
        if (w->window() != this)
            continue;
        if (const auto *grid = qobject_cast<const StringGridView *>(w)) {
            // The headings (fixed rows and columns) are no input: a sheet that writes
            // them again as it is activated holds no change for it.
            const StringGrid &g = grid->grid();
            QString cells;
            for (int r = 0; r < g.rowCount(); ++r)
                for (int c = 0; c < g.colCount(); ++c)
                    if (!g.isFixed(c, r))
                        cells += g.cell(c, r) + QChar(0x1f);
            state << cells;
        } else if (const auto *box = qobject_cast<const QComboBox *>(w)) {
            state << box->currentText();
        } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w)) {
            state << spin->text();
        } else if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            // The edit boxes of combo and spin boxes are counted with their box.
            if (!qobject_cast<const QComboBox *>(w->parentWidget()) &&
                !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()))
                state << edit->text();
        } else if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w)) {
            state << memo->toPlainText();
        } else if (const auto *text = qobject_cast<const QTextEdit *>(w)) {
            state << text->toPlainText();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w); button && button->isCheckable()) {
            state << (button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    return state;
}

void ModalForm::orderTabs()
{
    if (QLayout *l = layout())
        l->activate();
    std::vector<QWidget *> inputs;
    std::vector<QWidget *> buttons;
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(this) || w->isWindow())
            continue;
        // The edit boxes inside combo and spin boxes, and editors in grids, go with their
        // owner; a scroll area that only carries the form's contents takes no focus.
        const QWidget *parent = w->parentWidget();
        if (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent) ||
            qobject_cast<QScrollArea *>(w) ||
            (parent && qobject_cast<const QAbstractItemView *>(parent->parentWidget())))
            continue;
        const auto *button = qobject_cast<const QAbstractButton *>(w);
        (button && !button->isCheckable() ? buttons : inputs).push_back(w);
    }
    const auto ordered = [this](const std::vector<QWidget *> &widgets) {
        std::vector<QRect> rects;
        for (const QWidget *w : widgets)
            rects.emplace_back(w->mapTo(this, QPoint(0, 0)), w->size());
        std::vector<QWidget *> out;
        for (int i : readingOrder(rects))
            out.push_back(widgets[std::size_t(i)]);
        return out;
    };
    std::vector<QWidget *> chain = ordered(inputs);
    for (QWidget *w : ordered(buttons))
        chain.push_back(w);
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

bool ModalForm::holdsChanges() const
{
    return inputState() != m_openedState;
}

void ModalForm::commitOpenEdits()
{
    for (StringGridView *grid : findChildren<StringGridView *>())
        if (grid->window() == this)
            grid->commitOpenEdit();
}

void ModalForm::closeEvent(QCloseEvent *event)
{
    // A cell still being edited holds what was typed last: it counts as typed.
    if (isVisible())
        commitOpenEdits();
    // Without a dialog service (a test that scripts none) there is nobody to ask: the form
    // closes as it always did; so it does while the run ends on a signal, its changes
    // unsaved.
    if (m_keep && isVisible() && dialogServiceInstalled() && !runEnding() && holdsChanges()) {
        switch (dialogs().message(MessageKind::Confirmation, QString(), QStringLiteral("変更を保存しますか？"),
                                  MessageButtons::YesNoCancel)) {
        case modalresult::Yes:
            try {
                if (!m_keep()) {
                    event->ignore();
                    return;
                }
            } catch (const Error &e) {
                showError(e.message());
                event->ignore();
                return;
            }
            break;
        case modalresult::No:
            if (m_discard)
                m_discard();
            break;
        default:
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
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
        // As the close box: the same question when the form holds changes.
        event->accept();
        close();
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
