/*
 * Computes the laboratory mix at the set binder content whenever the step is shown, and stores the
 * density field when the user goes on. Keisan() takes the document and fills the logic, whose grid
 * the view displays directly; the two line edits receive copies of their texts. On the way back
 * Edit2 alone is read from its widget, because Edit1 is read-only.
 */
#include "mainwindow/forms/step10_setteiassitunaiform.h"

#include "platform/dialogs.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::mainwindow::forms {

TFormHaisuiseiSetteiAsSitunai::TFormHaisuiseiSetteiAsSitunai(QWidget *parent) : StepForm(parent)
{
    setObjectName(QStringLiteral("FormHaisuiseiSetteiAsSitunai"));
    setWindowTitle(QStringLiteral("設定アス量における室内配合"));

    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setReadOnly(true); // the set binder content, shown only
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_ss1 = new platform::forms::StringGridView(this);
    m_ss1->setObjectName(QStringLiteral("SS1"));
    // The view keeps a pointer to the logic's grid, so cell values need no copying in showEvent()
    // or in the store below.
    m_ss1->setGrid(&m_logic.SS1());

    auto *bitBtn2 = new QPushButton(QStringLiteral("< 戻る"), this);
    bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *bitBtn1 = new QPushButton(QStringLiteral("次へ >"), this);
    bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // "次へ" stores; closed by its close box or Escape, the form offers the same.
    const auto store = [this] {
        document::TLumivex *doc = currentDoc();
        if (!doc)
            return;
        // The text must be handed over before CopyFromForm(), which would otherwise work with the
        // density from the last showing instead of the user's entry.
        m_logic.setEdit2(m_edit2->text());
        m_logic.CopyFromForm(*doc);
    };
    // The button and setKeepChanges() share one lambda, so both ways of leaving store the same
    // data.
    bindNext(bitBtn1, store);
    setKeepChanges(store);
    bindModalResult(bitBtn2, platform::modalresult::Yes);

    auto *panel2 = new QHBoxLayout;
    panel2->addWidget(new QLabel(QStringLiteral("設定アス量"), this));
    panel2->addWidget(m_edit1);
    panel2->addWidget(new QLabel(QStringLiteral("%"), this));
    panel2->addStretch();
    auto *panel1 = new QHBoxLayout;
    panel1->addWidget(new QLabel(QStringLiteral("理論最大密度(100/ΣK)="), this));
    panel1->addWidget(m_edit2);
    panel1->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bitBtn2);
    buttons->addWidget(bitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panel2);
    layout->addWidget(new QLabel(QStringLiteral("設定アスファルト量における室内配合"), this));
    layout->addWidget(m_ss1, 1);
    layout->addWidget(new QLabel(QStringLiteral("ただし、K=内割の配合率(%)／密度"), this));
    layout->addLayout(panel1);
    layout->addLayout(buttons);
    setFixedSize(559, 491); // fixed border
}

// Members are destroyed before the base class deletes the remaining child widgets, so the view has
// to be deleted in this body.
TFormHaisuiseiSetteiAsSitunai::~TFormHaisuiseiSetteiAsSitunai()
{
    // The view goes before the grid it shows, which the logic owns.
    delete m_ss1;
}

void TFormHaisuiseiSetteiAsSitunai::showEvent(QShowEvent *event)
{
    StepForm::showEvent(event);
    document::TLumivex *doc = currentDoc();
    if (!doc)
        return;
    // Keisan() comes first because the texts, the grid and the notice below are all read from its
    // result. With no document the form is left as it was.
    m_logic.Keisan(*doc);
    m_edit1->setText(m_logic.Edit1());
    m_edit2->setText(m_logic.Edit2());
    fitGrids({m_ss1});
    // Tested last, so that the fields are already filled when the message appears.
    if (!m_logic.notice().isEmpty())
        platform::showInformation(m_logic.notice());
}

} // namespace zv::mainwindow::forms
