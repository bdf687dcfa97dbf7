#include "platform/xmldocument.h"

#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/xmlreading.h"
#include "platform/xmlwriting.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zv::platform {

namespace {

using Encoding = XmlDocument::Encoding;

// The program's own files carry no attributes on their data elements.  An element with
// more than this many is refused before parsing: the parser's duplicate check takes
// time growing with the square of an element's attribute count.
constexpr int MaxAttributes = 256;

// The identity of a node of the tree: QDom handles compare by the node they share, but
// cannot be hashed.
const void *nodeIdentity(const QDomNode &node)
{
    struct Handle : QDomNode {
        explicit Handle(const QDomNode &n) : QDomNode(n) {}
        const void *identity() const { return impl; }
    };
    return Handle(node).identity();
}

QString displayName(const QString &sourceName)
{
    return sourceName.isEmpty() ? QStringLiteral("XML文書") : sourceName;
}

// The encoding that a declared encoding name stands for; nothing for names we do not read.
std::optional<Encoding> encodingOfName(const QString &name)
{
    // Encoding names are ASCII (a non-ASCII blank is no blank around a name).
    for (const QChar c : name)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty() || n == u"UTF-8" || n == u"UTF8")
        return Encoding::Utf8;
    if (n == u"UTF-16" || n == u"UTF-16LE" || n == u"UCS-2" || n == u"ISO-10646-UCS-2")
        return Encoding::Utf16LE;
    if (n == u"UTF-16BE")
        return Encoding::Utf16BE;
    if (n == u"SHIFT_JIS" || n == u"SHIFT-JIS" || n == u"SJIS" || n == u"WINDOWS-31J" || n == u"CP932" ||
        n == u"MS932" || n == u"MS_KANJI" || n == u"X-SJIS" || n == u"WINDOWS-932" || n == u"CSSHIFTJIS")
        return Encoding::Cp932;
    return std::nullopt;
}

QString decodeUtf16(QByteArrayView bytes, bool bigEndian, const QString &source)
{
    if (bytes.size() % 2 != 0)
        throw Error(QStringLiteral("「%1」はUTF-16として長さが正しくありません。").arg(source));
    QString text(bytes.size() / 2, Qt::Uninitialized);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const qsizetype n = text.size();
    if (bigEndian) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<char16_t>((p[2 * i] << 8) | p[2 * i + 1]);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    }
    // A surrogate that is not half of a pair is no character, as bytes that are none in
    // UTF-8: such a file is refused, never read with a stand-in character.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = out[i];
        if (c < 0xD800 || c > 0xDFFF)
            continue;
        if (c > 0xDBFF || i + 1 == n || out[i + 1] < 0xDC00 || out[i + 1] > 0xDFFF)
            throw Error(QStringLiteral("「%1」にUTF-16として読めない文字があります。").arg(source));
        ++i;
    }
    return text;
}

struct Decoded {
    QString text;
    Encoding detected = Encoding::Utf8;
    bool withMark = false;
};

