/*
 * Calculates Marshall test blocks in a grid of texts and moves them between the grid and the
 * stored records. Within a block the specimen rows come first and the average row after them; a
 * formula writes its rounded text into a cell and later formulas read that text back, so the order
 * of the steps matters. Other functions work out from the numbers how a specimen's volume was
 * obtained, which keeps a sheet from recalculating it by the other method, and put together the
 * notices. The header class holds the density A, the factor B, the temperatures and the test
 * conditions.
 */
#include "labtests/marshallsheet.h"

#include "document/lumivex.h"
#include "labtests/numbercells.h"
#include "labtests/rironmitudo.h"
#include "support/textvalues.h"

#include <QStringList>

#include <cmath>
#include <numbers>
#include <optional>

namespace zv::labtests {

using namespace marshallblock;
using platform::StringGrid;
using support::FormatFloat;
using support::RoundKeta;

namespace {

// The decimals set by these four helpers are part of the calculation: later formulas read the
// shortened texts back, so a change here shifts their results too.
QString F0(double v)
{
    return FormatFloat(QStringLiteral("0"), v);
}
QString F1(double v)
{
    return FormatFloat(QStringLiteral("0.0"), v);
}
QString F2(double v)
{
    return FormatFloat(QStringLiteral("0.00"), v);
}
QString F3(double v)
{
    return FormatFloat(QStringLiteral("0.000"), v);
}

// The specimen columns and the TImrsData arrays they hold.
using SpecimenField = document::Texts<document::SpecimenCount> document::TImrsData::*;
// Pairs a grid column with an array member of the record. WriteMarshallBlock and ReadMarshallBlock
// walk the same table, so a column entered once is both shown and stored.
struct SpecimenColumn {
    int col;
    SpecimenField field;
};
constexpr SpecimenColumn kSpecimenColumns[] = {
    {colKyositaiNo, &document::TImrsData::KyositaiNo},
    {colHeikinAtsu, &document::TImrsData::HeikinAtsu},
    {colKuChu, &document::TImrsData::KuChu},
    {colSuiChu, &document::TImrsData::SuiChu},
    {colHyokan, &document::TImrsData::Hyokan},
    {colYoseki, &document::TImrsData::Yoseki},
    {colJitsumitsu, &document::TImrsData::Jitsumitsu},
    {colRikikei, &document::TImrsData::Rikikei},
    {colAnteido, &document::TImrsData::Anteido},
    {colFllow, &document::TImrsData::Fllow},
    {colEx1, &document::TImrsData::Ex1},
    {colEx2, &document::TImrsData::Ex2},
    {colEx3, &document::TImrsData::Ex3},
};

// The average-row columns and their TImrsData texts (the theoretical density apart).
using AverageField = QString document::TImrsData::*;
// The same pairing for single texts, which belong to the average row.
struct AverageColumn {
    int col;
    AverageField field;
};
// Some columns also stand in the specimen table, such as colJitsumitsu; the row decides whether a
// cell is a specimen's value or the mean.
constexpr AverageColumn kAverageColumns[] = {
    {colJitsumitsu, &document::TImrsData::HeikinMitsudo},
    {colAsYoseki, &document::TImrsData::AsYosekiRitsu},
    {colKugeki, &document::TImrsData::KugekiRitsu},
    {colKangeki, &document::TImrsData::KangekiRitsu},
    {colHowado, &document::TImrsData::Howado},
    {colAnteido, &document::TImrsData::HeikinAnteido},
    {colFllow, &document::TImrsData::HeikinFllow},
    {colEx2, &document::TImrsData::HeikinRenzokuKugekiRitsu},
    {colEx3, &document::TImrsData::HeikinTandokuKugekiRitsu},
};

} // namespace

bool marshallblock::isTextCell(int col, int row)
{
    // Heading rows leave before the block index is formed, since they belong to no block and would
    // give a negative numerator.
    if (row < HeadingRows)
        return false;
    return col == colKyositaiNo || (col == colAsRyo && row == averageRow((row - HeadingRows) / RowsPerBlock));
}

support::CellKind marshallblock::cellKind(int col, int row, bool caliper)
{
    if (isTextCell(col, row))
        return support::CellKind::Text;
    // Columns 5 and 6 change their meaning with the method: masses by water, a diameter and an
    // area by caliper. A text such as "1,234.5" is thus accepted there by water and refused by
    // caliper.
    const bool mass = col == colKuChu || col == colEx1 || (!caliper && (col == colSuiChu || col == colHyokan));
    return numberKind(mass);
}

namespace {

using platform::ReadStoredNumber;
using platform::StoredCommas;
using platform::StoredNumber;

// The text of a cell as its kind reads it: a thousands comma in the masses only.
StoredNumber readCell(const StringGrid &g, int col, int row, bool caliper)
{
    const bool thousands = cellKind(col, row, caliper) == support::CellKind::NumberWithThousands;
    return ReadStoredNumber(g.cell(col, row), thousands ? StoredCommas::Thousands : StoredCommas::Refused);
}

// One input of a formula: given (a number that passes the formula's test), missing
// (empty, or a number that does not pass) or unusable (a text that is no number, or a
// measured value below 0).
struct Input {
    enum class State { Given, Missing, Unreadable };
    // Missing is the default, so an input that is never filled empties the result it takes part
    // in.
    State state = State::Missing;
    // Stays 0 for an unreadable input. A number that fails the test is kept here although the
    // state says missing, so the state has to be looked at first.
    double v = 0;
};

// How a result depends on A or B: not at all, on one that can be used, or on one that
// cannot (the sheet tells why).
enum class Factor { None, Usable, Unusable };

// Runs the formulas of one block on the grid. It keeps references to the grid, the options and the
// change test, so it must not outlive the call that made it; KeisanMarshallBlock uses it as a
// temporary.
class BlockCalc {
public:
    BlockCalc(StringGrid &g, int block, const MarshallBlockOptions &o, const ChangedCells &changed,
              MarshallFindings *findings)
        : g(g), block(block), o(o), changed(changed), findings(findings)
    {}

