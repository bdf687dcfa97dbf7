#include "gozaidefformfixture.h"

#include "document/datapath.h"
#include "document/lumivex.h"
#include "platform/dialogs.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/modalform.h"
#include "platform/forms/smallwidgets.h"
#include "platform/forms/stringgridview.h"
#include "platform/forms/windowsystem.h"
#include "platform/modalresult.h"
#include "qclink/forms/gozaidefform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>

using namespace zv::qclink;
using zv::platform::ScriptedDialogs;
using zv::platform::forms::ScriptedModals;
using zv::platform::forms::StringGridView;
using Clip = StringGridView::ClipboardCommand;
namespace modalresult = zv::platform::modalresult;

namespace {

// A small saved design: three named bins out of six, one stone powder.
void saveDesign(const QString &name)
{
    zv::document::TLumivex d;
    d.assignGozaiName(name);
    d.PrintName = QStringLiteral("印刷 ") + name;
    d.RKikaku.assignName(QStringLiteral("[01]ポーラス"));
    const int sieves[] = {7, 8, 10, 11, 13, 17};
    for (int k : sieves)
        d.RKikaku.Kikakuchi[size_t(k)] = QStringLiteral("0_100");
    d.Plant.BinName[0] = {
        QStringLiteral("5号"), QStringLiteral("6号"), QStringLiteral("7号"), QString(), QString(), QString()};
    d.Ishiko[0].assignName(QStringLiteral("石粉"));
    auto &rec = d.IHaigosekkei;
    const char *haigo[][2] = {{"45.0", "42.3"}, {"35.0", "32.9"}, {"12.0", "11.3"}};
    for (size_t i = 0; i < 3; ++i) {
        rec.SaisyuGenbaHaigoHyo[i].HaigoA = QString::fromUtf8(haigo[i][0]);
        rec.SaisyuGenbaHaigoHyo[i].KongoHaigo = QString::fromUtf8(haigo[i][1]);
        rec.HotBinName[i] = d.Plant.BinName[0][i];
        for (int k : sieves)
            rec.HotBinRyudo[i][size_t(k)] = QString::number(100 - 12 * int(i) - 4 * k);
        rec.HotBinRyudo[i][size_t(7 - i)] = QStringLiteral("100");
    }
    rec.SaisyuGenbaHaigoHyo[10].HaigoA = QStringLiteral("8.0");
    rec.SaisyuGenbaHaigoHyo[10].KongoHaigo = QStringLiteral("7.5");
    rec.SaisyuGenbaHaigoHyo[12].KongoHaigo = QStringLiteral("5.000");
    rec.HotBinName[3] = QStringLiteral("石粉");
    for (int k : sieves)
        rec.HotBinRyudo[3][size_t(k)] = QStringLiteral("100");
    for (int k : sieves)
        rec.HotBinGoseiRyudo[size_t(k)] = QString::number(95 - 5 * k);
    rec.Mrs_Data[3].HeikinAtsu[0] = QStringLiteral("6.30");
    rec.Mrs_Data[3].Yoseki[0] = QStringLiteral("500.0");
    rec.Mrs_Data[3].KugekiRitsu = QStringLiteral("20.1");
    rec.Mrs_Data[5].KugekiRitsu = QStringLiteral("19.4");
    rec.Mrs_Data[5].HeikinMitsudo = QStringLiteral("1.990");
    rec.RironSaidaiMitsudo[3] = QStringLiteral("2.480");
    d.PutData(name);
}

template <class T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// The user presses the mouse on one cell and lets it go on another, selecting the
// block between them.
void dragSelect(StringGridView &view, int col0, int row0, int col1, int row1)
{
    QWidget *port = view.viewport();
    const QPoint from = view.visualRect(view.model()->index(row0, col0)).center();
    const QPoint to = view.visualRect(view.model()->index(row1, col1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, from, port->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(port, &press);
    QMouseEvent move(QEvent::MouseMove, to, port->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, port->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(port, &release);
}

// A command of the grid's pop-up menu.
void popupCommand(StringGridView &view, Clip command)
{
    QAction *action = view.clipboardAction(command);
    ASSERT_TRUE(view.popupMenu()->actions().contains(action));
    action->trigger();
}

class GozaiDefFormTest : public QcFormTest {
protected:
    void SetUp() override
    {
        QcFormTest::SetUp();
        zv::document::DataPath = folder.path();
        m_notice = setSavingNotice([this] { ++notices; });
    }
    void TearDown() override { setSavingNotice(m_notice); }

    // The registration form as the modal step gets it, shown.
    static forms::TfHaisuiseiGozaiDef &shown(QDialog &dialog)
    {
        auto &form = dynamic_cast<forms::TfHaisuiseiGozaiDef &>(dialog);
        form.resize(form.sizeHint());
        form.show();
        return form;
    }

    // The design "排水性13" saved (bins 5号, 6号, 7号), the database created and its
    // standard plant with these bin names.
    void prepare(const QString &secondBin)
    {
        saveDesign(QStringLiteral("排水性13"));
        {
            HaisuiseiGozaiDefLogic schema;
        }
        insertPlant(QStringLiteral("品管"),
                    {QStringLiteral("5号"), secondBin, QStringLiteral("7号"), QString(), QString(), QString()});
    }

    int notices = 0;

private:
    SavingNotice m_notice;
};

TEST_F(GozaiDefFormTest, WithoutANameTheUserIsAskedForOne)
{
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    forms::runHandOverCommand(QString(), nullptr);
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("混合物名を選択してください。"));
    EXPECT_TRUE(modals.shown().isEmpty());
}

// Records whether the busy cursor showed at every attachment, and whether it had been
// passed to the window system since it was set.
class CursorAtAttachment : public TraceRecorder {
public:
    void attached(const QString &path) override
    {
        TraceRecorder::attached(path);
        const QCursor *cursor = QGuiApplication::overrideCursor();
        busy << (cursor && cursor->shape() == Qt::WaitCursor);
        passes << zv::platform::forms::windowSystemPasses();
    }
    QList<bool> busy;
    QList<int> passes;
};

// The opening of 合材データ shows the busy cursor from its start until the form has been
// painted, each change passed to the window system at once (so it shows while the
// thread waits for the database), and none while the form waits for the user; a command
// of the form shows it while it works.
TEST_F(GozaiDefFormTest, TheBusyCursorShowsUntilTheFormIsPaintedAndNotWhileTheFormWaits)
{
    saveDesign(QStringLiteral("排水性13"));
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    CursorAtAttachment trace;
    const int passesBefore = zv::platform::forms::windowSystemPasses();
    bool busyBeforePaint = false, busyAtPaint = false, busyWhileWaiting = true;
    int passesAtShow = 0;
    modals.push([&](QDialog &dialog) {
        busyBeforePaint = QGuiApplication::overrideCursor() != nullptr;
        passesAtShow = zv::platform::forms::windowSystemPasses();
        struct PaintWatch : QObject {
            bool &busy;
            bool painted = false;
            explicit PaintWatch(bool &busy) : busy(busy) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint && !painted) {
                    painted = true;
                    busy = QGuiApplication::overrideCursor() != nullptr;
                }
                return false;
            }
        } watch(busyAtPaint);
        dialog.installEventFilter(&watch);
        shown(dialog);
        QDeadlineTimer deadline(5000);
        while ((!watch.painted || QGuiApplication::overrideCursor()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        dialog.removeEventFilter(&watch);
        EXPECT_TRUE(watch.painted);
        busyWhileWaiting = QGuiApplication::overrideCursor() != nullptr;
        EXPECT_EQ(zv::platform::forms::windowSystemPasses(), passesAtShow + 1) << "the restored cursor passed on";
        const qsizetype before = trace.busy.size();
        auto *name = dialog.findChild<zv::platform::forms::DropDownComboBox *>(QStringLiteral("ComboBox1"));
        EXPECT_TRUE(name);
        const QAction *newItem = dialog.findChild<QAction *>(QStringLiteral("NewItem"));
        EXPECT_TRUE(newItem);
        if (newItem)
            const_cast<QAction *>(newItem)->trigger(); // reads the standard plant
        EXPECT_GT(trace.busy.size(), before);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        dialog.hide();
        return int(modalresult::Cancel);
    });
    forms::runHandOverCommand(QStringLiteral("排水性13"), nullptr);
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_TRUE(busyBeforePaint) << "the cursor went before the form was seen";
    EXPECT_TRUE(busyAtPaint);
    EXPECT_FALSE(busyWhileWaiting);
    EXPECT_EQ(passesAtShow, passesBefore + 1) << "set once and passed on, held through the opening";
    ASSERT_FALSE(trace.busy.isEmpty());
    EXPECT_FALSE(trace.busy.contains(false)) << "an attachment without the busy cursor";
    EXPECT_GT(trace.passes.first(), passesBefore) << "the first attachment before the cursor was passed on";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The saved design opens the filled form; registering from it writes the mix after the
// saving notice; the bin transfer and the picker act through their own windows.
TEST_F(GozaiDefFormTest, TheFilledFormRegistersTransfersBinsAndOpensMixes)
{
    prepare(QStringLiteral("六号"));
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push([&](QDialog &dialog) {
        auto &form = shown(dialog);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("合材データ"));
        EXPECT_EQ(child<QComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("排水性13"));
        EXPECT_EQ(child<QLineEdit>(form, "Edit1")->text(), QStringLiteral("印刷 排水性13"));
        EXPECT_EQ(child<QComboBox>(form, "ComboBox2")->currentText(), QStringLiteral("[01]ポーラス"));
        EXPECT_EQ(child<QComboBox>(form, "ComboBox3")->currentText(), QStringLiteral("表層基層(中間層)"));
        EXPECT_FALSE(child<QCheckBox>(form, "CheckBox1")->isChecked());
        auto *ad3 = child<zv::platform::forms::StringGridView>(form, "Ad3");
        EXPECT_EQ(&ad3->grid(), &form.logic().Ad3());
        EXPECT_EQ(form.logic().Ad4().cell(1, 1), QStringLiteral("5000_5500"));
        const QImage shot = form.grab().toImage();
        EXPECT_TRUE(shot.save(zv::testing::artifactPath(QStringLiteral("gozaidef_form.png"))));

        // "登録" writes what the boxes show now.
        child<QLineEdit>(form, "Edit1")->setText(QStringLiteral("手で変えた印刷名"));
        child<QPushButton>(form, "BitBtn1")->click();

        // "ビン設定(&B)": the standard plant's names, one edited, go over the headings.
        child<QAction>(form, "BinItem")->trigger();
        EXPECT_EQ(form.logic().Ad2().cell(2, 0), QStringLiteral("六号"));
        EXPECT_EQ(form.logic().Ad3().cell(3, 0), QStringLiteral("七号"));

        // "開く(&O)" with the mix chosen in the picker.
        child<QAction>(form, "OpenItem")->trigger();
        EXPECT_EQ(form.logic().Edit1, QStringLiteral("手で変えた印刷名"));
        EXPECT_EQ(child<QLineEdit>(form, "Edit1")->text(), QStringLiteral("手で変えた印刷名"));

        // On a screen of 1024 x 600 the boxes and grids scroll; "登録" and "閉じる" stay
        // in view at the top right, outside the scrolled part.
        EXPECT_TRUE(zv::platform::forms::fitIntoWorkArea(&form, QRect(0, 0, 1024, 576)));
        QCoreApplication::processEvents();
        const auto *scroll = form.findChild<QScrollArea *>();
        EXPECT_NE(scroll, nullptr);
        for (const char *name : {"BitBtn1", "BitBtn2"}) {
            const auto *button = child<QPushButton>(form, name);
            EXPECT_FALSE(scroll && scroll->isAncestorOf(button)) << name;
            EXPECT_TRUE(form.rect().contains(QRect(button->mapTo(&form, QPoint(0, 0)), button->size()))) << name;
        }
        if (scroll) {
            EXPECT_TRUE(scroll->isAncestorOf(child<zv::platform::forms::StringGridView>(form, "Ad3")));
        }
        EXPECT_TRUE(
            form.grab().toImage().save(zv::testing::artifactPath(QStringLiteral("gozaidef_form_1024x600.png"))));
        return int(modalresult::Cancel);
    });
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto &bins = dynamic_cast<forms::TfBinResetForm &>(dialog);
        EXPECT_EQ(bins.logic().Ad1().cell(2, 1), QStringLiteral("六号")) << "listed when shown";
        // The first line names this program.
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Zelvariaのプラント（ビン名）と")))
            << labels.join('|').toStdString();
        bins.logic().Ad1().setCell(3, 1, QStringLiteral("七号"));
        return ScriptedModals::clickButton(QStringLiteral("Button1"))(dialog);
    });
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"));
        EXPECT_TRUE(list);
        if (!list)
            return int(modalresult::Cancel);
        EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("合材名"));
        EXPECT_EQ(list->topLevelItemCount(), 1);
        list->setCurrentItem(list->topLevelItem(0));
        return ScriptedModals::clickButton(QStringLiteral("Button1"))(dialog);
    });
    forms::runHandOverCommand(QStringLiteral("排水性13"), nullptr);
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(modals.shown(), (QStringList{"fHaisuiseiGozaiDef", "fBinResetForm", "fDatayomikomi"}));
    // The mix was registered under "6号" and "7号", which the transfer renamed.
    ASSERT_EQ(dialogs.calls().size(), 1);
    EXPECT_TRUE(dialogs.calls()[0].text.contains(
        QStringLiteral("のビン名「6号」、「7号」が標準プラントのビン名と一致しません。")))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(mixRows(), QStringList{QStringLiteral("排水性13|手で変えた印刷名|[01]ポーラス|表層基層(中間層)")});
    EXPECT_EQ(narabi(), QStringList{QStringLiteral("排水性13:0")});
    const std::optional<TGouzaiD> stored = storedRecord(QStringLiteral("排水性13"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->HotBin[0][0], QStringLiteral("5号"));
    EXPECT_EQ(stored->HotBin[0][2], QStringLiteral("42.30")) << "the design's 42.3 as the form shows it";
    EXPECT_EQ(stored->HotBin[3][0], QStringLiteral("R1"));
    EXPECT_EQ(stored->HotBin[5][1], QStringLiteral("8.00")) << "石粉1";
    EXPECT_EQ(stored->kakubinSituryou[0][1], QStringLiteral("5000_5500"));
    EXPECT_EQ(stored->kijyunmitudo[4], QStringLiteral("19.4_20.1"));
}

