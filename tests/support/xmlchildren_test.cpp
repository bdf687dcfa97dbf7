/*
 * Checks the helpers that find, add and read child elements, and the sieve names that serve as
 * element names. Each test builds a document through NeedChildNode, which returns an existing
 * child or appends a new one, and fills it with AddChildText. Two tests then write the document to
 * bytes and parse it again, so what they check has passed through the serialised form.
 */
#include "support/sievetable.h"
#include "support/xmlchildren.h"

#include "platform/error.h"
#include "platform/xmldocument.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using zv::platform::XmlDocument;
using zv::support::AddChildText;
using zv::support::FuruiCount;
using zv::support::GetChildText;
using zv::support::GetFuruiIndex;
using zv::support::GetFuruiName;
using zv::support::NeedChildNode;

TEST(XmlChildren, NeedChildNodeAddsOnlyOnce)
{
    XmlDocument doc;
    const QDomElement root = NeedChildNode(doc.dom(), QStringLiteral("試験者"));
    EXPECT_EQ(NeedChildNode(doc.dom(), QStringLiteral("試験者")), root);
    const QDomElement name = NeedChildNode(root, QStringLiteral("氏名"));
    EXPECT_EQ(NeedChildNode(root, QStringLiteral("氏名")), name);
    EXPECT_EQ(root.childNodes().count(), 1);
    // A document holds a single root element, so asking it for a second name throws instead of
    // adding one.
    EXPECT_THROW(NeedChildNode(doc.dom(), QStringLiteral("粒度規格")), zv::platform::Error);
}

TEST(XmlChildren, ChildTexts)
{
    XmlDocument doc;
    QDomElement root = NeedChildNode(doc.dom(), QStringLiteral("r"));
    AddChildText(root, QStringLiteral("a"), QStringLiteral("1"));
    AddChildText(root, QStringLiteral("a"), QStringLiteral("2")); // appended, not replaced
    AddChildText(root, QStringLiteral("empty"), QString());
    AddChildText(root, QStringLiteral("remark"), QStringLiteral("x\t\t"));

    EXPECT_EQ(root.elementsByTagName(QStringLiteral("a")).count(), 2);
    // With two children of the same name, the first one is read.
    EXPECT_EQ(GetChildText(root, QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(GetChildText(root, QStringLiteral("empty")), QString());
    EXPECT_EQ(GetChildText(root, QStringLiteral("missing")), QString());
    EXPECT_EQ(GetChildText(QDomElement(), QStringLiteral("a")), QString());
    // A null parent gives a null element, with nothing created and nothing thrown.
    EXPECT_TRUE(NeedChildNode(QDomElement(), QStringLiteral("a")).isNull());
    // A missing parent read through NeedChildNode reads as empty.
    EXPECT_EQ(GetChildText(NeedChildNode(root, QStringLiteral("group")), QStringLiteral("a")), QString());
    // The read just above was not free of effects: it appended an empty "group" element to root.
    EXPECT_EQ(root.lastChildElement().tagName(), QStringLiteral("group"));

    const XmlDocument again = XmlDocument::fromBytes(doc.toBytes());
    EXPECT_EQ(GetChildText(again.documentElement(), QStringLiteral("remark")), QStringLiteral("x\t\t"));
}

// Gradation elements named after the sieve labels, written as a Shift_JIS file and read
// back by name, land on the same sieves.
TEST(XmlChildren, GradationElementsRoundTripThroughAShiftJisFile)
{
    XmlDocument doc(QStringLiteral("Shift_JIS"));
    QDomElement limits = NeedChildNode(NeedChildNode(doc.dom(), QStringLiteral("粒度規格")), QStringLiteral("規格値"));
    // Sieve numbers start at 1, and each limit differs so that a swap shows: sieve 3 gets
    // "15_100".
    for (int i = 1; i <= FuruiCount; ++i)
        AddChildText(limits, QLatin1Char('F') + GetFuruiName(i), QString::number(i * 5) + QStringLiteral("_100"));

    const XmlDocument again = XmlDocument::fromBytes(doc.toBytes(), QStringLiteral("粒度規格"));
    // Starts as empty texts, so a sieve whose element is lost, or lands on another sieve, fails
    // the last loop.
    QStringList values(FuruiCount);
    const QDomElement read = NeedChildNode(again.documentElement(), QStringLiteral("規格値"));
    for (const QDomElement &child : zv::platform::childElements(read)) {
        const std::optional<int> s = GetFuruiIndex(child.tagName());
        // Stops the test before an empty optional is dereferenced; the index counts from 1, hence
        // the minus one below.
        ASSERT_TRUE(s.has_value()) << child.tagName().toStdString();
        values[*s - 1] = zv::platform::elementText(child);
    }
    for (int i = 1; i <= FuruiCount; ++i)
        EXPECT_EQ(values[i - 1], QString::number(i * 5) + QStringLiteral("_100")) << i;
}

} // namespace
