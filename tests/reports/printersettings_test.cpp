#include "harness/testenv.h"
#include "platform/error.h"
#include "printerfake.h"
#include "reports/printersettings.h"
#include "reports/reportdriver.h"
#include "support/usersettings.h"

#include <gtest/gtest.h>

namespace {

using zv::reports::PrinterSetLogic;
using zv::support::ReadRegString;
using zv::support::WriteRegString;

const QStringList kFonts = {QStringLiteral("@ＭＳ ゴシック"), QStringLiteral("ＭＳ ゴシック"),
                            QStringLiteral("ＭＳ 明朝"), QStringLiteral("@IPAGothic"), QStringLiteral("IPAGothic")};

TEST(PrinterSetLogic, FirstUse)
{
    zv::testing::IsolatedSettings settings;
    FakePrinters printers({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("B"));
    PrinterSetLogic f;
    f.FormShow(kFonts);
    EXPECT_EQ(f.position(5), 20);
    EXPECT_EQ(f.position(6), 10);
    EXPECT_EQ(f.position(1), 10);
    EXPECT_EQ(f.position(2), 10);
    EXPECT_EQ(f.position(3), 100);
    EXPECT_EQ(f.position(4), 100);
    EXPECT_EQ(ReadRegString(QStringLiteral("hin_prnleft2")), QStringLiteral("20"));
    EXPECT_EQ(ReadRegString(QStringLiteral("hin_YokoYohakuX2")), QStringLiteral("10"));
    // No "@" fonts; "ＭＳ ゴシック" chosen; no printer stored: the box shows the default,
    // which stays current.
    for (const QString &font : f.ComboBox2.items)
        EXPECT_FALSE(font.startsWith(QLatin1Char('@')));
    EXPECT_EQ(f.ComboBox2.text, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(f.ComboBox1.index, 1);
    EXPECT_EQ(f.ComboBox1.text, QStringLiteral("B"));
    EXPECT_EQ(zv::reports::printerSettings().currentPrinterName(), QStringLiteral("B"));
    // The report origin then lies 3 cm right and 2 cm below the paper's corner.
    EXPECT_FLOAT_EQ(zv::reports::reportOriginOffset(f.shiftRight()), -3.0f);
    EXPECT_FLOAT_EQ(zv::reports::reportOriginOffset(f.shiftDown()), -2.0f);
    EXPECT_EQ(f.reportFont(), QStringLiteral("ＭＳ ゴシック"));
}

// The printer box on showing: a stored printer that exists, else (none stored) the
// system's default; a stored printer that is gone leaves the box empty.
TEST(PrinterSetLogic, PrinterBoxShowsStoredOrDefaultPrinter)
{
    struct Case {
        const char *stored;
        const char *defaultPrinter;
        int index;
        const char *current;
    } cases[] = {
        {"", "B", 1, "B"},
        {"A", "B", 0, "A"},
        {"Gone", "B", -1, "B"},
        {"", "", -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + c.defaultPrinter);
        zv::testing::IsolatedSettings settings;
        FakePrinters printers({QStringLiteral("A"), QStringLiteral("B")}, QString::fromLatin1(c.defaultPrinter));
        if (*c.stored)
            WriteRegString(QStringLiteral("hin_prnname2"), QString::fromLatin1(c.stored));
        PrinterSetLogic f;
        f.FormShow(kFonts);
        EXPECT_EQ(f.ComboBox1.index, c.index);
        if (c.index >= 0) {
            EXPECT_EQ(f.ComboBox1.text, f.ComboBox1.items[c.index]);
        }
        EXPECT_EQ(zv::reports::printerSettings().currentPrinterName(), QString::fromLatin1(c.current));
    }
}

TEST(PrinterSetLogic, SaveAndRestore)
{
    zv::testing::IsolatedSettings settings;
    FakePrinters printers({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A"));
    {
        PrinterSetLogic f;
        f.FormShow(kFonts);
        f.setPosition(5, 150); // clamped
        f.setEditText(6, QStringLiteral("-7"));
        f.setPosition(1, 3);
        f.setPosition(2, -4);
        f.ComboBox1.select(1);
        f.ComboBox1Click();
        f.ComboBox2.select(static_cast<int>(f.ComboBox2.items.indexOf(QStringLiteral("IPAGothic"))));
        f.PrintButtonClick();
    }
    EXPECT_EQ(zv::reports::printerSettings().currentPrinterName(), QStringLiteral("B"));
    EXPECT_EQ(ReadRegString(QStringLiteral("hin_YohakuX2")), QStringLiteral("100"));
    EXPECT_EQ(ReadRegString(QStringLiteral("hin_prnleft2")), QStringLiteral("3"));
    EXPECT_EQ(ReadRegString(QStringLiteral("hin_YokoYohakuY2")), QStringLiteral("-4"));
    zv::reports::printerSettings().setPrinterIndex(-1);

    PrinterSetLogic g;
    g.FormShow(kFonts);
    EXPECT_EQ(g.position(5), 100);
    EXPECT_EQ(g.position(6), -7);
    EXPECT_EQ(g.position(1), 3);
    EXPECT_EQ(g.position(2), -4);
    EXPECT_EQ(g.ComboBox1.text, QStringLiteral("B"));
    EXPECT_EQ(zv::reports::printerSettings().currentPrinterName(), QStringLiteral("B"));
    EXPECT_EQ(g.reportFont(), QStringLiteral("IPAGothic"));

    // A font typed that is not in the list is saved as typed but not used.
    g.ComboBox2.text = QStringLiteral("存在しない書体");
    g.ComboBox2.index = -1;
    g.SaveSettings();
    EXPECT_EQ(ReadRegString(QStringLiteral("hin_prnfont2")), QStringLiteral("存在しない書体"));
    EXPECT_EQ(g.reportFont(), QStringLiteral("ＭＳ ゴシック"));
    PrinterSetLogic h;
    h.FormShow(kFonts);
    EXPECT_EQ(h.ComboBox2.index, -1);
}

// A shift is a whole number of millimetres from -100 to 100 typed by the typed-number
// rule.  Any other text is refused by the commands that save, with a message naming the
// box, before anything is saved: the box keeps what was typed, and the report uses the
// shift saved (once "1,5" moved the report by 0 mm while 7 mm stayed saved, and a typed
// fraction moved it without ever being saved).  A shift taken shows as it is saved.
TEST(PrinterSetLogic, ShiftsAreWholeMillimetresAsSaved)
{
    struct Case {
        const char *what;
        int box;
        const char16_t *typed;
        const char16_t *saved; // nullptr: refused
        const char16_t *message;
    } cases[] = {
        {"decimal comma", 5, u"1,5", nullptr, u"縦印刷 右へに入力された「1,5」は数値として読めません。"},
        {"fraction", 6, u"2.5", nullptr, u"縦印刷 下へに入力された「2.5」は使えません。\n-100から100までの整数"},
        {"beyond the up-down", 1, u"150", nullptr, u"横印刷 右へに入力された「150」は使えません。"},
        {"thousands comma", 2, u"1,000", nullptr, u"横印刷 下へに入力された「1,000」は数値として読めません。"},
        {"no number", 5, u"1e1", nullptr, u"縦印刷 右へに入力された「1e1」は数値として読めません。"},
        {"full-width", 5, u"１２", u"12", nullptr},
        {"full-width minus", 6, u"－３", u"-3", nullptr},
        {"blanks around", 1, u" 8 ", u"8", nullptr},
        {"empty", 2, u"", u"0", nullptr},
    };
    const char *const names[] = {"hin_prnleft2", "hin_prntop2", nullptr, nullptr, "hin_YohakuX2", "hin_YohakuY2"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zv::testing::IsolatedSettings settings;
        FakePrinters printers({QStringLiteral("A")}, QStringLiteral("A"));
        const QString name = QString::fromLatin1(names[c.box - 1]);
        WriteRegString(name, QStringLiteral("7"));
        if (c.box <= 2)
            WriteRegString(QStringLiteral("hin_Yoko") +
                               (c.box == 1 ? QStringLiteral("YohakuX2") : QStringLiteral("YohakuY2")),
                           QStringLiteral("7"));
        PrinterSetLogic f;
        f.FormShow(kFonts);
        const QString typed = QString::fromUtf16(c.typed);
        f.setEditText(c.box, typed);
        if (c.saved) {
            EXPECT_NO_THROW(f.SaveSettings());
            EXPECT_EQ(ReadRegString(name), QString::fromUtf16(c.saved));
            EXPECT_EQ(f.editText(c.box), QString::fromUtf16(c.saved));
        } else {
            try {
                f.SaveSettings();
                ADD_FAILURE() << "not refused";
            } catch (const zv::platform::Error &e) {
                EXPECT_TRUE(e.message().startsWith(QString::fromUtf16(c.message))) << e.message().toStdString();
            }
            EXPECT_THROW(f.PrintButtonClick(), zv::platform::Error);
            EXPECT_EQ(ReadRegString(name), QStringLiteral("7"));
            EXPECT_EQ(f.editText(c.box), typed);
            EXPECT_EQ(f.position(c.box), 7);
        }
        const QString used = c.saved ? QString::fromUtf16(c.saved) : QStringLiteral("7");
        if (c.box == 5) {
            EXPECT_EQ(f.shiftRight(), used);
        }
        if (c.box == 6) {
            EXPECT_EQ(f.shiftDown(), used);
        }
    }
}

TEST(PrinterSetLogic, BadStoredValuesAndPrinters)
{
    zv::testing::IsolatedSettings settings;
    FakePrinters printers({QStringLiteral("A")}, QStringLiteral("A"));
    WriteRegString(QStringLiteral("hin_YohakuX2"), QStringLiteral("abc"));
    WriteRegString(QStringLiteral("hin_prnZoomX2"), QStringLiteral("999"));
    WriteRegString(QStringLiteral("hin_prnname2"), QStringLiteral("外された"));
    PrinterSetLogic f;
    f.FormShow(kFonts);
    EXPECT_EQ(f.position(5), 0);
    EXPECT_EQ(f.position(3), 300);
    EXPECT_EQ(f.ComboBox1.index, -1);
    EXPECT_EQ(zv::reports::printerSettings().currentPrinterName(), QStringLiteral("A"));
    EXPECT_THROW(zv::reports::printerSettings().setPrinterIndex(3), zv::platform::Error);

    // The set-up dialog: cancelled changes nothing, confirmed shows its printer.
    f.Button5Click();
    EXPECT_EQ(printers.dialogs, 1);
    EXPECT_TRUE(f.ComboBox1.text.isEmpty());
    printers.dialogChoice = QStringLiteral("A");
    f.Button5Click();
    EXPECT_EQ(f.ComboBox1.text, QStringLiteral("A"));
    EXPECT_EQ(f.ComboBox1.index, 0);
}

TEST(PrinterSetLogic, NoPrinterInstalled)
{
    zv::testing::IsolatedSettings settings;
    FakePrinters none;
    PrinterSetLogic f;
    ASSERT_NO_THROW(f.FormShow(PrinterSetLogic::systemFonts()));
    EXPECT_TRUE(f.ComboBox1.items.isEmpty());
    EXPECT_FALSE(zv::reports::printerSettings().hasPrinter());
    // The system's fonts: the program's font names, never a vertical "@" font.
    EXPECT_TRUE(f.ComboBox2.items.contains(QStringLiteral("ＭＳ ゴシック")));
    for (const QString &font : f.ComboBox2.items)
        EXPECT_FALSE(font.startsWith(QLatin1Char('@')));
    EXPECT_NO_THROW(f.PrintButtonClick());
}

// The design's and the printer's names are shown as they are, "%" and digits included.
TEST(PrinterSettings, PrintedMessageShowsNamesAsTheyAre)
{
    EXPECT_EQ(zv::reports::printedMessage(QStringLiteral("50%2off"), 12, QStringLiteral("事務所%1")),
              QStringLiteral("配合設計書「50%2off」 12 ページをプリンタ「事務所%1」へ送りました。"));
    EXPECT_EQ(zv::reports::printedMessage(QString(), 1, QStringLiteral("%2%3")),
              QStringLiteral("配合設計書 1 ページをプリンタ「%2%3」へ送りました。"));
}

} // namespace