// The file's text: byte-order mark first, then the bytes' shape, then the declaration.
// A file declared "UTF-16" whose bytes are single-byte text (no mark, no NUL bytes) is
// read as code page 932: such files were left behind by a repair step that rewrote
// design files in the ANSI code page without changing their declaration.
Decoded decodeXmlBytes(QByteArrayView bytes, const QString &source)
{
    Decoded d;
    const auto b = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        d.withMark = true;
        bytes = bytes.sliced(3);
    } else if (bytes.size() >= 2 && b(0) == 0xFF && b(1) == 0xFE) {
        d.text = decodeUtf16(bytes.sliced(2), false, source);
        d.detected = Encoding::Utf16LE;
        d.withMark = true;
        return d;
    } else if (bytes.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF) {
        d.text = decodeUtf16(bytes.sliced(2), true, source);
        d.detected = Encoding::Utf16BE;
        d.withMark = true;
        return d;
    } else if (bytes.size() >= 2 && b(0) != 0 && b(1) == 0) {
        d.text = decodeUtf16(bytes, false, source);
        d.detected = Encoding::Utf16LE;
        return d;
    } else if (bytes.size() >= 2 && b(0) == 0 && b(1) != 0) {
        d.text = decodeUtf16(bytes, true, source);
        d.detected = Encoding::Utf16BE;
        return d;
    }

    const QString declared = d.withMark ? QString() : declaredEncoding(bytes);
    std::optional<Encoding> enc = encodingOfName(declared);
    if (!enc)
        throw Error(QStringLiteral("「%1」の文字コード「%2」には対応していません。").arg(source, declared));
    if (*enc == Encoding::Utf16LE || *enc == Encoding::Utf16BE)
        enc = Encoding::Cp932;
    d.detected = *enc;
    if (*enc == Encoding::Cp932) {
        try {
            d.text = decodeCp932(bytes);
        } catch (const Error &) {
            throw Error(QStringLiteral("「%1」にShift_JISとして読めない文字があります。").arg(source));
        }
        return d;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    d.text = utf8.decode(bytes);
    if (utf8.hasError())
        throw Error(QStringLiteral("「%1」にUTF-8として読めない文字があります。").arg(source));
    return d;
}

// The largest number of attributes any element of the text can get, over-estimated in
// one pass over the text: the "=" signs outside quoted values of each start tag, plus,
// when the text has a document type with an internal subset, every "=" and quoted
// literal of that subset (attribute defaults it declares and markup in its entities).
// Markup that only looks like attributes in comments, CDATA sections, processing
// instructions and text does not count.  Each character is looked at a bounded number
// of times, so a hostile file costs time linear in its size.
void refuseTooManyAttributes(const QString &text, const QString &source)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    const auto startsAt = [&](qsizetype i, QStringView s) { return QStringView(p + i, n - i).startsWith(s); };
    // Past the end of `close` from i, or n when it is missing (the parser then reports
    // the broken markup).
    const auto skipPast = [&](qsizetype i, QStringView close) {
        const qsizetype at = text.indexOf(close, i);
        return at < 0 ? n : at + close.size();
    };
    const auto refuse = [&] {
        throw Error(QStringLiteral("「%1」には属性が多すぎる要素があります（%2個まで）。壊れたファイルか、"
                                   "このプログラムのファイルではありません。")
                        .arg(source, QString::number(MaxAttributes)));
    };
    qsizetype declared = 0; // what a document type may add to any element
    qsizetype i = 0;
    while (i < n) {
        i = text.indexOf(u'<', i);
        if (i < 0)
            break;
        if (startsAt(i, u"<!--")) {
            i = skipPast(i + 4, u"-->");
        } else if (startsAt(i, u"<![CDATA[")) {
            i = skipPast(i + 9, u"]]>");
        } else if (startsAt(i, u"<?")) {
            i = skipPast(i + 2, u"?>");
        } else if (startsAt(i, u"<!")) {
            // A document type (or other declaration): quoted literals and an internal
            // subset in brackets, with its own comments and instructions.
            ++i;
            int depth = 0;
            while (i < n) {
                const char16_t c = p[i];
                if (c == u'"' || c == u'\'') {
                    // A literal of the subset: a default value, or an entity's text
                    // whose markup may carry attributes of its own.
                    for (++i; i < n && p[i] != c; ++i)
                        declared += depth > 0 && p[i] == u'=';
                    ++i;
                    declared += depth > 0;
                } else if (depth > 0 && startsAt(i, u"<!--")) {
                    i = skipPast(i + 4, u"-->");
                } else if (depth > 0 && startsAt(i, u"<?")) {
                    i = skipPast(i + 2, u"?>");
                } else {
                    ++i;
                    if (c == u'[')
                        ++depth;
                    else if (c == u']' && depth > 0)
                        --depth;
                    else if (c == u'=' && depth > 0)
                        ++declared;
                    else if (c == u'>' && depth == 0)
                        break;
                }
            }
            if (declared > MaxAttributes)
                refuse();
        } else if (startsAt(i, u"</")) {
            i = skipPast(i + 2, u">");
        } else {
            // A start tag: one "=" per attribute, values skipped whole.
            qsizetype count = declared;
            ++i;
            while (i < n && p[i] != u'>') {
                const char16_t c = p[i];
                if (c == u'"' || c == u'\'') {
                    const qsizetype close = text.indexOf(QChar(c), i + 1);
                    i = close < 0 ? n : close + 1;
                    continue;
                }
                if (c == u'=' && ++count > MaxAttributes)
                    refuse();
                ++i;
            }
        }
    }
}

