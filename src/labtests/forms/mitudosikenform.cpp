#include "labtests/forms/mitudosikenform.h"

#include "document/designsession.h"
#include "document/forms/shimeiform.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "platform/placement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::labtests::forms {

using platform::forms::DropDownComboBox;
using platform::forms::FormCheckBox;
using platform::forms::namedButton;
using platform::forms::namedEdit;
using platform::forms::StringGridView;
namespace mr = platform::modalresult;

TFormHaisuiseiMitudoSiken::TFormHaisuiseiMitudoSiken(document::TLumivex *doc, QWidget *parent)
    : ModalForm(parent), m_logic(doc)
{
    setObjectName(QStringLiteral("FormHaisuiseiMitudoSiken"));
    resize(1000, 700);

    // Header panel.
    m_edit1 = namedEdit(this, "Edit1", 70);
    m_edit2 = namedEdit(this, "Edit2", 70);
    m_edit3 = namedEdit(this, "Edit3", 50);
    m_edit4 = namedEdit(this, "Edit4", 70);
    m_comboBox1 = new DropDownComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setEditable(true);
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    m_comboBox1->setMinimumWidth(140);
    QPushButton *tester = namedButton(this, "Button1", QStringLiteral("試験者"));
    m_ss2 = new StringGridView(this);
    m_ss2->setObjectName(QStringLiteral("SS2"));
    m_ss2->setGrid(&m_logic.header().SS2());
    m_ss2->setFixedSize(250, 80);

    auto *headerGrid = new QGridLayout;
    headerGrid->addWidget(new QLabel(QStringLiteral("アスファルトの密度 A="), this), 0, 0);
    headerGrid->addWidget(m_edit1, 0, 1);
    headerGrid->addWidget(new QLabel(QStringLiteral("力計の係数"), this), 1, 0);
    auto *bRow = new QHBoxLayout;
    bRow->addWidget(new QLabel(QStringLiteral("B="), this));
    bRow->addWidget(m_edit2);
    headerGrid->addLayout(bRow, 1, 1);
    headerGrid->addWidget(new QLabel(QStringLiteral("締固め回数"), this), 0, 2);
    auto *blowsRow = new QHBoxLayout;
    blowsRow->addWidget(m_edit3);
    blowsRow->addWidget(new QLabel(QStringLiteral("回"), this));
    headerGrid->addLayout(blowsRow, 0, 3);
    headerGrid->addWidget(new QLabel(QStringLiteral("試験温度"), this), 1, 2);
    auto *tempRow = new QHBoxLayout;
    tempRow->addWidget(m_edit4);
    tempRow->addWidget(new QLabel(QStringLiteral("℃"), this));
    tempRow->addWidget(new QLabel(QStringLiteral("(30～40分水浸)"), this));
    headerGrid->addLayout(tempRow, 1, 3);
    auto *testerRow = new QHBoxLayout;
    testerRow->addWidget(tester);
    testerRow->addWidget(m_comboBox1);
    headerGrid->addLayout(testerRow, 2, 0, 1, 4);
    auto *tempGrid = new QVBoxLayout;
    tempGrid->addWidget(new QLabel(QStringLiteral("混合及び締固め温度"), this));
    tempGrid->addWidget(m_ss2);

    // Check boxes; the caliper choice is never shown and always ticked.
    m_volumeGroup = new QGroupBox(QStringLiteral("容積の求め方"), this);
    m_volumeGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_checkBox1 = new FormCheckBox(QStringLiteral("ノギス法で求める"), m_volumeGroup);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    (new QVBoxLayout(m_volumeGroup))->addWidget(m_checkBox1);
    m_volumeGroup->hide();
    m_checkBox2 = new FormCheckBox(QStringLiteral("連続空隙率を求める"), this);
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    m_checkBox3 = new FormCheckBox(QStringLiteral("密度試験データをカンタブロ試験に流用する"), this);
    m_checkBox3->setObjectName(QStringLiteral("CheckBox3"));
    m_checkBox3->setStyleSheet(QStringLiteral("color: red;"));
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_volumeGroup);
    checks->addWidget(m_checkBox2);
    checks->addWidget(m_checkBox3);

    auto *top = new QHBoxLayout;
    top->addLayout(headerGrid);
    top->addLayout(tempGrid);
    top->addLayout(checks);
    top->addStretch();

    // Test grid.
    m_ss1 = new StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_ss1->setRangeSelect(true);
    m_ss1->setClipboardShortcuts(true);
    m_ss1->addClipboardCommandsToPopup({StringGridView::ClipboardCommand::Copy, StringGridView::ClipboardCommand::Cut,
                                        StringGridView::ClipboardCommand::Paste,
                                        StringGridView::ClipboardCommand::Delete});

    // Buttons.
    QPushButton *back = namedButton(this, "BitBtn2", QStringLiteral("＜戻る"));
    QPushButton *next = namedButton(this, "BitBtn1", QStringLiteral("次へ＞"));
    QPushButton *recalc = namedButton(this, "BitBtn4", QStringLiteral("再計算"));
    QPushButton *sim1 = namedButton(this, "BitBtn3", QStringLiteral("ｼﾐｭﾚｰｼｮﾝ1"));
    QPushButton *sim2 = namedButton(this, "BitBtn5", QStringLiteral("シミュレーション2"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(recalc);
    buttons->addWidget(sim1);
    buttons->addWidget(sim2);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(next);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_ss1, 1);
    layout->addLayout(buttons);

    // Boxes into the logic.
    const auto bind = [this](QLineEdit *e, QString MarshallHeader::*field) {
        connect(e, &QLineEdit::textChanged, this, [this, field](const QString &t) {
            if (!m_refreshing)
                m_logic.header().*field = t;
        });
    };
    bind(m_edit1, &MarshallHeader::Edit1);
    bind(m_edit2, &MarshallHeader::Edit2);
    bind(m_edit3, &MarshallHeader::Edit3);
    bind(m_edit4, &MarshallHeader::Edit4);
    connect(m_comboBox1, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (!m_refreshing)
            m_logic.header().ComboBox1 = t;
    });
    connect(m_comboBox1, &DropDownComboBox::aboutToDropDown, this, &TFormHaisuiseiMitudoSiken::fillTesterItems);
    connect(tester, &QPushButton::clicked, this, &TFormHaisuiseiMitudoSiken::chooseTester);
    connect(m_checkBox1, &FormCheckBox::changed, this, [this](bool on) {
        if (!m_refreshing)
            m_logic.setCheckBox1(on);
    });
    connect(m_checkBox2, &FormCheckBox::changed, this, [this](bool on) {
        if (!m_refreshing)
            m_logic.setCheckBox2(on);
    });
    connect(m_checkBox3, &FormCheckBox::changed, this, [this](bool on) {
        if (!m_refreshing)
            m_logic.setCheckBox3(on);
    });

    // Grid events.
    connect(m_ss1, &StringGridView::enterPressed, this, [this] { m_logic.enterPressed(); });
    connect(m_ss1, &StringGridView::cellClicked, this, [this] { m_ss1->switchInputMethodOff(); });
    connect(m_ss1, &StringGridView::clipboardCommandDone, this, [this](StringGridView::ClipboardCommand c) {
        using C = StringGridView::ClipboardCommand;
        using G = MitudoSikenLogic::GridCommand;
        m_logic.gridCommandDone(c == C::Copy ? G::Copy : c == C::Cut ? G::Cut : c == C::Paste ? G::Paste : G::Delete);
    });
    connect(m_ss2, &StringGridView::cellClicked, this, [this] { m_ss2->switchInputMethodOff(); });

    connect(recalc, &QPushButton::clicked, this, [this] { m_logic.recalcCommand(); });
    connect(sim1, &QPushButton::clicked, this, [this] { m_logic.simulation1Command(); });
    connect(sim2, &QPushButton::clicked, this, [this] { m_logic.simulation2Command(); });
    connect(next, &QPushButton::clicked, this, [this] { m_logic.nextCommand(); });
    bindModalResult(next, mr::Ok);
    bindModalResult(back, mr::Yes);
    connect(this, &QDialog::finished, this, [this] { m_logic.formClosed(); });

    connect(&m_logic, &MitudoSikenLogic::changed, this, &TFormHaisuiseiMitudoSiken::refresh);
    refresh();
}

