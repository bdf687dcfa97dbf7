#include "document/masterimport.h"

#include "platform/dialogs.h"

namespace zv::document {

namespace {
MasterImportSource *s_source = nullptr;
}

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
    return previous;
}

QString importUnavailableMessage()
{
    return QStringLiteral("配合設計47のデータベースとの連携が利用できないため、データを転送できません。");
}

int runMasterImport(MasterImportSource *source, const std::function<QStringList(MasterImportSource &)> &list,
                    const std::function<void(MasterImportSource &, const QString &)> &importOne)
{
    if (!source)
        source = masterImportSource();
    if (!source) {
        platform::showInformation(importUnavailableMessage());
        return 0;
    }
    const std::optional<QStringList> picked = source->pickEntries(list(*source).mid(0, 100));
    if (!picked)
        return 0;
    for (const QString &name : *picked)
        importOne(*source, name);
    return int(picked->size());
}

} // namespace zv::document
