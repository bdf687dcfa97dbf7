#include "platform/xmlwriting.h"

#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/xmlreadingparts.h"

#include <QVarLengthArray>

#include <algorithm>
#include <string_view>

namespace zv::platform::xmlwriting {

namespace {

// s without the units XML cannot hold (s itself when it has none).
QString withoutNonXmlChars(const QString &s)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(s.constData());
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype length = xmlreading::detail::xmlCharacterLength(p, i, n);
        if (length == 0)
            break;
        i += length;
    }
    if (i == n)
        return s;
    QString kept = QStringView(p, i).toString();
    while (i < n) {
        const qsizetype length = xmlreading::detail::xmlCharacterLength(p, i, n);
        kept.append(QStringView(p + i, length));
        i += length == 0 ? 1 : length;
    }
    return kept;
}

// A text that reading takes for indentation: only blanks, tabs and line feeds.
bool blankAsWritten(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c != u' ' && c != u'\t' && c != u'\n')
            return false;
    return true;
}

class Writer {
public:
    Writer(bool codePage932, QStringView readText, const PartLookup &parts, const AttributeOrderLookup &attributeOrder)
        : m_cp932(codePage932), m_readText(readText), m_parts(parts), m_attributeOrder(attributeOrder)
    {}

    QString out;

    void node(const QDomNode &n, int depth)
    {
        switch (n.nodeType()) {
        case QDomNode::ElementNode:
            element(n.toElement(), depth);
            break;
        case QDomNode::TextNode:
            text(n.toText().data(), false);
            break;
        case QDomNode::CDATASectionNode:
            cdata(n.toCDATASection().data());
            break;
        case QDomNode::CommentNode: {
            const QString data = withoutNonXmlChars(n.toComment().data());
            markupText(data, QStringLiteral("コメント"));
            out += u"<!--";
            out += data;
            out += u"-->";
            break;
        }
        case QDomNode::ProcessingInstructionNode: {
            const QDomProcessingInstruction pi = n.toProcessingInstruction();
            name(pi.target());
            const QString data = withoutNonXmlChars(pi.data());
            markupText(data, QStringLiteral("処理命令"));
            out += u"<?";
            out += pi.target();
            if (!data.isEmpty()) {
                out += u' ';
                out += data;
            }
            out += u"?>";
            break;
        }
        default:
            break;
        }
    }

private:
    bool m_cp932;
    QStringView m_readText;                       // the text children read in part were read from
    const PartLookup &m_parts;                    // empty when no child was read in part
    const AttributeOrderLookup &m_attributeOrder; // empty when nothing was read

    void newline(int depth)
    {
        out += u"\r\n";
        for (int i = 0; i < depth; ++i)
            out += u"  ";
    }

