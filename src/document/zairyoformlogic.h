#pragma once

#include "document/asfalt.h"
#include "document/ganryo.h"
#include "document/ishiko.h"
#include "document/kaishitsuzai.h"
#include "document/masterform.h"
#include "document/masterimport.h"
#include "document/tenkazai.h"
#include "platform/stringgrid.h"

#include <functional>
#include <memory>
#include <span>

namespace zv::document {

// What the seven material registration forms share, without widgets: the name box, the
// header boxes Edit1 to Edit3 ("印刷名", "産地", "納入者"), the date box ComboBox2 (the
// test date as yyyy/mm/dd, its list the test dates of the named material's file), the
// weekday label Label6 where the form has one, and the commands on the working object:
//
//   "新規", "開く", "保存", the name box    as every registration form (MasterFormLogic)
//   "削除", "当日データの削除"              deleteCommand: one dated set
//   "この材料を削除"                        deleteMaterialCommand: the whole file
//   the date box                            dropDownDates, chooseDate
//
// Every command reads the boxes first (copyFromForm), so it acts on the material and date
// the form shows.  A date box text that is not a date is refused with platform::Error by
// every command that reads it.  An empty date box reads as the date 0 (the set
// "1899/12/30" of older files, which "削除" can remove), but "保存" refuses it.
class ZairyoFormLogic : public MasterFormLogic {
    Q_OBJECT
public:
    // How the form shows the weekday of the test date.
    enum class WeekdayLabel {
        None,     // no label
        FullName, // "月曜日"; empty when the date box holds no date
        Kanji,    // "（月）"; typing a text that is no date leaves it as it was
    };

    TZairyo &material() const { return *m_material; }

    const QString &printText() const { return m_printText; }
    void setPrintText(const QString &text) { m_printText = text; }
    const QString &sanchiText() const { return m_sanchiText; }
    void setSanchiText(const QString &text) { m_sanchiText = text; }
    const QString &nonyusyaText() const { return m_nonyusyaText; }
    void setNonyusyaText(const QString &text) { m_nonyusyaText = text; }

    // The date box: its text (typing it updates the weekday label) and its list, the test
    // dates of the material shown (copyToForm) or named (dropDownDates).
    const QString &dateText() const { return m_dateText; }
    void setDateText(const QString &text);
    const QStringList &dateItems() const { return m_dateItems; }
    WeekdayLabel weekdayLabel() const { return m_weekdayLabel; }
    const QString &weekdayText() const { return m_weekdayText; }

    // A test date as typed: 0 when blank, else the date; platform::Error when the text
    // is not a date.
    static platform::DateTime parseTestDate(const QString &text);

    void copyToForm() override { showMaterial(*m_material); }
    void copyFromForm() override { takeMaterial(*m_material); }

    // "保存": as every registration form, but a material is saved only with its test
    // date: an empty date box is refused with platform::Error while a name is given.
    bool saveCommand() override;
    // "削除" and "当日データの削除": the dated set of the date box is removed from the
    // file of the name box after the user agreed.  Nothing without a file; a set that
    // is not in the file, and the only set of a file (a material keeps at least one),
    // are refused with a message.  When the stored set differs from what the form
    // showed (another copy changed it since), the user is asked
    // "他で変更されています。削除しますか？" (No keeps it); when another copy removed it
    // meanwhile, that is said.  True when the set is gone (removed here, or by the other
    // copy); the form then shows the set dated next after it (else the latest before it).
    // Otherwise the working object is as it was before.
    bool deleteCommand() override;
    // "この材料を削除": the file of the name box is deleted after the user agreed; the
    // form is then empty.
    bool deleteMaterialCommand() { return MasterFormLogic::deleteCommand(); }
    // Drop-down of the date box: the test dates of the file named in the name box,
    // sorted; an empty list when there is no such file.
    void dropDownDates();
    // A date chosen in the date box: the working object loads that dated set of the
    // material named in the name box (loadDatedSet), then copyToForm.  A refused load
    // leaves everything as it was.  A set no longer in the file (another copy removed it
    // since the list was made) is said; the form keeps what it shows, the date box the
    // date of the set shown, and its list becomes the dates there are now.
    void chooseDate(const QString &date);

signals:
    // The date box's list changed (dropDownDates, copyToForm).
    void dateItemsChanged();

protected:
    ZairyoFormLogic(WeekdayLabel weekday, MasterImportSource *importSource, QObject *parent);

