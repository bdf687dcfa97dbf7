/*
 * Builds the plant form and copies values between its controls and the public fields of its logic.
 * Each edit is written to the logic at once by a signal handler, and refresh() copies the other
 * way after the logic reports a change. The handlers are connected before the constructor's
 * closing refresh(), so the two sides agree from the start. The station grid is not copied at all:
 * the view works directly on the grid inside the logic, which is why it must be deleted first.
 */
#include "document/forms/plantform.h"

#include "platform/forms/formplacement.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zv::document::forms {

TfPlant::TfPlant(QWidget *parent) : MasterRegistrationForm(parent)
{
    setObjectName(QStringLiteral("fPlant"));
    setWindowTitle(QStringLiteral("プラントの登録"));
    setLogic(m_logic);
    createToolBar();
    addFileMenu(QStringLiteral("ファイル"), {QStringLiteral("新規"), QStringLiteral("開く"), QStringLiteral("保存"),
                                             QStringLiteral("削除"), QStringLiteral("閉じる")});

    m_standard = new platform::forms::FormCheckBox(QStringLiteral("標準のプラントにする"), this);
    m_standard->setObjectName(QStringLiteral("StandardCheckBox"));
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));

    auto *group = new QGroupBox(QStringLiteral("初期計量"), this);
    auto *fine = new QRadioButton(QStringLiteral("細骨計量"), group);
    fine->setObjectName(QStringLiteral("FineFirst"));
    auto *coarse = new QRadioButton(QStringLiteral("粗骨計量"), group);
    coarse->setObjectName(QStringLiteral("CoarseFirst"));
    auto *groupLayout = new QHBoxLayout(group); // two columns
    groupLayout->addWidget(fine);
    groupLayout->addWidget(coarse);
    m_firstWeighing = new QButtonGroup(this);
    // The ids are the values of firstWeighingIndex: 0 for fine aggregate first, 1 for coarse
    // first. TfKotsuzai numbers its coarse and fine buttons the other way round, so the two
    // indexes must not be mixed.
    m_firstWeighing->addButton(fine, 0);
    m_firstWeighing->addButton(coarse, 1);

    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_ss1->setClipboardShortcuts(true); // Ctrl+C, Ctrl+X, Ctrl+V
    m_logic.SS1().setColWidth(0, 60);
    m_logic.SS1().setColWidth(1, 140);
    m_logic.SS1().setColWidth(2, 140);
    m_ss1->setMinimumHeight(7 * m_logic.SS1().defaultRowHeight() + 6);
    m_ss1->setMinimumWidth(360);

    auto *registerButton = new QPushButton(QStringLiteral("登録"), this);
    registerButton->setObjectName(QStringLiteral("RegisterButton"));
    registerButton->setVisible(false);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("プラント名"), this), 0, 0);
    // The name box and the check box span columns 1 and 2 because column 2 holds the unit of the
    // batch mass.
    fields->addWidget(nameBox(), 0, 1, 1, 2);
    fields->addWidget(m_standard, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("バッチ計量値"), this), 2, 0);
    fields->addWidget(m_edit1, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Kg"), this), 2, 2);
    fields->addWidget(new QLabel(QStringLiteral("力計の係数"), this), 3, 0);
    fields->addWidget(m_edit2, 3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar());
    layout->addLayout(toolBar());
    layout->addLayout(fields);
    layout->addWidget(group);
    layout->addWidget(m_ss1);
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed border

    connect(m_edit1, &QLineEdit::textChanged, this, [this](const QString &t) { m_logic.batchText = t; });
    connect(m_edit2, &QLineEdit::textChanged, this, [this](const QString &t) { m_logic.rikikeiText = t; });
    connect(m_standard, &platform::forms::FormCheckBox::changed, this,
            [this](bool checked) { m_logic.standardChecked = checked; });
    // Switching the choice toggles two buttons, and the one being switched off reports its id as
    // well. Only the checked one counts: going from 0 to 1 must store 1, whatever the order of the
    // two signals.
    connect(m_firstWeighing, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            m_logic.firstWeighingIndex = id;
    });
    connect(registerButton, &QPushButton::clicked, this, [this] {
        // A false result leaves the form open with its contents, so the user can go on editing.
        if (m_logic.registerCommand())
            setModalResult(platform::modalresult::Ok);
    });

    refresh();
}

TfPlant::~TfPlant()
{
    delete m_ss1; // the view goes before the grid it shows, which the logic owns
}

void TfPlant::showEvent(QShowEvent *event)
{
    platform::forms::centreOnWorkArea(this);
    MasterRegistrationForm::showEvent(event);
}

// Runs at the end of the constructor and, through the frame's virtual call, whenever the logic
// emits changed. It writes to the controls without null checks, so they must exist by then.
void TfPlant::refresh()
{
    MasterRegistrationForm::refresh();
    m_edit1->setText(m_logic.batchText);
    m_edit2->setText(m_logic.rikikeiText);
    m_standard->setChecked(m_logic.standardChecked);
    const int index = m_logic.firstWeighingIndex;
    // button() returns null for an index that has no button, such as -1; the form then shows
    // neither choice.
    if (QAbstractButton *button = m_firstWeighing->button(index)) {
        button->setChecked(true);
    } else {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // both are cleared.
        m_firstWeighing->setExclusive(false);
        for (QAbstractButton *b : m_firstWeighing->buttons())
            b->setChecked(false);
        m_firstWeighing->setExclusive(true);
        m_logic.firstWeighingIndex = index;
    }
}

} // namespace zv::document::forms
