#include "platform/filenames.h"

#include "harness/testenv.h"
#include "platform/error.h"
#include "platform/xmldocument.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using zv::platform::isSafeFileNameComponent;
using namespace zv::platform;

TEST(FileNameComponent, RefusesNamesThatWouldLeaveTheFolder)
{
    const char16_t *refused[] = {u"",        u".",        u"..",         u"a/b",       u"a\\b",  u"c:x",       u"a*",
                                 u"a?",      u"a\"b",     u"<a",         u"a>",        u"a|b",   u"tab\there", u"nl\n",
                                 u"del\x7f", u"c1\u0080", u"nel\u0085x", u"csi\u009b", u"\u009f"};
    for (const char16_t *n : refused)
        EXPECT_FALSE(isSafeFileNameComponent(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();
}

TEST(FileNameComponent, AcceptsOrdinaryJapaneseNames)
{
    const char16_t *accepted[] = {u"排水性13mm", u"...a", u"a.b", u"ｱｽﾌｧﾙﾄ", u"R5年度 配合",
                                  // Latin-1 letters and signs next to the C1 controls stay valid.
                                  u"\u00a0nbsp", u"caf\u00e9", u"\u00a9"};
    for (const char16_t *n : accepted)
        EXPECT_TRUE(isSafeFileNameComponent(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();
}

// A name fits when the stored file's longest work file ("<name>.KGoz.lock.rmlock") has at
// most 255 bytes in UTF-8: 238 bytes of name with ".KGoz", 79 Japanese characters (three
// bytes each) or 238 half-width ones.  At the limit the file and its work files can be
// made on the file system; one byte more is refused with how long the name may be.
TEST(FileNameComponent, LengthInBytesOfTheStoredName)
{
    const QString ext = QStringLiteral(".KGoz");
    EXPECT_EQ(maxFileNameStemBytes(ext), 238);
    EXPECT_EQ(maxFileNameStemBytes(QStringLiteral(".K01")), 239);
    struct Case {
        QString name;
        bool fits;
    };
    const Case cases[] = {
        {QString(238, u'a'), true},
        {QString(239, u'a'), false},
        {QString(79, u'配'), true},                         // 237 bytes
        {QString(80, u'配'), false},                        // 240 bytes
        {QString(79, u'配') + u'a', true},                  // 238 bytes
        {QString(79, u'配') + QStringLiteral("ab"), false}, // 239 bytes
        {QString(79, u'ｱ') + u'a', true},                   // half-width kana take three bytes too
        {QString(80, u'ｱ'), false},
    };
    zv::testing::TempDataFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(fitsFileNameLength(c.name, ext), c.fits);
        if (c.fits) {
            EXPECT_NO_THROW(checkStoredFileName(c.name, ext));
            // The longest work file of the name can be made.
            QFile work(folder.filePath(c.name + ext + QStringLiteral(".lock.rmlock")));
            EXPECT_TRUE(work.open(QIODevice::WriteOnly)) << work.errorString().toStdString();
            work.close();
            work.remove();
        } else {
            try {
                checkStoredFileName(c.name, ext);
                ADD_FAILURE() << "not refused";
            } catch (const Error &e) {
                EXPECT_TRUE(
                    e.message().contains(QStringLiteral("が長すぎるため、ファイル名に使えません。\n"
                                                        "名前は全角文字なら79文字まで、半角英数字なら238文字までに"
                                                        "してください。")))
                    << e.message().toStdString();
            }
        }
    }
    // A name that cannot be a file name at all is told so first.
    try {
        checkStoredFileName(QString(300, u'/'), ext);
        ADD_FAILURE() << "not refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), unsafeFileNameMessage(QString(300, u'/')));
    }
}

// A name or file name holding "%" and a digit is shown as it is in the messages that
// name it, not taken for a place of the message's own numbers.
TEST(FileNameComponent, MessagesShowNamesWithPercentSignsAsTheyAre)
{
    const QString name = QStringLiteral("50%2off") + QString(240, u'a');
    EXPECT_EQ(tooLongFileNameMessage(name, QStringLiteral(".KGoz")),
              QStringLiteral("名前「50%2offaaaaaaaaaaaaa…」が長すぎるため、ファイル名に使えません。\n"
                             "名前は全角文字なら79文字まで、半角英数字なら238文字までにしてください。"));

    for (const QString &source : {QStringLiteral("50%2off.K03"), QStringLiteral("%1%2%3.K03")}) {
        SCOPED_TRACE(source.toStdString());
        try {
            XmlDocument::fromBytes("<a><b></a>", QString(), source);
            ADD_FAILURE() << "not refused";
        } catch (const Error &e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("「%1」はXML文書として正しくありません（1行目、").arg(source)))
                << e.message().toStdString();
        }
    }
}

} // namespace
