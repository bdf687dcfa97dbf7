/*
 * Builds the main window and connects it to its PorousMainLogic, which holds the texts, choices
 * and commands. Clicks and list choices go through run(), which executes a logic command and then
 * calls refresh(); typed text and ticks are stored directly. The logic answers through its changed
 * and itemsChanged signals, which lead to refresh() and fillItems(). The window has a fixed size
 * that applyWidth() derives from the logic's width and the screen's work area. The widgets must
 * exist before the signals are connected and FormCreate() runs, because those handlers use them
 * unchecked.
 */
#include "mainwindow/forms/porousmainform.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/formplacement.h"
#include "platform/forms/namedwidgets.h"
#include "platform/forms/smallwidgets.h"
#include "platform/placement.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace zv::mainwindow::forms {

namespace {

// A fixed border takes 3 pixels on each side of the client area.
constexpr int kBorder = 6;
// The toolbar ends at 31 and the design area starts at 36, which leaves a gap of 5 pixels.
constexpr int kToolBarHeight = 31;
constexpr int kRowHeight = 22;
constexpr int kDesignTop = 36; // the design area below the toolbar
// The main controls end at x = 472, so the side panel starts 7 pixels to their right.
constexpr int kStepButtonLeft = 479;

// One row of the form: the button that names the material, its caption and the button that empties
// the slot. The position in the table is the slot number given to the logic.
struct MaterialSlot {
    const char *button;
    const char16_t *caption;
    const char *clearButton;
};
// ComboBox5 .. ComboBox17 in slot order.
const MaterialSlot kMaterialSlots[PorousMainLogic::MaterialSlotCount] = {
    {"BitBtn4", u"瀝青材", "BitBtn18"},       {"BitBtn5", u"改質剤", "BitBtn19"},
    {"BitBtn6", u"再生用添加剤", "BitBtn20"}, {"BitBtn31", u"石粉１", "BitBtn32"},
    {"BitBtn33", u"石粉2", "BitBtn34"},       {"BitBtn3", u"顔料", "BitBtn16"},
    {"BitBtn7", u"粗骨材１", "BitBtn21"},     {"BitBtn8", u"粗骨材２", "BitBtn22"},
    {"BitBtn9", u"粗骨材３", "BitBtn23"},     {"BitBtn10", u"粗骨材４", "BitBtn24"},
    {"BitBtn11", u"細骨材１", "BitBtn25"},    {"BitBtn12", u"細骨材２", "BitBtn26"},
    {"BitBtn13", u"細骨材３", "BitBtn27"},
};

// The position in the table is the step number passed to StartInputAt(), so reordering the entries
// would make buttons start the wrong step.
struct StepButton {
    const char *name;
    const char16_t *caption;
};
// The side panel, step 0 to 19.
const StepButton kStepButtons[WizardStepCount] = {
    {"BitBtn15", u"使用骨材の物理性状"},
    {"BitBtn17", u"3粒度の配合率の設定"},
    {"BitBtn28", u"計算に用いる材料の密度"},
    {"BitBtn29", u"改質材混入率"},
    {"BitBtn30", u"3粒度のダレ試験"},
    {"BitBtn35", u"3粒度の密度試験及びカンタブロ試験"},
    {"BitBtn36", u"相関図"},
    {"BitBtn37", u"決定根拠図"},
    {"BitBtn38", u"決定配合"},
    {"BitBtn39", u"骨材配合率の決定"},
    {"BitBtn40", u"設定アス量における室内配合"},
    {"BitBtn41", u"室内マーシャル安定度試験"},
    {"BitBtn42", u"透水試験"},
    {"BitBtn43", u"低温カンタブロ試験"},
    {"BitBtn44", u"ﾗﾍﾞﾘﾝｸﾞ試験及びﾎｲｰﾙﾄﾗｯｷﾝｸﾞ試験"},
    {"BitBtn45", u"まとめ"},
    {"BitBtn46", u"ホットビン配合と合成粒度"},
    {"BitBtn47", u"現場配合表"},
    {"BitBtn49", u"プラントマーシャル安定度試験"},
    {"BitBtn50", u"最終現場配合表"},
};

// Reads up to the terminating zero and copies the characters, so the table entries must be
// zero-terminated literals.
QString text(const char16_t *s)
{
    return QString::fromUtf16(s);
}

} // namespace

