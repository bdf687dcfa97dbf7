/*
 * Shows the materials' table, their chart and an editable remark for the current design, and
 * writes the remark back when the user goes on. Data runs from the document through ChuoRyudoLogic
 * to the widgets on each showing, and from the memo through the logic to the document in
 * CopyFromForm(). The grid view shares the logic's grid by pointer, whereas the memo holds a copy
 * of the text and has to be transferred explicitly in both directions.
 */
#include "mainwindow/forms/step0_chuoryudoform.h"

#include "document/remarks.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

namespace {
// Used both for the label and for drawing the chart, so the picture fills Image1 without scaling;
// the two must stay equal.
const QSize kPictureSize(529, 225);
}

TfChuoRyudo::TfChuoRyudo(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("fChuoRyudo"));
    setWindowTitle(QStringLiteral("使用材料の物理性状"));

    auto *label1 = new QLabel(QStringLiteral("骨材正常を確認した後、「次へ」ボタンをクリックしてください。"), this);
    label1->setObjectName(QStringLiteral("Label1"));

    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_logic.SS1().setDefaultRowHeight(18);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(kPictureSize);

    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setTabChangesFocus(true); // a tab would break the remark into lines
    m_memo1->setFixedHeight(60);

    auto *bitBtn1 = new QPushButton(QStringLiteral("文書を\n初期値に戻す"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto *button1 = new QPushButton(QStringLiteral("<戻る"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    auto *button2 = new QPushButton(QStringLiteral("次へ>"), this);
    button2->setObjectName(QStringLiteral("Button2"));

    connect(m_ss1, &platform::forms::StringGridView::cellClicked, this, [this] { m_ss1->switchInputMethodOff(); });
    // The default goes into the logic and the memo here; the memo is refreshed before the notice,
    // so the user reads the message with the new text in view.
    connect(bitBtn1, &QPushButton::clicked, this, [this] {
        if (const document::TLumivex *doc = currentDoc()) {
            const QString notice = m_logic.RestoreDefaultRemark(*doc);
            m_memo1->setPlainText(document::MemoPlainText(m_logic.memoLines()));
            if (!notice.isEmpty())
                platform::showInformation(notice);
        }
    });
    // Qt runs slots in the order they were connected, so this store is connected ahead of the
    // bindModalResult() call for the same button.
    connect(button2, &QPushButton::clicked, this, [this] { CopyFromForm(); });
    setKeepChanges([this] { CopyFromForm(); });
    bindModalResult(button1, platform::modalresult::Yes);
    bindModalResult(button2, platform::modalresult::Ok);

    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(m_memo1, 1);
    memoRow->addWidget(bitBtn1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button1);
    buttons->addWidget(button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(m_ss1, 1);
    layout->addWidget(m_image1, 0, Qt::AlignHCenter);
    layout->addLayout(memoRow);
    layout->addLayout(buttons);
    setFixedSize(565, 545); // fixed border
}

// The destructor body runs before the members are destroyed, while child widgets left to the base
// class go after them. A child deleted here leaves its parent's list, so it is not deleted twice.
TfChuoRyudo::~TfChuoRyudo()
{
    // The view goes before the grid it shows, which the logic owns.
    delete m_ss1;
}

void TfChuoRyudo::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    CopyToForm();
}

// Without a current document the widgets keep what they had. The image is kept in m_picture as
// well, because picture() returns a reference to it.
void TfChuoRyudo::CopyToForm()
{
    const document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    m_logic.CopyToForm(*doc);
    m_picture = ChuoRyudoLogic::DrawChartPicture(*doc, kPictureSize);
    m_image1->setPixmap(QPixmap::fromImage(m_picture));
    m_memo1->setPlainText(document::MemoPlainText(m_logic.memoLines()));
}

// The memo text has to reach the logic first, since the logic's CopyFromForm() has no access to
// the widget.
void TfChuoRyudo::CopyFromForm()
{
    document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    m_logic.setMemoLines(document::MemoLines(m_memo1->toPlainText()));
    m_logic.CopyFromForm(*doc);
}

} // namespace zv::mainwindow::forms
