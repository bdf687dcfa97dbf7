#pragma once

#include "document/designsession.h"
#include "document/kongoukikakuformlogic.h"
#include "document/kotsuzaiformlogic.h"
#include "document/lumivex.h"
#include "document/plantformlogic.h"
#include "document/ryudokikakuformlogic.h"
#include "document/zairyoformlogic.h"
#include "mainwindow/wizardsteps.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The main window of the program without widgets: the design head (name, print name,
// date, targets, standards, plant and the thirteen material slots) as plain values, the
// open design `CurrentDoc` that the window owns, the copies between them, the design
// wizard driver and the window's commands.  The widget (forms/porousmainform.h) only
// mirrors this state and forwards its events.  The class's commands for the master-data
// boxes (ComboBox2 .. 17: their lists, choices, buttons and registration forms) live in
// porousmainmasters.cpp, the others in porousmain.cpp.
//
// Controls by their names:
//   ComboBox1           mixture name = the design's file name (the session's mixtureName)
//   Edit1 .. Edit4      print name, creation date, target void ratio, target 2.36 mm passing
//   CheckBox1           the low-temperature Cantabro test is adopted
//   CheckBox2           step 12 shows the second permeability sheet
//   ComboBox2 .. 4      gradation standard, mixture standard, plant
//   ComboBox5 .. 17     the material slots 0 .. 12, each shown as "name:yyyy/mm/dd"
namespace zv::mainwindow {

class PorousMainLogic;

// A registration form of master data that the main window opens: its form logic and
// how it is shown modally (returns the modal result).  Both are set by whoever creates
// the form (forms/masterforms.h); with either missing the command does nothing.
template <class Logic> struct RegistrationForm {
    Logic *logic = nullptr;
    std::function<int()> show;

    bool available() const { return logic && show; }
};

// The registration forms the main window opens.
struct RegistrationForms {
    RegistrationForm<document::RyudoKikakuFormLogic> ryudoKikaku;
    RegistrationForm<document::KongouKikakuFormLogic> kongouKikaku;
    RegistrationForm<document::PlantFormLogic> plant;
    RegistrationForm<document::IshikoFormLogic> ishiko;
    RegistrationForm<document::AsfaltFormLogic> asfalt;
    RegistrationForm<document::KaishitsuzaiFormLogic> kaishitsuzai;
    RegistrationForm<document::TenkazaiFormLogic> tenkazai;
    RegistrationForm<document::GanryoFormLogic> ganryo;
    RegistrationForm<document::ShinkotsuzaiFormLogic> shinkotsuzai;
    RegistrationForm<document::RecycleFormLogic> recycle;
};

// Commands whose forms live elsewhere: the program installs them; a command without
// one does nothing.
struct MainWindowHooks {
    using Command = std::function<void(PorousMainLogic &main)>;
    Command environmentSettings; // "環境設定(&O)"
    Command dataFolder;          // "データの保存先(&P)"
    Command printSelection;      // "出力選択": the selection form reads and sets PrintCheck
    // "印刷": runs after the window's inputs went into the document: the print settings
    // form, then the report (which sets Fontmei) previewed or printed.
    Command print;
    Command handOver; // "合材データ(&G)": the mix handed over to the quality-control database
    // The system's default beep after a design file was deleted.
    std::function<void()> beep;
};

// The registration forms of the data menu.
enum class MasterForm {
    RyudoKikaku,
    KongouKikaku,
    Plant,
    Asfalt,
    Kaishitsuzai,
    Tenkazai,
    Ishiko,
    Ganryo,
    Shinkotsuzai,
    Recycle
};

class PorousMainLogic : public QObject {
    Q_OBJECT
public:
    static constexpr int NarrowWidth = 485; // the window without the side panel
    static constexpr int WideWidth = 680;   // with the twenty step buttons
    static constexpr int ComboBoxCount = 17;
    static constexpr int MaterialSlotCount = 13;
    static constexpr int PrintFlagCount = 31;

    // The main window publishes CurrentDoc, the name box, CheckBox2, PrintCheck and its
    // frame through `session`.
    explicit PorousMainLogic(document::DesignSession &session = document::session(), QObject *parent = nullptr);
    ~PorousMainLogic() override;

    // --- start-up ---