// The order is: widgets, connections, FormCreate(), first refresh(), then size and position. The
// position comes last because it depends on the frame size, which follows from the width set
// before.
TfPorousMain::TfPorousMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fPorousMain"));
    // Fixed border, system menu and minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_logic.hooks.beep = [] { QApplication::beep(); };
    buildMenus();
    m_client = buildClientArea();
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_client);
    setCentralWidget(scroll);
    // The status bar is there from the start: a notice shown later takes no room of the
    // client area.
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("NoticeLabel"));
    // With the Ignored policy the label's text does not count towards the width the window asks
    // for; fitNotice() shortens the text to the room there is.
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_notice, 1);

    connect(&m_logic, &PorousMainLogic::changed, this, &TfPorousMain::refresh);
    connect(&m_logic, &PorousMainLogic::itemsChanged, this, &TfPorousMain::fillItems);

    // Both signals are connected by now, so what FormCreate() reports reaches the widgets.
    m_logic.FormCreate();
    refresh();
    applyWidth();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QSize frame = platform::forms::frameSizeOf(this);
        // The logic proposes a position for a frame of this size and keptInside() corrects it
        // against the available area. Without a primary screen the window system places the
        // window.
        move(platform::keptInside(area, QRect(PorousMainLogic::windowPosition(area, frame), frame)));
    }
}

TfPorousMain::~TfPorousMain() = default;

// Steps run from 0 to WizardStepCount - 1; a number outside that range, such as -1, gives null
// instead of reading past the array.
QPushButton *TfPorousMain::stepButton(int step) const
{
    return step >= 0 && step < WizardStepCount ? m_stepButtons[static_cast<size_t>(step)] : nullptr;
}

void TfPorousMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    // The command is captured by value, since the std::function passed in is a temporary that is
    // gone when the menu entry is chosen.
    const auto add = [this](QMenu *menu, const QString &caption, const std::function<void()> &command) {
        QAction *action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, [this, command] { run(command); });
        return action;
    };

    QMenu *file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    add(file, QStringLiteral("新規作成(&N)"), [this] { m_logic.newCommand(); });
    add(file, QStringLiteral("開く(&O)"), [this] { m_logic.openCommand(); });
    add(file, QStringLiteral("保存(&S)"), [this] { m_logic.saveCommand(); });
    file->addSeparator();
    add(file, QStringLiteral("削除(&D)"), [this] { m_logic.deleteCommand(); });
    file->addSeparator();
    add(file, QStringLiteral("印刷(&P)"), [this] { m_logic.printCommand(); });
    file->addSeparator();
    add(file, QStringLiteral("終了(&Q)"), [this] { close(); });

    QMenu *data = bar->addMenu(QStringLiteral("データ(&D)"));
    // Makes the command for one master form. The inner lambda holds its own copy of the form's
    // identifier, so it stays valid after this function returns.
    const auto master = [this](MasterForm form) { return [this, form] { m_logic.showMasterForm(form); }; };
    add(data, QStringLiteral("粒度規格(&R)"), master(MasterForm::RyudoKikaku));
    add(data, QStringLiteral("混合物の規格(&K)"), master(MasterForm::KongouKikaku));
    add(data, QStringLiteral("プラント情報(&P)"), master(MasterForm::Plant));
    QMenu *materials = data->addMenu(QStringLiteral("材料(&Z)"));
    add(materials, QStringLiteral("アスファルト(&A)"), master(MasterForm::Asfalt));
    add(materials, QStringLiteral("改質材(&K)"), master(MasterForm::Kaishitsuzai));
    add(materials, QStringLiteral("再生用添加剤(&T)"), master(MasterForm::Tenkazai));
    materials->addSeparator();
    add(materials, QStringLiteral("石粉(&F)"), master(MasterForm::Ishiko));
    add(materials, QStringLiteral("顔料(&G)"), master(MasterForm::Ganryo));
    materials->addSeparator();
    // Fine and coarse aggregate are registered in the same form, so this entry and the next one
    // open the same one.
    add(materials, QStringLiteral("細骨材(&S)"), master(MasterForm::Shinkotsuzai));
    add(materials, QStringLiteral("粗骨材(&L)"), master(MasterForm::Shinkotsuzai));
    add(materials, QStringLiteral("再生骨材(&R)"), master(MasterForm::Recycle));
    add(data, QStringLiteral("合材データ(&G)"), [this] { m_logic.handOverCommand(); });

    QMenu *settings = bar->addMenu(QStringLiteral("設定(&O)"));
    add(settings, QStringLiteral("環境設定(&O)"), [this] { m_logic.environmentSettingsCommand(); });
    add(settings, QStringLiteral("データの保存先(&P)"), [this] { m_logic.dataFolderCommand(); });

    bar->addMenu(QStringLiteral("使い方(&H)")); // no items
}

