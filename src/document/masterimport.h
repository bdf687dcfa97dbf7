#pragma once

#include "platform/datetime.h"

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

// The materials as the database keeps them: the header texts, the test date of the
// entry and the texts of the standard and the measured values.  Only the fields that the
// registration forms copy are here.
struct BinderRecord {
    QString AsfaltName, PrintName, Santi, Nonyusya; // up to 32 characters each
    platform::DateTime Hiduke = 0;
    std::array<std::array<QString, 15>, 2> Kikakuti{}; // standard values; row 0 is used
    std::array<std::array<QString, 15>, 2> Sikenti{};  // row 0 fresh binder, row 1 after mixing
};
struct ModifierRecord {
    QString kaisituName, PrintName, Santi, Nonyusya;
    platform::DateTime Hiduke = 0;
    std::array<QString, 7> Kikakuti{};
    std::array<QString, 7> Sikenti{};
};
struct AdditiveRecord {
    QString TenkaName, PrintName, Santi, Nonyusya;
    platform::DateTime Hiduke = 0;
    std::array<QString, 5> Kikakuti{};
    std::array<QString, 5> Sikenti{};
};
// The gradations hold one text per sieve, in the sieve table's order.
struct StonePowderRecord {
    QString ISikoName, PrintName, Santi, Nonyusya;
    platform::DateTime Hiduke = 0;
    std::array<QString, 8> Kikakuti{};
    std::array<QString, 19> KikakuRyudo{}; // gradation limits
    std::array<QString, 8> Sikenti{};
    std::array<QString, 19> SikenRyudo{}; // tested gradation
};
struct PigmentRecord {
    QString GanryoName, PrintName, Santi, Nonyusya;
    platform::DateTime Hiduke = 0;
    std::array<QString, 5> Kikakuti{};
    std::array<QString, 19> KikakuRyudo{};
    std::array<QString, 5> Sikenti{};
    std::array<QString, 19> SikenRyudo{};
};
struct NewAggregateRecord {
    // One block of test values.
    struct TestBlock {
        platform::DateTime Hiduke = 0;
        std::array<QString, 19> Ryudo{};  // tested gradation, up to 6 characters each
        std::array<QString, 6> Sikenti{}; // properties, up to 8 characters each
    };
    QString SinkotuName, PrintName, Santi, Nonyusya, RKName; // RKName: gradation standard
    std::array<QString, 19> Ryudo{};                         // gradation limits
    int kubun = 0;                                           // 0 coarse, 1 fine
    TestBlock ISinkotuData, ISinkotuData2;
};

// What the registration forms use of the database link.  Database errors are raised
// as exceptions and reach the caller.  A kind the link does not offer lists nothing.
class MasterImportSource {
public:
    virtual ~MasterImportSource();

    // The import picker ("配合設計47から転送一覧"): lists every entry with a ticked check
    // box, shown modally.  The entries still ticked when the user
    // pressed "転送", in list order; nothing when the picker was closed otherwise.
    virtual std::optional<QStringList> pickEntries(const QStringList &entries) = 0;

    // The distinct names of the gradation standards (RKMakeList) and of the mixture
    // standards (KKMakeList).
    virtual QStringList RKMakeList() { return {}; }
    virtual QStringList KKMakeList() { return {}; }
    // The record of a name; an empty record when the database holds none.
    virtual GradationStandardRecord readGradationStandard(const QString &name);
    virtual MixtureStandardRecord readMixtureStandard(const QString &name);

    // The materials of each kind, one entry per dated record: the name, ":" and the test
    // date as yyyy/mm/dd, in name order.  KotsuzaiMakeList lists the new aggregates of
    // one kind (0 coarse, 1 fine).
    virtual QStringList ASMakeList() { return {}; }
    virtual QStringList KaiMakeList() { return {}; }
    virtual QStringList SaitenMakeList() { return {}; }
    virtual QStringList IShikoMakeList() { return {}; }
    virtual QStringList GanryoMakeList() { return {}; }
    virtual QStringList KotsuzaiMakeList(int /*kubun*/) { return {}; }
    // The record of a name and a test date ("yyyy/mm/dd"): the record of that date, else
    // the latest record of the name; an empty record when the database holds none.  The
    // new aggregate is looked for among its kind first.
    virtual BinderRecord readBinder(const QString &name, const QString &date);
    virtual ModifierRecord readModifier(const QString &name, const QString &date);
    virtual AdditiveRecord readAdditive(const QString &name, const QString &date);
    virtual StonePowderRecord readStonePowder(const QString &name, const QString &date);
    virtual PigmentRecord readPigment(const QString &name, const QString &date);
    virtual NewAggregateRecord readNewAggregate(const QString &name, const QString &date, int kubun);
};

// The installed source; nullptr while no database link is installed.
MasterImportSource *masterImportSource();
// Installs a source (not owned); nullptr removes it.  Returns the one before.
MasterImportSource *setMasterImportSource(MasterImportSource *source);

// The message when the import is asked for and no database link is installed.
QString importUnavailableMessage();

// The import command of a registration form: lists the entries with `list`, lets the
// user pick them and hands every picked name to `importOne`, in order.  An entry that
// `importOne` finds nothing for (it returns false) or that fails with platform::Error
// (a date that cannot be read, a database error) is skipped and the others go on; the
// skipped ones are listed in one message at the end, each with its reason in Japanese
// (not in the database, or the error's message).  Without a source (the given one,
// else the installed one) the user is told that the database link is not available.
// Returns the number of names handed over.
int runMasterImport(MasterImportSource *source, const std::function<QStringList(MasterImportSource &)> &list,
                    const std::function<bool(MasterImportSource &, const QString &)> &importOne);

} // namespace zv::document
