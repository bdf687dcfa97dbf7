#include "platform/forms/smallwidgets.h"

#include <QLineEdit>

namespace zv::platform::forms {

void DropDownComboBox::showPopup()
{
    emit aboutToDropDown();
    QComboBox::showPopup();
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
    const int before = value();
    QSpinBox::stepBy(steps);
    if (value() != before)
        emit arrowStepped(value());
}

} // namespace zv::platform::forms