TFormHaisuiseiMitudoSiken::~TFormHaisuiseiMitudoSiken()
{
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    delete m_ss2;
}

void TFormHaisuiseiMitudoSiken::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    if (!event->spontaneous())
        m_logic.formShown();
}

bool TFormHaisuiseiMitudoSiken::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        const QRect mainFrame = document::session().mainWindowFrame;
        if (mainFrame.isValid())
            move(platform::levelWithTopOf(mainFrame, frameGeometry()));
        m_logic.formActivated();
    }
    return ModalForm::event(event);
}

void TFormHaisuiseiMitudoSiken::refresh()
{
    m_refreshing = true;
    const MarshallHeader &h = m_logic.header();
    m_edit1->setText(h.Edit1);
    m_edit2->setText(h.Edit2);
    m_edit3->setText(h.Edit3);
    m_edit4->setText(h.Edit4);
    m_comboBox1->setEditText(h.ComboBox1);
    m_checkBox1->setChecked(m_logic.CheckBox1());
    m_checkBox2->setChecked(m_logic.CheckBox2());
    m_checkBox3->setChecked(m_logic.CheckBox3());
    setWindowTitle(m_logic.caption());
    m_refreshing = false;
}

void TFormHaisuiseiMitudoSiken::chooseTester()
{
    document::forms::TfShimei form(this);
    if (form.showModal() == mr::Ok) {
        m_logic.header().ComboBox1 = form.nameBoxText();
        refresh();
    }
}

void TFormHaisuiseiMitudoSiken::fillTesterItems()
{
    const QString text = m_comboBox1->currentText();
    const QSignalBlocker block(m_comboBox1);
    m_comboBox1->clear();
    m_comboBox1->addItems(m_logic.testerItems());
    m_comboBox1->setEditText(text);
}

int RunDensityTest(int N, document::TLumivex *doc, QWidget *parent)
{
    TFormHaisuiseiMitudoSiken form(doc, parent);
    form.logic().Open(N);
    const int result = form.showModal();
    if (result == mr::Ok)
        form.logic().DensityTestSave(N);
    return result;
}

} // namespace zv::labtests::forms
