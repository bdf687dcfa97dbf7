#include "platform/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// Every face the program may ask for must land on an installed Japanese face that
// draws the report's title, unit signs, circled numbers and half-width katakana.
TEST(FontSubstitution, WindowsNamesResolveToJapaneseFacesWithTheNeededGlyphs)
{
    const QString sample = QStringLiteral("排水性混合物配合設計書㎝①ｱｲｳｴｵﾊﾟﾋﾞ");
    const QStringList names{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝"),
                            QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Tahoma")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFont font(name);
        font.setPointSize(12);
        const QString family = QFontInfo(font).family();
        EXPECT_TRUE(family.startsWith(QStringLiteral("IPA"))) << family.toStdString();
        const QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        for (const QChar c : sample)
            EXPECT_TRUE(raw.supportsCharacter(c)) << QString(c).toStdString();
    }
}

TEST(FontSubstitution, MinchoNamesResolveToMincho)
{
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ 明朝"))).family(), zv::platform::kMinchoFamily);
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family(), zv::platform::kGothicFamily);
}

} // namespace
