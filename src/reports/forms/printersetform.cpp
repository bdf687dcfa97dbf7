/*
 * Shows the print settings dialog and carries its outcome through to a previewed or printed
 * report. The form's logic object holds the values: showing the form fills the widgets from it,
 * shift edits reach it at once, and printer and font texts are taken over just before a command
 * runs. A successful preview or print command closes the form with its own modal result. The
 * caller then copies font and shifts from the logic into a report context, builds the pages and
 * either opens the preview window or prints them.
 */
#include "reports/forms/printersetform.h"

#include "document/lumivex.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/previewwindow.h"
#include "platform/modalresult.h"
#include "platform/previewdocument.h"
#include "reports/reportdriver.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace zv::reports::forms {

namespace mr = platform::modalresult;

namespace {

// Answers the printer questions of the PrinterSystem interface from Qt's own printer list.
class QtPrinterSystem final : public PrinterSystem {
public:
    QStringList printerNames() override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinter() override { return QPrinterInfo::defaultPrinterName(); }
    bool setupDialog(QString &name) override
    {
        // An empty name stands for the default printer. A name Qt does not know gives a null info,
        // which ends in the message and false.
        const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
        if (info.isNull()) {
            platform::showError(noPrinterMessage());
            return false;
        }
        QPrinter printer(info);
        QPrintDialog dialog(&printer);
        if (platform::forms::showModal(dialog) != QDialog::Accepted)
            return false;
        // The name is both input and result; it changes only when the dialog is accepted.
        name = printer.printerName();
        return true;
    }
};

} // namespace

// The object is a function static, so the pointer handed over stays valid after this call, and a
// second call installs the same object.
void installQtPrinterSystem()
{
    static QtPrinterSystem system;
    setPrinterSystem(&system);
}

