/*
 * Moves a mixture standard between its object and two grids, checks typed limits, and runs the
 * default and import commands. In the grids the limits start at row 1 under the headings, so row r
 * holds limit index r - 1 in both copy directions. Default data goes through the working standard,
 * while each imported entry gets an object of its own.
 */
#include "document/kongoukikakuformlogic.h"

#include "document/ryudokikaku.h"
#include "support/textvalues.h"

namespace zv::document {

KongouKikakuFormLogic::KongouKikakuFormLogic(MasterImportSource *importSource, QObject *parent)
    : MasterFormLogic(parent), m_importSource(importSource)
{
    setWorking(m_standard);
    m_ss1.setEditable(true);
    m_ss2.setEditable(true);
    m_ss1.setCell(1, 0, QStringLiteral("細骨材"));
    m_ss1.setCell(2, 0, QStringLiteral("粗骨材"));
    m_ss2.setCell(1, 0, QStringLiteral("規格値"));
    static const QString marshallHeadings[7] = {
        QStringLiteral("実際密度"), QStringLiteral("空隙率"), QStringLiteral("飽和度"),     QStringLiteral("安定度"),
        QStringLiteral("フロー値"), QStringLiteral("Ｓ／Ｆ"), QStringLiteral("残留安定度"),
    };
    for (int r = 1; r <= 7; ++r) {
        m_ss1.setCell(0, r, TKongouKikaku::aggregateItemNames()[r - 1]);
        m_ss2.setCell(0, r, marshallHeadings[r - 1]);
    }
    // A limit is typed or pasted as the gradation standard's are: a number, a range
    // with "_" (one bound may be open: "2.50_", "_12") or "-"; a range typed with
    // another separator is kept with "_".  Any other text is refused naming the cell,
    // which keeps what it held, so that the limits are read as they were meant.
    const auto check = [](platform::StringGrid &grid, const QString &marshall) {
        // The check is kept by the grid after this lambda returns, so it holds the grid's address
        // and its own copy of the group name.
        const platform::StringGrid *g = &grid;
        grid.setInputCheck([g, marshall](int col, int row, QString &text) {
            // An empty result accepts the input, with the text already replaced by its normal
            // form; a non-empty one is the refusal message.
            if (const std::optional<QString> limit = TRyudoKikaku::TypedLimit(text)) {
                text = *limit;
                return QString();
            }
            // The first grid takes the group from the column heading: column 2, row 4 is reported
            // as "粗骨材（吸水率）". The second has one column of limits, so its group name is fixed.
            const QString group = marshall.isEmpty() ? g->cell(col, 0) : marshall;
            return limitRefusal(text, QStringLiteral("%1（%2）").arg(group, g->cell(0, row)));
        });
    };
    check(m_ss1, QString());
    check(m_ss2, QStringLiteral("マーシャル試験"));
    copyToForm();
}

QString KongouKikakuFormLogic::limitRefusal(const QString &text, const QString &cell)
{
    // Both texts are filled in by a single arg call, so a "%1" typed by the user is not taken for
    // a placeholder.
    return QStringLiteral("%1の規格値「%2」は数値としても範囲としても読めないため、入力を取り消しました。\n"
                          "規格値は数値（3.5）、範囲（20_40）、片側だけの範囲（2.50_、_12）または「-」で"
                          "入力してください。範囲は「-」「~」「～」「〜」でも区切れます。")
        .arg(cell, text);
}

void KongouKikakuFormLogic::copyToForm(const TKongouKikaku &KK)
{
    m_nameText = KK.Kikakumei();
    for (int r = 1; r <= 7; ++r) {
        m_ss1.setCell(1, r, KK.Kikakuti1[0][r - 1]);
        m_ss1.setCell(2, r, KK.Kikakuti1[1][r - 1]);
        m_ss2.setCell(1, r, KK.Kikakuti2[r - 1]);
    }
    // Sent once after the name and all cells are set, so listeners do not see a half-copied
    // standard.
    emit changed();
}

void KongouKikakuFormLogic::copyFromForm(TKongouKikaku &KK)
{
    KK.assignName(m_nameText);
    for (int r = 1; r <= 7; ++r) {
        KK.Kikakuti1[0][r - 1] = m_ss1.cell(1, r);
        KK.Kikakuti1[1][r - 1] = m_ss1.cell(2, r);
        KK.Kikakuti2[r - 1] = m_ss2.cell(1, r);
    }
}

void KongouKikakuFormLogic::makeDefaultData()
{
    const bool replace =
        confirmReplaceDefaults(m_standard.kind(), QStringLiteral("混合物の規格"), TKongouKikaku::DefaultNames());
    // The flag is inverted: declining the replacement means keepExisting, which still writes the
    // missing standards.
    m_standard.MakeDefaultData(!replace);
}

int KongouKikakuFormLogic::importCommand()
{
    int written = 0;
    runMasterImport(
        m_importSource, [](MasterImportSource &source) { return source.KKMakeList(); },
        [&](MasterImportSource &source, const QString &entry) {
            // A standard of its own: the form's object and what it shows stay.
            TKongouKikaku standard;
            const MixtureStandardRecord record = source.readMixtureStandard(entry);
            // Names that agree in their first 32 characters become the same standard name, so the
            // later entry is saved over the earlier one.
            const QString name = support::LeftChars(record.KikakuName, 32);
            if (name.isEmpty())
                return false;
            if (!checkFileName(name))
                return true;
            standard.assignName(name);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 7; ++j)
                    standard.Kikakuti1[i][j] = support::LeftChars(record.Kikakuti1[i][j], 16);
            for (int j = 0; j < 7; ++j)
                standard.Kikakuti2[j] = support::LeftChars(record.Kikakuti2[j], 16);
            standard.PutData();
            // Counted after PutData, so entries with an empty or refused name, or whose save
            // throws, are left out.
            ++written;
            return true;
        });
    return written;
}

} // namespace zv::document
