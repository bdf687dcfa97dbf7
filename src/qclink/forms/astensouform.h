#pragma once

#include "platform/forms/modalform.h"
#include "qclink/astensoulogic.h"

#include <QStringList>

#include <optional>

class QPushButton;

namespace zv::platform::forms {
class StringGridView;
}

namespace zv::qclink::forms {

// The import picker "配合設計47から転送一覧" (form fAsTensou): client area 412 x 383,
// centred on the screen, title bar with the close box only, font "Tahoma".  The grid
// Ad1 (AsTensouLogic) fills the area above a bottom panel 47 pixels high with Button1
// "転送", which closes the form with OK, and Button2 "閉じる", which closes it with
// Cancel, as the close box does.
class TfAsTensou : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit TfAsTensou(QWidget *parent = nullptr);
    ~TfAsTensou() override;

    AsTensouLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    AsTensouLogic m_logic;
    platform::forms::StringGridView *m_ad1 = nullptr;
    QPushButton *m_button1 = nullptr;
    QPushButton *m_button2 = nullptr;
};

// Lists every entry in a new picker, each ticked, shows it modally
// through platform::forms::showModal and gives the entries still ticked, as the grid
// holds them, when it closed with "転送"; nothing otherwise.  The picker belongs to the
// active window, so it stays above the registration form that asked for it.
std::optional<QStringList> pickImportEntries(const QStringList &entries);

} // namespace zv::qclink::forms
