#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The list picker "データの読み込み" without its window: a report-style list with whole-row
// selection, its columns (caption and width) and its items (a caption and sub-item
// texts).  A click on a column heading sorts the list by that column, a second click
// the other way round; the sort key is kept for the whole run, so the next showing
// starts in the same order.
namespace zv::qclink {

class DatayomikomiLogic {
public:
    struct Column {
        QString caption;
        int width = 0;
    };
    struct Item {
        QString caption;
        QStringList subItems;
    };

    DatayomikomiLogic();

    // The sort key of every picker: 0 unsorted, i + 1 by column i ascending, -(i + 1)
    // descending.
    static int &sortKey();
    // Items compared by a key: 0 keeps them equal; 1 compares the captions, k > 1 the
    // sub-items k - 2 (a missing one reads as empty), by the locale's case-sensitive
    // comparison; a negative key reverses the result.
    static int compare(const Item &a, const Item &b, int key);

    QList<Column> columns;
    QList<Item> items;
    // The selected item, or -1.
    int selected = -1;

    // The items of these captions, sorted by the current key; nothing selected.
    void setCaptions(const QStringList &captions);
    // A click on the heading of column i.
    void columnClicked(int i);
    // Sorts by the current key (stable, so equal items keep their order).
    void sort();
    // The caption of the selected item after "選択" or a double click.
    std::optional<QString> selectedCaption() const;
};

} // namespace zv::qclink
