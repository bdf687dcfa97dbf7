/*
 * Shows one optimum binder content per trial gradation beside the remark on the test method, and
 * keeps both in step with m_logic. Edits go from a widget's textChanged straight into the logic;
 * refresh() carries the logic's values back, with m_refreshing raised so that this does not echo.
 * showEvent loads from the current design, and both "次へ >" and the keep-changes handler store
 * through CopyFromForm. A gradation's sheet runs modally inside openSheet, after which the logic
 * takes up the result and the boxes are filled again.
 */
#include "labtests/forms/darekekkaform.h"

#include "document/designsession.h"
#include "labtests/forms/dareshikenform.h"
#include "labtests/forms/memolines.h"
#include "platform/forms/formplacement.h"
#include "platform/modalresult.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextOption>
#include <QVBoxLayout>

#include <stdexcept>

namespace zv::labtests::forms {

namespace mr = platform::modalresult;

namespace {

// Looks the design up at each use, so no pointer is kept across a change of CurrentDoc. With no
// design it throws; showEvent therefore tests the pointer itself, and the page can be shown
// without one.
document::TLumivex &currentDoc()
{
    document::TLumivex *doc = document::session().CurrentDoc;
    if (!doc)
        throw std::logic_error("drain-down step: no open design");
    return *doc;
}

} // namespace

TfDareKekka::TfDareKekka(QWidget *parent) : ModalForm(parent)
{
    setObjectName(QStringLiteral("fDareKekka"));
    setWindowTitle(QStringLiteral("ダレ試験"));

    auto *label1 = new QLabel(QStringLiteral("ダレ試験方法・条件"), this);
    auto *button1 = new QPushButton(QStringLiteral("文章を初期値に戻す"), this);
    button1->setObjectName(QStringLiteral("Button1"));
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    // The remark's lines are long sentences: they wrap at the box's edge (Japanese
    // text breaks anywhere), which the stored text does not see.
    m_memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *group1 = new QGroupBox(QStringLiteral("ダレ試験"), this);
    auto *label2 = new QLabel(QStringLiteral("ダレの変化点"), group1);
    label2->setStyleSheet(QStringLiteral("color: red"));
    auto *groupLayout = new QGridLayout(group1);
    groupLayout->addWidget(label2, 0, 1);
    // From the top: upper (BitBtn3, Edit1), middle (BitBtn4, Edit2), lower (BitBtn5, Edit3).
    for (int k = 0; k < 3; ++k) {
        // Rows run against the gradation number: k = 0 is the top row and gives index 2, so Edit1
        // lands in m_optimum[2] and BitBtn3 opens sheet 2. The lambdas copy index, as it ends with
        // each pass.
        const int index = 2 - k;
        static const char16_t *const captions[] = {u"上方粒度", u"中央粒度", u"下方粒度"};
        auto *open = new QPushButton(QString::fromUtf16(captions[k]), group1);
        open->setObjectName(QStringLiteral("BitBtn%1").arg(k + 3));
        auto *edit = new QLineEdit(group1);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        edit->setReadOnly(true); // the sheet's result, never stored from here
        m_optimum[size_t(index)] = edit;
        groupLayout->addWidget(open, k + 1, 0);
        groupLayout->addWidget(edit, k + 1, 1);
        connect(open, &QPushButton::clicked, this, [this, index] { openSheet(index); });
        connect(edit, &QLineEdit::textChanged, this, [this, index](const QString &t) {
            if (!m_refreshing)
                m_logic.SaitekiAsRyo[size_t(index)] = t;
        });
    }

    auto *back = new QPushButton(QStringLiteral("< 戻る"), this);
    back->setObjectName(QStringLiteral("BitBtn1"));
    auto *next = new QPushButton(QStringLiteral("次へ >"), this);
    next->setObjectName(QStringLiteral("BitBtn2"));
    m_statusBar1 = new QStatusBar(this);
    m_statusBar1->setSizeGripEnabled(false);

    auto *remark = new QVBoxLayout;
    auto *remarkHead = new QHBoxLayout;
    remarkHead->addWidget(label1);
    remarkHead->addStretch();
    remarkHead->addWidget(button1);
    remark->addLayout(remarkHead);
    remark->addWidget(m_memo1, 1);
    auto *middle = new QHBoxLayout;
    middle->addLayout(remark, 1);
    middle->addWidget(group1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(next);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar1);
    resize(516, 375);

    // The guard keeps the logic's Memo, the source of the copy in refresh(), from being rewritten
    // by its own display.
    connect(m_memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_refreshing)
            m_logic.Memo = memoLines(*m_memo1);
    });
    // RestoreDefault works on the logic, not on the widgets, so refresh() has to follow.
    connect(button1, &QPushButton::clicked, this, [this] {
        m_logic.RestoreDefault(currentDoc());
        refresh();
    });
    // Qt runs slots in the order of connection, so the store comes before whatever bindModalResult
    // attaches to this button.
    connect(next, &QPushButton::clicked, this, [this] { m_logic.CopyFromForm(currentDoc()); });
    setKeepChanges([this] { m_logic.CopyFromForm(currentDoc()); });
    bindModalResult(next, mr::Ok);
    bindModalResult(back, mr::Yes);
}

TfDareKekka::~TfDareKekka() = default;

void TfDareKekka::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, such as restoring a minimized window;
    // loading again then would discard unsaved edits.
    if (!event->spontaneous()) {
        platform::forms::placeTopRightOf(this, document::session().mainWindowFrame);
        m_logic.FormClear();
        if (document::TLumivex *doc = document::session().CurrentDoc)
            m_logic.CopyToForm(*doc);
        refresh();
    }
    ModalForm::showEvent(event);
}

// m_refreshing is a plain flag: a nested call would lower it too early. Equal texts are skipped,
// so an unchanged box is not touched.
void TfDareKekka::refresh()
{
    m_refreshing = true;
    for (int i = 0; i < 3; ++i)
        if (m_optimum[size_t(i)]->text() != m_logic.SaitekiAsRyo[size_t(i)])
            m_optimum[size_t(i)]->setText(m_logic.SaitekiAsRyo[size_t(i)]);
    setMemoLines(*m_memo1, m_logic.Memo);
    m_refreshing = false;
}

void TfDareKekka::openSheet(int index)
{
    {
        // setNumber must come before showModal, because showing the sheet loads the record of that
        // number. The inner block destroys the sheet before the logic goes on.
        TfDareShiken sheet(this);
        sheet.setNumber(index);
        sheet.setWindowTitle(DareKekkaLogic::SheetCaption(index));
        sheet.showModal();
    }
    // The result of showModal is not looked at, so this runs after "< 戻る" as well. Only the
    // document and the index are passed on, not the sheet's texts.
    m_logic.SheetClosed(currentDoc(), index);
    refresh();
}

} // namespace zv::labtests::forms
