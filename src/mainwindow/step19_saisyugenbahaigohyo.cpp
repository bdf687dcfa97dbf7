/*
 * Works out the final site mix table from two stored sources: the step-17 entries supply the
 * unrounded weights, and the final entries supply everything else shown. LoadGenbaHaigo fills the
 * grid and the precision, and CalcGenbaHaigo then overwrites weights, running totals and sums in
 * place. Setting a precision changes no cell until CalcGenbaHaigo runs again. The design is
 * changed only through StoreGenbaHaigo, which Next calls before it saves.
 */
#include "mainwindow/step19_saisyugenbahaigohyo.h"

#include "document/lumivex.h"
#include "platform/error.h"
#include "platform/filenames.h"
#include "platform/numberformat.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"

#include <algorithm>
#include <cmath>

namespace zv::mainwindow {

void SaisyuGenbaHaigoHyoLogic::setPrecision(int p)
{
    m_precision = std::clamp(p, 0, 2);
}

void SaisyuGenbaHaigoHyoLogic::PrecisionTyped(const QString &text)
{
    const QString box = QStringLiteral("ビンの計量精度");
    const QString plain = support::TypedNumberText(text, box);
    if (plain.isEmpty())
        return;
    const double typed = platform::SafeStrToFloat(plain);
    // The bound of 99 keeps the cast to int below in range. So 5 passes and is clamped to 2, -3
    // becomes 0, while 1.5 and 100 throw.
    if (typed != std::floor(typed) || std::abs(typed) > 99)
        throw platform::Error(
            QStringLiteral(
                "%1に入力された「%2」は小数点以下の桁数として読めません。\n0、1、2 のどれかを入力してください。")
                .arg(box, text));
    setPrecision(static_cast<int>(typed));
}

QString SaisyuGenbaHaigoHyoLogic::PrecisionFormat(int p)
{
    switch (p) {
    case 0:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    default:
        return QStringLiteral("0.0");
    }
}

void SaisyuGenbaHaigoHyoLogic::LoadGenbaHaigo(const document::TLumivex &GZ)
{
    m_table.MakeSS();
    // The precision must be set before CalcGenbaHaigo, which takes its format and rounding from
    // it.
    setPrecision(GZ.IHaigosekkei.SaisyuGenbaHaigoHyoKeiryoKeta);
    m_table.Load(GZ.IHaigosekkei.SaisyuGenbaHaigoHyo);
    CalcGenbaHaigo(GZ);
}

void SaisyuGenbaHaigoHyoLogic::Initialise(const document::TLumivex &GZ)
{
    // The precision and the notice stay as they were; the next CalcGenbaHaigo rounds these
    // weights.
    m_table.Load(GZ.IHaigosekkei.GenbaHaigoHyo);
}

void SaisyuGenbaHaigoHyoLogic::CalcGenbaHaigo(const document::TLumivex &GZ)
{
    const auto &rec = GZ.IHaigosekkei;
    const QString format = PrecisionFormat(m_precision);
    {
        platform::StringGrid::UpdateBatch batch(m_table.SS1());
        // The six bins and the two recycled aggregates.
        for (int e = 0; e < 8; ++e) {
            // The site mix table's weighed mass, with the thousands commas older versions
            // stored.
            const double w = platform::ReadStoredNumber(rec.GenbaHaigoHyo[static_cast<size_t>(e)].Keiryo,
                                                        platform::StoredCommas::Thousands)
                                 .number()
                                 .value_or(0);
            // Rounding starts from the step-17 weight, not from the cell, so changing the
            // precision loses nothing: 812.36 shows 812 at 0 decimals and 812.36 again at 2.
            if (w > 0)
                m_table.SS1().setCell(5, SiteMixTable::EntryRow[static_cast<size_t>(e)],
                                      platform::FormatFloat(format, support::RoundKeta(m_precision, w)));
        }
    }
    // The recycled rows never hold weights, so their cumulation choice changes nothing.
    m_table.Cumulate(format, rec.GenbaHaigoHyoAsfaltRuiseki != 0);
    // Totals comes last because it adds up the columns written above.
    m_notice = support::UnreadableValuesMessage(m_table.Totals());
}

void SaisyuGenbaHaigoHyoLogic::StoreGenbaHaigo(document::TLumivex &GZ) const
{
    GZ.IHaigosekkei.SaisyuGenbaHaigoHyoKeiryoKeta = m_precision;
    m_table.Store(GZ.IHaigosekkei.SaisyuGenbaHaigoHyo);
}

void SaisyuGenbaHaigoHyoLogic::Next(document::TLumivex &GZ, const QString &mixtureName) const
{
    if (mixtureName.trimmed().isEmpty())
        throw platform::Error(QStringLiteral("配合名が入力されていません。配合名を入力してから保存してください。"));
    // Both name checks come before the store, so a refused name leaves the design unchanged.
    platform::checkStoredFileName(mixtureName, document::TLumivex::Kind().extension);
    StoreGenbaHaigo(GZ);
    document::saveAskingWhenChanged(
        document::masterFilePath(document::TLumivex::Kind(), mixtureName), document::TypedValuesKept::InForm,
        [&] { return GZ.PutDataUnlessChanged(mixtureName); }, [&] { GZ.PutData(mixtureName); },
        GZ.readFileOf(mixtureName) ? document::changedElsewhereQuestion() : document::nameTakenQuestion(mixtureName));
}

} // namespace zv::mainwindow
