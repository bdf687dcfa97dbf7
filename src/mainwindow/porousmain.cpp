#include "mainwindow/porousmain.h"

#include "document/datapath.h"
#include "mainwindow/datafolder.h"
#include "platform/datafiles.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/fileio.h"
#include "platform/filenames.h"
#include "platform/modalresult.h"
#include "platform/settings.h"
#include "support/textvalues.h"
#include "support/typednumbers.h"
#include "support/usersettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace zv::mainwindow {

namespace mr = platform::modalresult;
using document::TLumivex;
using document::TZairyo;

namespace {

const QString kStandardName = QStringLiteral("[00]標準");
const QString kDateFormat = QStringLiteral("yyyy/mm/dd");

QString dateText(platform::DateTime d)
{
    return platform::formatDate(kDateFormat, d);
}

// A date that must be there (a test date chosen for a material): platform::Error for
// an empty text or one that is no date.
platform::DateTime requiredDate(const QString &text)
{
    if (!support::IsDateStr(text))
        throw platform::Error(QStringLiteral("「%1」は正しい日付ではありません。").arg(text));
    return support::SafeStrToDate(text);
}

// Shows the design's master object in its registration form and, on OK, loads the
// name of the form's name box into the object; `beforeLoad` runs just before that.
template <class Logic, class Object>
bool chooseMaster(const RegistrationForm<Logic> &form, Object &object, const std::function<void()> &beforeLoad)
{
    if (!form.available())
        return false;
    form.logic->copyToForm(object);
    form.logic->working().takeFileStamp(object);
    if (form.show() != mr::Ok)
        return false;
    const QString name = form.logic->nameText();
    beforeLoad();
    object.loadName(name);
    return true;
}

// The same for a material: on OK the set of the form's test date is loaded.  An
// aggregate form gets its kind (0 coarse, 1 fine) preset after the material is shown.
template <class Logic, class Material>
bool chooseMaterialIn(const RegistrationForm<Logic> &form, Material &material, int kubun = -1)
{
    if (!form.available())
        return false;
    form.logic->copyToForm(material);
    form.logic->working().takeFileStamp(material);
    if constexpr (std::is_base_of_v<document::KotsuzaiFormLogic, Logic>) {
        if (kubun >= 0) {
            form.logic->setKubunIndex(kubun);
            emit form.logic->changed();
        }
    }
    if (form.show() != mr::Ok)
        return false;
    const platform::DateTime date = requiredDate(form.logic->dateText());
    material.loadDatedSet(form.logic->nameText(), date);
    return true;
}

} // namespace

PorousMainLogic::PorousMainLogic(document::DesignSession &session, QObject *parent)
    : QObject(parent), m_session(session), m_doc(std::make_unique<TLumivex>()),
      m_caption(QStringLiteral("Zelvaria(国交省)ver."))
{
    m_session.CurrentDoc = m_doc.get();
    m_session.mixtureName.clear();
    m_session.secondPermeabilitySheet = false;
    m_session.PrintCheck.fill(false);
}

PorousMainLogic::~PorousMainLogic()
{
    if (m_session.CurrentDoc == m_doc.get())
        m_session.CurrentDoc = nullptr;
}

// --- start-up ---

QString PorousMainLogic::PathENMake(const QString &S)
{
    if (S.isEmpty() || S.endsWith(QLatin1Char('/')))
        return S;
    return S + QLatin1Char('/');
}

QPoint PorousMainLogic::windowPosition(const QRect &workArea, const QSize &frame)
{
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    return QPoint((right - frame.width()) / 2, (bottom - frame.height()) / 2);
}

