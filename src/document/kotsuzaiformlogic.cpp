/*
 * Moves an aggregate between its working object and two grids, of which the gradation grid changes
 * its rows with the gradation standard. Showing lays out the rows from the standard's file and
 * then lets the subclass fill the properties grid. Taking runs the other way and finds each sieve
 * by its row label, not by its position. Laying the rows out again overwrites the cells from the
 * material, so what was typed has to be taken back first. The import of new aggregates builds
 * separate materials and does not pass through the grids.
 */
#include "document/kotsuzaiformlogic.h"

#include "document/ryudokikaku.h"

#include "document/datapath.h"
#include "platform/datafiles.h"
#include "platform/error.h"
#include "platform/filenames.h"
#include "platform/xmldocument.h"
#include "support/sievetable.h"
#include "support/typednumbers.h"
#include "support/xmlchildren.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace zv::document {

// --- KotsuzaiFormLogic ---

QStringList KotsuzaiFormLogic::gradationStandardNames()
{
    return masterNames(TRyudoKikaku::Kind());
}

std::optional<zairyo::Gradation> KotsuzaiFormLogic::gradationStandardLimits(const QString &name)
{
    std::optional<platform::XmlDocument> doc = loadMasterFile(TRyudoKikaku::Kind(), name);
    if (!doc)
        return std::nullopt;
    const QDomElement root = doc->documentElement();
    // A file with another root element counts as no standard, so the grid falls back to showing
    // the full set of sieves.
    if (root.isNull() || root.tagName() != TRyudoKikaku::Kind().rootElement)
        return std::nullopt;
    TRyudoKikaku standard;
    standard.LoadFromXML(root);
    return standard.Kikakuchi;
}

KotsuzaiFormLogic::KotsuzaiFormLogic(WeekdayLabel weekday, bool limitsFromStandard, int ss2Cols, int ss2Rows,
                                     MasterImportSource *importSource, QObject *parent)
    : ZairyoFormLogic(weekday, importSource, parent), m_ss2(ss2Cols, ss2Rows), m_limitsFromStandard(limitsFromStandard)
{
    // The first copyToForm is left to the subclass constructors: it needs showProperties, which
    // cannot be dispatched to the subclass while this base is still being built.
    m_ss1.setEditable(true);
    m_ss2.setEditable(true);
    QStringList sieves;
    for (int k = 1; k <= support::FuruiCount; ++k)
        sieves << support::GetFuruiName(k);
    setHeadings(m_ss1, {QStringLiteral("フルイ目"), QStringLiteral("性状値"), QStringLiteral("規格値")}, sieves);
    // The percentages passing; the limits take any text.
    checkNumberCells(m_ss1, [](int col, int row) { return col == 1 && row >= 1; });
}

void KotsuzaiFormLogic::dropDownStandards()
{
    m_standardItems = gradationStandardNames();
    emit standardItemsChanged();
}

void KotsuzaiFormLogic::formShown()
{
    // Only the grids and the standard are taken back: the other boxes may hold text that
    // is no value yet (a date being typed), which only saving checks.
    takeValues(material());
    // The constructor's flag decides column 2 again: the new aggregate keeps its own limits, the
    // recycled one picks up those now in the standard's file.
    layOutGradation(static_cast<const TKotsuzai &>(material()), m_limitsFromStandard);
    emit changed();
}

void KotsuzaiFormLogic::chooseStandard(const QString &name)
{
    m_standardText = name;
    // The box is set first because takeValues copies its text into RKName. In the other order the
    // rows would be laid out for the standard chosen before.
    copyFromForm();
    // The flag is forced to true here, so a new aggregate also receives the limits of the standard
    // just chosen, in place of its own.
    layOutGradation(static_cast<const TKotsuzai &>(material()), true);
    emit changed();
}

