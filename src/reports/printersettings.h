#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The print settings: the application's current printer (the printer-settings utility)
// and the logic of the form "印刷設定" (Tfprinterset), without widgets.
namespace zv::reports {

// What the system tells of its printers.  The program installs the one on Qt's printer
// support (forms/printersetform.h); tests install their own.
class PrinterSystem {
public:
    virtual ~PrinterSystem();
    virtual QStringList printerNames() = 0;
    // The system's default printer; empty when there is none.
    virtual QString defaultPrinter() = 0;
    // The printer set-up dialog for the printer `name`; true when the user confirmed it,
    // `name` then holding the printer chosen in it.
    virtual bool setupDialog(QString &name) = 0;
};

// The printer-settings utility: the printer list and the application's current printer,
// which the report prints on and which stays chosen after the settings form is gone.
class PrinterSettings {
public:
    // The names of the installed printers.
    QStringList Printers() const;
    // The current printer's position in Printers(); -1: the system's default printer.
    int PrinterIndex() const;
    // Makes the printer at that position current (-1: the default printer).  Throws
    // platform::Error for a position outside the list.
    void setPrinterIndex(int index);
    // setPrinterIndex, and the printer's settings are taken for the next print job.
    void SelectPrinterIndex(int index);
    // The name of the current printer (the default printer's for -1); empty when no
    // printer is installed.
    QString currentPrinterName() const;
    // True when a printer to print on exists.
    bool hasPrinter() const { return !currentPrinterName().isEmpty(); }
    // The set-up dialog for the current printer; on confirmation the printer chosen in
    // it becomes current.
    bool PrinterSetupDialog();

private:
    QString m_current; // empty: the default printer
};

// The one utility of the program.
PrinterSettings &printerSettings();
// Installs the printer system (not owned); nullptr: no printers.  Returns the one before.
PrinterSystem *setPrinterSystem(PrinterSystem *system);

// "プリンタが登録されていません".
QString noPrinterMessage();
// What the status bar says after the report of a design went to a printer.
QString printedMessage(const QString &designName, int pages, const QString &printer);

// The form "印刷設定" without widgets.  Edits and up-downs: 1 landscape shift right,
// 2 landscape shift down, 3 and 4 the hidden zooms, 5 portrait shift right, 6 portrait
// shift down (millimetres; percent for the zooms).  ComboBox1 the printer, ComboBox2
// the report font.  Settings live in the registry values "hin_...".
//
// A shift is a whole number of millimetres from -100 to 100, as its up-down and the
// registry keep it, typed by the typed-number rule (support/typednumbers.h: "１２" is
// 12, an empty box 0).  The commands that save refuse any other text ("1,5", "2.5",
// "150") with a message naming the box, before anything is saved, and the box keeps
// what was typed; so what the box shows is what is saved and what the report uses.
class PrinterSetLogic {
public:
    static constexpr int UpDownCount = 6;

    // The edit of up-down i (1 to 6) as typed; typing a shift the rule takes moves the
    // up-down.
    const QString &editText(int i) const;
    void setEditText(int i, const QString &text);
    // The up-down's position, clamped to its range (-100..100; 1..300 for 3 and 4).
    int position(int i) const;
    void setPosition(int i, int value);

    struct Combo {
        QStringList items;
        int index = -1;
        QString text;
        void select(int i)
        {
            index = i >= 0 && i < items.size() ? i : -1;
            if (index >= 0)
                text = items[index];
        }
    };
    Combo ComboBox1; // printers
    Combo ComboBox2; // fonts

    // On showing: absent settings get their defaults, the lists are filled (fonts whose
    // name begins with "@" left out), printer and font selected, the up-downs loaded.
    void FormShow(const QStringList &fontNames);
    // A printer chosen from the list.
    void ComboBox1Click();
    // "プリンタ設定": the set-up dialog; on confirmation the list shows its printer.
    void Button5Click();
    // "プレビュー" and "印 刷": the shifts are taken (takeShifts), the chosen printer
    // becomes current, then the save step.
    void PrintButtonClick();
    // "設定保存" (the form then shows the save notice): the shifts are taken, then saved.
    void SaveSettings();
    // Checks the four shift boxes (portrait, then landscape): platform::Error with the
    // message naming the first box ("縦印刷 右へ") whose text is no shift; otherwise each
    // box shows its shift as saved ("１２" as "12", an empty box "0").
    void takeShifts();

    // What the report takes from the closed form: the font and the portrait shifts as
    // saved.
    QString reportFont() const;
    QString shiftRight() const { return QString::number(position(5)); }
    QString shiftDown() const { return QString::number(position(6)); }

    // The system's fonts as the list offers them: the substituted Windows names and the
    // installed families, without those beginning with "@".
    static QStringList systemFonts();

private:
    static int minimum(int i);
    static int maximum(int i);
    // The shift box i as the form shows it ("縦印刷 右へ").
    static QString shiftName(int i);
    std::array<QString, UpDownCount> m_edits{};
    std::array<int, UpDownCount> m_positions{};
};

} // namespace zv::reports