    void run();

private:
    // Without a change test nothing counts as changed in this visit.
    bool visitChanged(int col, int row) const { return changed && changed(col, row); }

    // The cell as an input; `test` is the formula's condition on a number.
    template <typename Test> Input read(int col, int row, Test test)
    {
        Input in;
        const StoredNumber n = readCell(g, col, row, o.caliper);
        // Only measured cells are refused for being negative. A calculated one, such as a void
        // ratio below 0, stays a number that later formulas may use.
        const bool negative = n.isNumber() && *n.number() < 0 && isMeasured(col, row);
        if (n.isNoNumber() || negative) {
            in.state = Input::State::Unreadable;
            const QPoint cell(col, row);
            QList<QPoint> *list = !findings ? nullptr : negative ? &findings->negative : &findings->unreadable;
            // Several formulas read the same cell, so it is entered once.
            if (list && !list->contains(cell))
                list->append(cell);
            return in;
        }
        in.v = n.number().value_or(0);
        // The difference decides what becomes of the result. A mass of 0 read with the positive
        // test is missing and empties the density; a mass of -5 has already left as unreadable,
        // and the density keeps its text.
        in.state = n.isNumber() && test(*n.number()) ? Input::State::Given : Input::State::Missing;
        return in;
    }
    // Without a condition 0 is a given value: a reading of 0 yields a stability of 0.00, not an
    // empty cell.
    Input read(int col, int row)
    {
        return read(col, row, [](double) { return true; });
    }
    static bool positive(double v) { return v > 0; }
    // A cell the laboratory measures on a specimen (the volume's inputs by the sheet's
    // method, the mass in air, the reading, the flow, the second mass in water).
    bool isMeasured(int col, int row) const
    {
        // The average row holds results in the same columns, for example the mean flow.
        if (row == averageRow(block))
            return false;
        switch (col) {
        case colHeikinAtsu:
        case colKuChu:
        case colSuiChu:
        case colRikikei:
        case colFllow:
        case colEx1:
            return true;
        case colHyokan:
            // By caliper this column holds the area calculated from the diameter, which nobody
            // measures.
            return !o.caliper;
        default:
            return false;
        }
    }

    // Writes the result of one formula: its value while every input is given (empty
    // when it needs a factor that cannot be used), empty while one is missing; a result
    // that follows from an input that cannot be used keeps what it holds.
    template <typename Value>
    void derive(int col, int row, std::initializer_list<Input> inputs, Factor factor, Value value)
    {
        bool given = true;
        for (const Input &in : inputs) {
            // Leaves at the first unreadable input without touching the cell. This goes before a
            // missing one wherever the two stand in the list, as writing waits until the whole
            // list has been looked at.
            if (in.state == Input::State::Unreadable)
                return;
            given = given && in.state == Input::State::Given;
        }
        // The value is worked out only with every input given and the factor usable. The formulas
        // can therefore divide without a check of their own, as long as the divisor was read with
        // the positive test or is a factor named here.
        g.setCell(col, row, given && factor != Factor::Unusable ? QString(value()) : QString());
    }

    // The mean of the specimen cells of `col` that hold text; kept when one of them
    // cannot be used.
    template <typename Format> void mean(int col, Format format)
    {
        double sum = 0;
        int count = 0;
        for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r) {
            // Empty cells do not count towards the divisor: flows of 30 and 33 with the other
            // cells empty average 31.5.
            if (g.cell(col, r).isEmpty())
                continue;
            const Input in = read(col, r);
            // Returning here skips the write, so the former mean stays in place of one over fewer
            // specimens.
            if (in.state == Input::State::Unreadable)
                return;
            sum += in.v;
            ++count;
        }
        g.setCell(col, averageRow(block), count > 0 ? QString(format(sum / count)) : QString());
    }

    bool heldVolume(int r) const
    {
        const VolumeMethod shown = RowVolumeMethod(g, r);
        // A volume whose numbers show no method is not held and gets recalculated. One that agrees
        // with the sheet's own method needs no holding either.
        const bool other = o.caliper ? shown == VolumeMethod::Water : shown == VolumeMethod::Caliper;
        // A diameter, or masses, typed in this visit are typed under the sheet's headings.
        return other && !visitChanged(colSuiChu, r) && !visitChanged(colHyokan, r);
    }