// The rows of a grid, headings included.
QList<QStringList> gridRows(const zv::platform::StringGrid &g)
{
    QList<QStringList> rows;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.colCount(); ++c)
            row << g.cell(c, r);
        rows << row;
    }
    return rows;
}

// In a new database without a standard plant: the handed-over mix is registered, a copy
// of it saved under another name and deleted, which leaves the grids headed "A", "B",
// ...; the mix chosen in "合材名" then shows every stored value as the hand-over showed
// it (the proportions with two or three decimals both ways), and "登録" writes them back.
TEST_F(GozaiDefFormTest, AMixChosenAfterADeleteShowsItsValuesAndRegistersThemBack)
{
    saveDesign(QStringLiteral("排水性13"));
    const QString mix = QStringLiteral("排水性13");
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    std::optional<TGouzaiD> registered, again;
    modals.push([&](QDialog &dialog) {
        auto &form = shown(dialog);
        HaisuiseiGozaiDefLogic &logic = form.logic();
        const QList<QStringList> handedOver[] = {gridRows(logic.Ad1()), gridRows(logic.Ad3()), gridRows(logic.Ad4()),
                                                 gridRows(logic.Ad5()), gridRows(logic.Ad2())};
        child<QPushButton>(form, "BitBtn1")->click();
        registered = storedRecord(mix);

        dialogs.answerText(QStringLiteral("排水性13控"));
        child<QAction>(form, "SaveAsItem")->trigger();
        dialogs.answerButton(modalresult::Yes);
        child<QAction>(form, "DeleteItem")->trigger();
        EXPECT_EQ(logic.Ad2().cell(4, 0), QStringLiteral("D")) << "R1 headed by a letter";
        EXPECT_EQ(logic.Ad3().cell(9, 0), QStringLiteral("I")) << "目標粒度 likewise";

        auto *name = child<zv::platform::forms::DropDownComboBox>(form, "ComboBox1");
        if (!name)
            return int(modalresult::Cancel);
        const qsizetype told = dialogs.calls().size();
        emit name->aboutToDropDown();
        const int index = name->findText(mix);
        EXPECT_GE(index, 0);
        emit name->activated(index);
        EXPECT_EQ(dialogs.calls().size(), told) << "nothing is said to be unshown";
        EXPECT_EQ(child<QLineEdit>(form, "Edit1")->text(), QStringLiteral("印刷 排水性13"));
        EXPECT_EQ(child<QComboBox>(form, "ComboBox2")->currentText(), QStringLiteral("[01]ポーラス"));
        EXPECT_EQ(child<QComboBox>(form, "ComboBox3")->currentText(), QStringLiteral("表層基層(中間層)"));
        EXPECT_EQ(gridRows(logic.Ad1()), handedOver[0]);
        EXPECT_EQ(gridRows(logic.Ad3()), handedOver[1]);
        EXPECT_EQ(gridRows(logic.Ad4()), handedOver[2]);
        EXPECT_EQ(gridRows(logic.Ad5()), handedOver[3]);
        EXPECT_EQ(gridRows(logic.Ad2()), handedOver[4]);
        EXPECT_EQ(logic.Ad2().cell(1, 2), QStringLiteral("42.30"));

        dialogs.answerButton(modalresult::Yes);
        child<QPushButton>(form, "BitBtn1")->click();
        again = storedRecord(mix);
        return int(modalresult::Cancel);
    });
    forms::runHandOverCommand(mix, nullptr);
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
    EXPECT_EQ(mixRows(), QStringList{QStringLiteral("排水性13|印刷 排水性13|[01]ポーラス|表層基層(中間層)")});
    EXPECT_EQ(narabi(), QStringList{QStringLiteral("排水性13:0")});
    ASSERT_TRUE(registered && again);
    // Everything comes back as it was registered, the proportions' texts included.
    EXPECT_EQ(again->HotBin, registered->HotBin);
    EXPECT_EQ(*again, *registered);
}