void PorousMainLogic::FormCreate()
{
    // A folder on a database server ("host/port:/folder", which the sibling database's
    // setting may name) is no folder of this machine: it counts as no folder, so the
    // data folder is then the documents folder.
    const QString rw58 = support::ReadRegString(QStringLiteral("RW58FilePath"));
    if (!rw58.isEmpty()) {
        document::DataPath = PathENMake(localFolderSetting(QStringLiteral("RW58FilePath")));
    } else {
        // The sibling database's folder is the fallback; the result, even when empty, is
        // remembered so that the next start takes the same road.
        document::DataPath = PathENMake(localFolderSetting(QStringLiteral("HaigoDataPath47")));
        support::WriteRegString(QStringLiteral("RW58FilePath"), document::DataPath);
    }
    if (document::DataPath.isEmpty()) {
        // A minimal installation may have no documents folder yet; designs are saved
        // there from the first save on.
        document::DataPath = support::GetSpecialFolder(support::CSIDL_PERSONAL);
        QDir().mkpath(document::DataPath);
    }
    document::DataPath = PathENMake(document::DataPath);
    document::tidyDataFolder(document::DataPath);

    m_doc->Clear();
    ShowDocument(*m_doc);
    markUnchanged();
}

void PorousMainLogic::FormShow()
{
    m_caption = QStringLiteral("Zelvaria(国土交通省タイプ) ver.") +
                support::GetVerInfoValue(QCoreApplication::applicationFilePath(), QStringLiteral("FileVersion"));
    ClearInput();
    static const std::pair<const char16_t *, const char16_t *> defaults[] = {
        {u"KagamiHoukokusya", u"True"},
        {u"HaisuiKakuShikenHiduke", u"True"},
        {u"HaisuiseiKagamiTsukiHiniti", u"False"},
        {u"HaigouSetteisyo", u"False"},
        {u"SeirekiHyouki", u"0"},
    };
    {
        const platform::SettingsStore::Batch batch;
        for (const auto &[name, value] : defaults) {
            const QString n = QString::fromUtf16(name);
            if (!support::RegValueExists(n))
                support::WriteRegString(n, QString::fromUtf16(value));
        }
    }
    markUnchanged();
    emit changed();
    // A stored data folder that is gone (moved, deleted, a drive not connected) is said
    // once, here, rather than left to show as empty lists and a failing save.
    if (!document::DataPath.isEmpty() && !QFileInfo(document::DataPath).isDir())
        platform::showError(
            QStringLiteral(
                "データの保存先のフォルダ「%1」がありません。\n"
                "移動または削除されたか、ドライブやネットワークのフォルダがつながっていない可能性があります。\n"
                "「設定」→「データの保存先」で保存先を選び直してください。")
                .arg(QDir::toNativeSeparators(document::DataPath)));
}

// --- controls ---

QString &PorousMainLogic::combo(int i)
{
    return m_combo[static_cast<size_t>(std::clamp(i, 0, ComboBoxCount))];
}

const QString &PorousMainLogic::comboText(int i) const
{
    return m_combo[static_cast<size_t>(std::clamp(i, 0, ComboBoxCount))];
}

void PorousMainLogic::setComboText(int i, const QString &text)
{
    if (i < 1 || i > ComboBoxCount)
        return;
    combo(i) = text;
    if (i == 1)
        m_session.mixtureName = text;
}

const QStringList &PorousMainLogic::comboItems(int i) const
{
    return m_items[static_cast<size_t>(std::clamp(i, 0, ComboBoxCount))];
}

const QString &PorousMainLogic::editText(int i) const
{
    return m_edit[static_cast<size_t>(std::clamp(i, 0, 4))];
}

void PorousMainLogic::setEditText(int i, const QString &text)
{
    if (i >= 1 && i <= 4)
        m_edit[static_cast<size_t>(i)] = text;
}

QString PorousMainLogic::sidePanelCaption() const
{
    return m_wFlag ? QStringLiteral("<") : QStringLiteral(">");
}

// --- copies ---