    // The window's creation: decides the data folder DataPath from the settings
    // ("RW58FilePath", else "HaigoDataPath47", which is then copied into "RW58FilePath",
    // else the user's documents folder; a setting naming a folder on a database server
    // counts as empty and is left as it is), tidies it (document::tidyDataFolder), clears
    // the design and shows it.
    void FormCreate();
    // The window's first showing: the caption with the version, ClearInput, the
    // defaults of absent settings, and a message naming the data folder when it does
    // not exist.
    void FormShow();
    // S with a trailing "/"; empty stays empty.
    static QString PathENMake(const QString &S);
    // Where the window goes: centred on the work area by its right and bottom edges
    // (the work area's own left and top are not added).
    static QPoint windowPosition(const QRect &workArea, const QSize &frame);

    // --- the open design ---

    document::TLumivex &CurrentDoc() { return *m_doc; }
    document::DesignSession &session() { return m_session; }

    // --- controls ---

    const QString &caption() const { return m_caption; }
    // ComboBox1 .. ComboBox17 (i from 1); typing goes through setComboText.
    const QString &comboText(int i) const;
    void setComboText(int i, const QString &text);
    // The entries the box drops down with (filled by the drop-down commands).
    const QStringList &comboItems(int i) const;
    // Edit1 .. Edit4.
    const QString &editText(int i) const;
    void setEditText(int i, const QString &text);
    bool checkBox1() const { return m_checkBox1; }
    void setCheckBox1(bool checked) { m_checkBox1 = checked; }
    bool checkBox2() const { return m_session.secondPermeabilitySheet; }
    void setCheckBox2(bool checked) { m_session.secondPermeabilitySheet = checked; }
    // One flag per report part, kept in the session for the print selection and the
    // report.
    document::PrintFlags &PrintCheck() { return m_session.PrintCheck; }
    // The window's frame on the screen, for the forms that place themselves against it.
    void setFrame(const QRect &frame) { m_session.mainWindowFrame = frame; }

    // The side panel: open (WFlag), the window's width and the caption of its button.
    bool WFlag() const { return m_wFlag; }
    int windowWidth() const { return m_wFlag ? WideWidth : NarrowWidth; }
    QString sidePanelCaption() const;

    // Set by the report: the report's font name; the cover's logo, which the report
    // draws into.
    QString Fontmei;
    QImage Glyph;

    // --- copies between the window and a document ---

    // The inputs of a new design: every box empty, no low-temperature test, targets "17"
    // and "20", today's date, both standards "[00]標準" and the default plant (loaded
    // into the open design's objects).  PrintCheck and the materials are not touched.
    void ClearInput();
    // The document into the controls and PrintCheck.
    void ShowDocument(const document::TLumivex &Doc);
    // The controls, PrintCheck and the company settings into the document; settings
    // whose company texts are all empty leave the document's company block as it is.
    // The materials are not taken from their boxes: only the slot commands change them.
    // The targets (Edit3, Edit4) are typed numbers (support/typednumbers.h): stored in
    // their plain half-width form ("１７" as "17"), an empty box as empty; a text that is
    // no number (a comma "17,5", "1e3") throws platform::Error naming the box before
    // anything is stored, and the box keeps what was typed.  So every command that
    // stores the window's inputs (save, print, the wizard, the standard and plant
    // buttons) refuses it.
    void StoreDocument(document::TLumivex &Doc);

    // --- wizard ---

    WizardSteps &steps() { return m_steps; }
    // Shows step N (0 to 19) and moves N: next one on, back one back (from step 19 to
    // step 17 when the design has no low-temperature test).  True when step N is to be
    // shown next; false when the step was closed otherwise or N is out of range.
    bool DataNyuryoku(int &N);
    // A step button: the design is saved under the name box before the first step and
    // after every step, the last one included.  A save the user declines (another copy
    // changed the file, see saveCommand) ends the wizard there.
    void StartInputAt(int N);
    // "入力" and "データ入力>>": the wizard from step 0 without saving.
    void StartInput();
    // ">" / "<".
    void toggleSidePanel();

    // --- commands ---

    RegistrationForms forms;
    MainWindowHooks hooks;

    // "新規作成(&N)": after confirmDiscard, ClearInput, then a new, cleared design.  False
    // when the user cancelled.
    bool newCommand();
    // "開く(&O)": a design file of the data folder chosen in the open dialog is read into
    // a fresh design, which replaces the open one once the file was read whole, and is
    // shown.  False when cancelled.
    bool openCommand();
    // "保存": the inputs go into the design, which is written under the name box.  When
    // that file changed on disk since this window read or saved it (another copy of the
    // program saved it), the user is asked "他で変更されています。上書きしますか？"; when it
    // exists without this window having read it (a new design given the name of another),
    // "「name」はすでにあります。置き換えますか？".  Yes overwrites, No keeps the file there
    // and the design stays unsaved.  True when the file was written.
    bool saveCommand();
    // "削除(&D)": after the user agreed, the design file of the name box and its
    // simulation settings (".HGsm") are deleted.  True when the file was deleted.
    bool deleteCommand();
    // "印刷", "出力選択", "環境設定(&O)", "データの保存先(&P)", "合材データ(&G)".
    void printCommand();
    void printSelectionCommand();
    void environmentSettingsCommand();
    void dataFolderCommand();
    void handOverCommand();
    // The data menu: the registration form shown as it is; the design is not changed.
    void showMasterForm(MasterForm form);

