#pragma once

#include "platform/stringgrid.h"
#include "qclink/qcgozaidef.h"
#include "qclink/qcryudokikaku.h"
#include "qclink/qcstdplant.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// The mix registration form "合材データ" without its widgets: the names and work type of
// a mix, its reference density ranges, hot-bin proportions, the gradation range of every
// bin with the target gradation, the mass range of every bin and the standard ranges of
// the test values, all as texts, and the commands that register, open, save under
// another name and delete mixes in the quality-control database.  The form works on the
// record of its QcGozaiDef and copies between its controls and that record before and
// after every database operation (CopyToDB, CopyToForm).
//
// Controls by their names:
//   ComboBox1  "合材名" (its list: the registered mixes)
//   Edit1      "印刷名"
//   ComboBox2  "粒度規格" (its list: the quality-control standards)
//   ComboBox3  "工種" ("安定処理", "歩道舗装", "表層基層(中間層)", or typed)
//   CheckBox1  "R材を最終ビン計量値に累積する"
//   Ad1 "基準密度設定範囲", Ad5 "規格値範囲", Ad2 "ホットビン配合率",
//   Ad3 "各ビンの粒度範囲・目標粒度", Ad4 "各ビンの質量範囲"
// Data column c of Ad2, Ad3 and Ad4 (from 1) is entry c - 1 of the record's arrays.  The
// rows of Ad3 are the sieves of the mix's standard, labelled "106.0" ... "75μ"; values go
// to and from a row by its label, never by its position.  The data cells take pasted
// numbers and ranges by the typed-number rule (support/typednumbers.h; a thousands comma
// only in Ad4's masses).
namespace zv::qclink {

// The label of Ad3's row for sieve k (0 = 106.0 mm ... 17 = 75 μm); empty otherwise.
QString FuruimeIntToStr(int k);
// The sieve of a row label; nothing for any other text.
std::optional<int> FuruimeStrToInt(const QString &label);

class HaisuiseiGozaiDefLogic : public QObject {
    Q_OBJECT
public:
    // The help page of the form, "Help/DezozoZevo/gouzairyouroku.html" below the program's
    // folder (the build copies the pages of help/ there, and the install puts them there).
    static QString helpFilePath();
    // For tests: the folder that stands for the program's folder in helpFilePath; empty
    // (the default) is the program's own.  Returns the one before.
    static QString setHelpFolder(const QString &folder);
    // Opens a file with the system's program for it; true when it could.  Tests replace
    // it; returns the one installed before.
    using FileOpener = std::function<bool(const QString &path)>;
    static FileOpener setHelpOpener(FileOpener opener);

    // Makes sure the quality-control file and the tables of mixes, plants and standards
    // exist (creating what is missing), then builds the grids.  Throws platform::Error
    // when the database's folder is not set, DatabaseError when the database refuses.
    explicit HaisuiseiGozaiDefLogic(QObject *parent = nullptr);
    ~HaisuiseiGozaiDefLogic() override;

    QcGozaiDef &gozaiDef() { return m_gozaiDef; }
    QcStdPlant &stdPlant() { return m_stdPlant; }
    QcRyudoKikaku &standards() { return m_standards; }

    // --- controls ---
    QString ComboBox1, Edit1, ComboBox2, ComboBox3;
    bool CheckBox1 = false;
    QStringList ComboBox1Items, ComboBox2Items;
    static const QStringList &ComboBox3Items();

    platform::StringGrid &Ad1() { return m_ad1; }
    platform::StringGrid &Ad2() { return m_ad2; }
    platform::StringGrid &Ad3() { return m_ad3; }
    platform::StringGrid &Ad4() { return m_ad4; }
    platform::StringGrid &Ad5() { return m_ad5; }

    // --- routines of the form ---

