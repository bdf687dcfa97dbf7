#pragma once

#include "document/masterobject.h"

#include <QByteArray>

#include <array>

namespace zv::document {

// A plant: the asphalt plant that produces the mix, with its batch size, proving-ring
// factor, first weighing and six weighing stations (the hot bin's name and gradation
// range of each), kept as a ".K03" file (root "プラント情報").  One or more plants may be
// marked as the standard plant; the first of them in list order counts.
//
// File layout (also inside the design file's element "プラント情報"): "プラント名",
// "バッチ計量値", "力計係数", "初期計量" (1 fine, 2 coarse aggregate first),
// "計量1" to "計量6" each with "ビン名" and "粒度範囲", "標準プラント" ("TRUE"/"FALSE").
class TPlant : public MasterObject {
public:
    static const MasterKind &Kind();

    // One record of the legacy file "Plant.Dat": 215 bytes, texts as a length byte and
    // a fixed number of code page 932 bytes, integers 32-bit little endian.
    struct TIPlant {
        static constexpr int RecordSize = 215;

        QString PlantName; // up to 32 bytes
        QString Batch;     // up to 8 bytes
        QString Rikikei;   // up to 8 bytes
        qint32 SyokiKeiryo = 1;
        std::array<std::array<QString, 6>, 2> BinName{}; // up to 12 bytes each
        qint32 Hyojun = 0;                               // 1 = the standard plant

        // Reads one record of RecordSize bytes.  A length byte larger than its field is
        // cut to the field.  Throws platform::Error for bytes that are not code page 932.
        static TIPlant fromBytes(const QByteArray &record);
        bool operator==(const TIPlant &) const = default;
    };

    TPlant();

    // The plant's name, the file stem ("プラント名").
    const QString &PlantName() const { return name(); }
    // Loads the plant of that name; nothing changes when it has no file.
    void setPlantName(const QString &Value) { loadByName(Value); }
    void loadName(const QString &value) override { setPlantName(value); }

    TIPlant TPPACK;      // buffer of the legacy record being converted
    QString Batch;       // batch mass in kg ("バッチ計量値")
    QString Rikikei;     // proving-ring factor ("力計係数")
    int SyokiKeiryo = 0; // first weighing: 1 fine ("細骨計量"), 2 coarse ("粗骨計量")
    // [0][k] the hot bin's name, [1][k] its gradation range, of weighing station k + 1.
    std::array<std::array<QString, 6>, 2> BinName{};
    bool Hyojun = false; // the standard plant ("標準プラント")
    QString PName;       // the name of the legacy record being converted

    // Name, batch, factor and the twelve station texts become empty and the first
    // weighing 1; Hyojun and PName stay.
    void Clear() override;
    // Empties PName and the legacy buffer.
    void Clear2();

    void SaveToXML(QDomElement ND) const override;
    // The same with "プラント名" taken from PName.
    void SaveToXML2(QDomElement ND) const;
    // Texts by name (empty when missing); the first weighing is the whole part of the
    // number in "初期計量" (0 when empty or beyond the range of an integer); Hyojun is
    // true only for exactly "True" or "TRUE".
    void LoadFromXML(const QDomElement &ND) override;
    // The file DataPath + PName + ".K03" written with SaveToXML2; nothing when PName is
    // empty.
    void PutData2() const;

    // True when the data folder holds at least one plant file (the data folder becomes
    // the current directory).
    bool GetK03FileCount() const;
    // Reads every plant file in list order; true when any is marked as standard.  The
    // object is left holding the last plant of the list.  A file that cannot be read is
    // skipped (reportSkippedMasterFile).
    bool DefaultPlant();
    // Loads the standard plant (the first marked one in list order; the last plant when
    // none is marked), skipping files that cannot be read.  When the data folder has no plant file, "Plant.Dat" is
    // first converted into plant files through `formPlant` (the registration form's working plant), record by record up
    // to and including the first standard record.  When plant files exist, `formPlant` also loads the standard plant.
    void GetDefaultPlant(TPlant &formPlant);

private:
    void fill(QDomElement ND, const QString &plantName) const;
    // Loads the plants of the list in order until one is marked; the name of that one,
    // or empty.
    QString loadFirstStandard();
    // Loads a plant of the list; false, with the object unchanged and the user told,
    // when its file cannot be read.
    bool loadListedPlant(const QString &plant);
    void convertLegacyFile(const QString &path, TPlant &formPlant);

public:
    bool operator==(const TPlant &) const = default;
};

} // namespace zv::document