    StringGrid &g;
    const int block;
    const MarshallBlockOptions &o;
    const ChangedCells &changed;
    // May be null when the caller wants no list of what was found.
    MarshallFindings *findings;
};

// Works from the inputs towards the results: volume, density, voids and stability per specimen,
// then the averages. Moving a step ahead of one it depends on would make it read the cell's text
// from the previous calculation.
void BlockCalc::run()
{
    const int m = averageRow(block);
    // A factor of 0 or less is unusable. Results that need it are emptied and not kept, unless one
    // of their inputs is unreadable.
    const Factor factorA = o.A > 0 ? Factor::Usable : Factor::Unusable;
    const Factor factorB = o.B > 0 ? Factor::Usable : Factor::Unusable;

    for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r) {
        // A held row skips the volume step, and with it the area, but the density and the void
        // ratios below are still calculated from the volume that stays.
        if (heldVolume(r)) {
            if (findings)
                findings->keptVolumes << r;
        } else if (o.caliper) {
            const Input d = read(colSuiChu, r);
            // A diameter of 10.0 gives 5 × 5 × π, stored as 78.54. The volume takes the area back
            // from its cell, so a height of 6.30 gives 6.30 × 78.54 = 494.8.
            derive(colHyokan, r, {d}, Factor::None, [&] { return F2((d.v / 2) * (d.v / 2) * std::numbers::pi); });
            const Input h = read(colHeikinAtsu, r);
            const Input area = read(colHyokan, r);
            derive(colYoseki, r, {h, area}, Factor::None, [&] { return F1(h.v * area.v); });
        } else {
            const Input dry = read(colHyokan, r);
            const Input water = read(colSuiChu, r);
            // A surface-dry mass of 1210.5 and a mass in water of 710.2 give a volume of 500.3.
            derive(colYoseki, r, {dry, water}, Factor::None, [&] { return F1(dry.v - water.v); });
        }
        // Both are read after the branches above, so the density follows a recalculated and a held
        // volume alike. With a mass of 1205.0 and a volume of 500.3 it becomes 2.409. The volume
        // must be above 0, as it is the divisor.
        const Input mass = read(colKuChu, r, positive);
        const Input volume = read(colYoseki, r, positive);
        derive(colJitsumitsu, r, {mass, volume}, Factor::None, [&] { return F3(mass.v / volume.v); });

        // Continuous voids, by caliper with the continuous-void choice only.
        Input mode;
        // This input carries no number; it serves as a switch. Left missing, it empties the three
        // void cells of the specimen when the sheet has no continuous-void choice, provided no
        // other input is unreadable.
        mode.state = o.caliper && o.renzoku ? Input::State::Given : Input::State::Missing;
        const Input w2 = read(colEx1, r, positive);
        const Input density = read(colJitsumitsu, r, positive);
        const Input theory = read(colRironMitsudo, m, positive);
        // Both void ratios share one list, so they are filled, emptied or kept together, although
        // the continuous one does not use the theoretical density in its value.
        const auto voidInputs = {mode, w2, density, theory, mass, volume};
        derive(colKugeki, r, voidInputs, Factor::None,
               [&] { return F1(RoundKeta(1, (1 - density.v / theory.v) * 100)); });
        derive(colEx2, r, voidInputs, Factor::None, [&] {
            // With a volume of 494.8, a mass of 980.0 and a second mass of 560.0 this is (494.8 -
            // 420.0) / 494.8 × 100, shown as 15.1.
            const double continuous = (volume.v - (mass.v - w2.v)) / volume.v * 100;
            return F1(o.roundContinuous ? RoundKeta(1, continuous) : continuous);
        });
        {
            // The difference is taken between the two texts just written, so the three numbers
            // agree as shown: 20.3 less 15.1 is 5.2.
            const Input voids = read(colKugeki, r);
            const Input continuous = read(colEx2, r);
            // The first six inputs are not used in the value. They are listed because an
            // unreadable one leaves older, still readable texts in the two void cells, and a new
            // difference must not be formed from those.
            derive(colEx3, r, {mode, w2, density, theory, mass, volume, voids, continuous}, Factor::None,
                   [&] { return F1(voids.v - continuous.v); });
        }

        const Input reading = read(colRikikei, r);
        // An unusable B empties the stability while the reading itself stays in its column.
        derive(colAnteido, r, {reading}, factorB, [&] { return F2(o.B * reading.v); });
    }

