// Every form of the program opened on a real window system (a virtual screen of the size
// the run was started with, under a window manager): each lies inside the screen's work
// area, frame and title bar included, when it opens and after the program places it
// again, its commands ("次へ", "戻る" and the sheets' header check boxes) wholly in sight
// there, and simulation forms do not move when they are activated.  A picture of the
// screen is kept for every form (in $ZV_SHOTS_DIR when set).
#include "windowsystem.h"

#include "../reports/reportfixture.h"
#include "document/designsession.h"
#include "document/forms/kongoukikakuform.h"
#include "document/forms/plantform.h"
#include "document/forms/ryudokikakuform.h"
#include "document/forms/shimeiform.h"
#include "document/forms/zairyoform.h"
#include "labtests/forms/darekekkaform.h"
#include "labtests/forms/dareshikenform.h"
#include "labtests/forms/kantaburosikenform.h"
#include "labtests/forms/kantaburosikenkekkaform.h"
#include "labtests/forms/marshallsikenform.h"
#include "labtests/forms/mitudosikenform.h"
#include "labtests/forms/simulationforms.h"
#include "labtests/forms/tousuisikenform.h"
#include "mainwindow/datafolder.h"
#include "mainwindow/forms/datafolderforms.h"
#include "mainwindow/forms/environmentsettingsform.h"
#include "mainwindow/forms/porousmainform.h"
#include "mainwindow/forms/printselectionform.h"
#include "mainwindow/forms/savenoticeform.h"
#include "mainwindow/forms/simulation_hotbinform.h"
#include "mainwindow/forms/step0_chuoryudoform.h"
#include "mainwindow/forms/step10_setteiassitunaiform.h"
#include "mainwindow/forms/step1415_sikenkekkaforms.h"
#include "mainwindow/forms/step16_hotbinhaigoform.h"
#include "mainwindow/forms/step17_genbahaigohyoform.h"
#include "mainwindow/forms/step19_saisyugenbahaigohyoform.h"
#include "mainwindow/forms/step1_kotsuzaihaigouritsuform.h"
#include "mainwindow/forms/step23_densitymodifierforms.h"
#include "mainwindow/forms/step6_soukanzuform.h"
#include "mainwindow/forms/step7_koudanketteihaigoform.h"
#include "mainwindow/forms/step89_ketteihaigoforms.h"
#include "mainwindow/printselection.h"
#include "platform/forms/modalform.h"
#include "platform/forms/widgetdialogs.h"
#include "platform/modalresult.h"
#include "qclink/forms/astensouform.h"
#include "qclink/forms/gozaidefform.h"
#include "reports/forms/printersetform.h"
#include "reports/printersettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

namespace mr = zv::platform::modalresult;
using zv::platform::forms::ScriptedModals;

#define REQUIRE_WINDOW_SYSTEM()                                                                                        \
    do {                                                                                                               \
        const zv::testing::WindowSystem *ws = zv::testing::windowSystem();                                             \
        if (!ws || !ws->running())                                                                                     \
            GTEST_SKIP() << "no window system: " << (ws ? ws->problem().toStdString() : "not started");                \
    } while (false)

void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// The window's frame as the window system has it (QWidget::frameGeometry learns of the
// frame only when the window moves or is resized, which framing alone need not do).
QRect frameOf(const QWidget *w)
{
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
}

// Waits until the window's frame has stood still for a moment, so that the window
// manager has answered every placement asked of it so far (at most five seconds: a busy
// machine answers late).
void waitSettled(QWidget *w)
{
    QElapsedTimer t;
    t.start();
    QElapsedTimer still;
    still.start();
    QRect last = frameOf(w);
    while (t.elapsed() < 5000 && still.elapsed() < 400) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
        const QRect now = frameOf(w);
        if (now != last) {
            last = now;
            still.restart();
        }
    }
}

// Waits until the window manager has framed and shown the window, then lets its
// configure events settle.
void waitFramed(QWidget *w)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 4000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
            !w->windowHandle()->frameMargins().isNull())
            break;
        QThread::msleep(5);
    }
    waitSettled(w);
}

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Drags the window's frame to `frameTopLeft`, as the user does with its title bar: the
// client area goes that far inside the frame the window manager drew.  (QWidget::move
// would allow for the frame the widget last heard of, which may still be none.)
void dragFrameTo(QWidget *w, QPoint frameTopLeft)
{
    const QMargins m = w->windowHandle()->frameMargins();
    const QPoint client = frameTopLeft + QPoint(m.left(), m.top());
    w->move(client - (w->geometry().topLeft() - w->pos()));
}

