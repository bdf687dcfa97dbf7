#include "platform/xmlreading.h"

#include "platform/error.h"
#include "platform/xmlwriting.h"

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <deque>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zv::platform::xmlreading {

namespace {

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

// The standalone value of the declaration at the start of the text ("yes", "no" or
// empty), kept so that a file written again has the declaration it had.
QString standaloneOf(const QString &text)
{
    static const QRegularExpression attribute(QStringLiteral("\\sstandalone\\s*=\\s*([\"'])(yes|no)\\1"));
    const qsizetype end = text.indexOf(u"?>");
    if (!text.startsWith(u"<?xml") || end < 0)
        return QString();
    const QRegularExpressionMatch m = attribute.match(QStringView(text).first(end));
    return m.hasMatch() ? m.captured(2) : QString();
}

// --- the quick reader ----------------------------------------------------------------

// Thrown inside the quick reader for anything it leaves to the full reader.
struct LeftToFullReader {};

[[noreturn]] void leaveToFullReader()
{
    throw LeftToFullReader{};
}

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Whether Qt's reader takes each of `names` as an element name, or as an attribute name,
// exactly as written: each is read in a start tag of its own, in one document, so that
// the quick reader refuses precisely the names the full reader refuses at the cost of
// one pass over the names.
bool fullReaderTakesNames(const std::vector<const QString *> &names, bool attribute)
{
    QString text = QStringLiteral("<r>");
    for (const QString *name : names) {
        text += attribute ? u"<a " : u"<";
        text += *name;
        text += attribute ? u"=\"\"/>" : u"/>";
    }
    text += u"</r>";
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    std::size_t next = 0;
    bool root = true;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (std::exchange(root, false))
            continue;
        if (next == names.size())
            return false;
        const QString &name = *names[next++];
        const QXmlStreamAttributes attributes = reader.attributes();
        const bool taken = attribute ? attributes.size() == 1 && attributes.front().qualifiedName() == name
                                     : reader.qualifiedName() == name && attributes.isEmpty();
        if (!taken)
            return false;
    }
    return next == names.size() && !reader.hasError();
}

// The names Qt's reader took in earlier documents (a name it refuses ends the quick
// reading of its document, so only taken names are kept).
QSet<QString> &takenNames(bool attribute)
{
    thread_local QSet<QString> elementNames;
    thread_local QSet<QString> attributeNames;
    return attribute ? attributeNames : elementNames;
}

// The most distinct element and attribute names the quick reader reads in one document.
constexpr std::size_t MaxNames = 2048;

class QuickReader {
public:
    QuickReader(QStringView text, const PartialReading *partial, std::vector<PartlyRead> *partlyRead,
                std::vector<AttributeOrder> *attributeOrders)
        : m_p(reinterpret_cast<const char16_t *>(text.utf16())), m_n(text.size()), m_partial(partial),
          m_partlyRead(partlyRead), m_attributeOrders(attributeOrders)
    {}

    QDomDocument read(Declaration &declaration)
    {
        readDeclaration(declaration);
        readMisc();
        if (m_i >= m_n || m_p[m_i] != u'<')
            leaveToFullReader();
        readStartTag();
        while (!m_openNames.empty()) {
            readText();
            if (m_i + 1 >= m_n)
                leaveToFullReader();
            const char16_t next = m_p[m_i + 1];
            if (next == u'/')
                readEndTag();
            else if (startsWith(u"<!--"))
                readComment();
            else if (startsWith(u"<![CDATA["))
                readCdata();
            else if (next == u'?' || next == u'!')
                leaveToFullReader();
            else
                readStartTag();
        }
        readMisc();
        if (m_i != m_n)
            leaveToFullReader();
        checkNewNames(false);
        checkNewNames(true);
        return std::move(m_builder.dom);
    }

private:
    // A name of the document: its text, and for an element name the element every
    // element of that name is cloned from (and the one every element read in part is).
    struct Name {
        QString text;
        QDomElement prototype;
        QDomElement partPrototype;
    };

    const char16_t *m_p;
    qsizetype m_n;
    qsizetype m_i = 0;
    const PartialReading *m_partial;
    std::vector<PartlyRead> *m_partlyRead;
    std::vector<AttributeOrder> *m_attributeOrders; // null when not wanted
    // False inside a child read in part, but for its kept children: nothing is built.
    bool m_building = true;
    QDomElement m_part;                   // the child being read in part
    qsizetype m_partFrom = 0;             // where its text begins
    std::size_t m_keptDepth = 0;          // the depth of the kept child being built, 0 for none
    qsizetype m_keptFrom = 0;             // where its text begins
    QVarLengthArray<TextRange, 1> m_kept; // the texts of the part's kept children
    std::vector<std::pair<const QString *, QString>> m_attributes; // of the start tag being read
    DomBuilder m_builder;
    std::vector<QStringView> m_openNames;
    std::deque<Name> m_names;
    std::unordered_map<std::u16string_view, Name *> m_elementNames;
    std::unordered_map<std::u16string_view, Name *> m_attributeNames;
    // The names not yet known to be taken by the full reader, checked all at once at the end.
    std::vector<const QString *> m_newNames[2]; // element names, attribute names

    bool startsWith(std::u16string_view s) const
    {
        return m_n - m_i >= qsizetype(s.size()) && std::u16string_view(m_p + m_i, s.size()) == s;
    }

    void expect(char16_t c)
    {
        if (m_i >= m_n || m_p[m_i] != c)
            leaveToFullReader();
        ++m_i;
    }

    bool skipSpaces()
    {
        const qsizetype from = m_i;
        while (m_i < m_n && isSpace(m_p[m_i]))
            ++m_i;
        return m_i > from;
    }

    // <?xml version="1.0" encoding="..." standalone="..."?> at the very start; only the
    // forms the program and its predecessors write are read here.
    void readDeclaration(Declaration &declaration)
    {
        if (!startsWith(u"<?xml"))
            return;
        m_i = 5;
        const auto pseudoAttribute = [&](std::u16string_view name) -> std::optional<QStringView> {
            const qsizetype back = m_i;
            if (!skipSpaces() || !startsWith(name)) {
                m_i = back;
                return std::nullopt;
            }
            m_i += qsizetype(name.size());
            skipSpaces();
            expect(u'=');
            skipSpaces();
            if (m_i >= m_n || (m_p[m_i] != u'"' && m_p[m_i] != u'\''))
                leaveToFullReader();
            const char16_t quote = m_p[m_i++];
            const qsizetype from = m_i;
            while (m_i < m_n && m_p[m_i] != quote)
                ++m_i;
            expect(quote);
            return QStringView(m_p + from, m_i - 1 - from);
        };
        const std::optional<QStringView> version = pseudoAttribute(u"version");
        if (!version || *version != u"1.0")
            leaveToFullReader();
        if (const std::optional<QStringView> encoding = pseudoAttribute(u"encoding")) {
            // Matched whole: "$" would also match before a line end at the end.
            static const QRegularExpression encodingName(
                QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9._-]*")));
            if (!encodingName.match(*encoding).hasMatch())
                leaveToFullReader();
            declaration.encoding = encoding->toString();
        }
        if (const std::optional<QStringView> standalone = pseudoAttribute(u"standalone")) {
            if (*standalone != u"yes" && *standalone != u"no")
                leaveToFullReader();
            declaration.standalone = standalone->toString();
        }
        skipSpaces();
        if (!startsWith(u"?>"))
            leaveToFullReader();
        m_i += 2;
        declaration.version = version->toString();
    }

    // Whitespace and comments outside the root element.
    void readMisc()
    {
        for (;;) {
            skipSpaces();
            if (!startsWith(u"<!--"))
                return;
            readComment();
        }
    }

    QStringView scanName()
    {
        const qsizetype from = m_i;
        while (m_i < m_n) {
            const char16_t c = m_p[m_i];
            if (isSpace(c) || c == u'/' || c == u'>' || c == u'=' || c == u'<' || c == u'"' || c == u'\'' || c == u'&')
                break;
            ++m_i;
        }
        if (m_i == from)
            leaveToFullReader();
        return QStringView(m_p + from, m_i - from);
    }

    Name &name(QStringView text, bool attribute)
    {
        auto &table = attribute ? m_attributeNames : m_elementNames;
        const std::u16string_view key(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
        if (const auto it = table.find(key); it != table.end())
            return *it->second;
        // The program's files have a few hundred names; with each new name the quick reader
        // slows down more than the full reader does, so a document of many is left to it.
        if (m_names.size() >= MaxNames)
            leaveToFullReader();
        Name &added = m_names.emplace_back(Name{text.toString(), QDomElement(), QDomElement()});
        if (!takenNames(attribute).contains(added.text))
            m_newNames[attribute ? 1 : 0].push_back(&added.text);
        if (!attribute)
            added.prototype = m_builder.dom.createElement(added.text);
        table.emplace(
            std::u16string_view(reinterpret_cast<const char16_t *>(added.text.utf16()), std::size_t(added.text.size())),
            &added);
        return added;
    }

    // The names of the document new to the full reader: a document with one it refuses is
    // left to it; those it takes are kept for the next documents (a file of ever new names
    // does not grow the table for good).
    void checkNewNames(bool attribute)
    {
        const std::vector<const QString *> &names = m_newNames[attribute ? 1 : 0];
        if (names.empty())
            return;
        if (!fullReaderTakesNames(names, attribute))
            leaveToFullReader();
        QSet<QString> &known = takenNames(attribute);
        for (const QString *name : names) {
            if (known.size() > 4096)
                known.clear();
            known.insert(*name);
        }
    }

    // A character as the full reader takes it in text, attribute values, comments and
    // CDATA sections: false for those XML does not allow.  A surrogate pair is one
    // character; `m_i` moves past it.
    bool takeCharacter()
    {
        const char16_t c = m_p[m_i];
        if (c < 0x20) {
            ++m_i;
            return c == u'\t' || c == u'\n' || c == u'\r';
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (m_i + 1 < m_n && m_p[m_i + 1] >= 0xDC00 && m_p[m_i + 1] <= 0xDFFF) {
                m_i += 2;
                return true;
            }
            return false;
        }
        ++m_i;
        return !(c >= 0xDC00 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
    }

    // Appends `m_p[from, to)` to out with line ends as XML reads them: CR LF and a lone
    // CR become LF.
    void appendLines(QString &out, qsizetype from, qsizetype to) const
    {
        qsizetype run = from;
        for (qsizetype k = from; k < to; ++k) {
            if (m_p[k] != u'\r')
                continue;
            out.append(QStringView(m_p + run, k - run));
            out += u'\n';
            if (k + 1 < to && m_p[k + 1] == u'\n')
                ++k;
            run = k + 1;
        }
        out.append(QStringView(m_p + run, to - run));
    }

    // A reference at `m_i` ("&"): one of the five predefined entities or a character
    // reference, appended to out.
    void readReference(QString &out)
    {
        static constexpr struct {
            std::u16string_view text;
            char16_t c;
        } predefined[] = {{u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
        for (const auto &entity : predefined) {
            if (startsWith(entity.text)) {
                out += entity.c;
                m_i += qsizetype(entity.text.size());
                return;
            }
        }
        if (!startsWith(u"&#"))
            leaveToFullReader();
        m_i += 2;
        const bool hex = m_i < m_n && m_p[m_i] == u'x';
        if (hex)
            ++m_i;
        char32_t value = 0;
        const qsizetype from = m_i;
        for (; m_i < m_n && m_p[m_i] != u';'; ++m_i) {
            const char16_t c = m_p[m_i];
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                digit = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                digit = c - u'A' + 10;
            if (digit < 0 || m_i - from >= 8)
                leaveToFullReader();
            value = value * (hex ? 16 : 10) + char32_t(digit);
        }
        if (m_i == from || m_i >= m_n)
            leaveToFullReader();
        ++m_i; // ';'
        const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                             (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
        if (!allowed)
            leaveToFullReader();
        // Appended unit by unit: Qt's UCS-4 decoding drops a leading U+FEFF as a
        // byte-order mark, and the reference stands for that character as any other.
        if (QChar::requiresSurrogates(value)) {
            out += QChar(QChar::highSurrogate(value));
            out += QChar(QChar::lowSurrogate(value));
        } else {
            out += QChar(char16_t(value));
        }
    }

    // Text up to the next markup.
    void readText()
    {
        const qsizetype from = m_i;
        bool blank = true;
        bool plain = true; // no reference and no CR: the text is a part of the document as it is
        while (m_i < m_n) {
            const char16_t c = m_p[m_i];
            if (c == u'<')
                break;
            if (c == u'&' || c == u'\r') {
                plain = false;
                break;
            }
            if (c == u']' && startsWith(u"]]>"))
                leaveToFullReader();
            if (c != u' ' && c != u'\t' && c != u'\n')
                blank = false;
            if (!takeCharacter())
                leaveToFullReader();
        }
        if (plain) {
            if (m_i > from && m_building)
                m_builder.characters(QStringView(m_p + from, m_i - from), blank);
            return;
        }
        QString text;
        appendLines(text, from, m_i);
        while (m_i < m_n && m_p[m_i] != u'<') {
            const char16_t c = m_p[m_i];
            if (c == u'&') {
                readReference(text);
                blank = false;
                continue;
            }
            if (c == u']' && startsWith(u"]]>"))
                leaveToFullReader();
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                blank = false;
            const qsizetype at = m_i;
            if (!takeCharacter())
                leaveToFullReader();
            if (c == u'\r') {
                text += u'\n';
                if (m_i < m_n && m_p[m_i] == u'\n')
                    ++m_i;
            } else {
                text.append(QStringView(m_p + at, m_i - at));
            }
        }
        if (m_building)
            m_builder.characters(text, blank);
    }

    void readStartTag()
    {
        const qsizetype tagFrom = m_i;
        ++m_i; // '<'
        const QStringView tag = scanName();
        Name &element = name(tag, false);
        const std::size_t depth = m_openNames.size(); // the root's is 0
        m_attributes.clear();
        std::vector<QStringView> attributeNames;
        bool empty = false;
        for (;;) {
            const bool spaced = skipSpaces();
            if (m_i >= m_n)
                leaveToFullReader();
            if (m_p[m_i] == u'>') {
                ++m_i;
                break;
            }
            if (m_p[m_i] == u'/') {
                ++m_i;
                expect(u'>');
                empty = true;
                break;
            }
            if (!spaced)
                leaveToFullReader();
            const QStringView attributeName = scanName();
            for (const QStringView seen : attributeNames)
                if (seen == attributeName)
                    leaveToFullReader();
            attributeNames.push_back(attributeName);
            const Name &attribute = name(attributeName, true);
            skipSpaces();
            expect(u'=');
            skipSpaces();
            m_attributes.emplace_back(&attribute.text, readAttributeValue());
        }
        if (depth >= std::size_t(MaxDepth))
            leaveToFullReader();
        // Within a child read in part only its kept children are built.
        if (!m_building && depth == 2 && tag == m_partial->keptChild) {
            m_building = true;
            m_keptDepth = depth;
            m_keptFrom = tagFrom;
        }
        if (m_building) {
            const bool inPart = m_partial && depth == 1 && !empty && m_attributes.empty() && tag == m_partial->element;
            if (inPart && element.partPrototype.isNull())
                element.partPrototype = m_builder.dom.createElementNS(partlyReadMark(), element.text);
            QDomElement e = (inPart ? element.partPrototype : element.prototype).cloneNode(false).toElement();
            for (const auto &[attribute, value] : m_attributes)
                e.setAttribute(*attribute, value);
            if (m_attributeOrders && m_attributes.size() > 1) {
                QStringList names;
                names.reserve(qsizetype(m_attributes.size()));
                for (const auto &[attribute, value] : m_attributes)
                    names.append(*attribute);
                m_attributeOrders->push_back(AttributeOrder{e, std::move(names)});
            }
            m_builder.startElement(e);
            if (inPart) {
                m_part = e;
                m_partFrom = tagFrom;
                m_building = false;
            }
        }
        if (empty)
            closeElement(depth);
        else
            m_openNames.push_back(tag);
    }

    // The element of `depth` has ended.
    void closeElement(std::size_t depth)
    {
        if (m_building) {
            m_builder.endElement();
            if (m_keptDepth != 0 && depth == m_keptDepth) {
                m_kept.push_back(TextRange{m_keptFrom, m_i});
                m_building = false;
                m_keptDepth = 0;
            }
        } else if (depth == 1) {
            m_building = true;
            m_builder.endElement();
            finishPart();
        }
    }

    // A child read in part has ended: it stays in part when its text is as the writer
    // writes it, else it is built whole from that text.
    void finishPart()
    {
        const QStringView text(m_p + m_partFrom, m_i - m_partFrom);
        if (xmlwriting::writtenAsTheWriterWrites(text, 1)) {
            m_partlyRead->push_back(PartlyRead{m_part, TextRange{m_partFrom, m_i}, std::move(m_kept)});
        } else {
            Declaration unused;
            std::vector<AttributeOrder> orders;
            const std::optional<QDomDocument> whole =
                readQuickly(text, unused, nullptr, nullptr, m_attributeOrders ? &orders : nullptr);
            if (!whole)
                leaveToFullReader();
            const QDomElement read = whole->documentElement();
            const QDomElement copy = m_builder.dom.importNode(read, true).toElement();
            m_part.parentNode().replaceChild(copy, m_part);
            if (m_attributeOrders)
                copyAttributeOrders(orders, read, copy, *m_attributeOrders);
        }
        m_part = QDomElement();
        m_kept.clear();
    }

    // A quoted attribute value with its references read and its whitespace characters
    // (tab, line end) as spaces.
    QString readAttributeValue()
    {
        if (m_i >= m_n || (m_p[m_i] != u'"' && m_p[m_i] != u'\''))
            leaveToFullReader();
        const char16_t quote = m_p[m_i++];
        QString value;
        for (;;) {
            if (m_i >= m_n || m_p[m_i] == u'<')
                leaveToFullReader();
            const char16_t c = m_p[m_i];
            if (c == quote) {
                ++m_i;
                return value;
            }
            if (c == u'&') {
                readReference(value);
                continue;
            }
            const qsizetype at = m_i;
            if (!takeCharacter())
                leaveToFullReader();
            if (c == u'\r' || c == u'\n' || c == u'\t') {
                value += u' ';
                if (c == u'\r' && m_i < m_n && m_p[m_i] == u'\n')
                    ++m_i;
            } else {
                value.append(QStringView(m_p + at, m_i - at));
            }
        }
    }

    void readEndTag()
    {
        m_i += 2; // "</"
        if (scanName() != m_openNames.back())
            leaveToFullReader();
        skipSpaces();
        expect(u'>');
        m_openNames.pop_back();
        closeElement(m_openNames.size());
    }

    // The characters up to `close`, checked and with their line ends read; `m_i` moves
    // past `close`.
    QString readUpTo(std::u16string_view close)
    {
        const qsizetype from = m_i;
        while (!startsWith(close)) {
            if (m_i >= m_n || !takeCharacter())
                leaveToFullReader();
        }
        QString text;
        appendLines(text, from, m_i);
        m_i += qsizetype(close.size());
        return text;
    }

    void readComment()
    {
        m_i += 4; // "<!--"
        const QString text = readUpTo(u"--");
        expect(u'>'); // "--" ends a comment
        if (m_building)
            m_builder.comment(text);
    }

    void readCdata()
    {
        m_i += 9; // "<![CDATA["
        const QString text = readUpTo(u"]]>");
        if (m_building)
            m_builder.cdata(text);
    }
};

} // namespace

const QString &partlyReadMark()
{
    static const QString mark = QStringLiteral("urn:zelvaria:partly-read");
    return mark;
}

std::optional<QDomDocument> readQuickly(QStringView text, Declaration &declaration, const PartialReading *partial,
                                        std::vector<PartlyRead> *partlyRead,
                                        std::vector<AttributeOrder> *attributeOrders)
{
    Declaration read;
    std::vector<PartlyRead> parts;
    std::vector<AttributeOrder> orders;
    try {
        QDomDocument dom =
            QuickReader(text, partlyRead ? partial : nullptr, &parts, attributeOrders ? &orders : nullptr).read(read);
        declaration = std::move(read);
        if (partlyRead)
            *partlyRead = std::move(parts);
        if (attributeOrders)
            attributeOrders->insert(attributeOrders->end(), std::make_move_iterator(orders.begin()),
                                    std::make_move_iterator(orders.end()));
        return dom;
    } catch (const LeftToFullReader &) {
        return std::nullopt;
    }
}

QDomDocument readFully(const QString &text, const QString &source, Declaration &declaration,
                       std::vector<AttributeOrder> *attributeOrders)
{
    std::vector<AttributeOrder> orders;
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    DomBuilder builder;
    Declaration read;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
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
            for (const QXmlStreamAttribute &a : attrs)
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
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
        if (a == read[next].element)
            copied.push_back(AttributeOrder{b, read[next++].names});
        // The next element in document order: the first child, else the next sibling of
        // the element or of the nearest ancestor that has one, within `from`.
        if (QDomElement child = a.firstChildElement(); !child.isNull()) {
            a = child;
            b = b.firstChildElement();
            continue;
        }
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
