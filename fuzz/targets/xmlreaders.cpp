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

#include <QStringList>

#include <optional>
#include <utility>

using namespace zv;
using platform::XmlDocument;

namespace {

// The tree under a node as one text: kinds, names, attributes by name and the data of
// texts, CDATA sections, comments and instructions.  Qt's own text of a tree writes the
// attributes in the order of the hash that holds them, which two trees of the same
// attributes set in another order need not share.  With `texts`, a CDATA section counts
// as text and adjacent texts as one.
void appendTreeText(QString &out, const QDomNode &node, bool texts)
{
    switch (node.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement e = node.toElement();
        out += u'<' + e.tagName();
        const QDomNamedNodeMap map = e.attributes();
        QStringList attributes;
        for (int i = 0; i < map.count(); ++i)
            attributes << map.item(i).nodeName() + u'=' + map.item(i).nodeValue();
        attributes.sort();
        for (const QString &a : std::as_const(attributes))
            out += u'[' + a + u']';
        out += u'>';
        break;
    }
    case QDomNode::TextNode:
        out += QStringLiteral("T(") + node.nodeValue() + u')';
        break;
    case QDomNode::CDATASectionNode:
        out += QStringLiteral("C(") + node.nodeValue() + u')';
        break;
    case QDomNode::CommentNode:
        out += QStringLiteral("!(") + node.nodeValue() + u')';
        break;
    case QDomNode::ProcessingInstructionNode:
        out += QStringLiteral("?(") + node.nodeName() + u'|' + node.nodeValue() + u')';
        break;
    default:
        break;
    }
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (!texts || !c.isText()) { // text and CDATA
            appendTreeText(out, c, texts);
            continue;
        }
        QString run = c.nodeValue();
        while (c.nextSibling().isText()) {
            c = c.nextSibling();
            run += c.nodeValue();
        }
        out += QStringLiteral("T(") + run + u')';
    }
    out += u'/';
}

QString treeText(const QDomDocument &dom)
{
    QString out;
    appendTreeText(out, dom, false);
    return out;
}

// The tree with every CDATA section as text and adjacent texts joined: code page 932
// writes a section holding a character it cannot give back as escaped text.
QString treeTextOfTexts(const QDomDocument &dom)
{
    QString out;
    appendTreeText(out, dom, true);
    return out;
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
