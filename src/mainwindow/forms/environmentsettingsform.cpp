/*
 * Builds the tabbed settings dialog and keeps its controls in step with the settings logic it
 * refers to. Typing, ticking or picking goes straight into the logic through lambdas that carry
 * the index of the control; refresh() goes the other way and copies the logic's values into the
 * controls. The two directions must not feed each other, so the text fields listen to textEdited,
 * which setText does not emit, and refresh() blocks the signals of the check boxes and radio
 * groups. The constructor creates the widgets, connects them and then refreshes; showEvent()
 * refreshes again on showing.
 */
#include "mainwindow/forms/environmentsettingsform.h"

#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/modalresult.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

using platform::forms::namedButton;

namespace {

// The number n counts from 1 and goes into the object name, while m_checkBoxes counts from 0:
// CheckBox3 sits in slot 2.
QCheckBox *checkBox(int n, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QStringLiteral("CheckBox%1").arg(n));
    return c;
}

// A titled group of radio buttons whose ids are the item indexes.
QGroupBox *radioGroup(const QString &objectName, const QString &title, const QStringList &items, QButtonGroup *group,
                      QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *r = new QRadioButton(items.at(i), box);
        r->setObjectName(QStringLiteral("%1Item%2").arg(objectName).arg(i));
        // The explicit id makes the item index the value that idToggled reports and button() looks
        // up. Without it QButtonGroup would hand out negative ids of its own.
        group->addButton(r, i);
        layout->addWidget(r);
    }
    // The caller still has to put the box into a layout. The button group itself draws nothing; it
    // only keeps the choice exclusive and gives the caller signals and lookup by index.
    return box;
}

} // namespace