void PorousMainLogic::ClearInput()
{
    for (int i = 1; i <= ComboBoxCount; ++i)
        setComboText(i, QString());
    m_checkBox1 = false;
    m_edit[1].clear();
    m_edit[3] = QStringLiteral("17");
    m_edit[2] = dateText(platform::dateTimeOf(QDate::currentDate()));
    m_edit[4] = QStringLiteral("20");

    TLumivex &doc = *m_doc;
    doc.RKikaku.setKikakuName(kStandardName);
    setComboText(2, doc.RKikaku.KikakuName());
    doc.KKikaku.setKikakumei(kStandardName);
    setComboText(3, doc.KKikaku.Kikakumei());
    // A legacy plant file is converted through the plant form's own plant, as the form
    // would do it.
    document::TPlant scratch;
    doc.Plant.GetDefaultPlant(forms.plant.logic ? forms.plant.logic->plant() : scratch);
    setComboText(4, doc.Plant.PlantName());
    emit changed();
}

void PorousMainLogic::ShowDocument(const TLumivex &Doc)
{
    setComboText(1, Doc.GozaiName());
    m_edit[1] = Doc.PrintName;
    m_edit[2] = Doc.Hiduke == 0 ? QString() : dateText(Doc.Hiduke);
    m_checkBox1 = Doc.Teion;
    m_edit[3] = Doc.MKugeki;
    m_edit[4] = Doc.M236mm;
    setComboText(2, Doc.RKikaku.KikakuName());
    setComboText(3, Doc.KKikaku.Kikakumei());
    setComboText(4, Doc.Plant.PlantName());
    for (int slot = 0; slot < MaterialSlotCount; ++slot)
        setComboText(5 + slot, materialText(slotMaterial(slot, Doc)));
    // A missing character counts as set, so a new design prints every part.
    for (int i = 0; i < PrintFlagCount; ++i)
        m_session.PrintCheck[static_cast<size_t>(i)] =
            Doc.IChoicePrintData.size() <= i || Doc.IChoicePrintData.at(i) != QLatin1Char('f');
    emit changed();
}

PorousMainLogic::Targets PorousMainLogic::typedTargets() const
{
    // Percentages: no comma belongs in them.  A refused text stays in its box.
    return {support::TypedNumberText(m_edit[3], QStringLiteral("目標空隙率")),
            support::TypedNumberText(m_edit[4], QStringLiteral("目標2.36㎜通過率"))};
}

void PorousMainLogic::StoreDocument(TLumivex &Doc)
{
    // Checked before anything is stored: a refused target leaves the document as it was.
    const Targets targets = typedTargets();
    Doc.assignGozaiName(comboText(1));
    Doc.PrintName = m_edit[1];
    Doc.Hiduke = support::IsDateStr(m_edit[2]) ? support::SafeStrToDate(m_edit[2]) : 0;
    Doc.Teion = m_checkBox1;
    Doc.MKugeki = targets.voidRatio;
    Doc.M236mm = targets.passing236;
    Doc.RKikaku.setKikakuName(comboText(2));
    Doc.KKikaku.setKikakumei(comboText(3));
    Doc.Plant.setPlantName(comboText(4));
    // The company block of the settings, when they hold one: a design made elsewhere
    // and stored on a machine without company settings keeps its own block.
    document::TICompInfo company;
    company.ICompName = support::ReadRegString(QStringLiteral("LicName"));
    company.IJigyosyo = support::ReadRegString(QStringLiteral("LicJigyosyo"));
    company.IAdress1 = support::ReadRegString(QStringLiteral("LicAddr1"));
    company.IAdress2 = support::ReadRegString(QStringLiteral("LicAddr2"));
    company.IPhone = support::ReadRegString(QStringLiteral("LicTel"));
    company.IFacsimile = support::ReadRegString(QStringLiteral("LicFax"));
    if (company != document::TICompInfo{})
        Doc.IComInfo = company;
    QString flags;
    for (bool f : m_session.PrintCheck)
        flags += f ? QLatin1Char('t') : QLatin1Char('f');
    Doc.IChoicePrintData = flags;
}

