/*
 * Writes and reads the text of child elements, with a null node ending each function before it
 * touches the tree. Nodes are passed by value, yet a QDomNode is a handle to shared data, so
 * appended children appear in the caller's document.
 */
#include "support/xmlchildren.h"

#include "platform/error.h"
#include "platform/xmldocument.h"

namespace zv::support {

void AddChildText(QDomNode Node, const QString &Name, const QString &Text)
{
    if (Node.isNull())
        return;
    platform::setElementText(platform::appendChildElement(Node, Name), Text);
}

QDomElement NeedChildNode(QDomNode Node, const QString &Name)
{
    if (Node.isNull())
        return QDomElement();
    // Looking first makes repeated calls return the same element, whereas AddChildText appends
    // another one each time.
    QDomElement child = Node.firstChildElement(Name);
    if (!child.isNull())
        return child;
    // A document holds one root element; a second one would make the file unreadable.
    if (Node.isDocument() && !Node.toDocument().documentElement().isNull())
        throw platform::Error(QStringLiteral("XML文書のルート要素は「%1」ではなく「%2」です。")
                                  .arg(Name, Node.toDocument().documentElement().tagName()));
    return platform::appendChildElement(Node, Name);
}

QString GetChildText(const QDomNode &Node, const QString &Name)
{
    if (Node.isNull())
        return QString();
    return platform::elementText(Node.firstChildElement(Name));
}

} // namespace zv::support
