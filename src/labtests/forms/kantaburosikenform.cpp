/*
 * Builds the Cantabro test sheet and keeps its widgets in step with a KantaburoSikenLogic. Text
 * typed in a box goes straight into a logic field, while button, page and grid events become calls
 * on the logic. In the other direction the logic's changed signal runs refresh(), which copies the
 * whole state back into the widgets, with m_refreshing raised so that the copy is not taken for
 * typing. A session is bracketed by formShown() when the sheet is shown and formClosed() when the
 * dialog finishes, so mode, number and caption have to be set before showing.
 * RunTeionKantaburoSiken() does this for the decided mix.
 */
#include "labtests/forms/kantaburosikenform.h"

#include "document/designsession.h"
#include "document/forms/shimeiform.h"
#include "document/lumivex.h"
#include "labtests/forms/memolines.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::labtests::forms {

using platform::forms::DropDownComboBox;
using platform::forms::namedButton;
using platform::forms::namedEdit;
using platform::forms::StepSpinBox;
using platform::forms::StringGridView;
namespace mr = platform::modalresult;

namespace {

// The text may be typed freely, and NoInsert keeps what was typed out of the drop-down list, whose
// entries come from fillItems() alone.
DropDownComboBox *comboBox(QWidget *parent, const char *name)
{
    auto *c = new DropDownComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(140);
    return c;
}

// Fills a combo box's list just before it drops down, keeping its text.
void fillItems(DropDownComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    // clear() empties the edit text and adding to an empty box can select the first entry.
    // Unblocked, each step would emit editTextChanged and overwrite the logic's field with text
    // the user never chose.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

} // namespace

TFormHaisuiseiKantaburoSiken::TFormHaisuiseiKantaburoSiken(QWidget *parent)
    : TFormHaisuiseiKantaburoSiken(nullptr, parent)
{}

TFormHaisuiseiKantaburoSiken::TFormHaisuiseiKantaburoSiken(document::TLumivex *doc, QWidget *parent)
    : ModalForm(parent), m_logic(doc)
{
    setObjectName(QStringLiteral("FormHaisuiseiKantaburoSiken"));
    resize(654, 623);

    // Header.
    m_edit1 = namedEdit(this, "Edit1", 90);
    m_comboBox1 = comboBox(this, "ComboBox1");
    QPushButton *tester = namedButton(this, "BitBtn8", QStringLiteral("試験者"));
    m_comboBox2 = comboBox(this, "ComboBox2");
    m_edit2 = namedEdit(this, "Edit2", 50);
    m_edit3 = namedEdit(this, "Edit3", 50);
    m_edit4 = namedEdit(this, "Edit4", 50);
    // Qt's default tab order follows creation order, so Edit9 is created ahead of Edit8 to match
    // their places in rows 3 and 4 of the header.
    m_edit9 = namedEdit(this, "Edit9", 50);
    m_edit8 = namedEdit(this, "Edit8", 50);
    m_edit5 = namedEdit(this, "Edit5", 160);
    m_label8 = new QLabel(QStringLiteral("供試体養生温度"), this);
    m_label8->setObjectName(QStringLiteral("Label8"));
    // Kept as a member, unlike the other unit labels, because refresh() hides it together with
    // Edit8 and its caption.
    m_label8Unit = new QLabel(QStringLiteral("℃"), this);
    auto *label7 = new QLabel(QStringLiteral("転圧回数"), this);
    label7->setObjectName(QStringLiteral("Label7"));

    auto *header = new QGridLayout;
    // Puts a box and its unit side by side. When unitLabel is given, unit is ignored and the
    // caller keeps a pointer to the label; otherwise a new label is made from unit.
    const auto unitRow = [this](QLineEdit *e, const QString &unit, QLabel *unitLabel = nullptr) {
        auto *row = new QHBoxLayout;
        row->addWidget(e);
        row->addWidget(unitLabel ? unitLabel : new QLabel(unit, this));
        row->addStretch();
        return row;
    };
    header->addWidget(new QLabel(QStringLiteral("試験年月日"), this), 0, 0);
    header->addWidget(m_edit1, 0, 1);
    auto *testerRow = new QHBoxLayout;
    testerRow->addWidget(tester);
    testerRow->addWidget(m_comboBox1);
    header->addLayout(testerRow, 0, 2, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("バインダー名"), this), 1, 0);
    header->addWidget(m_comboBox2, 1, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("ﾊﾞｲﾝﾀﾞ加熱温度"), this), 2, 0);
    header->addLayout(unitRow(m_edit2, QStringLiteral("℃")), 2, 1);
    header->addWidget(new QLabel(QStringLiteral("混合温度"), this), 2, 2);
    header->addLayout(unitRow(m_edit3, QStringLiteral("℃")), 2, 3);
    header->addWidget(new QLabel(QStringLiteral("回転数"), this), 3, 0);
    header->addLayout(unitRow(m_edit4, QStringLiteral("回")), 3, 1);
    header->addWidget(label7, 3, 2);
    header->addLayout(unitRow(m_edit9, QStringLiteral("回")), 3, 3);
    header->addWidget(m_label8, 4, 0);
    header->addLayout(unitRow(m_edit8, QString(), m_label8Unit), 4, 1);
    header->addWidget(new QLabel(QStringLiteral("用途"), this), 4, 2);
    header->addWidget(m_edit5, 4, 3);

    // Style, never shown: style "２" is always in force.
    m_radioGroup1 = new QGroupBox(QStringLiteral("様式"), this);
    m_radioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_styleButtons = new QButtonGroup(this);
    auto *styleLayout = new QHBoxLayout(m_radioGroup1);
    // The button ids are zero-based while the captions start at one: RadioGroup1 == 1 in the logic
    // checks the button "２".
    for (int i = 0; i < 2; ++i) {
        auto *radio = new QRadioButton(i == 0 ? QStringLiteral("１") : QStringLiteral("２"), m_radioGroup1);
        m_styleButtons->addButton(radio, i);
        styleLayout->addWidget(radio);
    }
    // An explicit hide() outlasts the showing of the parent, so the group stays hidden although
    // refresh() goes on checking its buttons.
    m_radioGroup1->hide();

    // The minimum binder content, never shown.
    auto *label15 = new QLabel(QStringLiteral("最少バインダー量"), this);
    label15->setObjectName(QStringLiteral("Label15"));
    label15->hide();
    // Bound to the logic and refreshed like the visible boxes, so the value is carried along even
    // though it cannot be edited here.
    m_edit7 = namedEdit(this, "Edit7", 50);
    m_edit7->hide();

    // Page box and buttons.
    auto *pageGroup = new QGroupBox(QStringLiteral("ページ"), this);
    pageGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_upDown1 = new StepSpinBox(pageGroup);
    m_upDown1->setObjectName(QStringLiteral("UpDown1"));
    m_upDown1->setRange(1, kantaburo::PageCount);
    m_upDown1->setValue(1);
    (new QHBoxLayout(pageGroup))->addWidget(m_upDown1);
    QPushButton *back = namedButton(this, "BitBtn6", QStringLiteral("＜戻る"));
    QPushButton *simulation = namedButton(this, "BitBtn7", QStringLiteral("シミュレーション"));
    QPushButton *next = namedButton(this, "BitBtn1", QStringLiteral("次へ＞"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(simulation);
    buttons->addWidget(next);
    buttons->addWidget(pageGroup);
    buttons->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(header);
    top->addStretch();
    top->addLayout(buttons);

    // The column labels of style "２".
    auto *labels = new QHBoxLayout;
    labels->addSpacing(95);
    const QString texts[8] = {QStringLiteral("供試体寸法"), QStringLiteral("①"), QStringLiteral("②"),
                              QStringLiteral("③"),          QStringLiteral("④"), QStringLiteral("⑤"),
                              QStringLiteral("⑥"),          QStringLiteral("⑦")};
    for (int i = 0; i < 8; ++i) {
        // The object names count from one: index 0 is StaticText1, the specimen size, and index 7
        // is StaticText8, the column "⑦". refresh() shows or hides all eight together.
        m_staticTexts[std::size_t(i)] = new QLabel(texts[i], this);
        m_staticTexts[std::size_t(i)]->setObjectName(QStringLiteral("StaticText%1").arg(i + 1));
        labels->addWidget(m_staticTexts[std::size_t(i)]);
    }
    labels->addStretch();

    // Test grid.
    m_ss1 = new StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    // The view works on the logic's own grid through a pointer, so it must not outlive m_logic;
    // the destructor sees to that.
    m_ss1->setGrid(&m_logic.SS1());
    m_ss1->setRangeSelect(true);
    m_ss1->setClipboardShortcuts(true);
    m_ss1->addClipboardCommandsToPopup({StringGridView::ClipboardCommand::Copy, StringGridView::ClipboardCommand::Cut,
                                        StringGridView::ClipboardCommand::Paste,
                                        StringGridView::ClipboardCommand::Delete});

    // Remark panel (trial gradations only) with the chart's buttons, never shown.
    m_lowerPanel = new QWidget(this);
    m_lowerPanel->setObjectName(QStringLiteral("Panel2"));
    m_memo1 = new QPlainTextEdit(m_lowerPanel);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setFixedHeight(56);
    auto *lower = new QVBoxLayout(m_lowerPanel);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(new QLabel(QStringLiteral("【備考】"), m_lowerPanel));
    lower->addWidget(m_memo1);
    struct Tangent {
        const char *name;
        const char *caption;
        int point;
    };
    // The point numbers do not follow the button order: BitBtn2 sets the middle point 1, BitBtn3
    // point 0 and BitBtn4 point 2.
    const Tangent tangents[] = {
        {"BitBtn2", "交点の設定", 1}, {"BitBtn3", "接線1の設定", 0}, {"BitBtn4", "接線2の設定", 2}};
    for (const Tangent &t : tangents) {
        QPushButton *b = namedButton(m_lowerPanel, t.name, QString::fromUtf8(t.caption));
        b->hide();
        // The point is captured by value because t and the table are local to the constructor and
        // are gone when a click arrives.
        connect(b, &QPushButton::clicked, this, [this, p = t.point] { m_logic.tangentCommand(p); });
    }
    QPushButton *clearTangents = namedButton(m_lowerPanel, "BitBtn5", QStringLiteral("接線のクリア"));
    clearTangents->hide();
    connect(clearTangents, &QPushButton::clicked, this, [this] { m_logic.clearTangentsCommand(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(labels);
    // The grid has the only stretch factor here, so it takes the height left over when showEvent()
    // resizes the form.
    layout->addWidget(m_ss1, 1);
    layout->addWidget(m_lowerPanel);

    // Boxes into the logic.
    const auto bind = [this](QLineEdit *e, QString KantaburoSikenLogic::*field) {
        connect(e, &QLineEdit::textChanged, this, [this, field](const QString &t) {
            if (!m_refreshing)
                m_logic.*field = t;
        });
    };
    bind(m_edit1, &KantaburoSikenLogic::Edit1);
    bind(m_edit2, &KantaburoSikenLogic::Edit2);
    bind(m_edit3, &KantaburoSikenLogic::Edit3);
    bind(m_edit4, &KantaburoSikenLogic::Edit4);
    bind(m_edit5, &KantaburoSikenLogic::Edit5);
    bind(m_edit7, &KantaburoSikenLogic::Edit7);
    bind(m_edit8, &KantaburoSikenLogic::Edit8);
    bind(m_edit9, &KantaburoSikenLogic::Edit9);
    // editTextChanged covers both typing and picking from the list, since a picked entry also
    // becomes the edit text.
    connect(m_comboBox1, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (!m_refreshing)
            m_logic.ComboBox1 = t;
    });
    connect(m_comboBox2, &QComboBox::editTextChanged, this, [this](const QString &t) {
        if (!m_refreshing)
            m_logic.ComboBox2 = t;
    });
    connect(m_comboBox1, &DropDownComboBox::aboutToDropDown, this,
            [this] { fillItems(m_comboBox1, m_logic.testerItems()); });
    connect(m_comboBox2, &DropDownComboBox::aboutToDropDown, this,
            [this] { fillItems(m_comboBox2, m_logic.binderItems()); });
    connect(tester, &QPushButton::clicked, this, &TFormHaisuiseiKantaburoSiken::chooseTester);
    connect(m_memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_refreshing)
            m_logic.Memo1 = memoLines(*m_memo1);
    });
    // idClicked comes from clicks, not from setChecked(), so the check made in refresh() does not
    // call styleChanged().
    connect(m_styleButtons, &QButtonGroup::idClicked, this, [this](int id) { m_logic.styleChanged(id); });
    // The logic must take the new page before topRow() is read. The scrolling is done here because
    // refresh() does not touch the grid view.
    connect(m_upDown1, &StepSpinBox::arrowStepped, this, [this](int page) {
        m_logic.pageChanged(page);
        m_ss1->setTopRow(m_logic.topRow());
    });

    // Grid events.
    connect(m_ss1, &StringGridView::editCommitted, this, [this] { m_logic.editingDone(); });
    connect(m_ss1, &StringGridView::enterPressed, this, [this] { m_logic.enterPressed(); });
    connect(m_ss1, &StringGridView::cellClicked, this, [this] { m_ss1->switchInputMethodOff(); });
    connect(m_ss1, &StringGridView::clipboardCommandDone, this, [this](StringGridView::ClipboardCommand c) {
        using C = StringGridView::ClipboardCommand;
        using G = KantaburoSikenLogic::GridCommand;
        // Translates the view's command into the logic's own enum. Delete is the fallback, so a
        // further clipboard command added to the view's menu would arrive as Delete unless it is
        // given a case here.
        m_logic.gridCommandDone(c == C::Copy ? G::Copy : c == C::Cut ? G::Cut : c == C::Paste ? G::Paste : G::Delete);
    });

    connect(simulation, &QPushButton::clicked, this, [this] { m_logic.simulationCommand(); });
    // Qt calls the slots of a signal in connection order, so this has to stay ahead of
    // bindModalResult(): the logic then handles the step before anything that is hooked to the
    // same click later.
    connect(next, &QPushButton::clicked, this, [this] { m_logic.nextCommand(); });
    setKeepChanges([this] { m_logic.nextCommand(); });
    bindModalResult(next, mr::Ok);
    bindModalResult(back, mr::Yes);
    // QDialog emits finished for every result, so formClosed() runs after "次へ＞", after "＜戻る" and
    // when the window is simply closed.
    connect(this, &QDialog::finished, this, [this] { m_logic.formClosed(); });

    connect(&m_logic, &KantaburoSikenLogic::changed, this, &TFormHaisuiseiKantaburoSiken::refresh);
    // Anything the logic emitted while it was being constructed came before the connection above,
    // so the first fill is made by hand.
    refresh();
}

// Members are destroyed before the QWidget base deletes its children, so left to itself the view
// would outlast m_logic and its grid. Deleting a child takes it off its parent's list, so it is
// not deleted twice.
TFormHaisuiseiKantaburoSiken::~TFormHaisuiseiKantaburoSiken()
{
    // The view goes before the grid it shows, which the logic owns.
    delete m_ss1;
}

void TFormHaisuiseiKantaburoSiken::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. They must not start the sheet again, so only a show made by the program goes on.
    ModalForm::showEvent(event);
    if (event->spontaneous())
        return;
    // The order matters: the height is asked for once formShown() has run, and the form is placed
    // only when it has its final size.
    m_logic.formShown();
    resize(width(), m_logic.formHeight());
    platform::forms::placeTopRightOf(this, document::session().mainWindowFrame);
}

