/*
 * Provides two wizard steps that follow one pattern: one takes test results with their limits, the
 * other a closing summary text. Each showing replaces the logic object with a fresh one, loads it
 * from the current document if there is one, and copies its values into the widgets. Going on runs
 * the opposite way, from widgets to logic to document, through a store lambda shared by the next
 * button and setKeepChanges(). Nothing typed reaches the document before that lambda runs.
 */
#include "mainwindow/forms/step1415_sikenkekkaforms.h"

#include "document/designsession.h"
#include "document/remarks.h"
#include "platform/modalresult.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

namespace {

QPushButton *newButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The number counts from 1 and becomes part of the object name, so callers put the edit at index
// number - 1. Input methods are switched off for the field, so text is typed in directly.
QLineEdit *newEdit(int number, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Edit%1").arg(number));
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

QLabel *redLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: red;"));
    return label;
}

} // namespace

// Edit numbers pair a result with its limit: 1 with 3, 2 with 4, and 5 with 6. The arrays count
// from 0, so Edit6 is m_edits[5].
TFormHaisuiseiSikenKekkaSonota::TFormHaisuiseiSikenKekkaSonota(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiSikenKekkaSonota"));
    setWindowTitle(QStringLiteral("ﾗﾍﾞﾘﾝｸﾞ・ﾎｲｰﾙﾄﾗｯｷﾝｸﾞ試験"));

    for (int i = 1; i <= SikenKekkaSonotaLogic::EditCount; ++i)
        m_edits[static_cast<size_t>(i - 1)] = newEdit(i, this);
    for (int i : {3, 4, 6}) // the limits: red on white
        m_edits[static_cast<size_t>(i - 1)]->setStyleSheet(QStringLiteral("color: red; background-color: white;"));
    for (int i = 1; i <= 3; ++i) {
        auto *box = new QCheckBox(QStringLiteral("出力しない"), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        m_checks[static_cast<size_t>(i - 1)] = box;
    }
    auto *radioBox = new QGroupBox(this);
    radioBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radioLayout = new QHBoxLayout(radioBox);
    // The ids are the positions in LimitKindItems(), so checkedId() can go straight to
    // setLimitKind() and limitKind() straight back to button(). Reordering the items would change
    // the meaning of the ids.
    m_radioGroup1 = new QButtonGroup(this);
    const QStringList items = SikenKekkaSonotaLogic::LimitKindItems();
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QRadioButton(items[i], radioBox);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        m_radioGroup1->addButton(item, i);
        radioLayout->addWidget(item);
    }
    // One item is checked from the start, because checkedId() gives -1 when no button is checked.
    // The list must hold at least one item.
    m_radioGroup1->button(0)->setChecked(true);

    QPushButton *bitBtn2 = newButton(QStringLiteral("＜戻る"), QStringLiteral("BitBtn2"), this);
    QPushButton *bitBtn1 = newButton(QStringLiteral("次へ＞"), QStringLiteral("BitBtn1"), this);
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        document::TLumivex *doc = currentDoc();
        if (!doc)
            return;
        // Every input is moved into the logic before CopyFromForm() writes the document, so the
        // logic works on one complete set of values.
        for (int i = 1; i <= SikenKekkaSonotaLogic::EditCount; ++i)
            m_logic.setEdit(i, m_edits[static_cast<size_t>(i - 1)]->text());
        for (int i = 1; i <= 3; ++i)
            m_logic.setNoPrint(i, m_checks[static_cast<size_t>(i - 1)]->isChecked());
        m_logic.setLimitKind(m_radioGroup1->checkedId());
        // The print choices live in the session's PrintCheck rather than in the document, so it is
        // passed along here and again on loading.
        m_logic.CopyFromForm(*doc, document::session().PrintCheck);
    };
    // The store is connected before the button's modal result is bound, as Qt calls slots in
    // connection order.
    connect(bitBtn1, &QPushButton::clicked, this, store);
    setKeepChanges(store);
    bindModalResult(bitBtn2, platform::modalresult::Yes);
    bindModalResult(bitBtn1, platform::modalresult::Ok);

    auto *grid = new QGridLayout;
    int row = 0;
    // The check index counts from 0, unlike the edit number taken by line() below. The title reads
    // row and the check box then advances it, so both land in the same grid row.
    const auto block = [&](const QString &title, int check) {
        grid->addWidget(new QLabel(title, this), row, 0, 1, 3);
        grid->addWidget(m_checks[static_cast<size_t>(check)], row++, 3);
    };
    // Fills the next grid row, with the limit caption in red; a null unit leaves the third column
    // empty. Both helpers share row, so the order of the calls is the order on screen: the blocks
    // start at rows 0, 3 and 6.
    const auto line = [&](const QString &caption, int edit, QWidget *unit) {
        grid->addWidget(caption == QStringLiteral("規格値") ? redLabel(caption, this) : new QLabel(caption, this), row,
                        0);
        grid->addWidget(m_edits[static_cast<size_t>(edit - 1)], row, 1);
        if (unit)
            grid->addWidget(unit, row, 2);
        ++row;
    };
    block(QStringLiteral("【ホイールトラッキング試験】"), 0);
    line(QStringLiteral("動的安定度="), 1, new QLabel(QStringLiteral("回/mm"), this));
    // The radio buttons stand in the unit column, since the user chooses the kind of this limit.
    line(QStringLiteral("規格値"), 3, radioBox);
    block(QStringLiteral("【ラベリング試験】"), 1);
    line(QStringLiteral("すりへり量="), 2, new QLabel(QStringLiteral("cm2"), this));
    line(QStringLiteral("規格値"), 4, redLabel(QStringLiteral("cm2以下"), this));
    block(QStringLiteral("【浸透水量試験】"), 2);
    line(QStringLiteral("浸透水量="), 5, new QLabel(QStringLiteral("ml"), this));
    line(QStringLiteral("規格値"), 6, redLabel(QStringLiteral("/15sec"), this));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(531, 374); // fixed border
}

