#pragma once

#include "platform/xmldocument.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>
#include <vector>

// The two readers behind XmlDocument::fromBytes, apart so that they can be compared.
// Both build the same tree from the same text: indentation between child elements is
// dropped, the text of an element without child elements is kept exactly.
//
// The quick reader reads the documents the program writes (elements, attributes, text
// with the five predefined entities and character references, CDATA sections and
// comments) in one pass over the text, about twice as fast as the full reader (building
// the tree costs most of what is left).  It checks what it reads as strictly as the full reader and gives up on
// anything it does not read itself (a document type, a processing instruction, an
// undefined entity, more distinct names than any data file has) or that is not
// well-formed: the full reader then reads the text and reports its faults with their
// line and column.  A declaration is "<?xml" followed by a blank; an instruction whose
// target only begins with "xml" is an instruction.
//
// The quick reader is in xmlquickreader.cpp, the full reader in xmlreading.cpp; what they
// share (the tree builder, the declaration in xmldeclaration.cpp, the checks in
// xmlchecks.cpp) is declared in xmlreadingparts.h.
namespace zv::platform::xmlreading {

// What the declaration of a document said.  A document read by Qt's reader always has
// one when it is written back (version "1.0" unless it named another).
struct Declaration {
    QString version = QStringLiteral("1.0");
    QString encoding;   // as named, empty when none
    QString standalone; // "yes", "no" or empty
};

// Deeper nesting than any data file has is refused, so a hostile file cannot exhaust
// the stack of the writer.
constexpr int MaxDepth = 256;

// Where a text lies in the document's text.
struct TextRange {
    qsizetype from = 0;
    qsizetype to = 0;
};

// A child of the root read in part: the element that stands for it in the tree, where
// its text (from "<" to ">") lies in the document's text, and where the texts of its
// kept children lie, in order.  The text is exactly what the writer writes for the
// element read whole, at the depth of the root's children, so it can be written back as
// it is (platform/xmlwriting.h).
struct PartlyRead {
    QDomElement element;
    TextRange text;
    QVarLengthArray<TextRange, 1> kept;
};

// The attributes of an element read with more than one, in the order the text gives
// them: the tree keeps an element's attributes in a hash, which has no order of its
// own, and the writer writes them in this order (platform/xmlwriting.h).
struct AttributeOrder {
    QDomElement element;
    QStringList names;
};

// The namespace of an element that stands for one read in part: the writer never writes
// such an element from its tree.
const QString &partlyReadMark();

// The tree of `text`, or nothing when the full reader has to read it.  With `partial`,
// the children it names are read in part where their text is as the writer writes it
// (others are built whole), and listed in `partlyRead` in document order.  With
// `attributeOrders`, the order of the attributes of every element built with more than
// one is appended to it, in document order.
std::optional<QDomDocument> readQuickly(QStringView text, Declaration &declaration,
                                        const PartialReading *partial = nullptr,
                                        std::vector<PartlyRead> *partlyRead = nullptr,
                                        std::vector<AttributeOrder> *attributeOrders = nullptr);

// The tree of `text` by Qt's stream reader.  Throws Error with a Japanese message that
// names `source` for text that is not a well-formed document, an undefined entity, too
// deep a nesting or an attribute value holding a character the writer would leave out
// (Qt's reader takes one in the name of a reference it leaves unresolved).  `attributeOrders` as for readQuickly.
QDomDocument readFully(const QString &text, const QString &source, Declaration &declaration,
                       std::vector<AttributeOrder> *attributeOrders = nullptr);

// The orders of `read` (in document order, elements of the tree under `from`) for the
// same elements of `copy`, a deep copy of `from` (imported into another document),
// appended to `copied`.
void copyAttributeOrders(const std::vector<AttributeOrder> &read, const QDomElement &from, const QDomElement &copy,
                         std::vector<AttributeOrder> &copied);

} // namespace zv::platform::xmlreading
