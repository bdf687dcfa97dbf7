// The readers that answer 0 (or an open bound) for a text that is no number stay only
// where that answer is meant: every file of the program that calls one is listed, with
// its number of calls and the reason, on the page of numbers as text (docs/numbers.md).
// A new call anywhere else, or one more in a listed file, fails here until it reads the
// value with the reading that tells "no number" (platform::ReadStoredNumber and the
// others) or is listed with its reason.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kRoot = QStringLiteral(ZV_TEST_DATA_DIR "/../..");

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The source without its comments; the texts of string literals stay (none names a reader).
QString withoutComments(const QString &source)
{
    static const QRegularExpression block(QStringLiteral(R"(/\*.*?\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral(R"(//[^\n]*)"));
    QString s = source;
    s.remove(block);
    s.remove(line);
    return s;
}

// The calls of the readers in each file of src/ but their own.
std::map<QString, int> callsInSources()
{
    static const QRegularExpression call(QStringLiteral(
        R"(\b(SafeStrToFloat|CleanStrToFloat|StrToRoundNum|RandomInRangeStr|RangeStrToFloat|GetRangeUpper|GetRangeLower|RandomInRange)\()"));
    const QStringList own{QStringLiteral("src/support/textvalues.h"), QStringLiteral("src/support/textvalues.cpp"),
                          QStringLiteral("src/platform/numberformat.h"),
                          QStringLiteral("src/platform/numberformat.cpp")};
    const QDir root(kRoot);
    std::map<QString, int> calls;
    QDirIterator it(kRoot + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        if (own.contains(path))
            continue;
        const qsizetype n = withoutComments(readText(root.filePath(path))).count(call);
        if (n > 0)
            calls[path] = static_cast<int>(n);
    }
    return calls;
}

// The rows "| `src/…` | n | why |" of the page's table of callers.
std::map<QString, int> callsOnTheMap()
{
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*`(src/[^`]+)`\s*\|\s*(\d+)\s*\|)"),
                                        QRegularExpression::MultilineOption);
    std::map<QString, int> listed;
    const QString page = readText(kRoot + QStringLiteral("/docs/numbers.md"));
    for (auto m = row.globalMatch(page); m.hasNext();) {
        const QRegularExpressionMatch r = m.next();
        listed[r.captured(1)] = r.captured(2).toInt();
    }
    return listed;
}

TEST(ZeroAnsweringReaders, EveryCallerIsListedWithItsReason)
{
    const std::map<QString, int> calls = callsInSources();
    const std::map<QString, int> listed = callsOnTheMap();
    ASSERT_FALSE(calls.empty()) << "no source found under " << kRoot.toStdString();
    ASSERT_FALSE(listed.empty()) << "no table of callers in docs/numbers.md";
    QStringList differences;
    for (const auto &[file, n] : calls) {
        const auto at = listed.find(file);
        if (at == listed.end())
            differences << QStringLiteral("%1: %2 calls, not listed").arg(file).arg(n);
        else if (at->second != n)
            differences << QStringLiteral("%1: %2 calls, listed with %3").arg(file).arg(n).arg(at->second);
    }
    for (const auto &[file, n] : listed)
        if (!calls.contains(file))
            differences << QStringLiteral("%1: listed with %2 calls, calls none").arg(file).arg(n);
    EXPECT_TRUE(differences.isEmpty())
        << "Read a value that a calculation needs with platform::ReadStoredNumber (or StoredNumberValue, "
           "ReadLenientNumber), or list the call and why its 0 is meant in docs/numbers.md:\n"
        << differences.join(QLatin1Char('\n')).toStdString();
}

} // namespace
