#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/xmlreading.h"

#include "harness/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QStringDecoder>

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using zv::platform::Error;
using zv::platform::PartialReading;
using zv::platform::XmlDocument;
using zv::platform::xmlreading::Declaration;
using zv::platform::xmlreading::readFully;
using zv::platform::xmlreading::readQuickly;

// The tree under a node as one text: node kinds, names, attributes in order of name and
// the data of text, CDATA, comments and instructions, so that two trees compare whole.
QString shape(const QDomNode &node)
{
    QString out;
    switch (node.nodeType()) {
    case QDomNode::ElementNode: {
        const QDomElement e = node.toElement();
        out += QStringLiteral("<%1").arg(e.tagName());
        const QDomNamedNodeMap attributes = e.attributes();
        QStringList pairs;
        for (int i = 0; i < attributes.count(); ++i)
            pairs << attributes.item(i).nodeName() + u'=' + attributes.item(i).nodeValue();
        pairs.sort();
        for (const QString &pair : pairs)
            out += u'[' + pair + u']';
        out += u'>';
        break;
    }
    case QDomNode::TextNode:
        out += QStringLiteral("T(%1)").arg(node.nodeValue());
        break;
    case QDomNode::CDATASectionNode:
        out += QStringLiteral("C(%1)").arg(node.nodeValue());
        break;
    case QDomNode::CommentNode:
        out += QStringLiteral("!(%1)").arg(node.nodeValue());
        break;
    case QDomNode::ProcessingInstructionNode:
        out += QStringLiteral("?(%1|%2)").arg(node.nodeName(), node.nodeValue());
        break;
    default:
        break;
    }
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
        out += shape(c);
    return out + u'/';
}

QString shapeOfDeclaration(const Declaration &d)
{
    return d.version + u'|' + d.encoding + u'|' + d.standalone;
}

// What each reader makes of a text: the quick reader's tree, when it reads the text
// itself, is the full reader's; a text the full reader refuses the quick reader leaves
// to it.  Returns whether the quick reader read it.
bool readersAgree(const QString &text)
{
    Declaration quickDeclaration;
    const std::optional<QDomDocument> quick = readQuickly(text, quickDeclaration);
    Declaration fullDeclaration;
    std::optional<QDomDocument> full;
    try {
        full = readFully(text, QStringLiteral("test"), fullDeclaration);
    } catch (const Error &) {
    }
    if (!full) {
        EXPECT_FALSE(quick) << "read quickly what the full reader refuses: " << qPrintable(text.left(200));
        return false;
    }
    if (quick) {
        EXPECT_EQ(shape(*quick).toStdString(), shape(*full).toStdString()) << qPrintable(text.left(200));
        EXPECT_EQ(shapeOfDeclaration(quickDeclaration), shapeOfDeclaration(fullDeclaration));
    }
    return quick.has_value();
}

