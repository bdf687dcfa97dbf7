#include "document/designfilerepair.h"
#include "document/designrecord.h"

#include "harness/testenv.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/textfile.h"
#include "platform/xmldocument.h"

#include <gtest/gtest.h>

namespace {

using zv::document::CheckData;
using zv::platform::XmlDocument;
using zv::testing::readBytes;
using zv::testing::writeBytes;

QByteArray cp932(const QString &text)
{
    return zv::platform::encodeCp932(text);
}

QByteArray utf16WithMark(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes;
}

// A legacy design file whose element names hold full-width letters and digits, one of
// them in a tag that runs over a line end, with the same characters in element text,
// a comment and a CDATA section.
const QString kLegacyBody =
    QStringLiteral("<排水性混合物配合設計書>\r\n"
                   "  <配合データ>\r\n"
                   "    <骨材名><Ｋ１>Ｋ１砕石</Ｋ１><Ｋ１２\r\n"
                   "    >砂</Ｋ１２></骨材名>\r\n"
                   "    <配合Ａ><骨材配合率><Ｋ１>55</Ｋ１></骨材配合率><合成粒度/></配合Ａ>\r\n"
                   "    <配合Ｂ><骨材配合率/><合成粒度/></配合Ｂ>\r\n"
                   "    <配合Ｃ><骨材配合率/><合成粒度/></配合Ｃ>\r\n"
                   "    <!-- <Ｋ１> -->\r\n"
                   "    <合成粒度備考><![CDATA[<Ｆ２．３６>]]></合成粒度備考>\r\n"
                   "    <ダレ試験１><グラフ座標Ｘ１>12.5</グラフ座標Ｘ１></ダレ試験１>\r\n"
                   "  </配合データ>\r\n"
                   "</排水性混合物配合設計書>\r\n");
const QString kRepairedBody = QStringLiteral("<排水性混合物配合設計書>\r\n"
                                             "  <配合データ>\r\n"
                                             "    <骨材名><K1>Ｋ１砕石</K1><K12\r\n"
                                             "    >砂</K12></骨材名>\r\n"
                                             "    <配合A><骨材配合率><K1>55</K1></骨材配合率><合成粒度/></配合A>\r\n"
                                             "    <配合B><骨材配合率/><合成粒度/></配合B>\r\n"
                                             "    <配合C><骨材配合率/><合成粒度/></配合C>\r\n"
                                             "    <!-- <Ｋ１> -->\r\n"
                                             "    <合成粒度備考><![CDATA[<Ｆ２．３６>]]></合成粒度備考>\r\n"
                                             "    <ダレ試験1><グラフ座標X1>12.5</グラフ座標X1></ダレ試験1>\r\n"
                                             "  </配合データ>\r\n"
                                             "</排水性混合物配合設計書>\r\n");

zv::document::TIHaigoSekkei loadRecord(const QString &path)
{
    const XmlDocument doc = XmlDocument::load(path, QStringLiteral("排水性混合物配合設計書"));
    zv::document::TIHaigoSekkei rec;
    zv::document::HaigoDataLoadFromXML(rec, doc.documentElement().firstChildElement(QStringLiteral("配合データ")));
    return rec;
}

TEST(DesignFileRepairTest, LegacyCodePageFileGetsAsciiElementNames)
{
    zv::testing::TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("旧設計.KGoz"));
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n");
    ASSERT_TRUE(writeBytes(path, cp932(declaration + kLegacyBody)));

    EXPECT_TRUE(CheckData(path));
    // Only tag names changed; text, the comment and the CDATA section kept their
    // full-width characters, and the file stayed in its code page.
    EXPECT_EQ(readBytes(path), cp932(declaration + kRepairedBody));

    const zv::document::TIHaigoSekkei rec = loadRecord(path);
    EXPECT_EQ(rec.KotsuzaiName[0], QStringLiteral("Ｋ１砕石"));
    EXPECT_EQ(rec.KotsuzaiName[11], QStringLiteral("砂"));
    EXPECT_EQ(rec.KotsuzaiHaigoritsu[0][0], QStringLiteral("55"));
    EXPECT_EQ(rec.KotuzaiHaigobikou, QStringLiteral("<Ｆ２．３６>"));
    EXPECT_EQ(rec.DareSiken[0].GraphPosX[0], 12.5);

    // A repaired file needs nothing more.
    EXPECT_FALSE(CheckData(path));
}

TEST(DesignFileRepairTest, Utf16FileStaysUtf16WithEveryCharacter)
{
    // "𠮷" and "♫" are not in the code page: rewriting in it would lose them.
    zv::testing::TempDataFolder folder;
    const QString path = folder.filePath(QStringLiteral("設計.KGoz"));
    const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n"
                       "<排水性混合物配合設計書><配合データ>"
                       "<透水試験><試験者>𠮷田♫</試験者><データ２><Ｋ１５>0.01</Ｋ１５></データ２></透水試験>"
                       "</配合データ></排水性混合物配合設計書>\r\n");
    ASSERT_TRUE(writeBytes(path, utf16WithMark(text)));

    EXPECT_TRUE(CheckData(path));
    QString expected = text;
    expected.replace(QStringLiteral("データ２"), QStringLiteral("データ2"));
    expected.replace(QStringLiteral("Ｋ１５"), QStringLiteral("K15"));
    EXPECT_EQ(readBytes(path), utf16WithMark(expected));

    const zv::document::TIHaigoSekkei rec = loadRecord(path);
    EXPECT_EQ(rec.TousuiSiken.Sikensya, QStringLiteral("𠮷田♫"));
    EXPECT_EQ(rec.TousuiSiken.K15[1], QStringLiteral("0.01"));
}

TEST(DesignFileRepairTest, FilesWithoutFullWidthNamesAreNotTouched)
{
    zv::testing::TempDataFolder folder;
    struct Case {
        const char *label;
        QByteArray bytes;
    };
    QByteArray bareUtf16 = utf16WithMark(QStringLiteral("<設計><Ｋ１>x</Ｋ１></設計>")).mid(2);
    const Case cases[] = {
        // Full-width characters in text only; line feeds alone would become CR LF if the
        // file were written again.
        {"text only", cp932(QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<設計>\n"
                                           "  <K1>Ｋ１２３</K1>\n</設計>"))},
        // UTF-16 without a byte-order mark is not code page text: the XML reader knows it.
        {"UTF-16 without mark", bareUtf16},
        // Never written by an older version, and not code page text either.
        {"UTF-8 without mark",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><設計><Ｋ１>髙</Ｋ１></設計>").toUtf8()},
        {"empty", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = folder.filePath(QStringLiteral("x.KGoz"));
        ASSERT_TRUE(writeBytes(path, c.bytes));
        EXPECT_FALSE(CheckData(path));
        EXPECT_EQ(readBytes(path), c.bytes);
    }
}

TEST(DesignFileRepairTest, MissingOrUnreadableFileIsAnError)
{
    zv::testing::TempDataFolder folder;
    EXPECT_THROW(CheckData(folder.filePath(QStringLiteral("none.KGoz"))), zv::platform::Error);
    const QString broken = folder.filePath(QStringLiteral("broken.KGoz"));
    ASSERT_TRUE(writeBytes(broken, QByteArray("<a>\x81</a>")));
    EXPECT_THROW(CheckData(broken), zv::platform::Error);
    EXPECT_EQ(readBytes(broken), QByteArray("<a>\x81</a>"));
}

} // namespace
