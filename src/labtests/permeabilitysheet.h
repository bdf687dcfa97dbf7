#pragma once

#include "platform/numberformat.h"
#include "platform/stringgrid.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace zv::document {
class TLumivex;
}

namespace zv::labtests {

// Computed cells of the permeability sheets: light green.
inline constexpr platform::BgrColor PermeabilityComputedColor = platform::gridcolor::rgb(164, 240, 177);

// The mean coefficient K15 as the result line shows it, "K15= mantissa × 10^exponent".
struct K15Notation {
    QString mantissa; // two decimals
    QString exponent; // a whole number
};

// The notation of a mean m > 0 (nothing for m <= 0 or a value that is not finite).
// From m >= 1 the value is divided by 10 while it is greater than 1, k times, and shown
// as (m × 10) × 10^(k − 1): exactly 1 gives 10.00 and −1, 12.5 gives 1.25 and 1.  Below 1
// it is multiplied by 10 while it is less than 1, k times: 0.0123 gives 1.23 and −2.
std::optional<K15Notation> K15MantissaExponent(double m);

// What both permeability sheets share, without widgets: the header boxes, the test grid
// SS1 and its pop-up commands, the result line and the tester list.  A derived sheet
// lays out its grid and computes it.
//
// The header boxes: Edit1 the binder content ("ﾊﾞｲﾝﾀﾞ量"), Edit2 the test date
// ("試験年月日", yyyy/mm/dd; "-" is read as "/"; a text that is no date is refused by
// CopyFromForm before anything is stored, TestDateFromText), ComboBox1 the tester; Edit3
// and Edit4 the mantissa and the exponent of the mean K15 (display only).
//
// The sheet recomputes (Keisan) when a cell edit ends, on Enter and on the arrow keys
// released in the grid, and after the cut, paste and delete commands of its pop-up menu;
// typing alone does not.  An empty cell reads 0, and every division is guarded, so
// incomplete columns leave their derived cells empty.  A cell is read as its row takes
// it (a thousands comma in the masses and flow volumes).  A specimen column with an
// input that is no number (an older file's "10.00 cm") is not computed: its results
// keep what they hold, its stored K15 counts in the mean, and when that K15 is no number
// either the mean keeps what it holds.  Such cells are named in a message when the
// sheet is shown and at "次へ＞" (unreadableMessage).  The cells the user types into are
// number cells (numbercells.h), named by the captions of their row and their specimen
// ("⑥越流量（供試体2）").
class PermeabilitySheet : public QObject {
    Q_OBJECT
public:
    enum class GridCommand { Copy, Cut, Paste, Delete };

    struct Header {
        QString Edit1;     // binder content
        QString Edit2;     // test date
        QString ComboBox1; // tester
        QString Edit3;     // mantissa of the mean K15
        QString Edit4;     // exponent of the mean K15
    };

    ~PermeabilitySheet() override;

    // The design the sheet reads and writes: the one given at construction, else the
    // session's open design at the time of each use.  Throws std::logic_error without one.
    document::TLumivex &doc() const;

    platform::StringGrid &SS1() { return m_ss1; }
    const platform::StringGrid &SS1() const { return m_ss1; }
    Header &header() { return m_header; }
    const Header &header() const { return m_header; }

    // The first of the three specimen columns of SS1, and the merged mean cell.
    virtual int firstSpecimenCol() const = 0;
    virtual int meanRow() const = 0;
    // Whether the row holds a mass in grams or a flow volume in millilitres, which can
    // pass a thousand and so take a thousands comma; no other row takes a comma.
    virtual bool massRow(int row) const = 0;
    // The rows of a specimen column the calculation reads besides its own results, and
    // the row of the column's K15.
    virtual QList<int> inputRows() const = 0;
    virtual int k15Row() const = 0;

