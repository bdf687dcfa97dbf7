#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/xmldocument.h"

#include "harness/testenv.h"

#include <QFile>

#include <string_view>
#include <utility>

#include <gtest/gtest.h>

namespace {

using zv::platform::appendChildElement;
using zv::platform::childElements;
using zv::platform::elementText;
using zv::platform::Error;
using zv::platform::setElementText;
using zv::platform::XmlDocument;
using zv::testing::fixturePath;
using zv::testing::readBytes;
using zv::testing::TempDataFolder;
using zv::testing::writeBytes;

QString q(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// The text of the element reached by a path of names from the root.
QString textAt(const XmlDocument &doc, std::initializer_list<const char16_t *> path)
{
    QDomElement e = doc.documentElement();
    for (const char16_t *name : path)
        e = e.firstChildElement(q(name));
    EXPECT_FALSE(e.isNull());
    return elementText(e);
}

// Files written by hand from the file descriptions load with their texts intact and
// are written back byte for byte: byte-order mark, declaration, indentation, line ends
// and the encoding of each character.
TEST(XmlDocumentFixtures, LoadAndSaveBackByteForByte)
{
    struct Case {
        const char *file;
        QByteArray head;
        const char16_t *root;
    };
    const Case cases[] = {
        {"xml/design-utf16.KGoz", QByteArray("\xFF\xFE<\0?\0x\0m\0l\0", 10), u"排水性混合物配合設計書"},
        {"xml/standard-sjis.K01", QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"), u"粒度規格"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray original = readBytes(fixturePath(QString::fromLatin1(c.file)));
        ASSERT_FALSE(original.isEmpty());
        const XmlDocument doc = XmlDocument::load(fixturePath(QString::fromLatin1(c.file)), q(c.root));
        EXPECT_TRUE(original.startsWith(c.head));
        EXPECT_EQ(doc.toBytes(), original);

        TempDataFolder dir;
        doc.save(dir.filePath(QStringLiteral("copy")));
        EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("copy"))), original);
    }

    const XmlDocument design = XmlDocument::load(fixturePath(QStringLiteral("xml/design-utf16.KGoz")));
    EXPECT_EQ(design.encoding(), QStringLiteral("UTF-16"));
    EXPECT_EQ(textAt(design, {u"データ名"}), q(u"髙橋①～配合"));
    EXPECT_EQ(textAt(design, {u"印刷名"}), QString());
    EXPECT_EQ(textAt(design, {u"配合データ", u"使用材料備考"}), QStringLiteral("a\tb\t"));
    EXPECT_EQ(textAt(design, {u"配合データ", u"合成粒度備考"}), q(u" 髙 & ① <～> "));
    EXPECT_EQ(textAt(design, {u"配合データ", u"合成粒度", u"F受皿"}), QStringLiteral("0.0"));

    const XmlDocument standard = XmlDocument::load(fixturePath(QStringLiteral("xml/standard-sjis.K01")));
    EXPECT_EQ(standard.encoding(), QStringLiteral("Shift_JIS"));
    EXPECT_EQ(textAt(standard, {u"規格名"}), q(u"髙①～標準"));
    // 髙 as Windows writes it (the IBM extension, not the NEC-selected duplicate), ①, ～.
    EXPECT_TRUE(readBytes(fixturePath(QStringLiteral("xml/standard-sjis.K01")))
                    .contains(QByteArray("\xFB\xFC\x87\x40\x81\x60", 6)));
}

// A design file that the old repair step rewrote in code page 932 still declares
// "UTF-16"; it opens, and saving it again writes what the declaration says.
TEST(XmlDocumentFixtures, RepairedFileDeclaredUtf16InCodePage932Opens)
{
    const QString path = fixturePath(QStringLiteral("xml/repaired-cp932.KGoz"));
    const XmlDocument doc = XmlDocument::load(path, q(u"排水性混合物配合設計書"));
    EXPECT_EQ(textAt(doc, {u"データ名"}), q(u"髙橋①～配合"));
    EXPECT_EQ(textAt(doc, {u"配合データ", u"使用材料備考"}), QStringLiteral("a\tb\t"));

    const QByteArray saved = doc.toBytes();
    EXPECT_TRUE(saved.startsWith(QByteArray("\xFF\xFE<\0?\0", 6)));
    const XmlDocument again = XmlDocument::fromBytes(saved);
    EXPECT_EQ(textAt(again, {u"データ名"}), q(u"髙橋①～配合"));
    EXPECT_EQ(again.toBytes(), saved);
}

