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
#include <utility>

namespace zv::mainwindow {

namespace mr = platform::modalresult;
using document::TLumivex;

namespace {

const QString kStandardName = QStringLiteral("[00]標準");
const QString kDateFormat = QStringLiteral("yyyy/mm/dd");

QString dateText(platform::DateTime d)
{
    return platform::formatDate(kDateFormat, d);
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
    if (!document::saveAskingWhenChanged(
            document::masterFilePath(TLumivex::Kind(), name), document::TypedValuesKept::InOpenDesign,
            [&] { return doc.PutDataUnlessChanged(name); }, [&] { doc.PutData(name); }, question))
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
        // Passed beyond the last step (or back before the first): saved once, and the
        // wizard ends without another save of the same design.
        if (N < 0 || N >= WizardStepCount)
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

} // namespace zv::mainwindow
