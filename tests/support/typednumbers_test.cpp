#include "support/typednumbers.h"

#include "platform/error.h"
#include "platform/stringgrid.h"

#include <gtest/gtest.h>

namespace {

using namespace zv::support;

// The rule for every typed number, over the texts users type: full-width forms and
// blanks around are taken, a comma only as a thousands separator where the input takes
// one, anything else that is no plain decimal number is refused.
TEST(TypedNumber, OneRuleForEveryTypedText)
{
    struct Case {
        const char *text;
        const char *noCommas;  // Commas::Refused: the text kept, nullptr refused
        const char *thousands; // Commas::Thousands
    };
    const Case cases[] = {
        {"12.5", "12.5", "12.5"},   //
        {" 12.5 ", "12.5", "12.5"}, // blanks around
        {"\u3000"
         "12.5\t",
         "12.5", "12.5"},                      // a full-width blank, a tab
        {"１２．５", "12.5", "12.5"},          // full-width digits and point
        {"５", "5", "5"},                      //
        {"－３．２", "-3.2", "-3.2"},          // full-width minus
        {"−3", "-3", "-3"},                    // the minus sign
        {"＋4", "+4", "+4"},                   //
        {"-12", "-12", "-12"},                 //
        {".5", ".5", ".5"},                    //
        {"5.", "5.", "5."},                    //
        {"", "", ""},                          // no value
        {"   ", "", ""},                       //
        {"1,5", nullptr, nullptr},             // a decimal comma
        {"1319,9", nullptr, nullptr},          //
        {"0,985", nullptr, nullptr},           // a leading group of 0
        {"4,500", nullptr, "4500"},            // only where values reach a thousand
        {"2,650", nullptr, "2650"},            //
        {"150,170", nullptr, "150170"},        //
        {"1,319.9", nullptr, "1319.9"},        //
        {"1,234,567", nullptr, "1234567"},     //
        {"-12,345.25", nullptr, "-12345.25"},  //
        {"１，３１９．９", nullptr, "1319.9"}, // a full-width comma
        {"012,345", nullptr, nullptr},         //
        {"1,3199", nullptr, nullptr},          // a group of four
        {"1,31", nullptr, nullptr},            // a group of two
        {"1234,567", nullptr, nullptr},        // a leading group of four
        {",123", nullptr, nullptr},            //
        {"1,", nullptr, nullptr},              //
        {"1,,234", nullptr, nullptr},          //
        {"1.234,5", nullptr, nullptr},         // a comma in the decimal part
        {"1, 234", nullptr, nullptr},          //
        {"12.5.3", nullptr, nullptr},          // no plain decimal number
        {"12..5", nullptr, nullptr},           //
        {"1e3", nullptr, nullptr},             //
        {"-", nullptr, nullptr},               // no value is left empty
        {".", nullptr, nullptr},               //
        {"+-1", nullptr, nullptr},             //
        {"1 2", nullptr, nullptr},             //
        {"12.5g", nullptr, nullptr},           //
        {"abc", nullptr, nullptr},             //
        {"0x10", nullptr, nullptr},            //
        {"inf", nullptr, nullptr},             //
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        for (const Commas commas : {Commas::Refused, Commas::Thousands}) {
            const char *kept = commas == Commas::Refused ? c.noCommas : c.thousands;
            const TypedNumber r = ReadTypedNumber(text, commas);
            if (!kept) {
                EXPECT_TRUE(r.isRefused());
                EXPECT_EQ(r.text, text);
                EXPECT_FALSE(TypedNumberMessage(text, QStringLiteral("目標空隙率"), commas).isEmpty());
                EXPECT_THROW(TypedNumberOf(text, QStringLiteral("目標空隙率"), commas), zv::platform::Error);
                continue;
            }
            EXPECT_EQ(r.text, QString::fromUtf8(kept));
            EXPECT_TRUE(TypedNumberMessage(text, QStringLiteral("目標空隙率"), commas).isEmpty());
            if (*kept == 0) {
                EXPECT_TRUE(r.isEmpty());
                EXPECT_FALSE(TypedNumberOf(text, QStringLiteral("目標空隙率"), commas).has_value());
                EXPECT_EQ(TypedNumberOr(text, QStringLiteral("目標空隙率"), commas, 7.0), 7.0);
            } else {
                EXPECT_TRUE(r.isNumber());
                EXPECT_DOUBLE_EQ(r.value, QString::fromUtf8(kept).toDouble());
                EXPECT_DOUBLE_EQ(*TypedNumberOf(text, QStringLiteral("目標空隙率"), commas), r.value);
            }
        }
    }
}

// The message names the input and what was typed, and says what to type instead.
TEST(TypedNumber, MessagesNameTheInputAndTheCause)
{
    EXPECT_EQ(
        TypedNumberMessage(QStringLiteral("1319,9"), QStringLiteral("②容器+試料（1行目）"), Commas::Thousands),
        QStringLiteral("②容器+試料（1行目）に入力された「1319,9」は数値として読めないため、入力を取り消しました。\n"
                       "カンマ「,」は3桁ごとの区切り（1,319.9 など）にだけ使えます。"
                       "小数点は「.」で入力してください。"));
    EXPECT_EQ(TypedNumberMessage(QStringLiteral("4,500"), QStringLiteral("設定アス量"), Commas::Refused, false),
              QStringLiteral("設定アス量に入力された「4,500」は数値として読めません。\n"
                             "この欄ではカンマ「,」は使えません。小数点は「.」で入力してください。"));
    EXPECT_EQ(
        TypedNumberMessage(QStringLiteral("12.5.3"), QStringLiteral("精度"), Commas::Refused),
        QStringLiteral("精度に入力された「12.5.3」は数値として読めないため、入力を取り消しました。\n"
                       "数値は数字と小数点「.」で入力してください（12.5 など）。値がないときは空欄にしてください。"));
    // A name holding "%" and a digit is shown as it is.
    EXPECT_TRUE(TypedNumberMessage(QStringLiteral("1e3"), QStringLiteral("50%2off"), Commas::Refused)
                    .startsWith(QStringLiteral("50%2offに入力された「1e3」")));
}

// Readers of stored texts: a comma only between groups of three digits.
TEST(TypedNumber, StoredTextsKeepTheirThousandsCommas)
{
    for (const char *taken : {"1319.9", "", "abc", "1,319.9", " 1,000 ", "0,985", "-12,345"})
        EXPECT_TRUE(CommasGroupThousands(QString::fromLatin1(taken))) << taken;
    for (const char *refused : {"1319,9", "1,5", "1,3199", ",123", "1,234,5", "1.234,5", "1,234 g"})
        EXPECT_FALSE(CommasGroupThousands(QString::fromLatin1(refused))) << refused;
}

// Each side of a range is taken on its own; a refused text stays as it was.
TEST(TypedNumber, RangeSidesAreTakenEachOnItsOwn)
{
    struct Case {
        const char *text;
        const char *taken; // nullptr: refused
    };
    const Case cases[] = {
        {"1,200_1,300", "1200_1300"},       //
        {"1,200_", "1200_"},                //
        {"_1,300.5", "_1300.5"},            //
        {"4.5_5.5", "4.5_5.5"},             //
        {"1,319.9", "1319.9"},              //
        {"１２００_１３００", "1200_1300"}, //
        {"９７＿９９", "97_99"},            // the full-width range mark
        {"abc", nullptr},                   //
        {"4.5_x", nullptr},                 //
        {"1,200_1300,5", nullptr},          //
        {"4,5_5,5", nullptr},               //
        {"1319,9", nullptr},                //
        {"1,2_", nullptr},                  //
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TakeTypedNumber(text, Commas::Thousands), c.taken != nullptr);
        EXPECT_EQ(text, QString::fromUtf8(c.taken ? c.taken : c.text));
    }
}