// The logic is held by reference and must outlive the form. The widget arrays have to be filled
// before the connections at the end and refresh(), as both dereference their slots without a null
// check.
TFormHaisuiseiKankyoSettei::TFormHaisuiseiKankyoSettei(EnvironmentSettingsLogic &logic, document::TLumivex *design,
                                                       QWidget *mainWindow)
    : ModalForm(mainWindow), m_logic(logic), m_design(design), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FormHaisuiseiKankyoSettei"));
    setWindowTitle(QStringLiteral("環境設定"));

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));

    // --- 会社情報 ---
    auto *companyPage = new QWidget(tabs);
    auto *licence = new QGroupBox(QStringLiteral("ライセンス情報"), companyPage);
    auto *licenceLayout = new QGridLayout(licence);
    const QString companyLabels[] = {
        QStringLiteral("会社名"), QStringLiteral("事業所"),   QStringLiteral("住所１"),
        QStringLiteral("住所２"), QStringLiteral("電話番号"), QStringLiteral("ＦＡＸ番号"),
    };
    // The loop reads one label for each field, so companyLabels needs at least CompanyEdits
    // entries. Indexes count from 0 and names from 1: field 0 is Edit1, field 5 is Edit6.
    for (int i = 0; i < EnvironmentSettingsLogic::CompanyEdits; ++i) {
        auto *edit = new QLineEdit(licence);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        licenceLayout->addWidget(new QLabel(companyLabels[i], licence), i, 0);
        licenceLayout->addWidget(edit, i, 1);
        m_company[static_cast<size_t>(i)] = edit;
        // The index is captured by value, because the loop variable is gone by the time the user
        // types.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString &t) { m_logic.setCompanyText(i, t); });
    }
    auto *label7 = new QLabel(QStringLiteral("鑑の会社名で使用されます。"), licence);
    label7->setObjectName(QStringLiteral("Label7"));
    QPushButton *update = namedButton(licence, QStringLiteral("Button1"), QStringLiteral("更新"));
    // The hint spans both columns in the row after the last field and the button takes the next
    // one: with six fields in rows 0 to 5 they are rows 6 and 7.
    licenceLayout->addWidget(label7, EnvironmentSettingsLogic::CompanyEdits, 0, 1, 2);
    licenceLayout->addWidget(update, EnvironmentSettingsLogic::CompanyEdits + 1, 1, Qt::AlignRight);
    auto *companyLayout = new QVBoxLayout(companyPage);
    companyLayout->addWidget(licence);
    companyLayout->addStretch();
    tabs->addTab(companyPage, QStringLiteral("会社情報"));

    // --- 計算 ---
    auto *calcPage = new QWidget(tabs);
    auto *calcLayout = new QVBoxLayout(calcPage);
    auto *gradation = new QGroupBox(QStringLiteral("粒度規格"), calcPage);
    auto *gradationLayout = new QVBoxLayout(gradation);
    // The slots of m_checkBoxes are filled tab by tab: 0 and 1 here, 2, 6 and 3 on the print tab,
    // 4 and 5 on the last one. The number in the object name stays one above the slot.
    m_checkBoxes[0] = checkBox(1, QStringLiteral("粒度規格の無効なフルイ目(-)を有効にする"), gradation);
    gradationLayout->addWidget(m_checkBoxes[0]);
    auto *modifier = new QGroupBox(QStringLiteral("改質剤使用時"), calcPage);
    auto *modifierLayout = new QVBoxLayout(modifier);
    m_checkBoxes[1] = checkBox(2, QStringLiteral("改質とｱｽの配合率を少数第三位まで計算する"), modifier);
    modifierLayout->addWidget(m_checkBoxes[1]);
    calcLayout->addWidget(gradation);
    calcLayout->addWidget(modifier);
    calcLayout->addStretch();
    tabs->addTab(calcPage, QStringLiteral("計算"));

    // --- 印刷 ---
    auto *printPage = new QWidget(tabs);
    auto *printLayout = new QVBoxLayout(printPage);
    auto *colours = new QGroupBox(QStringLiteral("グラフの色"), printPage);
    auto *coloursLayout = new QGridLayout(colours);
    const QString colourCaptions[] = {QStringLiteral("粒度規格範囲"), QStringLiteral("上方粒度"),
                                      QStringLiteral("中央粒度"), QStringLiteral("下方粒度")};
    for (int i = 0; i < EnvironmentSettingsLogic::Colours; ++i) {
        // Buttons are numbered from 4 and fields from 7, so colour 0 has Button4 and Edit7, and
        // colour 3 has Button7 and Edit10.
        QPushButton *choose = namedButton(colours, QStringLiteral("Button%1").arg(i + 4), colourCaptions[i]);
        auto *edit = new QLineEdit(colours);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 7));
        // The field serves as a colour sample: it takes no typing and no focus, and refresh()
        // paints its background.
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        coloursLayout->addWidget(choose, i, 0);
        coloursLayout->addWidget(edit, i, 1);
        m_colours[static_cast<size_t>(i)] = edit;
        // The samples are repainted only when chooseColour() reports a change; on false the
        // controls stay as they are.
        connect(choose, &QPushButton::clicked, this, [this, i] {
            if (m_logic.chooseColour(i))
                refresh();
        });
    }
    auto *printing = new QGroupBox(QStringLiteral("印字設定"), printPage);
    auto *printingLayout = new QVBoxLayout(printing);
    m_checkBoxes[2] = checkBox(3, QStringLiteral("作成月を表示しない(平成○年のみ表示)"), printing);
    // CheckBox7 stands between 3 and 4 on the screen, yet keeps slot 6, because the logic is
    // addressed by number and not by position.
    m_checkBoxes[6] = checkBox(7, QStringLiteral("作成月日を日まで表示する"), printing);
    m_checkBoxes[3] = checkBox(4, QStringLiteral("バージョンナンバーを印字する"), printing);
    printingLayout->addWidget(m_checkBoxes[2]);
    printingLayout->addWidget(m_checkBoxes[6]);
    printingLayout->addWidget(m_checkBoxes[3]);
    // The form owns the group, while the radio buttons belong to the titled box; refresh() and the
    // connections reach the buttons through this member.
    m_radioGroup2 = new QButtonGroup(this);
    printingLayout->addWidget(
        radioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("西暦の描画"),
                   {QStringLiteral("年号表示"), QStringLiteral("西暦表示"), QStringLiteral("年号+西暦表示")},
                   m_radioGroup2, printing));
    auto *logoRow = new QHBoxLayout;
    m_logo = new QLineEdit(printing);
    m_logo->setObjectName(QStringLiteral("Edit11"));
    QPushButton *browse = namedButton(printing, QStringLiteral("Button8"), QStringLiteral("参照"));
    logoRow->addWidget(new QLabel(QStringLiteral("鑑で使用されるロゴ"), printing));
    logoRow->addWidget(m_logo, 1);
    logoRow->addWidget(browse);
    printingLayout->addLayout(logoRow);
    printLayout->addWidget(colours);
    printLayout->addWidget(printing);
    printLayout->addStretch();
    tabs->addTab(printPage, QStringLiteral("印刷"));

    // --- その他 ---
    auto *otherPage = new QWidget(tabs);
    auto *otherLayout = new QVBoxLayout(otherPage);
    m_radioGroup1 = new QButtonGroup(this);
    otherLayout->addWidget(radioGroup(
        QStringLiteral("RadioGroup1"), QStringLiteral("品質管理の合材データの更新"),
        {QStringLiteral("常に更新する"), QStringLiteral("常に更新しない"), QStringLiteral("その都度選択する")},
        m_radioGroup1, otherPage));
    m_checkBoxes[4] = checkBox(5, QStringLiteral("鑑に報告者欄を描画する"), otherPage);
    m_checkBoxes[5] = checkBox(6, QStringLiteral("各試験に試験日を描画する"), otherPage);
    otherLayout->addWidget(m_checkBoxes[4]);
    otherLayout->addWidget(m_checkBoxes[5]);
    otherLayout->addStretch();
    tabs->addTab(otherPage, QStringLiteral("その他"));

    // --- bottom bar ---
    QPushButton *registerButton = namedButton(this, QStringLiteral("Button2"), QStringLiteral("登録"));
    QPushButton *closeButton = namedButton(this, QStringLiteral("Button3"), QStringLiteral("閉じる"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(registerButton);
    bottom->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(bottom);

    // The logic numbers check boxes from 1, so n goes to it unchanged and n - 1 picks the slot.
    for (int n = 1; n <= EnvironmentSettingsLogic::CheckBoxes; ++n)
        connect(m_checkBoxes[static_cast<size_t>(n - 1)], &QCheckBox::toggled, this,
                [this, n](bool checked) { m_logic.setChecked(n, checked); });
    connect(m_logo, &QLineEdit::textEdited, this, [this](const QString &t) { m_logic.setLogoPath(t); });
    // A new choice toggles two buttons, the old one off and the new one on. Only the "on" report
    // is passed to the logic: going from item 0 to item 2 reports 0 off and 2 on, and stores 2.
    connect(m_radioGroup1, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_logic.setRadioGroup1(id);
    });
    connect(m_radioGroup2, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_logic.setRadioGroup2(id);
    });
    // The chosen path goes into the logic first and reaches Edit11 through refresh().
    connect(browse, &QPushButton::clicked, this, [this] {
        if (m_logic.browseLogo())
            refresh();
    });
    connect(update, &QPushButton::clicked, this, [this] { m_logic.updateCommand(m_design); });
    // No modal result is set here, which is what keeps the form open after registering.
    connect(registerButton, &QPushButton::clicked, this, [this] { m_logic.registerCommand(); });
    // The edits went into the logic as they were made, so closing has nothing left to collect from
    // the controls.
    connect(closeButton, &QPushButton::clicked, this, [this] { setModalResult(platform::modalresult::Cancel); });

    refresh();
}