std::string describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

QString shotsFolder()
{
    const QByteArray dir = qgetenv("ZV_SHOTS_DIR");
    const QString folder =
        dir.isEmpty() ? zv::testing::artifactPath(QStringLiteral("window-shots")) : QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    return folder;
}

// Keeps a picture of the whole screen, named by the screen's size and the form.
void keepShot(const QString &name)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QString file = QStringLiteral("%1/%2x%3-%4.png")
                             .arg(shotsFolder())
                             .arg(screen->geometry().width())
                             .arg(screen->geometry().height())
                             .arg(name);
    screen->grabWindow(0).save(file);
}

// Waits, at most three seconds, for the window's frame to lie inside the work area: a
// form the window manager framed partly outside is put inside by the program as soon as
// it sees the frame, and a busy machine's window manager carries that out late.
void waitInside(QWidget *w)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000 && !workArea().contains(frameOf(w))) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void expectInsideWorkArea(QWidget *w, const QString &name)
{
    waitInside(w);
    const QRect frame = w->windowHandle() ? w->windowHandle()->frameGeometry() : QRect();
    EXPECT_NE(frame, w->geometry()) << name.toStdString() << ": not framed by the window manager";
    EXPECT_TRUE(workArea().contains(frame))
        << name.toStdString() << ": frame " << describe(frame) << " outside the work area " << workArea().width() << "x"
        << workArea().height() << " (client " << describe(w->geometry()) << ", frame as the widget sees it "
        << describe(w->frameGeometry()) << ")";
}

// The form's commands lie wholly in sight where it opened: "次へ"/"戻る" (with their
// many spellings) and the check boxes beside the header, none cut off by the form's edge
// or hidden behind a scroll bar.
void expectCommandsInSight(QWidget *form, const QString &name)
{
    const QRect client(QPoint(0, 0), form->size());
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        const QString text = b->text();
        const bool command = text.contains(QStringLiteral("次へ")) || text.contains(QStringLiteral("戻る"));
        const bool headerCheck =
            b->objectName() == QStringLiteral("CheckBox2") || b->objectName() == QStringLiteral("CheckBox3");
        if (!(command || headerCheck) || !b->isVisibleTo(form))
            continue;
        const QRect inForm(b->mapTo(form, QPoint(0, 0)), b->size());
        EXPECT_TRUE(client.contains(inForm) && b->visibleRegion().boundingRect() == b->rect())
            << name.toStdString() << ": \"" << text.toStdString() << "\" at " << describe(inForm)
            << " not wholly in sight in the form's " << describe(client)
            << " (in sight: " << describe(b->visibleRegion().boundingRect()) << ")";
    }
}

// The visible top-level windows, but for message boxes.
QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            out.insert(w);
    return out;
}

// The buttons that open a simulation form.
QList<QAbstractButton *> simulationButtons(QWidget *form)
{
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        const QString text = b->text();
        if (b->isVisibleTo(form) && b->isEnabled() &&
            (text.contains(QStringLiteral("シミュレーション")) || text.contains(QStringLiteral("ｼﾐｭﾚｰｼｮﾝ"))))
            out << b;
    }
    return out;
}

// A scripted showing that checks the form where it opened, keeps its picture, opens its
// simulation forms one after the other and checks them too, then closes the form.
ScriptedModals::Step inspect(const QString &name)
{
    return [name](QDialog &dialog) {
        dialog.show();

        waitFramed(&dialog);
        expectInsideWorkArea(&dialog, name);
        expectCommandsInSight(&dialog, name);
        keepShot(name);
        int n = 0;
        for (QAbstractButton *button : simulationButtons(&dialog)) {
            const QSet<QWidget *> before = shownWindows();
            button->click();
            pause(100);
            for (QWidget *w : shownWindows() - before) {
                const QString simName = QStringLiteral("%1-sim%2").arg(name).arg(++n);
                waitFramed(w);
                expectInsideWorkArea(w, simName);
                keepShot(simName);
                w->close();
                pause(50);
            }
            // Closing a simulation form activates the sheet again: it stays inside too.
            expectInsideWorkArea(&dialog, name + QStringLiteral(" after its simulation form"));
        }
        dialog.done(mr::Cancel);
        return mr::Cancel;
    };
}

struct FormCase {
    const char *name;
    std::function<std::unique_ptr<QDialog>(zv::document::TLumivex &doc, QWidget *main)> make;
};

