#include "platform/filenames.h"

#include <gtest/gtest.h>

namespace {

using zv::platform::isSafeFileNameComponent;

TEST(FileNameComponent, RefusesNamesThatWouldLeaveTheFolder)
{
    const char16_t *refused[] = {u"",     u".",  u"..", u"a/b", u"a\\b",      u"c:x",  u"a*",     u"a?",
                                 u"a\"b", u"<a", u"a>", u"a|b", u"tab\there", u"nl\n", u"del\x7f"};
    for (const char16_t *n : refused)
        EXPECT_FALSE(isSafeFileNameComponent(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();
}

TEST(FileNameComponent, AcceptsOrdinaryJapaneseNames)
{
    const char16_t *accepted[] = {u"排水性13mm", u"...a", u"a.b", u"ｱｽﾌｧﾙﾄ", u"R5年度 配合"};
    for (const char16_t *n : accepted)
        EXPECT_TRUE(isSafeFileNameComponent(QString::fromUtf16(n))) << QString::fromUtf16(n).toStdString();
}

} // namespace