// Texts the program's files hold, each read by the quick reader to the same tree as by
// the full reader.
TEST(XmlReaders, TheQuickReaderReadsWhatTheProgramWritesAsTheFullReaderDoes)
{
    const char16_t *const texts[] = {
        u"<a/>",
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<root>\r\n  <a>1</a>\r\n  <b/>\r\n</root>\r\n",
        u"<?xml version='1.0' encoding='Shift_JIS' standalone='yes' ?><a/>",
        u"<?xml version=\"1.0\" standalone=\"no\"?>\n<a/>",
        u"<?xml version=\"1.0\"?><アスファルト><データ名>ストアス 60-80</データ名><試験値><試験日>2020/01/05</試験日>"
        u"<針入度>60.5</針入度></試験値></アスファルト>",
        // Blanks of a text-only element kept, indentation between children dropped.
        u"<a>\r\n  <b>  two  blanks  </b>\r\n  <c> </c>\r\n  <d>\t</d>\r\n</a>",
        // Line ends: CR LF and a lone CR read as LF, a character reference kept as CR.
        u"<a><b>x\r\ny\rz&#13;w</b><c>&#xD;&#10;</c></a>",
        // References of both kinds, in text and attribute values.
        u"<a k=\"&lt;&gt;&amp;&quot;&apos;&#9;&#x3042;&#x20BB7;\" l='tab\there\r\nnext'>&lt;&amp;&gt;&#65;&#x41;</a>",
        // A reference makes blank text count as text.
        u"<a>&#32;<b/></a>",
        u"<a> &#32; <b/> </a>",
        // Mixed content: text beside child elements is kept, indentation with it.
        u"<a>one<b/>  <c/>two</a>",
        u"<a>\r\n  <b/>tail</a>",
        // CDATA sections, empty and with markup characters.
        u"<a><![CDATA[]]><b/></a>",
        u"<a>x<![CDATA[ <y> & \r\n ]]>z</a>",
        // Comments inside and around the root element.
        u"<!-- before --><a><!-- in\r\n side --><b/>text<!---->more</a>\r\n<!-- after -->",
        // Whitespace beside comments in an element without text is indentation.
        u"<a><b> <!-- c -->\r\n</b><c>x<!-- c --> </c></a>",
        // Names of Japanese characters, digits after the first, prefixes not read as
        // namespaces.
        u"<粒度><F13.2>100</F13.2><F受皿>0</F受皿><名前_1-x.y>v</名前_1-x.y></粒度>",
        u"<a xmlns:p=\"u\"><p:b/></a>",
        u"<a\r\n  b = \"1\"\tc='2'  ></a\n>",
        // Characters beyond the basic plane, in text and in attribute values.
        u"<a b=\"\U00020BB7\">\U00020BB7\U0001F600</a>",
    };
    for (const char16_t *text : texts)
        EXPECT_TRUE(readersAgree(QString::fromUtf16(text)))
            << "left to the full reader: " << qPrintable(QString::fromUtf16(text));
}

// What the quick reader does not read itself, and every fault, goes to the full reader,
// which reads or refuses it as before.
TEST(XmlReaders, EverythingElseIsLeftToTheFullReader)
{
    const char16_t *const texts[] = {
        // Refused by both.
        u"",
        u"   ",
        u"<a>",
        u"<a></b>",
        u"<a/><b/>",
        u"<a/>x",
        u"text",
        u"<a b='1' b='2'/>",
        u"<a b='1'c='2'/>",
        u"<a b=1/>",
        u"<a b=\"x<y\"/>",
        u"<a>x]]>y</a>",
        u"<a>\x01</a>",
        u"<a>\xFFFE</a>",
        u"<a>\xD800</a>",
        u"<a>\xDC00x</a>",
        u"<a>&#0;</a>",
        u"<a>&#x110000;</a>",
        u"<a>&#X41;</a>",
        u"<a>&#;</a>",
        u"<a>&#xZ;</a>",
        u"<a>&#99999999999;</a>",
        u"<a>&unknown;</a>",
        u"<a>& b</a>",
        u"<a><!-- x -- y --></a>",
        u"<a><!-- x ---></a>",
        u"<a><![CDATA[x</a>",
        u"<a:b:c/>",
        u"<1a/>",
        u"<a/ >",
        u"< a/>",
        u"<?xml version=\"1.1\"?><a/>",
        u"<?xml version=\"1.0\" encoding=\"\"?><a/>",
        u"<?xml version=\"1.0\" encoding=\"UTF-8\n\"?><a/>",
        u" <?xml version=\"1.0\"?><a/>",
        u"<?xml version=\"1.0\" standalone=\"maybe\"?><a/>",
        u"<?xml encoding=\"UTF-8\"?><a/>",
        u"<a></a",
        // Read by the full reader only.
        u"<!DOCTYPE a><a/>",
        u"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
        u"<a><?pi data?></a>",
        u"<?pi data?><a/>",
        u"<a/><?pi data?>",
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml-stylesheet href=\"x\"?><a/>",
    };
    for (const char16_t *text : texts)
        EXPECT_FALSE(readersAgree(QString::fromUtf16(text)))
            << "read quickly: " << qPrintable(QString::fromUtf16(text));
    // A byte-order mark left in the text is no whitespace.
    EXPECT_FALSE(readersAgree(QChar(0xFEFF) + QStringLiteral("<a/>")));

    // Far more distinct names than any data file has (a design file has a few hundred):
    // left to the full reader, whose time grows less with them.  Up to that many, names
    // and attribute names never seen before are read quickly.
    const auto distinctNames = [](int n, bool attributes) {
        QString text = QStringLiteral("<r>");
        for (int i = 0; i < n; ++i)
            text += attributes ? QStringLiteral("<e a%1=\"\"/>").arg(i) : QStringLiteral("<e%1/>").arg(i);
        return text + QStringLiteral("</r>");
    };
    EXPECT_TRUE(readersAgree(distinctNames(1000, false)));
    EXPECT_TRUE(readersAgree(distinctNames(1000, true)));
    EXPECT_FALSE(readersAgree(distinctNames(20000, false)));
    EXPECT_FALSE(readersAgree(distinctNames(20000, true)));
}