    // The average row.  The mean density of the specimens whose density cell holds one
    // (a density kept for a cell that cannot be used counts as it stands).
    {
        double sum = 0;
        int count = 0;
        bool unreadable = false;
        for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r) {
            const Input d = read(colJitsumitsu, r, positive);
            unreadable = unreadable || d.state == Input::State::Unreadable;
            // Specimens without a density above 0 do not enter the divisor.
            if (d.state == Input::State::Given) {
                sum += d.v;
                ++count;
            }
        }
        // One unreadable density keeps the former mean. With no density at all the mean is
        // emptied, and the test on the count prevents a division by 0.
        if (!unreadable)
            g.setCell(colJitsumitsu, m, count >= 1 ? F3(RoundKeta(3, sum / count)) : QString());
    }
    // Read back after the step above, so the void ratio follows the mean as shown, with three
    // decimals. A mean of 2.409 against a theoretical density of 2.510 gives 4.0.
    const Input meanDensity = read(colJitsumitsu, m, positive);
    const Input theory = read(colRironMitsudo, m, positive);
    derive(colKugeki, m, {meanDensity, theory}, Factor::None,
           [&] { return F1(RoundKeta(1, (1 - meanDensity.v / theory.v) * 100)); });
    const Input densityForRatio = read(colJitsumitsu, m);
    const Input binder = read(colAsRyo, binderRow(block));
    // A binder content of 5.0 with a mean density of 2.409 and A = 1.030 gives 11.7. If A is
    // unusable this cell is emptied, and the two results below then find a missing input and are
    // emptied in turn.
    derive(colAsYoseki, m, {densityForRatio, binder}, factorA, [&] { return F1(binder.v * densityForRatio.v / o.A); });
    {
        const Input voids = read(colKugeki, m);
        const Input ratio = read(colAsYoseki, m);
        // Adds the two rounded texts: 4.0 and 11.7 give 15.7.
        derive(colKangeki, m, {voids, ratio}, Factor::None, [&] { return F1(voids.v + ratio.v); });
    }
    {
        const Input ratio = read(colAsYoseki, m);
        const Input vma = read(colKangeki, m, positive);
        // Continues the same numbers: 11.7 / 15.7 × 100 is shown as 74.5. The divisor was read
        // with the positive test.
        derive(colHowado, m, {ratio, vma}, Factor::None, [&] { return F1(RoundKeta(1, ratio.v / vma.v * 100)); });
    }

    // These means need the specimen loop to be finished, since stability and continuous voids are
    // written there.
    mean(colAnteido, [](double v) { return F2(RoundKeta(2, v)); });
    mean(colFllow, [](double v) { return F0(RoundKeta(0, v)); });
    mean(colEx2, [](double v) { return F1(RoundKeta(1, v)); });
    {
        // Taken from the two averages and not as a mean of the specimens' own differences, so the
        // average row adds up by itself.
        const Input continuous = read(colEx2, m);
        const Input voids = read(colKugeki, m);
        derive(colEx3, m, {continuous, voids}, Factor::None, [&] { return F1(voids.v - continuous.v); });
    }
}

} // namespace

// Recalculates one block in place. Findings are appended and not cleared, so one object can
// collect several blocks, and a caller that calculates again has to start with an empty one.
void KeisanMarshallBlock(StringGrid &g, int block, const MarshallBlockOptions &options, const ChangedCells &changed,
                         MarshallFindings *findings)
{
    // Declared before the calculation so that it spans all of the block's writes.
    const StringGrid::UpdateBatch batch(g);
    BlockCalc(g, block, options, changed, findings).run();
}

namespace {

// Two numbers equal within the last shown decimal of a text written with `decimals`.
bool agrees(double a, double b, int decimals)
{
    // Slightly more than half a unit, so that a value lying halfway still agrees despite binary
    // rounding. With one decimal the limit is 0.051.
    return std::fabs(a - b) <= 0.51 * std::pow(10.0, -decimals);
}

// The texts of one specimen that tell its volume method: the mean height, the mass in
// air, column 5 (mass in water or diameter), column 6 (surface-dry mass or area), the
// volume and the bulk density.
struct SpecimenVolumeTexts {
    QString height, mass, five, six, volume, density;
};

// Tries the evidence in a fixed order and returns at the first match: the area against the
// diameter, the volume against the difference of masses, the volume against height times area, and
// last the density. A volume that matches neither product nor difference still lets the density
// decide.
VolumeMethod specimenVolumeMethod(const SpecimenVolumeTexts &t)
{
    const auto value = [](const QString &text) {
        // Commas are accepted in all six texts, because whether a column holds masses is just what
        // is still to be found out.
        return platform::StoredNumberValue(text, platform::StoredCommas::Thousands);
    };
    const auto five = value(t.five);
    const auto six = value(t.six);
    if (!five || !six || !(*five > 0))
        return VolumeMethod::None;
    // For 10.0 and 78.54 the columns are a diameter and its circle area; masses such as 710.2 and
    // 1210.5 are far from that relation.
    if (agrees(*six, (*five / 2) * (*five / 2) * std::numbers::pi, 2))
        return VolumeMethod::Caliper;
    const double water = *six - *five;
    if (const auto volume = value(t.volume)) {
        // Compared before height times column 6, so the water method wins if both happen to fit.
        if (agrees(*volume, water, 1))
            return VolumeMethod::Water;
        if (const auto height = value(t.height); height && agrees(*volume, *height * *six, 1))
            return VolumeMethod::Caliper;
    }
    const auto mass = value(t.mass);
    const auto density = value(t.density);
    // Reached when the volume is absent or fits neither method. The difference must be above 0, as
    // it is the divisor.
    if (mass && density && *density > 0 && water > 0 && agrees(*mass / water, *density, 3))
        return VolumeMethod::Water;
    return VolumeMethod::None;
}

// The method of several specimens together: the one some show and none contradicts.
class MethodTally {
public:
    void add(VolumeMethod m)
    {
        m_caliper = m_caliper || m == VolumeMethod::Caliper;
        m_water = m_water || m == VolumeMethod::Water;
    }
    VolumeMethod result() const
    {
        // The flags are equal when no specimen showed a method and also when both methods
        // occurred; either way there is no common one.
        if (m_caliper != m_water)
            return m_caliper ? VolumeMethod::Caliper : VolumeMethod::Water;
        return VolumeMethod::None;
    }

private:
    bool m_caliper = false;
    bool m_water = false;
};

} // namespace

