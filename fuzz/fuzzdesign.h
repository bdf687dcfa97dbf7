#pragma once

#include "document/lumivex.h"
#include "fuzzenv.h"
#include "labtests/sheetgraph.h"
#include "platform/recordingcanvas.h"
#include "support/mgraph.h"

#include <QDir>
#include <QFile>
#include <QRect>

// A small design for the targets that run sheets: a binder with its densities, a plant
// with named bins, three aggregate columns and the binder contents the simulations start
// from.
namespace zv::fuzz {

inline document::TLumivex sheetDesign()
{
    document::TLumivex doc;
    doc.Asfalt.Shikenchi[0][8] = QStringLiteral("1.03");
    doc.Asfalt.Shikenchi[1][8] = QStringLiteral("1.04");
    doc.Plant.Rikikei = QStringLiteral("1.5");
    for (int k = 0; k < 6; ++k) {
        doc.Plant.BinName[0][static_cast<size_t>(k)] = QStringLiteral("ビン%1").arg(k + 1);
        doc.Plant.BinName[1][static_cast<size_t>(k)] = QStringLiteral("%1-%2").arg(k).arg(k + 5);
    }
    auto &rec = doc.IHaigosekkei;
    const char *names[] = {"6号砕石", "細砂", "石粉"};
    const char *proportions[] = {"60", "35", "5"};
    const char *densities[] = {"2.70", "2.65", "2.75"};
    for (size_t i = 0; i < 3; ++i) {
        rec.KotsuzaiName[i] = QString::fromUtf8(names[i]);
        for (size_t g = 0; g < 3; ++g)
            rec.KotsuzaiHaigoritsu[g][i] = QString::fromUtf8(proportions[i]);
        rec.SaiyoMitsudo[i] = QString::fromUtf8(densities[i]);
    }
    rec.DareSiken[0].SaitekiAsRyo = QStringLiteral("5.0");
    rec.KetteiHaigoAs = QStringLiteral("5.0");
    rec.SekkeiAsRyo = QStringLiteral("5.0");
    rec.RironSaidaiMitsudo[3] = QStringLiteral("2.485");
    return doc;
}

// The full design of the test suite (tests/data/fulldesign: every wizard step filled),
// its master files copied into the input's data folder.  The design file is read once
// per process; each call gives a fresh copy.
inline document::TLumivex fullDesign()
{
    const QDir source(QStringLiteral(ZV_FUZZ_FULL_DESIGN_DIR));
    const QString name = QStringLiteral("排水性13-試験練り");
    const QString designFile = name + QStringLiteral(".KGoz");
    for (const QString &f : source.entryList(QDir::Files))
        if (f != designFile)
            QFile::copy(source.filePath(f), dataFile(f));
    static const document::TLumivex loaded = [&] {
        QFile::copy(source.filePath(designFile), dataFile(designFile));
        document::TLumivex doc;
        doc.setGozaiName(name);
        return doc;
    }();
    return loaded;
}

// The drain-down sheet's chart, drawn on a recording canvas.
class RecordingGraph : public support::TMGraph, public labtests::SheetGraph {
public:
    RecordingGraph() { SetBoundsRect(QRect(0, 0, 275, 155)); }
    support::TMGraph &graph() override { return *this; }
    platform::Canvas &canvas() override { return m_canvas; }
    platform::CanvasRect clientRect() override { return {0, 0, 275, 155}; }

protected:
    platform::Canvas *OwnCanvas() override { return &m_canvas; }

private:
    platform::RecordingCanvas m_canvas{96, 96, {0, 0, 275, 155}};
};

} // namespace zv::fuzz