// Every character of the basic plane in a name, a text and an attribute value: where the
// quick reader reads the text, it reads what the full reader reads; what the full reader
// refuses, it leaves to it.  The characters go in runs of 64 in one text; a run that
// either reader leaves or refuses is tried again character by character.
TEST(XmlReaders, EveryCharacterIsTakenOrRefusedAsTheFullReaderDoes)
{
    const std::function<QString(const QString &)> forms[] = {
        [](const QString &s) { return QStringLiteral("<a b=\"x%1y\">x%1y</a>").arg(s); },
        [](const QString &s) { return QStringLiteral("<%1/>").arg(s); },
        [](const QString &s) { return QStringLiteral("<n%1 m%1=\"\"/>").arg(s); },
    };
    int quick = 0; // characters read quickly in a text and an attribute value
    for (char32_t first = 1; first <= 0xFFFF; first += 64) {
        QString run;
        for (char32_t c = first; c < first + 64 && c <= 0xFFFF; ++c)
            if (c != u'<' && c != u'&' && c != u'"')
                run += QChar(char16_t(c));
        for (std::size_t f = 0; f < std::size(forms); ++f) {
            if (readersAgree(forms[f](run))) {
                quick += f == 0 ? int(run.size()) : 0;
                continue;
            }
            for (const QChar c : std::as_const(run))
                quick += readersAgree(forms[f](QString(c))) && f == 0;
        }
        if (::testing::Test::HasFailure())
            FAIL() << "in the run from U+" << qPrintable(QString::number(first, 16));
    }
    EXPECT_GT(quick, 0xFFFF - 0x20 - 0x800 - 2);
}

QByteArray utf16Bytes(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// A document read with some children in part is written as the document read whole, and
// reads whole to the same tree.  Returns how many children were read in part.
int partialReadingAgrees(const QByteArray &bytes, const PartialReading &partial)
{
    std::optional<XmlDocument> whole;
    try {
        whole = XmlDocument::fromBytes(bytes);
    } catch (const Error &) {
        EXPECT_THROW(XmlDocument::fromBytes(bytes, QString(), QString(), partial), Error);
        return 0;
    }
    XmlDocument doc = XmlDocument::fromBytes(bytes, QString(), QString(), partial);
    EXPECT_EQ(doc.toBytes(), whole->toBytes());
    int parts = 0;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (!doc.isPartlyRead(e))
            continue;
        ++parts;
        EXPECT_EQ(e.tagName(), partial.element);
        // What is built of a part: its kept children, each whole.
        for (QDomElement kept = e.firstChildElement(); !kept.isNull(); kept = kept.nextSiblingElement())
            EXPECT_EQ(kept.tagName(), partial.keptChild);
    }
    EXPECT_EQ(doc.hasPartlyRead(), parts > 0);
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        e = doc.readWhole(e);
    EXPECT_FALSE(doc.hasPartlyRead());
    EXPECT_EQ(shape(doc.dom()).toStdString(), shape(whole->dom()).toStdString());
    EXPECT_EQ(doc.toBytes(), whole->toBytes());
    return parts;
}

