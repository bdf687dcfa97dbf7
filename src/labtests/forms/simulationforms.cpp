#include "labtests/forms/simulationforms.h"

#include "labtests/forms/tousuisikenform.h"

#include "document/designsession.h"
#include "labtests/dareshiken.h"
#include "labtests/forms/dareshikenform.h"
#include "labtests/kantaburosiken.h"
#include "labtests/marshallsiken.h"
#include "labtests/mitudosiken.h"
#include "labtests/simfiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/forms/stringgridview.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv::labtests::forms {

using platform::forms::StringGridView;

namespace {

QPushButton *addButton(QHBoxLayout *row, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    row->addWidget(button);
    return button;
}

void fillNames(QComboBox *box, const QStringList &names)
{
    const QString current = box->currentText();
    box->clear();
    box->addItems(names);
    box->setEditText(current);
}

StringGridView *gridView(platform::StringGrid &grid, QWidget *parent)
{
    auto *view = new StringGridView(parent);
    view->setGrid(&grid);
    return view;
}

} // namespace

TFormHaisuiseiMrsSim::TFormHaisuiseiMrsSim(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("マーシャル安定度試験のシミュレーション設定"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_name = new QComboBox(this);
    m_name->setEditable(true);
    m_count = new QSpinBox(this);
    m_count->setRange(1, 5);
    m_count->setValue(3);
    top->addWidget(m_name, 1);
    top->addWidget(new QLabel(QStringLiteral("供試体数"), this));
    top->addWidget(m_count);
    layout->addLayout(top);
    layout->addWidget(
        new QLabel(QStringLiteral("範囲の登録例[97～99の場合] 97_99 と入力　[99で固定の場合] 99 と入力"), this));
    m_grid = gridView(m_logic.SS1(), this);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *run = addButton(buttons, QStringLiteral("実行"), this);
    QPushButton *save = addButton(buttons, QStringLiteral("保存"), this);
    QPushButton *clear = addButton(buttons, QStringLiteral("新規作成"), this);
    QPushButton *remove = addButton(buttons, QStringLiteral("削除"), this);
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this);
    layout->addLayout(buttons);

    connect(m_name, &QComboBox::textActivated, this,
            [this](const QString &name) { guarded([this, name] { m_logic.GetSimData(name); }); });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int n) { m_logic.Edit1 = QString::number(n); });
    connect(run, &QPushButton::clicked, this, [this] { guarded([this] { m_logic.Execute(); }); });
    connect(save, &QPushButton::clicked, this,
            [this] { guarded([this] { m_logic.PutSimData(m_name->currentText()); }); });
    connect(clear, &QPushButton::clicked, this, [this] { m_logic.FormClear(); });
    connect(remove, &QPushButton::clicked, this,
            [this] { guarded([this] { DeleteSimDataFile(m_name->currentText()); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TFormHaisuiseiMrsSim::guarded(const std::function<void()> &action)
{
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TFormHaisuiseiMrsSim::open()
{
    guarded([this] { m_logic.formShown(); });
    m_name->setEditText(m_logic.ComboBox1);
    guarded([this] { fillNames(m_name, MakeSimList()); });
    m_logic.Edit1 = QString::number(m_count->value());
    show();
    raise();
}

void TFormHaisuiseiMrsSim::closeEvent(QCloseEvent *event)
{
    m_logic.formClosed();
    QWidget::closeEvent(event);
}

TfMrsSim2::TfMrsSim2(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("シミュレーション"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_name = new QComboBox(this);
    m_name->setEditable(true);
    m_count = new QSpinBox(this);
    m_count->setRange(0, 99);
    m_count->setValue(3);
    top->addWidget(m_name, 1);
    top->addWidget(new QLabel(QStringLiteral("供試体数"), this));
    top->addWidget(m_count);
    layout->addLayout(top);
    m_tabs = new QTabWidget(this);
    const QString titles[] = {QStringLiteral("設定値(下方粒度)"), QStringLiteral("設定値(中央粒度)"),
                              QStringLiteral("設定値(上方粒度)"), QStringLiteral("マーシャル安定度試験")};
    for (int id = 0; id <= 3; ++id) {
        auto *page = new QWidget(m_tabs);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(gridView(m_logic.scatterGrid(id), page), 1);
        pageLayout->addWidget(gridView(m_logic.targetGrid(id), page), 1);
        m_tabs->addTab(page, titles[id]);
    }
    layout->addWidget(m_tabs, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *recalc = addButton(buttons, QStringLiteral("再計算"), this);
    QPushButton *run = addButton(buttons, QStringLiteral("実行"), this);
    QPushButton *save = addButton(buttons, QStringLiteral("保存"), this);
    QPushButton *clear = addButton(buttons, QStringLiteral("新規作成"), this);
    QPushButton *remove = addButton(buttons, QStringLiteral("削除"), this);
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this);
    layout->addLayout(buttons);

    connect(m_name, &QComboBox::textActivated, this, [this](const QString &name) {
        guarded([this, name] {
            if (m_doc)
                m_logic.GetSimData(name, *m_doc);
        });
    });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int n) { m_logic.SpinEdit1 = QString::number(n); });
    connect(recalc, &QPushButton::clicked, this, [this] {
        if (m_doc)
            m_logic.Recalc(*m_doc);
    });
    connect(run, &QPushButton::clicked, this, [this] { guarded([this] { m_logic.Simulate(); }); });
    connect(save, &QPushButton::clicked, this,
            [this] { guarded([this] { m_logic.PutSimData(m_name->currentText()); }); });
    connect(clear, &QPushButton::clicked, this, [this] { m_logic.FormClear(); });
    connect(remove, &QPushButton::clicked, this,
            [this] { guarded([this] { DeleteSimDataFile2(m_name->currentText()); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TfMrsSim2::guarded(const std::function<void()> &action)
{
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TfMrsSim2::showTab()
{
    const int tab = m_logic.ID <= 2 ? m_logic.ID : 3;
    for (int i = 0; i < m_tabs->count(); ++i)
        m_tabs->setTabVisible(i, i == tab);
    m_tabs->setCurrentIndex(tab);
    m_count->setValue(3);
    m_name->setEditText(m_logic.ComboBox1);
    guarded([this] { fillNames(m_name, MakeSimList2()); });
    show();
    raise();
}

void TfMrsSim2::open(MitudoSikenLogic &sheet)
{
    m_doc = &sheet.doc();
    guarded([this, &sheet] { m_logic.formShown(sheet); });
    showTab();
}

void TfMrsSim2::open(MarshallSikenLogic &sheet)
{
    m_doc = &sheet.doc();
    guarded([this, &sheet] { m_logic.formShown(sheet); });
    showTab();
}

void TfMrsSim2::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}

TousuiRangeSimulationForm::TousuiRangeSimulationForm(std::unique_ptr<TousuiRangeSimulationBase> logic, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_logic(std::move(logic))
{
    setWindowTitle(QStringLiteral("シミュレーション設定"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("範囲の登録例[97～99の場合] 97_99 と入力　[99で固定の場合] 99 と入力"), this));
    layout->addWidget(gridView(m_logic->SS1(), this), 1);
    auto *edits = new QHBoxLayout;
    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit2 = new QLineEdit(this);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    edits->addWidget(new QLabel(QStringLiteral("水温(℃)"), this));
    edits->addWidget(m_edit1);
    edits->addWidget(new QLabel(QStringLiteral("水温の補正係数"), this));
    edits->addWidget(m_edit2);
    layout->addLayout(edits);
    auto *buttons = new QHBoxLayout;
    QPushButton *run = addButton(buttons, QStringLiteral("OK"), this);
    run->setObjectName(QStringLiteral("BitBtn1"));
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this);
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, &TousuiRangeSimulationForm::execute);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TousuiRangeSimulationForm::execute()
{
    m_logic->Edit1 = m_edit1->text();
    m_logic->Edit2 = m_edit2->text();
    try {
        m_logic->Execute();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TousuiRangeSimulationForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    try {
        m_logic->formShown();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
    m_edit1->setText(m_logic->Edit1);
    m_edit2->setText(m_logic->Edit2);
}

TFormHaisuiseiTousuiSikenSim::TFormHaisuiseiTousuiSikenSim(TousuiSikenLogic &sheet, QWidget *parent)
    : TousuiRangeSimulationForm(std::make_unique<TFormHaisuiseiTousuiSikenSimLogic>(sheet), parent)
{}

TFormHaisuiseiTousuiSikenSim2::TFormHaisuiseiTousuiSikenSim2(TousuiSiken2Logic &sheet, QWidget *parent)
    : TousuiRangeSimulationForm(std::make_unique<TFormHaisuiseiTousuiSikenSim2Logic>(sheet), parent)
{}

namespace {

// The top row of the drain-down and Cantabro forms: name box and number of specimens.
void addNameAndCount(QWidget *form, QVBoxLayout *layout, QComboBox *&name, QSpinBox *&count)
{
    auto *top = new QHBoxLayout;
    name = new QComboBox(form);
    name->setEditable(true);
    count = new QSpinBox(form);
    count->setRange(1, 5);
    count->setValue(3);
    top->addWidget(name, 1);
    top->addWidget(new QLabel(QStringLiteral("供試体数"), form));
    top->addWidget(count);
    layout->addLayout(top);
    layout->addWidget(
        new QLabel(QStringLiteral("範囲の登録例[97～99の場合] 97_99 と入力　[99で固定の場合] 99 と入力"), form));
}

StringGridView *settingsGrid(platform::StringGrid &grid, QWidget *form,
                             std::initializer_list<StringGridView::ClipboardCommand> commands)
{
    StringGridView *view = gridView(grid, form);
    view->setRangeSelect(true);
    view->addClipboardCommandsToPopup(commands);
    QObject::connect(view, &StringGridView::cellClicked, view, [view] { view->switchInputMethodOff(); });
    return view;
}

} // namespace

TFormHaisuiseiDareSikenSim::TFormHaisuiseiDareSikenSim(DareShikenLogic &sheet, QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    m_logic.setTarget(sheet);
    setWindowTitle(QStringLiteral("ダレ試験シミュレーション設定"));
    auto *layout = new QVBoxLayout(this);
    addNameAndCount(this, layout, m_name, m_count);
    using Cmd = StringGridView::ClipboardCommand;
    layout->addWidget(settingsGrid(m_logic.SS1(), this, {Cmd::Copy, Cmd::Cut, Cmd::Paste, Cmd::Delete}), 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *run = addButton(buttons, QStringLiteral("実行"), this);
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this);
    layout->addLayout(buttons);

    connect(m_name, &QComboBox::textActivated, this,
            [this](const QString &name) { guarded([this, name] { m_logic.GetSimData(name); }); });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int n) { m_logic.Edit1 = QString::number(n); });
    connect(run, &QPushButton::clicked, this, [this] { guarded([this] { m_logic.Execute(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TFormHaisuiseiDareSikenSim::guarded(const std::function<void()> &action)
{
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TFormHaisuiseiDareSikenSim::showEvent(QShowEvent *event)
{
    try {
        m_logic.formShown();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
    m_name->setEditText(m_logic.ComboBox1);
    guarded([this] { fillNames(m_name, MakeSimList()); });
    m_logic.Edit1 = QString::number(m_count->value());
    QWidget::showEvent(event);
}

TFormHaisuiseiKantaburoSikenSim::TFormHaisuiseiKantaburoSikenSim(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("カンタブロ試験シミュレーション設定"));
    auto *layout = new QVBoxLayout(this);
    addNameAndCount(this, layout, m_name, m_count);
    using Cmd = StringGridView::ClipboardCommand;
    layout->addWidget(settingsGrid(m_logic.SS1(), this, {Cmd::Copy, Cmd::Cut, Cmd::Paste}), 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *run = addButton(buttons, QStringLiteral("実行"), this);
    QPushButton *close = addButton(buttons, QStringLiteral("閉じる"), this);
    layout->addLayout(buttons);

    connect(m_name, &QComboBox::textActivated, this,
            [this](const QString &name) { guarded([this, name] { m_logic.GetSimData(name); }); });
    connect(m_count, &QSpinBox::valueChanged, this, [this](int n) { m_logic.Edit1 = QString::number(n); });
    connect(run, &QPushButton::clicked, this, [this] { guarded([this] { m_logic.Execute(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TFormHaisuiseiKantaburoSikenSim::guarded(const std::function<void()> &action)
{
    m_logic.ComboBox1 = m_name->currentText();
    try {
        action();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
}

void TFormHaisuiseiKantaburoSikenSim::open(KantaburoSikenLogic &sheet)
{
    m_logic.setTarget(sheet);
    try {
        m_logic.formShown();
    } catch (const platform::Error &e) {
        platform::showError(e.message());
    }
    m_name->setEditText(m_logic.ComboBox1);
    guarded([this] { fillNames(m_name, MakeSimList()); });
    m_logic.Edit1 = QString::number(m_count->value());
    show();
    raise();
}

void TFormHaisuiseiKantaburoSikenSim::changeEvent(QEvent *event)
{
    // The sheet's style may have changed while the form was in the background.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_logic.ApplyStyle();
    QWidget::changeEvent(event);
}

namespace {

// The Cantabro simulation behind the Cantabro sheet's hook: one form for the whole run.
class CantabroSimulation final : public CantabroSheetSimulation {
public:
    void show(KantaburoSikenLogic &sheet) override { form().open(sheet); }
    void close() override
    {
        if (m_form) {
            m_form->close();
            m_form->logic().clearTarget();
        }
    }
    void release() { delete m_form; }

private:
    TFormHaisuiseiKantaburoSikenSim &form()
    {
        if (!m_form) {
            m_form = new TFormHaisuiseiKantaburoSikenSim;
            if (auto *app = QCoreApplication::instance())
                QObject::connect(
                    app, &QCoreApplication::aboutToQuit, app, [this] { release(); }, Qt::UniqueConnection);
        }
        return *m_form;
    }
    QPointer<TFormHaisuiseiKantaburoSikenSim> m_form;
};

CantabroSimulation &cantabroSimulation()
{
    static CantabroSimulation simulation;
    return simulation;
}

} // namespace

namespace {

// The two forms behind both hooks: one instance each for the whole run.
class SheetSimulations final : public DensitySheetSimulations, public MarshallSheetSimulations {
public:
    platform::StringGrid &rangeSimulationGrid() override { return range().logic().SS1(); }
    void showRangeSimulation(MitudoSikenLogic &sheet) override
    {
        range().logic().setTarget(sheet);
        range().open();
    }
    void showRangeSimulation(MarshallSikenLogic &sheet) override
    {
        range().logic().setTarget(sheet);
        range().open();
    }
    void showTargetSimulation(MitudoSikenLogic &sheet) override { target().open(sheet); }
    void showTargetSimulation(MarshallSikenLogic &sheet) override { target().open(sheet); }
    void closeSimulations() override
    {
        if (m_range) {
            m_range->close();
            m_range->logic().clearTarget();
        }
        if (m_target) {
            m_target->close();
            m_target->logic().clearTarget();
        }
    }

    // The forms go before the application object does (they are top-level widgets).
    void release()
    {
        delete m_range;
        delete m_target;
    }

private:
    TFormHaisuiseiMrsSim &range()
    {
        if (!m_range) {
            m_range = new TFormHaisuiseiMrsSim;
            watchQuit();
        }
        return *m_range;
    }
    TfMrsSim2 &target()
    {
        if (!m_target) {
            m_target = new TfMrsSim2;
            watchQuit();
        }
        return *m_target;
    }
    void watchQuit()
    {
        if (auto *app = QCoreApplication::instance())
            QObject::connect(
                app, &QCoreApplication::aboutToQuit, app, [this] { release(); }, Qt::UniqueConnection);
    }
    QPointer<TFormHaisuiseiMrsSim> m_range;
    QPointer<TfMrsSim2> m_target;
};

SheetSimulations &sheetSimulations()
{
    static SheetSimulations simulations;
    return simulations;
}

} // namespace

void installSimulations()
{
    setDensitySheetSimulations(&sheetSimulations());
    setMarshallSheetSimulations(&sheetSimulations());
    TFormHaisuiseiTousuiSiken::setSimulationFactory([](PermeabilitySheet &sheet, QWidget *sheetForm) -> QWidget * {
        return new TFormHaisuiseiTousuiSikenSim(static_cast<TousuiSikenLogic &>(sheet), sheetForm);
    });
    TfHaisuiseiTousuiSiken2::setSimulationFactory([](PermeabilitySheet &sheet, QWidget *sheetForm) -> QWidget * {
        return new TFormHaisuiseiTousuiSikenSim2(static_cast<TousuiSiken2Logic &>(sheet), sheetForm);
    });
    TfDareShiken::setSimulationOpener(
        [](TfDareShiken &sheet) -> QWidget * { return new TFormHaisuiseiDareSikenSim(sheet.logic(), &sheet); });
    setCantabroSheetSimulation(&cantabroSimulation());
}

void releaseSimulationForms()
{
    sheetSimulations().release();
    cantabroSimulation().release();
}

} // namespace zv::labtests::forms
