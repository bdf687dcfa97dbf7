#pragma once

#include "mainwindow/savenotice.h"
#include "platform/forms/modalform.h"

class QProgressBar;
class QTimer;

namespace zv::mainwindow::forms {

// The notice "データ保存中" shown after a save: centred on the screen, it fills its bar
// and closes itself on the fifth tick of its 200 ms timer.  Every showing counts afresh.
class Tfmeta : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit Tfmeta(QWidget *parent = nullptr);

    // One tick of the timer (the timer calls it; a test may call it instead of waiting).
    void tick();

    const SaveNoticeLogic &logic() const { return m_logic; }
    int progressPosition() const;
    bool timerActive() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    SaveNoticeLogic m_logic;
    QProgressBar *m_progress = nullptr;
    QTimer *m_timer = nullptr;
};

// Shows the notice modally and returns once it has closed itself, about a second later.
// The print-settings form calls it after storing its settings, the quality-control link
// after writing a mix.
void showSaveNotice(QWidget *parent = nullptr);

} // namespace zv::mainwindow::forms
