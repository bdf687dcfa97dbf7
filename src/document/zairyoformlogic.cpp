/*
 * Moves a material's test values between text boxes, a value grid and a working object, and saves,
 * deletes, picks and imports them as sets kept by test date. The shared base class holds the
 * header, date and weekday texts and calls the derived class's showValues and takeValues for the
 * grid part. A derived constructor hands over its object with setMaterial before the first
 * copyToForm, because the base reaches the material through that pointer. Deleting copies the
 * boxes into the working object, changes the file, then shows a set that remains. Imports bypass
 * the boxes and grid: each entry becomes a separate object that is saved directly, so number texts
 * are converted there and not by the grid's own check.
 */
#include "document/zairyoformlogic.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/modalresult.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <algorithm>
#include <memory>

namespace zv::document {

namespace {

// An imported value of a number cell in the form the cell stores what is typed into it
// ("１．０３" as "1.03"); a text the cell would refuse is kept as it is.
void takeImportedNumber(QString &text)
{
    text = support::ImportedNumberText(text, support::Commas::Refused);
}

} // namespace

// --- ZairyoFormLogic ---

ZairyoFormLogic::ZairyoFormLogic(WeekdayLabel weekday, MasterImportSource *importSource, QObject *parent)
    : MasterFormLogic(parent), m_importSource(importSource), m_weekdayLabel(weekday)
{}

// The name and date come from the working object, not from the boxes, so the question names what
// copyFromForm last put there.
QString ZairyoFormLogic::existingFileQuestion() const
{
    return QStringLiteral("「%1」の試験日 %2 のデータはすでにあります。置き換えますか？")
        .arg(m_material->ZairyoName(), m_material->HidukeText());
}

// Blank text must be handled before IsDateStr, as it is a valid answer (date 0) and not an error.
// The check comes before the conversion so that SafeStrToDate is reached only with a text accepted
// as a date, and the error can quote what was typed.
platform::DateTime ZairyoFormLogic::parseTestDate(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    if (!support::IsDateStr(text))
        throw platform::Error(
            QStringLiteral("試験日「%1」は日付ではありません。yyyy/mm/dd の形で入力してください。").arg(text));
    return support::SafeStrToDate(text);
}

// The two label kinds treat a non-date differently: FullName empties the label, Kanji keeps the
// last weekday. A caller that needs an empty Kanji label has to clear m_weekdayText itself first,
// as showMaterial does.
void ZairyoFormLogic::updateWeekday(platform::DateTime date, bool isDate)
{
    switch (m_weekdayLabel) {
    case WeekdayLabel::None:
        break;
    case WeekdayLabel::FullName:
        m_weekdayText = isDate ? platform::formatDate(QStringLiteral("dddd"), date) : QString();
        break;
    case WeekdayLabel::Kanji:
        if (isDate)
            m_weekdayText = QStringLiteral("（%1）").arg(support::GetYoubiStr(date));
        break;
    }
}

// Takes any text, even half-typed dates; refusal is left to parseTestDate when a command reads the
// box. m_shownDateText is deliberately not touched here, as chooseDate needs it to go back to the
// date of the set on show.
void ZairyoFormLogic::setDateText(const QString &text)
{
    m_dateText = text;
    const bool isDate = support::IsDateStr(text);
    updateWeekday(isDate ? support::SafeStrToDate(text) : 0, isDate);
}

void ZairyoFormLogic::showMaterial(const TZairyo &Z)
{
    m_nameText = Z.ZairyoName();
    m_printText = Z.PrintName;
    m_sanchiText = Z.Sanchi;
    m_nonyusyaText = Z.Nonyusya;
    // Date 0 is shown as an empty box, and parseTestDate reads an empty box back as 0, so showing
    // such a set and reading it again keeps its date.
    const bool dated = Z.Hiduke != 0 && !Z.HidukeText().isEmpty();
    m_dateText = dated ? Z.HidukeText() : QString();
    // Remembers the date of the values now in the grid; m_dateText can move away from it as soon
    // as the user types or chooses another date.
    m_shownDateText = m_dateText;
    // Needed for the Kanji label: updateWeekday leaves it alone for an undated material, so the
    // weekday of the material shown before would stay.
    m_weekdayText.clear();
    updateWeekday(Z.Hiduke, dated);
    // The list is that of the material shown now (the one shown before may have had
    // other dates).
    try {
        m_dateItems = datesOf(Z.ZairyoName());
    } catch (const platform::Error &) {
        m_dateItems.clear(); // a file that cannot be read lists nothing; showing goes on
    }
    // Runs before both signals, so that a listener reading the form finds the header, date list
    // and grid all belonging to the same material.
    showValues(Z);
    emit dateItemsChanged();
    emit changed();
}

void ZairyoFormLogic::takeMaterial(TZairyo &Z)
{
    const platform::DateTime date = parseTestDate(m_dateText);
    Z.assignName(m_nameText);
    Z.PrintName = m_printText;
    Z.Sanchi = m_sanchiText;
    Z.Nonyusya = m_nonyusyaText;
    Z.Hiduke = date;
    // The derived class casts Z to its own material type without a check, so Z must be of the
    // form's class.
    takeValues(Z);
}

// Without this test a blank date box would be read as date 0 and the values stored under that
// date. Blanks alone count as empty, just as in parseTestDate. With no name given the date is not
// asked for, and the shared save command deals with the missing name.
bool ZairyoFormLogic::saveCommand()
{
    if (!m_nameText.isEmpty() && m_dateText.trimmed().isEmpty())
        throw platform::Error(QStringLiteral("試験日を入力してください。試験日のない試験値は保存できません。"));
    return MasterFormLogic::saveCommand();
}

// deleteDatedSet overwrites the working object with the boxes before it knows whether anything
// will be deleted. The wrapper relies on its result: false means the earlier working object has to
// come back, true means the form already shows another set.
bool ZairyoFormLogic::deleteCommand()
{
    return unlessDoneKeepWorking([this] { return deleteDatedSet(); });
}

// Goes from cheap checks to the deletion itself: name, file, set in the file, more than one set,
// the user's consent, then the deletion, which can still find that another copy of the program was
// faster. Returns true once the set is gone, whoever removed it.
bool ZairyoFormLogic::deleteDatedSet()
{
    // An empty name is not checked here, so it brings no file name message; it ends quietly at the
    // test after copyFromForm.
    if (!m_nameText.isEmpty() && !checkFileName(m_nameText))
        return false;
    // From here the working object carries the name and date in the boxes. A text that is not a
    // date throws here, before any file is looked at.
    copyFromForm();
    const TZairyo &W = material();
    if (W.ZairyoName().isEmpty())
        return false;
    const std::optional<QStringList> dates = TZairyo::testDatesOf(W.kind(), W.ZairyoName());
    // No value means there is no file, which is different from a file with an empty list. A name
    // that was never saved ends without a message; only a material that had been read from its
    // file gets one.
    if (!dates) {
        if (W.readItsFile()) // the form showed the file, which another copy deleted since
            platform::showInformation(
                QStringLiteral("「%1」のファイルは、他ですでに削除されています。").arg(W.ZairyoName()));
        return false;
    }
    // Kept as its own copy, because the working object is loaded with another set further down
    // while D is still needed to find the neighbouring date.
    const QString D = W.HidukeText();
    if (!dates->contains(D)) {
        platform::showInformation(QStringLiteral("「%1」には試験日 %2 のデータがありません。").arg(W.ZairyoName(), D));
        return false;
    }
    // Shared by two places: the check before the question, and the deletion itself, which may find
    // that the other sets vanished while the question was open.
    const auto onlySet = [&W, &D] {
        platform::showInformation(QStringLiteral("「%1」の試験日のデータは %2 の１件だけのため削除できません。\n"
                                                 "材料ごと削除するときは「この材料を削除」を使ってください。")
                                      .arg(W.ZairyoName(), D));
    };
    // Comes after the contains test, so the single set named in the message is really the one in
    // the date box.
    if (dates->size() <= 1) {
        onlySet();
        return false;
    }
    if (platform::askYesNo(
            QStringLiteral("「%1」の試験日 %2 のデータを削除します。よろしいですか？").arg(W.ZairyoName(), D)) !=
        platform::modalresult::Yes)
        return false;
    // A set another copy of the program changed since this form showed it holds values
    // the user never saw: asked about first.
    const QString name = W.ZairyoName();
    // Yes deletes what the question was about: the set is checked again under the file's
    // lock, and another change while the question was open is asked about again.
    TZairyo::Deletion done = W.DeleteOneDataUnlessChanged();
    // Each refusal for a change leads to a new question, so the loop ends only with No or with a
    // result other than ChangedElsewhere. The first attempt compares with what the form showed;
    // the repeats use DeleteOneDataAsAsked, since the user has by then agreed to delete the
    // changed set.
    while (done == TZairyo::Deletion::ChangedElsewhere) {
        if (platform::askYesNo(changedElsewhereDeleteQuestion()) != platform::modalresult::Yes)
            return false;
        done = W.DeleteOneDataAsAsked();
    }
    // Deleted and Missing both leave the switch and go on to show another set, because in both
    // cases the set is gone. The other results return false, which brings the earlier working
    // object back.
    switch (done) {
    case TZairyo::Deletion::Deleted:
        break;
    case TZairyo::Deletion::Missing:
        // Another copy deleted it meanwhile (both deleting at once): what the user wanted
        // is done, and said.
        platform::showInformation(
            QStringLiteral("「%1」の試験日 %2 のデータは、他ですでに削除されています。").arg(name, D));
        break;
    case TZairyo::Deletion::NoneDeleted: // another copy removed the other sets meanwhile
        onlySet();
        return false;
    case TZairyo::Deletion::ChangedElsewhere:
        // The loop above does not end with this value; the case completes the switch.
        return false;
    }
    // The form shows what remains: the set dated after the deleted one, or the latest
    // before it, so that a following "保存" does not write the deleted set back.
    const QStringList rest = datesOf(name);
    // The file may have lost its remaining sets, or be gone, by the time it is read again. An
    // empty form is then shown, and the result is still true because the set asked about is gone.
    if (rest.isEmpty()) {
        newCommand();
        return true;
    }
    // Compares texts, which works because yyyy/mm/dd sorts in date order and datesOf returns a
    // sorted list. With 2020/04/01 and 2020/06/01 left after deleting 2020/05/01, upper_bound
    // finds 2020/06/01. After deleting 2020/07/01 it reaches the end, so the last entry,
    // 2020/06/01, is shown.
    const auto after = std::upper_bound(rest.begin(), rest.end(), D);
    const QString shown = after != rest.end() ? *after : rest.last();
    material().loadDatedSet(name, parseTestDate(shown));
    showStored();
    return true;
}

// The order matters to deleteDatedSet, whose upper_bound needs a sorted list. An unreadable file
// can throw platform::Error from here; showMaterial catches it, while the other callers let it
// pass to theirs.
QStringList ZairyoFormLogic::datesOf(const QString &name) const
{
    if (name.isEmpty())
        return {};
    // The kind is that of the working object, so a material of another kind with the same name
    // does not add its dates.
    std::optional<QStringList> dates = TZairyo::testDatesOf(material().kind(), name);
    QStringList sorted = dates ? std::move(*dates) : QStringList();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Uses the name box as it stands, which may differ from the material on show. Only the list
// changes; the date box and the values stay.
void ZairyoFormLogic::dropDownDates()
{
    m_dateItems = datesOf(m_nameText);
    emit dateItemsChanged();
}

void ZairyoFormLogic::chooseDate(const QString &date)
{
    // Parsed before anything else, so a text that is not a date throws while the form is still
    // unchanged.
    const platform::DateTime D = parseTestDate(date);
    // Tells a missing file apart from a missing set: without this, a name that has no file would
    // be reported as a date removed elsewhere.
    if (!masterFileExists(material().kind(), m_nameText)) {
        material().loadDatedSet(m_nameText, D); // refused with the material's own word
        showStored();
        return;
    }
    // False means the file is there but the set is not, which is an expected case and so is
    // answered with a refreshed list, not an error.
    if (!material().loadDatedSetIfThere(m_nameText, D)) {
        // The list was made before another copy removed the set: the form keeps what it
        // shows, with the date of the set it shows, and lists what there is now.
        setDateText(m_shownDateText);
        emit changed();
        dropDownDates();
        // The form is already consistent again when the message opens. The date is formatted from
        // D, because the box has been put back and the list replaced by now, and the argument may
        // have referred to an entry of that list.
        platform::showInformation(QStringLiteral("「%1」の試験日 %2 のデータはありません。他で削除されています。\n"
                                                 "試験日の一覧を新しくしました。")
                                      .arg(m_nameText, platform::formatDate(QStringLiteral("yyyy/mm/dd"), D)));
        return;
    }
    showStored();
}

// The caller supplies only the two steps that differ by material: listing the entries and turning
// a record into an object. Splitting the entry, cutting and checking the name, saving and counting
// are the same for each kind.
int ZairyoFormLogic::runImport(
    const std::function<QStringList(MasterImportSource &)> &list,
    const std::function<std::unique_ptr<TZairyo>(MasterImportSource &, const QString &name, const QString &date)> &read)
{
    int written = 0;
    // The result tells runMasterImport whether the entry gave a material: false has it listed as
    // skipped at the end, true means it needs no further mention.
    runMasterImport(m_importSource, list, [&](MasterImportSource &source, const QString &entry) {
        // Splits at the last colon because a name may contain one while the date does not:
        // "A:B:2020/04/01" gives the name "A:B" and the date "2020/04/01". An entry without a
        // colon is taken wholly as a name, with an empty date.
        const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? entry : entry.left(colon);
        const QString date = colon < 0 ? QString() : entry.mid(colon + 1);
        // A material of its own: the form's object and what its boxes show stay.
        const std::unique_ptr<TZairyo> W = read(source, name, date);
        // Cut before the two tests below, so that they judge the name that will really be used for
        // the file.
        W->assignName(support::LeftChars(W->ZairyoName(), 32));
        if (W->ZairyoName().isEmpty())
            return false;
        // Returns true although nothing is written: checkFileName has already told the user, so
        // the entry is not listed a second time. It is not counted either.
        if (!checkFileName(W->ZairyoName()))
            return true;
        W->PutData();
        // Reached only after PutData has returned, so a save that throws is not counted as a
        // written file.
        ++written;
        return true;
    });
    return written;
}

// Takes separate values instead of a record because the record types differ and name the material
// differently (AsfaltName, kaisituName, TenkaName).
void ZairyoFormLogic::takeImportedHeader(TZairyo &W, const QString &name, const QString &print, const QString &santi,
                                         const QString &nonyusya, platform::DateTime date)
{
    W.assignName(name);
    W.PrintName = print;
    W.Sanchi = santi;
    W.Nonyusya = nonyusya;
    W.Hiduke = date;
}

// The length of measured decides how many rows are filled. With firstRow 5, measured[2] goes to
// column 1 of row 7. Where standard is shorter, column 2 of the remaining rows is left as it was.
void ZairyoFormLogic::showItems(platform::StringGrid &grid, int firstRow, std::span<const QString> measured,
                                std::span<const QString> standard)
{
    for (std::size_t i = 0; i < measured.size(); ++i) {
        grid.setCell(1, firstRow + int(i), measured[i]);
        if (i < standard.size())
            grid.setCell(2, firstRow + int(i), standard[i]);
    }
}

// Mirror of showItems: it must be called with the same firstRow, or values move to other items
// between showing and saving. The spans refer to the material's own arrays, so the cells are
// written straight into it.
void ZairyoFormLogic::takeItems(const platform::StringGrid &grid, int firstRow, std::span<QString> measured,
                                std::span<QString> standard)
{
    for (std::size_t i = 0; i < measured.size(); ++i) {
        measured[i] = grid.cell(1, firstRow + int(i));
        if (i < standard.size())
            standard[i] = grid.cell(2, firstRow + int(i));
    }
}

// The grid row follows the position in entries, while the value is picked by the entry's number.
// With entries {13, 15} and firstRow 1, row 1 shows entry 13 and row 2 entry 15, with no gap for
// 14. Each entry must be a valid index of both gradations.
void ZairyoFormLogic::showGradation(platform::StringGrid &grid, int firstRow, const zairyo::Gradation &measured,
                                    const zairyo::Gradation &limits, const std::vector<int> &entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto e = static_cast<std::size_t>(entries[i]);
        grid.setCell(1, firstRow + int(i), measured[e]);
        grid.setCell(2, firstRow + int(i), limits[e]);
    }
}

// Writes only the listed entries; the other entries of the material keep the values they had.
void ZairyoFormLogic::takeGradation(const platform::StringGrid &grid, int firstRow, zairyo::Gradation &measured,
                                    zairyo::Gradation &limits, const std::vector<int> &entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto e = static_cast<std::size_t>(entries[i]);
        measured[e] = grid.cell(1, firstRow + int(i));
        limits[e] = grid.cell(2, firstRow + int(i));
    }
}

