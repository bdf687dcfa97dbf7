#pragma once

#include "document/forms/masterregistrationform.h"
#include "document/kongoukikakuformlogic.h"

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::document::forms {

// The mixture-standard registration form ("混合物の規格"): the name box under the label
// "規格名" (a double click writes the default standards), the aggregate grid SS1 and the
// Marshall grid SS2, the toolbar, the menu "ファイル " and the menu "編集(&E)" with the
// import "配合設計47データ転送(&D)".
class TfKongouKikaku : public MasterRegistrationForm {
    Q_OBJECT
public:
    explicit TfKongouKikaku(MasterImportSource *importSource = nullptr, QWidget *parent = nullptr);
    ~TfKongouKikaku() override;

    KongouKikakuFormLogic &logic() { return m_logic; }

private:
    KongouKikakuFormLogic m_logic;
    platform::forms::StringGridView *m_ss1 = nullptr;
    platform::forms::StringGridView *m_ss2 = nullptr;
};

} // namespace zv::document::forms
