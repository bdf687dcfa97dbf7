#include "platform/forms/modalform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

namespace mr = zv::platform::modalresult;
using zv::platform::forms::ModalForm;
using zv::platform::forms::ScriptedModals;

// What the flow edits: one value per step.
struct Document {
    QString values[2];
};

// A step form: shows the document's value when shown, stores the typed value on its
// next button ("次へ >", result OK); the back button ("< 戻る") gives Yes.
class StepForm : public ModalForm {
public:
    StepForm(Document &doc, int step) : m_doc(doc), m_step(step)
    {
        setObjectName(QStringLiteral("step%1").arg(step));
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edit"));
        auto *next = new QPushButton(QStringLiteral("次へ >"), this);
        next->setObjectName(QStringLiteral("next"));
        auto *back = new QPushButton(QStringLiteral("< 戻る"), this);
        back->setObjectName(QStringLiteral("back"));
        connect(next, &QPushButton::clicked, this, [this] { m_doc.values[m_step] = edit->text(); });
        bindModalResult(next, mr::Ok);
        bindModalResult(back, mr::Yes);
    }
    QLineEdit *edit;

protected:
    void showEvent(QShowEvent *e) override
    {
        edit->setText(m_doc.values[m_step]);
        ModalForm::showEvent(e);
    }

private:
    Document &m_doc;
    int m_step;
};

// The wizard's loop over two forms: OK goes on, Yes goes back, anything else ends.
// Returns the steps visited.
QList<int> runFlow(Document &doc)
{
    QList<int> visited;
    int step = 0;
    while (step >= 0 && step <= 1) {
        visited << step;
        StepForm form(doc, step);
        const int result = form.showModal();
        if (result == mr::Ok)
            ++step;
        else if (result == mr::Yes)
            --step;
        else
            break;
    }
    return visited;
}

TEST(ModalFormTest, TwoFormFlowDrivenByScriptedResults)
{
    struct Case {
        const char *name;
        QList<int> results;
        QList<int> visited;
    };
    const Case cases[] = {
        {"next, next", {mr::Ok, mr::Ok}, {0, 1}},
        {"next, back, next, next", {mr::Ok, mr::Yes, mr::Ok, mr::Ok}, {0, 1, 0, 1}},
        {"back from the first step leaves", {mr::Yes}, {0}},
        {"cancel ends the flow", {mr::Ok, mr::Cancel}, {0, 1}},
        {"another result ends it too", {mr::Ok, mr::No}, {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedModals modals;
        for (int r : c.results)
            modals.push(r);
        Document doc;
        EXPECT_EQ(runFlow(doc), c.visited);
        EXPECT_EQ(modals.pendingSteps(), 0);
        EXPECT_EQ(modals.shown().size(), c.visited.size());
    }
}

TEST(ModalFormTest, ScriptedStepsPressTheFormsButtons)
{
    ScriptedModals modals;
    Document doc;
    doc.values[1] = QStringLiteral("old");
    // Step 0: type and press next.  Step 1: its show handler loaded "old"; press back.
    // Step 0 again: it shows what was stored; press next.  Step 1: press next.
    QString shownAtSecondVisit;
    modals.push([](QDialog &d) {
        d.show();
        d.findChild<QLineEdit *>(QStringLiteral("edit"))->setText(QStringLiteral("17"));
        return ScriptedModals::clickButton(QStringLiteral("next"))(d);
    });
    modals.push(ScriptedModals::clickButton(QStringLiteral("back")));
    modals.push([&](QDialog &d) {
        d.show();
        shownAtSecondVisit = d.findChild<QLineEdit *>(QStringLiteral("edit"))->text();
        return ScriptedModals::clickButton(QStringLiteral("next"))(d);
    });
    modals.push(ScriptedModals::clickButton(QStringLiteral("next")));

    EXPECT_EQ(runFlow(doc), (QList<int>{0, 1, 0, 1}));
    EXPECT_EQ(modals.shown(), (QStringList{QStringLiteral("step0"), QStringLiteral("step1"), QStringLiteral("step0"),
                                           QStringLiteral("step1")}));
    EXPECT_EQ(shownAtSecondVisit, QStringLiteral("17"));
    EXPECT_EQ(doc.values[0], QStringLiteral("17"));
    EXPECT_EQ(doc.values[1], QStringLiteral("old"));
}

// Enter in an edit box keeps the form open; Escape closes it as the close box does, with
// Cancel and nothing stored.
TEST(ModalFormTest, EscapeClosesAsTheCloseBoxWhileEnterKeepsTheFormOpen)
{
    Document doc;
    StepForm form(doc, 0);
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("next"))->setFocus();
    form.edit->setFocus();
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(form.edit, &press);
        EXPECT_TRUE(form.isVisible()) << key;
        EXPECT_EQ(form.result(), mr::None);
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.edit, &escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mr::Cancel);
    EXPECT_EQ(doc.values[0], QString());
    form.show();
    form.close();
    EXPECT_EQ(form.result(), mr::Cancel);
}

// A button the form made its default explicitly is pressed by Enter in an edit box.
TEST(ModalFormTest, EnterPressesAnExplicitDefaultButton)
{
    Document doc;
    StepForm form(doc, 1);
    auto *next = form.findChild<QPushButton *>(QStringLiteral("next"));
    next->setAutoDefault(false);
    next->setDefault(true);
    form.show();
    form.edit->setFocus();
    form.edit->setText(QStringLiteral("typed"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form.edit, &press);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mr::Ok);
    EXPECT_EQ(doc.values[1], QStringLiteral("typed"));
}

TEST(ModalFormTest, UnscriptedShowingThrows)
{
    ScriptedModals modals;
    Document doc;
    EXPECT_THROW(runFlow(doc), std::logic_error);
}

} // namespace