// A typed range: the number rule for each bound of the one "_" (typed half- or
// full-width), both bounds where a value is drawn from the range, one of them open where
// the range is a limit; "_" alone and a second "_" are never a range.
TEST(TypedNumber, RangesByTheirBounds)
{
    struct Case {
        const char *text;
        Commas commas;
        const char *both; // RangeBounds::Both: the text kept, nullptr refused
        const char *open; // RangeBounds::OneMayBeOpen
    };
    const Case cases[] = {
        {"1.2_1.5", Commas::Refused, "1.2_1.5", "1.2_1.5"},           //
        {"1.5_1.2", Commas::Refused, "1.5_1.2", "1.5_1.2"},           // either order
        {"99", Commas::Refused, "99", "99"},                          // one value
        {"", Commas::Refused, "", ""},                                // no value
        {" ", Commas::Refused, "", ""},                               //
        {"512_3", Commas::Refused, "512_3", "512_3"},                 // a range from 3 to 512
        {"９７＿９９", Commas::Refused, "97_99", "97_99"},            // full-width
        {" 97 _ 99 ", Commas::Refused, "97_99", "97_99"},             // blanks around the bounds
        {"1,200_1,300", Commas::Thousands, "1200_1300", "1200_1300"}, //
        {"_1.5", Commas::Refused, nullptr, "_1.5"},                   // open below
        {"1.2_", Commas::Refused, nullptr, "1.2_"},                   // open above
        {"2.65_", Commas::Refused, nullptr, "2.65_"},                 //
        {"１，２００＿", Commas::Thousands, nullptr, "1200_"},        //
        {"_", Commas::Refused, nullptr, nullptr},                     // no bound at all
        {"＿", Commas::Refused, nullptr, nullptr},                    //
        {"1_2_3", Commas::Refused, nullptr, nullptr},                 // a second mark
        {"1__3", Commas::Refused, nullptr, nullptr},                  //
        {"1.2_1,5", Commas::Refused, nullptr, nullptr},               // a bound the rule refuses
        {"1,2_", Commas::Thousands, nullptr, nullptr},                //
        {"1e3_2e3", Commas::Refused, nullptr, nullptr},               //
        {"97-99", Commas::Refused, nullptr, nullptr},                 //
        {"abc", Commas::Refused, nullptr, nullptr},                   //
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        for (const RangeBounds bounds : {RangeBounds::Both, RangeBounds::OneMayBeOpen}) {
            const char *kept = bounds == RangeBounds::Both ? c.both : c.open;
            const TypedRange r = ReadTypedRange(text, c.commas, bounds);
            QString taken = text;
            EXPECT_EQ(TakeTypedRange(taken, c.commas, bounds), kept != nullptr);
            if (!kept) {
                EXPECT_TRUE(r.isRefused());
                EXPECT_EQ(taken, text);
                EXPECT_FALSE(r.reason.isEmpty());
                EXPECT_THROW(TypedRangeText(text, QStringLiteral("範囲"), c.commas, bounds), zv::platform::Error);
                continue;
            }
            EXPECT_EQ(r.isEmpty(), *kept == 0);
            EXPECT_EQ(r.text, QString::fromUtf8(kept));
            EXPECT_EQ(taken, QString::fromUtf8(kept));
            EXPECT_EQ(TypedRangeText(text, QStringLiteral("範囲"), c.commas, bounds), QString::fromUtf8(kept));
            EXPECT_TRUE(TypedRangeMessage(text, QStringLiteral("範囲"), c.commas, bounds).isEmpty());
        }
    }

    // The message names the input and says what a range of its kind is.
    EXPECT_EQ(TypedRangeMessage(QStringLiteral("1.2_"), QStringLiteral("アス量（1行目）"), Commas::Refused,
                                RangeBounds::Both),
              QStringLiteral("アス量（1行目）に入力された「1.2_」は数値としても範囲としても読めないため、"
                             "入力を取り消しました。\n"
                             "値はこの範囲の中から決めるため、下限と上限の両方が要ります。"
                             "範囲は下限と上限を「_」でつないで（97_99 など）、固定の値は数値一つで（99 など）"
                             "入力してください。値がないときは空欄にしてください。"));
    EXPECT_EQ(TypedRangeMessage(QStringLiteral("1_2_3"), QStringLiteral("規格値"), Commas::Refused,
                                RangeBounds::OneMayBeOpen, false),
              QStringLiteral("規格値に入力された「1_2_3」は数値としても範囲としても読めません。\n"
                             "「_」は範囲の下限と上限の間に一つだけ入力できます。"
                             "範囲は下限と上限を「_」でつないで（95_100 など）入力してください。"
                             "下限だけ、上限だけのときは「95_」「_100」のように片側を空けます。"));
    // A bound the number rule refuses is told why.
    EXPECT_TRUE(
        TypedRangeMessage(QStringLiteral("1319,9_1400"), QStringLiteral("質量"), Commas::Thousands, RangeBounds::Both)
            .endsWith(QStringLiteral("カンマ「,」は3桁ごとの区切り（1,319.9 など）にだけ使えます。"
                                     "小数点は「.」で入力してください。")));
}