// Both functions are handed to the grid's check and run later, when something is typed. They
// therefore hold a pointer to the grid and their own copy of isNumber, not references to the
// parameters.
void ZairyoFormLogic::checkNumberCells(platform::StringGrid &grid, std::function<bool(int col, int row)> isNumber)
{
    const platform::StringGrid *g = &grid;
    support::CheckTypedNumbers(
        grid,
        [g](int col, int row) {
            // The headings are read when a text is refused, so they may be set after this call.
            // Trimming matters for the sieve rows, whose names are padded: eight blanks and
            // "300μm" become "性状値（300μm）".
            return QStringLiteral("%1（%2）").arg(g->cell(col, 0).trimmed(), g->cell(0, row).trimmed());
        },
        [number = std::move(isNumber)](int col, int row) {
            return number(col, row) ? support::CellKind::Number : support::CellKind::Text;
        });
}

// The corner cell belongs to row0, so column0 starts one row lower: column0[8] names grid row 9.
// The row numbers in the checkNumberCells conditions and the array indexes in the imports depend
// on this shift.
void ZairyoFormLogic::setHeadings(platform::StringGrid &grid, const QStringList &row0, const QStringList &column0)
{
    for (int c = 0; c < row0.size(); ++c)
        grid.setCell(c, 0, row0[c]);
    for (int r = 0; r < column0.size(); ++r)
        grid.setCell(0, r + 1, column0[r]);
}

