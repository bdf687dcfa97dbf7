#pragma once

#include "platform/forms/modalform.h"
#include "reports/printersettings.h"
#include "reports/reportcontext.h"

#include <QImage>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace zv::document {
class TLumivex;
}

namespace zv::reports::forms {

// The printers of Qt's printer support, with the system's print dialog as the set-up
// dialog.  Install once at start (installQtPrinterSystem).
void installQtPrinterSystem();

// "印刷設定": printer and font, the portrait and landscape shifts, "プレビュー" (result 6),
// "印 刷" (result 1), "設定保存" and "閉じる".  A thin view of PrinterSetLogic.
class Tfprinterset : public platform::forms::ModalForm {
    Q_OBJECT
public:
    explicit Tfprinterset(QWidget *parent = nullptr);

    PrinterSetLogic &logic() { return m_logic; }
    // Shown after "設定保存" (the save notice); nothing when unset.
    std::function<void()> saveNotice;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showLogic();
    // The shift boxes and up-downs as the logic holds them.
    void showShifts();
    void takeCombos();

    PrinterSetLogic m_logic;
    std::array<QLineEdit *, PrinterSetLogic::UpDownCount> m_edits{};
    std::array<QSpinBox *, PrinterSetLogic::UpDownCount> m_upDowns{};
    QComboBox *m_printers = nullptr;
    QComboBox *m_fonts = nullptr;
};

// Builds the report of the design (every selected part) and shows it in the maximised
// preview window (mode 0) or prints every page on the current printer (any other mode).
// Without a printer, printing says so ("プリンタが登録されていません") and builds nothing.
// Returns what was printed on which printer (printedMessage), also when the preview
// window's print button printed it; empty when nothing was.
QString MakePreviewPL(int mode, document::TLumivex &Doc, ReportContext &ctx, QWidget *parent = nullptr);

// The print command after the main window stored its inputs into the design: the
// settings form, then "プレビュー" (6) previews and "印 刷" (1) prints the report; any
// other way of closing builds nothing.  The form is released also when the report fails.
// After the report was printed (by "印 刷", or from the preview window), printedNotice
// gets the text saying what went to which printer.
void runPrintCommand(document::TLumivex &Doc, const document::PrintFlags &PrintCheck, QImage &Glyph,
                     QWidget *parent = nullptr, std::function<void()> saveNotice = {},
                     std::function<void(const QString &)> printedNotice = {});

} // namespace zv::reports::forms