// Only range cells take the range mark: a number cell refuses "512_3" (typed for 512.3,
// which a lenient reader takes as 5123 and a strict one as nothing), "2.65_", "_",
// "1_2_3" and "＿" with the number message naming the cell, and keeps what it held; a
// range cell takes a range of its bounds.
TEST(TypedNumber, GridTakesTheRangeMarkInRangeCellsOnly)
{
    zv::platform::StringGrid grid(5, 2);
    grid.setEditable(true);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    const CellKind kinds[] = {CellKind::Number, CellKind::NumberWithThousands, CellKind::Range,
                              CellKind::RangeWithThousands, CellKind::OpenRange};
    CheckTypedNumbers(
        grid, [](int col, int) { return QStringLiteral("列%1").arg(col); },
        [&kinds](int col, int) { return kinds[col]; });
    struct Case {
        const char *typed;
        const char *kept[5]; // per column; nullptr refused
    };
    const Case cases[] = {
        {"512_3", {nullptr, nullptr, "512_3", "512_3", "512_3"}},
        {"2.65_", {nullptr, nullptr, nullptr, nullptr, "2.65_"}},
        {"_2.65", {nullptr, nullptr, nullptr, nullptr, "_2.65"}},
        {"_", {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"＿", {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"1_2_3", {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {"1,200_1,300", {nullptr, nullptr, nullptr, "1200_1300", nullptr}},
        {"１２．５", {"12.5", "12.5", "12.5", "12.5", "12.5"}},
        {"", {"", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE(col);
            QStringList refused;
            const QMetaObject::Connection connection =
                QObject::connect(&grid, &zv::platform::StringGrid::inputRefused,
                                 [&](int, int, const QString &message) { refused << message; });
            grid.setCell(col, 1, QStringLiteral("7"));
            grid.setData(grid.index(1, col), typed);
            QObject::disconnect(connection);
            if (c.kept[col]) {
                EXPECT_TRUE(refused.isEmpty());
                EXPECT_EQ(grid.cell(col, 1), QString::fromUtf8(c.kept[col]));
                continue;
            }
            EXPECT_EQ(grid.cell(col, 1), QStringLiteral("7"));
            ASSERT_EQ(refused.size(), 1);
            const QString opening = QStringLiteral("列%1に入力された「%2」は").arg(col).arg(typed);
            EXPECT_TRUE(refused[0].startsWith(opening)) << refused[0].toStdString();
            const bool range = kinds[col] != CellKind::Number && kinds[col] != CellKind::NumberWithThousands;
            EXPECT_EQ(refused[0].startsWith(opening + QStringLiteral("数値として読めないため")), !range)
                << refused[0].toStdString();
        }
    }
}

// The grid hook: a typed or pasted text the rule refuses is refused with the
// message naming the cell, and the cell keeps its value; a thousands-grouped text is
// stored without its commas; the text cells take any text as typed.
TEST(TypedNumber, GridRefusesMisplacedCommasNamingTheCell)
{
    zv::platform::StringGrid grid(3, 3);
    grid.setEditable(true);
    CheckTypedNumbers(
        grid, [](int col, int row) { return QStringLiteral("列%1の%2行目").arg(col).arg(row); },
        [](int col, int) {
            return col == 0 ? CellKind::Text : col == 1 ? CellKind::NumberWithThousands : CellKind::Number;
        });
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
    grid.pasteText(QStringLiteral("12,5\t７\r\n2,000\t2,000"));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("1319.9"));
    EXPECT_EQ(grid.cell(2, 1), QStringLiteral("7"));
    EXPECT_EQ(grid.cell(1, 2), QStringLiteral("2000"));
    EXPECT_EQ(grid.cell(2, 2), QString()); // a column without thousands
    EXPECT_EQ(refused.size(), 3);

    // A text cell keeps what is typed, commas and all.
    grid.setFixedCols(0);
    EXPECT_TRUE(grid.setData(grid.index(2, 0), QStringLiteral("No.1,2")));
    EXPECT_TRUE(grid.setData(grid.index(1, 0), QStringLiteral("1,000")));
    EXPECT_EQ(grid.cell(0, 2), QStringLiteral("No.1,2"));
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("1,000"));
    EXPECT_EQ(refused.size(), 3);
}

// A box's text as it is kept (TypedNumberText), and a count (a number of specimens, a
// shift in whole millimetres): a whole number in its range by the same rule; a fraction
// or a number outside the range is refused with its own second line.
TEST(TypedNumber, BoxTextsAndCounts)
{
    EXPECT_EQ(TypedNumberText(QStringLiteral("１２．５"), QStringLiteral("箱"), Commas::Refused),
              QStringLiteral("12.5"));
    EXPECT_EQ(TypedNumberText(QStringLiteral("1,500"), QStringLiteral("箱"), Commas::Thousands),
              QStringLiteral("1500"));
    EXPECT_EQ(TypedNumberText(QStringLiteral(" "), QStringLiteral("箱"), Commas::Refused), QString());
    EXPECT_THROW(TypedNumberText(QStringLiteral("1,5"), QStringLiteral("箱"), Commas::Thousands), zv::platform::Error);

    struct Case {
        const char *typed;
        std::optional<int> count; // when taken
        const char *message;      // when refused: the message's start
    } cases[] = {
        {"３", 3, nullptr},
        {"-5", -5, nullptr},
        {"5.0", 5, nullptr},
        {"", std::nullopt, nullptr},
        {"1,5", std::nullopt, "数に入力された「1,5」は数値として読めません。\nこの欄ではカンマ"},
        {"2.5", std::nullopt, "数に入力された「2.5」は使えません。\n-5から10までの整数で入力してください。"},
        {"11", std::nullopt, "数に入力された「11」は使えません。"},
        {"-", std::nullopt, "数に入力された「-」は数値として読めません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const QString message = TypedCountMessage(typed, QStringLiteral("数"), -5, 10, false);
        if (c.message) {
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
            EXPECT_THROW(TypedCountOf(typed, QStringLiteral("数"), -5, 10), zv::platform::Error);
            EXPECT_TRUE(TypedCountMessage(typed, QStringLiteral("数"), -5, 10)
                            .contains(QStringLiteral("入力を取り消しました")));
        } else {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            EXPECT_EQ(TypedCountOf(typed, QStringLiteral("数"), -5, 10), c.count);
        }
    }
}

// A tolerance typed for a range ("170±5", as test temperatures are written) is no range:
// it is refused, and the reason shows the range it stands for in the form ranges take.
// Without a number on both sides of "±" the usual reason is given.
TEST(TypedNumber, ToleranceIsShownAsItsRange)
{
    const struct {
        const char16_t *typed;
        const char16_t *range; // nullptr: no range shown
    } cases[] = {
        {u"170±5", u"165_175"},     {u"60±1", u"59_61"},          {u"0.50±0.05", u"0.45_0.55"},
        {u"１７０±５", u"165_175"}, {u"170±0.5", u"169.5_170.5"}, {u"170±", nullptr},
        {u"±5", nullptr},           {u"170±-5", nullptr},         {u"170±5±1", nullptr},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        for (const RangeBounds bounds : {RangeBounds::Both, RangeBounds::OneMayBeOpen}) {
            const TypedRange r = ReadTypedRange(typed, Commas::Refused, bounds);
            ASSERT_TRUE(r.isRefused());
            if (c.range)
                EXPECT_EQ(r.reason, QStringLiteral("範囲は下限と上限を「_」でつないで「%1」のように入力してください。")
                                        .arg(QString::fromUtf16(c.range)));
            else
                EXPECT_FALSE(r.reason.contains(QStringLiteral("のように入力"))) << r.reason.toStdString();
        }
    }
}

} // namespace
