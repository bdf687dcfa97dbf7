/*
 * Keeps a picker's items sorted by one key that every picker of the run shares. New captions and
 * heading clicks both end in sort(), which reorders the items and finds the selection again by
 * caption. Key 0 leaves the given order.
 */
#include "qclink/datayomikomilogic.h"

#include <algorithm>
#include <cstdlib>

namespace zv::qclink {

DatayomikomiLogic::DatayomikomiLogic()
    : columns{{QStringLiteral("工事ＩＤ"), 60}, {QStringLiteral("工事名"), 200}, {QStringLiteral("試料名"), 190},
              {QStringLiteral("印刷名"), 190},  {QStringLiteral("日付"), 80},    {QString(), 120}}
{}

int &DatayomikomiLogic::sortKey()
{
    static int key = 0;
    return key;
}

int DatayomikomiLogic::compare(const Item &a, const Item &b, int key)
{
    if (key == 0)
        return 0;
    const int column = std::abs(key);
    int result = 0;
    if (column == 1) {
        result = QString::localeAwareCompare(a.caption, b.caption);
    } else {
        const int sub = column - 2;
        result = QString::localeAwareCompare(a.subItems.value(sub), b.subItems.value(sub));
    }
    return key < 0 ? -result : result;
}

void DatayomikomiLogic::setCaptions(const QStringList &captions)
{
    items.clear();
    for (const QString &c : captions)
        items << Item{c, {}};
    // Cleared before sort(), which would otherwise take the old index for a choice in the new
    // list.
    selected = -1;
    sort();
}

void DatayomikomiLogic::columnClicked(int i)
{
    int &key = sortKey();
    // With key 2, a click on column 1 gives -2 and the next one 2; another column starts
    // ascending.
    key = std::abs(key) == i + 1 ? -key : i + 1;
    sort();
}

void DatayomikomiLogic::sort()
{
    // Sorting moves the items, so the caption is remembered, not the index; among equal captions
    // the first becomes selected.
    const std::optional<QString> chosen = selectedCaption();
    const int key = sortKey();
    std::stable_sort(items.begin(), items.end(),
                     [key](const Item &a, const Item &b) { return compare(a, b, key) < 0; });
    selected = -1;
    if (chosen) {
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].caption == *chosen) {
                selected = i;
                break;
            }
        }
    }
}

std::optional<QString> DatayomikomiLogic::selectedCaption() const
{
    if (selected < 0 || selected >= items.size())
        return std::nullopt;
    return items[selected].caption;
}

} // namespace zv::qclink
