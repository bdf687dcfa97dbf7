/*
 * Builds a modal page with one tab per trial gradation and keeps it in step with m_logic. User
 * actions go from the widgets into m_logic, and its changed signal leads to refresh, which copies
 * the remark and the check box back out; m_refreshing stops that copy from being stored again. The
 * two test buttons of a tab open sheets on m_logic.doc(), the same document this page works on,
 * and hand the sheet's modal result back to m_logic. The result grids belong to m_logic and the
 * views only display them, which fixes the order of destruction.
 */
#include "labtests/forms/kantaburosikenkekkaform.h"

#include "document/designsession.h"
#include "labtests/forms/kantaburosikenform.h"
#include "labtests/forms/memolines.h"
#include "labtests/forms/mitudosikenform.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv::labtests::forms {

using platform::forms::FormCheckBox;
using platform::forms::namedButton;
using platform::forms::StringGridView;
namespace mr = platform::modalresult;

TFormHaisuiseiKantaburoSikenKekka::TFormHaisuiseiKantaburoSikenKekka(QWidget *parent)
    : TFormHaisuiseiKantaburoSikenKekka(nullptr, parent)
{}

TFormHaisuiseiKantaburoSikenKekka::TFormHaisuiseiKantaburoSikenKekka(document::TLumivex *doc, QWidget *parent)
    : ModalForm(parent), m_logic(doc)
{
    setObjectName(QStringLiteral("FormHaisuiseiKantaburoSikenKekka"));
    setWindowTitle(QStringLiteral("密度試験及びカンタブロ試験"));
    resize(522, 378);

    // One tab per trial gradation: the two test buttons and the result grid.
    m_pageControl1 = new QTabWidget(this);
    m_pageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order here is the trial number: index g picks the tab title, the result grid and the N
    // handed to the test sheets.
    const QString tabs[document::TrialCount] = {QStringLiteral("下方粒度"), QStringLiteral("中央粒度"),
                                                QStringLiteral("上方粒度")};
    for (int g = 0; g < document::TrialCount; ++g) {
        auto *page = new QWidget(m_pageControl1);
        // For g = 0, 1, 2 the pairs are named BitBtn3/BitBtn4, BitBtn5/BitBtn6 and
        // BitBtn7/BitBtn8; numbers 1, 2 and 9 belong to the buttons below the loop.
        QPushButton *density =
            namedButton(page, QStringLiteral("BitBtn%1").arg(3 + 2 * g), QStringLiteral("①密度試験"));
        QPushButton *cantabro =
            namedButton(page, QStringLiteral("BitBtn%1").arg(4 + 2 * g), QStringLiteral("②カンタブロ試験"));
        auto *view = new StringGridView(page);
        view->setObjectName(QStringLiteral("SS%1").arg(g + 1));
        view->setGrid(&m_logic.resultGrid(g));
        // Every row of the result grid in view.
        int rowsHeight = 0;
        for (int r = 0; r < view->grid().rowCount(); ++r)
            rowsHeight += view->grid().rowHeight(r);
        // The frame counts twice, for top and bottom, plus two spare pixels: five rows of 20 with
        // a frame of 1 give 100 + 2 + 2 = 104.
        view->setMinimumHeight(rowsHeight + 2 * view->frameWidth() + 2);
        m_grids[std::size_t(g)] = view;
        auto *buttons = new QVBoxLayout;
        buttons->addWidget(density);
        buttons->addWidget(cantabro);
        buttons->addStretch();
        auto *layout = new QHBoxLayout(page);
        layout->addLayout(buttons);
        layout->addWidget(view, 1);
        m_pageControl1->addTab(page, tabs[g]);
        // g is captured by value, because the loop variable no longer exists when the button is
        // clicked.
        connect(density, &QPushButton::clicked, this, [this, g] { openDensityTest(g); });
        connect(cantabro, &QPushButton::clicked, this, [this, g] { openCantabroTest(g); });
        connect(view, &StringGridView::cellClicked, this, [view] { view->switchInputMethodOff(); });
    }
    m_pageControl1->setCurrentIndex(0);

    m_checkBox1 = new FormCheckBox(QStringLiteral("密度試験の空隙率を採用する"), this);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));

    // Remark.
    auto *label1 = new QLabel(QStringLiteral("空隙率測定及びカンタブロ試験結果"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QPushButton *restore = namedButton(this, QStringLiteral("BitBtn9"), QStringLiteral("文章を初期値に戻す"));
    m_memo2 = new QPlainTextEdit(this);
    m_memo2->setObjectName(QStringLiteral("Memo2"));
    auto *remarkHeading = new QHBoxLayout;
    remarkHeading->addWidget(label1);
    remarkHeading->addStretch();
    remarkHeading->addWidget(restore);

    QPushButton *back = namedButton(this, QStringLiteral("BitBtn2"), QStringLiteral("< 戻る"));
    QPushButton *next = namedButton(this, QStringLiteral("BitBtn1"), QStringLiteral("次へ >"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(next);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(remarkHeading);
    layout->addWidget(m_memo2);
    layout->addWidget(m_pageControl1, 1);
    layout->addWidget(m_checkBox1);
    layout->addLayout(buttons);

    // textChanged also fires when refresh fills the memo, so the flag decides whether the text
    // came from the user.
    connect(m_memo2, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_refreshing)
            m_logic.Memo2 = memoLines(*m_memo2);
    });
    // Only the user's toggle stores; setting the box from the design does not.
    connect(m_checkBox1, &FormCheckBox::clickedByUser, this, [this](bool on) { m_logic.checkBoxClicked(on); });
    connect(restore, &QPushButton::clicked, this, [this] { m_logic.restoreRemarkCommand(); });
    // Connected ahead of bindModalResult, as Qt calls slots in the order of connection: the logic
    // has run its command before the result closes the form.
    connect(next, &QPushButton::clicked, this, [this] { m_logic.nextCommand(); });
    setKeepChanges([this] { m_logic.nextCommand(); });
    bindModalResult(next, mr::Ok);
    bindModalResult(back, mr::Yes);

    connect(&m_logic, &KantaburoSikenKekkaLogic::changed, this, &TFormHaisuiseiKantaburoSikenKekka::refresh);
    // The signal was connected just above, so the first fill of the widgets has to be asked for
    // here.
    refresh();
}

// m_logic is a member and is destroyed before the QWidget base deletes its children, so views left
// to their parent would outlive their grids. A deleted child leaves its parent's list, so it is
// not deleted twice.
TFormHaisuiseiKantaburoSikenKekka::~TFormHaisuiseiKantaburoSikenKekka()
{
    // The views go before the grids they show, which the logic owns.
    for (StringGridView *view : m_grids)
        delete view;
}

// The result is reported whatever button closed the sheet; telling them apart is left to
// densityTestDone.
int TFormHaisuiseiKantaburoSikenKekka::openDensityTest(int N)
{
    const int result = RunDensityTest(N, &m_logic.doc(), this);
    m_logic.densityTestDone(N, result);
    return result;
}

int TFormHaisuiseiKantaburoSikenKekka::openCantabroTest(int N)
{
    // Must come before the sheet opens: it yields the caption and prepares the pages the sheet is
    // to show.
    const QString caption = m_logic.prepareCantabroTest(N);
    TFormHaisuiseiKantaburoSiken sheet(&m_logic.doc(), this);
    // showModal blocks until the sheet closes, so the trial number, the flag and the caption have
    // to be set before it.
    sheet.logic().Number = N;
    sheet.logic().Teion = false;
    sheet.logic().setCaption(caption);
    const int result = sheet.showModal();
    m_logic.cantabroTestDone(N, result);
    return result;
}

void TFormHaisuiseiKantaburoSikenKekka::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them leaves the window where the user moved it and does not run formShown
    // again.
    if (event->spontaneous())
        return;
    platform::forms::placeTopRightOf(this, document::session().mainWindowFrame);
    m_logic.formShown();
}

void TFormHaisuiseiKantaburoSikenKekka::refresh()
{
    // Filling the memo emits textChanged; without the flag the handler would write the memo back
    // into the logic during the copy.
    m_refreshing = true;
    setMemoLines(*m_memo2, m_logic.Memo2);
    m_checkBox1->setChecked(m_logic.CheckBox1());
    m_refreshing = false;
}

} // namespace zv::labtests::forms