void TFormHaisuiseiKantaburoSiken::refresh()
{
    m_refreshing = true;
    m_edit1->setText(m_logic.Edit1);
    m_edit2->setText(m_logic.Edit2);
    m_edit3->setText(m_logic.Edit3);
    m_edit4->setText(m_logic.Edit4);
    m_edit5->setText(m_logic.Edit5);
    m_edit7->setText(m_logic.Edit7);
    m_edit8->setText(m_logic.Edit8);
    m_edit9->setText(m_logic.Edit9);
    m_comboBox1->setEditText(m_logic.ComboBox1);
    m_comboBox2->setEditText(m_logic.ComboBox2);
    setMemoLines(*m_memo1, m_logic.Memo1);
    // button() returns null for an id outside the group, such as -1, and the current choice is
    // then left alone.
    if (QAbstractButton *b = m_styleButtons->button(m_logic.RadioGroup1))
        b->setChecked(true);
    m_label8->setVisible(m_logic.edit8Visible());
    m_label8Unit->setVisible(m_logic.edit8Visible());
    m_edit8->setVisible(m_logic.edit8Visible());
    for (QLabel *label : m_staticTexts)
        label->setVisible(m_logic.styleTwo());
    m_lowerPanel->setVisible(m_logic.lowerPanelVisible());
    {
        // With signals blocked, showing the logic's page cannot be mistaken for an arrow step and
        // sent back to pageChanged().
        const QSignalBlocker block(m_upDown1);
        m_upDown1->setValue(m_logic.page());
    }
    setWindowTitle(m_logic.caption());
    m_refreshing = false;
}

