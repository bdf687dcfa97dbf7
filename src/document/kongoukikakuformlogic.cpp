#include "document/kongoukikakuformlogic.h"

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
    copyToForm();
}

void KongouKikakuFormLogic::copyToForm(const TKongouKikaku &KK)
{
    m_nameText = KK.Kikakumei();
    for (int r = 1; r <= 7; ++r) {
        m_ss1.setCell(1, r, KK.Kikakuti1[0][r - 1]);
        m_ss1.setCell(2, r, KK.Kikakuti1[1][r - 1]);
        m_ss2.setCell(1, r, KK.Kikakuti2[r - 1]);
    }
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
            ++written;
            return true;
        });
    return written;
}

} // namespace zv::document
