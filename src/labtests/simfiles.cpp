#include "labtests/simfiles.h"

#include "document/datapath.h"
#include "document/designsession.h"
#include "platform/datafiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/modalresult.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace zv::labtests {

namespace {

QStringList emptyLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QString());
    return lines;
}

// One value per line: a line break inside a value would shift every later value onto
// the wrong line, so each break (CR LF, LF CR, CR or LF) becomes one blank.
QString oneLine(const QString &value)
{
    if (!value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString line;
    line.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\r' && c != u'\n') {
            line += c;
            continue;
        }
        line += u' ';
        if (i + 1 < value.size()) {
            const QChar d = value[i + 1];
            if ((d == u'\r' || d == u'\n') && d != c)
                ++i;
        }
    }
    return line;
}

// Exactly `count` lines: the first items of `lines`, empty ones where it is shorter.
QStringList fullLength(const QStringList &lines, int count)
{
    QStringList result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(i < lines.size() ? oneLine(lines[i]) : QString());
    return result;
}

QStringList readLines(const QString &path, int count)
{
    // A byte that is not code page 932 (a file damaged or written elsewhere) is read
    // as a replacement character, so that the settings can still be loaded and saved.
    return fullLength(platform::readTextFile(path, platform::TextDecoding::Lenient).lines, count);
}

void writeLines(const QString &path, const QStringList &lines, int count)
{
    platform::writeTextFile(path, fullLength(lines, count), platform::TextEncoding::Cp932);
}

QStringList listNames(const QString &extension)
{
    if (!document::DataPath.isEmpty())
        QDir::setCurrent(document::DataPath);
    return platform::listFileStems(document::DataPath, extension);
}

bool deleteFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (platform::askYesNo(QStringLiteral("シミュレーションのデータを削除しますか？")) != platform::modalresult::Yes)
        return false;
    platform::removeFile(path);
    platform::showInformation(QStringLiteral("ファイルは削除されました"));
    return true;
}

} // namespace

QString SimDataExtension()
{
    return QStringLiteral(".HGsm");
}

QString SimDataExtension2()
{
    return QStringLiteral(".HGs2");
}

QString DefaultSimName()
{
    return document::session().mixtureName;
}

QString TrialSimName(int Number)
{
    return DefaultSimName() + QString::number(Number + 1);
}

QString SecondPermeabilitySimName()
{
    return DefaultSimName() + QStringLiteral("現場透水");
}

QStringList MakeSimList()
{
    return listNames(SimDataExtension());
}

QStringList MakeSimList2()
{
    return listNames(SimDataExtension2());
}

QString SimDataFilePath(const QString &S)
{
    return platform::resolveDataFile(document::DataPath, S, SimDataExtension());
}

QString SimDataFilePath2(const QString &S)
{
    return platform::resolveDataFile(document::DataPath, S, SimDataExtension2());
}

void CheckSimDataFile(const QString &S)
{
    const QString path = SimDataFilePath(S);
    if (!QFileInfo::exists(path))
        writeLines(path, emptyLines(SimDataLineCount), SimDataLineCount);
}

namespace {

// Lines typed into the range forms and not saved, per range file path and line.
std::map<QString, std::map<int, QString>> &keptLines()
{
    static std::map<QString, std::map<int, QString>> kept;
    return kept;
}

int g_keepingTyped = 0;

QStringList withKeptLines(const QString &path, QStringList lines)
{
    if (const auto it = keptLines().find(path); it != keptLines().end())
        for (const auto &[line, text] : it->second)
            if (line < lines.size())
                lines[line] = text;
    return lines;
}

} // namespace

KeepTypedSimData::KeepTypedSimData()
{
    ++g_keepingTyped;
}

KeepTypedSimData::~KeepTypedSimData()
{
    --g_keepingTyped;
}

QStringList ReadSimDataFile(const QString &S)
{
    CheckSimDataFile(S);
    const QString path = SimDataFilePath(S);
    QStringList lines = readLines(path, SimDataLineCount);
    return g_keepingTyped > 0 ? withKeptLines(path, std::move(lines)) : lines;
}

QStringList ReadSimDataForForm(const QString &S)
{
    CheckSimDataFile(S);
    const QString path = SimDataFilePath(S);
    return withKeptLines(path, readLines(path, SimDataLineCount));
}