// --- AsfaltFormLogic ---

AsfaltFormLogic::AsfaltFormLogic(MasterImportSource *importSource, QObject *parent)
    : ZairyoFormLogic(WeekdayLabel::None, importSource, parent)
{
    // The object and the grid are members of the derived class and do not exist yet while the base
    // constructor runs, so they are connected here and not passed to it.
    setMaterial(m_asfalt);
    m_ss1.setEditable(true);
    m_ss1.setColWidth(0, 177);
    setHeadings(m_ss1, {QString(), QStringLiteral("新アス"), QStringLiteral("混合後"), QStringLiteral("規格値")},
                {QStringLiteral("針入度[25℃](1/10㎜)"), QStringLiteral("軟化点(℃)"), QStringLiteral("伸度[15℃]"),
                 QStringLiteral("蒸発後の針入度比(％)"), QStringLiteral("薄膜加熱　変化率(％)"),
                 QStringLiteral("薄膜加熱　針入(％)"), QStringLiteral("可溶分(％)"), QStringLiteral("引火点(℃)"),
                 QStringLiteral("密度[15℃](g/cm3)"), QStringLiteral("粘度(SFS)混合温度(℃)"),
                 QStringLiteral("粘度(SFS)締固温度(℃)"), QStringLiteral("タフネス(N・m)"),
                 QStringLiteral("テナシティ(N・m)"), QStringLiteral("設計針入度"), QStringLiteral("フラース脆化点"),
                 QStringLiteral("曲げ変動係数(％)"), QStringLiteral("曲げ仕事量(kPa)"),
                 QStringLiteral("曲げスティフネス(MPa)")});
    // The densities [15℃] of the new and the mixed binder.
    checkNumberCells(m_ss1, [](int col, int row) { return row == 9 && (col == 1 || col == 2); });
    // Has to be called from the derived constructor: it reaches the virtual showValues, which the
    // base class leaves pure, and it needs the material set above.
    copyToForm();
}