// A file without a declaration whose first line is an instruction with a target that
// begins with "xml" ("<?xmlfoo encoding="Shift_JIS"?>") is UTF-8, as any file without a
// declaration: the instruction declares nothing.  It loads with its texts, is saved as
// UTF-8 with the instruction kept, and the saved file loads as the same document.
TEST(XmlDocumentFixtures, AnInstructionWhoseTargetBeginsWithXmlIsNoDeclaration)
{
    const QString path = fixturePath(QStringLiteral("xml/instruction-xmlfoo.K01"));
    const XmlDocument doc = XmlDocument::load(path, q(u"粒度規格"));
    EXPECT_EQ(doc.encoding(), QString());
    EXPECT_EQ(doc.writtenAs(), XmlDocument::Encoding::Utf8);
    EXPECT_EQ(textAt(doc, {u"規格名"}), q(u"髙①～標準"));
    EXPECT_EQ(doc.documentElement().firstChildElement(q(u"備考")).attribute(q(u"種別")), q(u"ｶﾅ & 記号"));
    const QDomProcessingInstruction pi = doc.dom().firstChild().toProcessingInstruction();
    ASSERT_FALSE(pi.isNull());
    EXPECT_EQ(pi.target(), QStringLiteral("xmlfoo"));
    EXPECT_EQ(pi.data(), QStringLiteral("encoding=\"Shift_JIS\""));

    TempDataFolder dir;
    const QString saved = dir.filePath(QStringLiteral("規格.K01"));
    doc.save(saved);
    const QByteArray bytes = readBytes(saved);
    EXPECT_TRUE(bytes.contains(q(u"髙①～標準").toUtf8())) << bytes.toStdString();
    const XmlDocument again = XmlDocument::load(saved, q(u"粒度規格"));
    EXPECT_EQ(again.writtenAs(), XmlDocument::Encoding::Utf8);
    EXPECT_EQ(textAt(again, {u"規格名"}), q(u"髙①～標準"));
    EXPECT_EQ(again.documentElement().firstChildElement(q(u"備考")).attribute(q(u"種別")), q(u"ｶﾅ & 記号"));
    EXPECT_EQ(again.dom().firstChild().toProcessingInstruction().target(), QStringLiteral("xmlfoo"));
    EXPECT_EQ(again.toBytes(), bytes);
}