VolumeMethod RowVolumeMethod(const StringGrid &g, int row)
{
    // The six texts are matched by position and have the same type, so a swapped pair would
    // compile; the order must stay that of SpecimenVolumeTexts.
    return specimenVolumeMethod({g.cell(colHeikinAtsu, row), g.cell(colKuChu, row), g.cell(colSuiChu, row),
                                 g.cell(colHyokan, row), g.cell(colYoseki, row), g.cell(colJitsumitsu, row)});
}

// Looks at the specimen rows of the first `blocks` blocks. Rows that show no method do not affect
// the outcome.
VolumeMethod PagesVolumeMethod(const StringGrid &g, int blocks)
{
    MethodTally tally;
    for (int b = 0; b < blocks; ++b)
        for (int r = firstSpecimenRow(b); r < firstSpecimenRow(b) + document::SpecimenCount; ++r)
            tally.add(RowVolumeMethod(g, r));
    return tally.result();
}

VolumeMethod StoredSpecimenVolumeMethod(const document::TImrsData &d, int specimen)
{
    const auto j = std::size_t(specimen);
    // Must keep the same order of texts as RowVolumeMethod, so that a record and the grid filled
    // from it are judged alike.
    return specimenVolumeMethod({d.HeikinAtsu[j], d.KuChu[j], d.SuiChu[j], d.Hyokan[j], d.Yoseki[j], d.Jitsumitsu[j]});
}

// The pages are dereferenced without a check, so the span must hold no null pointer. An empty span
// gives None.
VolumeMethod StoredVolumeMethod(std::span<const document::TImrsData *const> pages)
{
    MethodTally tally;
    for (const document::TImrsData *d : pages)
        for (int j = 0; j < document::SpecimenCount; ++j)
            tally.add(StoredSpecimenVolumeMethod(*d, j));
    return tally.result();
}

// Puts a word in front of a number that was obtained by the other method than the sheet's headings
// say. On a caliper sheet a mass in water of 710.2 prints as "水中710.2"; a specimen of the sheet's
// own method, or of none, prints its text unchanged.
QString PrintedVolumeCell(const document::TImrsData &d, int specimen, bool column6, bool caliper)
{
    const auto j = std::size_t(specimen);
    const QString &text = column6 ? d.Hyokan[j] : d.SuiChu[j];
    if (text.trimmed().isEmpty())
        return text;
    const VolumeMethod own = StoredSpecimenVolumeMethod(d, specimen);
    if (own == VolumeMethod::Water && caliper)
        return (column6 ? QStringLiteral("表乾") : QStringLiteral("水中")) + text.trimmed();
    if (own == VolumeMethod::Caliper && !caliper)
        return (column6 ? QStringLiteral("断面積") : QStringLiteral("直径")) + text.trimmed();
    return text;
}

// Where the numbers show no method, the caller's choice stands.
bool ShownByCaliper(VolumeMethod shown, bool otherwise)
{
    return shown == VolumeMethod::None ? otherwise : shown == VolumeMethod::Caliper;
}

QString VolumeMethodNotice(VolumeMethod method)
{
    switch (method) {
    case VolumeMethod::Water:
        return QStringLiteral("供試体の容積が水中重量と表乾重量から求められているため、このシートは水中重量で"
                              "容積を求めて表示・計算します。");
    case VolumeMethod::Caliper:
        return QStringLiteral("供試体の容積がノギス法（平均厚×断面積）で求められているため、このシートはノギス法で"
                              "容積を求めて表示・計算します。");
    case VolumeMethod::None:
        break;
    }
    return QString();
}

QString KeptVolumesNotice(bool caliper, const QStringList &cells)
{
    if (cells.isEmpty())
        return QString();
    // The flag names the sheet's method, and the kept volumes come from the opposite one, hence
    // the crossed pair of conditions.
    return QStringLiteral("次の容積は%1で求められているため、%2では計算し直さず、入力されたままにしています：%3")
        .arg(caliper ? QStringLiteral("水中重量と表乾重量") : QStringLiteral("ノギス法"),
             caliper ? QStringLiteral("ノギス法") : QStringLiteral("水中重量と表乾重量"),
             cells.join(QStringLiteral("、")));
}