// --- wizard ---

bool PorousMainLogic::DataNyuryoku(int &N)
{
    if (N < 0 || N >= WizardStepCount)
        return false;
    TLumivex &doc = *m_doc;
    WizardStep step;
    step.number = N;
    step.form = N;
    step.doc = &doc;
    WizardSteps::Companion companion;
    switch (N) {
    case 11:
        step.caliperMethod = doc.IHaigosekkei.Mrs_Nogisu;
        step.continuousVoids = doc.IHaigosekkei.Mrs_Renzoku;
        companion = m_steps.makeDensityCompanion();
        break;
    case 12:
        if (checkBox2())
            step.form = SecondPermeabilityForm;
        break;
    case 13: {
        int &yousiki = doc.IHaigosekkei.TeionKantaburoSiken.Yousiki;
        yousiki = 1;
        step.lowTemperature = true;
        step.caption = doc.Teion ? QStringLiteral("低温カンタブロ試験") : QStringLiteral("カンタブロ試験");
        step.formCreated = [&yousiki] { yousiki = 1; };
        break;
    }
    case 18:
        companion = m_steps.makeDensityCompanion();
        break;
    default:
        break;
    }
    const int result = m_steps.run(step);
    companion.reset();
    if (result == mr::Ok) {
        ++N;
        return true;
    }
    if (result == mr::Yes) {
        // Without the low-temperature test the plant Marshall test (step 18) is passed
        // over on the way back from the last step.
        N -= (N == 19 && !doc.Teion) ? 2 : 1;
        return true;
    }
    return false;
}

bool PorousMainLogic::putDesign()
{
    const QString name = comboText(1);
    checkDesignName(name);
    const TLumivex &doc = *m_doc;
    // A design of that name the window never read is another design, not this one
    // changed elsewhere.
    const QString question =
        doc.readFileOf(name) ? document::changedElsewhereQuestion() : document::nameTakenQuestion(name);
    if (!document::saveAskingWhenChanged([&] { return doc.PutDataUnlessChanged(name); }, [&] { doc.PutData(name); },
                                         question))
        return false;
    markUnchanged();
    return true;
}

TLumivex PorousMainLogic::windowDesign()
{
    // On a copy: the design itself stays as it is.
    TLumivex probe = *m_doc;
    StoreDocument(probe);
    return probe;
}

void PorousMainLogic::markUnchanged()
{
    m_unchangedState.reset();
    try {
        m_unchangedDesign = windowDesign();
    } catch (const platform::Error &) {
        // A standard or plant file of the window that cannot be read: any later state
        // counts as changed, so the user is asked.
        m_unchangedDesign.reset();
    }
}

bool PorousMainLogic::isModified()
{
    QByteArray now;
    try {
        const TLumivex design = windowDesign();
        // The same fields write the same bytes: most questions end here, without
        // writing either design out.  Designs whose fields differ may still write the
        // same bytes (a field the file does not keep), so the bytes decide then.
        if (m_unchangedDesign && design == *m_unchangedDesign)
            return false;
        now = design.toBytes();
    } catch (const platform::Error &) {
        return true; // ask rather than lose anything; a save then tells what is wrong
    }
    // The saved state's bytes, written once for the questions that follow.
    if (m_unchangedDesign && !m_unchangedState)
        m_unchangedState = m_unchangedDesign->toBytes();
    if (m_unchangedState && now == *m_unchangedState)
        return false;
    // Saved meanwhile by a step (the last one saves under the name box).
    const QString name = comboText(1);
    if (!document::masterFileExists(TLumivex::Kind(), name))
        return true;
    try {
        return platform::readFileBytes(document::masterFilePath(TLumivex::Kind(), name)) != now;
    } catch (const platform::Error &) {
        return true;
    }
}

