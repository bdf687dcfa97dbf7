#pragma once

#include "labtests/marshallsheet.h"
#include "platform/forms/modalform.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::labtests::forms {

// The part the density sheet and the Marshall sheets share: the header boxes (binder
// density, proving-ring factor, blows, test temperature, tester and the temperature
// grid SS2), the check boxes and the button row.  Each sheet places the layouts and adds
// what is its own.
struct MarshallHeaderWidgets {
    QLineEdit *edit1 = nullptr;
    QLineEdit *edit2 = nullptr;
    QLabel *sourceA = nullptr;      // where the binder density comes from
    QLabel *sourceB = nullptr;      // where the proving-ring factor comes from
    QLabel *factorNotice = nullptr; // what is not computed for want of A or B; hidden while both serve
    QLineEdit *edit3 = nullptr;
    QLineEdit *edit4 = nullptr;
    platform::forms::DropDownComboBox *comboBox1 = nullptr;
    QPushButton *tester = nullptr;
    platform::forms::StringGridView *ss2 = nullptr;
    QGroupBox *volumeGroup = nullptr;
    platform::forms::FormCheckBox *checkBox1 = nullptr;
    platform::forms::FormCheckBox *checkBox2 = nullptr;
    platform::forms::FormCheckBox *checkBox3 = nullptr;

    QGridLayout *headerGrid = nullptr; // the boxes and the tester
    QVBoxLayout *tempGrid = nullptr;   // SS2 under its caption
    QVBoxLayout *checks = nullptr;     // the check boxes

    // Shows the header and the check boxes.
    void show(const MarshallHeader &header, bool check1, bool check2, bool check3) const;
    // Fills the tester list just before it drops down, keeping the typed text.
    void fillTesterItems(const QStringList &items) const;
    // The header's top row: the boxes on the left, and on the right the temperature grid
    // with the check boxes (and what the form added to them) under it, so that the sheet
    // is no wider than a screen of 1024 pixels.
    QHBoxLayout *topRow() const;
};

// Builds the header on form, SS2 showing the header's grid.  The caliper choice
// (CheckBox1 in GroupBox1) is never shown; CheckBox3's caption is the sheet's own.  The
// binder density and the proving-ring factor (Edit1, Edit2) take no typing: the design
// keeps neither, and the sheets compute with the design's
// (MarshallHeader::CopyFactorsToForm).  They look read-only (the window's colour, not a
// box's white), a note beside each says where its value comes from, and a red line
// under the tester tells when the binder density or the factor cannot be used
// (MarshallHeader::notice).
MarshallHeaderWidgets buildMarshallHeader(QWidget *form, MarshallHeader &header, const QString &checkBox3Caption);

// The button row "再計算", "ｼﾐｭﾚｰｼｮﾝ1", "シミュレーション2" … "＜戻る", "次へ＞".
struct MarshallButtonRow {
    QPushButton *back = nullptr;
    QPushButton *next = nullptr;
    QPushButton *recalc = nullptr;
    QPushButton *sim1 = nullptr;
    QPushButton *sim2 = nullptr;
    QHBoxLayout *layout = nullptr;
};

MarshallButtonRow buildMarshallButtons(QWidget *form);

// Lets the user choose the tester from the name list; true when one was chosen.
bool chooseMarshallTester(QWidget *parent, MarshallHeader &header);

// Binds the boxes, the test grid SS1 and the buttons to the sheet's logic (the
// density or the Marshall sheet logic, which share these members).  While refreshing
// is set (the form is copying the logic into the boxes) the boxes write nothing back.
// refresh is the form's own, called after the tester was chosen.
template <class Logic, class Refresh>
void bindMarshallSheet(platform::forms::ModalForm *form, Logic &logic, const MarshallHeaderWidgets &w,
                       platform::forms::StringGridView *ss1, const MarshallButtonRow &buttons, const bool &refreshing,
                       Refresh refresh)
{
    using platform::forms::DropDownComboBox;
    using platform::forms::FormCheckBox;
    using platform::forms::StringGridView;
    namespace mr = platform::modalresult;

    // The lambdas outlive this call: they hold the form's logic and flag by pointer.
    Logic *const l = &logic;
    const bool *const busy = &refreshing;

    // Boxes into the logic.
    const auto bind = [form, l, busy](QLineEdit *e, QString MarshallHeader::*field) {
        QObject::connect(e, &QLineEdit::textChanged, form, [l, busy, field](const QString &t) {
            if (!*busy)
                l->header().*field = t;
        });
    };
    // The binder density and the proving-ring factor only show the design's values
    // (buildMarshallHeader): nothing of theirs goes back to the logic.
    bind(w.edit3, &MarshallHeader::Edit3);
    bind(w.edit4, &MarshallHeader::Edit4);
    QObject::connect(w.comboBox1, &QComboBox::editTextChanged, form, [l, busy](const QString &t) {
        if (!*busy)
            l->header().ComboBox1 = t;
    });
    QObject::connect(w.comboBox1, &DropDownComboBox::aboutToDropDown, form,
                     [l, w] { w.fillTesterItems(l->testerItems()); });
    QObject::connect(w.tester, &QPushButton::clicked, form, [form, l, refresh] {
        if (chooseMarshallTester(form, l->header()))
            refresh();
    });
    QObject::connect(w.checkBox1, &FormCheckBox::changed, form, [l, busy](bool on) {
        if (!*busy)
            l->checkBox1Ticked(on);
    });
    QObject::connect(w.checkBox2, &FormCheckBox::changed, form, [l, busy](bool on) {
        if (!*busy)
            l->setCheckBox2(on);
    });
    QObject::connect(w.checkBox3, &FormCheckBox::changed, form, [l, busy](bool on) {
        if (!*busy)
            l->setCheckBox3(on);
    });

    // Grid events.
    QObject::connect(ss1, &StringGridView::enterPressed, form, [l] { l->enterPressed(); });
    QObject::connect(ss1, &StringGridView::cellClicked, form, [ss1] { ss1->switchInputMethodOff(); });
    QObject::connect(ss1, &StringGridView::clipboardCommandDone, form, [l](StringGridView::ClipboardCommand c) {
        using C = StringGridView::ClipboardCommand;
        using G = typename Logic::GridCommand;
        l->gridCommandDone(c == C::Copy ? G::Copy : c == C::Cut ? G::Cut : c == C::Paste ? G::Paste : G::Delete);
    });
    StringGridView *ss2 = w.ss2;
    QObject::connect(ss2, &StringGridView::cellClicked, form, [ss2] { ss2->switchInputMethodOff(); });

    // Buttons; "次へ＞" hands the boxes to the logic before it closes the form.
    QObject::connect(buttons.recalc, &QPushButton::clicked, form, [l] { l->recalcCommand(); });
    QObject::connect(buttons.sim1, &QPushButton::clicked, form, [l] { l->simulation1Command(); });
    QObject::connect(buttons.sim2, &QPushButton::clicked, form, [l] { l->simulation2Command(); });
    QObject::connect(buttons.next, &QPushButton::clicked, form, [l] { l->nextCommand(); });
    form->setKeepChanges([l] { l->nextCommand(); });
    form->bindModalResult(buttons.next, mr::Ok);
    form->bindModalResult(buttons.back, mr::Yes);
    QObject::connect(form, &QDialog::finished, form, [l] { l->formClosed(); });
}

} // namespace zv::labtests::forms
