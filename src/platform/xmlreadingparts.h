#pragma once

#include "platform/xmlreading.h"

#include <QDomDocument>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <vector>

// The parts the two readers of platform/xmlreading.h share, for those readers alone: the
// tree builder (here), the declaration (xmldeclaration.cpp) and the checks (xmlchecks.cpp:
// the names the full reader takes, and the characters the writer would leave out).  The
// quick reader is in xmlquickreader.cpp, the full reader in xmlreading.cpp.
namespace zv::platform::xmlreading::detail {

// Builds the tree from the reading events of either reader.  An open element collects
// the text seen since its last child and whether that text is only whitespace:
// whitespace between child elements, comments and instructions is indentation and is
// dropped (the writer indents an element holding only comments as one holding elements);
// the whole text of an element without such children is kept as it is.
class DomBuilder {
public:
    QDomDocument dom;

    int depth() const { return static_cast<int>(m_open.size()); }

    void startElement(const QDomElement &e)
    {
        appendNode(e);
        m_open.push_back(Open{e, QString(), true, false, false});
    }

    void endElement()
    {
        Open &o = m_open.back();
        if (!o.pending.isEmpty() && (!o.pendingBlank || !o.hasMarkupChild || o.hasText))
            appendText(o);
        m_open.pop_back();
    }

    // Text; `blank` when it is only whitespace as written (a character reference is
    // never blank).  Text outside the root element is whitespace and is dropped.
    void characters(QStringView text, bool blank)
    {
        if (m_open.empty())
            return;
        Open &o = m_open.back();
        o.pending += text;
        o.pendingBlank = o.pendingBlank && blank;
    }

    void cdata(const QString &text)
    {
        if (m_open.empty())
            return;
        Open &o = m_open.back();
        if (!o.pending.isEmpty())
            appendText(o);
        o.pending.clear();
        o.pendingBlank = true;
        o.element.appendChild(dom.createCDATASection(text));
        o.hasText = true;
    }

    void comment(const QString &text) { appendNode(dom.createComment(text)); }

    void processingInstruction(const QString &target, const QString &data)
    {
        appendNode(dom.createProcessingInstruction(target, data));
    }

private:
    struct Open {
        QDomElement element;
        QString pending;
        bool pendingBlank = true;
        bool hasMarkupChild = false; // an element, comment or instruction
        bool hasText = false;
    };
    std::vector<Open> m_open;

    void appendText(Open &o)
    {
        o.element.appendChild(dom.createTextNode(o.pending));
        o.hasText = true;
    }

    // Before a child node: keep pending text unless it is indentation.
    void flushBeforeChild(Open &o)
    {
        if (!o.pending.isEmpty() && (!o.pendingBlank || o.hasText))
            appendText(o);
        o.pending.clear();
        o.pendingBlank = true;
    }

    void appendNode(const QDomNode &n)
    {
        if (m_open.empty()) {
            dom.appendChild(n);
        } else {
            Open &o = m_open.back();
            flushBeforeChild(o);
            o.element.appendChild(n);
            o.hasMarkupChild = true;
        }
    }
};

// --- the declaration ---------------------------------------------------------------------

// True when the text begins with a declaration: "<?xml" and a blank.  A processing
// instruction whose target only begins with "xml" ("<?xmlfoo ...?>", "<?xml-stylesheet
// ...?>") is none, whatever it holds.
bool startsWithDeclaration(QStringView text);

// The standalone value of the declaration at the start of the text ("yes", "no" or
// empty), kept so that a file written again has the declaration it had.
QString standaloneOf(const QString &text);

// The declaration at the start of `text` in the forms the program and its predecessors
// write ('<?xml version="1.0" encoding="..." standalone="..."?>'): where the text goes on
// after it (0 without a declaration) with `declaration` filled, or -1 for a declaration
// the quick reader leaves to the full reader.
qsizetype readDeclarationQuickly(QStringView text, Declaration &declaration);

// --- the checks --------------------------------------------------------------------------

// Whether Qt's reader takes each of `names` as an element name, or as an attribute name,
// exactly as written.
bool fullReaderTakesNames(const std::vector<const QString *> &names, bool attribute);

// The names Qt's reader took in earlier documents (a name it refuses ends the quick
// reading of its document, so only taken names are kept).
QSet<QString> &takenNames(bool attribute);

// How many UTF-16 units from `i` make one character XML can hold: 1, 2 for a surrogate
// pair, 0 for a unit that is none (a control character but tab, line feed and carriage
// return; U+FFFE, U+FFFF; half of a surrogate pair).  The writer (xmlwriting.cpp) leaves
// such units out by this same test.
qsizetype xmlCharacterLength(const char16_t *s, qsizetype i, qsizetype n);

// Refuses, with Error naming `source`, the element and the attribute, an attribute value
// holding a character the writer would leave out.  Qt's reader takes such a character in
// the name of an entity reference it leaves unresolved in an attribute value (a document
// with an external document type): the value holds the reference as text
// ("&e<U+FFFF>f;"), and a save would change it ("&ef;").
void refuseCharactersTheWriterLeavesOut(const QXmlStreamAttributes &attributes, QStringView element,
                                        const QString &source);

} // namespace zv::platform::xmlreading::detail