bool PorousMainLogic::confirmDiscard()
{
    if (!isModified())
        return true;
    switch (platform::dialogs().message(platform::MessageKind::Confirmation, QString(),
                                        QStringLiteral("変更を保存しますか？"),
                                        platform::MessageButtons::YesNoCancel)) {
    case mr::Yes:
        return saveCommand(); // an overwrite the user declined keeps the design open
    case mr::No:
        return true;
    default:
        return false;
    }
}

bool PorousMainLogic::queryClose()
{
    return confirmDiscard();
}

void PorousMainLogic::StartInputAt(int N)
{
    // The name is checked before anything is shown: every step saves under it.
    checkDesignName(comboText(1));
    StoreDocument(*m_doc);
    // A save the user declined (another copy changed the file) ends the wizard: every
    // later step would only ask again.
    if (!putDesign())
        return;
    bool more = true;
    while (more) {
        more = DataNyuryoku(N);
        if (!putDesign())
            return;
    }
}

void PorousMainLogic::StartInput()
{
    StoreDocument(*m_doc);
    int N = 0;
    while (DataNyuryoku(N)) {
    }
}

void PorousMainLogic::toggleSidePanel()
{
    m_wFlag = !m_wFlag;
    emit changed();
}

// --- commands ---

void PorousMainLogic::checkDesignName(const QString &name)
{
    if (name.isEmpty())
        throw platform::Error(QStringLiteral("混合物名を入力してください。"));
    platform::checkStoredFileName(name, TLumivex::Kind().extension);
}

bool PorousMainLogic::newCommand()
{
    if (!confirmDiscard())
        return false;
    ClearInput();
    m_doc = std::make_unique<TLumivex>();
    m_doc->Clear();
    m_session.CurrentDoc = m_doc.get();
    markUnchanged();
    emit changed();
    return true;
}

bool PorousMainLogic::openCommand()
{
    const std::optional<QString> chosen = platform::dialogs().openFile(
        {QStringLiteral("ファイルを開く"), document::DataPath, {document::masterFileFilter(TLumivex::Kind())}});
    if (!chosen)
        return false;
    // Designs are loaded by name from the data folder, so a file elsewhere would load
    // another design of the same name, or nothing.
    const QFileInfo file(*chosen);
    if (QFileInfo(file.absolutePath()).canonicalFilePath() != QFileInfo(document::DataPath).canonicalFilePath())
        throw platform::Error(
            QStringLiteral("「%1」はデータの保存先にありません。\nデータの保存先のファイルを選んでください。")
                .arg(*chosen));
    // A fresh design: what the file lacks must not keep the previous design's values.
    *m_doc = TLumivex::Opened(file.completeBaseName());
    ShowDocument(*m_doc);
    markUnchanged();
    return true;
}

bool PorousMainLogic::saveCommand()
{
    checkDesignName(comboText(1));
    StoreDocument(*m_doc);
    return putDesign();
}

bool PorousMainLogic::deleteCommand()
{
    const QString name = comboText(1);
    if (name.isEmpty())
        return false;
    checkDesignName(name);
    const document::MasterKind &kind = TLumivex::Kind();
    if (!document::masterFileExists(kind, name))
        return false;
    if (platform::askYesNo(QStringLiteral("現在のデータを削除しますか？")) != mr::Yes)
        return false;
    platform::removeFile(document::masterFilePath(kind, name));
    m_doc->forgetFileStamp(); // saving it again is no overwrite of another copy's file
    // The design's simulation settings go with it; a missing file is no error.
    QFile::remove(platform::resolveDataFile(document::DataPath, name, QStringLiteral(".HGsm")));
    if (hooks.beep)
        hooks.beep();
    platform::showInformation(QStringLiteral("ファイルは削除されました。"));
    return true;
}

void PorousMainLogic::printCommand()
{
    if (!hooks.print)
        return;
    StoreDocument(*m_doc);
    hooks.print(*this);
}

