#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step1_kotsuzaihaigouritsu.h"

#include <QImage>

class QAction;
class QLabel;
class QPlainTextEdit;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// Wizard step 1, "3粒度の骨材配合率及び合成粒度" (KotsuzaiHaigouritsuLogic): proportions and
// gradations in SS1, combined gradations in SS2, their chart in Image1 and the remark in
// Memo1.  The combined gradations and the chart follow every finished cell edit and
// every cut, paste and delete of SS1 (pop-up menu or shortcut) and "補完".  "<戻る"
// (BitBtn1) closes with Yes, "次へ>" (BitBtn2) stores and closes with Ok.
class TfKotsuzaiHaigouritsu : public StepForm {
    Q_OBJECT
public:
    explicit TfKotsuzaiHaigouritsu(QWidget *parent = nullptr);
    ~TfKotsuzaiHaigouritsu() override;

    KotsuzaiHaigouritsuLogic &logic() { return m_logic; }
    // What Image1 shows.
    const QImage &picture() const { return m_picture; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void recalculate();
    void DrawGraph();
    void CopyFromForm();

    KotsuzaiHaigouritsuLogic m_logic;
    platform::forms::StringGridView *m_ss1 = nullptr;
    platform::forms::StringGridView *m_ss2 = nullptr;
    QLabel *m_image1 = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QImage m_picture;
};

} // namespace zv::mainwindow::forms