// Qt's reader keeps an entity reference it cannot resolve in an attribute value (a
// document with an external document type) as text, and takes in its name characters the
// writer leaves out (U+FFFF, U+0001): a save would change the value ("&e<U+FFFF>f;" to
// "&ef;"), so such a file is refused at loading, naming the character.  A reference of a
// plain name stays text and is written back as it was read.
TEST(XmlDocumentLoad, RefusesAnAttributeValueWithACharacterTheWriterLeavesOut)
{
    const QByteArray head = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE r SYSTEM \"r.dtd\">\r\n<r a=\"";
    const struct {
        QByteArray inside;
        const char *named;
    } cases[] = {{"&e\xEF\xBF\xBF"
                  "f;",
                  "U+FFFF"},
                 {"&e\x01"
                  "f;",
                  "U+0001"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        try {
            XmlDocument::fromBytes(head + c.inside + "\"/>", QString(), QStringLiteral("規格.K01"));
            ADD_FAILURE() << "loaded";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("「規格.K01」の要素「r」の属性「a」")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << e.message().toStdString();
        }
    }
    const XmlDocument plain = XmlDocument::fromBytes(head + "&ef;\"/>");
    EXPECT_EQ(plain.documentElement().attribute(QStringLiteral("a")), QStringLiteral("&ef;"));
    EXPECT_EQ(XmlDocument::fromBytes(plain.toBytes()).documentElement().attribute(QStringLiteral("a")),
              QStringLiteral("&ef;"));
}

// A broken file is refused with a message and is left as it was.
TEST(XmlDocumentFixtures, BrokenFilesAreRefusedAndLeftUnchanged)
{
    struct Case {
        const char *file;
        const char16_t *expectedRoot;
    };
    const Case cases[] = {
        {"xml/truncated.K04", u"試験者"},
        {"xml/wrong-root.K04", u"試験者"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = fixturePath(QString::fromLatin1(c.file));
        const QByteArray before = readBytes(path);
        try {
            XmlDocument::load(path, q(c.expectedRoot));
            ADD_FAILURE() << "loaded";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        EXPECT_EQ(readBytes(path), before);
    }
    EXPECT_THROW(XmlDocument::load(fixturePath(QStringLiteral("xml/missing.K04"))), Error);
}

TEST(XmlDocumentLoad, RefusesBytesThatAreNotAWellFormedDocumentInTheirEncoding)
{
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("   "),
        QByteArray("<?xml version=\"1.0\"?><a><b></a>"),
        QByteArray("<a>1</a><b>2</b>"),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\x82\xA0</a>"), // code page 932 under UTF-8
        QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\x81</a>"), // lone lead byte
        QByteArray("<?xml version=\"1.0\" encoding=\"EUC-JP\"?><a/>"),           // not read
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\0</a>", 44),  // NUL in single bytes
        QByteArray("<a>&unknown;</a>"),
        QByteArray("\xFF\xFE<\0a\0>\0", 7),                             // odd length
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\n\"?><a/>"), // a line end in the encoding name
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_THROW(XmlDocument::fromBytes(bytes), Error);
    }
}

// UTF-16 text of `units`, little or big endian, with or without the byte-order mark.
QByteArray utf16(std::u16string_view units, bool bigEndian, bool mark)
{
    QByteArray bytes;
    if (mark)
        bytes += bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const char16_t u : units) {
        const char high = char(u >> 8);
        const char low = char(u & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

// A surrogate without its other half is no character: refused in UTF-16 as bytes that
// are no character are in UTF-8, never read (and saved) as a stand-in.
TEST(XmlDocumentLoad, RefusesALoneSurrogateInUtf16)
{
    const std::u16string_view texts[] = {
        u"<a>\xD800</a>",     u"<a>\xDC00</a>",           u"<a>\xDBFFx</a>",
        u"<a b=\"\xD834\"/>", u"<a/><!--\xDFFF\xD800-->", u"<a/>\xD800",
    };
    for (const std::u16string_view text : texts) {
        for (const auto &[bigEndian, mark] : {std::pair{false, true}, {true, true}, {false, false}, {true, false}}) {
            const QByteArray bytes = utf16(text, bigEndian, mark);
            SCOPED_TRACE(bytes.toHex().toStdString());
            try {
                XmlDocument::fromBytes(bytes, QString(), QStringLiteral("a.Z01"));
                ADD_FAILURE() << "read";
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), q(u"「a.Z01」にUTF-16として読めない文字があります。"));
            }
        }
    }
    // A pair is one character.
    const XmlDocument pair = XmlDocument::fromBytes(utf16(u"<a>\xD842\xDFB7</a>", false, true));
    EXPECT_EQ(elementText(pair.documentElement()), q(u"\U00020BB7"));
}

// An empty element with the attributes a0="0" .. a(n-1)="n-1".
QByteArray elementWith(const QByteArray &name, int n)
{
    QByteArray bytes = "<" + name;
    for (int i = 0; i < n; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return bytes + "/>";
}

QByteArray withAttributes(int n)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>" + elementWith("e", n) + "</r>\r\n";
}

// The program's files carry no attributes on their data elements.  A file whose element
// carries hundreds of them is refused before it is parsed (the parser's duplicate check
// would take time growing with the square of their count); markup that only looks like
// attributes does not count.
TEST(XmlDocumentLoad, RefusesAnElementWithTooManyAttributes)
{
    for (const int n : {257, 1000, 60000}) {
        SCOPED_TRACE(n);
        try {
            XmlDocument::fromBytes(withAttributes(n), QString(), QStringLiteral("many.K01"));
            ADD_FAILURE() << "loaded";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("many.K01"))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("属性"))) << e.message().toStdString();
        }
    }
    // The same in UTF-16 and in Shift_JIS.
    const QString utf16 =
        QString::fromLatin1(withAttributes(300)).replace(QStringLiteral("UTF-8"), QStringLiteral("UTF-16"));
    QByteArray utf16Bytes("\xFF\xFE", 2);
    utf16Bytes.append(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2);
    EXPECT_THROW(XmlDocument::fromBytes(utf16Bytes), Error);
    EXPECT_THROW(XmlDocument::fromBytes(withAttributes(300).replace("UTF-8", "Shift_JIS")), Error);

    // Attributes that a document type gives every element of a name by default count
    // as well, and so does markup in the replacement text of an entity.
    QByteArray defaults;
    for (int i = 0; i < 300; ++i)
        defaults += " b" + QByteArray::number(i) + " CDATA '" + QByteArray::number(i) + "'";
    EXPECT_THROW(XmlDocument::fromBytes("<!DOCTYPE r [<!ATTLIST e" + defaults + ">]><r><e/></r>"), Error);
    EXPECT_THROW(XmlDocument::fromBytes("<!DOCTYPE r [<!ENTITY x '" + elementWith("e", 300) + "'>]><r>&x;</r>"), Error);

    // As many as the limit allows on one element, or on each of several; markup that
    // looks like attributes in a document type, comment, instruction, text, CDATA section
    // and in attribute values.
    EXPECT_EQ(XmlDocument::fromBytes(withAttributes(256)).documentElement().firstChildElement().attributes().count(),
              256);
    QByteArray lookalikes;
    for (int i = 0; i < 400; ++i)
        lookalikes += " b" + QByteArray::number(i) + "='>'";
    const QByteArray ok = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [<!ENTITY n \"x=1\">]>\r\n<r><!--" + lookalikes +
                          "--><?pi" + lookalikes + "?><t>" + QByteArray(lookalikes).replace(">", "") +
                          "</t><![CDATA[<c" + lookalikes + ">]]><v x=\"" + QByteArray(lookalikes).replace("'", "") +
                          "\" y='a=\"1\" b=\"2\"'/>" + elementWith("e", 200) + elementWith("e2", 200) + "</r>";
    const XmlDocument doc = XmlDocument::fromBytes(ok);
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("v")).attributes().count(), 2);
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("e")).attributes().count(), 200);
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("e2")).attributes().count(), 200);
}

