/*
 * Shows a small modal notice whose bar is moved by a timer and not by the progress of a save.
 * Showing the form resets the logic and starts the timer; each timeout advances the logic and
 * copies its position to the bar, until the logic reports the end and the form closes itself.
 */
#include "mainwindow/forms/savenoticeform.h"

#include "platform/forms/formplacement.h"
#include "platform/modalresult.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

Tfmeta::Tfmeta(QWidget *parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("fmeta"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto *label1 = new QLabel(QStringLiteral("データ保存中"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(20);
    f.setBold(true);
    label1->setFont(f);
    label1->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, SaveNoticeLogic::ProgressMaximum);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    auto *hidden = new QPushButton(this);
    hidden->setObjectName(QStringLiteral("Button1"));
    hidden->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(m_progress);
    setFixedSize(396, 62);

    // The timer is only prepared here and starts in showEvent, so a form that is built but not
    // shown does not tick.
    m_timer = new QTimer(this);
    m_timer->setInterval(SaveNoticeLogic::IntervalMs);
    connect(m_timer, &QTimer::timeout, this, &Tfmeta::tick);
}

void Tfmeta::tick()
{
    const bool closing = m_logic.tick();
    // The position is read after the logic has advanced and before the closing check, so the last
    // tick still reaches the bar.
    m_progress->setValue(m_logic.progressPosition());
    if (closing) {
        m_timer->stop();
        setModalResult(platform::modalresult::Cancel);
    }
}

int Tfmeta::progressPosition() const
{
    return m_progress->value();
}

bool Tfmeta::timerActive() const
{
    return m_timer->isActive();
}

// Logic and bar go back to the start before the timer runs, so a repeated showing begins from
// zero.
void Tfmeta::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    m_logic.FormShow();
    m_progress->setValue(0);
    m_timer->start();
    platform::forms::centreOnWorkArea(this);
}

void Tfmeta::hideEvent(QHideEvent *event)
{
    m_timer->stop(); // closed by other means: no tick reaches a hidden notice
    ModalForm::hideEvent(event);
}

// Blocks the caller until the notice closes, by its last tick or by the user; the result is not
// passed on.
void showSaveNotice(QWidget *parent)
{
    Tfmeta notice(parent);
    notice.showModal();
}

} // namespace zv::mainwindow::forms
