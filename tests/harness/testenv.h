#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Helpers shared by all tests.  The test main points HOME and the XDG folders at a
// private temporary folder before anything runs, so no test can read or write the
// real user's settings or documents.
namespace zv::testing {

// A fresh, empty folder for one test, removed afterwards.  path() ends with "/",
// as the program's data folder does.
class TempDataFolder {
public:
    TempDataFolder();
    bool isValid() const { return m_dir.isValid(); }
    QString path() const;
    QString filePath(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// A settings file of its own for one test.  While the object lives, the settings store
// reads and writes this file only.
class IsolatedSettings {
public:
    IsolatedSettings();
    ~IsolatedSettings();
    IsolatedSettings(const IsolatedSettings &) = delete;
    IsolatedSettings &operator=(const IsolatedSettings &) = delete;

    QString filePath() const;

private:
    QTemporaryDir m_dir;
    QString m_previousFile;
};

// The bytes of a file, empty when it cannot be read.
QByteArray readBytes(const QString &path);
// Replaces a file's content with bytes (plain write, for setting up fixtures).
bool writeBytes(const QString &path, const QByteArray &bytes);

// The folder of checked-in test fixtures (tests/data), ending with "/".
QString fixturePath(const QString &relative = QString());

// Where a test keeps a picture or document for a person to look at: beside the test
// program in the build folder, never in the source tree.
QString artifactPath(const QString &name);

// The private folder that stands in for the user's home during the test run.
QString sandboxHome();

// Sets up the sandbox and the application and runs the tests; the body of a test main.
int runTests(int argc, char **argv);

} // namespace zv::testing