// Dated sets as the writer writes them are read in part; sets written otherwise are read
// whole, so that the file is written back exactly as a document read whole is.
TEST(XmlPartialReading, SetsAsTheWriterWritesThemAreReadInPartAndWrittenBackAsRead)
{
    const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<m>\r\n  <h>head</h>\r\n"
                       // As the writer writes them: in part.
                       "  <s>\r\n    <d>2020/01/01</d>\r\n    <v>1</v>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/07</d>\r\n    <v>x&amp;y&lt;z&gt;&#13;\t\"'</v>\r\n    <e/>\r\n"
                       "    <g>\r\n      <k>1</k>\r\n      <l>  </l>\r\n    </g>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/09</d>\r\n    <d>second</d>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>\r\n      <q>z</q>\r\n    </d>\r\n    <v>9</v>\r\n  </s>\r\n"
                       "  <s>\r\n    <v>no date</v>\r\n  </s>\r\n  <s>text</s>\r\n"
                       // Written otherwise: whole.
                       "  <s><d>2020/01/02</d><v>2</v></s>\r\n"
                       "  <s>\r\n    <d>2020/01/03</d>\r\n    <v a=\"1\">3</v>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/04</d>\r\n    <v>a&#x41;</v>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/05</d>\r\n    <v></v>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/06</d>\r\n    <!-- c -->\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/08</d>\r\n    <v>a\r\nb</v>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/10</d>\r\n    <v>a>b</v>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/11</d>\r\n    <v><![CDATA[x]]></v>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/12</d>\r\n      <v>deeper</v>\r\n  </s>\r\n"
                       "  <s>\r\n    <d>2020/01/13</d>\n    <v>lf</v>\r\n  </s>\r\n"
                       "  <s >\r\n    <d>2020/01/14</d>\r\n  </s>\r\n"
                       "  <s x=\"1\">\r\n    <d>2020/01/15</d>\r\n  </s>\r\n"
                       "  <s/>\r\n  <s></s>\r\n"
                       "  <h2>\r\n    <s>\r\n      <d>not a child of the root</d>\r\n    </s>\r\n  </h2>\r\n"
                       "</m>\r\n");
    const PartialReading partial{QStringLiteral("s"), QStringLiteral("d")};
    EXPECT_EQ(partialReadingAgrees(utf16Bytes(text), partial), 6);

    // The dates of the sets are there before any is read whole.
    XmlDocument doc = XmlDocument::fromBytes(utf16Bytes(text), QString(), QString(), partial);
    const XmlDocument whole = XmlDocument::fromBytes(utf16Bytes(text));
    QStringList partDates;
    QStringList wholeDates;
    for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("s")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("s")))
        partDates << shape(e.firstChildElement(QStringLiteral("d")));
    for (QDomElement e = whole.documentElement().firstChildElement(QStringLiteral("s")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("s")))
        wholeDates << shape(e.firstChildElement(QStringLiteral("d")));
    EXPECT_EQ(partDates, wholeDates);

    // Removing a part removes it from the file; an added element is written as any.
    const auto change = [](XmlDocument &d) {
        QDomElement root = d.documentElement();
        root.removeChild(root.firstChildElement(QStringLiteral("s")).nextSiblingElement(QStringLiteral("s")));
        QDomElement added = zv::platform::appendChildElement(root, QStringLiteral("s"));
        zv::platform::setElementText(zv::platform::appendChildElement(added, QStringLiteral("d")),
                                     QStringLiteral("2021/01/01"));
    };
    XmlDocument changedWhole = XmlDocument::fromBytes(utf16Bytes(text));
    change(doc);
    change(changedWhole);
    EXPECT_EQ(doc.toBytes(), changedWhole.toBytes());

    // A copy of a part has nothing to write: saving it is refused, never written empty.
    QDomElement part = doc.documentElement().firstChildElement(QStringLiteral("s"));
    ASSERT_TRUE(doc.isPartlyRead(part));
    doc.documentElement().appendChild(part.cloneNode(true));
    EXPECT_THROW(doc.toBytes(), Error);
}