    // True when the file's encoding gives back every character of `s` unchanged (in code
    // page 932, a duplicated character such as U+301C would come back as its twin).
    bool encodable(const QString &s) const
    {
        if (!m_cp932)
            return true;
        for (qsizetype i = 0; i < s.size(); ++i) {
            char32_t cp = s[i].unicode();
            if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                cp = QChar::surrogateToUcs4(s[i], s[i + 1]);
                ++i;
            }
            if (!cp932RoundTrips(cp))
                return false;
        }
        return true;
    }

    // Element and attribute names go into the file as they are; a name that the file's
    // encoding cannot give back unchanged cannot be written at all.
    void name(const QString &n)
    {
        if (!encodable(n))
            throw Error(QStringLiteral("要素名「%1」はShift_JISで保存できません。").arg(n));
    }

    // A comment or an instruction cannot hold character references: in code page 932 one
    // holding a character the file's encoding cannot give back cannot be written at all.
    void markupText(const QString &data, const QString &what)
    {
        if (!encodable(data))
            throw Error(QStringLiteral("%1「%2」はShift_JISで保存できません。").arg(what, data));
    }

    void element(const QDomElement &e, int depth)
    {
        if (m_parts && e.namespaceURI() == xmlreading::partlyReadMark()) {
            partlyRead(e);
            return;
        }
        const QString tag = e.tagName();
        name(tag);
        out += u'<';
        out += tag;
        for (const QDomAttr &a : attributesInOrder(e)) {
            name(a.name());
            out += u' ';
            out += a.name();
            out += u"=\"";
            text(a.value(), true);
            out += u'"';
        }
        QDomNode child = e.firstChild();
        if (child.isNull()) {
            out += u"/>";
            return;
        }
        out += u'>';
        QDomNode next = child.nextSibling();
        if (next.isNull() && child.nodeType() == QDomNode::TextNode) {
            // Most elements of a data file hold one text.
            text(child.toText().data(), false);
            out += u"</";
            out += tag;
            out += u'>';
            return;
        }
        // An element that holds text is written exactly as it is; only an element that
        // holds nothing but elements (and comments) is indented.
        bool holdsText = child.isText(); // text and CDATA
        for (QDomNode c = next; !holdsText && !c.isNull(); c = c.nextSibling())
            holdsText = c.isText();
        bool textBefore = false; // a text or CDATA section written before in this element
        for (QDomNode c = child; !c.isNull(); c = c.nextSibling()) {
            if (!holdsText) {
                newline(depth + 1);
                node(c, depth + 1);
                continue;
            }
            const qsizetype mark = out.size();
            node(c, depth + 1);
            if (c.nodeType() == QDomNode::TextNode) {
                // Reading drops blanks beside child elements and comments as indentation
                // until the element has kept a text (a CDATA section keeps the blanks
                // before it): such blanks begin with a reference, as a file that holds
                // them must have written them.
                if (!textBefore && !c.nextSibling().isCDATASection())
                    keepBlank(mark);
                textBefore = textBefore || out.size() > mark;
            } else if (c.isCDATASection()) {
                textBefore = true;
            }
        }
        if (!holdsText)
            newline(depth);
        out += u"</";
        out += tag;
        out += u'>';
    }

    // The attributes of `e` in the order they are written: as they were read, then those
    // not read by name.  The tree keeps them in a hash whose order changes from one
    // program run to the next (and with the history of the hash), so that order would
    // write the same tree as other bytes.
    QVarLengthArray<QDomAttr, 8> attributesInOrder(const QDomElement &e) const
    {
        QVarLengthArray<QDomAttr, 8> attributes;
        if (!e.hasAttributes())
            return attributes;
        const QDomNamedNodeMap map = e.attributes();
        const int n = map.count();
        attributes.reserve(n);
        if (n == 1) {
            attributes.push_back(map.item(0).toAttr());
            return attributes;
        }
        const QStringList *read = m_attributeOrder ? m_attributeOrder(e) : nullptr;
        if (read) {
            for (const QString &name : *read) {
                const QDomAttr a = map.namedItem(name).toAttr();
                if (!a.isNull())
                    attributes.push_back(a);
            }
        }
        const qsizetype readCount = attributes.size();
        for (int i = 0; i < n && attributes.size() < n; ++i) {
            const QDomAttr a = map.item(i).toAttr();
            if (!read || !read->contains(a.name()))
                attributes.push_back(a);
        }
        std::sort(attributes.begin() + readCount, attributes.end(),
                  [](const QDomAttr &a, const QDomAttr &b) { return a.name() < b.name(); });
        return attributes;
    }

    // Writes the first character of the text written from `mark` as a reference when that
    // text is only blanks, tabs and line feeds, so that reading does not drop it.
    void keepBlank(qsizetype mark)
    {
        if (!blankAsWritten(QStringView(out).sliced(mark)))
            return;
        const char16_t c = out[mark].unicode();
        const QStringView reference(c == u' ' ? u"&#32;" : c == u'\t' ? u"&#9;" : u"&#10;");
        out.replace(mark, 1, reference.data(), reference.size());
    }

    QStringView readText(const xmlreading::TextRange &range) const
    {
        return m_readText.sliced(range.from, range.to - range.from);
    }

    // A child of the root read in part: its text is what this writer writes for the
    // element read whole, so it is written as it was read.  The tree holds only its kept
    // children, which must be as they were read: a change to them would be lost.
    void partlyRead(const QDomElement &e)
    {
        const xmlreading::PartlyRead *part = m_parts(e);
        if (!part) // a copy of such an element: never written without its content
            throw Error(QStringLiteral("文書の一部が読み込まれていないため、保存できません。"));
        if (!asRead(e, *part))
            throw Error(QStringLiteral("一部だけを読み込んだ要素「%1」が変更されたため、保存できません。"
                                       "要素全体を読み込んでから変更してください。")
                            .arg(e.tagName()));
        out += readText(part->text);
    }

    // Whether an element read in part holds what it was read with: no attributes, its
    // name, and its kept children, each written (at the depth of the root's
    // grandchildren) as the text it was read from.
    bool asRead(const QDomElement &e, const xmlreading::PartlyRead &part)
    {
        const QStringView text = readText(part.text);
        const QString tag = e.tagName();
        if (e.hasAttributes() || !text.sliced(1).startsWith(tag) || text.size() <= tag.size() + 1 ||
            text[tag.size() + 1] != u'>')
            return false;
        qsizetype k = 0;
        for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling(), ++k) {
            if (!c.isElement() || k >= part.kept.size())
                return false;
            const qsizetype mark = out.size();
            element(c.toElement(), 2);
            const bool same = QStringView(out).sliced(mark) == readText(part.kept[k]);
            out.truncate(mark);
            if (!same)
                return false;
        }
        return k == part.kept.size();
    }

    // Text with the characters that markup needs escaped.  A carriage return is written
    // as a reference so that reading does not turn it into a line feed; characters that
    // XML 1.0 cannot hold at all are left out so that the file stays readable.
    void text(const QString &s, bool attribute)
    {
        const char16_t *p = reinterpret_cast<const char16_t *>(s.constData());
        const qsizetype n = s.size();
        qsizetype run = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = p[i];
            const char16_t *rep = nullptr;
            bool drop = false;
            if (c >= 0xD800 && c <= 0xDBFF && xmlreading::detail::xmlCharacterLength(p, i, n) == 2) {
                ++i; // a surrogate pair: one character
                continue;
            }
            switch (c) {
            case u'&':
                rep = u"&amp;";
                break;
            case u'<':
                rep = u"&lt;";
                break;
            case u'>':
                rep = u"&gt;";
                break;
            case u'\r':
                rep = u"&#13;";
                break;
            case u'"':
                if (attribute)
                    rep = u"&quot;";
                break;
            case u'\t':
                if (attribute)
                    rep = u"&#9;";
                break;
            case u'\n':
                if (attribute)
                    rep = u"&#10;";
                break;
            default:
                drop = xmlreading::detail::xmlCharacterLength(p, i, n) == 0;
                break;
            }
            if (!rep && !drop)
                continue;
            out.append(QStringView(p + run, i - run));
            if (rep)
                out += QStringView(rep);
            run = i + 1;
        }
        out.append(QStringView(p + run, n - run));
    }

    void cdata(const QString &s)
    {
        // A character reference is not read inside a CDATA section, so a section holding
        // a character that code page 932 cannot give back is written as escaped text: it
        // reads back as the same text.
        QString data = withoutNonXmlChars(s);
        if (!encodable(data)) {
            text(data, false);
            return;
        }
        out += u"<![CDATA[";
        data.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
        out += data;
        out += u"]]>";
    }
};

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The writer's form of an element (see writtenAsTheWriterWrites), checked from `m_i`.
class WriterForm {
public:
    explicit WriterForm(QStringView text) : m_s(text) {}

