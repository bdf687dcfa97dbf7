/*
 * Moves a mix between the form (boxes and five grids) and the record in m_gozaiDef. CopyToDB
 * carries the form into the record and CopyToForm carries it back; both rebuild the sieve rows
 * from the grading standard on the way. CopyToForm matches stored columns to grid columns by
 * heading text, so the headings must be laid out first, by SetDefPlant or loadMix. A command that
 * loads a mix sets its name in the box, then runs CopyToDB, loadMix and CopyToForm in that order.
 * Name lists read beforehand serve once, and later requests go to the database.
 */
#include "qclink/gozaideflogic.h"

#include "platform/dialogs.h"
#include "platform/modalresult.h"
#include "platform/numberformat.h"
#include "qclink/qcdatabase.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QRect>
#include <QUrl>

#include <algorithm>
#include <map>
#include <utility>

namespace zv::qclink {

namespace {

using platform::StringGrid;

// Columns of the grids before a plant is applied, and what the record holds.
constexpr int kAd2InitialCols = 15, kAd3InitialCols = 13, kAd4InitialCols = 12;
// One heading row and twenty rows lettered "A" to "T"; MakeRyudoAD replaces them with the sieves
// of the standard.
constexpr int kAd3InitialRows = 21;
// The widest layout, six bins: 6 + 5 materials + 3 extras = 14 for Ad2, 6 + 5 + the target = 12
// for Ad3, 6 + 5 = 11 for Ad4. CopyToDB stops at these counts.
constexpr int kHotBinColumns = 14, kKakubinColumns = 12, kSituryouColumns = 11;
constexpr int kSieveRows = 18; // 106.0 mm to 75 μm; the pan has no row
constexpr platform::BgrColor kMoneyGreen = platform::gridcolor::MoneyGreen;

// The order is also the storage order: row r goes to kijyunmitudo[r - 1] in CopyToDB and comes
// back from there in CopyToForm.
const QStringList kAd1Rows = {QStringLiteral("容積補正率"),   QStringLiteral("含水量"), QStringLiteral("実際密度"),
                              QStringLiteral("理論最大密度"), QStringLiteral("空隙率"), QStringLiteral("安定度"),
                              QStringLiteral("フロー値")};
// Must stay in the same order as the two "ranges" arrays in CopyToDB and CopyToForm, which pair
// fields with rows by position.
const QStringList kAd5Rows = {QStringLiteral("実際密度"), QStringLiteral("空隙率"),   QStringLiteral("飽和度"),
                              QStringLiteral("安定度"),   QStringLiteral("フロー値"), QStringLiteral("突固回数")};
// These texts are stored with the mix as column names and compared again on loading. Changing one
// would keep takeStoredColumns from recognising the plant layout of mixes already registered.
const QStringList kMaterialColumns = {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("石粉1"),
                                      QStringLiteral("石粉2"), QStringLiteral("顔料")};
const QStringList kAd2Extra = {QStringLiteral("アス"), QStringLiteral("ゴム"), QStringLiteral("添加剤")};
const QString kTarget = QStringLiteral("目標粒度");

// Returned by reference so that setHelpOpener can replace the function that helpCommand later
// calls.
HaisuiseiGozaiDefLogic::FileOpener &helpOpener()
{
    static HaisuiseiGozaiDefLogic::FileOpener opener = [](const QString &path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return opener;
}

// The folder that stands for the program's in helpFilePath; empty: the program's own.
QString &helpFolder()
{
    static QString folder;
    return folder;
}

// Gives "A" for 0, "B" for 1 and so on; the result is a letter only for 0 to 25.
QString letter(int i)
{
    return QString(QChar(u'A' + i));
}

// The data cells of a grid (everything below and right of its headings).
QRect dataCells(const StringGrid &grid)
{
    return QRect(1, 1, std::max(0, grid.colCount() - 1), std::max(0, grid.rowCount() - 1));
}

} // namespace

// The index k is the sieve number used throughout: FKikaku[k] is its standard and
// kakubin[column][k + 1] its value. Any k outside 0 to 17 gives an empty string.
QString FuruimeIntToStr(int k)
{
    static const char16_t *const labels[kSieveRows] = {u"106.0", u"75.0", u"63.0", u"53.0", u"37.5", u"31.5",
                                                       u"26.5",  u"19.0", u"13.2", u"9.5",  u"4.75", u"2.36",
                                                       u"1.18",  u"600μ", u"425μ", u"300μ", u"150μ", u"75μ"};
    return k >= 0 && k < kSieveRows ? QString::fromUtf16(labels[k]) : QString();
}

// The exact inverse of FuruimeIntToStr: "19.0" gives 7, while "19" gives nothing. Lettered and
// blank row headings also give nothing, which is how callers skip rows that belong to no sieve.
std::optional<int> FuruimeStrToInt(const QString &label)
{
    for (int k = 0; k < kSieveRows; ++k) {
        if (FuruimeIntToStr(k) == label)
            return k;
    }
    return std::nullopt;
}

QString HaisuiseiGozaiDefLogic::helpFilePath()
{
    const QString folder = helpFolder().isEmpty() ? QCoreApplication::applicationDirPath() : helpFolder();
    return folder + QStringLiteral("/Help/DezozoZevo/gouzairyouroku.html");
}

// Returns the folder set before, so that a caller can put it back; an empty folder selects the
// application's own directory again.
QString HaisuiseiGozaiDefLogic::setHelpFolder(const QString &folder)
{
    return std::exchange(helpFolder(), folder);
}

HaisuiseiGozaiDefLogic::FileOpener HaisuiseiGozaiDefLogic::setHelpOpener(FileOpener opener)
{
    return std::exchange(helpOpener(), std::move(opener));
}

const QStringList &HaisuiseiGozaiDefLogic::ComboBox3Items()
{
    static const QStringList items = {QStringLiteral("安定処理"), QStringLiteral("歩道舗装"),
                                      QStringLiteral("表層基層(中間層)")};
    return items;
}

HaisuiseiGozaiDefLogic::HaisuiseiGozaiDefLogic(QObject *parent)
    : QObject(parent), m_ad1(2, 8), m_ad2(kAd2InitialCols, 3), m_ad3(kAd3InitialCols, kAd3InitialRows),
      m_ad4(kAd4InitialCols, 2), m_ad5(2, 7)
{
    MakeAd();
    // The data cells take what the user pastes by the typed-number rule.  The hot-bin
    // proportions of Ad2 are numbers; every other grid holds ranges ("4.0_6.0",
    // "5000_5500"), a bound of which may be left open ("3.43_"), or single values; only
    // the masses of Ad4 take a thousands comma.  A refused text ("1,5", which the
    // database kept as text and the grid showed as 0.00 when the mix was opened again,
    // or "1_2_3") is told, naming the grid, the column and the row, and the cell keeps
    // what it held.
    const std::pair<StringGrid *, const char16_t *> grids[] = {{&m_ad1, u"基準密度設定範囲"},
                                                               {&m_ad2, u"ホットビン配合率"},
                                                               {&m_ad3, u"各ビンの粒度範囲・目標粒度"},
                                                               {&m_ad4, u"各ビンの質量範囲"},
                                                               {&m_ad5, u"規格値範囲"}};
    // The title and kind are locals of one pass, so the functions below capture them by value; the
    // grid is captured as a pointer to a member of this object.
    for (const auto &[grid, title] : grids) {
        const StringGrid *g = grid;
        const QString name = QString::fromUtf16(title);
        const support::CellKind kind = grid == &m_ad2   ? support::CellKind::Number
                                       : grid == &m_ad4 ? support::CellKind::OpenRangeWithThousands
                                                        : support::CellKind::OpenRange;
        support::CheckTypedNumbers(
            *grid,
            [g, name](int col, int row) {
                // A cell of Ad2 is named, for example, "ホットビン配合率（アス・全配合率）". The three texts go in
                // with one arg() call, so a "%1" inside a heading is not taken for a placeholder.
                return QStringLiteral("%1（%2・%3）").arg(name, g->cell(col, 0).trimmed(), g->cell(0, row).trimmed());
            },
            [kind](int, int) { return kind; });
    }
}

HaisuiseiGozaiDefLogic::~HaisuiseiGozaiDefLogic() = default;

void HaisuiseiGozaiDefLogic::centre()
{
    for (StringGrid *g : {&m_ad1, &m_ad2, &m_ad3, &m_ad4, &m_ad5})
        g->setDefaultAlignment(StringGrid::Align::Center);
    // Row 3 of Ad1 is "実際密度", the third entry of kAd1Rows.
    m_ad1.setColor(1, 3, kMoneyGreen);
}

// Empties the boxes and the data cells but leaves the headings and the record alone; newCommand
// and deleteCommand therefore also call MakeAd, DBClear and SetDefPlant.
void HaisuiseiGozaiDefLogic::FormClear()
{
    ComboBox1.clear();
    ComboBox2.clear();
    ComboBox3.clear();
    Edit1.clear();
    CheckBox1 = true;
    for (StringGrid *g : {&m_ad1, &m_ad2, &m_ad3, &m_ad4, &m_ad5})
        g->clearTexts(dataCells(*g));
    emit changed();
}

// Writes the neutral headings, without changing the number of columns or rows. After a plant was
// applied the grids keep its width, and the letters written here stand until SetDefPlant2
// overwrites them; with no named bin in the plant they remain.
void HaisuiseiGozaiDefLogic::MakeAd()
{
    for (StringGrid *g : {&m_ad1, &m_ad2, &m_ad3, &m_ad4, &m_ad5}) {
        g->setFixedCols(1);
        g->setFixedRows(1);
        // No typing: the data cells change by the hand-over fill, loading a stored mix,
        // the pop-up commands (copy, cut, paste, delete) and the bin transfer.
        g->setEditable(false);
        g->setClipboardInput(true);
        g->setDefaultRowHeight(20);
    }
    m_ad1.setColWidth(0, 100);
    m_ad1.setColWidth(1, 100);
    m_ad1.setCell(1, 0, QStringLiteral("設定値"));
    for (int r = 0; r < kAd1Rows.size(); ++r)
        m_ad1.setCell(0, r + 1, kAd1Rows[r]);

    m_ad5.setColWidth(0, 90);
    m_ad5.setColWidth(1, 95);
    m_ad5.setCell(1, 0, QStringLiteral("規格値"));
    for (int r = 0; r < kAd5Rows.size(); ++r)
        m_ad5.setCell(0, r + 1, kAd5Rows[r]);

    m_ad2.setDefaultColWidth(55);
    m_ad2.setColWidth(0, 85);
    m_ad2.setCell(0, 1, QStringLiteral("骨材配合率"));
    m_ad2.setCell(0, 2, QStringLiteral("全配合率"));
    m_ad3.setDefaultColWidth(75);
    m_ad3.setColWidth(0, 55);
    // Wide enough for a mass range such as "25000_27500".
    m_ad4.setDefaultColWidth(90);
    m_ad4.setColWidth(0, 55);
    m_ad4.setCell(0, 1, QStringLiteral("1"));
    for (StringGrid *g : {&m_ad2, &m_ad3, &m_ad4}) {
        for (int c = 1; c < g->colCount(); ++c)
            g->setCell(c, 0, letter(c - 1));
    }
    for (int r = 1; r < m_ad3.rowCount(); ++r)
        m_ad3.setCell(0, r, letter(r - 1));
    centre();
}

// The row depends on the standard in use, as MakeRyudoAD lists only its sieves. Nothing is
// returned for a sieve the standard leaves out.
std::optional<int> HaisuiseiGozaiDefLogic::rowOfSieve(int k) const
{
    const QString label = FuruimeIntToStr(k);
    // Without this test an unknown k would match the blank heading of the single row that is left
    // when no standard applies.
    if (label.isEmpty())
        return std::nullopt;
    for (int r = 1; r < m_ad3.rowCount(); ++r) {
        if (m_ad3.cell(0, r) == label)
            return r;
    }
    return std::nullopt;
}

// Looks from column 1 on, past the row headings, for the exact text and returns the first match.
std::optional<int> HaisuiseiGozaiDefLogic::columnOf(const StringGrid &grid, const QString &heading)
{
    for (int c = 1; c < grid.colCount(); ++c) {
        if (grid.cell(c, 0) == heading)
            return c;
    }
    return std::nullopt;
}

// Gives Ad3 one row for each sieve with a non-empty FKikaku entry, in sieve order. With entries 7
// and 9 set, the grid gets three rows: the heading, "19.0" and "9.5". It must run after
// GetRyudoKikaku, and values of sieves that drop out disappear from the grid.
void HaisuiseiGozaiDefLogic::MakeRyudoAD()
{
    // The values shown, by sieve, so that they stay with their sieve.
    std::map<int, QStringList> kept;
    for (int r = 1; r < m_ad3.rowCount(); ++r) {
        if (const std::optional<int> k = FuruimeStrToInt(m_ad3.cell(0, r))) {
            QStringList values;
            for (int c = 1; c < m_ad3.colCount(); ++c)
                values << m_ad3.cell(c, r);
            kept[*k] = values;
        }
    }
    std::vector<int> sieves;
    for (int k = 0; k < kSieveRows; ++k) {
        if (!m_gozaiDef.GouzaiData.FKikaku[size_t(k)].isEmpty())
            sieves.push_back(k);
    }
    StringGrid::UpdateBatch batch(m_ad3);
    // With no sieve at all, one blank row stays below the heading.
    m_ad3.setRowCount(sieves.empty() ? 2 : int(sieves.size()) + 1);
    // The row headings in column 0 are cleared too, because the rows may now stand for other
    // sieves; the kept values are put back below.
    m_ad3.clearTexts(QRect(0, 1, m_ad3.colCount(), m_ad3.rowCount() - 1));
    for (size_t i = 0; i < sieves.size(); ++i) {
        const int r = int(i) + 1;
        m_ad3.setCell(0, r, FuruimeIntToStr(sieves[i]));
        const auto it = kept.find(sieves[i]);
        if (it == kept.end())
            continue;
        for (int c = 1; c < m_ad3.colCount() && c - 1 < it->second.size(); ++c)
            m_ad3.setCell(c, r, it->second[c - 1]);
    }
    centre();
}

void HaisuiseiGozaiDefLogic::SetDefPlant()
{
    m_stdPlant.GetDefaultPlantData();
    SetDefPlant2(m_stdPlant.BinNames());
}

// Lays out the three bin grids as bins, then materials, then each grid's own last columns. Empty
// names are closed up: {"1", "", "3", "", "", ""} gives n = 2, so Ad2 has bins in columns 1 and 2,
// materials in 3 to 7 and extras in 8 to 10. Only headings are written, so texts in the data cells
// are not moved along with a name.
void HaisuiseiGozaiDefLogic::SetDefPlant2(const std::array<QString, 6> &names)
{
    QStringList named;
    for (const QString &n : names) {
        if (!n.isEmpty())
            named << n;
    }
    const int n = int(named.size());
    // A plant without named bins leaves the present headings and widths untouched.
    if (n == 0)
        return;
    // The heading column counts as one: 1 + n + 5 + 3 for Ad2, 1 + n + 5 + 1 for Ad3 and 1 + n + 5
    // for Ad4.
    m_ad2.setColCount(n + 9);
    m_ad3.setColCount(n + 7);
    m_ad4.setColCount(n + 6);
    for (StringGrid *g : {&m_ad2, &m_ad3, &m_ad4}) {
        for (int i = 0; i < n; ++i)
            g->setCell(i + 1, 0, named[i]);
        for (int i = 0; i < kMaterialColumns.size(); ++i)
            g->setCell(n + 1 + i, 0, kMaterialColumns[i]);
    }
    for (int i = 0; i < kAd2Extra.size(); ++i)
        m_ad2.setCell(n + 6 + i, 0, kAd2Extra[i]);
    m_ad3.setCell(n + 6, 0, kTarget);
    centre();
}

// Overwrites the record with what the form shows. Commands call it before they look at or use the
// record, so the checks in registerCommand see the current boxes.
void HaisuiseiGozaiDefLogic::CopyToDB()
{
    TGouzaiD &d = m_gozaiDef.GouzaiData;
    d.GozaiName = ComboBox1;
    d.PrintName = Edit1;
    d.RyudoKIkakumei = ComboBox2;
    d.Kosyu = ComboBox3;
    m_gozaiDef.GetRyudoKikaku();
    // The rows are rebuilt before Ad3 is read, so only sieves of the standard just named are
    // copied.
    MakeRyudoAD();
    d.Ruiseki = CheckBox1 ? QStringLiteral("cbChecked") : QStringLiteral("cbUnChecked");
    for (int r = 1; r <= 7; ++r)
        d.kijyunmitudo[size_t(r - 1)] = m_ad1.cell(1, r);
    for (int c = 1; c < std::min(m_ad2.colCount(), kHotBinColumns + 1); ++c) {
        // Row 0 is the heading, so each stored column carries its own name in entry 0, followed by
        // its two proportions. CopyToForm finds the grid column by that name.
        for (int r = 0; r < 3; ++r)
            d.HotBin[size_t(c - 1)][size_t(r)] = m_ad2.cell(c, r);
    }
    for (int c = 1; c < std::min(m_ad3.colCount(), kKakubinColumns + 1); ++c) {
        auto &column = d.kakubin[size_t(c - 1)];
        column[0] = m_ad3.cell(c, 0);
        for (int r = 1; r < m_ad3.rowCount(); ++r) {
            // The entry follows the sieve, not the row: "19.0" is sieve 7 and goes to entry 8
            // wherever its row stands. Sieves without a row keep what the record held.
            if (const std::optional<int> k = FuruimeStrToInt(m_ad3.cell(0, r)))
                column[size_t(*k + 1)] = m_ad3.cell(c, r);
        }
    }
    for (int c = 1; c < std::min(m_ad4.colCount(), kSituryouColumns + 1); ++c) {
        for (int r = 0; r < 2; ++r)
            d.kakubinSituryou[size_t(c - 1)][size_t(r)] = m_ad4.cell(c, r);
    }
    QString *const ranges[] = {&d.KJisaiMitudo, &d.KKugekiritu, &d.KHouwado, &d.KAnteido, &d.KFuro, &d.KTukikatame};
    for (int r = 1; r <= 6; ++r)
        *ranges[r - 1] = m_ad5.cell(1, r);
}

// Shows the record. Bin values go to the columns headed by their stored names, so a mix appears
// correctly even if its bins now stand in another order; a stored name with no such heading is
// reported at the end.
void HaisuiseiGozaiDefLogic::CopyToForm()
{
    TGouzaiD &d = m_gozaiDef.GouzaiData;
    ComboBox1 = d.GozaiName;
    Edit1 = d.PrintName;
    ComboBox2 = d.RyudoKIkakumei;
    ComboBox3 = d.Kosyu;
    m_gozaiDef.GetRyudoKikaku();
    MakeRyudoAD();
    // Any text other than "cbChecked", an empty one included, unticks the box.
    CheckBox1 = d.Ruiseki == QStringLiteral("cbChecked");
    for (int r = 1; r <= 7; ++r)
        m_ad1.setCell(1, r, d.kijyunmitudo[size_t(r - 1)]);
    for (const auto &column : d.HotBin) {
        for (int c = 1; c < m_ad2.colCount(); ++c) {
            // The search does not stop at a match, so if two stored columns share a name, the
            // later one is what the grid shows.
            if (m_ad2.cell(c, 0) == column[0]) {
                m_ad2.setCell(c, 1, column[1]);
                m_ad2.setCell(c, 2, column[2]);
            }
        }
    }
    for (const auto &column : d.kakubinSituryou) {
        for (int c = 1; c < m_ad4.colCount(); ++c) {
            if (m_ad4.cell(c, 0) == column[0])
                m_ad4.setCell(c, 1, column[1]);
        }
    }
    for (const auto &column : d.kakubin) {
        for (int c = 1; c < m_ad3.colCount(); ++c) {
            if (m_ad3.cell(c, 0) != column[0])
                continue;
            for (int r = 1; r < m_ad3.rowCount(); ++r) {
                if (const std::optional<int> k = FuruimeStrToInt(m_ad3.cell(0, r)))
                    m_ad3.setCell(c, r, column[size_t(*k + 1)]);
            }
        }
    }
    const QString ranges[] = {d.KJisaiMitudo, d.KKugekiritu, d.KHouwado, d.KAnteido, d.KFuro, d.KTukikatame};
    for (int r = 1; r <= 6; ++r)
        m_ad5.setCell(1, r, ranges[r - 1]);
    centre();
    emit changed();
    // Stored values that found no column would otherwise look as if nothing were stored.
    const QStringList unshown = unshownBins();
    if (!unshown.isEmpty())
        platform::showInformation(
            QStringLiteral("合材「%1」のビン名「%2」が標準プラントのビン名と一致しません。これらのビンの登録値は"
                           "表示されていません。「ビン設定」でビン名を合わせてから、「開く」で開き直してください。")
                .arg(d.GozaiName, unshown.join(QStringLiteral("」、「"))));
}

QStringList HaisuiseiGozaiDefLogic::unshownBins() const
{
    const TGouzaiD &d = m_gozaiDef.GouzaiData;
    QStringList names;
    // A stored column is unshown when it holds a value and no data column of its grid
    // carries its name.
    auto check = [&](const StringGrid &grid, const auto &columns) {
        for (const auto &column : columns) {
            const QString &name = column[0];
            const bool holdsValue =
                std::any_of(column.begin() + 1, column.end(), [](const QString &v) { return !v.isEmpty(); });
            // A bin missing in several grids is listed once; a name stored without values is not
            // reported, as nothing of it is hidden.
            if (!name.isEmpty() && holdsValue && !columnOf(grid, name) && !names.contains(name))
                names << name;
        }
    };
    check(m_ad2, d.HotBin);
    check(m_ad3, d.kakubin);
    check(m_ad4, d.kakubinSituryou);
    return names;
}

// The columns are adapted only when a record was found, and before CopyToForm, which can place
// values only under headings that already exist. Otherwise the grids stay as they are.
void HaisuiseiGozaiDefLogic::loadMix()
{
    if (m_gozaiDef.GetData())
        takeStoredColumns();
}

// True only if the grids show the "R1" column and the default plant, read afresh here, names at
// least one bin. In that case takeStoredColumns keeps the plant's headings.
bool HaisuiseiGozaiDefLogic::holdsPlantColumns()
{
    // The fixed columns follow the bins only once a plant was applied; "A", "B", ...
    // (a new or cleared form without a standard plant) head no mix's columns.
    if (!columnOf(m_ad2, kMaterialColumns[0]))
        return false;
    m_stdPlant.GetDefaultPlantData();
    const auto &names = m_stdPlant.BinNames();
    return std::any_of(names.begin(), names.end(), [](const QString &n) { return !n.isEmpty(); });
}

// Without plant columns, takes the headings from the record itself, so that its values find their
// place.
void HaisuiseiGozaiDefLogic::takeStoredColumns()
{
    if (holdsPlantColumns())
        return;
    const TGouzaiD &d = m_gozaiDef.GouzaiData;
    // The headings are about to change, and texts left here would then stand under another bin's
    // name.
    for (StringGrid *g : {&m_ad2, &m_ad3, &m_ad4})
        g->clearTexts(dataCells(*g));
    // Registered under a plant: its bins followed by the fixed columns, laid out again
    // as the plant lays them (entries past them may be left from a layout with more
    // bins).
    static const QStringList fixed = kMaterialColumns + kAd2Extra;
    // Tries each possible number of bins and takes the first that fits. For two bins, n = 1 fails
    // because entry 1 is a bin name and not "R1"; n = 2 fits when entries 2 to 9 are "R1" to
    // "添加剤". The largest index read is 6 + 7 = 13, the last of the fourteen columns.
    for (int n = 1; n <= 6; ++n) {
        bool plantLayout = true;
        for (int i = 0; i < n && plantLayout; ++i)
            plantLayout = !d.HotBin[size_t(i)][0].isEmpty();
        for (int i = 0; i < fixed.size() && plantLayout; ++i)
            plantLayout = d.HotBin[size_t(n + i)][0] == fixed[i];
        if (plantLayout) {
            std::array<QString, 6> bins;
            for (int i = 0; i < n; ++i)
                bins[size_t(i)] = d.HotBin[size_t(i)][0];
            SetDefPlant2(bins);
            return;
        }
    }
    // Any other layout (registered under "A", "B", ...): each grid takes the names of
    // the record's columns up to the last one named.
    auto layOut = [](StringGrid &grid, const auto &columns) {
        int count = 0;
        for (size_t c = 0; c < columns.size(); ++c) {
            // Gaps are kept so that positions match the record: names in entries 0, 1 and 3 give a
            // count of 4, with the third heading blank. If no column is named, the grid is left
            // alone.
            if (!columns[c][0].isEmpty())
                count = int(c) + 1;
        }
        if (count == 0)
            return;
        StringGrid::UpdateBatch batch(grid);
        grid.setColCount(count + 1);
        for (int c = 1; c <= count; ++c)
            grid.setCell(c, 0, columns[size_t(c - 1)][0]);
    };
    layOut(m_ad2, d.HotBin);
    layOut(m_ad3, d.kakubin);
    layOut(m_ad4, d.kakubinSituryou);
    centre();
}

// Brings the proportions in Ad2 to a fixed number of decimals and returns descriptions of the
// texts it could not read, for the caller to show. Only the grid changes here; the record follows
// at the next CopyToDB.
QStringList HaisuiseiGozaiDefLogic::HotBinSyousu()
{
    QStringList unreadable;
    for (int c = 1; c < m_ad2.colCount(); ++c) {
        const QString heading = m_ad2.cell(c, 0);
        for (int r = 1; r <= 2; ++r) {
            // A text that is no number stays as it is, to be stored back as it was, and is
            // named: 0.00 in its place would be registered as a proportion nobody gave.
            const QString text = m_ad2.cell(c, r);
            if (support::IsUnreadableNumber(text)) {
                unreadable << support::UnreadableValue(
                    QStringLiteral("ホットビン配合率（%1 %2）").arg(heading, m_ad2.cell(0, r)), text);
                continue;
            }
            const float value = float(platform::StoredNumberValue(text).value_or(0));
            // A total proportion of 5.1 for "アス" becomes "5.100", while its aggregate proportion
            // in row 1, like those of the other columns, gets two decimals: "5.10".
            const bool threeDecimals =
                r == 2 && (heading == QStringLiteral("アス") || heading == QStringLiteral("ゴム"));
            m_ad2.setCell(c, r, QString::asprintf(threeDecimals ? "%1.3f" : "%1.2f", double(value)));
        }
    }
    return unreadable;
}

// Takes the record's Kosyu only if the list offers it; any other text leaves ComboBox3 as it is
// and sends no signal.
void HaisuiseiGozaiDefLogic::GetComboIndx()
{
    const QString &kosyu = m_gozaiDef.GouzaiData.Kosyu;
    if (ComboBox3Items().contains(kosyu)) {
        ComboBox3 = kosyu;
        emit changed();
    }
}

// MakeAd has to come before SetDefPlant, since it would otherwise write letters over the plant's
// bin names.
void HaisuiseiGozaiDefLogic::newCommand()
{
    FormClear();
    MakeAd();
    m_gozaiDef.DBClear();
    SetDefPlant();
    emit changed();
}

void HaisuiseiGozaiDefLogic::openCommand(const MixPicker &pick)
{
    // The list read beforehand is used up by the first opening, even if the user then cancels;
    // later openings read the database.
    const QStringList names = m_namesForOpen ? *std::exchange(m_namesForOpen, std::nullopt) : QcGozaiDef::MakeList();
    const std::optional<QString> name = pick(names);
    if (!name)
        return;
    // The chosen name must reach the record through CopyToDB before loadMix asks for the data.
    ComboBox1 = *name;
    CopyToDB();
    loadMix();
    CopyToForm();
}

bool HaisuiseiGozaiDefLogic::registerCommand()
{
    CopyToDB();
    const TGouzaiD &d = m_gozaiDef.GouzaiData;
    const std::pair<const QString &, const char16_t *> required[] = {
        {d.GozaiName, u"合材名を選択してください。"},
        {d.PrintName, u"印刷名を選択してください。"},
        {d.RyudoKIkakumei, u"粒度規格を選択してください。"},
        {d.Kosyu, u"工種を選択してください。"},
    };
    for (const auto &[text, message] : required) {
        if (text.isEmpty()) {
            platform::showInformation(QString::fromUtf16(message));
            return false;
        }
    }
    // A registration can add a name, so the lists read beforehand are dropped and the next request
    // reads the database. This happens only once all required texts are present.
    m_namesForDropDown.reset();
    m_namesForOpen.reset();
    return m_gozaiDef.RegisterMix();
}

// Registers the present contents under another name. An empty name is caught by the check in
// registerCommand, and the new name stays in the box even if the registration is refused.
bool HaisuiseiGozaiDefLogic::saveAsCommand()
{
    const std::optional<QString> name = platform::dialogs().inputQuery(
        QStringLiteral("名前を付けて保存"), QStringLiteral("新しい名前を入力してください。"), ComboBox1);
    if (!name)
        return false;
    ComboBox1 = *name;
    emit changed();
    CopyToDB();
    return registerCommand();
}

bool HaisuiseiGozaiDefLogic::deleteCommand()
{
    CopyToDB();
    if (m_gozaiDef.GouzaiData.GozaiName.isEmpty()) {
        platform::showInformation(QStringLiteral("データを選択してください。"));
        return false;
    }
    // Refused before the question: the user is not asked about a mix that cannot be
    // looked for.
    requireCp932(m_gozaiDef.GouzaiData.GozaiName, QStringLiteral("合材名"));
    if (platform::askYesNo(QStringLiteral("データを削除しますか？"), QString(), platform::MessageKind::Information) !=
        platform::modalresult::Yes)
        return false;
    m_namesForDropDown.reset();
    m_namesForOpen.reset();
    m_gozaiDef.DeleteMix();
    // The record is emptied together with the form; otherwise the deleted mix's values would
    // remain in memory behind an empty form. The end state is that of newCommand.
    m_gozaiDef.DBClear();
    FormClear();
    MakeAd();
    SetDefPlant();
    emit changed();
    return true;
}

void HaisuiseiGozaiDefLogic::helpCommand()
{
    const QString path = helpFilePath();
    if (!QFileInfo(path).isFile()) {
        platform::showInformation(QStringLiteral("ヘルプファイル「%1」が見つかりません。").arg(path));
        return;
    }
    // An empty opener is treated like one that reports failure, so the user gets the message in
    // both cases.
    if (!helpOpener() || !helpOpener()(path))
        platform::showInformation(QStringLiteral("ヘルプファイル「%1」を開けませんでした。").arg(path));
}

// Renames the bin columns from left to right, skipping empty names without leaving a gap: {"",
// "A", "B", ...} puts "A" in column 1. Values stay in their columns and so pass to the new names.
// Columns beyond the last given name keep their headings.
void HaisuiseiGozaiDefLogic::transferBinNames(const std::array<QString, 6> &names)
{
    static const QStringList fixed2 = kMaterialColumns + kAd2Extra;
    static const QStringList fixed3 = kMaterialColumns + QStringList{kTarget};
    const std::pair<StringGrid *, const QStringList *> grids[] = {
        {&m_ad2, &fixed2}, {&m_ad3, &fixed3}, {&m_ad4, &kMaterialColumns}};
    int a = 1;
    for (int b = 1; b < m_ad2.colCount(); ++b) {
        const QString name = b <= int(names.size()) ? names[size_t(b - 1)] : QString();
        if (name.isEmpty())
            continue;
        for (const auto &[grid, fixed] : grids) {
            // The fixed columns are never renamed. With four bins laid out, a fifth name meets
            // "R1" and is not used, so this command cannot add a bin.
            if (a < grid->colCount() && !fixed->contains(grid->cell(a, 0)))
                grid->setCell(a, 0, name);
        }
        ++a;
    }
}

void HaisuiseiGozaiDefLogic::readRegisteredNames()
{
    takeRegisteredNames(QcGozaiDef::MakeList());
}

// The same list is kept twice because the drop-down and the open command each use up their own
// copy.
void HaisuiseiGozaiDefLogic::takeRegisteredNames(const QStringList &names)
{
    m_namesForDropDown = names;
    m_namesForOpen = names;
}

void HaisuiseiGozaiDefLogic::dropDownNames()
{
    if (m_namesForDropDown) {
        // Each name once, as the database lists them by name.
        QStringList names = *std::exchange(m_namesForDropDown, std::nullopt);
        names.removeDuplicates();
        ComboBox1Items = names;
    } else {
        ComboBox1Items = QcGozaiDef::GetGouzaimei();
    }
    emit changed();
}

// The plant is applied first so that the record's columns find their headings. The proportions are
// formatted last, since CopyToForm would write the stored texts over them.
void HaisuiseiGozaiDefLogic::chooseName(const QString &name)
{
    ComboBox1 = name;
    SetDefPlant();
    CopyToDB();
    loadMix();
    CopyToForm();
    GetComboIndx();
    if (const QStringList unreadable = HotBinSyousu(); !unreadable.isEmpty())
        platform::showInformation(support::UnreadableValuesMessage(unreadable));
}

void HaisuiseiGozaiDefLogic::dropDownStandards()
{
    ComboBox2Items = QcRyudoKikaku::KikakuList();
    emit changed();
}

void HaisuiseiGozaiDefLogic::chooseStandard(const QString &name)
{
    ComboBox2 = name;
    CopyToDB();
    loadMix();
    m_gozaiDef.GetRyudoKikaku();
    MakeRyudoAD();
    CopyToForm();
}

} // namespace zv::qclink
