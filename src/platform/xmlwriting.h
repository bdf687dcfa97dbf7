#pragma once

#include "platform/xmlreading.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The writer behind XmlDocument::toBytes, and the test of whether a text is exactly what
// it writes, side by side so that one cannot drift from the other: a child of the root
// read in part (platform/xmlreading.h) is written back from the text it was read from,
// which is right only while that text is what the writer writes for it.
//
// The form the writer writes: the declaration and every node outside the root element on
// a line of their own (lines end in CR LF); an element without content as "<a/>"; an
// element holding text (text or CDATA children) with its content exactly as it is; any
// other element with each child on a line of its own, indented by two spaces a level;
// attributes in the order they were read, those of an element made in the tree (and those
// set after reading) in the order of their names: the same in every program run.
// Text escapes "&", "<", ">" and CR ("&#13;"), attribute values also '"', tab and LF; a
// text of only blanks, tabs and line feeds that reading would drop as indentation (beside
// child elements or comments, before any other text of its element) begins with a
// reference ("&#32;", "&#9;", "&#10;").  Characters XML cannot hold (half of a surrogate
// pair among them) are left out of every text, comment and CDATA section, in every
// encoding, so that what is written reads back.
namespace zv::platform::xmlwriting {

// The child read in part that an element of the tree stands for, or null when there is
// none (the element is a copy of one).
using PartLookup = std::function<const xmlreading::PartlyRead *(const QDomElement &)>;

// The names of an element's attributes in the order they were read, or null when it was
// not read with more than one.
using AttributeOrderLookup = std::function<const QStringList *(const QDomElement &)>;

// The text of `dom` with the declaration `declaration`.  `codePage932`: the text will be
// written in code page 932 (names it cannot give back are refused).  Children read in
// part are found through `parts` and written from `readText`, the text they were read
// from.  `reserve` is the length the text is expected to have.  `attributeOrder` gives
// the order of the attributes of elements that were read.
//
// Throws Error for a name, comment or instruction code page 932 cannot give back, a copy of a child read in part
// (it has nothing to write) and a child read in part that was changed in the tree since
// it was read (an attribute set, a child added, removed or changed): it is written from
// its text, so the change would be lost.
QString writeDocument(const QDomDocument &dom, const xmlreading::Declaration &declaration, bool codePage932,
                      QStringView readText = {}, const PartLookup &parts = {}, qsizetype reserve = 0,
                      const AttributeOrderLookup &attributeOrder = {});

// Whether `element`, the text of one well-formed element, is exactly what the writer
// writes for it at `depth` (0 for the root) when it has no attributes, comments, CDATA
// sections or instructions.
bool writtenAsTheWriterWrites(QStringView element, int depth);

} // namespace zv::platform::xmlwriting
