#include "support/typednumbers.h"

#include "platform/stringgrid.h"

#include <gtest/gtest.h>

namespace {

using namespace zv::support;

// A comma is taken only between groups of three digits of the whole part; the number
// then reads without it.  Any other comma (one typed for a decimal point above all)
// makes the text refused, and the text stays as it is.
TEST(TypedNumber, CommaOnlyBetweenGroupsOfThreeDigits)
{
    struct Case {
        const char *text;
        bool taken;
        const char *plain; // WithoutThousandsCommas
    };
    const Case cases[] = {
        {"1319.9", true, "1319.9"},            // no comma: not this reader's business
        {"", true, ""},                        //
        {"abc", true, "abc"},                  //
        {"1,319.9", true, "1319.9"},           //
        {"1,234,567", true, "1234567"},        //
        {"-12,345.25", true, "-12345.25"},     //
        {"+999,000", true, "+999000"},         //
        {" 1,000 ", true, " 1000 "},           // blanks around
        {"1,000.", true, "1000."},             //
        {"1319,9", false, "1319,9"},           // the decimal comma
        {"0,5", false, "0,5"},                 //
        {"1,5", false, "1,5"},                 //
        {"1,3199", false, "1,3199"},           // a group of four
        {"1,31", false, "1,31"},               // a group of two
        {"1234,567", false, "1234,567"},       // a leading group of four
        {",123", false, ",123"},               //
        {"1,", false, "1,"},                   //
        {"1,,234", false, "1,,234"},           //
        {"1,234,5", false, "1,234,5"},         //
        {"1.234,5", false, "1.234,5"},         // a comma in the decimal part
        {"1,234.567,8", false, "1,234.567,8"}, //
        {"1,234 g", false, "1,234 g"},         // nothing after the number
        {"1, 234", false, "1, 234"},           //
        {"-,123", false, "-,123"},             //
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommasGroupThousands(text), c.taken);
        EXPECT_EQ(WithoutThousandsCommas(text), QString::fromLatin1(c.plain));
        EXPECT_EQ(MisplacedCommaMessage(text, QStringLiteral("②容器+試料（1行目）")).isEmpty(), c.taken);
    }
    EXPECT_EQ(
        MisplacedCommaMessage(QStringLiteral("1319,9"), QStringLiteral("②容器+試料（1行目）")),
        QStringLiteral("②容器+試料（1行目）に入力された「1319,9」は数値として読めないため、入力を取り消しました。\n"
                       "カンマ「,」は3桁ごとの区切り（1,319.9 など）にだけ使えます。"
                       "小数点は「.」で入力してください。"));
}

// Each side of a range is taken on its own; a refused text stays as it was.
TEST(TypedNumber, RangeSidesAreTakenEachOnItsOwn)
{
    struct Case {
        const char *text;
        const char *taken; // nullptr: refused
    };
    const Case cases[] = {
        {"1,200_1,300", "1200_1300"}, //
        {"1,200_", "1200_"},          //
        {"_1,300.5", "_1300.5"},      //
        {"4.5_5.5", "4.5_5.5"},       //
        {"1,319.9", "1319.9"},        //
        {"abc", "abc"},               // no comma: not this reader's business
        {"1,200_1300,5", nullptr},    //
        {"4,5_5,5", nullptr},         //
        {"1319,9", nullptr},          //
        {"1,2_", nullptr},            //
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(TakeTypedNumber(text), c.taken != nullptr);
        EXPECT_EQ(text, QString::fromLatin1(c.taken ? c.taken : c.text));
    }
}

// The grid hook: a typed or pasted text with a misplaced comma is refused with the
// message naming the cell, and the cell keeps its value; a thousands-grouped text is
// stored without its commas; the text cells take any text as typed.
TEST(TypedNumber, GridRefusesMisplacedCommasNamingTheCell)
{
    zv::platform::StringGrid grid(3, 3);
    grid.setEditable(true);
    CheckTypedNumbers(
        grid, [](int col, int row) { return QStringLiteral("列%1の%2行目").arg(col).arg(row); },
        [](int col, int) { return col == 0; });
    QStringList refused;
    QObject::connect(&grid, &zv::platform::StringGrid::inputRefused,
                     [&](int, int, const QString &message) { refused << message; });
    grid.setCell(1, 1, QStringLiteral("500"));
    EXPECT_FALSE(grid.setData(grid.index(1, 1), QStringLiteral("1319,9")));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("500"));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].startsWith(QStringLiteral("列1の1行目に入力された「1319,9」"))) << refused[0].toStdString();

    EXPECT_TRUE(grid.setData(grid.index(1, 1), QStringLiteral("1,319.9")));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("1319.9"));

    grid.setCurrentCell(1, 1);
    grid.pasteText(QStringLiteral("12,5\t7\r\n8\t2,000"));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("1319.9"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("7"));
    EXPECT_EQ(grid.cell(1, 2), QStringLiteral("8"));
    EXPECT_EQ(grid.cell(2, 2), QStringLiteral("2000"));
    EXPECT_EQ(refused.size(), 2);

    // A text cell keeps what is typed, commas and all.
    grid.setFixedCols(0);
    EXPECT_TRUE(grid.setData(grid.index(2, 0), QStringLiteral("No.1,2")));
    EXPECT_TRUE(grid.setData(grid.index(1, 0), QStringLiteral("1,000")));
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("No.1,2"));
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("1,000"));
    EXPECT_EQ(refused.size(), 2);
}

} // namespace
