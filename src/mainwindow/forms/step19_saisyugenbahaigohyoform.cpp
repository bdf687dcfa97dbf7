#include "mainwindow/forms/step19_saisyugenbahaigohyoform.h"

#include "document/designsession.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

TFormHaisuiseiSaisyuGenbaHaigoHyo::TFormHaisuiseiSaisyuGenbaHaigoHyo(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiSaisyuGenbaHaigoHyo"));
    setWindowTitle(QStringLiteral("最終現場配合表"));

    auto *label1 = new QLabel(QStringLiteral("最終現場配合表"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont font = label1->font();
    font.setPixelSize(16);
    label1->setFont(font);
    auto *label2 = new QLabel(QStringLiteral("ビンの計量精度　小数点第"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setFixedWidth(30);
    auto *up = new QToolButton(this);
    up->setObjectName(QStringLiteral("UpDown1Up"));
    up->setArrowType(Qt::UpArrow);
    auto *down = new QToolButton(this);
    down->setObjectName(QStringLiteral("UpDown1Down"));
    down->setArrowType(Qt::DownArrow);
    auto *label3 = new QLabel(QStringLiteral("位まで"), this);
    label3->setObjectName(QStringLiteral("Label3"));

    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_ss2 = new platform::forms::StringGridView(this);
    m_ss2->setObjectName(QStringLiteral("SS2"));
    m_ss2->setGrid(&m_logic.SS2());
    m_ss2->setFixedWidth(60); // widened to its columns once the table is filled

    auto *bitBtn3 = new QPushButton(QStringLiteral("初期化"), this);
    bitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    auto *bitBtn2 = new QPushButton(QStringLiteral("＜戻る"), this);
    bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *bitBtn1 = new QPushButton(QStringLiteral("次へ＞"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    connect(up, &QToolButton::clicked, this, [this] { UpDown1Click(1); });
    connect(down, &QToolButton::clicked, this, [this] { UpDown1Click(-1); });
    // A typed precision is taken on Enter or on leaving the box; one that cannot be taken
    // is told and stays in the box to be corrected ("次へ" refuses it as well).
    connect(m_edit1, &QLineEdit::editingFinished, this, [this] {
        try {
            m_logic.PrecisionTyped(m_edit1->text());
            showPrecision();
        } catch (const platform::Error &e) {
            platform::showError(e.message());
        }
    });
    connect(bitBtn3, &QPushButton::clicked, this, [this] {
        if (const document::TLumivex *doc = currentDoc())
            m_logic.Initialise(*doc);
    });
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        document::TLumivex *doc = currentDoc();
        if (!doc)
            return;
        // A precision typed and not yet taken is taken now, or refused.
        if (m_edit1->text() != QString::number(m_logic.precision())) {
            m_logic.PrecisionTyped(m_edit1->text());
            showPrecision();
        }
        m_logic.Next(*doc, document::session().mixtureName);
    };
    bindNext(bitBtn1, store);
    setKeepChanges(store);
    bindModalResult(bitBtn2, platform::modalresult::Yes);

    auto *precision = new QHBoxLayout;
    precision->addWidget(label2);
    precision->addWidget(m_edit1);
    precision->addWidget(up);
    precision->addWidget(down);
    precision->addWidget(label3);
    precision->addStretch();
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_ss1, 1);
    grids->addWidget(m_ss2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bitBtn3);
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(precision);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    setFixedSize(549, 626);
}

TFormHaisuiseiSaisyuGenbaHaigoHyo::~TFormHaisuiseiSaisyuGenbaHaigoHyo()
{
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    delete m_ss2;
}

void TFormHaisuiseiSaisyuGenbaHaigoHyo::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        fitHeightToScreen();
    StepForm::showEvent(event);
    if (const document::TLumivex *doc = currentDoc())
        m_logic.LoadGenbaHaigo(*doc);
    showPrecision();
    fitGrids({m_ss1, m_ss2});
    if (!m_logic.notice().isEmpty())
        platform::showInformation(m_logic.notice());
}

// A form whose frame is exactly as high as the work area leaves the window manager no
// room: on a busy machine its frame was seen placed 20 pixels above the screen.  A form
// too high for the screen is made lower, its frame clear of the work area's edges by a
// margin (its grids scroll), before it is placed; on a screen high enough it keeps its
// height.
void TFormHaisuiseiSaisyuGenbaHaigoHyo::fitHeightToScreen()
{
    constexpr int kMargin = 16;
    const QRect area = platform::forms::workAreaOf(this);
    const QMargins frame = platform::forms::frameMarginsOf(this);
    const int room = area.height() - frame.top() - frame.bottom() - kMargin;
    if (!area.isEmpty() && height() > room && room >= minimumSizeHint().height())
        setFixedHeight(room);
}

void TFormHaisuiseiSaisyuGenbaHaigoHyo::UpDown1Click(int step)
{
    m_logic.setPrecision(m_logic.precision() + step);
    showPrecision();
    if (const document::TLumivex *doc = currentDoc())
        m_logic.CalcGenbaHaigo(*doc);
}

void TFormHaisuiseiSaisyuGenbaHaigoHyo::showPrecision()
{
    m_edit1->setText(QString::number(m_logic.precision()));
}

} // namespace zv::mainwindow::forms