// The grids take no typing, but their data cells take the pop-up commands: standard
// ranges and the water content are pasted in, handed-over values are corrected by cut,
// paste and delete, and what was registered comes back when the mix is opened again.
TEST_F(GozaiDefFormTest, PopupCommandsFillTheGridsAndTheValuesAreRegistered)
{
    prepare(QStringLiteral("6号"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    modals.push([&](QDialog &dialog) {
        auto &form = shown(dialog);
        auto *ad1 = child<StringGridView>(form, "Ad1");
        auto *ad3 = child<StringGridView>(form, "Ad3");
        auto *ad4 = child<StringGridView>(form, "Ad4");
        auto *ad5 = child<StringGridView>(form, "Ad5");
        if (!ad1 || !ad3 || !ad4 || !ad5)
            return int(modalresult::Cancel);
        EXPECT_FALSE(ad5->grid().flags(ad5->grid().index(1, 1)) & Qt::ItemIsEditable) << "no typing";

        // One value fills the whole selection; a block goes in from its top-left cell.
        clipboard->setText(QStringLiteral("1.900_2.100"));
        dragSelect(*ad5, 1, 1, 1, 5);
        popupCommand(*ad5, Clip::Paste);
        clipboard->setText(QStringLiteral("50\r\n"));
        dragSelect(*ad5, 1, 6, 1, 6);
        popupCommand(*ad5, Clip::Paste);
        clipboard->setText(QStringLiteral("4.0_6.0"));
        dragSelect(*ad1, 1, 2, 1, 2);
        popupCommand(*ad1, Clip::Paste);

        // The mass range of 5号 moves to 6号 and 7号; a gradation value is deleted.
        dragSelect(*ad4, 1, 1, 1, 1);
        popupCommand(*ad4, Clip::Cut);
        EXPECT_EQ(clipboard->text(), QStringLiteral("5000_5500"));
        dragSelect(*ad4, 2, 1, 3, 1);
        popupCommand(*ad4, Clip::Paste);
        dragSelect(*ad3, 1, 1, 2, 1);
        popupCommand(*ad3, Clip::Delete);
        EXPECT_EQ(ad3->grid().cell(1, 1), QString());
        EXPECT_EQ(ad3->grid().cell(1, 2), QStringLiteral("68"));

        child<QPushButton>(form, "BitBtn1")->click();
        child<QAction>(form, "NewItem")->trigger();
        EXPECT_EQ(ad5->grid().cell(1, 1), QString());
        child<QAction>(form, "OpenItem")->trigger();
        const QString ranges[] = {"1.900_2.100", "1.900_2.100", "1.900_2.100", "1.900_2.100", "1.900_2.100", "50"};
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(ad5->grid().cell(1, r), ranges[r - 1]) << r;
        EXPECT_EQ(ad1->grid().cell(1, 2), QStringLiteral("4.0_6.0"));
        EXPECT_EQ(ad4->grid().cell(1, 1), QString());
        EXPECT_EQ(ad4->grid().cell(2, 1), QStringLiteral("5000_5500"));
        EXPECT_EQ(ad4->grid().cell(3, 1), QStringLiteral("5000_5500"));
        EXPECT_EQ(ad3->grid().cell(1, 1), QString());
        EXPECT_EQ(ad3->grid().cell(2, 1), QString());
        EXPECT_EQ(ad3->grid().cell(2, 2), QStringLiteral("56"));
        return int(modalresult::Cancel);
    });
    modals.push([](QDialog &dialog) {
        dialog.show();
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("ListView1"));
        EXPECT_TRUE(list);
        if (list)
            list->setCurrentItem(list->topLevelItem(0));
        return ScriptedModals::clickButton(QStringLiteral("Button1"))(dialog);
    });
    forms::runHandOverCommand(QStringLiteral("排水性13"), nullptr);
    EXPECT_EQ(modals.pendingSteps(), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    const std::optional<TGouzaiD> stored = storedRecord(QStringLiteral("排水性13"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->KJisaiMitudo, QStringLiteral("1.900_2.100"));
    EXPECT_EQ(stored->KFuro, QStringLiteral("1.900_2.100"));
    EXPECT_EQ(stored->KTukikatame, QStringLiteral("50"));
    EXPECT_EQ(stored->kijyunmitudo[1], QStringLiteral("4.0_6.0"));
    EXPECT_EQ(stored->kakubinSituryou[2][1], QStringLiteral("5000_5500"));
}

// Ctrl+C, Ctrl+X and Ctrl+V, which the pop-up menus of the five grids show, copy, cut
// and paste by the keyboard as from the menu.
TEST_F(GozaiDefFormTest, TheKeysTheGridMenusShowCopyCutAndPaste)
{
    HaisuiseiGozaiDefLogic logic;
    forms::TfHaisuiseiGozaiDef form(logic);
    form.resize(form.sizeHint());
    form.show();
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const char *name : {"Ad1", "Ad2", "Ad3", "Ad4", "Ad5"}) {
        SCOPED_TRACE(name);
        auto *view = child<StringGridView>(form, name);
        if (!view)
            continue;
        QStringList keys;
        for (const QAction *a : view->popupMenu()->actions())
            keys << a->shortcut().toString(QKeySequence::PortableText);
        EXPECT_EQ(keys, (QStringList{"Ctrl+C", "Ctrl+X", "Ctrl+V", ""}));
        view->setFocus();
        dragSelect(*view, 1, 1, 1, 1);

        clipboard->setText(QStringLiteral("1.5"));
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(view->grid().cell(1, 1), QStringLiteral("1.5"));
        clipboard->clear();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), QStringLiteral("1.5"));
        clipboard->clear();
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), QStringLiteral("1.5"));
        EXPECT_EQ(view->grid().cell(1, 1), QString());
    }
}

} // namespace