// The same document in every encoding the data files come in gives the same texts.
TEST(XmlDocumentLoad, DetectsTheEncodingByMarkThenDeclaration)
{
    const QString body = q(u"<r><名>髙～①</名><備考>x\t</備考></r>");
    const auto withDecl = [&](const char *encoding) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n").arg(QLatin1String(encoding)) + body;
    };
    const auto utf16 = [](const QString &s, bool big, bool mark) {
        QByteArray b;
        if (mark)
            b.append(big ? "\xFE\xFF" : "\xFF\xFE", 2);
        for (QChar c : s) {
            const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
            b.append(big ? hi : lo);
            b.append(big ? lo : hi);
        }
        return b;
    };
    // 髙 ～ ① in code page 932
    QByteArray cp932Body(
        "<r><\x96\xBC>\xFB\xFC\x81\x60\x87\x40</\x96\xBC><\x94\xF5\x8D\x6C>x\t</\x94\xF5\x8D\x6C></r>");
    const QByteArray sjisHead("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n");
    const QByteArray sjisLower("<?xml version='1.0' encoding='shift_jis'?>\r\n");

    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-16 LE with mark", utf16(withDecl("UTF-16"), false, true)},
        {"UTF-16 BE with mark", utf16(withDecl("UTF-16"), true, true)},
        {"UTF-16 LE without mark", utf16(body, false, false)},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + withDecl("UTF-8").toUtf8()},
        {"UTF-8 without declaration", body.toUtf8()},
        {"Shift_JIS", sjisHead + cp932Body},
        {"shift_jis in single quotes", sjisLower + cp932Body},
        {"UTF-16 declared, code page 932 bytes",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n") + cp932Body},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const XmlDocument doc = XmlDocument::fromBytes(c.bytes, QStringLiteral("r"));
        EXPECT_EQ(textAt(doc, {u"名"}), q(u"髙～①"));
        EXPECT_EQ(textAt(doc, {u"備考"}), QStringLiteral("x\t"));
    }
}

