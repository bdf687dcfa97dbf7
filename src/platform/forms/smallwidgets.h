#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace zv::platform::forms {

// A combo box that asks for its list just before it drops down (aboutToDropDown), so
// the form can fill it from the data folder of the moment.  Read-only (an editable box
// that shows a value it does not keep), it neither drops down nor takes typing, the
// arrow keys or the wheel, and looks as before.
class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

signals:
    void aboutToDropDown();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_readOnly = false;
};

// A label that reports a double click.
class DoubleClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A check box with both events the forms hook: changed, whenever its state changes,
// also when code sets it; and clickedByUser, only for the user's click.
class FormCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit FormCheckBox(const QString &text = QString(), QWidget *parent = nullptr);

signals:
    void changed(bool checked);
    void clickedByUser(bool checked);
};

// A spin control that tells its arrows (buttons, arrow keys, wheel: arrowStepped)
// from typing (textTyped).  valueChanged still comes for both.
class StepSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit StepSpinBox(QWidget *parent = nullptr);
    void stepBy(int steps) override;

signals:
    void arrowStepped(int value);
    void textTyped(const QString &text);
};

} // namespace zv::platform::forms