void WriteSimDataFile(const QString &S, const QStringList &List)
{
    const QString path = SimDataFilePath(S);
    const auto value = [&List](int line) { return line < List.size() ? List.at(line) : QString(); };
    if (g_keepingTyped > 0) {
        CheckSimDataFile(S);
        const QStringList stored = readLines(path, SimDataLineCount);
        std::map<int, QString> &kept = keptLines()[path];
        for (int line = 0; line < SimDataLineCount; ++line) {
            if (value(line) != stored.at(line))
                kept[line] = value(line);
            else
                kept.erase(line);
        }
        if (kept.empty())
            keptLines().erase(path);
        return;
    }
    writeLines(path, List, SimDataLineCount);
    if (const auto it = keptLines().find(path); it != keptLines().end()) {
        std::erase_if(it->second, [&value](const auto &entry) { return value(entry.first) == entry.second; });
        if (it->second.empty())
            keptLines().erase(it);
    }
}

QStringList InitialSimData2()
{
    QStringList lines = emptyLines(SimDataLineCount2);
    const auto put = [&lines](std::initializer_list<int> at, const char *text) {
        for (int line : at)
            lines[line] = QString::fromLatin1(text);
    };

    // Density tests 1 to 3 of the lower, middle and upper trial gradation (SS6 to SS8):
    // mass in air, diameter and bulk-density scatter.
    put({0}, "1045_1050");
    put({3}, "1050_1055");
    put({6}, "1055_1060");
    put({27}, "1075_1080");
    put({30}, "1078_1083");
    put({33}, "1081_1086");
    put({54}, "1100_1105");
    put({57}, "1103_1108");
    put({60}, "1106_1111");
    put({1, 4, 7, 28, 31, 34, 55, 58, 61}, "10.15_10.17");
    put({2, 5, 8, 29, 32, 35, 56, 59, 62}, "0.003");

    // Target void ratio and continuous void ratio of density tests 1 to 3 (SS2 to SS4).
    const char *targets[3][6] = {{"20.5", "14.5", "19.5", "13.5", "18.5", "12.5"},
                                 {"17.5", "12.0", "17.0", "11.5", "16.5", "11.0"},
                                 {"15.5", "10.5", "15.0", "10.0", "14.5", "9.5"}};
    for (int g = 0; g < 3; ++g) {
        for (int test = 0; test < 3; ++test) {
            const int line = 100 * (g + 1) + 8 * test + 2;
            lines[line] = QString::fromLatin1(targets[g][2 * test]);
            lines[line + 1] = QString::fromLatin1(targets[g][2 * test + 1]);
        }
    }

    // The four Marshall tests (SS5): void ratio, continuous void ratio, stability, flow.
    for (int row = 0; row < 4; ++row) {
        const int line = 400 + 8 * row;
        const bool immersed = row % 2 == 1;
        lines[line + 2] = QStringLiteral("17.0");
        lines[line + 3] = QStringLiteral("11.0");
        lines[line + 5] = immersed ? QStringLiteral("4.30") : QStringLiteral("4.55");
        lines[line + 6] = immersed ? QStringLiteral("35") : QStringLiteral("32");
    }

    // The scatters of the four Marshall rows (SS1).
    for (int row = 0; row < 4; ++row) {
        const int line = 500 + 5 * row;
        lines[line] = QStringLiteral("1078_1083");
        lines[line + 1] = QStringLiteral("10.15_10.17");
        lines[line + 2] = QStringLiteral("0.003");
        lines[line + 3] = QStringLiteral("0.5");
        lines[line + 4] = QStringLiteral("2");
    }

    // Continuous-void scatter of density tests 1 to 3 and of the four Marshall rows.
    put({600, 601, 602, 609, 610, 611, 618, 619, 620, 627, 628, 629, 630}, "0.2");
    return lines;
}

bool CheckSimDataFile2(const QString &S)
{
    const QString path = SimDataFilePath2(S);
    if (QFileInfo::exists(path))
        return true;
    writeLines(path, InitialSimData2(), SimDataLineCount2);
    return false;
}

QStringList ReadSimDataFile2(const QString &S)
{
    CheckSimDataFile2(S);
    return readLines(SimDataFilePath2(S), SimDataLineCount2);
}

void WriteSimDataFile2(const QString &S, const QStringList &List)
{
    writeLines(SimDataFilePath2(S), List, SimDataLineCount2);
}

bool DeleteSimDataFile(const QString &S)
{
    const QString path = SimDataFilePath(S);
    if (!deleteFile(path))
        return false;
    keptLines().erase(path);
    return true;
}

bool DeleteSimDataFile2(const QString &S)
{
    return deleteFile(SimDataFilePath2(S));
}

} // namespace zv::labtests