void KotsuzaiFormLogic::layOutGradation(const TKotsuzai &K, bool limitsFromStandard)
{
    const std::optional<zairyo::Gradation> limits = gradationStandardLimits(K.RKName);
    // Holds sieve numbers, which start at 1, while the arrays start at 0. If the standard leaves
    // sieve 1 empty and has limits for 2 and 5, the list is {2, 5}: row 1 shows entry 1 and row 2
    // shows entry 4. A standard with no limit at all leaves just the heading row.
    std::vector<int> sieves;
    for (int k = 1; k <= support::FuruiCount; ++k)
        if (!limits || !(*limits)[static_cast<std::size_t>(k - 1)].isEmpty())
            sieves.push_back(k);
    const platform::StringGrid::UpdateBatch batch(m_ss1);
    m_ss1.setRowCount(int(sieves.size()) + 1);
    for (std::size_t i = 0; i < sieves.size(); ++i) {
        const int row = int(i) + 1;
        const auto e = static_cast<std::size_t>(sieves[i] - 1);
        m_ss1.setCell(0, row, support::GetFuruiName(sieves[i]));
        m_ss1.setCell(1, row, K.RyudoD[e]);
        // Without a standard there is nothing to take limits from, so the material's own are shown
        // even when the standard's were asked for.
        m_ss1.setCell(2, row, limits && limitsFromStandard ? (*limits)[e] : K.RyudoK[e]);
    }
}

void KotsuzaiFormLogic::showValues(const TZairyo &Z)
{
    const auto &K = static_cast<const TKotsuzai &>(Z);
    m_kubunIndex = K.Kubun;
    m_standardText = K.RKName;
    layOutGradation(K, m_limitsFromStandard);
    showProperties(K);
}

void KotsuzaiFormLogic::takeValues(TZairyo &Z)
{
    auto &K = static_cast<TKotsuzai &>(Z);
    // Emptied first because the grid may show fewer sieves than the arrays hold. A sieve without a
    // row ends up empty and does not keep a value the user can no longer see.
    K.RyudoK.fill(QString());
    K.RyudoD.fill(QString());
    K.Kubun = m_kubunIndex;
    K.RKName = m_standardText;
    for (int r = 1; r < m_ss1.rowCount(); ++r) {
        const QString label = m_ss1.cell(0, r);
        if (label.isEmpty())
            continue;
        // The label gives the entry: with sieves 2 and 5 shown, row 2 yields 5 and fills entry 4.
        // Rows whose label is empty or unknown are passed over, and the bounds check keeps the
        // index inside the arrays.
        const std::optional<int> k = support::GetFuruiIndex(label);
        if (!k || *k < 1 || *k > support::FuruiCount)
            continue;
        const auto e = static_cast<std::size_t>(*k - 1);
        K.RyudoK[e] = m_ss1.cell(2, r);
        K.RyudoD[e] = m_ss1.cell(1, r);
    }
    takeProperties(K);
}

// --- ShinkotsuzaiFormLogic ---

ShinkotsuzaiFormLogic::ShinkotsuzaiFormLogic(MasterImportSource *importSource, QObject *parent)
    : KotsuzaiFormLogic(WeekdayLabel::FullName, false, 2, 8, importSource, parent)
{
    // Must come before copyToForm, which shows the material registered here.
    setMaterial(m_material);
    setHeadings(m_ss2, {QStringLiteral("項目"), QStringLiteral("性状値")},
                {QStringLiteral("見掛密度"), QStringLiteral("表乾密度"), QStringLiteral("かさ密度"),
                 QStringLiteral("吸水量"), QStringLiteral("安定性損失"), QStringLiteral("ロス減量"),
                 QStringLiteral("細長扁平")});
    // The three densities and the water absorption, which step 2 of the design compares
    // with 1.5 % to choose the density it adopts.  The other properties are only printed,
    // as typed.
    checkNumberCells(m_ss2, [](int col, int row) { return col == 1 && row >= 1 && row <= 4; });
    // Clearing sets RKName to the default standard, so the first layout already follows that
    // standard's rows if its file exists.
    m_material.Clear();
    copyToForm();
}

