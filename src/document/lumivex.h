#pragma once

#include "document/asfalt.h"
#include "document/designrecord.h"
#include "document/ganryo.h"
#include "document/ishiko.h"
#include "document/kaishitsuzai.h"
#include "document/kongoukikaku.h"
#include "document/masterobject.h"
#include "document/plant.h"
#include "document/recycle.h"
#include "document/ryudokikaku.h"
#include "document/shinkotsuzai.h"
#include "document/tenkazai.h"
#include "platform/datetime.h"
#include "platform/xmldocument.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zv::document {

// The design document: one mix design of a porous asphalt mixture.  It holds the
// design's name, targets and date, one object of every master-data kind the design
// uses, the design record with every step and test, the company details and the print
// selection, and keeps all of it in one XML file of the data folder, DataPath + name +
// ".KGoz" (root "排水性混合物配合設計書", UTF-16).
//
// The master objects belong to the document and are never replaced: loading a design
// or choosing a material loads new content into the same objects.  The document is a
// plain value: copying it copies every object and text.
class TLumivex {
public:
    // The design file's kind: extension ".KGoz", root element, encoding of a new file.
    static const MasterKind &Kind();

    TLumivex() = default;

    // The design's name, the stem of its file ("データ名" in the file).
    const QString &GozaiName() const { return fGozaiName; }
    // Loads the design of that name from its file (LoadGozaiName).
    void setGozaiName(const QString &Value) { LoadGozaiName(Value); }
    // Sets the name without loading anything (the main window storing its name box).
    void assignGozaiName(const QString &Value) { fGozaiName = Value; }

    QString PrintName;             // the name printed on the reports
    QString MKugeki;               // target air-void ratio, percent
    QString M236mm;                // target passing percentage at the 2.36 mm sieve
    platform::DateTime Hiduke = 0; // creation date of the design
    bool Teion = false;            // the low-temperature Cantabro test belongs to the design

    TRyudoKikaku RKikaku;                      // gradation standard
    TKongouKikaku KKikaku;                     // mixture standard
    TPlant Plant;                              // plant
    TAsfalt Asfalt;                            // binder
    TKaishitsuzai Kai;                         // modifier
    TTenkazai Ten;                             // recycling additive
    std::array<TIshiko, 2> Ishiko;             // stone powders (fillers)
    TGanryo Ganryo;                            // pigment
    std::array<TShinkotsuzai, 7> Shinkotsuzai; // new aggregates
    std::array<TRecycle, 2> Recycle;           // recycled aggregates

    TIHaigoSekkei IHaigosekkei; // the record of every design step and test
    TICompInfo IComInfo;        // company details printed on the cover
    QString IChoicePrintData;   // print selection: one "t" or "f" per report part

    // Resets the document for a new design: the head texts and targets ("20", "20"), the
    // date, the flag and the print selection; the standards, the plant, the binder, the
    // modifier, both stone powders and the seven new aggregates; and the inputs of the
    // design steps in the record.  The name, the company details, the recycling
    // additive, the pigment, the recycled aggregates and the laboratory tests of the
    // record are kept.
    void Clear();

    // Writes the whole document as the design file GName, replacing a file of that name.
    // "データ名" is the document's own name, which callers keep equal to GName.  Throws
    // platform::Error when GName cannot be a file name or the file cannot be written.
    void PutData(const QString &GName) const { writeFile(GName, false); }
    // The same, unless the file changed on disk since this document was read from it or
    // last written to it (another copy of the program saved it meanwhile): then nothing
    // is written and the result is false, so that the caller can ask
    // (saveAskingWhenChanged).  A file the document never read or wrote counts as
    // changed when it exists.
    bool PutDataUnlessChanged(const QString &GName) const { return writeFile(GName, true); }
    // The design file was deleted: nothing read of it counts any more.
    void forgetFileStamp() { m_stamp = {}; }
    // True when the document read or wrote the design file of that name.
    bool readFileOf(const QString &GName) const { return m_stamp.stamp.isOf(masterFilePath(Kind(), GName)); }
    // The bytes PutData writes (so two documents that would write the same file compare
    // equal).
    QByteArray toBytes() const;

    // Loads the design file of that name into the document.  Nothing happens for an
    // empty name or a name without a file.  A legacy file is repaired first: in memory,
    // and the repaired file is written back only once it was read whole.  Loading does
    // not clear: what the file lacks keeps its content.  A file that cannot be read or is
    // refused raises platform::Error and leaves the document and the file exactly as
    // they were.
    void LoadGozaiName(const QString &Value);
    // A new, cleared document holding the design file of that name, so that what the
    // file lacks (fields it does not store, groups an older file has not) reads empty.
    // Throws platform::Error when there is no such file or it is refused.
    static TLumivex Opened(const QString &Value);

    // Repairs the design file GN in place when its element names were written with
    // full-width letters or digits.  True when the file was rewritten.  Loading repairs
    // in memory and does not need it.
    bool CheckData(const QString &GN) const;

    // The design record under N1 ("配合データ").
    void HaigoDataSaveToXML(QDomElement N1) const;
    void HaigoDataLoadFromXML(const QDomElement &N1);

    // The names of every design file of the data folder, in the folder's listing order.
    // Makes the data folder the current directory.
    void MakeList(QStringList &SL) const;
    static QStringList MakeList();

    // Aggregate-like slots that hold a material: the seven new aggregates, the two
    // stone powders and the pigment (recycled aggregates do not count).
    int KotsuzaiCount() const;
    // KotsuzaiCount plus the binder, the modifier and the recycling additive.
    int ZairyoCount() const;
    // True when either recycled-aggregate slot holds a material.
    bool RCheck() const;

private:
    platform::XmlDocument toXml() const;
    bool writeFile(const QString &GName, bool unlessChanged) const;
    // Reads a loaded design file's root element into this document.
    void readRoot(const QDomElement &root, const QString &Value);

    QString fGozaiName;
    // What the document last read from or wrote to its design file; a save changes it.
    mutable KnownStamp m_stamp;

public:
    // Equal content: every field and object alike (what each read of its file does not
    // count), so that both write the same bytes; much cheaper than comparing those.
    bool operator==(const TLumivex &) const = default;
};

} // namespace zv::document