// Saving as Shift_JIS: every character written as a code page 932 byte sequence reads
// back as itself.  A character that code page 932 does not hold, and one that it would
// read back as its twin (U+301C WAVE DASH comes back as U+FF5E, and so on), becomes a
// character reference, so a reload gives the text exactly as it was.
TEST(XmlDocumentSave, ShiftJisWritesEveryCharacterSoThatItReadsBackUnchanged)
{
    struct Case {
        const char16_t *text;
        QByteArray bytes; // as the element's text in the file
    };
    const Case cases[] = {
        {u"\u301C", QByteArray("&#12316;")},
        {u"\u2212", QByteArray("&#8722;")},
        {u"\u2016", QByteArray("&#8214;")},
        {u"\u00A2\u00A3\u00AC", QByteArray("&#162;&#163;&#172;")},
        {u"\u2014", QByteArray("&#8212;")},
        {u"粒度5\u301C13", QByteArray("\x97\xB1\x93\x78"
                                      "5&#12316;13")},
        // The code page's own forms of those characters stay bytes.
        {u"～－∥￠￡￢―", QByteArray("\x81\x60\x81\x7C\x81\x61\x81\x91\x81\x92\x81\xCA\x81\x5C")},
        {u"髙①～", QByteArray("\xFB\xFC\x87\x40\x81\x60")},
        {u"¥5", QByteArray("&#165;5")},
        {u"𠮷野家", QByteArray("&#134071;\x96\xEC\x89\xC6")},
        {u"é&<", QByteArray("&#233;&amp;&lt;")},
        {u"\\~", QByteArray("\\~")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        XmlDocument doc(QStringLiteral("Shift_JIS"));
        QDomElement root = appendChildElement(doc.dom(), q(u"粒度規格"));
        setElementText(appendChildElement(root, q(u"規格名")), q(c.text));
        const QByteArray bytes = doc.toBytes();
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"));
        EXPECT_TRUE(bytes.contains("<\x8B\x4B\x8A\x69\x96\xBC>" + c.bytes + "</\x8B\x4B\x8A\x69\x96\xBC>"))
            << bytes.toHex().toStdString();
        const XmlDocument again = XmlDocument::fromBytes(bytes);
        EXPECT_EQ(textAt(again, {u"規格名"}), q(c.text));
        EXPECT_EQ(again.toBytes(), bytes);
    }

    // Attribute values alike.
    XmlDocument doc(QStringLiteral("Shift_JIS"));
    appendChildElement(doc.dom(), QStringLiteral("r")).setAttribute(QStringLiteral("a"), q(u"5\u301C13\u2212"));
    const XmlDocument again = XmlDocument::fromBytes(doc.toBytes());
    EXPECT_EQ(again.documentElement().attribute(QStringLiteral("a")), q(u"5\u301C13\u2212"));
}

TEST(XmlDocumentSave, ShiftJisRefusesAnElementNameItCannotHold)
{
    // A name cannot hold character references: a character the file would read back as
    // another one is refused as well.
    for (const char16_t *name : {u"r\u00E9", u"r\u301C", u"\u2212"}) {
        SCOPED_TRACE(q(name).toStdString());
        XmlDocument doc(QStringLiteral("Shift_JIS"));
        appendChildElement(doc.dom(), q(name));
        EXPECT_THROW(doc.toBytes(), Error);
    }
}

// Nor can a comment: one holding a character code page 932 lacks cannot be written.
TEST(XmlDocumentSave, ShiftJisRefusesACommentItCannotHold)
{
    XmlDocument doc(QStringLiteral("Shift_JIS"));
    appendChildElement(doc.dom(), QStringLiteral("r")).appendChild(doc.dom().createComment(q(u"𠮷野家")));
    EXPECT_THROW(doc.toBytes(), Error);
}

// A character reference means nothing inside a CDATA section, so a section holding a
// character that code page 932 lacks must still read back as the same text.
TEST(XmlDocumentSave, ShiftJisKeepsCdataTextItCannotEncode)
{
    const QString texts[] = {q(u"x𠮷é<&]]>"), q(u"髙①<&]]>"), q(u"5\u301C13")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        XmlDocument doc(QStringLiteral("Shift_JIS"));
        QDomElement root = appendChildElement(doc.dom(), QStringLiteral("r"));
        root.appendChild(doc.dom().createCDATASection(text));
        const QByteArray bytes = doc.toBytes();
        EXPECT_EQ(elementText(XmlDocument::fromBytes(bytes).documentElement()), text);
        EXPECT_EQ(XmlDocument::fromBytes(bytes).toBytes(), bytes);
    }
}

// UTF-16 keeps every character as it is; a new document is written with the mark, the
// declaration, indented element children and untouched element text.
TEST(XmlDocumentSave, NewUtf16DocumentLayout)
{
    XmlDocument doc;
    QDomElement root = appendChildElement(doc.dom(), q(u"試験者"));
    setElementText(appendChildElement(root, q(u"氏名")), q(u"\u301C髙 "));
    appendChildElement(root, q(u"ふりがな"));
    QDomElement group = appendChildElement(root, QStringLiteral("g"));
    setElementText(appendChildElement(group, QStringLiteral("t")), QStringLiteral("\t"));
    setElementText(appendChildElement(group, QStringLiteral("cr")), QStringLiteral("a\r\nb"));

    const QString expected = q(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                               u"<試験者>\r\n"
                               u"  <氏名>\u301C髙 </氏名>\r\n"
                               u"  <ふりがな/>\r\n"
                               u"  <g>\r\n"
                               u"    <t>\t</t>\r\n"
                               u"    <cr>a&#13;\nb</cr>\r\n"
                               u"  </g>\r\n"
                               u"</試験者>\r\n");
    QByteArray expectedBytes("\xFF\xFE", 2);
    expectedBytes.append(reinterpret_cast<const char *>(expected.utf16()), expected.size() * 2);
    EXPECT_EQ(doc.toBytes(), expectedBytes);

    const XmlDocument again = XmlDocument::fromBytes(doc.toBytes());
    EXPECT_EQ(textAt(again, {u"氏名"}), q(u"\u301C髙 "));
    EXPECT_EQ(textAt(again, {u"g", u"t"}), QStringLiteral("\t"));
    EXPECT_EQ(textAt(again, {u"g", u"cr"}), QStringLiteral("a\r\nb"));
}

// Files from other writers: indentation of any kind between elements is not text, and
// a text-only element keeps its blanks whatever they are.
TEST(XmlDocumentLoad, IndentationIsDroppedAndTextOnlyElementsKeepTheirBlanks)
{
    const QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<r>\n\t<a> </a>\n\t<b>\t</b><c>&#9;x</c>\n\t<!-- note -->\n"
                           "\t<d>\n\t\t<e>1</e>\n\t</d>\n\t<f><![CDATA[<x>]]></f>\n</r>\n");
    const XmlDocument doc = XmlDocument::fromBytes(bytes, QStringLiteral("r"));
    QStringList names;
    for (const QDomElement &child : childElements(doc.documentElement()))
        names << child.tagName();
    EXPECT_EQ(names, (QStringList{"a", "b", "c", "d", "f"}));
    EXPECT_EQ(textAt(doc, {u"a"}), QStringLiteral(" "));
    EXPECT_EQ(textAt(doc, {u"b"}), QStringLiteral("\t"));
    EXPECT_EQ(textAt(doc, {u"c"}), QStringLiteral("\tx"));
    EXPECT_EQ(textAt(doc, {u"d"}), QString());
    EXPECT_EQ(textAt(doc, {u"f"}), QStringLiteral("<x>"));
    EXPECT_EQ(doc.documentElement().firstChildElement(QStringLiteral("d")).childNodes().count(), 1);

    // Written back: UTF-8 as declared, the comment kept, the blanks kept.
    const QByteArray saved = doc.toBytes();
    EXPECT_TRUE(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<r>\r\n  <a> </a>"));
    EXPECT_TRUE(saved.contains("<!-- note -->"));
    EXPECT_EQ(XmlDocument::fromBytes(saved).toBytes(), saved);

    const QByteArray notStandalone("<?xml version='1.0' standalone = 'no'?><r/>");
    EXPECT_EQ(XmlDocument::fromBytes(notStandalone).toBytes(),
              QByteArray("<?xml version=\"1.0\" standalone=\"no\"?>\r\n<r/>\r\n"));
}

// An element that holds only comments (or instructions) is written indented as one
// holding elements; read back, its value stays empty, however often it is saved.  Text
// beside a comment is a value and is kept.
TEST(XmlDocumentSave, AValueHoldingOnlyACommentStaysEmpty)
{
    const QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<アスファルト>\r\n"
                           "  <データ名>A</データ名>\r\n  <印刷名><!--注--></印刷名>\r\n"
                           "  <産地>\r\n    <!--一-->\r\n    <!--二-->\r\n  </産地>\r\n"
                           "  <納入者> <?pi x?>\t</納入者>\r\n  <区分>x<!--注--> </区分>\r\n</アスファルト>\r\n");
    XmlDocument doc = XmlDocument::fromBytes(bytes);
    QByteArray saved;
    for (int save = 0; save < 3; ++save) {
        SCOPED_TRACE(save);
        EXPECT_EQ(textAt(doc, {u"印刷名"}), QString());
        EXPECT_EQ(textAt(doc, {u"産地"}), QString());
        EXPECT_EQ(textAt(doc, {u"納入者"}), QString());
        EXPECT_EQ(textAt(doc, {u"区分"}), QStringLiteral("x "));
        EXPECT_EQ(doc.documentElement().firstChildElement(q(u"産地")).childNodes().count(), 2);
        const QByteArray written = doc.toBytes();
        EXPECT_TRUE(written.contains("<!--注-->"));
        if (save > 0) {
            EXPECT_EQ(written, saved);
        }
        saved = written;
        doc = XmlDocument::fromBytes(written);
    }
}