    // Empties the four name boxes, ticks CheckBox1 and empties the data cells of the
    // five grids (headings stay).
    void FormClear();
    // Widths, headings, placeholder column headings ("A", "B", ...), centring, the
    // money-green cell of "実際密度" and row heights; column counts stay.
    void MakeAd();
    // The rows of Ad3: one per sieve 106.0 mm to 75 μm whose limit in the record's
    // FKikaku is not empty (one empty row when there is none).  The values shown stay
    // with their sieve; a sieve that has no row any more leaves the grid.
    void MakeRyudoAD();
    // The bin columns of the standard plant of the quality-control database
    // (SetDefPlant) or of six given names (SetDefPlant2): with n named bins, Ad2 gets
    // n + 9 columns, Ad3 n + 7 and Ad4 n + 6, headed by the names, "R1", "R2", "石粉1",
    // "石粉2", "顔料" and, in Ad2, "アス", "ゴム", "添加剤", in Ad3 "目標粒度".  Nothing
    // changes without a named bin; cell values stay.
    void SetDefPlant();
    void SetDefPlant2(const std::array<QString, 6> &names);
    // The controls into the record (CopyToDB) and back (CopyToForm); see the record's
    // fields in qcgozaidef.h.  Both read the standard's limits from the database.
    // CopyToForm matches the stored columns to the grids by their headings and tells
    // the user which stored bins found no column (unshownBins), so that their values
    // are not taken for missing.
    void CopyToDB();
    void CopyToForm();
    // The names of the record's hot-bin, gradation and mass columns that hold a value
    // but head no data column of their grid, in record order, each once.
    QStringList unshownBins() const;
    // Every data cell of Ad2 as a number held in single precision: three decimals in
    // row 2 of "アス" and "ゴム", two elsewhere; an empty text (or the lone "-") is 0.  A
    // text that is no number (support::IsUnreadableNumber) stays as it is; returned,
    // each as support::UnreadableValue, for the caller to name.
    QStringList HotBinSyousu();
    // ComboBox3 takes the item equal to the record's work type when there is one.
    void GetComboIndx();

    // The data column of a grid headed `heading`; nothing when none is.
    static std::optional<int> columnOf(const platform::StringGrid &grid, const QString &heading);
    // The row of Ad3 labelled with sieve k; nothing when it has none.
    std::optional<int> rowOfSieve(int k) const;

    // --- commands ---

    // "新規作成(&N)".
    void newCommand();
    // "開く(&O)": the registered mixes are offered to `pick` (the picker), which gives the
    // chosen name or nothing; the chosen mix is loaded and shown.  Opening, choosing a
    // name and choosing a standard show a stored mix with all its values: unless the
    // bin grids are headed by the standard plant, they take the mix's own columns.
    using MixPicker = std::function<std::optional<QString>(const QStringList &names)>;
    void openCommand(const MixPicker &pick);
    // "登録" and "上書き保存(&S)": the mix is written (after asking before overwriting)
    // and moved to the end of the display order, in one transaction; answered No,
    // nothing is written.  A missing name is reported and nothing is written.  True
    // when the mix was written.
    bool registerCommand();
    // "名前を付けて保存(&A)": asks for a new name and registers the mix under it; the mix
    // under the old name stays.
    bool saveAsCommand();
    // "削除(&D)": after the user agreed, the mix leaves the display order and the
    // database in one transaction, and the form starts anew.  True when deleted.  A
    // name that code page 932 cannot hold is refused (platform::Error) before asking.
    bool deleteCommand();
    // "ヘルプ(&H)": opens the help page; tells the user when it is missing.
    void helpCommand();
    // The end of "ビン設定(&B)" with "転記": the bin names given (the bin form's cells
    // 1 to 6 of row 1) become the headings of the bin columns from column 1 on; empty
    // names are passed over and the fixed columns keep their headings.
    void transferBinNames(const std::array<QString, 6> &names);

    // Reads the names of the registered mixes, as the opening of the form does on its
    // shared attachment: the next name list (dropDownNames) and the next list of
    // "開く(&O)" take them instead of reading them again.  A later list reads anew, and
    // so does one after the form registered or deleted a mix.
    void readRegisteredNames();
    // The same with names read elsewhere (QcGozaiDef::readNames) in this opening.
    void takeRegisteredNames(const QStringList &names);
    // ComboBox1's list (the registered mixes) and the choice of one of them.
    void dropDownNames();
    void chooseName(const QString &name);
    // ComboBox2's list (the standards) and the choice of one of them.
    void dropDownStandards();
    void chooseStandard(const QString &name);

signals:
    // The boxes changed by code: the widget shows them again.
    void changed();

private:
    void centre();
    // Loads the mix named in the record (GetData); a stored mix brings its columns
    // (takeStoredColumns).
    void loadMix();
    // Whether the bin grids are headed by a plant (the fixed columns follow the bins)
    // while the quality-control database has a standard plant with named bins: the
    // stored values are then matched to these headings.
    bool holdsPlantColumns();
    // After a stored mix was loaded: unless the grids are headed by the standard plant,
    // the bin grids take the columns the mix was registered with, their cells emptied,
    // so that every stored value has its column whatever the form showed before (the
    // placeholders "A", "B", ... of a cleared form, or the bins of a design's plant).
    void takeStoredColumns();

    // The names readRegisteredNames read (one per registered row, by name), kept for the
    // next name list and the next list of "開く(&O)".
    std::optional<QStringList> m_namesForDropDown, m_namesForOpen;

    QcGozaiDef m_gozaiDef;
    QcStdPlant m_stdPlant;
    QcRyudoKikaku m_standards;
    platform::StringGrid m_ad1, m_ad2, m_ad3, m_ad4, m_ad5;
};

} // namespace zv::qclink