void PorousMainLogic::printSelectionCommand()
{
    if (hooks.printSelection)
        hooks.printSelection(*this);
}

void PorousMainLogic::environmentSettingsCommand()
{
    if (hooks.environmentSettings)
        hooks.environmentSettings(*this);
}

void PorousMainLogic::dataFolderCommand()
{
    if (hooks.dataFolder)
        hooks.dataFolder(*this);
}

void PorousMainLogic::handOverCommand()
{
    if (hooks.handOver)
        hooks.handOver(*this);
}

void PorousMainLogic::showMasterForm(MasterForm form)
{
    const auto show = [](const auto &entry) {
        if (entry.show)
            entry.show();
    };
    switch (form) {
    case MasterForm::RyudoKikaku:
        return show(forms.ryudoKikaku);
    case MasterForm::KongouKikaku:
        return show(forms.kongouKikaku);
    case MasterForm::Plant:
        return show(forms.plant);
    case MasterForm::Asfalt:
        return show(forms.asfalt);
    case MasterForm::Kaishitsuzai:
        return show(forms.kaishitsuzai);
    case MasterForm::Tenkazai:
        return show(forms.tenkazai);
    case MasterForm::Ishiko:
        return show(forms.ishiko);
    case MasterForm::Ganryo:
        return show(forms.ganryo);
    case MasterForm::Shinkotsuzai:
        return show(forms.shinkotsuzai);
    case MasterForm::Recycle:
        return show(forms.recycle);
    }
}

void PorousMainLogic::dropDownNames()
{
    m_items[1] = TLumivex::MakeList();
    emit itemsChanged(1);
}

bool PorousMainLogic::chooseName(const QString &name)
{
    // The check reads every plant into an object of its own: the refusal leaves the
    // design exactly as it was.
    document::TPlant plants;
    if (!plants.DefaultPlant()) {
        platform::dialogs().message(platform::MessageKind::Warning, QString(),
                                    QStringLiteral("標準プラントを設定してください。"), platform::MessageButtons::Ok);
        emit changed();
        return false;
    }
    // The design is read into a fresh document, which replaces the open one only when
    // the whole file was read: a file that cannot be loaded leaves the open design as
    // it was, and what the file lacks reads empty.
    *m_doc = TLumivex::Opened(name);
    ShowDocument(*m_doc);
    markUnchanged();
    return true;
}

void PorousMainLogic::dropDownHead(int box)
{
    TLumivex &doc = *m_doc;
    switch (box) {
    case 2:
        m_items[2] = doc.RKikaku.MakeList();
        break;
    case 3:
        m_items[3] = doc.KKikaku.MakeList();
        break;
    case 4:
        m_items[4] = doc.Plant.MakeList();
        break;
    default:
        return;
    }
    emit itemsChanged(box);
}

void PorousMainLogic::chooseHead(int box, const QString &name)
{
    TLumivex &doc = *m_doc;
    switch (box) {
    case 2:
        doc.RKikaku.setKikakuName(name);
        setComboText(2, doc.RKikaku.KikakuName());
        break;
    case 3:
        doc.KKikaku.setKikakumei(name);
        setComboText(3, doc.KKikaku.Kikakumei());
        break;
    case 4:
        doc.Plant.setPlantName(name);
        setComboText(4, doc.Plant.PlantName());
        break;
    default:
        return;
    }
    emit changed();
}

bool PorousMainLogic::headButton(int box)
{
    TLumivex &doc = *m_doc;
    // The window is shown again from the design afterwards: what was typed into it goes
    // into the design first, so nothing typed is lost.  A target that cannot be stored is
    // refused before the form opens, not after the user chose in it.
    typedTargets();
    const auto storeInputs = [this, &doc] { StoreDocument(doc); };
    bool ok = false;
    switch (box) {
    case 2:
        ok = chooseMaster(forms.ryudoKikaku, doc.RKikaku, storeInputs);
        break;
    case 3:
        ok = chooseMaster(forms.kongouKikaku, doc.KKikaku, storeInputs);
        break;
    case 4:
        ok = chooseMaster(forms.plant, doc.Plant, storeInputs);
        break;
    default:
        break;
    }
    if (ok)
        ShowDocument(doc);
    return ok;
}

