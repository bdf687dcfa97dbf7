#include "document/designfilerepair.h"

#include "platform/fileio.h"
#include "platform/textfile.h"
#include "platform/xmldocument.h"

#include <QStringDecoder>
#include <QStringView>

namespace zv::document {

namespace {

bool isFullWidthAlphanumeric(char16_t c)
{
    return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

// Walks the markup of an XML text and repairs the names inside start and end tags.
// Returns true when a character was replaced.
bool repairTagNames(QString &text)
{
    enum class State { Text, Tag, Quoted, Comment, CData, Instruction, Declaration };
    State state = State::Text;
    char16_t quote = 0;
    int bracketDepth = 0; // of a document type declaration's internal subset
    bool changed = false;

    const QStringView view(text);
    const auto at = [&](qsizetype i, QStringView s) { return view.sliced(i).startsWith(s); };

    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        switch (state) {
        case State::Text:
            if (c == u'<') {
                if (at(i, u"<!--")) {
                    state = State::Comment;
                    i += 4;
                } else if (at(i, u"<![CDATA[")) {
                    state = State::CData;
                    i += 9;
                } else if (at(i, u"<?")) {
                    state = State::Instruction;
                    i += 2;
                } else if (at(i, u"<!")) {
                    state = State::Declaration;
                    bracketDepth = 0;
                    i += 2;
                } else {
                    state = State::Tag;
                    ++i;
                }
                continue;
            }
            break;
        case State::Tag:
            if (c == u'>') {
                state = State::Text;
            } else if (c == u'"' || c == u'\'') {
                state = State::Quoted;
                quote = c;
            } else if (isFullWidthAlphanumeric(c)) {
                text[i] = QChar(char16_t(c - 0xFEE0));
                changed = true;
            }
            break;
        case State::Quoted:
            if (c == quote)
                state = State::Tag;
            break;
        case State::Comment:
            if (at(i, u"-->")) {
                state = State::Text;
                i += 3;
                continue;
            }
            break;
        case State::CData:
            if (at(i, u"]]>")) {
                state = State::Text;
                i += 3;
                continue;
            }
            break;
        case State::Instruction:
            if (at(i, u"?>")) {
                state = State::Text;
                i += 2;
                continue;
            }
            break;
        case State::Declaration:
            if (c == u'[')
                ++bracketDepth;
            else if (c == u']' && bracketDepth > 0)
                --bracketDepth;
            else if (c == u'>' && bracketDepth == 0)
                state = State::Text;
            break;
        }
        ++i;
    }
    return changed;
}

// UTF-16 without a byte-order mark (a NUL byte among the first two): the XML reader
// recognises such a file, while as code page text it would read as nonsense.
bool isUnmarkedUtf16(const QByteArray &bytes)
{
    if (bytes.size() < 2 || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    return bytes[0] == '\0' || bytes[1] == '\0';
}

// Valid UTF-8 without a byte-order mark, declared so or by having no declared encoding: the
// older versions wrote design files in UTF-16 or the ANSI code page only, so such a file
// never needs the repair, and read as code page text it would not decode.
bool isUnmarkedUtf8(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    const QString declared = platform::declaredEncoding(bytes).trimmed().toUpper();
    if (!declared.isEmpty() && declared != u"UTF-8" && declared != u"UTF8")
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

} // namespace

std::optional<QByteArray> RepairedDesignFile(const QString &filePath)
{
    const QByteArray bytes = platform::readFileBytes(filePath);
    if (isUnmarkedUtf16(bytes) || isUnmarkedUtf8(bytes))
        return std::nullopt;
    const platform::TextFileContents contents = platform::readTextFile(filePath);
    // A tag may span lines, so the markup is walked as one text.
    QString text = contents.lines.join(QLatin1Char('\n'));
    if (!repairTagNames(text))
        return std::nullopt;
    return platform::encodeTextLines(text.split(QLatin1Char('\n')), contents.encoding);
}

bool CheckData(const QString &filePath)
{
    if (!RepairedDesignFile(filePath))
        return false;
    // Read again under the lock: a save of another copy of the program in between needs
    // no repair and must not be overwritten with the old content.
    const platform::DataFileLock lock(filePath);
    const std::optional<QByteArray> repaired = RepairedDesignFile(filePath);
    if (!repaired)
        return false;
    platform::writeFileAtomically(filePath, *repaired);
    return true;
}

} // namespace zv::document
