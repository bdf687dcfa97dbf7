#pragma once

#include "document/designsession.h"
#include "document/lumivex.h"
#include "harness/testenv.h"
#include "platform/forms/modalform.h"
#include "platform/forms/stringgridview.h"
#include "platform/modalresult.h"
#include "platform/recordingcanvas.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontMetrics>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

// A design open in the session while a test runs, and settings of the test's own (the
// charts read the band colour from them).
class StepFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zv::document::session().CurrentDoc = &doc;
        zv::document::session().mainWindowFrame = QRect();
    }
    void TearDown() override
    {
        zv::document::session().CurrentDoc = nullptr;
        zv::document::session().mainWindowFrame = QRect();
    }

    zv::document::TLumivex doc;
    zv::testing::IsolatedSettings settings;
};

// A scripted showing: the form is shown (its show handlers run), `prepare` acts on it as
// the user would, then the button of that object name is clicked.  The result is the
// code the form closed with, None when it stayed open.
inline zv::platform::forms::ScriptedModals::Step pressAfter(const QString &button,
                                                            std::function<void(QDialog &)> prepare = {})
{
    return [button, prepare](QDialog &dialog) {
        dialog.setResult(zv::platform::modalresult::None);
        dialog.show();
        if (prepare)
            prepare(dialog);
        auto *b = dialog.findChild<QAbstractButton *>(button);
        if (!b)
            throw std::logic_error("no button " + button.toStdString());
        b->click();
        if (dialog.isVisible()) {
            dialog.hide();
            return zv::platform::modalresult::None;
        }
        return dialog.result();
    };
}

// Shows the step form and checks that each named grid shows its columns whole: the text
// `name` (a long material name in column `nameColumn` of the first grid) at the grid's
// own font in a column wide enough for it, and every grid as wide as all its columns.
template <typename Form> void expectGridsShowWhole(const QString &name, int nameColumn, const QStringList &grids)
{
    zv::platform::forms::ScriptedModals modals;
    modals.push([&](QDialog &form) {
        form.show();
        for (const QString &objectName : grids) {
            SCOPED_TRACE(objectName.toStdString());
            auto *grid = form.findChild<zv::platform::forms::StringGridView *>(objectName);
            if (!grid) {
                ADD_FAILURE() << "no grid";
                continue;
            }
            EXPECT_GE(grid->width(), grid->naturalWidth());
            if (objectName == grids.front()) {
                const QModelIndexList found = grid->model()->match(grid->model()->index(0, nameColumn), Qt::DisplayRole,
                                                                   name, 1, Qt::MatchExactly);
                EXPECT_EQ(found.size(), 1);
                EXPECT_GT(grid->columnWidth(nameColumn), QFontMetrics(grid->font()).horizontalAdvance(name));
            }
        }
        EXPECT_TRUE(form.geometry().width() <= 800);
        return zv::platform::modalresult::Cancel;
    });
    Form form;
    form.showModal();
    EXPECT_EQ(modals.pendingSteps(), 0);
}

// The drawing operations as comparable texts (kind, points, pen, brush, text), so that a
// chart can be compared with one drawn from hand-made data.
inline QStringList drawnOps(const zv::platform::RecordingCanvas &canvas)
{
    QStringList out;
    for (const zv::platform::CanvasOp &op : canvas.ops()) {
        QString line = QString::number(op.kind);
        for (const QPoint &p : op.points)
            line += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
        line +=
            QStringLiteral(" r%1,%2,%3,%4").arg(op.rect.left).arg(op.rect.top).arg(op.rect.right).arg(op.rect.bottom);
        line += QStringLiteral(" pen %1/%2/%3").arg(op.pen.color).arg(op.pen.width).arg(int(op.pen.style));
        line += QStringLiteral(" brush %1 font %2 ").arg(op.brush.color).arg(op.font.color) + op.text;
        out << line;
    }
    return out;
}