// The bytes of `text` in `encoding` (UTF-16 with its mark), as a file in it holds them,
// and the text of such bytes.
QByteArray bytesIn(const QString &encoding, const QString &text)
{
    if (encoding == u"UTF-16")
        return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    if (encoding == u"Shift_JIS")
        return zv::platform::encodeCp932(text);
    return text.toUtf8();
}

QString textIn(const QString &encoding, const QByteArray &bytes)
{
    if (encoding == u"UTF-16")
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    if (encoding == u"Shift_JIS")
        return zv::platform::decodeCp932(bytes);
    return QString::fromUtf8(bytes);
}

// What is written reads back: half of a surrogate pair (a name cut through "𠮷") is left
// out as the other characters XML cannot hold, in every encoding, rather than written
// into a file that cannot be read (UTF-16) or as "?" (UTF-8, Shift_JIS).
TEST(XmlDocumentSave, HalfOfASurrogatePairIsLeftOutInEveryEncoding)
{
    const QChar high(0xD842);
    const QChar low(0xDFB7);
    struct Value {
        QString text;
        QString readBack;
    };
    const Value values[] = {
        {QString(31, u'ア') + high, QString(31, u'ア')},
        {QString(low) + q(u"野家"), q(u"野家")},
        {q(u"ア") + high + high + q(u"x") + low + low + q(u"ア"), q(u"アxア")},
    };
    for (const QString &encoding : {QStringLiteral("UTF-16"), QStringLiteral("UTF-8"), QStringLiteral("Shift_JIS")}) {
        for (const Value &value : values) {
            SCOPED_TRACE((encoding + u' ' + value.readBack).toStdString());
            XmlDocument doc(encoding);
            QDomElement root = appendChildElement(doc.dom(), q(u"アスファルト"));
            setElementText(appendChildElement(root, q(u"データ名")), value.text);
            appendChildElement(root, q(u"印刷名")).setAttribute(QStringLiteral("a"), value.text);
            QDomElement cdata = appendChildElement(root, q(u"産地"));
            cdata.appendChild(doc.dom().createCDATASection(value.text));
            root.appendChild(doc.dom().createComment(value.text));
            const QByteArray bytes = doc.toBytes();
            if (encoding != u"UTF-16") {
                EXPECT_EQ(bytes.count('?'), 2) << "a stand-in character beside the declaration's";
            }
            const XmlDocument again = XmlDocument::fromBytes(bytes, QString(), QStringLiteral("a.Z01"));
            EXPECT_EQ(textAt(again, {u"データ名"}), value.readBack);
            EXPECT_EQ(again.documentElement().firstChildElement(q(u"印刷名")).attribute(QStringLiteral("a")),
                      value.readBack);
            EXPECT_EQ(textAt(again, {u"産地"}), value.readBack);
            EXPECT_EQ(again.documentElement().lastChild().toComment().data(), value.readBack);
            EXPECT_EQ(again.toBytes(), bytes);
        }
    }
}

