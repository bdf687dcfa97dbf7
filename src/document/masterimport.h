#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The import of master data from the sibling mix-design product's database.  The
// database link (src/qclink) implements MasterImportSource and installs it at start-up;
// the registration forms only call it, so they build and test without a database.
namespace zv::document {

// A gradation standard as the database keeps it.
struct GradationStandardRecord {
    QString RyudoKikakuName;            // up to 32 characters
    std::array<QString, 19> kikakuti{}; // one limit per sieve, in the sieve table's order
};

// A mixture standard as the database keeps it: nine aggregate items per group (items 7
// and 8 are not used), group 0 fine and group 1 coarse aggregate; seven Marshall limits.
struct MixtureStandardRecord {
    QString KikakuName; // up to 32 characters
    std::array<std::array<QString, 9>, 2> Kikakuti1{};
    std::array<QString, 7> Kikakuti2{};
};

// What the registration forms use of the database link.  Database errors are raised
// as exceptions and reach the caller.  A kind the link does not offer lists nothing.
class MasterImportSource {
public:
    virtual ~MasterImportSource();

    // The import picker ("配合設計47から転送一覧"): lists the entries (at most 100) with a
    // ticked check box each, shown modally.  The entries still ticked when the user
    // pressed "転送", in list order; nothing when the picker was closed otherwise.
    virtual std::optional<QStringList> pickEntries(const QStringList &entries) = 0;

    // The distinct names of the gradation standards (RKMakeList) and of the mixture
    // standards (KKMakeList).
    virtual QStringList RKMakeList() { return {}; }
    virtual QStringList KKMakeList() { return {}; }
    // The record of a name; an empty record when the database holds none.
    virtual GradationStandardRecord readGradationStandard(const QString &name);
    virtual MixtureStandardRecord readMixtureStandard(const QString &name);
};

// The installed source; nullptr while no database link is installed.
MasterImportSource *masterImportSource();
// Installs a source (not owned); nullptr removes it.  Returns the one before.
MasterImportSource *setMasterImportSource(MasterImportSource *source);

// The message when the import is asked for and no database link is installed.
QString importUnavailableMessage();

// The import command of a registration form: lists the entries with `list`, lets the
// user pick them and hands every picked name to `importOne`, in order.  Without a
// source (the given one, else the installed one) the user is told that the database
// link is not available.  Returns the number of names handed over.
int runMasterImport(MasterImportSource *source, const std::function<QStringList(MasterImportSource &)> &list,
                    const std::function<void(MasterImportSource &, const QString &)> &importOne);

} // namespace zv::document