// A set read in part is written from the text it was read from, so a change made to it
// in the tree would be lost: writing it is refused.  Read whole first, the same change is
// written.
TEST(XmlPartialReading, AChangeToASetReadInPartIsRefusedNotDropped)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<m>\r\n"
                                        "  <s>\r\n    <d>2020/01/01</d>\r\n    <v>1</v>\r\n  </s>\r\n"
                                        "  <s>\r\n    <v>no date</v>\r\n  </s>\r\n</m>\r\n");
    const PartialReading partial{QStringLiteral("s"), QStringLiteral("d")};
    using zv::platform::appendChildElement;
    using zv::platform::setElementText;
    const struct {
        const char *what;
        std::function<void(QDomElement set)> change;
    } changes[] = {
        {"a child added", [](QDomElement set) { appendChildElement(set, QStringLiteral("v2")); }},
        {"a kept value changed",
         [](QDomElement set) { setElementText(set.firstChildElement(QStringLiteral("d")), QStringLiteral("2021")); }},
        {"a kept child removed", [](QDomElement set) { set.removeChild(set.firstChildElement()); }},
        {"an attribute set", [](QDomElement set) { set.setAttribute(QStringLiteral("a"), QStringLiteral("1")); }},
        {"an attribute of a kept child set",
         [](QDomElement set) { set.firstChildElement().setAttribute(QStringLiteral("a"), QStringLiteral("1")); }},
        {"text added", [](QDomElement set) { setElementText(set, QStringLiteral("x")); }},
        {"renamed", [](QDomElement set) { set.setTagName(QStringLiteral("t")); }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        for (const bool dated : {true, false}) {
            XmlDocument doc = XmlDocument::fromBytes(utf16Bytes(text), QString(), QString(), partial);
            QDomElement set = doc.documentElement().firstChildElement();
            if (!dated)
                set = set.nextSiblingElement();
            if (!dated && std::string_view(what).find("kept") != std::string_view::npos)
                continue; // that set keeps no child
            ASSERT_TRUE(doc.isPartlyRead(set));
            change(set);
            EXPECT_THROW(doc.toBytes(), Error);
        }
        XmlDocument read = XmlDocument::fromBytes(utf16Bytes(text), QString(), QString(), partial);
        XmlDocument whole = XmlDocument::fromBytes(utf16Bytes(text));
        change(read.readWhole(read.documentElement().firstChildElement()));
        change(whole.documentElement().firstChildElement());
        EXPECT_EQ(read.toBytes(), whole.toBytes());
    }
}

// A file in code page 932 writes some characters as references: it is read whole.
TEST(XmlPartialReading, AFileInCodePage932IsReadWhole)
{
    const QByteArray bytes = QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<m>\r\n  <s>\r\n"
                                        "    <d>2020/01/01</d>\r\n  </s>\r\n</m>\r\n");
    const XmlDocument doc =
        XmlDocument::fromBytes(bytes, QString(), QString(), PartialReading{QStringLiteral("s"), QStringLiteral("d")});
    EXPECT_FALSE(doc.hasPartlyRead());
    EXPECT_EQ(doc.toBytes(), bytes);
}

// The texts of a file: UTF-16 with its mark, or UTF-8; nothing for other encodings.
std::optional<QString> textOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") && bytes.size() % 2 == 0)
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : bytes;
    QString text = utf8.decode(body);
    if (utf8.hasError() || !text.startsWith(u'<'))
        return std::nullopt;
    return text;
}

// The program's own fixture files and the fuzzing corpora, whole and cut short.
TEST(XmlReaders, FixtureAndCorpusFilesReadAlike)
{
    const QString root = QDir(zv::testing::fixturePath()).absoluteFilePath(QStringLiteral("../.."));
    int files = 0;
    int quick = 0;
    int partly = 0;
    for (const QString &folder :
         {QStringLiteral("tests/data"), QStringLiteral("fuzz/corpus"), QStringLiteral("fuzz/regressions")}) {
        QDirIterator it(QDir(root).filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const std::optional<QString> text = textOf(zv::testing::readBytes(it.next()));
            if (!text)
                continue;
            ++files;
            SCOPED_TRACE(qPrintable(it.filePath()));
            quick += readersAgree(*text);
            readersAgree(text->first(text->size() / 2));
            readersAgree(text->first(text->size() - 3));
            // Read in part: the dated sets of a material, and the first child's kind.
            const QByteArray bytes = zv::testing::readBytes(it.filePath());
            partly +=
                partialReadingAgrees(bytes, PartialReading{QStringLiteral("試験値"), QStringLiteral("試験日")}) > 0;
            try {
                const QDomElement first = XmlDocument::fromBytes(bytes).documentElement().firstChildElement();
                if (!first.isNull())
                    partialReadingAgrees(bytes, PartialReading{first.tagName(), QString()});
            } catch (const Error &) {
            }
        }
    }
    EXPECT_GT(files, 20);
    EXPECT_GT(quick, files / 2);
    EXPECT_GT(partly, 5);
}

