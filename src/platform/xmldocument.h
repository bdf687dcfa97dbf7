#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <memory>

namespace zv::platform {

// Children of the root element that are read in part: of their content only the child
// elements of one name are built (whole); the rest is checked and kept as the text it
// was read from.  A file of thousands of dated sets is read in a fraction of the time,
// and a set is read whole when it is needed (XmlDocument::readWhole).
struct PartialReading {
    QString element;   // the name of the children of the root read in part
    QString keptChild; // the name of their children built whole
};

// An XML data file of the program: a QDomDocument together with the declaration it is
// saved under.  Loading detects the encoding itself (byte-order mark, then the
// declaration) and keeps the text of element-only and text-only elements apart:
// whitespace that only indents child elements is dropped, while the text of a
// text-only element is kept exactly, blanks and tabs included.  Saving writes our own
// indented form in the encoding of the declaration, through a temporary file that is
// renamed into place.
//
// Encodings: "UTF-16" is written as UTF-16 little endian with a byte-order mark;
// "Shift_JIS" as Windows code page 932 with numeric character references for
// characters it would not give back unchanged (those it lacks, and those it would read
// back as their code page 932 twins, such as U+301C WAVE DASH); "UTF-8" (or no
// declaration) as UTF-8.
//
// Errors (a file that cannot be read or written, bytes that are not in the declared
// encoding, XML that is not well-formed, an unexpected root element) are thrown as
// Error with a Japanese message; a failed load returns nothing, so nothing of a broken
// file reaches the caller.
class XmlDocument {
public:
    // A new, empty document that is saved with version "1.0" and the given encoding
    // ("UTF-16", "Shift_JIS" or "UTF-8").  Throws Error for any other encoding.
    explicit XmlDocument(const QString &encoding = QStringLiteral("UTF-16"));

    // The document in the file `path`.  When `expectedRoot` is given, a document whose
    // root element has another name is refused.
    static XmlDocument load(const QString &path, const QString &expectedRoot = QString());
    // The same from bytes already read; `sourceName` names them in messages.
    static XmlDocument fromBytes(const QByteArray &bytes, const QString &expectedRoot = QString(),
                                 const QString &sourceName = QString());
    // The same with the children `partial` names read in part where they are written
    // as this class writes them (the others, and every child of a file written in code
    // page 932, are read whole).  Such an element holds only its kept children, so a
    // caller reads nothing else of it before readWhole; it is written back as it was
    // read, and removing it from the tree removes it from the file.
    static XmlDocument fromBytes(const QByteArray &bytes, const QString &expectedRoot, const QString &sourceName,
                                 const PartialReading &partial);

    // True when the element stands for a child read in part.
    bool isPartlyRead(const QDomElement &element) const;
    // True while any child read in part has not been read whole.
    bool hasPartlyRead() const;
    // Reads a child read in part whole: the whole element takes its place in the tree
    // and is returned.  An element not read in part is returned as it is.
    QDomElement readWhole(const QDomElement &element);

    // The tree.  QDom handles share their nodes: changes through any handle are the
    // document's.
    QDomDocument &dom() { return m_dom; }
    const QDomDocument &dom() const { return m_dom; }
    // The root element; a null element while the document has none.
    QDomElement documentElement() const { return m_dom.documentElement(); }

    // The encoding named in the declaration (empty when the file had no declaration).
    // A file updated in place keeps it.
    QString encoding() const { return m_encoding; }

    // The file's bytes as save() writes them.
    QByteArray toBytes() const;
    // Writes the file through a temporary file renamed into place.
    void save(const QString &path) const;

    // How a file's bytes are written (and were read).
    enum class Encoding { Utf8, Utf16LE, Utf16BE, Cp932 };
    Encoding writtenAs() const { return m_writeAs; }

private:
    struct Parts;

    XmlDocument(QDomDocument dom, QString version, QString encoding, QString standalone, Encoding writeAs,
                bool withMark);
    static XmlDocument read(const QByteArray &bytes, const QString &expectedRoot, const QString &sourceName,
                            const PartialReading *partial);

    QDomDocument m_dom;
    QString m_version = QStringLiteral("1.0");
    QString m_encoding;
    QString m_standalone;
    Encoding m_writeAs = Encoding::Utf16LE;
    bool m_withMark = true;
    qsizetype m_readLength = 0;     // of the text the document was read from
    std::shared_ptr<Parts> m_parts; // what else was read (parts, attribute orders), shared as the tree is
};

// The element routines every data file uses.  Element children only: text, comments
// and whitespace are never counted as children.

// The encoding named in the declaration at the start of ASCII-compatible bytes ("UTF-8",
// "Shift_JIS", ...) as written (bytes that are no UTF-8 read as code page 932); an empty
// text when there is no declaration ("<?xml" and a blank) or it names none.
QString declaredEncoding(QByteArrayView bytes);

// Appends a new child element `name` at the end of `parent` (an element or the
// document itself) and returns it.
QDomElement appendChildElement(QDomNode parent, const QString &name);

// The text of an element: its text and CDATA children joined; empty for a null element.
QString elementText(const QDomElement &element);

// Replaces the text of an element (its text and CDATA children) with `text`; an empty
// text leaves the element empty.  Child elements are kept.
void setElementText(QDomElement element, const QString &text);

// Iterates the child elements of a node in document order:
//   for (const QDomElement &child : childElements(node)) ...
class ChildElementRange {
public:
    class iterator {
    public:
        explicit iterator(QDomElement e) : m_e(std::move(e)) {}
        const QDomElement &operator*() const { return m_e; }
        iterator &operator++()
        {
            m_e = m_e.nextSiblingElement();
            return *this;
        }
        bool operator==(const iterator &o) const { return m_e == o.m_e; }

    private:
        QDomElement m_e;
    };
    explicit ChildElementRange(const QDomNode &parent) : m_first(parent.firstChildElement()) {}
    iterator begin() const { return iterator(m_first); }
    iterator end() const { return iterator(QDomElement()); }

private:
    QDomElement m_first;
};
inline ChildElementRange childElements(const QDomNode &parent)
{
    return ChildElementRange(parent);
}

} // namespace zv::platform
