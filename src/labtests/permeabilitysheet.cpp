/*
 * Holds what the permeability sheets have in common between typing and result. A derived Keisan
 * can read cells with number, write them with put and finish with showMean, which fills the mean
 * cell and the result line. Columns with a text that is no number go another way: holdsUnreadable
 * finds them, addKeptK15 lets their stored coefficient into the mean, and unreadableMessage names
 * them. massRow settles the comma rule for typing and reading alike. layoutCommon has to run
 * before cells are named, because it records the caption columns.
 */
#include "labtests/permeabilitysheet.h"

#include "document/designsession.h"
#include "document/lumivex.h"
#include "document/shimei.h"
#include "labtests/numbercells.h"
#include "platform/datetime.h"
#include "platform/dialogs.h"
#include "platform/numberformat.h"
#include "support/textvalues.h"

#include <cmath>
#include <stdexcept>

namespace zv::labtests {

using support::RoundKeta;

namespace {

// 4 gives "0.0000"; 0 or less gives "0" without a point.
QString decimalsPattern(int decimals)
{
    return decimals <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0');
}

} // namespace

std::optional<K15Notation> K15MantissaExponent(double m)
{
    // Zero or a negative value would be multiplied by 10 without ever reaching 1, and infinity
    // would never come down to 1, so they must leave before the loops.
    if (!std::isfinite(m) || m <= 0)
        return std::nullopt;
    int k = 0;
    if (m >= 1) {
        while (m > 1) {
            m /= 10;
            ++k;
        }
        // The loop leaves m above 0.1 and at most 1, so one factor of 10 moves from the exponent
        // into the mantissa: 250 becomes 0.25 with k = 3, shown as 2.50 and 2.
        return K15Notation{platform::FormatFloat(QStringLiteral("0.00"), RoundKeta(2, m * 10)), QString::number(k - 1)};
    }
    while (m < 1) {
        m *= 10;
        ++k;
    }
    return K15Notation{platform::FormatFloat(QStringLiteral("0.00"), RoundKeta(2, m)), QString::number(-k)};
}

QString TestDateText(double date)
{
    return date == 0 ? QString() : platform::formatDate(QStringLiteral("yyyy/mm/dd"), date);
}

PermeabilitySheet::PermeabilitySheet(document::TLumivex *doc, int cols, int rows, QObject *parent)
    : QObject(parent), m_doc(doc), m_ss1(cols, rows)
{
    // massRow and firstSpecimenCol are pure virtual here, so the lambdas put off calling them;
    // they must not run before the derived sheet is constructed.
    checkNumberCells(
        m_ss1, [this](int, int row) { return numberKind(massRow(row)); },
        [this](int col, int row) { return cellName(col, row); });
}

PermeabilitySheet::~PermeabilitySheet() = default;

document::TLumivex &PermeabilitySheet::doc() const
{
    document::TLumivex *d = m_doc ? m_doc : document::session().CurrentDoc;
    if (!d)
        throw std::logic_error("permeability sheet without a design");
    return *d;
}

void PermeabilitySheet::gridCommandDone(GridCommand command)
{
    if (command != GridCommand::Copy)
        Keisan();
}

QString PermeabilitySheet::copyCommand()
{
    const QString text = m_ss1.selectionText();
    gridCommandDone(GridCommand::Copy);
    return text;
}

QString PermeabilitySheet::cutCommand()
{
    // The grid changes first, since Keisan, run by gridCommandDone, has to read the new cells.
    const QString text = m_ss1.cutSelection();
    gridCommandDone(GridCommand::Cut);
    return text;
}

void PermeabilitySheet::pasteCommand(const QString &clipboard)
{
    m_ss1.pasteAtEverySelectedCell(clipboard);
    gridCommandDone(GridCommand::Paste);
}

void PermeabilitySheet::deleteCommand()
{
    m_ss1.clearSelectionCells();
    gridCommandDone(GridCommand::Delete);
}

QStringList PermeabilitySheet::testerItems() const
{
    return document::TShimei().MakeList();
}

void PermeabilitySheet::setTester(const QString &name)
{
    m_header.ComboBox1 = name;
    emit changed();
}

void PermeabilitySheet::nextCommand()
{
    // This only informs: unreadable cells do not keep the sheet from being stored.
    tellUnreadable();
    CopyFromForm();
}

// The comma rule must match the one the constructor gives the grid, and the one in unreadable;
// otherwise a text accepted while typing could be read as no number.
platform::StoredNumber PermeabilitySheet::read(int col, int row) const
{
    return platform::ReadStoredNumber(m_ss1.cell(col, row), massRow(row) ? platform::StoredCommas::Thousands
                                                                         : platform::StoredCommas::Refused);
}

bool PermeabilitySheet::unreadable(int col, int row) const
{
    return support::SheetCellHoldsNoNumber(m_ss1.cell(col, row), massRow(row) ? platform::StoredCommas::Thousands
                                                                              : platform::StoredCommas::Refused);
}

// Empty and unreadable cells both come back as 0, so holdsUnreadable must be asked first where the
// difference matters.
double PermeabilitySheet::number(int col, int row) const
{
    const platform::StoredNumber n = read(col, row);
    return n.number().value_or(0);
}

bool PermeabilitySheet::holdsUnreadable(int col) const
{
    for (int row : inputRows())
        if (unreadable(col, row))
            return true;
    return false;
}

// The totals carry on from column to column, and meanKept is only ever set, not reset. A K15 that
// is neither a number nor unreadable changes none of them.
void PermeabilitySheet::addKeptK15(int col, double &sum, int &n, bool &meanKept) const
{
    const platform::StoredNumber k15 = read(col, k15Row());
    if (k15.isNumber()) {
        sum += *k15.number();
        ++n;
    } else if (unreadable(col, k15Row())) {
        meanKept = true;
    }
}

QList<QPoint> PermeabilitySheet::unreadableCells() const
{
    QList<QPoint> cells;
    for (int col = firstSpecimenCol(); col < firstSpecimenCol() + document::PermeabilitySpecimens; ++col) {
        // A K15 that is no number matters only beside an unreadable input, because only then is it
        // kept instead of computed again.
        if (!holdsUnreadable(col))
            continue;
        for (int row : inputRows())
            if (unreadable(col, row))
                cells << QPoint(col, row);
        if (unreadable(col, k15Row()))
            cells << QPoint(col, k15Row());
    }
    return cells;
}

QString PermeabilitySheet::unreadableMessage() const
{
    const QList<QPoint> cells = unreadableCells();
    if (cells.isEmpty())
        return QString();
    QStringList values;
    QStringList specimens;
    bool meanKept = false;
    for (const QPoint &cell : cells) {
        values << support::UnreadableValue(cellName(cell.x(), cell.y()), m_ss1.cell(cell.x(), cell.y()));
        // Two bad cells in the second specimen column give two values but a single 供試体2.
        const QString specimen = QStringLiteral("供試体%1").arg(cell.x() - firstSpecimenCol() + 1);
        if (!specimens.contains(specimen))
            specimens << specimen;
        meanKept = meanKept || cell.y() == k15Row();
    }
    QString text = support::UnreadableValuesMessage(values) + QLatin1Char('\n') +
                   QStringLiteral("%1の結果は計算し直さず、登録されている値のままにしています。")
                       .arg(specimens.join(QStringLiteral("、")));
    if (meanKept)
        text += QStringLiteral("K15の平均値も登録されている値のままにしています。");
    return text;
}

void PermeabilitySheet::tellUnreadable() const
{
    const QString text = unreadableMessage();
    if (!text.isEmpty())
        platform::showInformation(text);
}

QString PermeabilitySheet::cellName(int col, int row) const
{
    QString caption;
    for (int c : m_captionCols)
        caption += m_ss1.cell(c, row).trimmed();
    return QStringLiteral("%1（供試体%2）").arg(caption, QString::number(col - firstSpecimenCol() + 1));
}

void PermeabilitySheet::put(int col, int row, double value, int decimals)
{
    m_ss1.setCell(col, row, platform::FormatFloat(decimalsPattern(decimals), value));
}

void PermeabilitySheet::showMean(double sum, int n, bool meanKept)
{
    const int col = firstSpecimenCol();
    double m = 0;
    // A kept mean that is itself no number reads as 0, which empties the result line below while
    // the cell stays.
    if (meanKept) {
        m = number(col, meanRow());
    } else {
        // The line is built from the rounded mean, so it agrees with the cell: a sum of 0.0369
        // over 3 gives 0.0123, shown as 1.23 and −2. A sum of 0 empties both.
        if (sum != 0 && n > 0)
            put(col, meanRow(), RoundKeta(4, sum / n), 4);
        else
            clear(col, meanRow());
        m = n > 0 ? RoundKeta(4, sum / n) : 0;
    }

    if (const auto notation = K15MantissaExponent(m)) {
        m_header.Edit3 = notation->mantissa;
        m_header.Edit4 = notation->exponent;
    } else {
        m_header.Edit3.clear();
        m_header.Edit4.clear();
    }
    emit changed();
}

void PermeabilitySheet::layoutCommon(const QList<int> &computedRows, const QList<int> &captionCols)
{
    using Align = platform::StringGrid::Align;
    platform::StringGrid &g = m_ss1;
    const platform::StringGrid::UpdateBatch batch(g);
    const int first = firstSpecimenCol();
    m_captionCols = captionCols;

    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setColWidth(0, 1);
    g.setEditable(true);
    g.setDefaultAlignment(Align::Center);
    for (int col : captionCols) {
        for (int row = 0; row < g.rowCount(); ++row) {
            g.setAlignment(col, row, Align::Left);
            g.setCellEditable(col, row, false);
        }
    }
    // The mean lives in the first specimen column of the merged cell, where showMean reads and
    // writes it. The width of 3 has to agree with PermeabilitySpecimens.
    g.mergeCells(first, meanRow(), 3, 1);
    for (int row : computedRows) {
        for (int col = first; col < first + 3; ++col) {
            g.setColor(col, row, PermeabilityComputedColor);
            // Locked against typing, as Keisan would overwrite whatever was entered.
            g.setCellEditable(col, row, false);
        }
    }
}

// Edit3 and Edit4 are left alone; they follow from showMean.
void PermeabilitySheet::headerToForm(const QString &binderContent, double date, const QString &tester)
{
    m_header.Edit1 = binderContent;
    m_header.Edit2 = TestDateText(date);
    m_header.ComboBox1 = tester;
    emit changed();
}

} // namespace zv::labtests