// The bytes of a file's text in `encoding` (UTF-16 with its mark), characters code page
// 932 lacks written as references as the program writes them, and the text of such bytes.
QByteArray bytesIn(const QString &encoding, const QString &text)
{
    if (encoding == u"UTF-16")
        return utf16Bytes(text);
    if (encoding == u"UTF-16BE") {
        QByteArray bytes;
        for (const QChar c : text) {
            bytes += char(c.unicode() >> 8);
            bytes += char(c.unicode() & 0xFF);
        }
        return bytes;
    }
    if (encoding == u"Shift_JIS")
        return zv::platform::encodeCp932(text, zv::platform::Cp932Unmappable::CharacterReference);
    return text.toUtf8();
}

QString textIn(const QString &encoding, const QByteArray &bytes)
{
    if (encoding == u"UTF-16")
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    if (encoding == u"UTF-16BE")
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::ConvertInitialBom).decode(bytes);
    if (encoding == u"Shift_JIS")
        return zv::platform::decodeCp932(bytes);
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(bytes);
}

// The UTF-16 units of a text, to be shown as numbers.
std::string units(const QString &text)
{
    std::string out;
    for (const QChar c : text)
        out += QString::number(c.unicode(), 16).toStdString() + ' ';
    return out;
}

// The character of each reference, above all those Qt's decoders treat apart (U+FEFF is
// a byte-order mark at the start of a text), is that character for both readers, in text
// and in attribute values, and stays it through a save in every encoding the program
// writes: code page 932 writes one it lacks as a reference again, which reads back as
// it.  A reference to no character XML holds (a surrogate, even two making a pair) is
// refused by both.  Characters written as themselves alike, with the line ends and
// attribute whitespace XML normalises.
TEST(XmlReaders, EveryReferenceIsItsCharacterForBothReadersAndThroughEverySave)
{
    struct Case {
        const char16_t *inFile;    // as a file holds it
        const char16_t *text;      // what it reads as in text; nullptr: the file is refused
        const char16_t *attribute; // in an attribute value; nullptr: as in text
    };
    const Case cases[] = {
        {u"&#65279;", u"\uFEFF", nullptr},
        {u"&#xFEFF;", u"\uFEFF", nullptr},
        {u"&#xFEFF;&#xFEFF;", u"\uFEFF\uFEFF", nullptr},
        {u"&#xFFFD;", u"\uFFFD", nullptr},
        {u"&#x85;", u"\u0085", nullptr},
        {u"&#x2028;&#x2029;", u"\u2028\u2029", nullptr},
        {u"&#xFDD0;&#xFFFC;", u"\uFDD0\uFFFC", nullptr},
        {u"&#x7F;&#x80;&#x9F;", u"\u007F\u0080\u009F", nullptr},
        {u"&#xE000;&#xF8FF;", u"\uE000\uF8FF", nullptr},
        {u"&#x1F600;", u"\U0001F600", nullptr},
        {u"&#128512;&#x10000;", u"\U0001F600\U00010000", nullptr},
        {u"&#x10FFFF;", u"\U0010FFFF", nullptr},
        {u"&#x301C;&#xA5;&#x5C;", u"\u301C\u00A5\\", nullptr},
        {u"&#13;", u"\r", nullptr},
        {u"&#9;&#10;&#32;", u"\t\n ", nullptr},
        {u"&#xD;&#xA;", u"\r\n", nullptr},
        // Refused.
        {u"&#xFFFE;", nullptr, nullptr},
        {u"&#xFFFF;", nullptr, nullptr},
        {u"&#xD800;", nullptr, nullptr},
        {u"&#xDFFF;", nullptr, nullptr},
        {u"&#xD83D;&#xDE00;", nullptr, nullptr},
        {u"&#0;", nullptr, nullptr},
        {u"&#x1B;", nullptr, nullptr},
        {u"&#x110000;", nullptr, nullptr},
        // Written as themselves (code page 932 writes those it lacks as references).
        {u"\uFEFF", u"\uFEFF", nullptr},
        {u"x\uFEFF\u0085\u2028\u2029\uFFFD\U0001F600", u"x\uFEFF\u0085\u2028\u2029\uFFFD\U0001F600", nullptr},
        {u"\t", u"\t", u" "},
        {u"\r\n", u"\n", u" "},
        {u"\r", u"\n", u" "},
        {u"a\tb\r\nc", u"a\tb\nc", u"a b c"},
    };
    const QString encodings[] = {QStringLiteral("UTF-16"), QStringLiteral("UTF-8"), QStringLiteral("Shift_JIS"),
                                 QStringLiteral("UTF-16BE")};
    // A text-only element, the text beside a child element, attribute values alone and
    // between blanks.
    const auto fileText = [](const QString &encoding, const QString &inFile) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n<r>\r\n  <v>%2</v>\r\n"
                              "  <w> %2 <x/></w>\r\n  <a b=\"%2\" c=\" %2 \"/>\r\n</r>\r\n")
            .arg(encoding, inFile);
    };
    struct Read {
        QString v, w, b, c;
    };
    // Not QString::fromUtf16, which takes a leading U+FEFF for a byte-order mark.
    const auto string = [](const char16_t *s) { return QStringView(s).toString(); };
    const auto read = [](const XmlDocument &doc) {
        const QDomElement root = doc.documentElement();
        const QDomElement a = root.firstChildElement(QStringLiteral("a"));
        return Read{zv::platform::elementText(root.firstChildElement(QStringLiteral("v"))),
                    zv::platform::elementText(root.firstChildElement(QStringLiteral("w"))),
                    a.attribute(QStringLiteral("b")), a.attribute(QStringLiteral("c"))};
    };
    for (const Case &c : cases) {
        const QString inFile = string(c.inFile);
        SCOPED_TRACE(units(inFile));
        const bool refused = c.text == nullptr;
        const QString text = refused ? QString() : string(c.text);
        const QString attribute = c.attribute ? string(c.attribute) : text;
        // Blanks as themselves beside a child element are indentation.
        const bool indentation = !inFile.contains(u'&') && inFile.trimmed().isEmpty();
        const Read expected{text, indentation ? QString() : u' ' + text + u' ', attribute, u' ' + attribute + u' '};
        for (const QString &encoding : encodings) {
            SCOPED_TRACE(encoding.toStdString());
            const QByteArray bytes = bytesIn(encoding, fileText(encoding, inFile));
            // Both readers alike on the text as the file holds it; the quick reader reads
            // every character itself.
            EXPECT_EQ(readersAgree(textIn(encoding, bytes)), !refused);
            if (refused) {
                EXPECT_THROW(XmlDocument::fromBytes(bytes), Error);
                continue;
            }
            const XmlDocument doc = XmlDocument::fromBytes(bytes);
            const auto expectRead = [&](const XmlDocument &d, const char *what) {
                SCOPED_TRACE(what);
                const Read r = read(d);
                EXPECT_EQ(units(r.v), units(expected.v));
                EXPECT_EQ(units(r.w), units(expected.w));
                EXPECT_EQ(units(r.b), units(expected.b));
                EXPECT_EQ(units(r.c), units(expected.c));
            };
            expectRead(doc, "read");
            const QByteArray written = doc.toBytes();
            EXPECT_TRUE(readersAgree(textIn(encoding, written)));
            const XmlDocument again = XmlDocument::fromBytes(written);
            expectRead(again, "written and read again");
            EXPECT_EQ(again.toBytes(), written);

            // The same values set in a new document.
            XmlDocument made(encoding);
            QDomElement root = zv::platform::appendChildElement(made.dom(), QStringLiteral("r"));
            zv::platform::setElementText(zv::platform::appendChildElement(root, QStringLiteral("v")), expected.v);
            QDomElement w = zv::platform::appendChildElement(root, QStringLiteral("w"));
            if (!expected.w.isEmpty())
                w.appendChild(made.dom().createTextNode(expected.w));
            zv::platform::appendChildElement(w, QStringLiteral("x"));
            QDomElement a = zv::platform::appendChildElement(root, QStringLiteral("a"));
            a.setAttribute(QStringLiteral("b"), expected.b);
            a.setAttribute(QStringLiteral("c"), expected.c);
            const QByteArray madeBytes = made.toBytes();
            expectRead(XmlDocument::fromBytes(madeBytes), "made, written and read");
            if (encoding == u"Shift_JIS") {
                // A character code page 932 would not give back is a reference there.
                for (const char32_t u : text.toUcs4()) {
                    if (!zv::platform::cp932RoundTrips(u)) {
                        EXPECT_TRUE(madeBytes.contains("&#" + QByteArray::number(u) + ';')) << std::uint32_t(u);
                    }
                }
            }
        }
    }
}

} // namespace
