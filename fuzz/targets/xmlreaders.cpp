// XML text (the input, UTF-8) read by both readers of platform/xmlreading.h.  Where the
// quick reader reads a text it builds the tree the full reader builds, with the same
// declaration; a text the full reader refuses, the quick reader leaves to it.  Read with
// the children of the root named like its first child in part (their first child's kind
// kept), the document writes the bytes the document read whole writes, before and after
// every part is read whole.
#include "fuzzenv.h"

#include "platform/error.h"
#include "platform/xmldocument.h"
#include "platform/xmlreading.h"

#include <optional>

using namespace zv;
using platform::XmlDocument;

namespace {

QString treeText(const QDomDocument &dom)
{
    return dom.toString(-1);
}

void checkReadersAgree(const QString &text)
{
    platform::xmlreading::Declaration quickDeclaration;
    const std::optional<QDomDocument> quick = platform::xmlreading::readQuickly(text, quickDeclaration);
    platform::xmlreading::Declaration fullDeclaration;
    std::optional<QDomDocument> full;
    try {
        full = platform::xmlreading::readFully(text, QStringLiteral("fuzz"), fullDeclaration);
    } catch (const platform::Error &) {
    }
    ZV_FUZZ_CHECK(full || !quick, QStringLiteral("read quickly what the full reader refuses"));
    if (!quick || !full)
        return;
    ZV_FUZZ_CHECK(treeText(*quick) == treeText(*full), treeText(*quick) + u'\n' + treeText(*full));
    ZV_FUZZ_CHECK(quickDeclaration.version == fullDeclaration.version &&
                      quickDeclaration.encoding == fullDeclaration.encoding &&
                      quickDeclaration.standalone == fullDeclaration.standalone,
                  QStringLiteral("declarations differ"));
}

void checkPartialReading(const QString &text)
{
    const QByteArray bytes =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    std::optional<XmlDocument> whole;
    QByteArray written;
    try {
        whole = XmlDocument::fromBytes(bytes);
        written = whole->toBytes();
    } catch (const platform::Error &) {
        return;
    }
    const QDomElement first = whole->documentElement().firstChildElement();
    if (first.isNull())
        return;
    const platform::PartialReading partial{first.tagName(), first.firstChildElement().tagName()};
    XmlDocument doc = XmlDocument::fromBytes(bytes, QString(), QString(), partial);
    fuzz::checkSameBytes(written, doc.toBytes(), QStringLiteral("partial.xml"), QStringLiteral("read in part"));
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        e = doc.readWhole(e);
    ZV_FUZZ_CHECK(!doc.hasPartlyRead(), QStringLiteral("a part left after reading every part whole"));
    ZV_FUZZ_CHECK(treeText(doc.dom()) == treeText(whole->dom()), QStringLiteral("parts read whole differ"));
    fuzz::checkSameBytes(written, doc.toBytes(), QStringLiteral("whole.xml"), QStringLiteral("parts read whole"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::beginInput();
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkReadersAgree(text);
    checkPartialReading(text);
    return 0;
}
