/*
 * Turns date box text into a stored date: blanks are answered first, so that only text that is a
 * date reaches the conversion.
 */
#include "labtests/testdate.h"

#include "platform/error.h"
#include "support/textvalues.h"

namespace zv::labtests {

platform::DateTime TestDateFromText(const QString &text)
{
    const QString date = support::HyphenToSlash(text);
    if (date.trimmed().isEmpty())
        return 0;
    if (!support::IsDateStr(date))
        throw platform::Error(QStringLiteral("試験年月日「%1」は日付として読めません。").arg(text));
    return support::SafeStrToDate(date);
}

} // namespace zv::labtests
