/*
 * Connects the registration forms to a database link through one program-wide source pointer, and
 * runs their import loop. The default readers return empty records, so a link overrides only those
 * for the kinds it offers. runMasterImport lists the entries, lets the user pick, and collects
 * failures per entry instead of stopping at the first.
 */
#include "document/masterimport.h"

#include "platform/dialogs.h"
#include "platform/error.h"

namespace zv::document {

namespace {
// Not owned: whoever installs a source must replace or remove it here before destroying it.
MasterImportSource *s_source = nullptr;
}

// Defined out of line, which gives the class's virtual table a home in this file.
MasterImportSource::~MasterImportSource() = default;

GradationStandardRecord MasterImportSource::readGradationStandard(const QString &)
{
    return {};
}

MixtureStandardRecord MasterImportSource::readMixtureStandard(const QString &)
{
    return {};
}

BinderRecord MasterImportSource::readBinder(const QString &, const QString &)
{
    return {};
}

ModifierRecord MasterImportSource::readModifier(const QString &, const QString &)
{
    return {};
}

AdditiveRecord MasterImportSource::readAdditive(const QString &, const QString &)
{
    return {};
}

StonePowderRecord MasterImportSource::readStonePowder(const QString &, const QString &)
{
    return {};
}

PigmentRecord MasterImportSource::readPigment(const QString &, const QString &)
{
    return {};
}

NewAggregateRecord MasterImportSource::readNewAggregate(const QString &, const QString &, int)
{
    // The empty record's kubun is 0 (coarse), also when 1 (fine) was asked for.
    return {};
}

MasterImportSource *masterImportSource()
{
    return s_source;
}

MasterImportSource *setMasterImportSource(MasterImportSource *source)
{
    MasterImportSource *previous = s_source;
    s_source = source;
    // Lets a caller install a source for a while and then put the former one back.
    return previous;
}

QString importUnavailableMessage()
{
    return QStringLiteral("配合設計47のデータベースとの連携が利用できないため、データを転送できません。");
}

int runMasterImport(MasterImportSource *source, const std::function<QStringList(MasterImportSource &)> &list,
                    const std::function<bool(MasterImportSource &, const QString &)> &importOne)
{
    if (!source)
        source = masterImportSource();
    if (!source) {
        platform::showInformation(importUnavailableMessage());
        return 0;
    }
    // Errors from listing or picking are not caught here and end the import; only importOne is
    // guarded below.
    const std::optional<QStringList> picked = source->pickEntries(list(*source));
    if (!picked)
        return 0;
    // An entry that cannot be read does not stop the others; the user learns of every
    // one of them at the end.
    QStringList skipped;
    for (const QString &name : *picked) {
        try {
            if (!importOne(*source, name))
                skipped << QStringLiteral("%1（配合設計47のデータベースにありません）").arg(name);
        } catch (const platform::Error &e) {
            // Both texts go into one arg call, so a "%2" inside a name is not taken for a
            // placeholder.
            skipped << QStringLiteral("%1（%2）").arg(name, e.message());
        }
    }
    if (!skipped.isEmpty())
        platform::showInformation(QStringLiteral("次のデータは読み込めなかったため、転送しませんでした。\n") +
                                  skipped.join(QLatin1Char('\n')));
    // Skipped entries count too: 5 picked with 2 skipped gives 5.
    return int(picked->size());
}

} // namespace zv::document