// Written out by hand because this grid has two measured columns, new and mixed binder, before the
// standard values; showItems handles just one.
void AsfaltFormLogic::showValues(const TZairyo &Z)
{
    const auto &A = static_cast<const TAsfalt &>(Z);
    for (int r = 1; r <= 18; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        m_ss1.setCell(1, r, A.Shikenchi[0][i]);
        m_ss1.setCell(2, r, A.Shikenchi[1][i]);
        m_ss1.setCell(3, r, A.Kikakuchi[i]);
    }
}

// Must keep the same columns and the same row shift as showValues. If only one of them changed,
// showing a binder and saving it would swap or move its values.
void AsfaltFormLogic::takeValues(TZairyo &Z)
{
    auto &A = static_cast<TAsfalt &>(Z);
    for (int r = 1; r <= 18; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        A.Shikenchi[0][i] = m_ss1.cell(1, r);
        A.Shikenchi[1][i] = m_ss1.cell(2, r);
        A.Kikakuchi[i] = m_ss1.cell(3, r);
    }
}

int AsfaltFormLogic::importCommand()
{
    // Capture-free functions suffice, since the source and the entry's name and date arrive as
    // arguments; the form's own binder is not reachable from them and stays as it is.
    return runImport([](MasterImportSource &source) { return source.ASMakeList(); },
                     [](MasterImportSource &source, const QString &name, const QString &date) {
                         auto imported = std::make_unique<TAsfalt>();
                         TAsfalt &M = *imported;
                         const BinderRecord r = source.readBinder(name, date);
                         takeImportedHeader(M, r.AsfaltName, r.PrintName, r.Santi, r.Nonyusya, r.Hiduke);
                         // The import fills items 0 to 14, which are grid rows 1 to 15. Rows 16 to
                         // 18, the three bending values, stay as a new TAsfalt has them.
                         for (std::size_t i = 0; i < 15; ++i) {
                             M.Kikakuchi[i] = r.Kikakuti[0][i];
                             M.Shikenchi[0][i] = r.Sikenti[0][i];
                             M.Shikenchi[1][i] = r.Sikenti[1][i];
                         }
                         // Index 8 is grid row 9, the row whose two measured cells are checked as
                         // numbers. The import does not pass through the grid, so the same
                         // conversion is made here for both binders.
                         takeImportedNumber(M.Shikenchi[0][8]); // "密度"
                         takeImportedNumber(M.Shikenchi[1][8]);
                         return imported;
                     });
}

