/*
 * Runs a dialog that sets a void ratio, a binder amount and a 2.36 mm passing percentage against a
 * chart. The constructor builds the controls and connects them; typed text goes into m_logic,
 * which computes, and showState brings its texts, region, picture and notice back. Edits of the
 * binder and passing boxes arrive through eventFilter and region clicks through the button group,
 * and both pass through recompute, which handles a refused value. The remark travels apart from
 * this: it is written when the form is shown or the remark reset, and read back only in
 * CopyFromForm. The document is fetched through currentDoc for each action that needs it.
 */
#include "mainwindow/forms/step7_koudanketteihaigoform.h"

#include "document/remarks.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/smallwidgets.h"
#include "platform/modalresult.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

namespace {

// The row starts without a parent; addLayout in the constructor hands it over to the outer layout.
// The fixed caption width makes the three boxes line up, although each sits in a row of its own.
QHBoxLayout *boxRow(QWidget *parent, const QString &caption, QWidget *box, const QString &unit)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(caption, parent);
    label->setFixedWidth(130);
    row->addWidget(label);
    row->addWidget(box);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch();
    return row;
}

} // namespace

TFormHaisuiseiKoudanKetteiHaigo::TFormHaisuiseiKoudanKetteiHaigo(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiKoudanKetteiHaigo"));
    setWindowTitle(QStringLiteral("決定根拠図"));

    auto *label1 = new QLabel(QStringLiteral("バインダーのダレ領域"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = label1->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(20);
    label1->setFont(titleFont);

    m_edit2 = new platform::forms::DropDownComboBox(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setEditable(true);
    // Enter in an editable combo box adds the typed text to the list by default. NoInsert keeps
    // the list to the levels filled in on drop-down.
    m_edit2->setInsertPolicy(QComboBox::NoInsert);
    m_edit2->setFixedWidth(80);
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setStyleSheet(QStringLiteral("background-color: aqua"));
    m_edit1->setFixedWidth(80);
    m_edit3 = new QLineEdit(this);
    m_edit3->setObjectName(QStringLiteral("Edit3"));
    m_edit3->setStyleSheet(QStringLiteral("background-color: lime"));
    m_edit3->setFixedWidth(80);
    auto *label10 = new QLabel(QStringLiteral("※微調整可(Enterキーで再計算)"), this);
    label10->setObjectName(QStringLiteral("Label10"));

    auto *radioBox = new QGroupBox(QStringLiteral("ダレ領域"), this);
    radioBox->setObjectName(QStringLiteral("RadioGroup1"));
    m_radioGroup1 = new QButtonGroup(this);
    auto *radioLayout = new QVBoxLayout(radioBox);
    const QStringList items = KoudanKetteiHaigoLogic::RegionItems();
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], radioBox);
        button->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        // The button's id is its position in RegionItems, the same number that region() and
        // RegionChosen use. showState finds the button to mark by this id, so the two must stay in
        // step.
        m_radioGroup1->addButton(button, i);
        radioLayout->addWidget(button);
    }

    auto *label9 = new QLabel(QStringLiteral("最適アスファルト量の決定根拠図"), this);
    label9->setObjectName(QStringLiteral("Label9"));
    m_memo2 = new QPlainTextEdit(this);
    m_memo2->setObjectName(QStringLiteral("Memo2"));
    m_memo2->setTabChangesFocus(true); // a tab would break the remark into lines
    m_memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo2->setFixedHeight(50);
    auto *bitBtn4 = new QPushButton(QStringLiteral("文章を初期値に戻す"), this);
    bitBtn4->setObjectName(QStringLiteral("BitBtn4"));

    auto *label2 = new QLabel(QStringLiteral("決定根拠図"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    // Why the boxes stayed empty when the chart finds no point, between the boxes and
    // the region form.
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("LabelNotice"));
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("color: red"));
    QFont noticeFont = m_notice->font();
    noticeFont.setPointSizeF(noticeFont.pointSizeF() * 0.9);
    m_notice->setFont(noticeFont);
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(KoudanKetteiHaigoLogic::PictureSize());

    auto *bitBtn3 = new QPushButton(QStringLiteral("初期値"), this);
    bitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    auto *bitBtn2 = new QPushButton(QStringLiteral("< 戻る"), this);
    bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *bitBtn1 = new QPushButton(QStringLiteral("次へ >"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    connect(m_edit2, &platform::forms::DropDownComboBox::aboutToDropDown, this, [this] {
        // clear and addItems both change the edit text. Without the blocker, editTextChanged would
        // pass these passing texts to the logic and overwrite the void ratio it holds.
        const QSignalBlocker block(m_edit2);
        // Clearing empties the edit line, and filling an empty combo box selects its first item,
        // so the text is saved here and put back after the refill. With no document the list stays
        // empty but the text survives.
        const QString text = m_edit2->currentText();
        m_edit2->clear();
        if (const document::TLumivex *doc = currentDoc())
            m_edit2->addItems(KoudanKetteiHaigoLogic::KugekiItems(*doc));
        m_edit2->setEditText(text);
    });
    // activated is raised only by a choice of the user, so refilling the list or calling
    // setEditText does not start this search.
    connect(m_edit2, &QComboBox::activated, this, [this](int index) {
        if (const document::TLumivex *doc = currentDoc()) {
            m_logic.KugekiChosen(m_edit2->itemText(index), *doc);
            showState();
        }
    });
    // editTextChanged also fires when code sets the text, which is why showState and the refill
    // block the combo box's signals. The two line edits use textEdited, which setText does not
    // raise, so they need no blocker.
    connect(m_edit2, &QComboBox::editTextChanged, this, [this](const QString &text) { m_logic.setEdit2(text); });
    connect(m_edit1, &QLineEdit::textEdited, this, [this](const QString &text) { m_logic.setEdit1(text); });
    connect(m_edit3, &QLineEdit::textEdited, this, [this](const QString &text) { m_logic.setEdit3(text); });
    m_edit1->installEventFilter(this);
    m_edit3->installEventFilter(this);
    // The combo box holds the focus for its line edit (its focus proxy) and hands the
    // keys typed to it on without passing them through the line edit's filters: Enter is
    // watched on both.
    m_edit2->installEventFilter(this);
    m_edit2->lineEdit()->installEventFilter(this);
    connect(m_radioGroup1, &QButtonGroup::idClicked, this, [this](int id) {
        // The click has already moved the mark when this runs. Clicking the region in force
        // therefore ends here, and if RegionChosen refuses a new one, recompute puts the mark back
        // on the region that region() still reports.
        if (id == m_logic.region())
            return;
        if (const document::TLumivex *doc = currentDoc())
            recompute([this, id, doc] { m_logic.RegionChosen(id, *doc); }, true);
    });
    connect(bitBtn4, &QPushButton::clicked, this, [this] {
        m_logic.RestoreDefaultRemark();
        m_memo2->setPlainText(document::MemoPlainText(m_logic.memoLines()));
    });
    // bindNext closes the form with Ok only if CopyFromForm returns. A platform::Error thrown on
    // the way is shown and the form stays open with its texts.
    bindNext(bitBtn1, [this] { CopyFromForm(); });
    setKeepChanges([this] { CopyFromForm(); });
    bindModalResult(bitBtn2, platform::modalresult::Yes);

    auto *boxes = new QVBoxLayout;
    boxes->addLayout(boxRow(this, QStringLiteral("空隙率"), m_edit2, QStringLiteral("%")));
    boxes->addLayout(boxRow(this, QStringLiteral("設定バインダー量"), m_edit1, QStringLiteral("%")));
    boxes->addLayout(boxRow(this, QStringLiteral("2.36mm通過百分率"), m_edit3, QStringLiteral("%")));
    boxes->addWidget(label10);
    auto *top = new QHBoxLayout;
    top->addLayout(boxes);
    top->addWidget(m_notice, 1, Qt::AlignTop);
    top->addWidget(radioBox);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(m_memo2, 1);
    memoRow->addWidget(bitBtn4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bitBtn3);
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(top);
    layout->addWidget(label9);
    layout->addLayout(memoRow);
    layout->addWidget(label2);
    layout->addWidget(m_image1, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    setFixedSize(572, 585);
}

void TFormHaisuiseiKoudanKetteiHaigo::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    CopyToForm();
}

bool TFormHaisuiseiKoudanKetteiHaigo::eventFilter(QObject *watched, QEvent *event)
{
    const bool enter = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    // Focus can also leave a box because the form is being hidden. That is no edit, so nothing is
    // computed unless the form is visible.
    if (isVisible() && (enter || event->type() == QEvent::FocusOut)) {
        // A box that holds no number is told on Enter (and refused by "次へ >"); leaving
        // it only leaves the chart as it was, so the message box taking the focus asks
        // nothing again.
        if (watched == m_edit1) {
            binderEdited(enter);
        } else if (watched == m_edit3) {
            passingEdited(enter);
        } else if (watched == m_edit2 || watched == m_edit2->lineEdit()) {
            // The void ratio is only checked on Enter: its line is searched when one is
            // chosen from the list.  A number taken goes on to the combo box.
            if (!enter)
                return StepForm::eventFilter(watched, event);
            // The text is taken from the box itself, so KugekiEntered checks what stands there
            // now, whichever of the two watched objects received the key.
            m_logic.setEdit2(m_edit2->currentText());
            try {
                m_logic.KugekiEntered();
            } catch (const platform::Error &e) {
                platform::showError(e.message());
                // The refused key stops here, so the combo box does not go on to act on text that
                // the logic did not accept.
                return true;
            }
            // The logic's own text for the number is put in before the key goes on, because the
            // combo box compares the edit text with its list on Enter. A match raises activated,
            // and with it the search for that level.
            m_edit2->setEditText(m_logic.Edit2());
            return StepForm::eventFilter(watched, event);
        }
        // Only Enter is swallowed. A loss of focus has to go on to the line edit, which needs it
        // for its own cursor and selection handling.
        if (enter)
            return true; // Enter recomputes; it does not press the default button
    }
    return StepForm::eventFilter(watched, event);
}

void TFormHaisuiseiKoudanKetteiHaigo::CopyToForm()
{
    // The logic is emptied first, so that without a document the form shows blank boxes and not
    // the values of an earlier showing.
    m_logic.setEdit1(QString());
    m_logic.setEdit2(QString());
    m_logic.setEdit3(QString());
    m_logic.setMemoLines({});
    if (const document::TLumivex *doc = currentDoc())
        m_logic.CopyToForm(*doc);
    showState();
    // showState leaves the remark alone, so that a recomputation does not discard text being
    // typed. It has to be filled separately here.
    m_memo2->setPlainText(document::MemoPlainText(m_logic.memoLines()));
}

// Reads the controls into the logic, then lets the logic write the document. The remark has no
// change handler, so this is the one place where typed remark text reaches the logic. An error
// from the logic is left to the caller, which for "次へ >" is bindNext.
void TFormHaisuiseiKoudanKetteiHaigo::CopyFromForm()
{
    document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    m_logic.setEdit1(m_edit1->text());
    m_logic.setEdit2(m_edit2->currentText());
    m_logic.setEdit3(m_edit3->text());
    m_logic.setMemoLines(document::MemoLines(m_memo2->toPlainText()));
    m_logic.CopyFromForm(*doc);
}

void TFormHaisuiseiKoudanKetteiHaigo::showState(bool boxes)
{
    const QSignalBlocker blockCombo(m_edit2);
    if (boxes) {
        m_edit1->setText(m_logic.Edit1());
        m_edit2->setEditText(m_logic.Edit2());
        m_edit3->setText(m_logic.Edit3());
    }
    // button() returns null for an id that no button has, such as -1. Then no region may stay
    // marked. setChecked does not raise idClicked, so marking a button here starts no new
    // computation.
    if (QAbstractButton *button = m_radioGroup1->button(m_logic.region())) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = m_radioGroup1->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusiveness is
        // lifted just for that step and restored straight after.
        m_radioGroup1->setExclusive(false);
        checked->setChecked(false);
        m_radioGroup1->setExclusive(true);
    }
    m_image1->setPixmap(QPixmap::fromImage(m_logic.picture()));
    m_notice->setText(m_logic.notice());
}

// The display is put right before the message opens, because the message box takes the focus. With
// "abc" in Edit1 and Enter, BinderEdited throws, showState(false) runs and the message appears;
// the focus loss then calls binderEdited(false), which fails again but says nothing.
void TFormHaisuiseiKoudanKetteiHaigo::recompute(const std::function<void()> &action, bool tell)
{
    try {
        action();
        showState();
    } catch (const platform::Error &e) {
        // Nothing changed: the boxes keep what was typed, the region form shows the one
        // still in force.
        showState(false);
        if (tell)
            platform::showError(e.message());
    }
}

// Hands over both boxes, since the logic works with the pair; which one the user edited is told
// only by the method called, BinderEdited or PassingEdited. It runs at each loss of focus, whether
// or not the text was changed.
void TFormHaisuiseiKoudanKetteiHaigo::binderEdited(bool tell)
{
    if (const document::TLumivex *doc = currentDoc()) {
        m_logic.setEdit1(m_edit1->text());
        m_logic.setEdit3(m_edit3->text());
        recompute([this, doc] { m_logic.BinderEdited(*doc); }, tell);
    }
}

// The counterpart for Edit3: the same two texts go in, but PassingEdited makes the passing
// percentage the edited value.
void TFormHaisuiseiKoudanKetteiHaigo::passingEdited(bool tell)
{
    if (const document::TLumivex *doc = currentDoc()) {
        m_logic.setEdit1(m_edit1->text());
        m_logic.setEdit3(m_edit3->text());
        recompute([this, doc] { m_logic.PassingEdited(*doc); }, tell);
    }
}

} // namespace zv::mainwindow::forms
