/*
 * Drives four small form widgets both from code and with made-up user input, and checks which
 * signals come out. The handlers add to a list or a counter, so a missing, extra or misplaced
 * signal shows up as well. Events go through sendEvent, which delivers them before it returns, so
 * no event loop is needed. A QApplication must exist before the widgets are built.
 */
#include "platform/forms/smallwidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using namespace zv::platform::forms;

TEST(SmallWidgetsTest, CheckBoxTellsChangesFromUserClicks)
{
    FormCheckBox box(QStringLiteral("連続空隙率を求める"));
    QStringList events;
    QObject::connect(&box, &FormCheckBox::changed, [&](bool on) { events << QStringLiteral("changed %1").arg(on); });
    QObject::connect(&box, &FormCheckBox::clickedByUser,
                     [&](bool on) { events << QStringLiteral("clicked %1").arg(on); });
    box.setChecked(true); // by code
    box.setChecked(true); // no change
    box.click();          // by the user
    // The click turns the ticked box off, so both signals carry 0, and "changed" comes before
    // "clicked".
    EXPECT_EQ(events, (QStringList{"changed 1", "changed 0", "clicked 0"}));
}

TEST(SmallWidgetsTest, SpinBoxTellsArrowsFromTyping)
{
    StepSpinBox spin;
    // Raises the starting value from 0 to 1 before the handlers are connected, so the first step
    // up gives 2.
    spin.setRange(1, 10);
    QStringList events;
    QObject::connect(&spin, &StepSpinBox::arrowStepped, [&](int v) { events << QStringLiteral("arrow %1").arg(v); });
    QObject::connect(&spin, &StepSpinBox::textTyped, [&](const QString &t) { events << "typed " + t; });
    spin.stepUp();
    // From 2 this would reach 22; one signal reports the 10 actually reached.
    spin.stepBy(20); // stops at the maximum
    spin.stepUp();   // already there: no step
    auto *edit = spin.findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    // The typed 4 must replace the "10"; added to it, the number would be out of range.
    edit->selectAll();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    QApplication::sendEvent(edit, &key);
    spin.setValue(7); // by code: neither
    EXPECT_EQ(events, (QStringList{"arrow 2", "arrow 10", "typed 4"}));
    EXPECT_EQ(spin.value(), 7);
}

TEST(SmallWidgetsTest, ComboBoxIsFilledJustBeforeItDropsDown)
{
    DropDownComboBox combo;
    combo.show();
    int asked = 0;
    QObject::connect(&combo, &DropDownComboBox::aboutToDropDown, [&] {
        ++asked;
        combo.clear();
        combo.addItems({QStringLiteral("[00]標準"), QStringLiteral("[01]粗粒度アスコン(20)")});
    });
    // The list is still empty here, and Qt opens no popup for an empty combo box, so the signal
    // has to come first.
    combo.showPopup();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(combo.count(), 2);
    combo.hidePopup();
}

// Read-only, an editable combo box keeps the text it shows: no drop-down, no typing, no
// arrow keys, no wheel; made editable again it takes them as before.
TEST(SmallWidgetsTest, ReadOnlyComboBoxKeepsItsText)
{
    DropDownComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("佐藤"), QStringLiteral("高橋")});
    // This text is not in the list, so any selection made by key or wheel would visibly change it.
    combo.setEditText(QStringLiteral("鈴木"));
    combo.show();
    int asked = 0;
    QObject::connect(&combo, &DropDownComboBox::aboutToDropDown, [&] { ++asked; });
    combo.setReadOnly(true);
    EXPECT_TRUE(combo.isReadOnly());
    EXPECT_TRUE(combo.lineEdit()->isReadOnly());
    const auto key = [&combo](int k, const QString &text = QString()) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(&combo, &press);
    };
    key(Qt::Key_Down);
    key('x', QStringLiteral("x"));
    // An angle of -120 is one wheel notch down, which would normally select the next entry.
    QWheelEvent wheel(QPointF(5, 5), combo.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    combo.showPopup();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("鈴木"));

    combo.setReadOnly(false);
    key(Qt::Key_Down);
    EXPECT_NE(combo.currentText(), QStringLiteral("鈴木"));
    combo.showPopup();
    // Still 1 in total: the refused showPopup() above did not count.
    EXPECT_EQ(asked, 1);
    combo.hidePopup();
}

TEST(SmallWidgetsTest, LabelReportsDoubleClick)
{
    DoubleClickLabel label(QStringLiteral("粒度規格名"));
    int clicks = 0;
    QObject::connect(&label, &DoubleClickLabel::doubleClicked, [&] { ++clicks; });
    // The double-click event alone is enough; no press or release is sent before it.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&label, &dbl);
    EXPECT_EQ(clicks, 1);
}

} // namespace
