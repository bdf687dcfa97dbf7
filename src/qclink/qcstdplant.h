#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

// The plants of the quality-control database (table PLANT), which the quality-control
// program writes and this program only reads: the plant marked as the standard plant
// gives the bin names of the hot-bin grids of a mix registration.  This is not the
// design document's plant, which is kept as a file.
namespace zv::qclink {

// The record in column DATA, 321 bytes, its text fields packed one after another
// (offsets in brackets; "text n" takes n + 1 bytes, see packedfields.h).
struct TIPlant {
    QString PlantName;   // [0]   text 32
    QString Batch;       // [33]  text 32: batch weighing value, kg
    QString Rikikei;     // [66]  text 32: load-cell coefficient
    QString SyokiKeiryo; // [99]  text 32: initial weighing, "0" fine, "1" coarse aggregate
    // [132] 2 x 6 x text 12: row 0 the bin names in weighing order 1 to 6 (at 132 + 13 j),
    // row 1 the gradation range of each bin (at 210 + 13 j).
    std::array<std::array<QString, 6>, 2> BinName{};
    QString Hyojun; // [288] text 32: "cbChecked" marks the standard plant

    bool operator==(const TIPlant &) const = default;
};

constexpr qsizetype kPlantRecordSize = 321;

// Lays stored bytes over a record: every field the bytes reach is replaced, the others
// are kept (see PackedReader for damaged fields).  Bytes past the record's size are
// ignored.
void overlayPlant(TIPlant &record, QByteArrayView bytes);

class QcStdPlant {
public:
    // Makes sure the quality-control file and its table PLANT exist (creating what is
    // missing).
    QcStdPlant();

    TIPlant PlantData;

    // Empties every text of the record.
    void Clear();
    // Loads the standard plant: the plants are read in the order of their distinct
    // names as the database returns them, each from its columns PLANTMEI, BATCH,
    // RIKIKEI, HYOUJYUN and SYOKIKEIRYOU (cut to 32 bytes) with its record DATA laid over
    // them, until one whose Hyojun is exactly "cbChecked"; when none is, the last plant
    // read.  Each plant starts from an empty record, so a short record never shows
    // fields of the plant read before it.  Without plants PlantData is left as it was.
    void GetDefaultPlantData();

    // The six bin names (row 0 of BinName), empty ones included, in weighing order.
    const std::array<QString, 6> &BinNames() const { return PlantData.BinName[0]; }
};

} // namespace zv::qclink