    // The cells the calculation cannot read, column by column: the inputs that are no
    // number (support::SheetCellHoldsNoNumber, a lone "-" included, by the reading of
    // their row), and the K15 of such a column when it is no number too.
    QList<QPoint> unreadableCells() const;
    // The message naming them (support::UnreadableValuesMessage) and telling that the
    // results of their specimens, and the mean when a K15 is among them, were kept; ""
    // when every cell reads.
    QString unreadableMessage() const;

    // Layout of SS1: captions, alignment, colours, the merged mean cell.
    virtual void MakeSS() = 0;
    // Empties the header boxes and every specimen cell.
    virtual void FormClear() = 0;
    // The design's test into the boxes and the grid, then Keisan.
    virtual void CopyToForm() = 0;
    // The boxes and the grid into the design's test.
    virtual void CopyFromForm() = 0;
    // Recomputes every derived cell, the mean and the result line.
    virtual void Keisan() = 0;

    // Events of the form.
    virtual void formShown() = 0;
    // "次へ＞", before the modal result OK: the cells that hold no number told
    // (unreadableMessage), then CopyFromForm.
    void nextCommand();
    // A cell edit ended, Enter, or an arrow key released in SS1.
    void gridEdited() { Keisan(); }
    // After a command of the pop-up menu: cut, paste and delete recompute.
    void gridCommandDone(GridCommand command);
    // The commands on the grid with the clipboard as text, each followed by
    // gridCommandDone.
    QString copyCommand();
    QString cutCommand();
    void pasteCommand(const QString &clipboard);
    void deleteCommand();

    // The tester box's list: the testers of the data folder.
    QStringList testerItems() const;
    // The name taken from the tester form ("試験者", OK).
    void setTester(const QString &name);

signals:
    // The boxes were changed by the logic: the form refreshes its controls.
    void changed();

protected:
    PermeabilitySheet(document::TLumivex *doc, int cols, int rows, QObject *parent);

    // The cell's value as its row reads it (a thousands comma in a mass row); 0 when it
    // is empty or no number.
    double number(int col, int row) const;
    // True when one of the input rows of the column holds a text that is no number (an
    // older file's "10.00 cm"): the column's results cannot be worked out again and keep
    // what they hold.
    bool holdsUnreadable(int col) const;
    // A column that holds such an input: its stored K15 into the sum of the mean when it
    // is a number; when it is no number the mean cannot be worked out (meanKept).
    void addKeptK15(int col, double &sum, int &n, bool &meanKept) const;
    // The message of unreadableMessage, when there is one.
    void tellUnreadable() const;
    // Writes value with `decimals` decimals.
    void put(int col, int row, double value, int decimals);
    void clear(int col, int row) { m_ss1.setCell(col, row, QString()); }
    // The mean of the `n` coefficients that add up to `sum` into the mean cell (empty
    // when there is none) and its notation into Edit3 and Edit4 (emptied when there is
    // no positive mean, so the line never shows a result the grid no longer has).  With
    // meanKept the mean cell keeps what it holds and the line shows it.
    void showMean(double sum, int n, bool meanKept = false);
    // Common layout: column 0 a one-pixel heading column, the mean cell merged over the
    // specimen columns, the colours of the computed rows, editing of the entered rows.
    // The caption columns name the rows.
    void layoutCommon(const QList<int> &computedRows, const QList<int> &captionCols);
    // Header boxes Edit1, Edit2, ComboBox1 from the design (binder content, date, tester).
    void headerToForm(const QString &binderContent, double date, const QString &tester);

private:
    document::TLumivex *m_doc;
    // The cell as the user finds it: the captions of its row and its specimen's number.
    QString cellName(int col, int row) const;
    platform::StoredNumber read(int col, int row) const;
    bool unreadable(int col, int row) const;

    platform::StringGrid m_ss1;
    Header m_header;
    QList<int> m_captionCols;
};

// The short date text of a test date, empty for 0 (no date).
QString TestDateText(double date);

} // namespace zv::labtests
