#include "platform/xmldocument.h"

#include <QHashSeed>

#include <gtest/gtest.h>

namespace {

using zv::platform::appendChildElement;
using zv::platform::XmlDocument;

// Gives the process a hash seed of its own for the time of a test, as another program
// run has, and leaves it with a new random one.
class HashSeeds : public ::testing::Test {
protected:
    ~HashSeeds() override { QHashSeed::resetRandomGlobalSeed(); }
    static void nextProgramRun() { QHashSeed::resetRandomGlobalSeed(); }
};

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

} // namespace
