/*
 * Presents three correlation charts on tabs, with a scale ratio and a remark that the user can
 * change. CopyToForm() loads the design into the logic and then fills the scale box, the memo and
 * the pictures from it. The arrow buttons go through stepScale(), which has the logic step the
 * scale and then shows the new text and charts. Typing in the scale box only updates the logic's
 * text and leaves the charts alone. CopyFromForm() gathers both texts and stores them, for the
 * next button and for the keep-changes prompt.
 */
#include "mainwindow/forms/step6_soukanzuform.h"

#include "document/remarks.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/modalresult.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

TFormHaisuiseiDareKantaburoSoukanzu::TFormHaisuiseiDareKantaburoSoukanzu(QWidget *parent) : StepForm(parent)
{
    const QString caption = QStringLiteral("ダレ試験・カンタブロ試験及び空隙率における相関図");
    setObjectName(QStringLiteral("FormHaisuiseiDareKantaburoSoukanzu"));
    setWindowTitle(caption);

    auto *label18 = new QLabel(caption, this);
    label18->setObjectName(QStringLiteral("Label18"));

    // The framed scale box: loss : void = 1 : n.
    auto *shape1 = new QFrame(this);
    shape1->setObjectName(QStringLiteral("Shape1"));
    shape1->setFrameShape(QFrame::Box);
    auto *label6 = new QLabel(QStringLiteral("損失量　　　空隙率"), shape1);
    label6->setObjectName(QStringLiteral("Label6"));
    auto *label7 = new QLabel(QStringLiteral("１："), shape1);
    label7->setObjectName(QStringLiteral("Label7"));
    m_edit1 = new QLineEdit(shape1);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    // The box takes what is typed; "次へ >" reads it by the typed-number rule and refuses,
    // with a message, a text that is no whole number from 1 to 4.
    m_edit1->setFixedWidth(40);
    auto *up = new QToolButton(shape1);
    up->setObjectName(QStringLiteral("UpDown1Up"));
    up->setArrowType(Qt::UpArrow);
    auto *down = new QToolButton(shape1);
    down->setObjectName(QStringLiteral("UpDown1Down"));
    down->setArrowType(Qt::DownArrow);
    auto *scaleRow = new QHBoxLayout;
    scaleRow->addWidget(label7);
    scaleRow->addWidget(m_edit1);
    scaleRow->addWidget(up);
    scaleRow->addWidget(down);
    auto *shapeLayout = new QVBoxLayout(shape1);
    shapeLayout->addWidget(label6);
    shapeLayout->addLayout(scaleRow);

    m_memo2 = new QPlainTextEdit(this);
    m_memo2->setObjectName(QStringLiteral("Memo2"));
    m_memo2->setTabChangesFocus(true); // a tab would break the remark into lines
    m_memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo2->setFixedHeight(60);
    auto *bitBtn3 = new QPushButton(QStringLiteral("文章を初期値に戻す"), this);
    bitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    auto *pageControl1 = new QTabWidget(this);
    pageControl1->setObjectName(QStringLiteral("PageControl1"));
    pageControl1->setTabPosition(QTabWidget::South);
    // The order of the captions must match the picture numbers of the logic, since tab n shows
    // picture(n).
    const QStringList tabs{QStringLiteral("下方粒度"), QStringLiteral("中央粒度"), QStringLiteral("上方粒度")};
    for (int n = 0; n < 3; ++n) {
        // Created without a parent because addTab() hands the page over to the tab widget, which
        // then owns it and its labels.
        auto *page = new QWidget;
        auto *image = new QLabel(page);
        image->setObjectName(QStringLiteral("Image%1").arg(n + 1));
        image->setFixedSize(SoukanzuLogic::PictureSize());
        // The array counts from 0 and the object names from 1, so m_images[0] is "Image1".
        m_images[size_t(n)] = image;
        // One character to a line makes the axis caption read downwards without rotated text.
        auto *axis = new QLabel(QStringLiteral("損\n失\n量\n(%)"), page);
        auto *xAxis = new QLabel(QStringLiteral("バ イ ン ダ ー 量 (%)"), page);
        auto *grid = new QGridLayout(page);
        grid->addWidget(axis, 0, 0);
        grid->addWidget(image, 0, 1);
        grid->addWidget(xAxis, 1, 1, Qt::AlignHCenter);
        pageControl1->addTab(page, tabs[n]);
    }

    auto *bitBtn2 = new QPushButton(QStringLiteral("< 戻る"), this);
    bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *bitBtn1 = new QPushButton(QStringLiteral("次へ >"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    // textEdited fires for the user's typing but not for setText(), so filling the box from the
    // logic does not feed back into it.
    connect(m_edit1, &QLineEdit::textEdited, this, [this](const QString &text) { m_logic.setEdit1(text); });
    connect(up, &QToolButton::clicked, this, [this] { stepScale(1); });
    connect(down, &QToolButton::clicked, this, [this] { stepScale(-1); });
    connect(bitBtn3, &QPushButton::clicked, this, [this] {
        // The design is not passed in, so the default text goes only to the logic and the box
        // here; CopyFromForm() hands it to the design.
        m_logic.RestoreDefaultRemark();
        m_memo2->setPlainText(document::MemoPlainText(m_logic.memoLines()));
    });
    // Takes the store along with the button, so unlike bitBtn2 this button gets no bindModalResult
    // call.
    bindNext(bitBtn1, [this] { CopyFromForm(); });
    setKeepChanges([this] { CopyFromForm(); });
    bindModalResult(bitBtn2, platform::modalresult::Yes);

    auto *top = new QHBoxLayout;
    top->addWidget(label18, 1);
    top->addWidget(shape1);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(m_memo2, 1);
    memoRow->addWidget(bitBtn3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(memoRow);
    layout->addWidget(pageControl1, 1);
    layout->addLayout(buttons);
    // Tall enough for the pictures with the binder-content caption below them.
    ensurePolished();
    // The layout's minimum depends on fonts and style, which ensurePolished() settles first. Each
    // dimension takes the larger value: a minimum of 580 x 600 would give 599 x 600.
    setFixedSize(QSize(599, 559).expandedTo(layout->minimumSize()));
}

void TFormHaisuiseiDareKantaburoSoukanzu::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    CopyToForm();
}

void TFormHaisuiseiDareKantaburoSoukanzu::CopyToForm()
{
    // Emptied before the check, so that without a design no remark of an earlier one is left
    // standing.
    m_memo2->clear();
    document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    m_logic.CopyToForm(*doc);
    // The box, memo and pictures all read from the logic, so they have to follow its CopyToForm().
    m_edit1->setText(m_logic.Edit1());
    m_memo2->setPlainText(document::MemoPlainText(m_logic.memoLines()));
    showPictures();
}

void TFormHaisuiseiDareKantaburoSoukanzu::CopyFromForm()
{
    document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    // Passed again although typing already does so, so that the logic holds exactly what the box
    // shows when it stores.
    m_logic.setEdit1(m_edit1->text());
    // Changes to the memo are not tracked while typing; without this line the store would use the
    // lines the logic held before.
    m_logic.setMemoLines(document::MemoLines(m_memo2->toPlainText()));
    m_logic.CopyFromForm(*doc);
}

// Only copies the finished pictures into the labels. Call it after the logic has loaded a design
// or stepped the scale, or the old charts stay.
void TFormHaisuiseiDareKantaburoSoukanzu::showPictures()
{
    for (int n = 0; n < 3; ++n)
        m_images[size_t(n)]->setPixmap(QPixmap::fromImage(m_logic.picture(n)));
}

void TFormHaisuiseiDareKantaburoSoukanzu::stepScale(int delta)
{
    document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    // The step starts from the text now in the box, so a number typed just before the arrow is
    // pressed counts.
    m_logic.setEdit1(m_edit1->text());
    // A refused box is told here, not at the event loop, and keeps what was typed.
    try {
        // Steps by delta, 1 for the up button and -1 for the down button, and throws
        // platform::Error when it refuses.
        m_logic.ScaleStepped(delta, *doc);
    } catch (const platform::Error &e) {
        platform::showError(e.message());
        // Leaves before the two updates below, so the charts stay as they were along with the
        // text.
        return;
    }
    // The logic now holds the stepped value, so the box is refreshed from it rather than computed
    // here.
    m_edit1->setText(m_logic.Edit1());
    showPictures();
}

} // namespace zv::mainwindow::forms
