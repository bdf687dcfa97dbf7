/*
 * Shows a modal list of import entries and returns the ones the user leaves ticked.
 * pickImportEntries() fills the logic, runs the form and passes its modal result back to the
 * logic, which turns it into the answer. The form itself only places a view over the logic's grid
 * and two buttons that close it.
 */
#include "qclink/forms/astensouform.h"

#include "platform/forms/formplacement.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QWidget>

namespace zv::qclink::forms {

namespace {
constexpr int kClientWidth = 412;
constexpr int kClientHeight = 383;
constexpr int kPanelHeight = 47;
} // namespace

TfAsTensou::TfAsTensou(QWidget *parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("fAsTensou"));
    setWindowTitle(QStringLiteral("配合設計47から転送一覧"));
    // CustomizeWindowHint drops the default title bar buttons, so just the hints listed here apply
    // and there is no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma")));
    setFixedSize(kClientWidth, kClientHeight);

    m_ad1 = new platform::forms::StringGridView(this);
    m_ad1->setObjectName(QStringLiteral("Ad1"));
    m_ad1->setGrid(&m_logic.Ad1());
    m_ad1->setRangeSelect(true);
    // The grid gets what the button panel leaves: 383 - 47 = 336 pixels, and the panel starts at y
    // = 336.
    m_ad1->setGeometry(0, 0, kClientWidth, kClientHeight - kPanelHeight);

    auto *panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(0, kClientHeight - kPanelHeight, kClientWidth, kPanelHeight);
    m_button1 = new QPushButton(QStringLiteral("転送"), panel1);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(172, 6, 97, 33);
    m_button2 = new QPushButton(QStringLiteral("閉じる"), panel1);
    m_button2->setObjectName(QStringLiteral("Button2"));
    m_button2->setGeometry(288, 6, 97, 33);

    bindModalResult(m_button1, platform::modalresult::Ok);
    bindModalResult(m_button2, platform::modalresult::Cancel);
}

TfAsTensou::~TfAsTensou()
{
    // The view goes before the grid it shows, which the logic owns.
    delete m_ad1;
}

void TfAsTensou::showEvent(QShowEvent *event)
{
    ModalForm::showEvent(event);
    platform::forms::centreOnWorkArea(this);
}

std::optional<QStringList> pickImportEntries(const QStringList &entries)
{
    TfAsTensou picker(QApplication::activeWindow());
    picker.logic().setEntries(entries);
    // showModal() blocks until the form closes, so pickedEntries() reads the grid after the user's
    // last change.
    return picker.logic().pickedEntries(picker.showModal());
}

} // namespace zv::qclink::forms
