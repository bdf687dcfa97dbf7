#include "mainwindow/porousmain.h"

#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/modalresult.h"
#include "support/textvalues.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

// The design head's master-data boxes of the main window: the gradation standard, the
// mixture standard and the plant (ComboBox2 .. 4) and the thirteen material slots
// (ComboBox5 .. 17), each with its list, its choice and its registration form.
namespace zv::mainwindow {

namespace mr = platform::modalresult;
using document::TLumivex;
using document::TZairyo;

namespace {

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
    return Z.ZairyoName() + QLatin1Char(':') + Z.HidukeText();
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
    const QString name = support::GetItemStr(entry, QStringLiteral(":"), 1);
    // The box of the second coarse aggregate also shows the whole design again: what was
    // typed into the window goes into the design first, so nothing typed is lost.
    if (slot == 7)
        StoreDocument(*m_doc);
    if (!material.loadDatedSetIfThere(name, date)) {
        // The list was made before another copy removed the set (or the material): the
        // slot keeps its material, and the list shows what there is now.
        setComboText(5 + slot, materialText(material));
        dropDownMaterial(slot);
        emit changed();
        platform::showInformation(QStringLiteral("「%1」の試験日 %2 のデータはありません。他で削除されています。\n"
                                                 "一覧を新しくしました。")
                                      .arg(name, platform::formatDate(QStringLiteral("yyyy/mm/dd"), date)));
        return;
    }
    setComboText(5 + slot, materialText(material));
    if (slot == 7)
        ShowDocument(*m_doc);
    emit changed();
}

} // namespace zv::mainwindow
