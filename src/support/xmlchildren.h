#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QString>

namespace zv::support {

// The three routines through which the design file and the master-data files write and
// read the text of child elements.  Only element children count; a null node is an
// element without children.

// Appends a new child element Name at the end of Node's children, holding Text.
void AddChildText(QDomNode Node, const QString &Name, const QString &Text);

// The first child element of Node named Name, appended first when Node has none.  Node
// may be the document itself (for its root element); a document whose root element has
// another name throws Error rather than get a second root.
QDomElement NeedChildNode(QDomNode Node, const QString &Name);

// The text of the first child element of Node named Name; the empty text when there is
// no such child or it holds no text.
QString GetChildText(const QDomNode &Node, const QString &Name);

} // namespace zv::support
