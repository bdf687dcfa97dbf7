/*
 * Builds the modal dialog of print check boxes from the printParts() table and keeps the boxes in
 * step with a PrintSelectionLogic. A click on a box goes through toggled into the logic, while
 * showing the form and the two mass buttons change the logic first and then copy it back to the
 * boxes with refresh(). The logic is handed the caller's flags at each showing and again on OK;
 * between those moments the edits live in the logic alone.
 */
#include "mainwindow/forms/printselectionform.h"

#include "document/designsession.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/modalresult.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

using platform::forms::namedButton;

namespace {

QFrame *frame(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace

// Keeps a reference to flags, not a copy, so they must outlive the form. The boxes get their
// states only in showEvent.
TUnitHaisuiseiChoicePrintData::TUnitHaisuiseiChoicePrintData(PrintFlags &flags, QWidget *mainWindow)
    : ModalForm(mainWindow), m_flags(flags), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("UnitHaisuiseiChoicePrintData"));
    setWindowTitle(QStringLiteral("印刷の選択"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    QFrame *top = frame(this);
    QFrame *laboratory = frame(this);
    QFrame *site = frame(this);
    // Each layout is installed on its frame, so addWidget below moves a box from the dialog, its
    // first parent, into that frame.
    auto *topLayout = new QGridLayout(top);
    auto *labLayout = new QGridLayout(laboratory);
    auto *siteLayout = new QGridLayout(site);

    QFont headingFont = font();
    headingFont.setPixelSize(13);
    int topRow = 0;
    int labItem = 0;
    int siteRow = 1;
    for (const PrintPart &part : printParts()) {
        auto *box = new QCheckBox(part.caption, this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(part.index));
        if (part.heading)
            box->setFont(headingFont);
        // Table indexes start at 1, array slots at 0. Each index from 1 to Boxes has to occur in
        // printParts(), because refresh() dereferences every slot and an unfilled one stays null.
        m_boxes[static_cast<size_t>(part.index - 1)] = box;
        const int index = part.index;
        connect(box, &QCheckBox::toggled, this, [this, index](bool on) { m_logic.setChecked(index, on); });
        switch (part.group) {
        case PrintGroup::Top:
            topLayout->addWidget(box, topRow++, 0);
            break;
        case PrintGroup::Laboratory:
            if (part.heading) {
                labLayout->addWidget(box, 0, 0, 1, 2);
            } else {
                // Ordinary items fill two columns below the heading in row 0: labItem 0 goes to
                // row 1 column 0, 1 to row 1 column 1, 2 to row 2 column 0.
                labLayout->addWidget(box, 1 + labItem / 2, labItem % 2);
                ++labItem;
            }
            break;
        case PrintGroup::Site:
            if (part.heading)
                siteLayout->addWidget(box, 0, 0);
            else
                siteLayout->addWidget(box, siteRow++, 0);
            break;
        }
    }

    QPushButton *checkAll = namedButton(this, QStringLiteral("CheckAllButton"), QStringLiteral("全てつける"));
    QPushButton *uncheckAll = namedButton(this, QStringLiteral("UncheckAllButton"), QStringLiteral("全てはずす"));
    QPushButton *ok = namedButton(this, QStringLiteral("OkButton"), QStringLiteral("OK"));
    auto *commands = new QVBoxLayout;
    commands->addWidget(checkAll);
    commands->addWidget(uncheckAll);
    commands->addWidget(ok);
    commands->addStretch();
    auto *head = new QHBoxLayout;
    head->addWidget(top, 1);
    head->addLayout(commands);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(laboratory);
    layout->addWidget(site);
    layout->addStretch();
    setFixedSize(544, 543);

    connect(checkAll, &QPushButton::clicked, this, [this] {
        m_logic.checkAll();
        refresh();
    });
    connect(uncheckAll, &QPushButton::clicked, this, [this] {
        m_logic.uncheckAll();
        refresh();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // The flags are written before the modal result is set, so the caller finds them up to
        // date when showModal() returns.
        m_logic.okCommand(m_flags);
        setModalResult(platform::modalresult::Ok);
    });
}

void TUnitHaisuiseiChoicePrintData::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    m_logic.FormShow(m_flags);
    refresh();
    if (m_mainWindow)
        platform::forms::placeLevelWithTopOf(this, m_mainWindow);
}

void TUnitHaisuiseiChoicePrintData::refresh()
{
    for (int i = 1; i <= PrintSelectionLogic::Boxes; ++i) {
        QCheckBox *box = m_boxes[static_cast<size_t>(i - 1)];
        // Without the blocker, each box that changes would emit toggled and write back into the
        // logic that is being read here.
        const QSignalBlocker block(box);
        box->setChecked(m_logic.isChecked(i));
    }
}

void runPrintSelection(document::DesignSession &session, QWidget *mainWindow)
{
    TUnitHaisuiseiChoicePrintData form(session.PrintCheck, mainWindow);
    form.showModal();
}

} // namespace zv::mainwindow::forms