// --- KaishitsuzaiFormLogic ---

KaishitsuzaiFormLogic::KaishitsuzaiFormLogic(MasterImportSource *importSource, QObject *parent)
    : ZairyoFormLogic(WeekdayLabel::FullName, importSource, parent)
{
    setMaterial(m_material);
    m_ss1.setEditable(true);
    m_ss1.setColWidth(0, 240);
    setHeadings(m_ss1, {QStringLiteral("項目"), QStringLiteral("性状値"), QStringLiteral("規格値")},
                {QStringLiteral("全固形分"), QStringLiteral("BF粘度[BM型25℃]"), QStringLiteral("総合スチレン量(％)"),
                 QStringLiteral("ph[25℃]"), QStringLiteral("凝固形分(％)"), QStringLiteral("密度"),
                 QStringLiteral("混合後密度")});
    // "密度" and "混合後密度".
    checkNumberCells(m_ss1, [](int col, int row) { return col == 1 && (row == 6 || row == 7); });
    // Comes before copyToForm so that the boxes and grid start out showing the cleared object.
    m_material.Clear();
    copyToForm();
}

// Grid row 1 holds item 0, as row 0 is the heading; takeValues uses the same start row.
void KaishitsuzaiFormLogic::showValues(const TZairyo &Z)
{
    const auto &K = static_cast<const TKaishitsuzai &>(Z);
    showItems(m_ss1, 1, K.Shikenchi, K.Kikakuchi);
}