// Builds the widgets and connects them to the logic. No settings are loaded here; that happens
// when the form is shown.
Tfprinterset::Tfprinterset(QWidget *parent) : ModalForm(parent)
{
    using platform::forms::namedButton;
    using platform::forms::namedEdit;
    using platform::forms::namedLabel;
    setObjectName(QStringLiteral("fprinterset"));
    setWindowTitle(QStringLiteral("印刷設定"));
    auto *layout = new QVBoxLayout(this);

    // Makes a pair of shift fields, each an edit and a spin box bound to one logic number. Numbers
    // count from 1 and the arrays from 0, so number 5 sits in slot 4.
    auto shiftGroup = [&](const QString &title, int right, int down) {
        auto *box = new QGroupBox(title, this);
        auto *g = new QHBoxLayout(box);
        for (const auto &[i, caption] :
             {std::pair{right, QStringLiteral("右へ")}, std::pair{down, QStringLiteral("下へ")}}) {
            g->addWidget(namedLabel(box, QStringLiteral("Label%1").arg(i), caption));
            QLineEdit *edit = namedEdit(box, QStringLiteral("Edit%1").arg(i), 48);
            auto *spin = new QSpinBox(box);
            spin->setObjectName(QStringLiteral("UpDown%1").arg(i));
            spin->setRange(-100, 100);
            spin->setFixedWidth(18);
            spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
            g->addWidget(edit);
            g->addWidget(spin);
            g->addWidget(new QLabel(QStringLiteral("mm"), box));
            m_edits[static_cast<std::size_t>(i - 1)] = edit;
            m_upDowns[static_cast<std::size_t>(i - 1)] = spin;
            // textEdited comes only from typing, not from setText. The spin box is blocked while
            // it follows, otherwise its handler would rewrite the edit under the user's cursor,
            // for instance halfway through a negative number.
            connect(edit, &QLineEdit::textEdited, this, [this, i = i, spin](const QString &t) {
                m_logic.setEditText(i, t);
                const QSignalBlocker block(spin);
                spin->setValue(m_logic.position(i));
            });
            // The number and the edit pointer are captured by value because the handler runs long
            // after this loop has ended. Setting the edit's text here does not call the typing
            // handler above.
            connect(spin, &QSpinBox::valueChanged, this, [this, i = i, edit](int v) {
                m_logic.setPosition(i, v);
                edit->setText(m_logic.editText(i));
            });
        }
        layout->addWidget(box);
    };
    shiftGroup(QStringLiteral("縦印刷 空白(印刷位置)"), 5, 6);
    shiftGroup(QStringLiteral("横印刷 空白(印刷位置)"), 1, 2);
    // The zooms are kept only.
    for (int i : {3, 4}) {
        auto *spin = new QSpinBox(this);
        spin->setObjectName(QStringLiteral("UpDown%1").arg(i));
        spin->setRange(1, 300);
        spin->hide();
        m_upDowns[static_cast<std::size_t>(i - 1)] = spin;
    }

    auto *printerBox = new QGroupBox(QStringLiteral("プリンタの設定"), this);
    auto *pg = new QGridLayout(printerBox);
    pg->addWidget(namedLabel(printerBox, QStringLiteral("Label7"), QStringLiteral("プリンタ名")), 0, 0);
    m_printers = new QComboBox(printerBox);
    m_printers->setObjectName(QStringLiteral("ComboBox1"));
    // Being editable, the box can hold a name that is not in its list; takeCombos then records
    // index -1.
    m_printers->setEditable(true);
    m_printers->setMinimumWidth(220);
    pg->addWidget(m_printers, 0, 1);
    QPushButton *setup = namedButton(printerBox, QStringLiteral("Button5"), QStringLiteral("プリンタ設定"));
    pg->addWidget(setup, 0, 2);
    pg->addWidget(namedLabel(printerBox, QStringLiteral("Label8"), QStringLiteral("フォント")), 1, 0);
    m_fonts = new QComboBox(printerBox);
    m_fonts->setObjectName(QStringLiteral("ComboBox2"));
    m_fonts->setEditable(true);
    pg->addWidget(m_fonts, 1, 1, 1, 2);
    layout->addWidget(printerBox);

    auto *buttons = new QHBoxLayout;
    QPushButton *preview = namedButton(this, QStringLiteral("Button1"), QStringLiteral("プレビュー"));
    QPushButton *print = namedButton(this, QStringLiteral("Button2"), QStringLiteral("印 刷"));
    QPushButton *save = namedButton(this, QStringLiteral("Button3"), QStringLiteral("設定保存"));
    QPushButton *close = namedButton(this, QStringLiteral("Button4"), QStringLiteral("閉じる"));
    for (QPushButton *b : {preview, print, save, close})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // activated is sent for a choice by the user, not for changes made by code, so refilling the
    // list does not run this. The logic's selection must be set before its click handler is
    // called.
    connect(m_printers, &QComboBox::activated, this, [this](int index) {
        m_logic.ComboBox1.select(index);
        m_logic.ComboBox1Click();
    });
    // The box's text goes to the logic first, so that a name typed by hand is known before the
    // setup runs; the resulting name is then put back in the box.
    connect(setup, &QPushButton::clicked, this, [this] {
        takeCombos();
        m_logic.Button5Click();
        m_printers->setCurrentText(m_logic.ComboBox1.text);
    });
    // A shift the logic refuses is told; the form stays open with what was typed, and
    // nothing is saved or printed.
    const auto command = [this](const std::function<void()> &run) {
        // Typed printer and font names reach the logic only here, so this has to come before the
        // command. The result tells the caller whether it may close the form or give notice.
        takeCombos();
        try {
            run();
        } catch (const platform::Error &e) {
            platform::showError(e.message());
            return false;
        }
        // Reached only on success; after a refusal the edits keep the typed text for correction.
        showShifts();
        return true;
    };
    // Preview and print run the same logic command and differ only in the modal result, Yes or Ok,
    // by which runPrintCommand chooses the way out.
    connect(preview, &QPushButton::clicked, this, [this, command] {
        if (command([this] { m_logic.PrintButtonClick(); }))
            setModalResult(mr::Yes);
    });
    connect(print, &QPushButton::clicked, this, [this, command] {
        if (command([this] { m_logic.PrintButtonClick(); }))
            setModalResult(mr::Ok);
    });
    // Saving leaves the form open, and the notice is given only if the command succeeded and a
    // callback was set.
    connect(save, &QPushButton::clicked, this, [this, command] {
        if (command([this] { m_logic.SaveSettings(); }) && saveNotice)
            saveNotice();
    });
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mr::Cancel); });
}