QByteArray encodeText(const QString &text, Encoding enc, bool withMark)
{
    switch (enc) {
    case Encoding::Utf16LE: {
        QByteArray bytes;
        bytes.reserve(text.size() * 2 + 2);
        if (withMark)
            bytes.append("\xFF\xFE", 2);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        } else {
            for (const QChar c : text) {
                const char16_t u = c.unicode();
                bytes.append(static_cast<char>(u & 0xFF));
                bytes.append(static_cast<char>(u >> 8));
            }
        }
        return bytes;
    }
    case Encoding::Utf16BE: {
        QByteArray bytes;
        bytes.reserve(text.size() * 2 + 2);
        if (withMark)
            bytes.append("\xFE\xFF", 2);
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            bytes.append(static_cast<char>(u >> 8));
            bytes.append(static_cast<char>(u & 0xFF));
        }
        return bytes;
    }
    case Encoding::Cp932:
        return encodeCp932(text, Cp932Unmappable::CharacterReference);
    case Encoding::Utf8:
        break;
    }
    QByteArray bytes = text.toUtf8();
    if (withMark)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

} // namespace

QString declaredEncoding(QByteArrayView bytes)
{
    // "<?xml" and a blank: an instruction whose target begins with "xml" ("<?xmlfoo
    // encoding=...?>") declares nothing.
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 ||
        (bytes[5] != ' ' && bytes[5] != '\t' && bytes[5] != '\r' && bytes[5] != '\n'))
        return QString();
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 512));
    const qsizetype end = head.indexOf("?>");
    if (end < 0)
        return QString();
    const QByteArrayView decl = head.first(end);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return QString();
    qsizetype i = at + 8;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || decl[i] != '=')
        return QString();
    ++i;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return QString();
    const char quote = decl[i];
    const qsizetype close = decl.indexOf(quote, i + 1);
    if (close < 0)
        return QString();
    // Shown in messages as written: bytes that are UTF-8 as UTF-8, else as code page 932.
    const QByteArrayView name = decl.sliced(i + 1, close - i - 1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(name);
    if (!utf8.hasError())
        return text;
    try {
        return decodeCp932(name);
    } catch (const Error &) {
        return QString::fromLatin1(name);
    }
}

XmlDocument::XmlDocument(const QString &encoding) : m_dom(QDomDocumentType()), m_encoding(encoding)
{
    const std::optional<Encoding> enc = encodingOfName(encoding);
    if (!enc)
        throw Error(QStringLiteral("文字コード「%1」では保存できません。").arg(encoding));
    m_writeAs = *enc;
    m_withMark = (m_writeAs == Encoding::Utf16LE && encoding.trimmed().compare(u"UTF-16", Qt::CaseInsensitive) == 0);
}

XmlDocument::XmlDocument(QDomDocument dom, QString version, QString encoding, QString standalone, Encoding writeAs,
                         bool withMark)
    : m_dom(std::move(dom)), m_version(std::move(version)), m_encoding(std::move(encoding)),
      m_standalone(std::move(standalone)), m_writeAs(writeAs), m_withMark(withMark)
{}

XmlDocument XmlDocument::load(const QString &path, const QString &expectedRoot)
{
    const QByteArray bytes = readFileBytes(path);
    return fromBytes(bytes, expectedRoot, path);
}

