#pragma once

#include "document/forms/masterregistrationform.h"
#include "document/plantformlogic.h"

class QButtonGroup;
class QLineEdit;

namespace zv::platform::forms {
class FormCheckBox;
class StringGridView;
} // namespace zv::platform::forms

namespace zv::document::forms {

// The plant registration form ("プラントの登録"): name box, "標準のプラントにする", batch
// mass with "Kg", proving-ring factor, the radio group "初期計量", the station grid SS1,
// the toolbar and the menu "ファイル" (its "閉じる" closes the form like the toolbar
// button), and a hidden "登録" button.
class TfPlant : public MasterRegistrationForm {
    Q_OBJECT
public:
    explicit TfPlant(QWidget *parent = nullptr);
    ~TfPlant() override;

    PlantFormLogic &logic() { return m_logic; }

protected:
    void refresh() override;
    // Centred on the screen's work area each time it is shown.
    void showEvent(QShowEvent *event) override;

private:
    PlantFormLogic m_logic;
    platform::forms::FormCheckBox *m_standard = nullptr;
    QLineEdit *m_edit1 = nullptr;
    QLineEdit *m_edit2 = nullptr;
    QButtonGroup *m_firstWeighing = nullptr;
    platform::forms::StringGridView *m_ss1 = nullptr;
};

} // namespace zv::document::forms
