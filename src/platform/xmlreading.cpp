/*
 * Drains the tokens of a QXmlStreamReader into a DomBuilder, which holds the growing tree, and
 * returns that tree with its declaration and, when asked, the attribute orders. A fault ends the
 * reading with an Error that names the source. The second function walks a tree and its deep copy
 * in step to carry attribute orders across, which the quick reader needs after importing a child
 * it had to build whole.
 */
#include "platform/error.h"
#include "platform/xmlreadingparts.h"

#include <QXmlStreamReader>

#include <iterator>
#include <utility>
#include <vector>

// The full reader of platform/xmlreading.h (Qt's stream reader) and what both readers
// share beside the tree builder.
namespace zv::platform::xmlreading {

using namespace detail;

QDomDocument readFully(const QString &text, const QString &source, Declaration &declaration,
                       std::vector<AttributeOrder> *attributeOrders)
{
    // Gathered locally, like the declaration, and handed over only after the error check, so a
    // throw midway leaves the caller's values as they were.
    std::vector<AttributeOrder> orders;
    QXmlStreamReader reader(text);
    // Prefixed names stay single qualified names, and xmlns declarations arrive as ordinary
    // attributes, so the tree keeps both.
    reader.setNamespaceProcessing(false);
    DomBuilder builder;
    Declaration read;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // Empty when the text has no declaration; the default "1.0" then stays.
            if (!reader.documentVersion().isEmpty())
                read.version = reader.documentVersion().toString();
            read.encoding = reader.documentEncoding().toString();
            read.standalone = standaloneOf(text);
            break;
        case QXmlStreamReader::StartElement: {
            if (builder.depth() >= MaxDepth)
                throw Error(QStringLiteral("「%1」は要素の入れ子が深すぎます。").arg(source));
            QDomElement e = builder.dom.createElement(reader.qualifiedName().toString());
            const QXmlStreamAttributes attrs = reader.attributes();
            refuseCharactersTheWriterLeavesOut(attrs, reader.qualifiedName(), source);
            for (const QXmlStreamAttribute &a : attrs)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            // A single attribute has only one possible order. The entry's element is a handle to
            // the same node as the tree's, not a copy.
            if (attributeOrders && attrs.size() > 1) {
                QStringList names;
                names.reserve(attrs.size());
                for (const QXmlStreamAttribute &a : attrs)
                    names.append(a.qualifiedName().toString());
                orders.push_back(AttributeOrder{e, std::move(names)});
            }
            builder.startElement(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            builder.endElement();
            break;
        case QXmlStreamReader::Characters:
            // CDATA sections come as Characters tokens too, and only this flag tells them apart.
            if (reader.isCDATA())
                builder.cdata(reader.text().toString());
            else
                builder.characters(reader.text(), reader.isWhitespace());
            break;
        case QXmlStreamReader::Comment:
            builder.comment(reader.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            builder.processingInstruction(reader.processingInstructionTarget().toString(),
                                          reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::EntityReference:
            throw Error(QStringLiteral("「%1」に定義されていない実体参照「&%2;」があります。")
                            .arg(source, reader.name().toString()));
        default:
            break; // DTD, end of document
        }
    }
    // atEnd() is also true after an error, so leaving the loop does not yet mean the whole text
    // was read.
    if (reader.hasError()) {
        throw Error(QStringLiteral("「%1」はXML文書として正しくありません（%2行目、%3文字目）。\n%4")
                        .arg(source, QString::number(reader.lineNumber()), QString::number(reader.columnNumber()),
                             reader.errorString()));
    }
    declaration = std::move(read);
    if (attributeOrders)
        attributeOrders->insert(attributeOrders->end(), std::make_move_iterator(orders.begin()),
                                std::make_move_iterator(orders.end()));
    return std::move(builder.dom);
}

void copyAttributeOrders(const std::vector<AttributeOrder> &read, const QDomElement &from, const QDomElement &copy,
                         std::vector<AttributeOrder> &copied)
{
    // Both trees walked in document order, side by side: the orders come in that order.
    std::size_t next = 0;
    QDomElement a = from;
    QDomElement b = copy;
    while (next < read.size() && !a.isNull() && !b.isNull()) {
        // Compares node identity, not content. The single cursor only moves forward, so an entry
        // out of document order would hold back all those after it.
        if (a == read[next].element)
            copied.push_back(AttributeOrder{b, read[next++].names});
        // The next element in document order: the first child, else the next sibling of
        // the element or of the nearest ancestor that has one, within `from`.
        if (QDomElement child = a.firstChildElement(); !child.isNull()) {
            a = child;
            b = b.firstChildElement();
            continue;
        }
        // With children x (holding y) and z, the walk climbs from y to x, then steps to z.
        // Stopping at `from` keeps it off the siblings of `from` and `copy`.
        while (!a.isNull() && a != from && a.nextSiblingElement().isNull()) {
            a = a.parentNode().toElement();
            b = b.parentNode().toElement();
        }
        if (a.isNull() || a == from)
            break;
        a = a.nextSiblingElement();
        b = b.nextSiblingElement();
    }
}

} // namespace zv::platform::xmlreading