// What a document keeps of its reading beside the tree: the children of the root read in
// part and the text they were read from, and the order of the attributes of the elements
// read with more than one (the tree keeps them in a hash), by element.  Each order holds
// its element, so that no other node takes its place.
struct XmlDocument::Parts {
    QString text;                              // empty when no child was read in part
    std::vector<xmlreading::PartlyRead> parts; // in document order; read whole: a null element
    std::size_t next = 0;                      // where the writer looks first
    std::unordered_map<const void *, xmlreading::AttributeOrder> attributeOrders;

    qsizetype find(const QDomElement &element)
    {
        const std::size_t n = parts.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t at = (next + k) % n;
            if (parts[at].element == element) {
                next = at + 1;
                return qsizetype(at);
            }
        }
        return -1;
    }

    const QStringList *attributeOrder(const QDomElement &element) const
    {
        const auto it = attributeOrders.find(nodeIdentity(element));
        return it == attributeOrders.end() ? nullptr : &it->second.names;
    }
};

XmlDocument XmlDocument::fromBytes(const QByteArray &bytes, const QString &expectedRoot, const QString &sourceName)
{
    return read(bytes, expectedRoot, sourceName, nullptr);
}

XmlDocument XmlDocument::fromBytes(const QByteArray &bytes, const QString &expectedRoot, const QString &sourceName,
                                   const PartialReading &partial)
{
    return read(bytes, expectedRoot, sourceName, &partial);
}

XmlDocument XmlDocument::read(const QByteArray &bytes, const QString &expectedRoot, const QString &sourceName,
                              const PartialReading *partial)
{
    const QString source = displayName(sourceName);
    Decoded decoded = decodeXmlBytes(bytes, source);
    refuseTooManyAttributes(decoded.text, source);

    // The quick reader reads what the program writes; anything else, and every fault, is
    // read by Qt's reader.
    xmlreading::Declaration declaration;
    std::vector<xmlreading::PartlyRead> parts;
    std::vector<xmlreading::AttributeOrder> orders;
    std::optional<QDomDocument> quick =
        xmlreading::readQuickly(decoded.text, declaration, partial, partial ? &parts : nullptr, &orders);
    QDomDocument dom = quick ? std::move(*quick) : xmlreading::readFully(decoded.text, source, declaration, &orders);
    const QDomElement root = dom.documentElement();
    if (root.isNull())
        throw Error(QStringLiteral("「%1」にはルート要素がありません。").arg(source));
    if (!expectedRoot.isEmpty() && root.tagName() != expectedRoot)
        throw Error(
            QStringLiteral("「%1」のルート要素は「%2」ではなく「%3」です。").arg(source, expectedRoot, root.tagName()));

    // Written back as declared; without an encoding in the declaration, as read.
    Encoding writeAs = decoded.detected;
    bool withMark = decoded.withMark;
    const QString &encoding = declaration.encoding;
    if (!encoding.isEmpty()) {
        const std::optional<Encoding> declared = encodingOfName(encoding);
        if (!declared)
            throw Error(QStringLiteral("「%1」の文字コード「%2」には対応していません。").arg(source, encoding));
        if (*declared != writeAs) {
            writeAs = *declared;
            withMark =
                (writeAs == Encoding::Utf16LE && encoding.trimmed().compare(u"UTF-16", Qt::CaseInsensitive) == 0);
        }
    }
    // Code page 932 writes some characters as references the text read in part would not
    // have: such a file is read whole.
    if (writeAs == Encoding::Cp932 && !parts.empty())
        return read(bytes, expectedRoot, sourceName, nullptr);
    XmlDocument doc(std::move(dom), declaration.version, encoding, declaration.standalone, writeAs, withMark);
    doc.m_readLength = decoded.text.size();
    if (!parts.empty() || !orders.empty()) {
        doc.m_parts = std::make_shared<Parts>();
        if (!parts.empty()) {
            doc.m_parts->text = std::move(decoded.text);
            doc.m_parts->parts = std::move(parts);
        }
        for (xmlreading::AttributeOrder &order : orders) {
            const void *key = nodeIdentity(order.element);
            doc.m_parts->attributeOrders.emplace(key, std::move(order));
        }
    }
    return doc;
}

