#include "document/remarks.h"

#include <gtest/gtest.h>

namespace {

using zv::document::MemoLines;
using zv::document::MemoPlainText;
using zv::document::RemarkLines;
using zv::document::RemarkText;

// A stored remark, the lines a memo shows for it, and the remark those lines store.
TEST(Remarks, LinesOfARemarkAndStoredAgain)
{
    const struct {
        QString remark;
        QStringList lines;
        QString storedAgain;
    } cases[] = {
        {QString(), {}, QString()},
        {QStringLiteral("a\tb\t"), {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\tb\t")},
        {QStringLiteral("a\t\tb\t"), {QStringLiteral("a"), QString(), QStringLiteral("b")}, QStringLiteral("a\t\tb\t")},
        {QStringLiteral("\t"), {QString()}, QStringLiteral("\t")},
        {QStringLiteral("\t\t"), {QString(), QString()}, QStringLiteral("\t\t")},
        {QStringLiteral("a\t\t"), {QStringLiteral("a"), QString()}, QStringLiteral("a\t\t")},
        // Text after the last tab is kept as a line and gets its tab when stored again.
        {QStringLiteral("a\tb"), {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\tb\t")},
        {QStringLiteral("only"), {QStringLiteral("only")}, QStringLiteral("only\t")},
        // A legacy remark held as lines broken by carriage returns, without any tab:
        // CR LF, CR and LF each end one line.
        {QStringLiteral("x\ry\r\nz\nw"),
         {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("w")},
         QStringLiteral("x\ty\tz\tw\t")},
        // Two breaks in a row leave an empty line; a final break ends the last line.
        {QStringLiteral("x\r\ry\r\n"),
         {QStringLiteral("x"), QString(), QStringLiteral("y")},
         QStringLiteral("x\t\ty\t")},
        // Such a text after lines that end with tabs.
        {QStringLiteral("a\tx\r\ny"),
         {QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("y")},
         QStringLiteral("a\tx\ty\t")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remark.toStdString());
        EXPECT_EQ(RemarkLines(c.remark), c.lines);
        EXPECT_EQ(RemarkText(c.lines), c.storedAgain);
        // What is stored again reads back as the same lines.
        EXPECT_EQ(RemarkLines(c.storedAgain), c.lines);
    }
}

// Between memo lines and the text of a multi-line edit box, empty lines included.
TEST(Remarks, MemoTextAndBack)
{
    const struct {
        QString typed;
        QStringList lines;
    } typed[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\n\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\n"), {QString()}},
        {QStringLiteral("a\r\nb\rc\n"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
    };
    for (const auto &c : typed) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(MemoLines(c.typed), c.lines);
    }

    const QStringList shown[] = {
        {},
        {QString()},
        {QStringLiteral("a"), QString()},
        {QString(), QStringLiteral("b")},
        {QStringLiteral("一行目"), QString(), QStringLiteral("三行目")},
    };
    for (const QStringList &lines : shown) {
        SCOPED_TRACE(lines.join(u'|').toStdString());
        EXPECT_EQ(MemoLines(MemoPlainText(lines)), lines);
    }
    EXPECT_EQ(MemoPlainText({QStringLiteral("a"), QString()}), QStringLiteral("a\n\n"));
    EXPECT_EQ(MemoPlainText({}), QString());
}

} // namespace