// A blank that a file writes as a reference beside a comment or between child elements
// is text, not indentation: written again it reads back as it was read, in every
// encoding, also when the set that holds it is read in part and another set is saved.
// Files without such text are written as before.
TEST(XmlDocumentSave, BlanksWrittenAsReferencesReadBackAfterSaving)
{
    struct Case {
        const char16_t *xml;     // the root's content
        const char16_t *text;    // of its first child element
        const char16_t *written; // as the writer writes that child
    };
    const Case cases[] = {
        {u"<v>&#32;<!--c--></v>", u" ", u"<v>&#32;<!--c--></v>"},
        {u"<v><!--c-->&#9;</v>", u"\t", u"<v><!--c-->&#9;</v>"},
        {u"<v>&#10;<!--c-->&#32;</v>", u"\n ", u"<v>&#10;<!--c--> </v>"},
        {u"<v>&#32; <!--c--><w/></v>", u"  ", u"<v>&#32; <!--c--><w/></v>"},
        {u"<v><w/>&#32;<x/></v>", u" ", u"<v><w/>&#32;<x/></v>"},
        {u"<v><w>1</w>&#x20;&#9;<x>2</x></v>", u" \t", u"<v><w>1</w>&#32;\t<x>2</x></v>"},
        {u"<v>&#32;<![CDATA[x]]><!--c--></v>", u" x", u"<v> <![CDATA[x]]><!--c--></v>"},
        {u"<v>x<!--c--> </v>", u"x ", u"<v>x<!--c--> </v>"},
        {u"<v>\t<!--c-->\t</v>", u"", u"<v>\r\n      <!--c-->\r\n    </v>"},
    };
    for (const QString &encoding : {QStringLiteral("UTF-16"), QStringLiteral("UTF-8"), QStringLiteral("Shift_JIS")}) {
        for (const Case &c : cases) {
            SCOPED_TRACE((encoding + u' ' + q(c.xml)).toStdString());
            const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n<r><s>%2<d>1</d></s>"
                                                "<s><d>2</d></s></r>\r\n")
                                     .arg(encoding, q(c.xml));
            const QByteArray bytes = bytesIn(encoding, text);
            const XmlDocument doc = XmlDocument::fromBytes(bytes);
            const QDomElement v = doc.documentElement().firstChildElement().firstChildElement();
            EXPECT_EQ(elementText(v), q(c.text));
            const QByteArray written = doc.toBytes();
            EXPECT_TRUE(textIn(encoding, written).contains(q(c.written))) << textIn(encoding, written).toStdString();
            const XmlDocument again = XmlDocument::fromBytes(written);
            EXPECT_EQ(again.dom().toString(-1), doc.dom().toString(-1));
            EXPECT_EQ(again.toBytes(), written);

            // The first set read in part and left untouched while the second is changed.
            XmlDocument inPart = XmlDocument::fromBytes(
                bytes, QString(), QString(), zv::platform::PartialReading{QStringLiteral("s"), QStringLiteral("d")});
            const QDomElement second = inPart.readWhole(inPart.documentElement().lastChildElement());
            setElementText(second.firstChildElement(), QStringLiteral("3"));
            const XmlDocument saved = XmlDocument::fromBytes(inPart.toBytes());
            EXPECT_EQ(elementText(saved.documentElement().firstChildElement().firstChildElement()), q(c.text));
        }
    }
}