bool XmlDocument::isPartlyRead(const QDomElement &element) const
{
    return m_parts && !element.isNull() && element.namespaceURI() == xmlreading::partlyReadMark() &&
           m_parts->find(element) >= 0;
}

bool XmlDocument::hasPartlyRead() const
{
    return m_parts && std::any_of(m_parts->parts.cbegin(), m_parts->parts.cend(),
                                  [](const xmlreading::PartlyRead &p) { return !p.element.isNull(); });
}

QDomElement XmlDocument::readWhole(const QDomElement &element)
{
    const qsizetype at = m_parts && !element.isNull() ? m_parts->find(element) : -1;
    if (at < 0)
        return element;
    xmlreading::PartlyRead &part = m_parts->parts[std::size_t(at)];
    const QString text = m_parts->text.sliced(part.text.from, part.text.to - part.text.from);
    // The text of a part is in the writer's form, which has no attributes: there is no
    // order of attributes to keep.
    xmlreading::Declaration unused;
    std::optional<QDomDocument> whole = xmlreading::readQuickly(text, unused);
    if (!whole)
        whole = xmlreading::readFully(text, QString(), unused);
    QDomElement read = m_dom.importNode(whole->documentElement(), true).toElement();
    QDomNode parent = part.element.parentNode();
    if (!parent.isNull())
        parent.replaceChild(read, part.element);
    part.element = QDomElement();
    return read;
}

QByteArray XmlDocument::toBytes() const
{
    xmlwriting::PartLookup lookup;
    if (m_parts && !m_parts->parts.empty()) {
        lookup = [parts = m_parts](const QDomElement &e) -> const xmlreading::PartlyRead * {
            const qsizetype at = parts->find(e);
            return at < 0 ? nullptr : &parts->parts[std::size_t(at)];
        };
    }
    xmlwriting::AttributeOrderLookup attributeOrder;
    if (m_parts && !m_parts->attributeOrders.empty())
        attributeOrder = [parts = m_parts](const QDomElement &e) { return parts->attributeOrder(e); };
    // A document read from a file is written back at about the length it was read.
    const QString text = xmlwriting::writeDocument(
        m_dom, xmlreading::Declaration{m_version, m_encoding, m_standalone}, m_writeAs == Encoding::Cp932,
        m_parts ? QStringView(m_parts->text) : QStringView(), lookup, m_readLength + 4096, attributeOrder);
    return encodeText(text, m_writeAs, m_withMark);
}

void XmlDocument::save(const QString &path) const
{
    const QByteArray bytes = toBytes();
    writeFileAtomically(path, bytes);
}

QDomElement appendChildElement(QDomNode parent, const QString &name)
{
    QDomDocument doc = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    QDomElement e = doc.createElement(name);
    parent.appendChild(e);
    return e;
}

QString elementText(const QDomElement &element)
{
    QDomNode n = element.firstChild();
    if (n.isNull())
        return QString();
    if (n.nextSibling().isNull())
        return n.isText() ? n.toText().data() : QString(); // text and CDATA
    QString text;
    for (; !n.isNull(); n = n.nextSibling()) {
        if (n.isText()) // text and CDATA
            text += n.toText().data();
    }
    return text;
}

void setElementText(QDomElement element, const QString &text)
{
    if (element.isNull())
        return;
    for (QDomNode n = element.firstChild(); !n.isNull();) {
        const QDomNode next = n.nextSibling();
        if (n.isText())
            element.removeChild(n);
        n = next;
    }
    if (!text.isEmpty()) {
        QDomDocument doc = element.ownerDocument();
        element.appendChild(doc.createTextNode(text));
    }
}

} // namespace zv::platform