TZairyo &PorousMainLogic::slotMaterial(int slot)
{
    return const_cast<TZairyo &>(slotMaterial(slot, std::as_const(*m_doc)));
}

const TZairyo &PorousMainLogic::slotMaterial(int slot, const TLumivex &doc)
{
    switch (slot) {
    case 0:
        return doc.Asfalt;
    case 1:
        return doc.Kai;
    case 2:
        return doc.Ten;
    case 3:
    case 4:
        return doc.Ishiko[static_cast<size_t>(slot - 3)];
    case 5:
        return doc.Ganryo;
    default:
        return doc.Shinkotsuzai[static_cast<size_t>(std::clamp(slot, 6, 12) - 6)];
    }
}

QString PorousMainLogic::materialText(const TZairyo &Z)
{
    if (Z.ZairyoName().isEmpty())
        return QString();
    return Z.ZairyoName() + QLatin1Char(':') + dateText(Z.Hiduke);
}

bool PorousMainLogic::materialButton(int slot)
{
    TLumivex &doc = *m_doc;
    bool ok = false;
    switch (slot) {
    case 0:
        ok = chooseMaterialIn(forms.asfalt, doc.Asfalt);
        break;
    case 1:
        ok = chooseMaterialIn(forms.kaishitsuzai, doc.Kai);
        break;
    case 2:
        ok = chooseMaterialIn(forms.tenkazai, doc.Ten);
        break;
    case 3:
    case 4:
        ok = chooseMaterialIn(forms.ishiko, doc.Ishiko[static_cast<size_t>(slot - 3)]);
        break;
    case 5:
        ok = chooseMaterialIn(forms.ganryo, doc.Ganryo);
        break;
    default:
        if (slot < 6 || slot >= MaterialSlotCount)
            return false;
        // Slots 6 to 9 are the coarse aggregates, 10 to 12 the fine ones.
        ok = chooseMaterialIn(forms.shinkotsuzai, doc.Shinkotsuzai[static_cast<size_t>(slot - 6)], slot < 10 ? 0 : 1);
        break;
    }
    if (!ok)
        return false;
    setComboText(5 + slot, materialText(slotMaterial(slot)));
    emit changed();
    return true;
}

void PorousMainLogic::clearMaterial(int slot)
{
    if (slot < 0 || slot >= MaterialSlotCount)
        return;
    slotMaterial(slot).Clear();
    setComboText(5 + slot, QString());
    emit changed();
}

void PorousMainLogic::dropDownMaterial(int slot)
{
    if (slot < 0 || slot >= MaterialSlotCount)
        return;
    m_items[static_cast<size_t>(5 + slot)] = slotMaterial(slot).MakeZairyoHidukeList();
    emit itemsChanged(5 + slot);
}

void PorousMainLogic::chooseMaterial(int slot, const QString &entry)
{
    if (slot < 0 || slot >= MaterialSlotCount)
        return;
    TZairyo &material = slotMaterial(slot);
    if (slot == 7)
        typedTargets(); // refused before anything is loaded
    const platform::DateTime date = requiredDate(support::GetItemStr(entry, QStringLiteral(":"), 2));
    // The box of the second coarse aggregate also shows the whole design again: what was
    // typed into the window goes into the design first, so nothing typed is lost.
    if (slot == 7)
        StoreDocument(*m_doc);
    material.loadDatedSet(support::GetItemStr(entry, QStringLiteral(":"), 1), date);
    setComboText(5 + slot, materialText(material));
    if (slot == 7)
        ShowDocument(*m_doc);
    emit changed();
}

} // namespace zv::mainwindow