// Only OK takes over the name; any other result leaves the tester as it was. Setting ComboBox1
// directly emits nothing, hence the explicit refresh(). It loses no typing, because the boxes have
// already stored their text in the logic.
void TFormHaisuiseiKantaburoSiken::chooseTester()
{
    document::forms::TfShimei form(this);
    if (form.showModal() == mr::Ok) {
        m_logic.ComboBox1 = form.nameBoxText();
        refresh();
    }
}

int RunTeionKantaburoSiken(document::TLumivex *doc, QWidget *parent)
{
    TFormHaisuiseiKantaburoSiken form(doc, parent);
    KantaburoSikenLogic &sheet = form.logic();
    // Taken from the sheet and not from the argument, which may be null when the session's open
    // design is meant.
    document::TLumivex &d = sheet.doc();
    d.IHaigosekkei.TeionKantaburoSiken.Yousiki = 1;
    // The two Teion flags differ: the sheet's is always set here and selects the decided-mix mode,
    // while the design's only picks the caption. With d.Teion false the sheet still runs in this
    // mode, under "カンタブロ試験".
    sheet.Teion = true;
    sheet.setCaption(d.Teion ? QStringLiteral("低温カンタブロ試験") : QStringLiteral("カンタブロ試験"));
    return form.showModal();
}

} // namespace zv::labtests::forms
