/*
 * Filters a standard's limit texts in one ascending pass, so the kept indices stay in order.
 */
#include "reports/sievecolumns.h"

#include "document/ryudokikaku.h"
#include "support/usersettings.h"

namespace zv::reports {

SieveColumns::SieveColumns(const Limits &limits, bool dashSievesShown)
{
    for (int s = 0; s < support::FuruiCount; ++s) {
        // Trimming first lets " - " count as a dash below.
        const QString limit = limits[static_cast<size_t>(s)].trimmed();
        if (limit.isEmpty())
            continue;
        if (limit == u"-" && !dashSievesShown)
            continue;
        // Limits "100", "", "-" keep 0 and 2 with dashes shown, otherwise just 0.
        m_entries.push_back(s);
    }
}

SieveColumns::SieveColumns(const document::TRyudoKikaku &standard) : SieveColumns(standard.Kikakuchi, dashSievesShown())
{}

bool SieveColumns::dashSievesShown()
{
    return support::ReadRegString(QStringLiteral("value1")) == u"true";
}

} // namespace zv::reports
