#pragma once

#include "mainwindow/printselection.h"
#include "platform/forms/modalform.h"

#include <array>

class QCheckBox;

namespace zv::document {
struct DesignSession;
}

namespace zv::mainwindow::forms {

// The print selection form ("印刷の選択"): CheckBox1 .. CheckBox30 over the flags
// PrintCheck[1..30], "全てつける", "全てはずす" and "OK", which writes the boxes into the
// flags and closes the form.  Closing it any other way leaves the flags as they were.
class TUnitHaisuiseiChoicePrintData : public platform::forms::ModalForm {
    Q_OBJECT
public:
    TUnitHaisuiseiChoicePrintData(PrintFlags &flags, QWidget *mainWindow = nullptr);

    PrintSelectionLogic &logic() { return m_logic; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    PrintFlags &m_flags;
    QWidget *m_mainWindow;
    PrintSelectionLogic m_logic;
    std::array<QCheckBox *, PrintSelectionLogic::Boxes> m_boxes{};
};

// "出力選択" of the main window: shows the form afresh over the session's PrintCheck.
void runPrintSelection(document::DesignSession &session, QWidget *mainWindow = nullptr);

} // namespace zv::mainwindow::forms
