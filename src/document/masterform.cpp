/*
 * Runs the shared commands of the registration forms on one working object. Typed texts reach it
 * through copyFromForm, files are read and written through it, and copyToForm shows what was
 * loaded or emptied. Saving and deleting run inside unlessDoneKeepWorking, so a refused or failed
 * command leaves the object as it was. setWorking must come first, as the commands use m_working
 * and m_keepWorking without a check.
 */
#include "document/masterform.h"

#include "document/datapath.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/filenames.h"
#include "platform/modalresult.h"

#include <QFileInfo>

#include <algorithm>

namespace zv::document {

MasterFormLogic::MasterFormLogic(QObject *parent) : QObject(parent) {}

MasterFormLogic::~MasterFormLogic() = default;

void MasterFormLogic::newCommand()
{
    m_working->Clear();
    // With the stamp gone, a save under a name that exists is asked about as a taken name, not as
    // a file this form had read.
    m_working->forgetFileStamp();
    showStored();
}

void MasterFormLogic::showStored()
{
    // The copy comes before the signal, so that a listener noting the unchanged state sees the new
    // texts and not the old ones.
    copyToForm();
    emit shownAsStored();
}

bool MasterFormLogic::saveBeforeClosing()
{
    // For an empty name saveCommand only returns false, which looks the same as a declined
    // overwrite, so this throws with the reason. Blanks alone count as empty here.
    if (m_nameText.trimmed().isEmpty())
        throw platform::Error(QStringLiteral("名前がないため保存できません。\n"
                                             "名前を入力して保存するか、「いいえ」で変更を捨ててください。"));
    if (!platform::isSafeFileNameComponent(m_nameText))
        throw platform::Error(platform::unsafeFileNameMessage(m_nameText));
    return saveCommand();
}

void MasterFormLogic::discardEdits()
{
    // A file another copy saved meanwhile is shown as it is now; one that is gone, or
    // can no longer be read, leaves what was read of it.
    if (!m_working->name().isEmpty() && platform::isSafeFileNameComponent(m_working->name()) &&
        m_working->readItsFile() && masterFileExists(m_working->kind(), m_working->name())) {
        // Taken before loadName, so that a load that fails can be undone as a whole.
        const std::function<void()> restore = m_keepWorking();
        try {
            m_working->loadName(m_working->name());
        } catch (const platform::Error &) {
            restore();
        }
    }
    // Runs whether or not a file was read again, so the typed texts are replaced in either case.
    showStored();
}

bool MasterFormLogic::unlessDoneKeepWorking(const std::function<bool()> &command)
{
    // The copy must be taken before the command, whose copyFromForm overwrites the object.
    // Example: "A" is loaded, "B" is typed and the overwrite declined: the object is "A" again,
    // while m_nameText still says "B".
    const std::function<void()> restore = m_keepWorking();
    bool done = false;
    try {
        done = command();
    } catch (...) {
        restore();
        // Passed on after the restore, so the error still reaches the application's error box.
        throw;
    }
    if (!done)
        restore();
    return done;
}

QString MasterFormLogic::existingFileQuestion() const
{
    return nameTakenQuestion(m_working->name());
}

bool MasterFormLogic::confirmReplaceDefaults(const MasterKind &kind, const QString &what, const QStringList &names)
{
    const auto existing = std::count_if(names.begin(), names.end(),
                                        [&kind](const QString &name) { return masterFileExists(kind, name); });
    // Nothing would be replaced, so no question is needed. With 5 names of which 2 exist, the
    // question below states 5 and 2.
    if (existing == 0)
        return true;
    return platform::askYesNo(QStringLiteral("既定の%1%2件のうち%3件は、同じ名前のファイルが既にあります。\n"
                                             "既定の値で置き換えますか？\n\n"
                                             "「いいえ」では既にあるファイルはそのまま残し、無いものだけを作ります。")
                                  .arg(what, QString::number(names.size()), QString::number(existing))) ==
           platform::modalresult::Yes;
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
    // An empty name passes here without a message; the command below ends with false for it.
    if (!m_nameText.isEmpty() && !checkFileName(m_nameText))
        return false;
    const bool saved = unlessDoneKeepWorking([this] {
        copyFromForm();
        if (m_working->name().isEmpty())
            return false;
        const MasterObject &W = *m_working;
        // Chosen after copyFromForm, so it concerns the name now typed: a new object given the
        // name of an existing file gets the name-taken question.
        const QString question = W.readItsFile() ? changedElsewhereQuestion() : existingFileQuestion();
        return saveAskingWhenChanged(
            W.filePath(), TypedValuesKept::InForm, [&W] { return W.PutDataUnlessChanged(); }, [&W] { W.PutData(); },
            question);
    });
    // The signal alone is enough, as the form already shows the texts that were just written.
    if (saved)
        emit shownAsStored();
    return saved;
}

bool MasterFormLogic::deleteCommand()
{
    if (!m_nameText.isEmpty() && !checkFileName(m_nameText))
        return false;
    // No signal is sent here: deleteWorking ends a successful deletion with newCommand, which
    // sends it.
    return unlessDoneKeepWorking([this] {
        copyFromForm();
        return deleteWorking();
    });
}

bool MasterFormLogic::deleteWorking()
{
    const QString name = m_working->name();
    if (name.isEmpty())
        return false;
    // Checked again because deleteWorking is public and can be called without deleteCommand's
    // check.
    if (!checkFileName(name))
        return false;
    const auto deletedElsewhere = [&name] {
        platform::showInformation(QStringLiteral("「%1」は、他ですでに削除されています。").arg(name));
    };
    if (!masterFileExists(m_working->kind(), name)) {
        // A name typed but never saved has nothing to delete, and ends without a message.
        if (!m_working->readItsFile())
            return false;
        // The form showed the file, which another copy deleted since.
        deletedElsewhere();
        newCommand();
        // True although nothing was deleted here: false would make unlessDoneKeepWorking put the
        // old content back into the emptied object.
        return true;
    }
    if (platform::askYesNo(QStringLiteral("「%1」を削除します。よろしいですか？").arg(name)) !=
        platform::modalresult::Yes)
        return false;
    // A file another copy changed since this form showed it holds values the user never
    // saw: asked about first.
    // Yes deletes what the question was about: the file is checked again under its lock,
    // and another change while the question was open is asked about again.
    MasterObject::Deletion done = m_working->DeleteDataUnlessChanged();
    while (done == MasterObject::Deletion::ChangedElsewhere) {
        if (platform::askYesNo(changedElsewhereDeleteQuestion()) != platform::modalresult::Yes)
            return false;
        done = m_working->DeleteDataAsAsked();
    }
    switch (done) {
    case MasterObject::Deletion::ChangedElsewhere:
        return false;
    case MasterObject::Deletion::Missing: // both copies deleting at once
        deletedElsewhere();
        break;
    case MasterObject::Deletion::Deleted:
    case MasterObject::Deletion::NoneDeleted:
        break;
    }
    // The form shows nothing of what was deleted, so a following "保存" cannot bring it
    // back.
    newCommand();
    return true;
}

bool MasterFormLogic::openCommand()
{
    const MasterKind &kind = m_working->kind();
    const std::optional<QString> chosen =
        platform::dialogs().openFile({QStringLiteral("ファイルを開く"), DataPath, {masterFileFilter(kind)}});
    if (!chosen)
        return false;
    // Only the last suffix is cut, so a name containing a dot stays whole. If loadName throws,
    // showStored is skipped and the form keeps its texts.
    m_working->loadName(QFileInfo(*chosen).completeBaseName());
    showStored();
    return true;
}

void MasterFormLogic::dropDown()
{
    // Listed anew at each drop-down, so files saved since the last one appear.
    m_working->MakeList(m_nameItems);
    emit nameItemsChanged();
}

void MasterFormLogic::chooseName(const QString &name)
{
    m_working->loadName(name);
    showStored();
}

} // namespace zv::document