// FormShow() has to run before refresh(), so that the controls show the state it leaves in the
// logic. The form is placed last, and without a main window it keeps the position it has.
void TFormHaisuiseiKankyoSettei::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    m_logic.FormShow();
    refresh();
    if (m_mainWindow)
        platform::forms::placeLevelWithTopOf(this, m_mainWindow);
}

// Copies the logic's values into the controls and never reads the controls, so it may be called
// after any change of the logic.
void TFormHaisuiseiKankyoSettei::refresh()
{
    for (int i = 0; i < EnvironmentSettingsLogic::CompanyEdits; ++i)
        m_company[static_cast<size_t>(i)]->setText(m_logic.companyText(i));
    for (int n = 1; n <= EnvironmentSettingsLogic::CheckBoxes; ++n) {
        QCheckBox *box = m_checkBoxes[static_cast<size_t>(n - 1)];
        // setChecked() emits toggled when the state changes, which would send the value just read
        // back into the logic.
        const QSignalBlocker block(box);
        box->setChecked(m_logic.isChecked(n));
    }
    for (int i = 0; i < EnvironmentSettingsLogic::Colours; ++i) {
        QLineEdit *edit = m_colours[static_cast<size_t>(i)];
        // The palette is a copy and takes effect only through setPalette(). Base is the role a
        // line edit uses for its background.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, platform::toQColor(m_logic.colour(i)));
        edit->setPalette(palette);
    }
    m_logo->setText(m_logic.logoPath());
    for (QButtonGroup *group : {m_radioGroup1, m_radioGroup2}) {
        const int index = group == m_radioGroup1 ? m_logic.radioGroup1() : m_logic.radioGroup2();
        // The connections listen to the group, so blocking the group is enough. The buttons still
        // clear each other, since exclusiveness does not depend on the signals.
        const QSignalBlocker block(group);
        // An index that matches no button gives null, and the group then keeps its present choice.
        if (QAbstractButton *b = group->button(index))
            b->setChecked(true);
    }
}

// The form lives only for this call and showModal() returns before it is destroyed. Its result is
// not needed, as the commands act on the logic while the form is open.
void runEnvironmentSettings(document::TLumivex *design, QWidget *mainWindow)
{
    TFormHaisuiseiKankyoSettei form(environmentSettings(), design, mainWindow);
    form.showModal();
}

} // namespace zv::mainwindow::forms
