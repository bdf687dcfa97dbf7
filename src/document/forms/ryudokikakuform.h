#pragma once

#include "document/forms/masterregistrationform.h"
#include "document/ryudokikakuformlogic.h"

#include <QImage>

class QLabel;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::document::forms {

// The gradation-standard registration form ("粒度規格の登録"): the name box under the
// label "粒度規格名" (a double click writes the default standards), the limit grid SS
// with the picture Image1 beside it showing the band of the limits, the toolbar, the
// menu "ファイル" and the menu "編集(&E)" with the import "配合設計47データ転送(&D)".
// The band is drawn again when the form is shown, when the edit of a grid cell is
// finished, when a name is chosen and after "開く"; other commands leave it as it is.
class TfRyudoKikaku : public MasterRegistrationForm {
    Q_OBJECT
public:
    explicit TfRyudoKikaku(MasterImportSource *importSource = nullptr, QWidget *parent = nullptr);
    ~TfRyudoKikaku() override;

    RyudoKikakuFormLogic &logic() { return m_logic; }
    // What Image1 shows.
    const QImage &picture() const { return m_picture; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void drawBand();

    RyudoKikakuFormLogic m_logic;
    platform::forms::StringGridView *m_ss = nullptr;
    QLabel *m_image1 = nullptr;
    QImage m_picture;
};

} // namespace zv::document::forms
