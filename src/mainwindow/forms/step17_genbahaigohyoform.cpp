/*
 * Shows the site mix table and its weighing order, and supplies the YES/No radio box. The cells
 * live in the grids of m_logic and the views are only given pointers to them, so no code here
 * copies results into widgets. On show, the design is loaded into the logic, the radio buttons are
 * set from it and Keisan() recomputes the tables. A later choice goes the other way: its handler
 * writes the button id into the logic first and then calls Keisan(). One store function serves
 * both the next button and the keep-changes prompt.
 */
#include "mainwindow/forms/step17_genbahaigohyoform.h"

#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

// The group parameter is an output: it receives a new button group owned by the box, so the
// pointer is good only as long as the box lives. No button is checked here; the caller does that.
QGroupBox *makeYesNoGroup(QWidget *parent, const QString &objectName, const QString &title, QButtonGroup *&group)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    group = new QButtonGroup(box);
    auto *layout = new QHBoxLayout(box);
    int id = 0;
    for (const QString &item : {QStringLiteral("YES"), QStringLiteral("No")}) {
        auto *button = new QRadioButton(item, box);
        button->setObjectName(objectName + QString::number(id));
        // The id is raised only after its use, so name and id agree: for "RadioGroup2", YES is
        // "RadioGroup20" with id 0 and No is "RadioGroup21" with id 1.
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    return box;
}

TFormHaisuiseiGenbaHaigoHyo::TFormHaisuiseiGenbaHaigoHyo(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiGenbaHaigoHyo"));
    setWindowTitle(QStringLiteral("現場配合表"));

    auto *label1 = new QLabel(QStringLiteral("現場配合表"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont font = label1->font();
    font.setPixelSize(16);
    label1->setFont(font);
    QGroupBox *group1 = makeYesNoGroup(this, QStringLiteral("RadioGroup1"), QStringLiteral("再生のみで累積"), m_radio1);
    group1->setVisible(false);
    QGroupBox *group2 = makeYesNoGroup(this, QStringLiteral("RadioGroup2"), QStringLiteral("ｱｽ+改質+添加"), m_radio2);

    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_ss2 = new platform::forms::StringGridView(this);
    m_ss2->setObjectName(QStringLiteral("SS2"));
    m_ss2->setGrid(&m_logic.SS2());
    m_ss2->setFixedWidth(60); // widened to its columns once the table is filled

    auto *bitBtn2 = new QPushButton(QStringLiteral("＜戻る"), this);
    bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *bitBtn1 = new QPushButton(QStringLiteral("次へ＞"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    connect(m_radio1, &QButtonGroup::idClicked, this, [this](int id) {
        m_logic.RadioGroup1 = id;
        Keisan();
    });
    connect(m_radio2, &QButtonGroup::idClicked, this, [this](int id) {
        m_logic.RadioGroup2 = id;
        Keisan();
    });
    connect(m_ss2, &platform::forms::StringGridView::enterPressed, this, [this] { Keisan(); });
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        if (document::TLumivex *doc = currentDoc())
            m_logic.CopyFromForm(*doc);
    };
    // Connected ahead of bindModalResult, since Qt runs slots in the order of connection and the
    // store has to come before the close.
    connect(bitBtn1, &QPushButton::clicked, this, store);
    setKeepChanges(store);
    bindModalResult(bitBtn2, platform::modalresult::Yes);
    bindModalResult(bitBtn1, platform::modalresult::Ok);

    auto *choices = new QHBoxLayout;
    choices->addWidget(group1);
    choices->addWidget(group2);
    choices->addStretch();
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_ss1, 1);
    grids->addWidget(m_ss2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(choices);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    setFixedSize(545, 606);
}

// Members are destroyed before the QWidget base deletes the children, so without these deletes the
// views would outlive m_logic. A deleted child leaves its parent's list and is not deleted twice.
TFormHaisuiseiGenbaHaigoHyo::~TFormHaisuiseiGenbaHaigoHyo()
{
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    delete m_ss2;
}

void TFormHaisuiseiGenbaHaigoHyo::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    if (const document::TLumivex *doc = currentDoc())
        m_logic.CopyToForm(*doc);
    for (auto [group, value] : {std::pair{m_radio1, m_logic.RadioGroup1}, std::pair{m_radio2, m_logic.RadioGroup2}}) {
        // An id without a button gives nullptr and leaves the selection as it was; only 0 and 1
        // have one.
        if (QAbstractButton *b = group->button(value))
            b->setChecked(true);
    }
    // Needed here because setChecked() does not emit idClicked, so restoring the choices
    // recomputes nothing by itself.
    Keisan();
    // Comes after Keisan(), when the grids have the contents to be fitted to.
    fitGrids({m_ss1, m_ss2});
    if (!m_logic.notice().isEmpty())
        platform::showInformation(m_logic.notice());
}

void TFormHaisuiseiGenbaHaigoHyo::Keisan()
{
    if (const document::TLumivex *doc = currentDoc())
        m_logic.Keisan(*doc);
}

} // namespace zv::mainwindow::forms
