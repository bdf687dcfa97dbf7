#pragma once

#include "document/masterimport.h"
#include "qclink/haigorecords.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The import of master data from the sibling mix-design product's database, as the
// registration forms see it (document::MasterImportSource): the lists and records of
// qclink/haigodatabase.h, handed over as the document's import records.  The picker is
// a widget, so it is given from outside (qclink/forms/masterimportinstall.h installs
// the source with the picker window); the reading runs without a screen.
namespace zv::qclink {

// The path of the sibling product's database file (support::GetHaigoDBFileName).
// Throws platform::Error with a Japanese message when the setting names no folder or
// the file is not there, so the user learns which file is missing instead of reading
// the database client's own text; the file is never created.
QString requireHaigoDatabase();

// The decoded records of the sibling database as the registration forms import them.
document::BinderRecord toBinder(const TAllData &d);
document::ModifierRecord toModifier(const TKaiAllData &d);
document::AdditiveRecord toAdditive(const TTenAllData &d);
document::StonePowderRecord toStonePowder(const TShikoAllData &d);
document::PigmentRecord toPigment(const TGanAllData &d);
document::NewAggregateRecord toNewAggregate(const TDataAll &d);

class HaigoImportSource : public document::MasterImportSource {
public:
    // Shows every entry, each with a ticked check box, and gives the
    // entries still ticked after "転送", or nothing when the picker was closed.
    using EntryPicker = std::function<std::optional<QStringList>(const QStringList &entries)>;

    explicit HaigoImportSource(EntryPicker picker);

    std::optional<QStringList> pickEntries(const QStringList &entries) override;

    // Every routine below first checks the database file (requireHaigoDatabase) and then
    // opens its own connection; database errors reach the caller.
    QStringList RKMakeList() override;
    QStringList KKMakeList() override;
    document::GradationStandardRecord readGradationStandard(const QString &name) override;
    document::MixtureStandardRecord readMixtureStandard(const QString &name) override;

    QStringList ASMakeList() override;
    QStringList KaiMakeList() override;
    QStringList SaitenMakeList() override;
    QStringList IShikoMakeList() override;
    QStringList GanryoMakeList() override;
    QStringList KotsuzaiMakeList(int kubun) override;
    // A date text that is not a date throws platform::Error.
    document::BinderRecord readBinder(const QString &name, const QString &date) override;
    document::ModifierRecord readModifier(const QString &name, const QString &date) override;
    document::AdditiveRecord readAdditive(const QString &name, const QString &date) override;
    document::StonePowderRecord readStonePowder(const QString &name, const QString &date) override;
    document::PigmentRecord readPigment(const QString &name, const QString &date) override;
    document::NewAggregateRecord readNewAggregate(const QString &name, const QString &date, int kubun) override;

private:
    EntryPicker m_picker;
};

} // namespace zv::qclink
