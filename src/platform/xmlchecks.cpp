/*
 * Checks names and characters against what XML allows. Names are tried out on QXmlStreamReader in
 * one throwaway document, while characters are judged by their UTF-16 units, and that judgement
 * decides which attribute values are refused. The name sets belong to the calling thread, so they
 * need no lock.
 */
#include "platform/error.h"
#include "platform/xmlreadingparts.h"

#include <QXmlStreamReader>

#include <utility>

namespace zv::platform::xmlreading::detail {

// Each name is read in a start tag of its own, in one document, so that the quick reader
// refuses precisely the names the full reader refuses at the cost of one pass over the
// names.
bool fullReaderTakesNames(const std::vector<const QString *> &names, bool attribute)
{
    // Attribute names get a tag each, so a name listed twice is no duplicate attribute.
    QString text = QStringLiteral("<r>");
    for (const QString *name : names) {
        text += attribute ? u"<a " : u"<";
        text += *name;
        text += attribute ? u"=\"\"/>" : u"/>";
    }
    text += u"</r>";
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    std::size_t next = 0;
    bool root = true;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first start tag is the wrapper r, skipped once; the names follow in order.
        if (std::exchange(root, false))
            continue;
        if (next == names.size())
            return false;
        const QString &name = *names[next++];
        const QXmlStreamAttributes attributes = reader.attributes();
        // An element name such as a b="" parses as a tag a with one attribute, so it is refused.
        const bool taken = attribute ? attributes.size() == 1 && attributes.front().qualifiedName() == name
                                     : reader.qualifiedName() == name && attributes.isEmpty();
        if (!taken)
            return false;
    }
    // An error ends the loop early, possibly with names left over.
    return next == names.size() && !reader.hasError();
}

QSet<QString> &takenNames(bool attribute)
{
    thread_local QSet<QString> elementNames;
    thread_local QSet<QString> attributeNames;
    return attribute ? attributeNames : elementNames;
}

// Gives the units the character at i takes, or 0 when XML 1.0 forbids it; i must be below n. D83D
// DE00 gives 2, a lone D83D gives 0.
qsizetype xmlCharacterLength(const char16_t *s, qsizetype i, qsizetype n)
{
    const char16_t c = s[i];
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r' ? 1 : 0;
    if (c >= 0xD800 && c <= 0xDBFF)
        return i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF ? 2 : 0;
    return (c >= 0xDC00 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF ? 0 : 1;
}

void refuseCharactersTheWriterLeavesOut(const QXmlStreamAttributes &attributes, QStringView element,
                                        const QString &source)
{
    for (const QXmlStreamAttribute &a : attributes) {
        const QStringView value = a.value();
        const char16_t *p = reinterpret_cast<const char16_t *>(value.utf16());
        const qsizetype n = value.size();
        for (qsizetype i = 0; i < n;) {
            const qsizetype length = xmlCharacterLength(p, i, n);
            if (length > 0) {
                i += length;
                continue;
            }
            // i still stands at the refused unit, shown in four digits: 0x1 becomes U+0001.
            throw Error(QStringLiteral("「%1」の要素「%2」の属性「%3」の値に、XML文書に使えない文字（U+%4）があります。"
                                       "保存すると値が変わってしまうため、このファイルは読み込めません。")
                            .arg(source, element.toString(), a.qualifiedName().toString(),
                                 QStringLiteral("%1").arg(uint(p[i]), 4, 16, QLatin1Char('0')).toUpper()));
        }
    }
}

} // namespace zv::platform::xmlreading::detail
