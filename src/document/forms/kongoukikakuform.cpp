/*
 * Builds the form for mixture standards as a thin shell around a logic object that holds both
 * grids and runs the commands. The constructor hands that object to the inherited frame, adds the
 * import entry and the double-click label, lays views over the logic's grids and ends by showing
 * the current state. From then on the widgets pass user actions on to the logic. The views point
 * at grids inside a member, so the destructor has to take them down before that member goes.
 */
#include "document/forms/kongoukikakuform.h"

#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace zv::document::forms {

TfKongouKikaku::TfKongouKikaku(MasterImportSource *importSource, QWidget *parent)
    : MasterRegistrationForm(parent), m_logic(importSource)
{
    setObjectName(QStringLiteral("fKongouKikaku"));
    setWindowTitle(QStringLiteral("混合物の規格"));
    // The frame was constructed before m_logic existed, so it gets the object only now; refresh()
    // at the end reads the name through the pointer set here.
    setLogic(m_logic);
    createToolBar();
    addFileMenu(QStringLiteral("ファイル "), {QStringLiteral("新規"), QStringLiteral("開く"), QStringLiteral("保存"),
                                              QStringLiteral("削除"), QStringLiteral("閉じる")});
    QMenu *editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    QAction *importAction = editMenu->addAction(QStringLiteral("配合設計47データ転送(&D)"));
    importAction->setObjectName(QStringLiteral("ImportAction"));
    connect(importAction, &QAction::triggered, this, [this] { m_logic.importCommand(); });

    auto *nameLabel = new platform::forms::DoubleClickLabel(QStringLiteral("規格名"), this);
    nameLabel->setObjectName(QStringLiteral("NameLabel"));
    connect(nameLabel, &platform::forms::DoubleClickLabel::doubleClicked, this, [this] { m_logic.makeDefaultData(); });

    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    m_ss1->setGrid(&m_logic.SS1());
    m_logic.SS1().setColWidth(0, 150);
    m_logic.SS1().setColWidth(1, 90);
    m_logic.SS1().setColWidth(2, 90);
    m_ss2 = new platform::forms::StringGridView(this);
    m_ss2->setObjectName(QStringLiteral("SS2"));
    m_ss2->setGrid(&m_logic.SS2());
    m_logic.SS2().setColWidth(0, 110);
    m_logic.SS2().setColWidth(1, 90);
    for (platform::forms::StringGridView *view : {m_ss1, m_ss2}) {
        view->setClipboardShortcuts(true); // Ctrl+C, Ctrl+X, Ctrl+V
        // Room for eight rows of the default height plus 6 pixels; a row height of 20 would give
        // 166.
        view->setMinimumHeight(8 * view->grid().defaultRowHeight() + 6);
        view->setMinimumWidth(360);
    }

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameBox(), 1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar());
    layout->addLayout(toolBar());
    layout->addLayout(nameRow);
    layout->addWidget(new QLabel(QStringLiteral("骨材の規格"), this));
    layout->addWidget(m_ss1);
    layout->addWidget(new QLabel(QStringLiteral("マーシャル試験の規格"), this));
    layout->addWidget(m_ss2);
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed border

    refresh();
}

TfKongouKikaku::~TfKongouKikaku()
{
    // The views go before the grids they show, which the logic owns.
    delete m_ss1;
    delete m_ss2;
}

} // namespace zv::document::forms
