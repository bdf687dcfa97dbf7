/*
 * Keeps the current printer and the values of the print settings form, and carries them between
 * the registry values, the form and the report. Questions about printers go to the one installed
 * PrinterSystem; with none installed the list is empty and the set-up dialog counts as not
 * confirmed. FormShow has to run first, as it fills the lists and loads the values that the
 * commands later check and write back. The chosen printer sits in an object shared by the whole
 * program, so it outlasts the form.
 */
#include "reports/printersettings.h"

#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/settings.h"
#include "reports/reportdriver.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"
#include "support/usersettings.h"

#include <QFontDatabase>

#include <algorithm>

namespace zv::reports {

namespace {

// The installed object must stay alive until it is replaced. It is asked anew at each call and no
// list is kept.
PrinterSystem *g_system = nullptr;

QString reg(const char *name)
{
    return support::ReadRegString(QString::fromLatin1(name));
}

void writeReg(const char *name, const QString &value)
{
    support::WriteRegString(QString::fromLatin1(name), value);
}

} // namespace

PrinterSystem::~PrinterSystem() = default;

PrinterSystem *setPrinterSystem(PrinterSystem *system)
{
    PrinterSystem *before = g_system;
    g_system = system;
    return before;
}

QString noPrinterMessage()
{
    return QStringLiteral("プリンタが登録されていません");
}

QString printedMessage(const QString &designName, int pages, const QString &printer)
{
    const QString what =
        designName.isEmpty() ? QStringLiteral("配合設計書") : QStringLiteral("配合設計書「%1」").arg(designName);
    // All three values go in with one arg call, so a design name containing "%2" is printed as it
    // stands and not filled with the page count.
    return QStringLiteral("%1 %2 ページをプリンタ「%3」へ送りました。").arg(what, QString::number(pages), printer);
}

PrinterSettings &printerSettings()
{
    static PrinterSettings settings;
    return settings;
}

QStringList PrinterSettings::Printers() const
{
    return g_system ? g_system->printerNames() : QStringList();
}

// The choice is kept by name, so a changed order of the list does not switch printers. A chosen
// printer that has left the list gives -1, the same as no choice.
int PrinterSettings::PrinterIndex() const
{
    if (m_current.isEmpty())
        return -1;
    return static_cast<int>(Printers().indexOf(m_current));
}

void PrinterSettings::setPrinterIndex(int index)
{
    const QStringList names = Printers();
    // Tested before the range, since -1 is a valid request. With three printers 0 to 2 are taken,
    // while 3 and -2 throw and leave the current printer as it was.
    if (index == -1) {
        m_current.clear();
        return;
    }
    if (index < 0 || index >= names.size())
        throw platform::Error(QStringLiteral("プリンタの番号 %1 は範囲外です。").arg(index));
    m_current = names[index];
}

void PrinterSettings::SelectPrinterIndex(int index)
{
    // The settings of a printer are read when a job starts, so choosing it is all.
    setPrinterIndex(index);
}

QString PrinterSettings::currentPrinterName() const
{
    if (!g_system)
        return {};
    // A chosen printer that is not installed at the moment is passed over for the default but not
    // forgotten: it counts again once it is back in the list.
    if (!m_current.isEmpty() && g_system->printerNames().contains(m_current))
        return m_current;
    return g_system->defaultPrinter();
}

bool PrinterSettings::PrinterSetupDialog()
{
    if (!g_system)
        return false;
    // The dialog works on a copy, so cancelling changes nothing. Confirming stores the name even
    // if it was just the default, and from then on the choice no longer follows the system's
    // default.
    QString name = currentPrinterName();
    if (!g_system->setupDialog(name))
        return false;
    m_current = name;
    return true;
}

// --- the form's logic ---

int PrinterSetLogic::minimum(int i)
{
    return i == 3 || i == 4 ? 1 : -100;
}

int PrinterSetLogic::maximum(int i)
{
    return i == 3 || i == 4 ? 300 : 100;
}

const QString &PrinterSetLogic::editText(int i) const
{
    // i counts from 1; at() throws for 0 or 7 instead of reading outside the array.
    return m_edits.at(static_cast<std::size_t>(i - 1));
}

QString PrinterSetLogic::shiftName(int i)
{
    const QString group = i == 5 || i == 6 ? QStringLiteral("縦印刷") : QStringLiteral("横印刷");
    return group + (i == 5 || i == 1 ? QStringLiteral(" 右へ") : QStringLiteral(" 下へ"));
}

void PrinterSetLogic::setEditText(int i, const QString &text)
{
    // The text is kept even when it is refused below, and the position then stays: after "12",
    // typing "12x" shows "12x" while position(i) is still 12.
    m_edits.at(static_cast<std::size_t>(i - 1)) = text;
    if (!support::TypedCountMessage(text, shiftName(i), minimum(i), maximum(i)).isEmpty())
        return; // not taken: the command that saves tells why
    const std::optional<int> v = support::TypedCountOf(text, shiftName(i), minimum(i), maximum(i));
    // No message and no number means an empty box, which counts as 0.
    m_positions.at(static_cast<std::size_t>(i - 1)) = v.value_or(0);
}

void PrinterSetLogic::takeShifts()
{
    // Only for the check: a bad text throws here, before the second loop has changed a box or a
    // position.
    for (int i : {5, 6, 1, 2})
        support::TypedCountOf(editText(i), shiftName(i), minimum(i), maximum(i));
    for (int i : {5, 6, 1, 2}) {
        setEditText(i, editText(i));
        m_edits.at(static_cast<std::size_t>(i - 1)) = QString::number(position(i));
    }
}

int PrinterSetLogic::position(int i) const
{
    return m_positions.at(static_cast<std::size_t>(i - 1));
}

void PrinterSetLogic::setPosition(int i, int value)
{
    // The position and its text are set together, so the box shows the clamped value: 150 for a
    // shift becomes 100 and "100".
    const int v = std::clamp(value, minimum(i), maximum(i));
    m_positions.at(static_cast<std::size_t>(i - 1)) = v;
    m_edits.at(static_cast<std::size_t>(i - 1)) = QString::number(v);
}

QStringList PrinterSetLogic::systemFonts()
{
    // The substituted names come first, and a family already among them is not listed twice.
    QStringList names = platform::substitutedFontNames();
    for (const QString &f : QFontDatabase::families())
        if (!names.contains(f))
            names << f;
    return names;
}

void PrinterSetLogic::FormShow(const QStringList &fontNames)
{
    // Defaults of absent settings, in this order, written to the file together.
    const platform::SettingsStore::Batch batch;
    const std::pair<const char *, const char *> defaults[] = {
        {"hin_prnleft2", "20"}, {"hin_prntop2", "20"},  {"hin_prnZoomX2", "100"},   {"hin_prnZoomY2", "100"},
        {"hin_YohakuX2", "20"}, {"hin_YohakuY2", "10"}, {"hin_YokoYohakuX2", "10"}, {"hin_YokoYohakuY2", "10"},
    };
    // An empty value counts as absent, so it gets its default back at the next showing.
    for (const auto &[name, value] : defaults)
        if (reg(name).isEmpty())
            writeReg(name, QString::fromLatin1(value));

    PrinterSettings &ps = printerSettings();
    // Both combos start afresh because select() leaves the old text in place when nothing matches.
    ComboBox1 = {};
    ComboBox1.items = ps.Printers();
    ComboBox2 = {};
    ComboBox2.items = fontNames;

    const QString printer = reg("hin_prnname2");
    if (!printer.isEmpty())
        ComboBox1.select(static_cast<int>(ComboBox1.items.indexOf(printer)));
    else
        // No stored printer: the current one, which is the system's default until
        // another is chosen.
        ComboBox1.select(static_cast<int>(ComboBox1.items.indexOf(ps.currentPrinterName())));
    // A stored printer that is not in the list leaves index -1, which makes the default printer
    // current.
    ps.setPrinterIndex(ComboBox1.index >= 0 ? static_cast<int>(ComboBox1.items.indexOf(ComboBox1.text)) : -1);

    // Must come before the font is looked up, as the index has to fit the shortened list.
    ComboBox2.items.removeIf([](const QString &f) { return f.startsWith(QLatin1Char('@')); });
    const QString font = reg("hin_prnfont2");
    ComboBox2.select(static_cast<int>(ComboBox2.items.indexOf(font.isEmpty() ? DefaultReportFont : font)));

    auto load = [this](int i, const char *name) { setPosition(i, support::SafeStrToInt(reg(name))); };
    load(1, "hin_prnleft2");
    load(2, "hin_prntop2");
    load(3, "hin_prnZoomX2");
    load(4, "hin_prnZoomY2");
    load(5, "hin_YohakuX2");
    load(6, "hin_YohakuY2");
    // Up-downs 1 and 2 are loaded a second time and the later value wins: with the defaults, 20
    // from hin_prnleft2 gives way to 10 from hin_YokoYohakuX2.
    load(1, "hin_YokoYohakuX2");
    load(2, "hin_YokoYohakuY2");
}

void PrinterSetLogic::ComboBox1Click()
{
    printerSettings().setPrinterIndex(ComboBox1.index);
}

void PrinterSetLogic::Button5Click()
{
    PrinterSettings &ps = printerSettings();
    if (ps.PrinterSetupDialog()) {
        ComboBox1.text = ps.currentPrinterName();
        ComboBox1.index = static_cast<int>(ComboBox1.items.indexOf(ComboBox1.text));
    }
}

void PrinterSetLogic::PrintButtonClick()
{
    // First, so that a refused box throws before the current printer changes. SaveSettings repeats
    // the step, which then finds the boxes already in their saved form.
    takeShifts();
    printerSettings().SelectPrinterIndex(ComboBox1.index);
    SaveSettings();
}

void PrinterSetLogic::SaveSettings()
{
    takeShifts();
    auto pos = [this](int i) { return QString::number(position(i)); };
    const platform::SettingsStore::Batch batch;
    writeReg("hin_prnleft2", pos(1));
    writeReg("hin_prntop2", pos(2));
    writeReg("hin_prnname2", ComboBox1.text);
    writeReg("hin_prnfont2", ComboBox2.text);
    writeReg("hin_prnZoomX2", pos(3));
    writeReg("hin_prnZoomY2", pos(4));
    writeReg("hin_YohakuX2", pos(5));
    writeReg("hin_YohakuY2", pos(6));
    // The same two positions as in hin_prnleft2 and hin_prntop2; FormShow ends up with the ones
    // written here.
    writeReg("hin_YokoYohakuX2", pos(1));
    writeReg("hin_YokoYohakuY2", pos(2));
}

QString PrinterSetLogic::reportFont() const
{
    // A font typed into the box that is not one of its items does not count.
    const int index = ComboBox2.index >= 0 && ComboBox2.items.value(ComboBox2.index) == ComboBox2.text
                          ? ComboBox2.index
                          : static_cast<int>(ComboBox2.items.indexOf(ComboBox2.text));
    // The index passed on belongs to the text: if item 4 was picked and another listed font typed
    // over it, that font's own index is used, and -1 for an unlisted one.
    return reportFontName(index, ComboBox2.text);
}

} // namespace zv::reports