    // The derived logic owns the working object and hands it over here.
    template <class Material> void setMaterial(Material &material)
    {
        m_material = &material;
        setWorking(material);
    }
    // A material's file holds sets of several test dates: the question names the date.
    QString existingFileQuestion() const override;
    // Shows a material of the form's class: the header and date here, then showValues.
    void showMaterial(const TZairyo &Z);
    // Writes the controls into a material of the form's class: the date box is checked
    // first, so a refused date changes nothing; then the header and takeValues.
    void takeMaterial(TZairyo &Z);
    virtual void showValues(const TZairyo &Z) = 0;
    virtual void takeValues(TZairyo &Z) = 0;

    // The import command: `list` gives the sibling database's entries ("name:yyyy/mm/dd"),
    // the user picks some, and for each `read` gives a new material of the form's kind
    // filled from the record of the name and date, which is saved (its name cut to 32
    // characters; a name that cannot be a file name is refused with a message).  An
    // entry that gives no material (an empty name) or whose date cannot be read is
    // skipped and listed at the end (runMasterImport).  The form's own object and its
    // controls are left as they were.  Returns the number of files written.
    int runImport(const std::function<QStringList(MasterImportSource &)> &list,
                  const std::function<std::unique_ptr<TZairyo>(MasterImportSource &, const QString &name,
                                                               const QString &date)> &read);
    // The header of an imported material.
    static void takeImportedHeader(TZairyo &W, const QString &name, const QString &print, const QString &santi,
                                   const QString &nonyusya, platform::DateTime date);

    // Grid rows of values: from firstRow on, row firstRow + i shows measured[i] in column
    // 1 and standard[i] in column 2.
    static void showItems(platform::StringGrid &grid, int firstRow, std::span<const QString> measured,
                          std::span<const QString> standard);
    static void takeItems(const platform::StringGrid &grid, int firstRow, std::span<QString> measured,
                          std::span<QString> standard);
    // The same for gradation entries: row firstRow + i shows entry entries[i].
    static void showGradation(platform::StringGrid &grid, int firstRow, const zairyo::Gradation &measured,
                              const zairyo::Gradation &limits, const std::vector<int> &entries);
    static void takeGradation(const platform::StringGrid &grid, int firstRow, zairyo::Gradation &measured,
                              zairyo::Gradation &limits, const std::vector<int> &entries);
    // Makes the cells of a grid for which isNumber holds (the values a calculation reads as
    // numbers: densities, percentages passing a sieve, an aggregate's water absorption)
    // take what is typed or pasted by the typed-number rule (support/typednumbers.h),
    // without commas: a refused text is told, naming the cell by its column's heading and
    // its row's name ("性状値（密度）"), and the cell keeps what it held; a number is
    // stored in its plain form.  The other cells (standard values such as "40以上",
    // results such as "合格", measured values that are only printed, such as "100+" for
    // an elongation) take any text.
    static void checkNumberCells(platform::StringGrid &grid, std::function<bool(int col, int row)> isNumber);
    // Row 0 and column 0 of a grid.
    static void setHeadings(platform::StringGrid &grid, const QStringList &row0, const QStringList &column0);

    MasterImportSource *m_importSource;

private:
    void updateWeekday(platform::DateTime date, bool isDate);
    // "削除" itself (deleteCommand keeps the working object when it does not get through).
    bool deleteDatedSet();
    // The test dates of the file of that name, sorted; none without a file.
    QStringList datesOf(const QString &name) const;

    TZairyo *m_material = nullptr;
    WeekdayLabel m_weekdayLabel;
    QString m_printText;
    QString m_sanchiText;
    QString m_nonyusyaText;
    QString m_dateText;
    QString m_shownDateText; // the date of the set copyToForm showed last
    QStringList m_dateItems;
    QString m_weekdayText;
};

// The binder form ("アスファルトの登録"): SS1, 4 x 19: row 0 "新アス", "混合後", "規格値";
// rows 1 to 18 the items with Shikenchi[0][r-1], Shikenchi[1][r-1], Kikakuchi[r-1].
class AsfaltFormLogic : public ZairyoFormLogic {
    Q_OBJECT
public:
    explicit AsfaltFormLogic(MasterImportSource *importSource = nullptr, QObject *parent = nullptr);

    TAsfalt &asfalt() { return m_asfalt; }
    platform::StringGrid &SS1() { return m_ss1; }

    using ZairyoFormLogic::copyFromForm;
    using ZairyoFormLogic::copyToForm;
    // The main window shows the document's binder and reads it back.
    void copyToForm(const TAsfalt &A) { showMaterial(A); }
    void copyFromForm(TAsfalt &A) { takeMaterial(A); }

