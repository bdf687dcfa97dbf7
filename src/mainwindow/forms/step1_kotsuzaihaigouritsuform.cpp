/*
 * Lets the user enter aggregate proportions and gradations, and keeps the combined gradations and
 * the chart in step with them. Cell edits land in the grid owned by m_logic; recalculate() then
 * has the logic compute the combined values and DrawGraph() render them. The remark is the
 * exception: the memo box holds its own text, which is fetched from the logic on show and handed
 * back in CopyFromForm(). The design is read on show and written by CopyFromForm(), either from
 * the next button or from the keep-changes prompt.
 */
#include "mainwindow/forms/step1_kotsuzaihaigouritsuform.h"

#include "document/remarks.h"
#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

namespace {
// Used for both the label and the rendered picture, so the chart fills Image1 without scaling or
// clipping.
const QSize kPictureSize(556, 210);
using Command = platform::forms::StringGridView::ClipboardCommand;
} // namespace

TfKotsuzaiHaigouritsu::TfKotsuzaiHaigouritsu(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("fKotsuzaiHaigouritsu"));
    setWindowTitle(QStringLiteral("3粒度の骨材配合率及び合成粒度"));

    m_logic.SS1().setDefaultRowHeight(18);
    m_logic.SS2().setDefaultRowHeight(18);
    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_ss1->setRangeSelect(true);
    m_ss1->setEnterMovesDown(true);
    m_ss1->setClipboardShortcuts(true);
    // These commands create no recalculation themselves; the clipboardCommandDone handler below
    // does that for those that change cells.
    m_ss1->addClipboardCommandsToPopup({Command::Copy, Command::Cut, Command::Paste, Command::Delete});
    m_ss1->popupMenu()->addSeparator();
    QAction *n1 = m_ss1->popupMenu()->addAction(QStringLiteral("補完"));
    n1->setObjectName(QStringLiteral("N1"));

    m_ss2 = new platform::forms::StringGridView(this);
    m_ss2->setObjectName(QStringLiteral("SS2"));
    m_ss2->setGrid(&m_logic.SS2());
    for (int c = 1; c <= 3; ++c)
        m_logic.SS2().setColWidth(c, 50);
    // With the three 50-pixel columns set above, this comes to 64 + 150 + 64 + 24 = 302 pixels. A
    // change to the column width or count in the loop has to be made here too.
    m_ss2->setFixedWidth(64 + 3 * 50 + 64 + 24);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(kPictureSize);

    auto *label1 = new QLabel(QStringLiteral("備考"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setTabChangesFocus(true); // a tab would break the remark into lines
    m_memo1->setFixedHeight(60);

    auto *statusBar1 = new QStatusBar(this);
    statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar1->setSizeGripEnabled(false);
    auto *bitBtn1 = new QPushButton(QStringLiteral("<戻る"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto *bitBtn2 = new QPushButton(QStringLiteral("次へ>"), this);
    bitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    connect(m_ss1, &platform::forms::StringGridView::editCommitted, this, [this] { recalculate(); });
    // Copy leaves the cells as they are, so only the other commands recompute.
    connect(m_ss1, &platform::forms::StringGridView::clipboardCommandDone, this, [this](Command command) {
        if (command != Command::Copy)
            recalculate();
    });
    // Redraws without going through recalculate(), so keisan() is not called from here; the chart
    // shows the state Complement() leaves in the logic.
    connect(n1, &QAction::triggered, this, [this] {
        m_logic.Complement();
        DrawGraph();
    });
    connect(m_ss1, &platform::forms::StringGridView::cellClicked, this, [this] { m_ss1->switchInputMethodOff(); });
    connect(m_ss2, &platform::forms::StringGridView::cellClicked, this, [this] { m_ss2->switchInputMethodOff(); });
    // Has to be connected before the Ok result is bound to the same button, so that the design is
    // written before the form closes.
    connect(bitBtn2, &QPushButton::clicked, this, [this] { CopyFromForm(); });
    setKeepChanges([this] { CopyFromForm(); });
    bindModalResult(bitBtn1, platform::modalresult::Yes);
    bindModalResult(bitBtn2, platform::modalresult::Ok);

    auto *grids = new QHBoxLayout;
    grids->addWidget(m_ss1, 1);
    grids->addWidget(m_ss2);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(label1, 0, Qt::AlignTop);
    memoRow->addWidget(m_memo1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn1);
    buttons->addWidget(bitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addWidget(m_image1, 0, Qt::AlignHCenter);
    layout->addLayout(memoRow);
    layout->addLayout(buttons);
    layout->addWidget(statusBar1);
    setFixedSize(645, 635); // fixed border
}

// m_logic is a member and is destroyed before the QWidget base would delete its children, hence
// the explicit deletes.
TfKotsuzaiHaigouritsu::~TfKotsuzaiHaigouritsu()
{
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    delete m_ss2;
}

void TfKotsuzaiHaigouritsu::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    const document::TLumivex *doc = currentDoc();
    // Without a design the form keeps its present contents, and neither a recalculation nor a
    // notice follows.
    if (!doc)
        return;
    m_logic.CopyToForm(*doc);
    // The logic has the design's remark only after CopyToForm(), so the box is filled second.
    m_memo1->setPlainText(document::MemoPlainText(m_logic.memoLines()));
    recalculate();
    if (!m_logic.notice().isEmpty())
        platform::showInformation(m_logic.notice());
}

// The order matters: the chart is drawn from the logic, so drawing first would show the values
// from before the edit.
void TfKotsuzaiHaigouritsu::recalculate()
{
    m_logic.keisan();
    DrawGraph();
}

void TfKotsuzaiHaigouritsu::DrawGraph()
{
    // The image is kept as well as shown, because picture() returns a reference to it.
    m_picture = m_logic.DrawGraphPicture(kPictureSize);
    m_image1->setPixmap(QPixmap::fromImage(m_picture));
}

void TfKotsuzaiHaigouritsu::CopyFromForm()
{
    document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    // The logic does not see the memo box, so the text must be passed in before the store below.
    // SS1 needs no such step, as its view works on the logic's own grid.
    m_logic.setMemoLines(document::MemoLines(m_memo1->toPlainText()));
    m_logic.CopyFromForm(*doc);
}

} // namespace zv::mainwindow::forms