QString SheetNoticeText(const QString &methodNote, bool caliper, const QStringList &keptCells,
                        const QString &unreadable)
{
    QStringList lines;
    // Empty parts are dropped, so no blank lines appear and a sheet without anything to tell gets
    // an empty text.
    for (const QString &line : {methodNote, KeptVolumesNotice(caliper, keptCells), unreadable})
        if (!line.isEmpty())
            lines << line;
    return lines.join(QLatin1Char('\n'));
}

// Empties the results that rest on the theoretical density when its cell is blank. The return
// value holds the position and text of what was removed, so the caller can put it back; cells
// already empty are not listed.
QList<HeldCell> HideResultsWithoutTheory(StringGrid &g, int block)
{
    QList<HeldCell> held;
    const int m = averageRow(block);
    if (!g.cell(colRironMitsudo, m).trimmed().isEmpty())
        return held;
    const auto hide = [&g, &held](int col, int row) {
        const QString text = g.cell(col, row);
        if (text.isEmpty())
            return;
        held.append({col, row, text});
        g.setCell(col, row, QString());
    };
    const StringGrid::UpdateBatch batch(g);
    for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r) {
        hide(colKugeki, r);
        hide(colEx3, r);
    }
    // The continuous voids and the binder volume ratio stay, as the theoretical density does not
    // enter their values.
    for (int c : {int(colKugeki), int(colKangeki), int(colHowado), int(colEx3)})
        hide(c, m);
    return held;
}

// Asks about the cells that are filled by hand: the binder content and the specimens' typed
// columns. A change in the average row, the theoretical density included, does not count.
bool BlockInputsChanged(int block, const ChangedCells &changed)
{
    if (!changed)
        return false;
    if (changed(colAsRyo, binderRow(block)))
        return true;
    for (int r = firstSpecimenRow(block); r < firstSpecimenRow(block) + document::SpecimenCount; ++r) {
        for (int c : {int(colKyositaiNo), int(colHeikinAtsu), int(colKuChu), int(colSuiChu), int(colHyokan),
                      int(colRikikei), int(colFllow), int(colEx1)}) {
            if (changed(c, r))
                return true;
        }
    }
    return false;
}

// The texts are fetched from the grid at this moment, so the message has to be built before the
// cells change. The naming function is called for each listed cell and must be set.
QString UnreadableCellsMessage(const StringGrid &g, const QList<QPoint> &cells,
                               const std::function<QString(int col, int row)> &name)
{
    QStringList values;
    for (const QPoint &cell : cells)
        values << support::UnreadableValue(name(cell.x(), cell.y()), g.cell(cell.x(), cell.y()));
    return support::UnreadableValuesMessage(values);
}

void GridSnapshot::take(const StringGrid &g)
{
    // Texts are stored row by row, and the column count is kept with them because the index is
    // formed from it: with 20 columns, column 3 of row 2 is entry 43.
    m_cols = g.colCount();
    m_texts.clear();
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < m_cols; ++c)
            m_texts << g.cell(c, r);
}

bool GridSnapshot::changed(const StringGrid &g, int col, int row) const
{
    const qsizetype i = qsizetype(row) * m_cols + col;
    // Cells outside the snapshot count as unchanged, and so does everything before the first take.
    // The column needs its own test, as one too large would land on an entry of the next row.
    if (m_cols == 0 || col >= m_cols || i >= m_texts.size())
        return false;
    return g.cell(col, row) != m_texts[i];
}

// Sets the editable cells from coarse to fine, where a later call overrides an earlier one: the
// rows are opened, the result columns closed, the binder cell reopened, the average row closed and
// a typed theoretical density reopened. Another order would lock cells meant for typing. Column 0
// is left alone.
void MarkMarshallInputCells(StringGrid &g, int blocks, bool caliper, bool typedTheory)
{
    using namespace marshallblock;
    const int cols = g.colCount();
    for (int b = 0; b < blocks; ++b) {
        const int first = firstSpecimenRow(b);
        // The clipboard commands follow typing.
        g.resetClipboardInput(QRect(1, first, cols - 1, RowsPerBlock));
        g.setCellEditable(QRect(1, first, cols - 1, 5), true);
        for (int c : {int(colAsRyo), int(colYoseki), int(colJitsumitsu), int(colRironMitsudo), int(colAsYoseki),
                      int(colKugeki), int(colKangeki), int(colHowado), int(colAnteido), int(colEx2), int(colEx3)})
            g.setCellEditable(QRect(c, first, 1, 5), false);
        if (caliper)
            g.setCellEditable(QRect(colHyokan, first, 1, 5), false);
        g.setCellEditable(colAsRyo, binderRow(b), true);
        g.setCellEditable(QRect(1, averageRow(b), cols - 1, 1), false);
        if (typedTheory) {
            g.setCellEditable(colRironMitsudo, averageRow(b), true);
            g.setClipboardInput(QRect(colRironMitsudo, averageRow(b), 1, 1), false);
        }
    }
}

// Leaves out the binder content and the theoretical density, which ReadMarshallBlock does read. A
// caller that fills a grid must set these two itself, or they are stored back as whatever the
// cells hold.
void WriteMarshallBlock(StringGrid &g, int block, const document::TImrsData &data)
{
    const StringGrid::UpdateBatch batch(g);
    for (int j = 0; j < document::SpecimenCount; ++j) {
        const int r = firstSpecimenRow(block) + j;
        for (const SpecimenColumn &c : kSpecimenColumns)
            g.setCell(c.col, r, (data.*c.field)[j]);
    }
    for (const AverageColumn &c : kAverageColumns)
        g.setCell(c.col, averageRow(block), data.*c.field);
}