    bool whole(int depth) { return element(depth) && m_i == m_s.size(); }

private:
    QStringView m_s;
    qsizetype m_i = 0;

    bool at(QStringView t) const
    {
        if (m_s.size() - m_i < t.size())
            return false;
        for (qsizetype k = 0; k < t.size(); ++k)
            if (m_s[m_i + k] != t[k])
                return false;
        return true;
    }

    // A line end and the indentation of `depth`, passed over when there.
    bool line(int depth)
    {
        if (!at(u"\r\n"))
            return false;
        qsizetype k = m_i + 2;
        for (int spaces = 2 * depth; spaces > 0; --spaces, ++k)
            if (k >= m_s.size() || m_s[k] != u' ')
                return false;
        m_i = k;
        return true;
    }

    bool element(int depth)
    {
        if (!at(u"<"))
            return false;
        const qsizetype nameFrom = ++m_i;
        while (m_i < m_s.size() && m_s[m_i] != u'>' && m_s[m_i] != u'/') {
            if (isSpace(m_s[m_i]))
                return false; // attributes, or blanks the writer does not write
            ++m_i;
        }
        const QStringView name = m_s.sliced(nameFrom, m_i - nameFrom);
        if (at(u"/>")) {
            m_i += 2;
            return true;
        }
        if (!at(u">"))
            return false;
        ++m_i;
        if (at(u"\r\n")) {
            // Child elements, each on a line of its own.
            for (;;) {
                if (!line(depth + 1) || at(u"</") || !element(depth + 1))
                    return false;
                const qsizetype back = m_i;
                if (line(depth) && at(u"</"))
                    break;
                m_i = back;
            }
        } else {
            // Text, escaped as the writer escapes it; an element without content is
            // written "<a/>".
            const qsizetype from = m_i;
            while (m_i < m_s.size() && m_s[m_i] != u'<') {
                const char16_t c = m_s[m_i].unicode();
                if (c == u'&') {
                    static constexpr std::u16string_view references[] = {u"&amp;", u"&lt;", u"&gt;", u"&#13;"};
                    qsizetype length = 0;
                    for (const std::u16string_view reference : references)
                        if (at(QStringView(reference.data(), qsizetype(reference.size()))))
                            length = qsizetype(reference.size());
                    if (length == 0)
                        return false;
                    m_i += length;
                    continue;
                }
                if (c == u'>' || c == u'\r')
                    return false;
                ++m_i;
            }
            if (m_i == from)
                return false;
        }
        if (!at(u"</"))
            return false;
        m_i += 2;
        if (!at(name))
            return false;
        m_i += name.size();
        if (!at(u">"))
            return false;
        ++m_i;
        return true;
    }
};

} // namespace

QString writeDocument(const QDomDocument &dom, const xmlreading::Declaration &declaration, bool codePage932,
                      QStringView readText, const PartLookup &parts, qsizetype reserve,
                      const AttributeOrderLookup &attributeOrder)
{
    Writer w(codePage932, readText, parts, attributeOrder);
    w.out.reserve(reserve);
    // Every document is written with its declaration.
    w.out += u"<?xml version=\"";
    w.out += declaration.version;
    w.out += u'"';
    if (!declaration.encoding.isEmpty()) {
        w.out += u" encoding=\"";
        w.out += declaration.encoding;
        w.out += u'"';
    }
    if (!declaration.standalone.isEmpty()) {
        w.out += u" standalone=\"";
        w.out += declaration.standalone;
        w.out += u'"';
    }
    w.out += u"?>\r\n";
    for (QDomNode n = dom.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() || n.isComment() || n.isProcessingInstruction()) {
            w.node(n, 0);
            w.out += u"\r\n";
        }
    }
    return std::move(w.out);
}

bool writtenAsTheWriterWrites(QStringView element, int depth)
{
    return WriterForm(element).whole(depth);
}

} // namespace zv::platform::xmlwriting
