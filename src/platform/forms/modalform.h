#pragma once

// The seams through which forms are shown, so that a test drives them without a click:
// modal forms through showModal (a test installs ScriptedModals; result codes in
// platform/modalresult.h), message boxes and file, folder, colour, picture and input
// dialogs through platform::dialogs() (platform/dialogs.h; ScriptedDialogs in tests).
// Every form is placed once, as it opens, with its whole frame inside the work area of
// its screen (placeFrameAt in platform/forms/formplacement.h); one larger than the work
// area scrolls inside it.  Enter presses only a button made default explicitly; Escape
// closes a form as its close box does.  A sheet given setKeepChanges asks
// "変更を保存しますか？" when closed with changed inputs.  Tab follows the input controls
// row by row, the buttons after them.  Forms opened from a modal sheet without blocking
// it go through platform/forms/modelessform.h.

#include "platform/modalresult.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>
#include <variant>

class QAbstractButton;

namespace zv::platform::forms {

// Shows a dialog modally and returns its result code.  The program runs dialog.exec();
// a test installs ScriptedModals and decides the results.
class ModalService {
public:
    virtual ~ModalService();
    virtual int exec(QDialog &dialog) = 0;
};

// Shows the dialog through the installed service (dialog.exec() when none is).  While
// the run ends on a signal (platform/runending.h) nothing is shown and the result is
// Cancel, as if the form had been closed at once.
int showModal(QDialog &dialog);
// Installs a service (not owned); nullptr restores dialog.exec().  Returns the one before.
ModalService *setModalService(ModalService *service);

// A form shown modally with a result code (platform/modalresult.h).  Closing the
// window gives Cancel; setModalResult closes it with any code.  Escape closes the form
// as its close box does.  Enter presses only a button the form made its default
// explicitly (QPushButton::setDefault on a button that is not auto-default), so a key in
// an edit box never leaves a step with what was typed in it unstored.  A form given
// setKeepChanges asks, when it is closed by its close box or Escape while it holds
// changes, whether to keep them.  When it first opens, Tab is set to follow the input
// controls as they are seen, row by row, with the buttons after them.
class ModalForm : public QDialog {
    Q_OBJECT
public:
    explicit ModalForm(QWidget *parent = nullptr);

    int showModal() { return forms::showModal(*this); }
    void setModalResult(int result) { done(result); }
    // The button closes the form with the result after the button's handlers that
    // were connected before; when one of them throws, the form stays open.  Pressing it
    // stores an open grid edit first (commitOpenEdits).
    void bindModalResult(QAbstractButton *button, int result);
    // Closing by the close box or Escape while the form holds changes asks
    // "変更を保存しますか？": Yes runs `keep` (what the form's "次へ" stores) and closes
    // (when `keep` throws platform::Error, its message is shown and the form stays open),
    // No closes without keeping them, Cancel leaves the form open.
    void setKeepChanges(std::function<void()> keep);
    // The same for a form whose keeping can fail without an error: `keep` returns false
    // to leave the form open (it has told the user why, or the user declined), and No
    // runs `discard` before the form closes.
    void setKeepChanges(std::function<bool()> keep, std::function<void()> discard);
    // What the input controls show now counts as unchanged (after a save or a load).
    void markUnchanged() { m_openedState = inputState(); }
    // Whether an input control (edit box, combo box, check box, spin box, memo, the cells
    // of a grid below its headings) shows something other than it showed when the form
    // opened (or was last marked unchanged).  Forms opened from this one without
    // blocking it (platform/forms/modelessform.h) are not part of it.
    bool holdsChanges() const;
    // Stores the texts of the grid edits still open into their cells (the form's own
    // grids); closing the form does it first.
    void commitOpenEdits();

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // After the show handlers, the form is fitted into its screen's work area and kept
    // inside it at the position they placed it at (formplacement.h); a hidden form
    // forgets that position.
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What the input controls show, one text per control, in creation order.
    QStringList inputState() const;
    // Tab goes through the input controls in the order they are seen (row by row, left
    // to right), then through the buttons in that order.
    void orderTabs();

    bool m_checkFrame = false;
    std::function<bool()> m_keep;
    std::function<void()> m_discard;
    QStringList m_openedState;
    bool m_tabsOrdered = false;
};

// Modal results for tests.  Each showing takes the next step of the script: a result
// code (the form is shown, so its show handlers run, then closed with the code), or a
// function that gets the dialog and returns the result (to fill controls or press a
// button).  Installs itself while it lives; a showing without a step left throws
// std::logic_error.
class ScriptedModals : public ModalService {
public:
    using Step = std::function<int(QDialog &dialog)>;

    ScriptedModals();
    ~ScriptedModals() override;
    ScriptedModals(const ScriptedModals &) = delete;
    ScriptedModals &operator=(const ScriptedModals &) = delete;

    void push(int result);
    void push(Step step);
    // A step that shows the form and clicks its button of that object name; the result
    // is the code the form closed with (None when it stayed open).
    static Step clickButton(const QString &objectName);

    // Object names of the dialogs shown, in order.
    const QStringList &shown() const { return m_shown; }
    qsizetype pendingSteps() const { return m_steps.size(); }

    int exec(QDialog &dialog) override;

private:
    QList<Step> m_steps;
    QStringList m_shown;
    ModalService *m_previous = nullptr;
};

} // namespace zv::platform::forms
