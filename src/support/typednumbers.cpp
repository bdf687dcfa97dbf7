#include "support/typednumbers.h"

#include "platform/stringgrid.h"

#include <QStringList>

namespace zv::support {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool CommasGroupThousands(QStringView S)
{
    if (!S.contains(u','))
        return true;
    qsizetype i = 0, end = S.size();
    while (i < end && S[i] == u' ')
        ++i;
    while (end > i && S[end - 1] == u' ')
        --end;
    if (i < end && (S[i] == u'+' || S[i] == u'-'))
        ++i;
    // The leading group: one to three digits.
    qsizetype lead = 0;
    while (i < end && isDigit(S[i])) {
        ++i;
        ++lead;
    }
    if (lead < 1 || lead > 3)
        return false;
    // Then ",ddd" groups up to the decimal point or the end.
    while (i < end && S[i] == u',') {
        ++i;
        for (int k = 0; k < 3; ++k, ++i)
            if (i >= end || !isDigit(S[i]))
                return false;
    }
    if (i < end && S[i] == u'.') {
        ++i;
        while (i < end && isDigit(S[i]))
            ++i;
    }
    return i == end;
}

QString WithoutThousandsCommas(const QString &S)
{
    if (!S.contains(u',') || !CommasGroupThousands(S))
        return S;
    QString plain = S;
    plain.remove(u',');
    return plain;
}

QString MisplacedCommaMessage(const QString &S, const QString &cellName)
{
    if (CommasGroupThousands(S))
        return QString();
    return QStringLiteral("%1に入力された「%2」は数値として読めないため、入力を取り消しました。\n"
                          "カンマ「,」は3桁ごとの区切り（1,319.9 など）にだけ使えます。"
                          "小数点は「.」で入力してください。")
        .arg(cellName, S);
}

bool TakeTypedNumber(QString &text)
{
    if (!text.contains(u','))
        return true;
    QStringList sides = text.split(u'_');
    for (QString &side : sides) {
        if (!CommasGroupThousands(side))
            return false;
        side = WithoutThousandsCommas(side);
    }
    text = sides.join(u'_');
    return true;
}

void CheckTypedNumbers(platform::StringGrid &grid, std::function<QString(int col, int row)> cellName,
                       std::function<bool(int col, int row)> isTextCell)
{
    grid.setInputCheck([name = std::move(cellName), isText = std::move(isTextCell)](int col, int row, QString &text) {
        if (isText && isText(col, row))
            return QString();
        return TakeTypedNumber(text) ? QString() : MisplacedCommaMessage(text, name(col, row));
    });
}

} // namespace zv::support
