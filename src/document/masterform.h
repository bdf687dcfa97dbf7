#pragma once

#include "document/masterobject.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace zv::document {

// What every registration form of master data does, without widgets: the form owns one
// working object, shows it in its controls (copyToForm), writes the controls back
// (copyFromForm) and runs the common commands on it.  The widget form holds only its
// controls: it passes typed texts into this object's state, refreshes its controls on
// changed(), and shows the grids of a derived logic directly (they are models).
//
// Messages go through platform::dialogs().  Errors of the files (unreadable, broken)
// are not caught here: they reach the application's error box and end the command.
class MasterFormLogic : public QObject {
    Q_OBJECT
public:
    // The derived form logic owns the working object and hands it over with
    // setWorking() in its constructor's body.
    explicit MasterFormLogic(QObject *parent = nullptr);
    ~MasterFormLogic() override;

    MasterObject &working() const { return *m_working; }

    // The name box: its text and the items it drops down with.
    const QString &nameText() const { return m_nameText; }
    void setNameText(const QString &text) { m_nameText = text; }
    const QStringList &nameItems() const { return m_nameItems; }

    // Shows the working object's fields in the state (and emits changed()).
    virtual void copyToForm() = 0;
    // Writes the state back into the working object; the name box goes into the name
    // without loading.
    virtual void copyFromForm() = 0;

    // "新規": Clear of the working object (which forgets what it read of any file), then
    // copyToForm.
    void newCommand();
    // "保存": copyFromForm, then PutData.  An empty name writes nothing; a name that
    // cannot be a file name is refused with a message (nothing is written).  When the
    // file changed on disk since the form read or saved it (another copy of the program
    // saved it), or differs from the design's copy the form was opened on
    // (MasterObject::takeFileStamp), the user is asked
    // "他で変更されています。上書きしますか？"; when it exists
    // without the form having read it (a new object given the name of another), the
    // question of existingFileQuestion.  Yes overwrites, No keeps the file there.  True
    // when the file was written; otherwise the working object is as it was before (the
    // form still shows what was typed).  A form that refuses more overrides it.
    virtual bool saveCommand();
    // "削除": copyFromForm, then deleteWorking; when nothing was deleted the working
    // object is as it was before.  A form whose "削除" does something else (the materials
    // delete one dated set) overrides it.
    virtual bool deleteCommand();
    // Deletes the working object's file under its current name after the user agreed:
    // nothing when the name is empty or has no file; a name that cannot be a file name
    // is refused with a message.  When the file differs from what the form showed in
    // the parts a save replaces (another copy changed it since), the user is asked
    // "他で変更されています。削除しますか？" first (No keeps it).  A file the form showed
    // and another copy deleted meanwhile is said to be deleted already.  True when the
    // file is gone (deleted here, or by the other copy); the form is then empty ("新規").
    bool deleteWorking();
    // "開く": the open dialog ("ファイルを開く") over the files of the kind in the data
    // folder; the chosen file's stem is loaded into the working object, then
    // copyToForm.  False when the user cancelled.
    bool openCommand();
    // Drop-down of the name box: its items become the names of the data folder.
    void dropDown();
    // An item chosen in the name box: loaded into the working object, then copyToForm.
    void chooseName(const QString &name);

    // Closing with changes that the user chose to keep: "保存" after checking the name
    // box, so that a form that cannot be saved stays open with a word why.  An empty name
    // or one that cannot be a file name is refused with platform::Error; false when the
    // user declined to overwrite a file another copy changed.
    bool saveBeforeClosing();
    // Closing with changes that the user chose to drop: the form shows what is stored,
    // not what was typed and dropped: the file the working object read, read again (as
    // another copy may have saved it meanwhile, also after the user declined to
    // overwrite it), or the working object as it was last loaded, saved or emptied.
    void discardEdits();

    // Refuses a name that cannot be a file name with the message; true when it can.
    static bool checkFileName(const QString &name);

    // Before the default standards are written: when some of them (`names`, files of
    // `kind`) exist, the user is asked whether to replace them, told how many.  True to
    // replace them; false to keep every existing file and write only the missing ones.
    static bool confirmReplaceDefaults(const MasterKind &kind, const QString &what, const QStringList &names);

signals:
    // The state changed by code: the form refreshes its controls.
    void changed();
    // The name box's items changed (dropDown).
    void nameItemsChanged();
    // The form shows what is stored (a file loaded, saved or deleted, a new object):
    // what it shows now holds no change to ask about on closing.
    void shownAsStored();

protected:
    // The working object, of its own class so that it can be put back as it was.
    template <class Object> void setWorking(Object &working)
    {
        m_working = &working;
        m_keepWorking = [&working]() -> std::function<void()> {
            return [&working, kept = Object(working)] { working = kept; };
        };
    }
    // Runs a command that takes the form's state into the working object (copyFromForm)
    // and then saves or deletes: when it does not get through (false, or an error), the
    // working object is put back as it was, so that it holds what is stored and not what
    // was typed.
    bool unlessDoneKeepWorking(const std::function<bool()> &command);
    // The question when the name box names a file the working object never read:
    // nameTakenQuestion of the name.
    virtual QString existingFileQuestion() const;
    // copyToForm of what was loaded or emptied, then shownAsStored.
    void showStored();

    QString m_nameText;

private:
    MasterObject *m_working = nullptr;
    // A copy of the working object as it is now, and how to put it back.
    std::function<std::function<void()>()> m_keepWorking;
    QStringList m_nameItems;
};

} // namespace zv::document
