/*
 * Holds two dialogs built on one pattern: showing the form loads the document into its logic
 * object and the logic into the controls, and "次へ >" sends the data back the same way. The first
 * shows three fixed values and lets the user change a remark and a set of check boxes, whose flags
 * live in the session and not in the document. The second edits a grid that belongs to the logic
 * itself, so its values need no copying between control and logic. There each recalculation
 * redraws the chart as well, through recalculate.
 */
#include "mainwindow/forms/step89_ketteihaigoforms.h"

#include "document/designsession.h"
#include "document/remarks.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

namespace {

// Used both for the label and for drawing the chart, so the picture fills the label exactly
// without scaling.
const QSize kPictureSize(595, 314);
using Command = platform::forms::StringGridView::ClipboardCommand;

// The parent passed in owns the button and deletes it; the object name is the key by which
// findChild can reach it.
QPushButton *newButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLineEdit *newEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TFormHaisuiseiKetteiHaigo::TFormHaisuiseiKetteiHaigo(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiKetteiHaigo"));
    setWindowTitle(QStringLiteral("決定配合"));

    const QString captions[] = {QStringLiteral("設定バインダー量"), QStringLiteral("空隙率"),
                                QStringLiteral("2.36mm通過百分率")};
    auto *panel1 = new QGridLayout;
    // The index ties caption, object name and array slot together: i = 1 gives the caption "空隙率",
    // the name Edit2 and m_edits[1], which showLogic fills from m_logic.Edit2(). Reordering the
    // captions alone would put values under the wrong heading.
    for (int i = 0; i < 3; ++i) {
        m_edits[static_cast<size_t>(i)] = newEdit(QStringLiteral("Edit%1").arg(i + 1), this);
        m_edits[static_cast<size_t>(i)]->setReadOnly(true); // the decided mix of step 7, shown only
        panel1->addWidget(new QLabel(captions[i], this), i, 0);
        panel1->addWidget(m_edits[static_cast<size_t>(i)], i, 1);
        panel1->addWidget(new QLabel(QStringLiteral("％"), this), i, 2);
    }

    auto *label7 = new QLabel(QStringLiteral("最適アスファルト量の決定根拠図"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    QPushButton *bitBtn3 = newButton(QStringLiteral("文章を初期値に戻す"), QStringLiteral("BitBtn3"), this);
    m_memo2 = new QPlainTextEdit(this);
    m_memo2->setObjectName(QStringLiteral("Memo2"));
    m_memo2->setTabChangesFocus(true); // a tab would break the remark into lines
    m_memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const QString tests[] = {QStringLiteral("マーシャル安定度試験"), QStringLiteral("カンタブロ試験"),
                             QStringLiteral("室内透水試験"), QStringLiteral("ﾎｲｰﾙﾄﾗｯｷﾝｸﾞ試験"),
                             QStringLiteral("ラベリング試験")};
    auto *checks = new QVBoxLayout;
    // tests holds five captions and is indexed up to CheckBoxCount - 1, so a higher count needs a
    // caption added as well. The same index is later used for checkBox and setCheckBox in the
    // logic, which fixes the order of the captions.
    for (int i = 0; i < KetteiHaigoLogic::CheckBoxCount; ++i) {
        auto *box = new QCheckBox(tests[i], this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        m_checks[static_cast<size_t>(i)] = box;
        checks->addWidget(box);
    }
    // showLogic writes through the pointers to the boxes, the remark and the check boxes, so it
    // can run only after all of them have been created.
    showLogic(); // FormClear

    QPushButton *bitBtn2 = newButton(QStringLiteral("< 戻る"), QStringLiteral("BitBtn2"), this);
    QPushButton *bitBtn1 = newButton(QStringLiteral("次へ >"), QStringLiteral("BitBtn1"), this);

    connect(bitBtn3, &QPushButton::clicked, this, [this] {
        // Only the logic's remark is reset by this call, so the box has to be refilled by hand.
        // The document keeps its old remark until the form is stored.
        m_logic.ResetMemo();
        m_memo2->setPlainText(document::MemoPlainText(m_logic.memoLines()));
    });
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        document::TLumivex *doc = currentDoc();
        if (!doc)
            return;
        // Neither the remark nor the check boxes report changes as they happen, so both are
        // collected here, before the logic writes them to the document and to the session's
        // PrintCheck.
        m_logic.setMemoLines(document::MemoLines(m_memo2->toPlainText()));
        for (int i = 0; i < KetteiHaigoLogic::CheckBoxCount; ++i)
            m_logic.setCheckBox(i, m_checks[static_cast<size_t>(i)]->isChecked());
        m_logic.CopyFromForm(*doc, document::session().PrintCheck);
    };
    // Qt calls the slots of a signal in the order they were connected. The store is connected
    // ahead of the Ok binding below, so the data is written before the form is told to close.
    connect(bitBtn1, &QPushButton::clicked, this, store);
    setKeepChanges(store);
    bindModalResult(bitBtn2, platform::modalresult::Yes);
    bindModalResult(bitBtn1, platform::modalresult::Ok);

    auto *memoHead = new QHBoxLayout;
    memoHead->addWidget(label7);
    memoHead->addStretch();
    memoHead->addWidget(bitBtn3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel1);
    layout->addLayout(memoHead);
    layout->addWidget(m_memo2, 1);
    layout->addLayout(checks);
    layout->addLayout(buttons);
    setFixedSize(561, 408); // fixed border
}

void TFormHaisuiseiKetteiHaigo::showEvent(QShowEvent *event)
{
    // The logic is loaded first and then shown. Without a document the load is skipped, and
    // showLogic displays whatever the logic already holds.
    StepForm::showEvent(event);
    if (const document::TLumivex *doc = currentDoc())
        m_logic.CopyToForm(*doc, document::session().PrintCheck);
    showLogic();
}

// Goes one way, from logic to controls, and replaces any remark or check mark not yet stored. The
// check boxes have no handlers of their own, so setting them triggers nothing further.
void TFormHaisuiseiKetteiHaigo::showLogic()
{
    m_edits[0]->setText(m_logic.Edit1());
    m_edits[1]->setText(m_logic.Edit2());
    m_edits[2]->setText(m_logic.Edit3());
    m_memo2->setPlainText(document::MemoPlainText(m_logic.memoLines()));
    for (int i = 0; i < KetteiHaigoLogic::CheckBoxCount; ++i)
        m_checks[static_cast<size_t>(i)]->setChecked(m_logic.checkBox(i));
}

TFormHaisuiseiSaiyohaigoritu::TFormHaisuiseiSaiyohaigoritu(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiSaiyohaigoritu"));
    setWindowTitle(QStringLiteral("骨材配合率の決定"));

    auto *label1 = new QLabel(QStringLiteral("求められた2.36mm通過百分率"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_edit1 = newEdit(QStringLiteral("Edit1"), this);
    m_edit1->setStyleSheet(QStringLiteral("background-color: aqua;"));
    m_edit1->setReadOnly(true); // the decided passing percentage, shown only

    m_logic.SS1().setDefaultRowHeight(18);
    m_logic.SS2().setDefaultRowHeight(18);
    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    // The view receives a pointer to the grid inside m_logic and works on it directly. This is why
    // Keisan can run without the cells being copied first, and why the grid must outlive the view.
    m_ss1->setGrid(&m_logic.SS1());
    m_ss1->setRangeSelect(true);
    m_ss1->setEnterMovesDown(true);
    m_ss1->setClipboardShortcuts(true);
    m_ss1->addClipboardCommandsToPopup({Command::Copy, Command::Cut, Command::Paste, Command::Delete});
    m_ss2 = new platform::forms::StringGridView(this);
    m_ss2->setObjectName(QStringLiteral("SS2"));
    m_ss2->setGrid(&m_logic.SS2());
    // Comes to 45 + 128 + 24 = 197 pixels. SS2 keeps this width, while SS1 has the stretch in the
    // row and takes the rest.
    m_ss2->setFixedWidth(45 + 2 * 64 + 24);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(kPictureSize);

    QPushButton *bitBtn2 = newButton(QStringLiteral("< 戻る"), QStringLiteral("BitBtn2"), this);
    QPushButton *bitBtn1 = newButton(QStringLiteral("次へ >"), QStringLiteral("BitBtn1"), this);

    // Only the listed keys and the pop-up commands recalculate; a value typed and left
    // with a mouse click waits for one of them.
    connect(m_ss1, &platform::forms::StringGridView::keyReleased, this, [this](int key) {
        // The key is judged on release, when its press has already been delivered to the grid.
        // Other keys leave the results and the chart as they are.
        if (SaiyoHaigorituLogic::RecalculatesOnKey(key))
            recalculate();
    });
    connect(m_ss1, &platform::forms::StringGridView::clipboardCommandDone, this, [this](Command command) {
        // Copy changes no cell, so the results still hold; Cut, Paste and Delete do change cells.
        if (command != Command::Copy)
            recalculate();
    });
    connect(m_ss1, &platform::forms::StringGridView::cellClicked, this, [this] { m_ss1->switchInputMethodOff(); });
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        // Nothing is gathered from the controls first, since the cells already stand in the
        // logic's own grids.
        if (document::TLumivex *doc = currentDoc())
            m_logic.CopyFromForm(*doc);
    };
    connect(bitBtn1, &QPushButton::clicked, this, store);
    setKeepChanges(store);
    bindModalResult(bitBtn2, platform::modalresult::Yes);
    bindModalResult(bitBtn1, platform::modalresult::Ok);

    auto *head = new QHBoxLayout;
    head->addWidget(label1);
    head->addWidget(m_edit1);
    head->addStretch();
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_ss1, 1);
    grids->addWidget(m_ss2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(grids, 1);
    layout->addWidget(m_image1, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    setFixedSize(613, 635); // fixed border
}

TFormHaisuiseiSaiyohaigoritu::~TFormHaisuiseiSaiyohaigoritu()
{
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    delete m_ss2;
}

void TFormHaisuiseiSaiyohaigoritu::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    const document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    // MakeSS has to come first: it builds the grids that recalculate works on. The notice is read
    // after both and shown last, so that the form already has its values and chart when the
    // message opens.
    m_logic.MakeSS(*doc);
    m_edit1->setText(m_logic.Edit1());
    recalculate();
    if (!m_logic.notice().isEmpty())
        platform::showInformation(m_logic.notice());
}

void TFormHaisuiseiSaiyohaigoritu::recalculate()
{
    // The calculation precedes the drawing, so the chart shows the current results. The image is
    // also kept in m_picture, so picture() returns the same chart that the label displays.
    m_logic.Keisan();
    m_picture = m_logic.DrawGraphPicture(kPictureSize);
    m_image1->setPixmap(QPixmap::fromImage(m_picture));
}

} // namespace zv::mainwindow::forms
