#pragma once

#include "document/forms/kongoukikakuform.h"
#include "document/forms/plantform.h"
#include "document/forms/ryudokikakuform.h"
#include "document/forms/zairyoform.h"

#include <memory>

namespace zv::mainwindow {
class PorousMainLogic;
}

namespace zv::mainwindow::forms {

// The registration forms of master data that the main window opens.  They are created
// once, in the program's order (gradation standard, mixture standard, plant, stone
// powder, binder, modifier, recycling additive, pigment, new aggregate, recycled
// aggregate), and live as long as this object; attach() hands them to the main window,
// which shows them modally.
class MasterForms {
public:
    MasterForms();
    ~MasterForms();
    MasterForms(const MasterForms &) = delete;
    MasterForms &operator=(const MasterForms &) = delete;

    // Fills the main window's registration forms with these forms.
    void attach(PorousMainLogic &main);

    document::forms::TfRyudoKikaku &ryudoKikaku() { return *m_ryudoKikaku; }
    document::forms::TfKongouKikaku &kongouKikaku() { return *m_kongouKikaku; }
    document::forms::TfPlant &plant() { return *m_plant; }
    document::forms::TfIshiko &ishiko() { return *m_ishiko; }
    document::forms::TfAsfalt &asfalt() { return *m_asfalt; }
    document::forms::TfKaishitsuzai &kaishitsuzai() { return *m_kaishitsuzai; }
    document::forms::TfTenkazai &tenkazai() { return *m_tenkazai; }
    document::forms::TfGanryo &ganryo() { return *m_ganryo; }
    document::forms::TfShinkotsuzai &shinkotsuzai() { return *m_shinkotsuzai; }
    document::forms::TfRecycle &recycle() { return *m_recycle; }

private:
    std::unique_ptr<document::forms::TfRyudoKikaku> m_ryudoKikaku;
    std::unique_ptr<document::forms::TfKongouKikaku> m_kongouKikaku;
    std::unique_ptr<document::forms::TfPlant> m_plant;
    std::unique_ptr<document::forms::TfIshiko> m_ishiko;
    std::unique_ptr<document::forms::TfAsfalt> m_asfalt;
    std::unique_ptr<document::forms::TfKaishitsuzai> m_kaishitsuzai;
    std::unique_ptr<document::forms::TfTenkazai> m_tenkazai;
    std::unique_ptr<document::forms::TfGanryo> m_ganryo;
    std::unique_ptr<document::forms::TfShinkotsuzai> m_shinkotsuzai;
    std::unique_ptr<document::forms::TfRecycle> m_recycle;
};

} // namespace zv::mainwindow::forms