    // "配合設計47データ転送(&D)": standard values and both test rows, items 0 to 14.
    int importCommand();

protected:
    void showValues(const TZairyo &Z) override;
    void takeValues(TZairyo &Z) override;

private:
    TAsfalt m_asfalt;
    platform::StringGrid m_ss1{4, 19};
};

// The modifier form ("改質剤の登録"): SS1, 3 x 8: row 0 "項目", "性状値", "規格値"; rows 1
// to 7 the items with Shikenchi[r-1] and Kikakuchi[r-1].
class KaishitsuzaiFormLogic : public ZairyoFormLogic {
    Q_OBJECT
public:
    explicit KaishitsuzaiFormLogic(MasterImportSource *importSource = nullptr, QObject *parent = nullptr);

    TKaishitsuzai &kaishitsuzai() { return m_material; }
    platform::StringGrid &SS1() { return m_ss1; }

    using ZairyoFormLogic::copyFromForm;
    using ZairyoFormLogic::copyToForm;
    void copyToForm(const TKaishitsuzai &K) { showMaterial(K); }
    void copyFromForm(TKaishitsuzai &K) { takeMaterial(K); }

    int importCommand();

protected:
    void showValues(const TZairyo &Z) override;
    void takeValues(TZairyo &Z) override;

private:
    TKaishitsuzai m_material;
    platform::StringGrid m_ss1{3, 8};
};

// The recycling-additive form ("fTenkazai"): SS1, 3 x 6: row 0 "項目", "性状値", "規格値";
// rows 1 to 5 the items with Shikenchi[r-1] and Kikakuchi[r-1].
class TenkazaiFormLogic : public ZairyoFormLogic {
    Q_OBJECT
public:
    explicit TenkazaiFormLogic(MasterImportSource *importSource = nullptr, QObject *parent = nullptr);

    TTenkazai &tenkazai() { return m_material; }
    platform::StringGrid &SS1() { return m_ss1; }

    using ZairyoFormLogic::copyFromForm;
    using ZairyoFormLogic::copyToForm;
    void copyToForm(const TTenkazai &T) { showMaterial(T); }
    void copyFromForm(TTenkazai &T) { takeMaterial(T); }

    int importCommand();

protected:
    void showValues(const TZairyo &Z) override;
    void takeValues(TZairyo &Z) override;

private:
    TTenkazai m_material;
    platform::StringGrid m_ss1{3, 6};
};

// The stone-powder form ("石粉の登録"): SS1, 3 x 12: row 0 "性状値", "規格値"; rows 1 to 4
// the 600, 300, 150 and 75 μm sieves with RyudoD and RyudoK; rows 5 to 11 the items with
// Shikenchi[r-5] and Kikakuchi[r-5].
class IshikoFormLogic : public ZairyoFormLogic {
    Q_OBJECT
public:
    explicit IshikoFormLogic(MasterImportSource *importSource = nullptr, QObject *parent = nullptr);

    TIshiko &ishiko() { return m_material; }
    platform::StringGrid &SS1() { return m_ss1; }

    using ZairyoFormLogic::copyFromForm;
    using ZairyoFormLogic::copyToForm;
    void copyToForm(const TIshiko &I) { showMaterial(I); }
    void copyFromForm(TIshiko &I) { takeMaterial(I); }

    // Standard and test items 0 to 6 and gradation entries 13 to 17 (entry 14, 0.425 mm,
    // is held but not kept in the file).
    int importCommand();

protected:
    void showValues(const TZairyo &Z) override;
    void takeValues(TZairyo &Z) override;

private:
    TIshiko m_material;
    platform::StringGrid m_ss1{3, 12};
};

// The pigment form ("顔料の登録"): SS1, 3 x 9: row 0 "性状値", "規格値"; rows 1 to 3 the
// 300, 150 and 75 μm sieves with RyudoD and RyudoK; rows 4 to 8 the items with
// Shikenchi[r-4] and Kikakuchi[r-4].
class GanryoFormLogic : public ZairyoFormLogic {
    Q_OBJECT
public:
    explicit GanryoFormLogic(MasterImportSource *importSource = nullptr, QObject *parent = nullptr);

    TGanryo &ganryo() { return m_material; }
    platform::StringGrid &SS1() { return m_ss1; }

    using ZairyoFormLogic::copyFromForm;
    using ZairyoFormLogic::copyToForm;
    void copyToForm(const TGanryo &G) { showMaterial(G); }
    void copyFromForm(TGanryo &G) { takeMaterial(G); }

    int importCommand();

protected:
    void showValues(const TZairyo &Z) override;
    void takeValues(TZairyo &Z) override;

private:
    TGanryo m_material;
    platform::StringGrid m_ss1{3, 9};
};

} // namespace zv::document
