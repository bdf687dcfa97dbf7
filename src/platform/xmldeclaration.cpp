/*
 * Reads the XML declaration at the start of a text in two ways: one parses it strictly from left
 * to right and reports where it ends, the other only searches it for the standalone value. Both
 * first require a blank after the opening, so an instruction whose target merely begins with xml
 * counts as no declaration.
 */
#include "platform/xmlreadingparts.h"

#include <QRegularExpression>

#include <optional>

namespace zv::platform::xmlreading::detail {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Thrown for a declaration the quick reader leaves to the full reader.
struct LeftToFullReader {};

} // namespace

bool startsWithDeclaration(QStringView text)
{
    return text.size() > 5 && text.startsWith(u"<?xml") && isBlank(text[5]);
}

QString standaloneOf(const QString &text)
{
    static const QRegularExpression attribute(QStringLiteral("\\sstandalone\\s*=\\s*([\"'])(yes|no)\\1"));
    const qsizetype end = text.indexOf(u"?>");
    if (!startsWithDeclaration(text) || end < 0)
        return QString();
    // Only the text before the end mark is searched, so later content cannot supply the value.
    const QRegularExpressionMatch m = attribute.match(QStringView(text).first(end));
    return m.hasMatch() ? m.captured(2) : QString();
}

// Returns the offset just past the declaration, 0 when there is none, or -1 to leave it to the
// full reader. After -1, encoding and standalone may already be filled in; version is set only on
// success.
qsizetype readDeclarationQuickly(QStringView text, Declaration &declaration)
{
    if (!startsWithDeclaration(text))
        return 0;
    const qsizetype n = text.size();
    qsizetype i = 5;
    const auto skipSpaces = [&] {
        const qsizetype from = i;
        while (i < n && isBlank(text[i]))
            ++i;
        return i > from;
    };
    const auto expect = [&](QChar c) {
        if (i >= n || text[i] != c)
            throw LeftToFullReader{};
        ++i;
    };
    const auto pseudoAttribute = [&](QStringView name) -> std::optional<QStringView> {
        const qsizetype back = i;
        if (!skipSpaces() || !text.sliced(i).startsWith(name)) {
            // Giving back the skipped blanks lets the next attribute find the blank it must have
            // in front.
            i = back;
            return std::nullopt;
        }
        i += name.size();
        skipSpaces();
        expect(u'=');
        skipSpaces();
        if (i >= n || (text[i] != u'"' && text[i] != u'\''))
            throw LeftToFullReader{};
        const QChar quote = text[i++];
        const qsizetype from = i;
        while (i < n && text[i] != quote)
            ++i;
        expect(quote);
        // With version="1.0" after one blank, from is 15 and i is 19, past the closing quote, so
        // the length is 3.
        return text.sliced(from, i - 1 - from);
    };
    try {
        // The order is fixed: an encoding after standalone is not consumed and ends in -1 below.
        const std::optional<QStringView> version = pseudoAttribute(u"version");
        if (!version || *version != u"1.0")
            return -1;
        if (const std::optional<QStringView> encoding = pseudoAttribute(u"encoding")) {
            // Matched whole: "$" would also match before a line end at the end.
            static const QRegularExpression encodingName(
                QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9._-]*")));
            if (!encodingName.match(*encoding).hasMatch())
                return -1;
            declaration.encoding = encoding->toString();
        }
        if (const std::optional<QStringView> standalone = pseudoAttribute(u"standalone")) {
            if (*standalone != u"yes" && *standalone != u"no")
                return -1;
            declaration.standalone = standalone->toString();
        }
        skipSpaces();
        if (!text.sliced(i).startsWith(u"?>"))
            return -1;
        declaration.version = version->toString();
        return i + 2;
    } catch (const LeftToFullReader &) {
        return -1;
    }
}

} // namespace zv::platform::xmlreading::detail