void ReadMarshallBlock(const StringGrid &g, int block, document::TImrsData &data)
{
    // Stands outside the tables because it lies in the binder row, neither per specimen nor in the
    // average row's list.
    data.AsRyo = g.cell(colAsRyo, binderRow(block));
    for (int j = 0; j < document::SpecimenCount; ++j) {
        const int r = firstSpecimenRow(block) + j;
        for (const SpecimenColumn &c : kSpecimenColumns)
            (data.*c.field)[j] = g.cell(c.col, r);
    }
    for (const AverageColumn &c : kAverageColumns)
        data.*c.field = g.cell(c.col, averageRow(block));
    data.RironMitsudo = g.cell(colRironMitsudo, averageRow(block));
}

// --- the test header ---

MarshallHeader::MarshallHeader()
{
    m_ss2.setFixedCols(1);
    m_ss2.setFixedRows(1);
    m_ss2.setEditable(true);
    MakeSS2();
    checkNumberCells(m_ss2, temperatureCellKind, headingAndRowName(m_ss2, m_ss2, 0));
}

support::CellKind MarshallHeader::temperatureCellKind(int col, int row)
{
    // Row 0 and column 0 hold headings and row names, which are text.
    return col >= 1 && row >= 1 ? support::CellKind::OpenRange : support::CellKind::Text;
}

namespace {

// The binder density and the factor are stored values (the binder's test value, the
// plant's factor): read as every stored number is, the same in the sheets and in the
// simulations.
platform::StoredNumber boxNumber(const QString &text)
{
    return platform::ReadStoredNumber(text);
}

double boxValue(const QString &text)
{
    const platform::StoredNumber r = boxNumber(text);
    // Empty and unreadable texts both become 0, which the block calculation treats as an unusable
    // factor.
    return r.number().value_or(0);
}

} // namespace

double MarshallHeader::A() const
{
    return boxValue(Edit1);
}

double MarshallHeader::B() const
{
    return boxValue(Edit2);
}

// Returns an empty text when the factor can be used. Empty and unreadable are dealt with first, so
// the number is known to exist when it is compared with 0.
QString MarshallHeader::factorProblem() const
{
    const platform::StoredNumber r = boxNumber(Edit2);
    if (r.isEmpty())
        return QStringLiteral("プラントに力計の係数（B）が設定されていません。");
    if (r.isNoNumber())
        return QStringLiteral("プラントの力計の係数（B）「%1」は数値として読めません。").arg(Edit2);
    if (*r.number() <= 0)
        return QStringLiteral("プラントの力計の係数（B）「%1」は0より大きい値ではありません。").arg(Edit2);
    return QString();
}

QString MarshallHeader::densityProblem() const
{
    const platform::StoredNumber r = boxNumber(Edit1);
    // Before CopyFactorsToForm has run, or after Clear, no source is known and a general name is
    // used.
    const QString where = m_sourceA.isEmpty() ? QStringLiteral("バインダーの試験値") : m_sourceA;
    if (r.isEmpty())
        return QStringLiteral("%1にアスファルトの密度（A）が設定されていません。").arg(where);
    // Both texts go into one arg call, so a percent sign followed by a digit in the stored text is
    // not taken for a placeholder.
    if (r.isNoNumber())
        return QStringLiteral("%1のアスファルトの密度（A）「%2」は数値として読めません。").arg(where, Edit1);
    if (*r.number() <= 0)
        return QStringLiteral("%1のアスファルトの密度（A）「%2」は0より大きい値ではありません。").arg(where, Edit1);
    return QString();
}

QString MarshallHeader::notice() const
{
    QStringList lines;
    if (const QString b = factorProblem(); !b.isEmpty())
        lines << b + QStringLiteral("安定度は計算せず空欄にします。プラントの力計の係数を設定してください。");
    if (const QString a = densityProblem(); !a.isEmpty())
        lines << a + QStringLiteral("アス容積率・骨材間隙率・飽和度は計算せず空欄にします。"
                                    "バインダーの密度を設定してください。");
    if (!m_sheetNotice.isEmpty())
        lines << m_sheetNotice;
    return lines.join(QLatin1Char('\n'));
}

