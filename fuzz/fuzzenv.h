#pragma once

#include "platform/dialogs.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// What every fuzz target shares.  A target is one function,
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// that feeds one input through the user's command that reads it.  The same function is
// linked into a libFuzzer binary (`./build.sh fuzz`) and into a plain driver that the
// test suite runs over the target's seed corpus and the inputs that once failed.
//
// Nothing a target does reaches the real user: the first call points HOME and the XDG
// folders at a private temporary folder, starts an offscreen application, installs a
// dialog service that answers without waiting and a settings file of its own.  Each
// input then starts from an empty data folder (document::DataPath) and empty settings.
//
// A load that refuses its input with platform::Error (the message the user sees) is a
// correct answer; any other exception, a crash, a sanitizer report or a failed check
// (ZV_FUZZ_CHECK) is a finding.
namespace zv::fuzz {

// Message boxes are answered with `button` (Yes by default, so a question to overwrite
// or repair goes on), the open dialog with `nextFile` (then nothing); every other dialog
// is cancelled.  All calls are counted.
class FuzzDialogs : public platform::DialogService {
public:
    int button = platform::modalresult::Yes;
    std::optional<QString> nextFile;
    int calls = 0;

    int message(platform::MessageKind kind, const QString &caption, const QString &text,
                platform::MessageButtons buttons) override;
    std::optional<QString> openFile(const platform::FileRequest &request) override;
    std::optional<QString> browseFolder(const QString &title, const QString &startFolder) override;
    std::optional<platform::BgrColor> chooseColor(platform::BgrColor initial) override;
    std::optional<QString> openPicture(const platform::FileRequest &request) override;
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value) override;
};

// Starts the environment once and readies it for one input: an empty data folder as
// document::DataPath (ending with "/"), empty settings remembering that folder as the
// data folder ("RW58FilePath"), a fresh dialog script and the default random source.
// Returns the dialogs.
FuzzDialogs &beginInput();

// The data folder of the current input and a file in it.
QString dataFolder();
QString dataFile(const QString &name);
// The settings file of the fuzz run.
QString settingsFile();

// Writes the input's bytes to a file (plain write); false when that failed.
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// The input as bytes without a copy (valid while the input is).
inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Called where the program refused the input with a message: with ZV_FUZZ_VERBOSE set in
// the environment the message is printed (to see that seeds get past the first checks),
// as is every message box's text.
// Returns 0, the value a target returns.
int refused(const QString &message);

// Reports a broken expectation and aborts, so that libFuzzer keeps the input and the
// plain driver fails.
[[noreturn]] void checkFailed(const char *expr, const char *file, int line, const QString &detail);

// A check that a file the program wrote twice came out the same: on a difference it
// reports the first differing byte, writes both versions to "<name>.first" and
// "<name>.second" in the folder named by ZV_FUZZ_DUMP (when set) and aborts.
void checkSameBytes(const QByteArray &first, const QByteArray &second, const QString &name, const QString &what);

} // namespace zv::fuzz

#define ZV_FUZZ_CHECK(expr, detail)                                                                                    \
    do {                                                                                                               \
        if (!(expr))                                                                                                   \
            ::zv::fuzz::checkFailed(#expr, __FILE__, __LINE__, (detail));                                              \
    } while (false)