// An encoding name with a character beyond ASCII is no name the program reads or
// writes; the refusal shows it as the file writes it.
TEST(XmlDocumentLoad, RefusesAnEncodingNameBeyondAsciiShowingItAsWritten)
{
    struct Case {
        QByteArray bytes;
        const char16_t *name;
    };
    const Case cases[] = {
        {QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\xC2\xA0\"?><a/>"), u"UTF-8\u00A0"},
        {QByteArray("<?xml version=\"1.0\" encoding=\"\xE3\x80\x80UTF-8\"?><a/>"), u"\u3000UTF-8"},
        {QByteArray("<?xml version=\"1.0\" encoding=\"\x82\x72\x82\x69\x82\x68\x82\x72\"?><a/>"), u"ＳＪＩＳ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(q(c.name).toStdString());
        try {
            XmlDocument::fromBytes(c.bytes, QString(), QStringLiteral("a.xml"));
            ADD_FAILURE() << "read";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), q(u"「a.xml」の文字コード「%1」には対応していません。").arg(q(c.name)));
        }
        EXPECT_THROW(XmlDocument(q(c.name)), Error) << "a document cannot be written under that name";
    }
}

// A file updated in place keeps its declaration and its encoding.
TEST(XmlDocumentSave, UpdatedFileKeepsItsDeclarationAndEncoding)
{
    TempDataFolder dir;
    const QString path = dir.filePath(QStringLiteral("std.K01"));
    ASSERT_TRUE(writeBytes(path, readBytes(fixturePath(QStringLiteral("xml/standard-sjis.K01")))));

    XmlDocument doc = XmlDocument::load(path, q(u"粒度規格"));
    setElementText(doc.documentElement().firstChildElement(q(u"規格名")), q(u"新\u301C～"));
    doc.save(path);

    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"));
    EXPECT_TRUE(bytes.contains("\x90\x56&#12316;\x81\x60")); // 新〜～
    const XmlDocument again = XmlDocument::load(path);
    EXPECT_EQ(again.encoding(), QStringLiteral("Shift_JIS"));
    EXPECT_EQ(textAt(again, {u"規格名"}), q(u"新\u301C～"));
    EXPECT_EQ(textAt(again, {u"規格値", u"F13.2"}), QStringLiteral("95_100"));
}

TEST(XmlDocumentSave, FailureToWriteIsReported)
{
    TempDataFolder dir;
    XmlDocument doc;
    appendChildElement(doc.dom(), QStringLiteral("r"));
    EXPECT_THROW(doc.save(dir.filePath(QStringLiteral("no-such-folder/a.K04"))), Error);
    EXPECT_THROW(XmlDocument(QStringLiteral("EUC-JP")), Error);
}

TEST(XmlElements, TextIsReplacedAndChildElementsKept)
{
    XmlDocument doc;
    QDomElement root = appendChildElement(doc.dom(), QStringLiteral("r"));
    QDomElement a = appendChildElement(root, QStringLiteral("a"));
    setElementText(a, QStringLiteral("one"));
    setElementText(a, QStringLiteral("two"));
    EXPECT_EQ(elementText(a), QStringLiteral("two"));
    EXPECT_EQ(a.childNodes().count(), 1);
    setElementText(a, QString());
    EXPECT_TRUE(a.firstChild().isNull());
    EXPECT_EQ(elementText(QDomElement()), QString());

    appendChildElement(root, QStringLiteral("b"));
    root.removeChild(a);
    EXPECT_EQ(root.firstChildElement().tagName(), QStringLiteral("b"));
}

} // namespace