void KaishitsuzaiFormLogic::takeValues(TZairyo &Z)
{
    auto &K = static_cast<TKaishitsuzai &>(Z);
    takeItems(m_ss1, 1, K.Shikenchi, K.Kikakuchi);
}

int KaishitsuzaiFormLogic::importCommand()
{
    return runImport([](MasterImportSource &source) { return source.KaiMakeList(); },
                     [](MasterImportSource &source, const QString &name, const QString &date) {
                         auto imported = std::make_unique<TKaishitsuzai>();
                         TKaishitsuzai &M = *imported;
                         const ModifierRecord r = source.readModifier(name, date);
                         takeImportedHeader(M, r.kaisituName, r.PrintName, r.Santi, r.Nonyusya, r.Hiduke);
                         M.Kikakuchi = r.Kikakuti;
                         M.Shikenchi = r.Sikenti;
                         // Array index is grid row minus 1, so 5 and 6 are rows 6 and 7, the two
                         // rows checkNumberCells names. A number item added to one place has to be
                         // added to the other.
                         takeImportedNumber(M.Shikenchi[5]); // "密度"
                         takeImportedNumber(M.Shikenchi[6]); // "混合後密度"
                         return imported;
                     });
}

// --- TenkazaiFormLogic ---

TenkazaiFormLogic::TenkazaiFormLogic(MasterImportSource *importSource, QObject *parent)
    : ZairyoFormLogic(WeekdayLabel::FullName, importSource, parent)
{
    setMaterial(m_material);
    m_ss1.setEditable(true);
    m_ss1.setColWidth(0, 200);
    setHeadings(m_ss1, {QStringLiteral("項目"), QStringLiteral("性状値"), QStringLiteral("規格値")},
                {QStringLiteral("密度"), QStringLiteral("動粘度[60℃]"), QStringLiteral("引火点"),
                 QStringLiteral("薄膜加熱変化率"), QStringLiteral("薄膜加熱粘性比")});
    // "密度".
    checkNumberCells(m_ss1, [](int col, int row) { return col == 1 && row == 1; });
    m_material.Clear();
    copyToForm();
}

