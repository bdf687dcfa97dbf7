#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step16_hotbinhaigo.h"

#include <QImage>

#include <functional>

class QLabel;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// Wizard step 16, "ホットビン配合と合成粒度" (HotBinHaigoLogic): the bins in SS1, the
// combined and target gradations in SS2 and their chart in Image1.  SS1 takes no
// typing; Enter in it, cut, paste and delete (pop-up menu or shortcut) and "自動計算"
// (BitBtn3) recompute.  "シミュレーション" (BitBtn4) runs the simulation hook, which
// opens the hot-bin simulation without blocking; it writes bin gradations into SS1 and
// then calls keisan() on current().  "＜戻る" (BitBtn2) closes with Yes, "次へ＞"
// (BitBtn1) stores and closes with Ok.
class TFormHaisuiseiHotbinHaigo : public StepForm {
    Q_OBJECT
public:
    explicit TFormHaisuiseiHotbinHaigo(QWidget *parent = nullptr);
    ~TFormHaisuiseiHotbinHaigo() override;

    // The form being shown, nullptr when none exists.
    static TFormHaisuiseiHotbinHaigo *current();

    HotBinHaigoLogic &logic() { return m_logic; }
    const QImage &picture() const { return m_picture; }

    // Recomputes the combined gradation and redraws the chart.
    void keisan();

    // Opens the hot-bin simulation (BitBtn4); closes it when this form closes.
    std::function<void(TFormHaisuiseiHotbinHaigo &)> showSimulation;
    std::function<void()> closeSimulation;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void DrawGraph();

    HotBinHaigoLogic m_logic;
    platform::forms::StringGridView *m_ss1 = nullptr;
    platform::forms::StringGridView *m_ss2 = nullptr;
    QLabel *m_image1 = nullptr;
    QImage m_picture;
};

} // namespace zv::mainwindow::forms