template <class F> FormCase plain(const char *name)
{
    return {name, [](zv::document::TLumivex &, QWidget *) { return std::make_unique<F>(); }};
}

class WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zv::labtests::forms::installSimulations();
        zv::platform::forms::installWidgetDialogs();
        // A message box (a form telling that data is missing) is closed, instead of
        // waiting for a click that never comes.
        m_watchdog.setInterval(300);
        QObject::connect(&m_watchdog, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    fprintf(stderr, "message box closed: %s\n", qPrintable(box->text()));
                    box->reject();
                }
            }
        });
        m_watchdog.start();
    }
    void TearDown() override
    {
        zv::labtests::forms::releaseSimulationForms();
        zv::mainwindow::forms::releaseHotBinSimulationForm();
        zv::document::session().CurrentDoc = nullptr;
    }
    QTimer m_watchdog;
};

// Every form opens with its whole frame inside the work area, and stays there while its
// simulation forms open and close; those lie inside it too.
TEST_F(WindowSystemTest, EveryFormOpensInsideTheWorkArea)
{
    REQUIRE_WINDOW_SYSTEM();
    FullDesignFixture design;
    zv::mainwindow::forms::TfPorousMain window;
    window.show();
    waitFramed(&window);
    expectInsideWorkArea(&window, QStringLiteral("main"));
    keepShot(QStringLiteral("main"));
    // A printed report's notice in the status bar leaves the window as it was.
    {
        const QRect before = frameOf(&window);
        window.showNotice(zv::reports::printedMessage(QStringLiteral("排水性アスファルト混合物（13）試験練り"), 12,
                                                      QStringLiteral("Cups-PDF")));
        waitSettled(&window);
        EXPECT_EQ(frameOf(&window), before);
        keepShot(QStringLiteral("main-notice"));
        window.showNotice(QString());
    }
    zv::document::session().CurrentDoc = &design.doc;
    zv::document::session().mainWindowFrame = frameOf(&window);

    using namespace zv::mainwindow::forms;
    using namespace zv::labtests::forms;
    using namespace zv::document::forms;
    zv::mainwindow::DataSetLogic dataSet;
    zv::mainwindow::PrintFlags printFlags{};
    const FormCase cases[] = {
        plain<TfChuoRyudo>("step00"),
        plain<TfKotsuzaiHaigouritsu>("step01"),
        plain<TfSaiyoMitsudo>("step02"),
        plain<TfKaishitsuzaiKonnyuritsu>("step03"),
        plain<TfDareKekka>("step04"),
        plain<TFormHaisuiseiKantaburoSikenKekka>("step05"),
        plain<TFormHaisuiseiDareKantaburoSoukanzu>("step06"),
        plain<TFormHaisuiseiKoudanKetteiHaigo>("step07"),
        plain<TFormHaisuiseiKetteiHaigo>("step08"),
        plain<TFormHaisuiseiSaiyohaigoritu>("step09"),
        plain<TFormHaisuiseiSetteiAsSitunai>("step10"),
        plain<TFormHaisuiseiMrsSetteiAs>("step11-marshall"),
        plain<TFormHaisuiseiTousuiSiken>("step12-permeability"),
        plain<TfHaisuiseiTousuiSiken2>("step12-permeability2"),
        plain<TFormHaisuiseiKantaburoSiken>("step13-cantabro"),
        plain<TFormHaisuiseiSikenKekkaSonota>("step14"),
        plain<TFormHaisuiseiSikenKekkaMatome>("step15"),
        {"step16-hotbin",
         [](zv::document::TLumivex &, QWidget *) {
             auto form = std::make_unique<TFormHaisuiseiHotbinHaigo>();
             attachHotBinSimulation(*form);
             return form;
         }},
        plain<TFormHaisuiseiGenbaHaigoHyo>("step17"),
        plain<TFormHaisuiseiMrsPlant>("step18-marshall-plant"),
        plain<TFormHaisuiseiSaisyuGenbaHaigoHyo>("step19"),
        {"density-sheet",
         [](zv::document::TLumivex &doc, QWidget *) { return std::make_unique<TFormHaisuiseiMitudoSiken>(&doc); }},
        plain<TfDareShiken>("draindown-sheet"),
        plain<TfRyudoKikaku>("master-gradation"),
        plain<TfKongouKikaku>("master-mixture"),
        plain<TfPlant>("master-plant"),
        plain<TfIshiko>("master-stone-powder"),
        plain<TfAsfalt>("master-binder"),
        plain<TfKaishitsuzai>("master-modifier"),
        plain<TfTenkazai>("master-additive"),
        plain<TfGanryo>("master-pigment"),
        plain<TfShinkotsuzai>("master-new-aggregate"),
        plain<TfRecycle>("master-recycled"),
        plain<TfShimei>("tester"),
        {"data-folder",
         [](zv::document::TLumivex &, QWidget *main) { return std::make_unique<TFormSetHaigoDataPaht>(main); }},
        {"data-set",
         [&dataSet](zv::document::TLumivex &, QWidget *) { return std::make_unique<TfHaisuiDataSetForm>(dataSet); }},
        {"set-name",
         [](zv::document::TLumivex &, QWidget *) { return std::make_unique<TfSetName>(QStringLiteral("名前")); }},
        plain<TfSelectHandOverPlantHaisui>("hand-over-plant"),
        {"print-selection",
         [&printFlags](zv::document::TLumivex &, QWidget *main) {
             return std::make_unique<TUnitHaisuiseiChoicePrintData>(printFlags, main);
         }},
        plain<Tfmeta>("save-notice"),
        plain<zv::reports::forms::Tfprinterset>("print-settings"),
        plain<zv::qclink::forms::TfAsTensou>("binder-transfer"),
    };
    // ZV_FORM picks the forms whose name starts with it, to look at one.
    const QString only = QString::fromLocal8Bit(qgetenv("ZV_FORM"));
    for (const FormCase &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        if (!only.isEmpty() && !name.startsWith(only))
            continue;
        SCOPED_TRACE(c.name);
        ScriptedModals modals;
        modals.push(inspect(name));
        try {
            std::unique_ptr<QDialog> form = c.make(design.doc, &window);
            zv::platform::forms::showModal(*form);
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
        pause(50);
    }

    // The environment settings are opened by their command.
    {
        ScriptedModals modals;
        modals.push(inspect(QStringLiteral("environment-settings")));
        runEnvironmentSettings(&design.doc, &window);
    }
    zv::document::session().CurrentDoc = nullptr;
}

// A simulation form opens level with the main window's top, inside the work area, and
// stays exactly there when it is activated (clicked) and when its sheet is activated
// again; the sheet does not jump back to the main window when the form closes.
TEST_F(WindowSystemTest, FormsStayWhereTheyOpened)
{
    REQUIRE_WINDOW_SYSTEM();
    FullDesignFixture design;
    zv::mainwindow::forms::TfPorousMain window;
    window.show();
    waitFramed(&window);
    zv::document::session().CurrentDoc = &design.doc;
    zv::document::session().mainWindowFrame = frameOf(&window);

    ScriptedModals modals;
    modals.push([&](QDialog &sheet) {
        sheet.show();
        waitFramed(&sheet);
        // The user moves the sheet aside.
        const QPoint moved = workArea().topLeft() + QPoint(3, 5);
        dragFrameTo(&sheet, moved);
        waitSettled(&sheet);
        const QRect sheetFrame = frameOf(&sheet);
        EXPECT_EQ(sheetFrame.topLeft(), moved);

        const QSet<QWidget *> before = shownWindows();
        sheet.findChild<QAbstractButton *>(QStringLiteral("BitBtn3"))->click(); // "ｼﾐｭﾚｰｼｮﾝ1"
        pause(100);
        const QList<QWidget *> opened = (shownWindows() - before).values();
        EXPECT_EQ(opened.size(), 1);
        if (opened.size() == 1) {
            QWidget *sim = opened.front();
            waitFramed(sim);
            const QRect opening = frameOf(sim);
            EXPECT_EQ(opening.top(), std::max(frameOf(&window).top(), workArea().top()));
            expectInsideWorkArea(sim, QStringLiteral("range simulation"));
            // Clicks go to the sheet and back to the form.
            sheet.activateWindow();
            pause(300);
            sim->activateWindow();
            pause(300);
            EXPECT_TRUE(sim->isActiveWindow());
            EXPECT_EQ(frameOf(sim), opening);
            sim->close();
            pause(300);
        }
        EXPECT_EQ(frameOf(&sheet), sheetFrame);
        sheet.done(mr::Cancel);
        return mr::Cancel;
    });
    zv::labtests::forms::TFormHaisuiseiMitudoSiken sheet(&design.doc);
    sheet.showModal();
    zv::document::session().CurrentDoc = nullptr;
}

} // namespace
