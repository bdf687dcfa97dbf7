#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The gradation standards of the quality-control database: table RYUDOKIKAKU, one row
// per standard (ID, the name KIKAKUMEI, and RYUDO, the standard range text).  The
// quality-control program looks a registered mix's standard up there by name.
//
// The standard range text holds the nineteen limit texts of a standard in the order of
// the sieve table (106.0 mm first, the pan last), each followed by a TAB, the last one
// included; a sieve without a limit gives the TAB alone.
namespace zv::qclink {

// The most characters that RYUDO and KIKAKUMEI hold.
constexpr int kStandardColumnLength = 128;

// The standard range text of nineteen limit texts, each stored unchanged.
QString StandardRangeText(const std::array<QString, 19> &limits);
// The nineteen limits of a standard range text: field i + 1 of the text cut at every
// TAB; fields the text lacks are empty, fields past the nineteenth are ignored.
std::array<QString, 19> SplitStandardRangeText(const QString &text);

// The sort key of a standard's name: the integer (decimal, optional sign) between its
// first "[" and the first "]" after it; a name without "[" is read from its start.
// Nothing when that text is missing or no integer ("[00]標準" gives 0, "標準" nothing).
std::optional<int> StandardSortKey(const QString &name);
// Names in the order of their sort keys: ascending by key, equal keys in their given
// order; names without a key keep their given order and stay behind every name with a
// key below 65535 (keys of 65535 and above fall among them as the list was first
// ordered, see the routine).  n log n in the number of names.
QStringList SortStandardNames(const QStringList &names);

// Every operation works out the database path anew and opens its own connection, which
// it releases (commits) at its end.  Database errors are raised as DatabaseError.
class QcRyudoKikaku {
public:
    // Makes sure the quality-control file and its tables RYUDOKIKAKU and RYUDORANGE
    // exist (creating what is missing).
    QcRyudoKikaku();

    // The number of the standard last written by PutData2.
    int ID = 0;
    // The standard range text that PutData2 writes.
    QString kikakuti;

    // Writes kikakuti as the standard named S: a new row numbered one above the largest
    // ID stored (1 in an empty table), or the existing row of that name with its number
    // kept (a row without a number gets the next one); no other row changes, also one
    // that shares the number.  The check, the number and the write are one transaction
    // reserving the table (runWriting), the only place a number is given out, so two
    // programs never give one number twice.
    // Throws platform::Error, writing nothing, when the name or the text holds a
    // character that code page 932 cannot hold, or is longer than the columns hold (128
    // characters): a standard cut short would give the quality-control program wrong
    // limits.
    void PutData2(const QString &S);
    // The names of all stored standards, distinct, in the order of SortStandardNames
    // over the database's name order.
    static QStringList KikakuList();
    // True when a standard named S is stored.  Throws platform::Error naming the field
    // when S holds a character that code page 932 cannot hold: sent as "?", it would
    // find another standard.
    static bool CheckDataFile(const QString &S);

    // Writes the standard named S with these limits unless one of that name is stored
    // (a stored standard is not rewritten, even when its limits differ), the check and
    // the write in one transaction, so two programs handing the same standard over at
    // once store it once.  Returns true when it wrote (kikakuti and ID then hold what it
    // wrote).  Throws platform::Error, writing nothing, when a limit holds a TAB
    // (it would shift every limit after it) or the text does not fit, as PutData2.
    // `stored`, when given, receives the limits text the database holds for S
    // afterwards (the stored one, or the one written).
    bool PutDataIfMissing(const QString &S, const std::array<QString, 19> &limits, QString *stored = nullptr);
};

} // namespace zv::qclink
