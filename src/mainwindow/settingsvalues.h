#pragma once

#include <QString>

#include <span>

namespace zv::mainwindow {

// Who writes a value's default when the value is absent (bits, a value may have several).
namespace defaultwriter {
inline constexpr unsigned None = 0;
// The environment settings form on every showing (DataCheck and CopyToForm).
inline constexpr unsigned SettingsForm = 1;
// The main window when it is first shown.
inline constexpr unsigned MainWindow = 2;
// The print-settings form when it reads its values.
inline constexpr unsigned PrintSettings = 4;
} // namespace defaultwriter

// One value of the program's settings.  Every value is text; a flag is set only when
// its text is exactly `trueText` (each flag has its own spelling of true).
struct SettingValue {
    QString name;
    // The text written when the value is absent; empty when nothing writes a default.
    QString defaultText;
    // The default is the data folder in use with a trailing separator (defaultText
    // unused): never the folder the program was started from.
    bool defaultIsDataFolder = false;
    // defaultwriter bits.
    unsigned defaultWriters = defaultwriter::None;
    // The text that means true for a flag; empty for a value that is no flag.
    QString trueText;
};

// Every value the program reads or writes, with its default and the occasions that write
// the default.  The order is the order in which absent defaults are written.
std::span<const SettingValue> settingValues();

// The entry of that name (names ignore letter case); nullptr when the table has none.
const SettingValue *findSettingValue(const QString &name);

// The default text of an entry as it would be written now (the data folder DataPath for
// the folder values, or the user's documents folder while there is none).
QString defaultTextOf(const SettingValue &value);

// Writes the default of every value of the table whose defaultWriters include `writer`
// and that does not exist yet.  A value that exists keeps its text, whatever it is, the
// empty text included.  The main window calls it with defaultwriter::MainWindow when it is
// first shown; the environment settings form with defaultwriter::SettingsForm on showing.
void writeAbsentDefaults(unsigned writer);

// True when the flag `name` holds exactly the true text of its table entry.  Throws
// std::logic_error for a name that the table does not list as a flag.
bool settingIsTrue(const QString &name);

} // namespace zv::mainwindow