    // The name box: its list is the design files of the data folder; choosing one reads
    // it into a fresh design (as "開く"), refused while no plant is marked as the standard
    // plant.
    void dropDownNames();
    bool chooseName(const QString &name);

    // ComboBox2 .. 4: lists of the standards and plants; choosing one loads it into the
    // design's object.
    void dropDownHead(int box);
    void chooseHead(int box, const QString &name);
    // "粒度規格", "合材規格", "プラント": the registration form shows the design's object;
    // on OK the window's inputs go into the design (StoreDocument), the object loads the
    // name in the form's name box and the whole design is shown again.  True on OK.  A
    // save or delete in the form asks before it replaces or removes a stored file that
    // differs from the design's copy (MasterObject::takeFileStamp).
    bool headButton(int box);

    // Material slot 0 .. 12 (ComboBox5 .. 17): the choose button (the registration form
    // shows the design's material; on OK the material of its name and date boxes is
    // loaded), the "消去" button, the list of every "name:date" of the kind and the
    // choice of one (for slot 7, the second coarse aggregate, the window's inputs go into
    // the design first and the whole design is shown again).  As with headButton, the
    // form asks before its save or delete replaces or removes a stored set that differs
    // from the design's copy.  A list entry whose set another copy removed since the list
    // was made is not loaded: that is said, the slot keeps its material and the list is
    // made again.
    bool materialButton(int slot);
    void clearMaterial(int slot);
    void dropDownMaterial(int slot);
    void chooseMaterial(int slot, const QString &entry);
    document::TZairyo &slotMaterial(int slot);
    // "name:yyyy/mm/dd" of a material, empty when it has no name.
    static QString materialText(const document::TZairyo &Z);

    // Refuses a name that cannot be a design's file name, or is too long for one
    // (platform::Error).
    static void checkDesignName(const QString &name);

    // --- unsaved changes ---

    // True when a save would now write something else than what was last loaded, saved
    // or started anew (the window's inputs included), and the design file of the name box
    // does not already hold exactly that.
    bool isModified();
    // Before the design is discarded: with unsaved changes, asks "変更を保存しますか？";
    // Yes saves (a refused save throws and discards nothing; a declined overwrite gives
    // false and discards nothing), No discards; true then.  Cancel gives false: the
    // design stays.
    bool confirmDiscard();
    // The window is about to close: confirmDiscard.
    bool queryClose();

signals:
    // The state changed by code: the widget refreshes its controls.
    void changed();
    // The entries of a box changed.
    void itemsChanged(int box);

private:
    // The targets as StoreDocument stores them; platform::Error for a refused text.
    struct Targets {
        QString voidRatio;  // Edit3, 目標空隙率
        QString passing236; // Edit4, 目標2.36㎜通過率
    };
    Targets typedTargets() const;
    // Writes the design under the name box, asking when another copy changed the file;
    // false when the user kept the other copy's file.
    bool putDesign();
    // The design a save would write now: the window's controls stored into a copy.
    document::TLumivex windowDesign();
    // The current state counts as saved.
    void markUnchanged();
    QString &combo(int i);
    static const document::TZairyo &slotMaterial(int slot, const document::TLumivex &doc);

    document::DesignSession &m_session;
    std::unique_ptr<document::TLumivex> m_doc;
    WizardSteps m_steps;
    QString m_caption;
    std::array<QString, ComboBoxCount + 1> m_combo;
    std::array<QStringList, ComboBoxCount + 1> m_items;
    std::array<QString, 5> m_edit;
    bool m_checkBox1 = false;
    bool m_wFlag = false;
    // The state that counts as saved, kept as a design and written out as bytes only when
    // the question about unsaved changes is asked (opening and saving stay free of a second
    // serialisation); nothing when the window's files could not be read.
    std::optional<document::TLumivex> m_unchangedDesign;
    std::optional<QByteArray> m_unchangedState;
};

} // namespace zv::mainwindow