void ShinkotsuzaiFormLogic::showProperties(const TKotsuzai &K)
{
    showItems(m_ss2, 1, static_cast<const TShinkotsuzai &>(K).Shikenchi, {});
}

void ShinkotsuzaiFormLogic::takeProperties(TKotsuzai &K)
{
    takeItems(m_ss2, 1, static_cast<TShinkotsuzai &>(K).Shikenchi, {});
}

int ShinkotsuzaiFormLogic::importCommand()
{
    // Read once and captured by value, so the list offered, the records read and the Kubun stored
    // all belong to the same kind, even if the box changes during the import.
    const int kubun = kubunIndex();
    return runImport([kubun](MasterImportSource &source) { return source.KotsuzaiMakeList(kubun); },
                     [kubun](MasterImportSource &source, const QString &name, const QString &date) {
                         auto imported = std::make_unique<TShinkotsuzai>();
                         TShinkotsuzai &M = *imported;
                         const NewAggregateRecord r = source.readNewAggregate(name, date, kubun);
                         takeImportedHeader(M, r.SinkotuName, r.PrintName, r.Santi, r.Nonyusya, r.ISinkotuData.Hiduke);
                         M.RKName = r.RKName;
                         M.Kubun = kubun;
                         M.RyudoK = r.Ryudo;
                         M.RyudoD = r.ISinkotuData.Ryudo;
                         // The seven properties come from two records: entries 0 to 5 from the
                         // first, and entry 6, the row "細長扁平", from the start of the second.
                         for (std::size_t i = 0; i < 6; ++i)
                             M.Shikenchi[i] = r.ISinkotuData.Sikenti[i];
                         M.Shikenchi[6] = r.ISinkotuData2.Sikenti[0];
                         // The percentages passing, the three densities and the water
                         // absorption in the form their number cells store ("２．６５" as
                         // "2.65"); a text the cells would refuse is kept as it is.
                         for (QString &passing : M.RyudoD)
                             passing = support::ImportedNumberText(passing, support::Commas::Refused);
                         // Entries 0 to 3 stand in rows 1 to 4 of SS2, the rows that the
                         // constructor puts under the number check.
                         for (std::size_t i = 0; i < 4; ++i)
                             M.Shikenchi[i] = support::ImportedNumberText(M.Shikenchi[i], support::Commas::Refused);
                         return imported;
                     });
}

// --- RecycleFormLogic ---

RecycleFormLogic::RecycleFormLogic(QObject *parent) : KotsuzaiFormLogic(WeekdayLabel::None, true, 3, 5, nullptr, parent)
{
    setMaterial(m_material);
    setHeadings(m_ss2, {QStringLiteral("項目"), QStringLiteral("性状値"), QStringLiteral("規格値")},
                {QStringLiteral("旧アス含有量"), QStringLiteral("旧アス針入度"), QStringLiteral("密度"),
                 QStringLiteral("洗い損失量")});
    // "密度".
    checkNumberCells(m_ss2, [](int col, int row) { return col == 1 && row == 3; });
    // The base was given true for the limits, so this first display already shows the default
    // standard's limits in column 2, if that standard has a file.
    m_material.Clear();
    copyToForm();
}

void RecycleFormLogic::showProperties(const TKotsuzai &K)
{
    const auto &R = static_cast<const TRecycle &>(K);
    // Both arrays are passed here because this SS2 has a third column for the limits. The new
    // aggregate passes an empty list in that place.
    showItems(m_ss2, 1, R.Shikenchi, R.Kikakuchi);
}

void RecycleFormLogic::takeProperties(TKotsuzai &K)
{
    auto &R = static_cast<TRecycle &>(K);
    takeItems(m_ss2, 1, R.Shikenchi, R.Kikakuchi);
}

} // namespace zv::document
