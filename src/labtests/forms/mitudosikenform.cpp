#include "labtests/forms/mitudosikenform.h"

#include "document/designsession.h"
#include "labtests/forms/marshallheaderwidgets.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace zv::labtests::forms {

using platform::forms::StringGridView;
namespace mr = platform::modalresult;

TFormHaisuiseiMitudoSiken::TFormHaisuiseiMitudoSiken(document::TLumivex *doc, QWidget *parent)
    : ModalForm(parent), m_logic(doc)
{
    setObjectName(QStringLiteral("FormHaisuiseiMitudoSiken"));
    resize(1000, 700);

    // Header panel and check boxes; the caliper choice is never shown and always ticked.
    m_header = buildMarshallHeader(this, m_logic.header(), QStringLiteral("密度試験データをカンタブロ試験に流用する"));
    QHBoxLayout *top = m_header.topRow();

    // Test grid.
    m_ss1 = new StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_ss1->setRangeSelect(true);
    m_ss1->setClipboardShortcuts(true);
    m_ss1->addClipboardCommandsToPopup({StringGridView::ClipboardCommand::Copy, StringGridView::ClipboardCommand::Cut,
                                        StringGridView::ClipboardCommand::Paste,
                                        StringGridView::ClipboardCommand::Delete});

    // Buttons.
    const MarshallButtonRow buttons = buildMarshallButtons(this);

    // The header and the grid scroll where the screen is too small for the sheet; the
    // buttons stay in sight under them.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addLayout(top);
    bodyLayout->addWidget(m_ss1, 1);
    platform::forms::setScrolledPart(body);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(buttons.layout);

    bindMarshallSheet(this, m_logic, m_header, m_ss1, buttons, m_refreshing, [this] { refresh(); });
    // Kept on closing ("変更を保存しますか？" answered はい), the sheet closes as by "次へ＞":
    // its opener stores the blocks (RunDensityTest) and shows them only on OK.
    setKeepChanges([this] {
        m_logic.nextCommand();
        done(mr::Ok);
    });

    connect(&m_logic, &MitudoSikenLogic::changed, this, &TFormHaisuiseiMitudoSiken::refresh);
    // However the sheet closes, its simulation forms close with it.
    connect(this, &QDialog::finished, this, [this] { m_logic.formClosed(); });
    refresh();
}

TFormHaisuiseiMitudoSiken::~TFormHaisuiseiMitudoSiken()
{
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    delete m_header.ss2;
}

void TFormHaisuiseiMitudoSiken::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    if (event->spontaneous())
        return;
    platform::forms::placeLevelWithTopOf(this, document::session().mainWindowFrame);
    m_logic.formShown();
}

bool TFormHaisuiseiMitudoSiken::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_logic.formActivated();
    return ModalForm::event(event);
}

void TFormHaisuiseiMitudoSiken::refresh()
{
    m_refreshing = true;
    m_header.show(m_logic.header(), m_logic.CheckBox1(), m_logic.CheckBox2(), m_logic.CheckBox3());
    setWindowTitle(m_logic.caption());
    m_refreshing = false;
}

int RunDensityTest(int N, document::TLumivex *doc, QWidget *parent)
{
    TFormHaisuiseiMitudoSiken form(doc, parent);
    form.logic().Open(N);
    const int result = form.showModal();
    if (result == mr::Ok)
        form.logic().DensityTestSave(N);
    return result;
}

} // namespace zv::labtests::forms
