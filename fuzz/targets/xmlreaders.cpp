// XML text (the input, UTF-8) read by both readers of platform/xmlreading.h.  Where the
// quick reader reads a text it builds the tree the full reader builds, with the same
// declaration; a text the full reader refuses, the quick reader leaves to it.  Read with
// the children of the root named like its first child in part (their first child's kind
// kept), the document writes the bytes the document read whole writes, before and after
// every part is read whole.  What a document writes reads back as the same tree with the
// same declaration, and writes the same bytes again.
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

// Turns the CDATA sections under `node` into texts.
void cdataToText(QDomNode node)
{
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isCDATASection()) {
            const QDomNode text = node.ownerDocument().createTextNode(n.toCDATASection().data());
            node.replaceChild(text, n);
            n = text;
        } else {
            cdataToText(n);
        }
    }
}

// The tree with every CDATA section as text and adjacent texts joined: code page 932
// writes a section holding a character it cannot give back as escaped text.
QString treeTextOfTexts(const QDomDocument &dom)
{
    QDomDocument copy = dom.cloneNode(true).toDocument();
    cdataToText(copy);
    copy.normalize();
    return treeText(copy);
}

QByteArray utf16WithMark(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

void checkWrittenReadsBack(const QString &text)
{
    std::optional<XmlDocument> doc;
    QByteArray written;
    try {
        doc = XmlDocument::fromBytes(utf16WithMark(text));
        written = doc->toBytes();
    } catch (const platform::Error &) {
        return;
    }
    std::optional<XmlDocument> again;
    try {
        again = XmlDocument::fromBytes(written);
    } catch (const platform::Error &e) {
        ZV_FUZZ_CHECK(false, QStringLiteral("a written file is refused: ") + e.message());
    }
    const bool cp932 = doc->writtenAs() == XmlDocument::Encoding::Cp932;
    ZV_FUZZ_CHECK(again->writtenAs() == doc->writtenAs() && again->encoding() == doc->encoding(),
                  QStringLiteral("written in another encoding"));
    ZV_FUZZ_CHECK(treeText(again->dom()) == treeText(doc->dom()) ||
                      (cp932 && treeTextOfTexts(again->dom()) == treeTextOfTexts(doc->dom())),
                  treeText(doc->dom()) + u'\n' + treeText(again->dom()));
    fuzz::checkSameBytes(written, again->toBytes(), QStringLiteral("again.xml"), QStringLiteral("written again"));
}

void checkPartialReading(const QString &text)
{
    const QByteArray bytes = utf16WithMark(text);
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
    checkWrittenReadsBack(text);
    return 0;
}