// The cast relies on Z being a TTenkazai, which holds because showMaterial is reached through the
// working object or the overload for that type.
void TenkazaiFormLogic::showValues(const TZairyo &Z)
{
    const auto &T = static_cast<const TTenkazai &>(Z);
    showItems(m_ss1, 1, T.Shikenchi, T.Kikakuchi);
}

void TenkazaiFormLogic::takeValues(TZairyo &Z)
{
    auto &T = static_cast<TTenkazai &>(Z);
    takeItems(m_ss1, 1, T.Shikenchi, T.Kikakuchi);
}

int TenkazaiFormLogic::importCommand()
{
    return runImport([](MasterImportSource &source) { return source.SaitenMakeList(); },
                     [](MasterImportSource &source, const QString &name, const QString &date) {
                         auto imported = std::make_unique<TTenkazai>();
                         TTenkazai &M = *imported;
                         const AdditiveRecord r = source.readAdditive(name, date);
                         takeImportedHeader(M, r.TenkaName, r.PrintName, r.Santi, r.Nonyusya, r.Hiduke);
                         M.Kikakuchi = r.Kikakuti;
                         M.Shikenchi = r.Sikenti;
                         // Item 0 is grid row 1, the one number cell of this form; the other
                         // values are kept as the record gives them.
                         takeImportedNumber(M.Shikenchi[0]); // "密度"
                         return imported;
                     });
}

// --- IshikoFormLogic ---

IshikoFormLogic::IshikoFormLogic(MasterImportSource *importSource, QObject *parent)
    : ZairyoFormLogic(WeekdayLabel::Kanji, importSource, parent)
{
    setMaterial(m_material);
    m_ss1.setEditable(true);
    m_ss1.setColWidth(0, 115);
    const QString eight(8, QLatin1Char(' '));
    // The eight blanks stand in for the words before the first sieve size, so the sizes line up
    // below it. They are part of the cell text and are trimmed when a name is quoted in a message.
    setHeadings(m_ss1, {QString(), QStringLiteral("性状値"), QStringLiteral("規格値")},
                {QStringLiteral("フルイ目600μm"), eight + QStringLiteral("300μm"), eight + QStringLiteral("150μm"),
                 eight + QStringLiteral(" 75μm"), QStringLiteral("密度"), QStringLiteral("水分（％）"),
                 QStringLiteral("ＰＩ"), QStringLiteral("加熱変質"), QStringLiteral("フロー値（％）"),
                 QStringLiteral("吸水膨張（％）"), QStringLiteral("剥離試験（合・否）")});
    // The four sieves' percentages passing and "密度".
    checkNumberCells(m_ss1, [](int col, int row) { return col == 1 && row >= 1 && row <= 5; });
    m_material.Clear();
    copyToForm();
}

// The two calls share one grid: sieves from row 1, items from row 5. This fits only while
// gradationEntries gives four entries; a fifth would land in row 5 and be overwritten by the first
// item.
void IshikoFormLogic::showValues(const TZairyo &Z)
{
    const auto &I = static_cast<const TIshiko &>(Z);
    showGradation(m_ss1, 1, I.RyudoD, I.RyudoK, TIshiko::gradationEntries());
    showItems(m_ss1, 5, I.Shikenchi, I.Kikakuchi);
}

void IshikoFormLogic::takeValues(TZairyo &Z)
{
    auto &I = static_cast<TIshiko &>(Z);
    takeGradation(m_ss1, 1, I.RyudoD, I.RyudoK, TIshiko::gradationEntries());
    takeItems(m_ss1, 5, I.Shikenchi, I.Kikakuchi);
}