void TFormHaisuiseiSikenKekkaSonota::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    // The widgets hold copies of the values, so resetting the logic changes nothing on screen
    // until the loops below run. Without a document they show the values of a fresh logic object,
    // not those of the previous showing.
    m_logic = SikenKekkaSonotaLogic{}; // FormClear
    if (const document::TLumivex *doc = currentDoc())
        m_logic.CopyToForm(*doc, document::session().PrintCheck);
    for (int i = 1; i <= SikenKekkaSonotaLogic::EditCount; ++i)
        m_edits[static_cast<size_t>(i - 1)]->setText(m_logic.edit(i));
    for (int i = 1; i <= 3; ++i)
        m_checks[static_cast<size_t>(i - 1)]->setChecked(m_logic.noPrint(i));
    // button() looks up by id and returns null for an unknown one, so limitKind() has to be an
    // index into LimitKindItems().
    m_radioGroup1->button(m_logic.limitKind())->setChecked(true);
}

TFormHaisuiseiSikenKekkaMatome::TFormHaisuiseiSikenKekkaMatome(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiSikenKekkaMatome"));
    setWindowTitle(QStringLiteral("まとめ"));

    auto *label1 = new QLabel(QStringLiteral("まとめ"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QPushButton *bitBtn3 = newButton(QStringLiteral("文章を初期値に戻す"), QStringLiteral("BitBtn3"), this);
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setTabChangesFocus(true); // a tab would break the remark into lines
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The order must match Edit1 to Edit3, as showEvent() fills the fields by the same index.
    const QString captions[] = {QStringLiteral("バインダー量="), QStringLiteral("空隙率="),
                                QStringLiteral("2.36mm通過百分率=")};
    auto *panel1 = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_edits[static_cast<size_t>(i)] = newEdit(i + 1, this);
        m_edits[static_cast<size_t>(i)]->setReadOnly(true); // the decided mix, shown only
        panel1->addWidget(new QLabel(captions[i], this), i, 0);
        panel1->addWidget(m_edits[static_cast<size_t>(i)], i, 1);
        panel1->addWidget(new QLabel(QStringLiteral("％"), this), i, 2);
    }

    QPushButton *bitBtn2 = newButton(QStringLiteral("＜戻る"), QStringLiteral("BitBtn2"), this);
    QPushButton *bitBtn1 = newButton(QStringLiteral("次へ＞"), QStringLiteral("BitBtn1"), this);
    // The reset touches the logic and the memo; the document keeps its old text until the store
    // runs.
    connect(bitBtn3, &QPushButton::clicked, this, [this] {
        m_logic.ResetMemo();
        m_memo1->setPlainText(document::MemoPlainText(m_logic.memoLines()));
    });
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        document::TLumivex *doc = currentDoc();
        if (!doc)
            return;
        // Only the memo is read back, because the three edits are read-only.
        m_logic.setMemoLines(document::MemoLines(m_memo1->toPlainText()));
        m_logic.CopyFromForm(*doc);
    };
    connect(bitBtn1, &QPushButton::clicked, this, store);
    setKeepChanges(store);
    bindModalResult(bitBtn2, platform::modalresult::Yes);
    bindModalResult(bitBtn1, platform::modalresult::Ok);

    auto *head = new QHBoxLayout;
    head->addWidget(label1);
    head->addStretch();
    head->addWidget(bitBtn3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_memo1, 1);
    layout->addLayout(panel1);
    layout->addWidget(new QLabel(QStringLiteral("以上を本混合物の室内決定配合とし、現場配合試験を行います。"), this));
    layout->addLayout(buttons);
    setFixedSize(489, 321); // fixed border
}

void TFormHaisuiseiSikenKekkaMatome::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    // Starting from a fresh object keeps the previous summary from showing when there is no
    // document.
    m_logic = SikenKekkaMatomeLogic{}; // FormClear
    if (const document::TLumivex *doc = currentDoc())
        m_logic.CopyToForm(*doc);
    // Index 0 takes Edit1(), 1 takes Edit2() and 2 takes Edit3(), in line with the captions set in
    // the constructor.
    for (int i = 0; i < 3; ++i)
        m_edits[static_cast<size_t>(i)]->setText(i == 0 ? m_logic.Edit1() : i == 1 ? m_logic.Edit2() : m_logic.Edit3());
    m_memo1->setPlainText(document::MemoPlainText(m_logic.memoLines()));
}

} // namespace zv::mainwindow::forms
