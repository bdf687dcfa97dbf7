#include "platform/xmldocument.h"

#include <QHashSeed>

#include <gtest/gtest.h>

namespace {

using zv::platform::appendChildElement;
using zv::platform::PartialReading;
using zv::platform::XmlDocument;

// Gives the process a hash seed of its own for the time of a test, as another program
// run has, and leaves it with a new random one.
class HashSeeds : public ::testing::Test {
protected:
    ~HashSeeds() override { QHashSeed::resetRandomGlobalSeed(); }
    static void nextProgramRun() { QHashSeed::resetRandomGlobalSeed(); }
};

QByteArray utf16Bytes(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

QString textOf(const QByteArray &utf16)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData() + 2), (utf16.size() - 2) / 2);
}

// ` name="value"` for `count` attributes, their names in another order than by name.
QString attributes(const QString &stem, int count)
{
    QString out;
    for (int k = 0; k < count; ++k)
        out += QStringLiteral(" %1%2=\"%3\"").arg(stem).arg(k * 37 % count).arg(k);
    return out;
}

// Elements with many attributes, set in another order than their names': the document
// written, read and written again, each time with another hash seed (the tree keeps
// attributes in a hash), gives the same bytes in every encoding.
TEST_F(HashSeeds, ManyAttributesAreWrittenInOneOrderInEveryProgramRun)
{
    for (const QString &encoding : {QStringLiteral("UTF-16"), QStringLiteral("UTF-8"), QStringLiteral("Shift_JIS")}) {
        SCOPED_TRACE(encoding.toStdString());
        QHashSeed::setDeterministicGlobalSeed();
        XmlDocument doc(encoding);
        QDomElement root = appendChildElement(doc.dom(), QStringLiteral("r"));
        QDomElement e = appendChildElement(root, QStringLiteral("e"));
        for (int k = 0; k < 64; ++k)
            e.setAttribute(QStringLiteral("a%1").arg(k * 37 % 64), QString::number(k));
        QDomElement f = appendChildElement(root, QString::fromUtf16(u"要素"));
        for (int k = 63; k >= 0; --k)
            f.setAttribute(QString::fromUtf16(u"属性") + QString::number(k), QStringLiteral("v&\t%1").arg(k));
        const QByteArray first = doc.toBytes();

        for (int run = 0; run < 5; ++run) {
            nextProgramRun();
            const XmlDocument again = XmlDocument::fromBytes(first);
            ASSERT_EQ(again.documentElement().firstChildElement().attributes().count(), 64);
            EXPECT_EQ(again.toBytes(), first) << "run " << run;
            nextProgramRun();
            EXPECT_EQ(doc.toBytes(), first) << "the first tree in run " << run;
        }
    }
}

// Attributes are written in the order the file gave them, by either reader, also in a
// dated set that is not read in part (one read in part is written from its text);
// attributes set in the tree after reading, and those of an element made in it, follow
// in the order of their names.
TEST_F(HashSeeds, AttributesAreWrittenInTheOrderTheyWereRead)
{
    const QString body = QStringLiteral("<r%1>\r\n  <e%2/>\r\n  <s>\r\n    <d>1</d>\r\n    <v%3>x</v>\r\n  </s>\r\n"
                                        "  <s>\r\n    <d>2</d>\r\n  </s>\r\n</r>\r\n")
                             .arg(attributes(QStringLiteral("r"), 3), attributes(QStringLiteral("a"), 64),
                                  attributes(QStringLiteral("v"), 20));
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n");
    const QByteArray file = utf16Bytes(declaration + body);
    struct Case {
        const char *what;
        QByteArray bytes;
        bool inPart;
    };
    const Case cases[] = {
        {"quick reader", file, false},
        {"full reader", utf16Bytes(declaration + QStringLiteral("<!DOCTYPE r>\r\n") + body), false},
        {"sets read in part", file, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int run = 0; run < 3; ++run) {
            nextProgramRun();
            XmlDocument doc = c.inPart
                                  ? XmlDocument::fromBytes(c.bytes, QString(), QString(),
                                                           PartialReading{QStringLiteral("s"), QStringLiteral("d")})
                                  : XmlDocument::fromBytes(c.bytes);
            EXPECT_EQ(doc.hasPartlyRead(), c.inPart);
            nextProgramRun();
            EXPECT_EQ(textOf(doc.toBytes()).toStdString(), textOf(file).toStdString());

            QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("e"));
            e.setAttribute(QStringLiteral("b"), QStringLiteral("new"));
            e.setAttribute(QStringLiteral("a5"), QStringLiteral("changed"));
            e.setAttribute(QStringLiteral("a"), QStringLiteral("new"));
            QDomElement made = appendChildElement(doc.documentElement(), QStringLiteral("m"));
            made.setAttribute(QStringLiteral("z"), QStringLiteral("1"));
            made.setAttribute(QStringLiteral("y"), QStringLiteral("2"));
            const QString written = textOf(doc.toBytes());
            QString expectedE = QStringLiteral("<e");
            for (int k = 0; k < 64; ++k) {
                const int name = k * 37 % 64;
                expectedE += QStringLiteral(" a%1=\"%2\"")
                                 .arg(name)
                                 .arg(name == 5 ? QStringLiteral("changed") : QString::number(k));
            }
            expectedE += QStringLiteral(" a=\"new\" b=\"new\"/>");
            EXPECT_TRUE(written.contains(expectedE)) << written.toStdString();
            EXPECT_TRUE(written.contains(QStringLiteral("<m y=\"2\" z=\"1\"/>"))) << written.toStdString();
        }
    }
}

} // namespace
