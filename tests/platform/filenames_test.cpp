#include "platform/filenames.h"

#include <gtest/gtest.h>

namespace {

using zv::platform::isSafeFileNameComponent;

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

} // namespace
