/*
 * Creates the header, check boxes and button row of a sheet, copies a MarshallHeader into them and
 * lets the tester be picked in a dialog. The builders return plain structs of pointers: the
 * widgets are children of the given form or of a box on it, while the layouts have no parent until
 * the form places them. A form builds the header, may add its own widgets to checks, takes topRow
 * and then calls show whenever its logic has changed. No signals are connected here;
 * bindMarshallSheet does that, and its handlers rely on the form's refreshing flag while show
 * runs.
 */
#include "labtests/forms/marshallheaderwidgets.h"

#include "document/forms/shimeiform.h"
#include "platform/forms/namedwidgets.h"

#include <QLabel>
#include <QSignalBlocker>

namespace zv::labtests::forms {

using platform::forms::DropDownComboBox;
using platform::forms::FormCheckBox;
using platform::forms::namedButton;
using platform::forms::namedEdit;
using platform::forms::StringGridView;

// The header has to outlive the returned ss2, which is pointed at the header's own grid rather
// than at a copy. The form must therefore delete ss2 before the header goes.
MarshallHeaderWidgets buildMarshallHeader(QWidget *form, MarshallHeader &header, const QString &checkBox3Caption)
{
    MarshallHeaderWidgets w;
    w.edit1 = namedEdit(form, "Edit1", 70);
    w.edit2 = namedEdit(form, "Edit2", 70);
    for (QLineEdit *shown : {w.edit1, w.edit2}) {
        shown->setReadOnly(true);
        // Clicked, the value can still be selected and copied; Tab and the form's first
        // focus pass them by.
        shown->setFocusPolicy(Qt::ClickFocus);
        shown->setStyleSheet(QStringLiteral("QLineEdit { background-color: palette(window); }"));
    }
    // Created empty because its text depends on the header's state and is set in show; the text of
    // sourceB needs no header object and is given at once.
    w.sourceA = new QLabel(form);
    w.sourceA->setObjectName(QStringLiteral("SourceA"));
    w.sourceB = new QLabel(MarshallHeader::sourceB(), form);
    w.sourceB->setObjectName(QStringLiteral("SourceB"));
    for (QLabel *source : {w.sourceA, w.sourceB})
        source->setStyleSheet(QStringLiteral("color: gray;"));
    w.factorNotice = new QLabel(form);
    w.factorNotice->setObjectName(QStringLiteral("FactorNotice"));
    w.factorNotice->setStyleSheet(QStringLiteral("color: red;"));
    w.factorNotice->setWordWrap(true);
    // Hidden explicitly, so that showing the form does not bring up an empty label; show makes it
    // visible once there is a notice.
    w.factorNotice->hide();
    w.edit3 = namedEdit(form, "Edit3", 50);
    w.edit4 = namedEdit(form, "Edit4", 70);
    w.comboBox1 = new DropDownComboBox(form);
    w.comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    w.comboBox1->setEditable(true);
    // A name typed and confirmed with Enter is not added to the list, whose items come from
    // fillTesterItems.
    w.comboBox1->setInsertPolicy(QComboBox::NoInsert);
    w.comboBox1->setMinimumWidth(140);
    w.tester = namedButton(form, "Button1", QStringLiteral("試験者"));
    w.ss2 = new StringGridView(form);
    w.ss2->setObjectName(QStringLiteral("SS2"));
    w.ss2->setGrid(&header.SS2());
    w.ss2->setFixedSize(250, 80);

    w.headerGrid = new QGridLayout;
    // Rows 0 and 1 hold two caption and value pairs, in columns 0 and 1 and in columns 2 and 3.
    // The tester row and the notice below them span the four columns.
    w.headerGrid->addWidget(new QLabel(QStringLiteral("アスファルトの密度 A="), form), 0, 0);
    auto *aRow = new QHBoxLayout;
    aRow->addWidget(w.edit1);
    aRow->addWidget(w.sourceA);
    aRow->addStretch();
    w.headerGrid->addLayout(aRow, 0, 1);
    w.headerGrid->addWidget(new QLabel(QStringLiteral("力計の係数"), form), 1, 0);
    auto *bRow = new QHBoxLayout;
    bRow->addWidget(new QLabel(QStringLiteral("B="), form));
    bRow->addWidget(w.edit2);
    bRow->addWidget(w.sourceB);
    bRow->addStretch();
    w.headerGrid->addLayout(bRow, 1, 1);
    w.headerGrid->addWidget(new QLabel(QStringLiteral("締固め回数"), form), 0, 2);
    auto *blowsRow = new QHBoxLayout;
    blowsRow->addWidget(w.edit3);
    blowsRow->addWidget(new QLabel(QStringLiteral("回"), form));
    w.headerGrid->addLayout(blowsRow, 0, 3);
    w.headerGrid->addWidget(new QLabel(QStringLiteral("試験温度"), form), 1, 2);
    auto *tempRow = new QHBoxLayout;
    tempRow->addWidget(w.edit4);
    tempRow->addWidget(new QLabel(QStringLiteral("℃"), form));
    tempRow->addWidget(new QLabel(QStringLiteral("(30～40分水浸)"), form));
    w.headerGrid->addLayout(tempRow, 1, 3);
    auto *testerRow = new QHBoxLayout;
    testerRow->addWidget(w.tester);
    testerRow->addWidget(w.comboBox1);
    w.headerGrid->addLayout(testerRow, 2, 0, 1, 4);
    w.headerGrid->addWidget(w.factorNotice, 3, 0, 1, 4);
    w.tempGrid = new QVBoxLayout;
    w.tempGrid->addWidget(new QLabel(QStringLiteral("混合及び締固め温度"), form));
    w.tempGrid->addWidget(w.ss2);

    w.volumeGroup = new QGroupBox(QStringLiteral("容積の求め方"), form);
    w.volumeGroup->setObjectName(QStringLiteral("GroupBox1"));
    w.checkBox1 = new FormCheckBox(QStringLiteral("ノギス法で求める"), w.volumeGroup);
    w.checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    (new QVBoxLayout(w.volumeGroup))->addWidget(w.checkBox1);
    // Hiding the group hides checkBox1 inside it, but the box still exists, so show can set it and
    // its signal can be bound.
    w.volumeGroup->hide();
    w.checkBox2 = new FormCheckBox(QStringLiteral("連続空隙率を求める"), form);
    w.checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    w.checkBox3 = new FormCheckBox(checkBox3Caption, form);
    w.checkBox3->setObjectName(QStringLiteral("CheckBox3"));
    w.checkBox3->setStyleSheet(QStringLiteral("color: red;"));
    w.checks = new QVBoxLayout;
    w.checks->addWidget(w.volumeGroup);
    w.checks->addWidget(w.checkBox2);
    w.checks->addWidget(w.checkBox3);
    return w;
}

// Setting the texts emits change signals and nothing is blocked here, so the caller must raise its
// refreshing flag first. Otherwise the bound handlers would write the values back while the copy
// is still under way.
void MarshallHeaderWidgets::show(const MarshallHeader &header, bool check1, bool check2, bool check3) const
{
    edit1->setText(header.Edit1);
    edit2->setText(header.Edit2);
    sourceA->setText(header.sourceA());
    edit1->setToolTip(QStringLiteral("%1を表示しています。ここでは変更できません。").arg(header.sourceA()));
    edit2->setToolTip(QStringLiteral("%1を表示しています。ここでは変更できません。").arg(MarshallHeader::sourceB()));
    const QString notice = header.notice();
    factorNotice->setText(notice);
    // Visibility follows the text: an empty notice hides the label, and its grid row then takes no
    // space.
    factorNotice->setVisible(!notice.isEmpty());
    edit3->setText(header.Edit3);
    edit4->setText(header.Edit4);
    comboBox1->setEditText(header.ComboBox1);
    checkBox1->setChecked(check1);
    checkBox2->setChecked(check2);
    checkBox3->setChecked(check3);
}

void MarshallHeaderWidgets::fillTesterItems(const QStringList &items) const
{
    // Refilling the list can replace the text in the edit field, so it is saved first and put back
    // last. A typed name that is not among the items survives the refill.
    const QString text = comboBox1->currentText();
    // Keeps editTextChanged quiet until the function returns. Without it the bound handler would
    // store the passing empty text of clear() as the tester.
    const QSignalBlocker block(comboBox1);
    comboBox1->clear();
    comboBox1->addItems(items);
    comboBox1->setEditText(text);
}

// Call it once per header: adding a layout gives it a parent, and Qt refuses to add one that
// already has a parent. The stretches keep the contents at the top left, and the caller must place
// the returned row in its own layout.
QHBoxLayout *MarshallHeaderWidgets::topRow() const
{
    auto *temperatures = new QVBoxLayout;
    temperatures->addLayout(tempGrid);
    temperatures->addLayout(checks);
    temperatures->addStretch();
    auto *header = new QVBoxLayout;
    header->addLayout(headerGrid);
    header->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(header);
    top->addLayout(temperatures);
    top->addStretch();
    return top;
}

// The object names do not follow the order on screen, which the addWidget calls set: recalculation
// and simulations on the left, then a stretch, then back and next on the right.
MarshallButtonRow buildMarshallButtons(QWidget *form)
{
    MarshallButtonRow b;
    b.back = namedButton(form, "BitBtn2", QStringLiteral("＜戻る"));
    b.next = namedButton(form, "BitBtn1", QStringLiteral("次へ＞"));
    b.recalc = namedButton(form, "BitBtn4", QStringLiteral("再計算"));
    b.sim1 = namedButton(form, "BitBtn3", QStringLiteral("ｼﾐｭﾚｰｼｮﾝ1"));
    b.sim2 = namedButton(form, "BitBtn5", QStringLiteral("シミュレーション2"));
    b.layout = new QHBoxLayout;
    b.layout->addWidget(b.recalc);
    b.layout->addWidget(b.sim1);
    b.layout->addWidget(b.sim2);
    b.layout->addStretch();
    b.layout->addWidget(b.back);
    b.layout->addWidget(b.next);
    return b;
}

// Writes the name into the header but touches no widget, so the caller has to refresh the boxes
// when this returns true. Any result other than Ok leaves the header as it was.
bool chooseMarshallTester(QWidget *parent, MarshallHeader &header)
{
    document::forms::TfShimei form(parent);
    if (form.showModal() != platform::modalresult::Ok)
        return false;
    header.ComboBox1 = form.nameBoxText();
    return true;
}

} // namespace zv::labtests::forms
