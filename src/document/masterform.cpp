#include "document/masterform.h"

#include "document/datapath.h"
#include "platform/dialogs.h"
#include "platform/filenames.h"
#include "platform/modalresult.h"

#include <QFileInfo>

namespace zv::document {

MasterFormLogic::MasterFormLogic(QObject *parent) : QObject(parent) {}

MasterFormLogic::~MasterFormLogic() = default;

void MasterFormLogic::newCommand()
{
    m_working->Clear();
    m_working->forgetFileStamp();
    copyToForm();
}

bool MasterFormLogic::checkFileName(const QString &name)
{
    if (platform::isSafeFileNameComponent(name))
        return true;
    platform::showError(platform::unsafeFileNameMessage(name));
    return false;
}

bool MasterFormLogic::saveCommand()
{
    if (!m_nameText.isEmpty() && !checkFileName(m_nameText))
        return false;
    copyFromForm();
    if (m_working->name().isEmpty())
        return false;
    const MasterObject &W = *m_working;
    return saveAskingWhenChanged([&W] { return W.PutDataUnlessChanged(); }, [&W] { W.PutData(); });
}

bool MasterFormLogic::deleteCommand()
{
    if (!m_nameText.isEmpty() && !checkFileName(m_nameText))
        return false;
    copyFromForm();
    return deleteWorking();
}

bool MasterFormLogic::deleteWorking()
{
    const QString name = m_working->name();
    if (name.isEmpty())
        return false;
    if (!checkFileName(name))
        return false;
    if (!masterFileExists(m_working->kind(), name))
        return false;
    if (platform::askYesNo(QStringLiteral("「%1」を削除します。よろしいですか？").arg(name)) !=
        platform::modalresult::Yes)
        return false;
    m_working->DeleteData();
    return true;
}

bool MasterFormLogic::openCommand()
{
    const MasterKind &kind = m_working->kind();
    const std::optional<QString> chosen =
        platform::dialogs().openFile({QStringLiteral("ファイルを開く"), DataPath, {masterFileFilter(kind)}});
    if (!chosen)
        return false;
    m_working->loadName(QFileInfo(*chosen).completeBaseName());
    copyToForm();
    return true;
}

void MasterFormLogic::dropDown()
{
    m_working->MakeList(m_nameItems);
    emit nameItemsChanged();
}

void MasterFormLogic::chooseName(const QString &name)
{
    m_working->loadName(name);
    copyToForm();
}

} // namespace zv::document
