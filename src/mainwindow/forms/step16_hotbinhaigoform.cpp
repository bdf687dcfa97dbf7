/*
 * Lets the user enter hot-bin data in a grid, recalculates on each committed change and redraws
 * the chart of the result. Enter, clipboard edits, showing the form and the simulation all go
 * through keisan(), which computes in the logic and then calls DrawGraph(). The views work on the
 * logic's own grids, so no cell values are copied between them. The simulation is reached through
 * two hooks set from outside, and it finds this form through current().
 */
#include "mainwindow/forms/step16_hotbinhaigoform.h"

#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

namespace {
const QSize kPictureSize(692, 288);
using Command = platform::forms::StringGridView::ClipboardCommand;
// Points to the form constructed last, and is null once that form is destroyed. It does not own
// the form.
TFormHaisuiseiHotbinHaigo *g_current = nullptr;
} // namespace

TFormHaisuiseiHotbinHaigo::TFormHaisuiseiHotbinHaigo(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiHotbinHaigo"));
    setWindowTitle(QStringLiteral("ホットビン配合と合成粒度"));
    g_current = this;

    auto *label1 = new QLabel(QStringLiteral("ホットビンの性状と合成粒度"), this);
    label1->setObjectName(QStringLiteral("Label1"));

    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_ss1->setRangeSelect(true);
    m_ss1->setEnterMovesDown(true);
    m_ss1->setClipboardShortcuts(true);
    m_ss1->addClipboardCommandsToPopup({Command::Copy, Command::Cut, Command::Paste, Command::Delete});

    m_ss2 = new platform::forms::StringGridView(this);
    m_ss2->setObjectName(QStringLiteral("SS2"));
    m_ss2->setGrid(&m_logic.SS2());
    // 1 + 3 * 65 + 24 gives a width of 220 pixels; SS1 takes the rest of the row.
    m_ss2->setFixedWidth(1 + 3 * 65 + 24);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(kPictureSize);

    auto *bitBtn4 = new QPushButton(QStringLiteral("シミュレーション"), this);
    bitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    auto *bitBtn3 = new QPushButton(QStringLiteral("自動計算"), this);
    bitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    auto *bitBtn2 = new QPushButton(QStringLiteral("＜戻る"), this);
    bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *bitBtn1 = new QPushButton(QStringLiteral("次へ＞"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    connect(m_ss1, &platform::forms::StringGridView::enterPressed, this, [this] { keisan(); });
    // Copying leaves the cells as they were, so it needs no recalculation; cut, paste and delete
    // change them.
    connect(m_ss1, &platform::forms::StringGridView::clipboardCommandDone, this, [this](Command command) {
        if (command != Command::Copy)
            keisan();
    });
    connect(m_ss1, &platform::forms::StringGridView::cellClicked, this, [this] { m_ss1->switchInputMethodOff(); });
    // DrawGraph() follows directly, without keisan(), so the chart shows what AutoProportions()
    // left in the logic. With no document, three empty strings are passed.
    connect(bitBtn3, &QPushButton::clicked, this, [this] {
        if (const document::TLumivex *doc = currentDoc())
            m_logic.AutoProportions(*doc);
        else
            m_logic.AutoProportions(std::array<QString, 3>{});
        DrawGraph();
    });
    // The button does nothing while no simulation is attached.
    connect(bitBtn4, &QPushButton::clicked, this, [this] {
        if (showSimulation)
            showSimulation(*this);
    });
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        if (document::TLumivex *doc = currentDoc())
            m_logic.CopyFromForm(*doc);
    };
    // Storing is connected before the modal result is bound, because Qt runs the slots of a signal
    // in connection order.
    connect(bitBtn1, &QPushButton::clicked, this, store);
    setKeepChanges(store);
    bindModalResult(bitBtn2, platform::modalresult::Yes);
    bindModalResult(bitBtn1, platform::modalresult::Ok);

    auto *grids = new QHBoxLayout;
    grids->addWidget(m_ss1, 1);
    grids->addWidget(m_ss2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bitBtn4);
    buttons->addWidget(bitBtn3);
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(grids, 1);
    layout->addWidget(m_image1, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    setFixedSize(708, 702);
}

TFormHaisuiseiHotbinHaigo::~TFormHaisuiseiHotbinHaigo()
{
    // A newer form may have taken over the pointer: if B is built while A exists, destroying A
    // must leave current() at B.
    if (g_current == this)
        g_current = nullptr;
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    // Both views are deleted here because the members, including the logic with its grids, are
    // destroyed before the base class deletes the remaining children.
    delete m_ss2;
}

TFormHaisuiseiHotbinHaigo *TFormHaisuiseiHotbinHaigo::current()
{
    return g_current;
}

// Either branch leaves the grids filled or cleared before keisan() computes from them. The notice
// comes last, when table and chart are up to date.
void TFormHaisuiseiHotbinHaigo::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    if (const document::TLumivex *doc = currentDoc())
        m_logic.CopyToForm(*doc);
    else
        m_logic.FormClear();
    keisan();
    if (!m_logic.notice().isEmpty())
        platform::showInformation(m_logic.notice());
}

// The simulation window is closed before the step ends, since its run button acts on the step
// form. The hook is tested first because it is empty when nothing is attached.
void TFormHaisuiseiHotbinHaigo::done(int result)
{
    if (closeSimulation)
        closeSimulation();
    StepForm::done(result);
}

// The logic computes first, as the chart is drawn from its results. The simulation also passes
// this method on as its recalculation callback.
void TFormHaisuiseiHotbinHaigo::keisan()
{
    m_logic.keisan();
    DrawGraph();
}

// The image is drawn at exactly the size of the label and kept in m_picture; the label receives a
// pixmap made from it.
void TFormHaisuiseiHotbinHaigo::DrawGraph()
{
    m_picture = m_logic.DrawGraphPicture(kPictureSize);
    m_image1->setPixmap(QPixmap::fromImage(m_picture));
}

} // namespace zv::mainwindow::forms
