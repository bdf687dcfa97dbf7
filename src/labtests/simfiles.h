#pragma once

#include <QString>
#include <QStringList>

// The simulation settings files: the ranges and targets that the user typed into the
// simulation forms, kept per simulation name in the data folder (document::DataPath) so
// that a simulation can be repeated with the same settings.  No report reads them.
//
// A file is plain text, one cell value per line, CR LF after every line (the last one
// too), code page 932 without a byte-order mark; an empty line is an empty cell.  Two
// formats:
//  - the range file DataPath + S + ".HGsm", SimDataLineCount lines, shared by the range
//    simulation forms, each of which owns a fixed block of lines (its lines of other
//    blocks are written back as read, so several forms share one file);
//  - the target file DataPath + S + ".HGs2", SimDataLineCount2 lines, of the
//    target-and-scatter simulation; a new one starts with InitialSimData2().
//
// Reading never trusts the bytes of a file: a byte that is not code page 932 reads as
// U+FFFD (written back as "?"), so a damaged file still loads and can be saved over.
// Nor the length of a file: missing lines read as empty, lines beyond
// the full count are ignored (and dropped by the next write), and a file that starts
// with a UTF-8 or UTF-16 byte-order mark is read in that encoding and written back in
// code page 932.  Writing always gives the full count: a list that is shorter is padded
// with empty lines, a longer one cut.  A value that holds a line break is written with a
// blank in its place, so that it cannot push the values after it onto other lines.
//
// S is the simulation name without folder and extension: by default the mixture name
// (DefaultSimName), for the drain-down and Cantabro forms the mixture name followed by
// the trial gradation's digit (TrialSimName), for the second permeability form the
// mixture name followed by "現場透水".  A name that cannot be a file name
// (platform::isSafeFileNameComponent: empty, "." or "..", path separators, ":", "*",
// "?", '"', "<", ">", "|", control characters) is refused by every routine with
// platform::Error and its Japanese message, before any file is touched.  A file that
// cannot be created, read or written raises platform::Error as well; the files are
// written through a temporary file renamed into place, so a failed write leaves the old
// file as it was.  Files are found without regard to letter case.
namespace zv::labtests {

inline constexpr int SimDataLineCount = 601;  // lines 0 to 600 of a range file
inline constexpr int SimDataLineCount2 = 801; // lines 0 to 800 of a target file

QString SimDataExtension();  // ".HGsm"
QString SimDataExtension2(); // ".HGs2"

// The mixture name of the main window (document::session().mixtureName).
QString DefaultSimName();
// The mixture name followed by the digit Number + 1 (Number 0 lower, 1 middle, 2 upper
// trial gradation): the file of the drain-down and Cantabro blocks of that gradation.
QString TrialSimName(int Number);
// The mixture name followed by "現場透水": the file of the second permeability form.
QString SecondPermeabilitySimName();

// The names of the range files (".HGsm") of the data folder, each without its
// extension, in the data folder's listing order.  Makes the data folder the process's
// current directory, as the other listing commands of the program do.
QStringList MakeSimList();
// The same for the target files (".HGs2").
QStringList MakeSimList2();

// The path of the range (target) file S: an existing file whose name matches without
// regard to case, else the path a new file gets.  Throws for a name that cannot be a
// file name.
QString SimDataFilePath(const QString &S);
QString SimDataFilePath2(const QString &S);

// Creates the range file S with SimDataLineCount empty lines when it does not exist.
void CheckSimDataFile(const QString &S);
// CheckSimDataFile(S), then the SimDataLineCount lines of the range file S.
QStringList ReadSimDataFile(const QString &S);
// Writes the range file S anew with the SimDataLineCount first items of List.  Inside a
// KeepTypedSimData nothing is written: the lines that differ from the file are kept for
// this run of the program instead.  A line written as it was kept is kept no longer.
void WriteSimDataFile(const QString &S, const QStringList &List);
// ReadSimDataFile with the lines kept for S in this run laid over it: what a range form
// loads, so that ranges typed and not saved come back when the form shows that name again.
QStringList ReadSimDataForForm(const QString &S);

// While it lives, a range form's PutSimData keeps what was typed for this run of the
// program instead of writing it (a form closed without "実行" or "保存" loses nothing,
// and the file holds only what the user saved).  Its reads see the kept lines of the
// other forms sharing the file, so that those stay kept.
class KeepTypedSimData {
public:
    KeepTypedSimData();
    ~KeepTypedSimData();
    KeepTypedSimData(const KeepTypedSimData &) = delete;
    KeepTypedSimData &operator=(const KeepTypedSimData &) = delete;
};

// The SimDataLineCount2 lines of a new target file: the mass-in-air and diameter ranges
// and scatters of the density tests of the three trial gradations, their target void
// ratios, the targets of the four Marshall tests and the scatters of the Marshall rows;
// every other line empty.
QStringList InitialSimData2();
// True when the target file S exists; otherwise creates it with InitialSimData2() and
// returns false.
bool CheckSimDataFile2(const QString &S);
// CheckSimDataFile2(S), then the SimDataLineCount2 lines of the target file S.
QStringList ReadSimDataFile2(const QString &S);
// Writes the target file S anew with the SimDataLineCount2 first items of List.
void WriteSimDataFile2(const QString &S, const QStringList &List);

// Deletes the range file S after the user agreed to "シミュレーションのデータを削除しますか？"
// and then tells "ファイルは削除されました" (the lines kept for it go too).  Without a
// file nothing is asked or shown.
// True when the file was deleted; a deletion the file system refuses raises
// platform::Error ("シミュレーションのデータを削除できませんでした。").
bool DeleteSimDataFile(const QString &S);
// The same for the target file S.
bool DeleteSimDataFile2(const QString &S);

} // namespace zv::labtests