// Places the controls at fixed pixel positions, with y carried down from row to row. The rows
// start at 36, 62, 88 and 114, the standards at 144, and the material slots at 222. Inserting a
// row moves what follows it, except the lower check box, which is tied to ClientHeight, and the
// side panel, which counts from kDesignTop.
QWidget *TfPorousMain::buildClientArea()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));

    // Toolbar.
    auto *toolBar = new QToolBar(client);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setGeometry(0, 0, PorousMainLogic::WideWidth, kToolBarHeight);
    toolBar->setMovable(false);
    const auto tool = [this, toolBar](const QString &name, const QString &caption,
                                      const std::function<void()> &command) {
        auto *button = new QToolButton(toolBar);
        button->setObjectName(name);
        button->setText(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFixedHeight(27);
        // An empty command leaves the button unconnected, as calling an empty std::function would
        // throw.
        if (command)
            connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
        // Returns the action and not the button, because a toolbar shows and hides an added widget
        // through its action.
        return toolBar->addWidget(button);
    };
    tool(QStringLiteral("SpeedButton1"), QStringLiteral("保存"), [this] { m_logic.saveCommand(); });
    tool(QStringLiteral("SpeedButton2"), QStringLiteral("入力"), [this] { m_logic.StartInput(); });
    tool(QStringLiteral("SpeedButton3"), QStringLiteral("印刷"), [this] { m_logic.printCommand(); });
    tool(QStringLiteral("SpeedButton4"), QStringLiteral("出力選択"), [this] { m_logic.printSelectionCommand(); });
    // Kept hidden: it has no command.
    tool(QStringLiteral("SpeedButton5"), QStringLiteral("フローシート編集"), {})->setVisible(false);
    tool(QStringLiteral("SpeedButton6"), QStringLiteral("閉じる"), [this] { close(); });

    const auto label = [client](const QString &caption, int x, int y, int w) {
        auto *l = new QLabel(caption, client);
        l->setGeometry(x, y, w, kRowHeight);
        return l;
    };
    const auto button = [this, client](const QString &name, const QString &caption, QRect rect,
                                       const std::function<void()> &command) {
        QPushButton *b = platform::forms::namedButton(client, name, caption);
        b->setGeometry(rect);
        connect(b, &QPushButton::clicked, this, [this, command] { run(command); });
        return b;
    };
    // The number i is both the object name's suffix and the index in m_combo, so slot 0 of the
    // array stays unused. Typing is stored without run(), while list choices are connected by the
    // callers below.
    const auto comboBox = [this, client](int i, QRect rect, bool typing) {
        auto *c = new platform::forms::DropDownComboBox(client);
        c->setObjectName(QStringLiteral("ComboBox%1").arg(i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(rect);
        // A material box shows its slot; it is changed only through its list and buttons.
        c->lineEdit()->setReadOnly(!typing);
        // Only what the user types goes into the logic; a choice from the list is a
        // command, and the box shows what the command made of it.
        connect(c->lineEdit(), &QLineEdit::textEdited, this,
                [this, i](const QString &t) { m_logic.setComboText(i, t); });
        m_combo[static_cast<size_t>(i)] = c;
        return c;
    };
    // Numbered like the combo boxes: Edit1 is element 1 of m_edit.
    const auto edit = [this, client](int i, QRect rect) {
        auto *e = new QLineEdit(client);
        e->setObjectName(QStringLiteral("Edit%1").arg(i));
        e->setGeometry(rect);
        connect(e, &QLineEdit::textEdited, this, [this, i](const QString &t) { m_logic.setEditText(i, t); });
        m_edit[static_cast<size_t>(i)] = e;
        return e;
    };

    // Mixture name with the wizard, save and side-panel buttons.
    int y = kDesignTop;
    label(QStringLiteral("混合物名"), 8, y, 60);
    auto *nameBox = comboBox(1, QRect(70, y, 218, kRowHeight), true);
    // The command runs before the list opens, so the logic can still refill it through
    // itemsChanged and fillItems().
    connect(nameBox, &platform::forms::DropDownComboBox::aboutToDropDown, this,
            [this] { run([this] { m_logic.dropDownNames(); }); });
    // The signal activated comes only from a choice by the user, not from changes made by
    // refresh(). The text is copied out before the command starts, because the command may refill
    // the list and the index would then point to another entry.
    connect(nameBox, &QComboBox::activated, this,
            [this, nameBox](int index) { run([this, t = nameBox->itemText(index)] { m_logic.chooseName(t); }); });
    button(QStringLiteral("BitBtn2"), QStringLiteral("データ入力>>"), QRect(292, y, 92, kRowHeight),
           [this] { m_logic.StartInput(); });
    button(QStringLiteral("BitBtn1"), QStringLiteral("保存"), QRect(388, y, 50, kRowHeight),
           [this] { m_logic.saveCommand(); });
    m_sideButton = button(QStringLiteral("BitBtn48"), QStringLiteral(">"), QRect(442, y, 30, kRowHeight),
                          [this] { m_logic.toggleSidePanel(); });

    y += 26;
    label(QStringLiteral("印刷名"), 8, y, 60);
    edit(1, QRect(70, y, 402, kRowHeight));
    y += 26;
    label(QStringLiteral("作成年月日"), 8, y, 62);
    edit(2, QRect(70, y, 100, kRowHeight));
    m_checkBox1 = new QCheckBox(QStringLiteral("低温カンタブロ試験を行う"), client);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox1->setGeometry(190, y, 282, kRowHeight);
    // Uses clicked and not toggled: setChecked() in refresh() does not emit clicked, so no signal
    // blocker is needed there.
    connect(m_checkBox1, &QCheckBox::clicked, this, [this](bool on) { m_logic.setCheckBox1(on); });
    y += 26;
    label(QStringLiteral("目標空隙率"), 8, y, 62);
    edit(3, QRect(70, y, 50, kRowHeight));
    label(QStringLiteral("%"), 124, y, 20);
    label(QStringLiteral("目標2.36㎜通過率"), 170, y, 120);
    edit(4, QRect(292, y, 50, kRowHeight));
    label(QStringLiteral("%"), 346, y, 20);

    // Standards and plant.
    y += 30;
    const QString heads[] = {QStringLiteral("粒度規格"), QStringLiteral("合材規格"), QStringLiteral("プラント")};
    const QString headNames[] = {QStringLiteral("RyudoKikakuButton"), QStringLiteral("KongouKikakuButton"),
                                 QStringLiteral("PlantButton")};
    for (int h = 0; h < 3; ++h) {
        // The heads use ComboBox2 to ComboBox4, and the logic is addressed by the box number: h =
        // 0 is box 2, the gradation standard.
        const int box = 2 + h;
        button(headNames[h], heads[h], QRect(8, y, 100, kRowHeight), [this, box] { m_logic.headButton(box); });
        auto *c = comboBox(box, QRect(112, y, 360, kRowHeight), true);
        connect(c, &platform::forms::DropDownComboBox::aboutToDropDown, this,
                [this, box] { run([this, box] { m_logic.dropDownHead(box); }); });
        connect(c, &QComboBox::activated, this, [this, box, c](int index) {
            run([this, box, t = c->itemText(index)] { m_logic.chooseHead(box, t); });
        });
        y += 24;
    }

    // Material slots.
    y += 6;
    // Slots are 23 pixels apart with rows 22 high. Slot 0 is ComboBox5 at y = 222 and slot 12 is
    // ComboBox17 at y = 498, ending at 520.
    for (int slot = 0; slot < PorousMainLogic::MaterialSlotCount; ++slot) {
        const MaterialSlot &m = kMaterialSlots[slot];
        button(QString::fromLatin1(m.button), text(m.caption), QRect(8, y, 100, kRowHeight),
               [this, slot] { m_logic.materialButton(slot); });
        // Passing false makes the text read-only, so the box changes through its list, the
        // material button and the clear button beside it.
        auto *c = comboBox(5 + slot, QRect(112, y, 302, kRowHeight), false);
        connect(c, &platform::forms::DropDownComboBox::aboutToDropDown, this,
                [this, slot] { run([this, slot] { m_logic.dropDownMaterial(slot); }); });
        connect(c, &QComboBox::activated, this, [this, slot, c](int index) {
            run([this, slot, t = c->itemText(index)] { m_logic.chooseMaterial(slot, t); });
        });
        button(QString::fromLatin1(m.clearButton), QStringLiteral("消去"), QRect(418, y, 54, kRowHeight),
               [this, slot] { m_logic.clearMaterial(slot); });
        y += 23;
    }

    auto *hint = new QLabel(
        QStringLiteral("※品質管理に使用する場合は上部の「データ」→「合材データ」を選択して保存してください。"), client);
    hint->setObjectName(QStringLiteral("Label8"));
    hint->setWordWrap(true);
    QFont small = hint->font();
    // The reduced font is kept in a variable because the side panel buttons further down use it
    // too.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    hint->setFont(small);
    hint->setGeometry(8, y, 464, 24);

    // Ticked, step 12 shows the permeability sheet of permeable mixtures, which also
    // gives each specimen's void ratios.
    m_checkBox2 = new QCheckBox(QStringLiteral("透水試験を透水性アスファルト混合物の様式にする"), client);
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    m_checkBox2->setToolTip(
        QStringLiteral("チェックすると、手順12（透水試験）で透水性アスファルト混合物の透水試験の画面"
                       "（2枚目の透水試験の表）を表示します。"));
    m_checkBox2->setGeometry(8, ClientHeight - 20, 464, 18);
    connect(m_checkBox2, &QCheckBox::clicked, this, [this](bool on) { m_logic.setCheckBox2(on); });

    // The side panel, outside the narrow window.
    for (int step = 0; step < WizardStepCount; ++step) {
        const StepButton &s = kStepButtons[step];
        // The buttons are 19 pixels high at a pitch of 20: step 0 starts at y = 36 and step 19 at
        // 416. They stay children of the client area even when it is narrow, and come into view
        // when applyWidth() widens it.
        QPushButton *b = button(QString::fromLatin1(s.name), text(s.caption),
                                QRect(kStepButtonLeft, kDesignTop + 20 * step, 186, 19),
                                [this, step] { m_logic.StartInputAt(step); });
        b->setFont(small);
        m_stepButtons[static_cast<size_t>(step)] = b;
    }
    return client;
}

// Wraps the commands of menus, buttons and lists so that the widgets are brought up to date
// whichever way the command ends. A command that fails half way may already have changed the
// logic, hence the refresh before the exception is passed on.
void TfPorousMain::run(const std::function<void()> &command)
{
    try {
        command();
    } catch (...) {
        refresh();
        throw;
    }
    refresh();
}

// Copies the logic's state to the widgets and finishes with the window width, so a toggled side
// panel takes effect here. It can run while the user is typing, and so it must not disturb a field
// that is already right.
void TfPorousMain::refresh()
{
    setWindowTitle(m_logic.caption());
    for (int i = 1; i <= PorousMainLogic::ComboBoxCount; ++i) {
        QComboBox *c = m_combo[static_cast<size_t>(i)];
        // Setting an equal text again would move the cursor to the end and drop the selection, so
        // a box is written only when its text differs.
        if (c->currentText() != m_logic.comboText(i)) {
            const QSignalBlocker block(c);
            c->setEditText(m_logic.comboText(i));
        }
    }
    for (int i = 1; i <= 4; ++i) {
        QLineEdit *e = m_edit[static_cast<size_t>(i)];
        // No blocker is needed: setText() does not emit textEdited, the only signal of these
        // fields that is connected.
        if (e->text() != m_logic.editText(i))
            e->setText(m_logic.editText(i));
    }
    m_checkBox1->setChecked(m_logic.checkBox1());
    m_checkBox2->setChecked(m_logic.checkBox2());
    m_sideButton->setText(m_logic.sidePanelCaption());
    applyWidth();
}

// Reloads the list of one box from the logic. Numbers outside 1 to ComboBoxCount are ignored.
void TfPorousMain::fillItems(int box)
{
    if (box < 1 || box > PorousMainLogic::ComboBoxCount)
        return;
    QComboBox *c = m_combo[static_cast<size_t>(box)];
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(m_logic.comboItems(box));
    // Clearing the list also clears the text, and adding items to an empty box can select the
    // first one. The logic's text is therefore put back last.
    c->setEditText(m_logic.comboText(box));
}

// The client area keeps its full size, and only the window around it shrinks when the work area is
// too small; the scroll area then gives access to the rest. This is the only place that sets the
// window size.
void TfPorousMain::applyWidth()
{
    // The logic counts the width with the fixed border: a width of 480 would give a client area of
    // 474 pixels.
    const int clientWidth = m_logic.windowWidth() - kBorder;
    m_client->setFixedSize(clientWidth, ClientHeight);
    QSize size(clientWidth, menuBar()->sizeHint().height() + ClientHeight + statusBar()->sizeHint().height());
    const QRect area = platform::forms::workAreaOf(this);
    if (!area.isEmpty()) {
        const QMargins frame = platform::forms::frameMarginsOf(this);
        const QSize room = area.size().shrunkBy(frame);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // A window that is too tall gets a vertical scroll bar, and its width is added so that the
        // bar hides no controls. With a bar of 16 and room for 1000 by 600, a window of 474 by 700
        // becomes 490 by 600.
        if (size.height() > room.height())
            size = QSize(std::min(size.width() + bar, room.width()), room.height());
        // The same for a window that is too wide, where the horizontal bar costs height. If the
        // step above already cut the width to the room, this one does not apply.
        if (size.width() > room.width())
            size = QSize(room.width(), std::min(size.height() + bar, room.height()));
    }
    setFixedSize(size);
    // A visible window is placed again at its present corner, now with the new size. While it is
    // hidden, the constructor takes care of the position.
    if (isVisible())
        platform::forms::placeFrameAt(this, platform::forms::frameGeometryOf(this).topLeft());
}

void TfPorousMain::showNotice(const QString &text)
{
    // The full text is kept apart from the label, which may show it shortened; noticeText() and
    // later resizes work from the full text.
    m_noticeText = text;
    fitNotice();
    // The notice goes after a while, unless another took its place.
    QTimer::singleShot(15000, m_notice, [this, text] {
        if (m_noticeText == text)
            showNotice(QString());
    });
}

QString TfPorousMain::noticeText() const
{
    return m_noticeText;
}

void TfPorousMain::fitNotice()
{
    // A resize can call this before the label exists.
    if (!m_notice)
        return;
    const int room = std::max(0, statusBar()->contentsRect().width() - 8);
    // The middle is cut out, so the beginning and the end of a long notice stay readable. The room
    // is the status bar's width less 8 pixels: 300 leaves 292, and less than 8 counts as 0.
    m_notice->setText(m_notice->fontMetrics().elidedText(m_noticeText, Qt::ElideMiddle, room));
    // The tooltip carries the full text only when the label had to shorten it.
    m_notice->setToolTip(m_notice->text() == m_noticeText ? QString() : m_noticeText);
}

void TfPorousMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    // Set before FormShow(), so that another show event arriving during that call does not start
    // it a second time. Later showings, such as after minimising, skip this part.
    m_shown = true;
    m_logic.FormShow();
    m_logic.setFrame(platform::forms::frameGeometryOf(this));
}

// The logic decides whether the window may close. A false answer or a platform::Error leaves close
// at false, and the event is then ignored.
void TfPorousMain::closeEvent(QCloseEvent *event)
{
    bool close = false;
    try {
        close = m_logic.queryClose();
    } catch (const platform::Error &e) {
        // A save that failed keeps the window open and says why.
        platform::showError(e.message());
    }
    // Needed on both ways, as the query may have changed the logic's state before it answered or
    // failed.
    refresh();
    if (!close) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TfPorousMain::event(QEvent *event)
{
    // The base class goes first and calls the special handlers such as moveEvent(), so m_framed
    // may already be set when it is tested below. Move and resize events are left out there
    // because their handlers call frameChanged() themselves.
    const bool handled = QMainWindow::event(event);
    // The window manager frames the window without moving it, so no move event need
    // follow: until the frame is seen it is looked for on every event.
    if (!m_framed && event->type() != QEvent::Move && event->type() != QEvent::Resize &&
        platform::forms::framedByWindowManager(this))
        frameChanged();
    return handled;
}

void TfPorousMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    frameChanged();
}

void TfPorousMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    frameChanged();
    fitNotice();
}

// Passes the current frame to the logic on moves, on resizes and once when the window manager's
// frame is first seen.
void TfPorousMain::frameChanged()
{
    // Before the window manager framed the window its frame could only be guessed: once
    // known, the window is sized and kept inside the work area with it.
    if (!m_framed && platform::forms::framedByWindowManager(this)) {
        // The flag is set before applyWidth(), because resizing can lead back here through
        // resizeEvent(). The nested call then finds the flag set and only reports the frame,
        // instead of sizing the window again.
        m_framed = true;
        applyWidth();
    }
    m_logic.setFrame(platform::forms::frameGeometryOf(this));
}

} // namespace zv::mainwindow::forms
