#include "platform/xmlreadingparts.h"
#include "platform/xmlwriting.h"

#include <deque>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The quick reader of platform/xmlreading.h: the documents the program writes, in one pass
// over the text.
namespace zv::platform::xmlreading {

using namespace detail;

namespace {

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
        m_i = readDeclarationQuickly(QStringView(m_p, m_n), declaration);
        if (m_i < 0)
            leaveToFullReader();
        readMisc();
        // An instruction or a document type before the root is the full reader's.
        if (m_i + 1 >= m_n || m_p[m_i] != u'<' || m_p[m_i + 1] == u'?' || m_p[m_i + 1] == u'!')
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
        const qsizetype length = xmlCharacterLength(m_p, m_i, m_n);
        m_i += length == 0 ? 1 : length;
        return length > 0;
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

} // namespace zv::platform::xmlreading