int IshikoFormLogic::importCommand()
{
    return runImport([](MasterImportSource &source) { return source.IShikoMakeList(); },
                     [](MasterImportSource &source, const QString &name, const QString &date) {
                         auto imported = std::make_unique<TIshiko>();
                         TIshiko &M = *imported;
                         const StonePowderRecord r = source.readStonePowder(name, date);
                         takeImportedHeader(M, r.ISikoName, r.PrintName, r.Santi, r.Nonyusya, r.Hiduke);
                         // Items 0 to 6 match grid rows 5 to 11.
                         for (std::size_t i = 0; i < 7; ++i) {
                             M.Kikakuchi[i] = r.Kikakuti[i];
                             M.Shikenchi[i] = r.Sikenti[i];
                         }
                         for (std::size_t e = 13; e <= 17; ++e) {
                             M.RyudoK[e] = r.KikakuRyudo[e];
                             M.RyudoD[e] = r.SikenRyudo[e];
                         }
                         // Converts just the entries that have a row in the grid, and only the
                         // measured side. The limits in RyudoK stay as text, since their column
                         // takes any text when typed too.
                         for (const int e : TIshiko::gradationEntries())
                             takeImportedNumber(M.RyudoD[std::size_t(e)]);
                         // Items start at row 5 here, so index 0 is row 5, the last row that
                         // checkNumberCells treats as a number.
                         takeImportedNumber(M.Shikenchi[0]); // "密度"
                         return imported;
                     });
}

// --- GanryoFormLogic ---

GanryoFormLogic::GanryoFormLogic(MasterImportSource *importSource, QObject *parent)
    : ZairyoFormLogic(WeekdayLabel::FullName, importSource, parent)
{
    setMaterial(m_material);
    m_ss1.setEditable(true);
    m_ss1.setColWidth(0, 179);
    const QString eight(8, QLatin1Char(' '));
    setHeadings(m_ss1, {QString(), QStringLiteral("性状値"), QStringLiteral("規格値")},
                {QStringLiteral("フルイ目300μm"), eight + QStringLiteral("150μm"), eight + QStringLiteral(" 75μm"),
                 QStringLiteral("真比重"), QStringLiteral("かさ比重"), QStringLiteral("ph"),
                 QStringLiteral("平均粒子径"), QStringLiteral("水分")});
    // The three sieves' percentages passing, "真比重" and "かさ比重".
    checkNumberCells(m_ss1, [](int col, int row) { return col == 1 && row >= 1 && row <= 5; });
    m_material.Clear();
    copyToForm();
}

// With three sieves in rows 1 to 3 the items begin at row 4, one row earlier than in the
// stone-powder form. takeValues must use the same two start rows.
void GanryoFormLogic::showValues(const TZairyo &Z)
{
    const auto &G = static_cast<const TGanryo &>(Z);
    showGradation(m_ss1, 1, G.RyudoD, G.RyudoK, TGanryo::gradationEntries());
    showItems(m_ss1, 4, G.Shikenchi, G.Kikakuchi);
}

void GanryoFormLogic::takeValues(TZairyo &Z)
{
    auto &G = static_cast<TGanryo &>(Z);
    takeGradation(m_ss1, 1, G.RyudoD, G.RyudoK, TGanryo::gradationEntries());
    takeItems(m_ss1, 4, G.Shikenchi, G.Kikakuchi);
}

int GanryoFormLogic::importCommand()
{
    return runImport([](MasterImportSource &source) { return source.GanryoMakeList(); },
                     [](MasterImportSource &source, const QString &name, const QString &date) {
                         auto imported = std::make_unique<TGanryo>();
                         TGanryo &M = *imported;
                         const PigmentRecord r = source.readPigment(name, date);
                         takeImportedHeader(M, r.GanryoName, r.PrintName, r.Santi, r.Nonyusya, r.Hiduke);
                         M.Kikakuchi = r.Kikakuti;
                         M.Shikenchi = r.Sikenti;
                         // Entries 15 to 17 are copied on both sides; the rest of the gradation
                         // stays as a new TGanryo has it.
                         for (std::size_t e = 15; e <= 17; ++e) {
                             M.RyudoK[e] = r.KikakuRyudo[e];
                             M.RyudoD[e] = r.SikenRyudo[e];
                         }
                         for (const int e : TGanryo::gradationEntries())
                             takeImportedNumber(M.RyudoD[std::size_t(e)]);
                         // Items 0 and 1 are grid rows 4 and 5, which with the three sieves make
                         // up the checked rows 1 to 5. From "ph" in row 6 on, values are plain
                         // text and are not converted.
                         takeImportedNumber(M.Shikenchi[0]); // "真比重"
                         takeImportedNumber(M.Shikenchi[1]); // "かさ比重"
                         return imported;
                     });
}

} // namespace zv::document
