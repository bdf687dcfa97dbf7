#pragma once

#include "mainwindow/forms/stepform.h"
#include "mainwindow/step0_chuoryudo.h"

#include <QImage>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::mainwindow::forms {

// Wizard step 0, "使用材料の物理性状" (ChuoRyudoLogic): the materials' gradations in SS1,
// their curves in Image1 and the remark in Memo1.  "文書を初期値に戻す" (BitBtn1) puts the
// default remark into the memo, "<戻る" (Button1) closes with Yes, "次へ>" (Button2)
// stores the remark and closes with Ok.
class TfChuoRyudo : public StepForm {
    Q_OBJECT
public:
    explicit TfChuoRyudo(QWidget *parent = nullptr);
    ~TfChuoRyudo() override;

    ChuoRyudoLogic &logic() { return m_logic; }
    // What Image1 shows.
    const QImage &picture() const { return m_picture; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CopyToForm();
    void CopyFromForm();

    ChuoRyudoLogic m_logic;
    platform::forms::StringGridView *m_ss1 = nullptr;
    QLabel *m_image1 = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QImage m_picture;
};

} // namespace zv::mainwindow::forms
