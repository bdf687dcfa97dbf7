/*
 * Holds two small wizard pages, one for choosing which densities the calculation uses and one for
 * the modifier content, with two helpers for their common widgets. Each page loads its logic from
 * the design on show and writes it back through a store function shared by the next button and the
 * keep-changes prompt. The density page also writes at once when another rule is picked. Its table
 * is a view on the logic's grid, whereas the modifier page copies its text between the edit box
 * and the logic by hand.
 */
#include "mainwindow/forms/step23_densitymodifierforms.h"

#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

namespace {

// The size grip is turned off because both forms using this bar have a fixed size.
QStatusBar *newStatusBar(QWidget *parent)
{
    auto *statusBar1 = new QStatusBar(parent);
    statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1->setSizeGripEnabled(false);
    return statusBar1;
}

QPushButton *newButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TfSaiyoMitsudo::TfSaiyoMitsudo(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("fSaiyoMitsudo"));
    setWindowTitle(QStringLiteral("計算に用いる材料の密度"));

    auto *box = new QGroupBox(QStringLiteral("吸水率が１．５％を超える場合の採用条件"), this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto *boxLayout = new QVBoxLayout(box);
    m_radioGroup1 = new QButtonGroup(this);
    const QStringList items = SaiyoMitsudoLogic::RuleItems();
    // The button id is the item's index in RuleItems() and is what the logic takes as the rule, so
    // the order of that list must match the rule numbers.
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(items[i], box);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        m_radioGroup1->addButton(item, i);
        boxLayout->addWidget(item);
    }
    // Looks up id 0 without a null check, so RuleItems() must return at least one item.
    m_radioGroup1->button(0)->setChecked(true); // the form's own default until shown

    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_logic.SS1().setDefaultRowHeight(18);
    m_ss1->setGrid(&m_logic.SS1());

    QStatusBar *statusBar1 = newStatusBar(this);
    QPushButton *bitBtn1 = newButton(QStringLiteral("< 戻る"), QStringLiteral("BitBtn1"), this);
    QPushButton *bitBtn2 = newButton(QStringLiteral("次へ >"), QStringLiteral("BitBtn2"), this);

    // Only the user's choice stores (a click, or the arrow keys, which click); showing
    // the design's rule does not.
    connect(m_radioGroup1, &QButtonGroup::idClicked, this, [this](int id) {
        document::TLumivex *doc = currentDoc();
        // A click on the item already selected emits idClicked again; comparing with the current
        // rule keeps that from storing anything.
        if (!doc || id == m_logic.rule())
            return;
        m_logic.RuleChosen(id, *doc);
    });
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        if (document::TLumivex *doc = currentDoc())
            m_logic.CopyFromForm(*doc);
    };
    // Precedes the binding of the Ok result so that the store runs before the close.
    connect(bitBtn2, &QPushButton::clicked, this, store);
    setKeepChanges(store);
    bindModalResult(bitBtn1, platform::modalresult::Yes);
    bindModalResult(bitBtn2, platform::modalresult::Ok);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn1);
    buttons->addWidget(bitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(m_ss1, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar1);
    setFixedSize(456, 397); // fixed border
}

// The base class would delete the view only after m_logic, a member, is already gone.
TfSaiyoMitsudo::~TfSaiyoMitsudo()
{
    // The view goes before the grid it shows, which the logic owns.
    delete m_ss1;
}

void TfSaiyoMitsudo::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    if (const document::TLumivex *doc = currentDoc())
        m_logic.CopyToForm(*doc);
    // Runs even without a design, so the buttons then match whatever rule the logic holds and no
    // longer the default set in the constructor.
    showRule();
    if (!m_logic.notice().isEmpty())
        platform::showInformation(m_logic.notice());
}

// Sets every button from the logic's rule. setChecked() does not emit idClicked, so the storing
// handler stays quiet.
void TfSaiyoMitsudo::showRule()
{
    // A negative rule selects no item, which an exclusive group allows only while it
    // is not exclusive.
    m_radioGroup1->setExclusive(false);
    // With rule 1 only the button with id 1 ends up checked; with rule -1 no id matches and all
    // are cleared. In exclusive mode Qt would ignore the unchecking of the selected button.
    for (QAbstractButton *item : m_radioGroup1->buttons())
        item->setChecked(m_radioGroup1->id(item) == m_logic.rule());
    // Restored so that the user's next click again clears the other items.
    m_radioGroup1->setExclusive(true);
}

// No destructor is needed for this form: it has no grid view, so no child widget is given a
// pointer into m_logic.
TfKaishitsuzaiKonnyuritsu::TfKaishitsuzaiKonnyuritsu(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("fKaishitsuzaiKonnyuritsu"));
    setWindowTitle(QStringLiteral("改質剤混入率"));

    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    // Keeps an input method from composing text in this box, so keys arrive directly.
    m_edit1->setAttribute(Qt::WA_InputMethodEnabled, false);

    QStatusBar *statusBar1 = newStatusBar(this);
    QPushButton *bitBtn1 = newButton(QStringLiteral("<　戻る"), QStringLiteral("BitBtn1"), this);
    QPushButton *bitBtn2 = newButton(QStringLiteral("次へ >"), QStringLiteral("BitBtn2"), this);

    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        document::TLumivex *doc = currentDoc();
        if (!doc)
            return;
        // The logic learns the typed text only here; nothing follows the box while the user types,
        // so this must precede CopyFromForm().
        m_logic.setEdit1(m_edit1->text());
        m_logic.CopyFromForm(*doc);
    };
    // The button and its store are handed over together, which is why no Ok result is bound to
    // bitBtn2 below.
    bindNext(bitBtn2, store);
    setKeepChanges(store);
    bindModalResult(bitBtn1, platform::modalresult::Yes);

    auto *input = new QHBoxLayout;
    input->addWidget(new QLabel(QStringLiteral("バインダーに対しての改質剤混入率＝"), this));
    input->addWidget(m_edit1);
    input->addWidget(new QLabel(QStringLiteral("％"), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn1);
    buttons->addWidget(bitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(input);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(statusBar1);
    setFixedSize(413, 142); // fixed border
}

void TfKaishitsuzaiKonnyuritsu::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    // Cleared first so that text from an earlier showing does not remain when there is no design.
    m_edit1->clear();
    if (const document::TLumivex *doc = currentDoc()) {
        m_logic.CopyToForm(*doc);
        m_edit1->setText(m_logic.Edit1());
    }
}

} // namespace zv::mainwindow::forms