void Tfprinterset::takeCombos()
{
    m_logic.ComboBox1.text = m_printers->currentText();
    // The index is looked up again from the text, so the two agree: a text not in the list gives
    // -1, and one listed twice gives its first place.
    m_logic.ComboBox1.index = static_cast<int>(m_logic.ComboBox1.items.indexOf(m_logic.ComboBox1.text));
    m_logic.ComboBox2.text = m_fonts->currentText();
    m_logic.ComboBox2.index = static_cast<int>(m_logic.ComboBox2.items.indexOf(m_logic.ComboBox2.text));
}

// Brings the spin boxes and edits in line with the logic. The spin boxes are blocked, since their
// handler would otherwise write each value straight back.
void Tfprinterset::showShifts()
{
    for (int i = 1; i <= PrinterSetLogic::UpDownCount; ++i) {
        QSpinBox *spin = m_upDowns[static_cast<std::size_t>(i - 1)];
        const QSignalBlocker block(spin);
        spin->setValue(m_logic.position(i));
        // The hidden zooms, 3 and 4, have no edit.
        if (QLineEdit *edit = m_edits[static_cast<std::size_t>(i - 1)])
            edit->setText(m_logic.editText(i));
    }
}

void Tfprinterset::showLogic()
{
    const QSignalBlocker b1(m_printers);
    const QSignalBlocker b2(m_fonts);
    m_printers->clear();
    m_printers->addItems(m_logic.ComboBox1.items);
    // Filling an emptied combo box can select its first item, so the logic's index is set after
    // addItems. With index -1 the printer box is shown empty.
    m_printers->setCurrentIndex(m_logic.ComboBox1.index);
    m_printers->setCurrentText(m_logic.ComboBox1.index >= 0 ? m_logic.ComboBox1.text : QString());
    m_fonts->clear();
    m_fonts->addItems(m_logic.ComboBox2.items);
    m_fonts->setCurrentIndex(m_logic.ComboBox2.index);
    showShifts();
}

void Tfprinterset::showEvent(QShowEvent *event)
{
    // The logic must load its values first, as showLogic only copies what it holds.
    m_logic.FormShow(PrinterSetLogic::systemFonts());
    showLogic();
    ModalForm::showEvent(event);
}

// Mode 0 opens the preview and any other mode prints at once. An empty result means that nothing
// was printed; otherwise it is the message for the user.
QString MakePreviewPL(int mode, document::TLumivex &Doc, ReportContext &ctx, QWidget *parent)
{
    PrinterSettings &printers = printerSettings();
    // Only direct printing is stopped for want of a printer; a preview can still be opened.
    if (mode != 0 && !printers.hasPrinter()) {
        platform::showError(noPrinterMessage());
        return {};
    }
    platform::PreviewDocument pl;
    buildPreviewReport(pl, Doc, ctx);
    const QString printer = printers.currentPrinterName();
    if (mode == 0) {
        // Printed from the preview window, the report is told as one printed at once.
        if (!platform::forms::PreviewWindow::showModal(pl, parent, printer))
            return {};
        return printedMessage(Doc.GozaiName(), pl.PageCount(), printer);
    }
    platform::forms::printPreviewDocument(pl, printer);
    return printedMessage(Doc.GozaiName(), pl.PageCount(), printer);
}

void runPrintCommand(document::TLumivex &Doc, const document::PrintFlags &PrintCheck, QImage &Glyph, QWidget *parent,
                     std::function<void()> saveNotice, std::function<void(const QString &)> printedNotice)
{
    // The form lives until the report is done, and goes also when the report fails.
    auto form = std::make_unique<Tfprinterset>(parent);
    form->saveNotice = std::move(saveNotice);
    // The dialog blocks until it is closed, and the results read below come from its logic, so the
    // form must still exist then. Any result other than Yes or Ok ends the command without a
    // report.
    const int result = form->showModal();
    if (result != mr::Yes && result != mr::Ok)
        return;
    ReportContext ctx;
    ctx.PrintCheck = PrintCheck;
    ctx.Fontmei = form->logic().reportFont();
    ctx.ShiftRight = form->logic().shiftRight();
    ctx.ShiftDown = form->logic().shiftDown();
    ctx.Glyph = Glyph;
    const QString printed = MakePreviewPL(result == mr::Yes ? 0 : 1, Doc, ctx, parent);
    // Building the report works on the context's image, so it is handed back to the caller, even
    // when the preview was closed without printing.
    Glyph = ctx.Glyph;
    if (!printed.isEmpty() && printedNotice)
        printedNotice(printed);
}

} // namespace zv::reports::forms