// Warns about results that will be stored empty, and therefore asks for two things at once: a
// factor that cannot be used, and a block where that actually leaves a gap.
QString MarshallHeader::storeWarning(const StringGrid &g, int blocks) const
{
    bool reading = false;
    bool ratio = false;
    for (int b = 0; b < blocks; ++b) {
        for (int j = 0; j < document::SpecimenCount; ++j) {
            const int r = firstSpecimenRow(b) + j;
            // A reading without a stability is the sign that B was lacking.
            reading = reading || (!g.cell(colRikikei, r).isEmpty() && g.cell(colAnteido, r).isEmpty());
        }
        // The ratio is expected once its two inputs, the mean density and the binder content, are
        // there.
        ratio = ratio || (!g.cell(colJitsumitsu, averageRow(b)).isEmpty() &&
                          !g.cell(colAsRyo, binderRow(b)).isEmpty() && g.cell(colAsYoseki, averageRow(b)).isEmpty());
    }
    QStringList parts;
    if (const QString b = factorProblem(); !b.isEmpty() && reading)
        parts << b + QStringLiteral("\n力計の読みのある供試体の安定度は空欄のまま保存します。"
                                    "プラントの力計の係数を設定してから計算し直してください。");
    if (const QString a = densityProblem(); !a.isEmpty() && ratio)
        parts << a + QStringLiteral("\nアス容積率・骨材間隙率・飽和度は空欄のまま保存します。"
                                    "バインダーの密度を設定してから計算し直してください。");
    return parts.join(QStringLiteral("\n\n"));
}

QString MarshallHeader::sourceB()
{
    return QStringLiteral("プラントの力計の係数");
}

void MarshallHeader::MakeSS2()
{
    m_ss2.setAlignment(QRect(0, 0, m_ss2.colCount(), m_ss2.rowCount()), StringGrid::Align::Center);
    m_ss2.setCell(1, 0, QStringLiteral("混合物温度"));
    m_ss2.setCell(2, 0, QStringLiteral("設定温度"));
    m_ss2.setCell(0, 1, QStringLiteral("混合時"));
    m_ss2.setCell(0, 2, QStringLiteral("締固め時"));
}

void MarshallHeader::Clear()
{
    Edit1.clear();
    Edit2.clear();
    m_sourceA.clear();
    m_sheetNotice.clear();
    Edit3.clear();
    Edit4.clear();
    ComboBox1.clear();
    m_ss2.clearTexts(QRect(1, 1, 2, 2));
    // Writes the headings again; the call above empties just the four temperature cells.
    MakeSS2();
}

void MarshallHeader::CopyToForm(const document::TLumivex &doc)
{
    const document::TIHaigoSekkei &rec = doc.IHaigosekkei;
    CopyFactorsToForm(doc);
    Edit3 = rec.Mrs_Simekatame;
    // The default appears in the box alone at first; CopyFromForm later stores it like a typed
    // value.
    Edit4 = rec.Mrs_SikenOndo.isEmpty() ? QStringLiteral("60±1") : rec.Mrs_SikenOndo;
    ComboBox1 = rec.Mrs_Sikensya;
    for (int c = 0; c < 2; ++c) {
        // Element 0 is the mixture temperature and element 1 the set temperature; row 1 is for
        // mixing, row 2 for compaction.
        m_ss2.setCell(c + 1, 1, rec.Mrs_KongoOndo[c]);
        m_ss2.setCell(c + 1, 2, rec.Mrs_SimeOndo[c]);
    }
}

// Refreshes A, B and the source name and reports whether one of them differs, so a caller can tell
// whether results need recalculating.
bool MarshallHeader::CopyFactorsToForm(const document::TLumivex &doc)
{
    const QString a = BinderDensityText(doc);
    const QString &b = doc.Plant.Rikikei;
    const QString source =
        doc.RCheck() ? QStringLiteral("バインダーの試験値（混合後）") : QStringLiteral("バインダーの試験値（新アス）");
    // Compared before the assignments below, which would make the two sides equal. A new source
    // counts even with the same density.
    const bool changed = a != Edit1 || b != Edit2 || source != m_sourceA;
    Edit1 = a;
    Edit2 = b;
    m_sourceA = source;
    return changed;
}

// A and B are not written back: they belong to the binder data and the plant, and the header just
// shows them.
void MarshallHeader::CopyFromForm(document::TIHaigoSekkei &rec) const
{
    rec.Mrs_Simekatame = Edit3;
    rec.Mrs_SikenOndo = Edit4;
    rec.Mrs_Sikensya = ComboBox1;
    CopyTemperaturesFromForm(rec);
}

void MarshallHeader::CopyTemperaturesFromForm(document::TIHaigoSekkei &rec) const
{
    for (int c = 0; c < 2; ++c) {
        rec.Mrs_KongoOndo[c] = m_ss2.cell(c + 1, 1);
        rec.Mrs_SimeOndo[c] = m_ss2.cell(c + 1, 2);
    }
}

QString ResidualStabilityText(const QString &standardMean, const QString &immersedMean)
{
    // An empty mean or one that is no number gives no ratio (the sheets name the latter,
    // MarshallSheetVisit::alsoNames).
    const std::optional<double> standard = platform::StoredNumberValue(standardMean);
    const std::optional<double> immersed = platform::StoredNumberValue(immersedMean);
    // The standard mean is the divisor and must be above 0.
    if (!standard || !immersed || !(*standard > 0))
        return QString();
    const double ratio = *immersed / *standard * 100;
    // Means of 10.50 and 8.40 give 80.0. An immersed mean of 0 gives an empty text, not 0.0.
    return ratio > 0 ? FormatFloat(QStringLiteral("0.0"), RoundKeta(1, ratio)) : QString();
}

} // namespace zv::labtests
