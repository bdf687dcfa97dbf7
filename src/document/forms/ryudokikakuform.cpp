/*
 * Builds the gradation-standard form, in which a grid of limits stands beside a picture of the
 * band they describe. The logic owns the limits and draws the band; the form decides when to ask
 * for a new picture and puts it into a label. The name and toolbar handling come from the
 * inherited frame, whose handlers are connected first and therefore have loaded a standard before
 * the drawing handlers run. A plain refresh updates the name box and leaves the picture alone.
 */
#include "document/forms/ryudokikakuform.h"

#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::document::forms {

namespace {
// Serves both as the label's fixed size and as the size the logic draws, so the picture fills the
// label without scaling.
const QSize kPictureSize(360, 300);
}

TfRyudoKikaku::TfRyudoKikaku(MasterImportSource *importSource, QWidget *parent)
    : MasterRegistrationForm(parent), m_logic(importSource)
{
    setObjectName(QStringLiteral("fRyudoKikaku"));
    setWindowTitle(QStringLiteral("粒度規格の登録"));
    setLogic(m_logic);
    createToolBar();
    addFileMenu(QStringLiteral("ファイル"),
                {QStringLiteral("新規作成"), QStringLiteral("削除"), QStringLiteral("閉じる")});
    QMenu *editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    QAction *importAction = editMenu->addAction(QStringLiteral("配合設計47データ転送(&D)"));
    importAction->setObjectName(QStringLiteral("ImportAction"));
    connect(importAction, &QAction::triggered, this, [this] { m_logic.importCommand(); });

    auto *nameLabel = new platform::forms::DoubleClickLabel(QStringLiteral("粒度規格名"), this);
    nameLabel->setObjectName(QStringLiteral("NameLabel"));
    connect(nameLabel, &platform::forms::DoubleClickLabel::doubleClicked, this, [this] { m_logic.makeDefaultData(); });

    m_ss = new platform::forms::StringGridView(this);
    m_ss->setObjectName(QStringLiteral("SS"));
    m_ss->setGrid(&m_logic.SS());
    m_ss->setClipboardShortcuts(true); // Ctrl+C, Ctrl+X, Ctrl+V
    m_logic.SS().setColWidth(0, 80);
    m_logic.SS().setColWidth(1, 100);
    m_ss->setMinimumHeight(20 * m_logic.SS().defaultRowHeight() + 6);
    // Both columns plus 6 pixels, 186 in all; a change of the column widths above has to be
    // repeated here.
    m_ss->setFixedWidth(80 + 100 + 6);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(kPictureSize);

    // The band follows the grid, a chosen name and an opened file; these handlers run
    // after the frame's own, which load the standard first.
    connect(m_ss, &platform::forms::StringGridView::editCommitted, this, [this] { drawBand(); });
    connect(nameBox(), &QComboBox::activated, this, [this] { drawBand(); });
    // Finds the button by the object name that createToolBar() gave it. If that call came later or
    // the name changed, findChild() would return null, the connection would fail and opening a
    // standard would no longer redraw the band.
    connect(findChild<QPushButton *>(QStringLiteral("OpenButton")), &QPushButton::clicked, this,
            [this] { drawBand(); });

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameBox(), 1);
    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(m_ss);
    gridRow->addWidget(m_image1, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar());
    layout->addLayout(toolBar());
    layout->addLayout(nameRow);
    layout->addLayout(gridRow);
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed border

    refresh();
}

TfRyudoKikaku::~TfRyudoKikaku()
{
    // The view goes before the grid it shows, which the logic owns.
    delete m_ss;
}

void TfRyudoKikaku::showEvent(QShowEvent *event)
{
    MasterRegistrationForm::showEvent(event);
    // A caller can fill the logic between construction and showing, so the first picture is made
    // here; until a drawing has run, picture() returns a null image.
    drawBand();
}

void TfRyudoKikaku::drawBand()
{
    // The sieve labels are written at least as high as the form's own text.
    m_picture = m_logic.DrawRyudoBandPicture(kPictureSize, fontMetrics().height());
    // The image stays in m_picture so that picture() returns what the label was last given.
    m_image1->setPixmap(QPixmap::fromImage(m_picture));
}

} // namespace zv::document::forms
