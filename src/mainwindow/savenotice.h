#pragma once

namespace zv::mainwindow {

// The count of the save notice ("データ保存中"): shown after a save, it fills a bar of
// three steps and closes itself on the fifth tick of a 200 ms timer, about a second
// after it appeared.  The form drives its timer into tick().
class SaveNoticeLogic {
public:
    static constexpr int IntervalMs = 200;
    static constexpr int ClosingTick = 5;
    static constexpr int ProgressMaximum = 2;

    // On showing: the count starts afresh and the timer runs.
    void FormShow()
    {
        m_counter = 0;
        m_timerEnabled = true;
    }
    // One tick of the timer.  True when the notice closes now (the timer stops then).
    bool tick()
    {
        if (!m_timerEnabled)
            return false;
        ++m_counter;
        if (m_counter >= ClosingTick) {
            m_timerEnabled = false;
            return true;
        }
        return false;
    }

    int counter() const { return m_counter; }
    // The bar's position: the count, full from the second tick on.
    int progressPosition() const { return m_counter < ProgressMaximum ? m_counter : ProgressMaximum; }
    bool timerEnabled() const { return m_timerEnabled; }

private:
    int m_counter = 0;
    bool m_timerEnabled = false;
};

} // namespace zv::mainwindow
