/*
 * Extends Qt's combo box, label, check box and spin box with signals for forms and, for the combo
 * box, a read-only state. The signals are either sent from overridden handlers around the base
 * class call or forwarded from Qt's own.
 */
#include "platform/forms/smallwidgets.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWheelEvent>

namespace zv::platform::forms {

void DropDownComboBox::showPopup()
{
    if (m_readOnly)
        return;
    // Sent before the base call, so a directly connected slot can still fill the list that is
    // about to open.
    emit aboutToDropDown();
    QComboBox::showPopup();
}

void DropDownComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // A box that is not editable has no line edit; the flag alone then blocks it.
    if (QLineEdit *edit = lineEdit())
        edit->setReadOnly(readOnly);
}

void DropDownComboBox::keyPressEvent(QKeyEvent *event)
{
    // Tab and the dialog keys pass on to the form; nothing else changes the text.
    if (m_readOnly && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab &&
        event->key() != Qt::Key_Escape && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        if (QLineEdit *edit = lineEdit(); edit && event->matches(QKeySequence::Copy))
            edit->copy();
        // Accepted although nothing was changed, so the key does not travel on to the parent.
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DropDownComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_readOnly) {
        // Ignored, so the wheel can scroll the parent instead.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

FormCheckBox::FormCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::toggled, this, &FormCheckBox::changed);
    connect(this, &QCheckBox::clicked, this, &FormCheckBox::clickedByUser);
}

StepSpinBox::StepSpinBox(QWidget *parent) : QSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, &StepSpinBox::textTyped);
}

void StepSpinBox::stepBy(int steps)
{
    // At a limit the value may stay the same, as when stepping up from a maximum of 10 without
    // wrapping; no signal is sent then.
    const int before = value();
    QSpinBox::stepBy(steps);
    if (value() != before)
        emit arrowStepped(value());
}

} // namespace zv::platform::forms
