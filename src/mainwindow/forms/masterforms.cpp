/*
 * Creates the master data forms once and lends them to the main window's logic, which gets a
 * pointer to each form's logic and a function that shows the form. Ownership stays here, so this
 * object must outlive the use of those entries.
 */
#include "mainwindow/forms/masterforms.h"

#include "mainwindow/porousmain.h"

namespace zv::mainwindow::forms {

namespace {

// Logic is deduced from the entry, so a form of the wrong kind does not compile. The lambda keeps
// a reference to the form, which stays valid because the form sits on the heap behind a unique_ptr
// that is not replaced.
template <class Form, class Logic> void bind(RegistrationForm<Logic> &entry, Form &form)
{
    entry.logic = &form.logic();
    entry.show = [&form] { return form.showModal(); };
}

} // namespace

MasterForms::MasterForms()
    : m_ryudoKikaku(std::make_unique<document::forms::TfRyudoKikaku>()),
      m_kongouKikaku(std::make_unique<document::forms::TfKongouKikaku>()),
      m_plant(std::make_unique<document::forms::TfPlant>()), m_ishiko(std::make_unique<document::forms::TfIshiko>()),
      m_asfalt(std::make_unique<document::forms::TfAsfalt>()),
      m_kaishitsuzai(std::make_unique<document::forms::TfKaishitsuzai>()),
      m_tenkazai(std::make_unique<document::forms::TfTenkazai>()),
      m_ganryo(std::make_unique<document::forms::TfGanryo>()),
      m_shinkotsuzai(std::make_unique<document::forms::TfShinkotsuzai>()),
      m_recycle(std::make_unique<document::forms::TfRecycle>())
{}

MasterForms::~MasterForms() = default;

void MasterForms::attach(PorousMainLogic &main)
{
    RegistrationForms &f = main.forms;
    bind(f.ryudoKikaku, *m_ryudoKikaku);
    bind(f.kongouKikaku, *m_kongouKikaku);
    bind(f.plant, *m_plant);
    bind(f.ishiko, *m_ishiko);
    bind(f.asfalt, *m_asfalt);
    bind(f.kaishitsuzai, *m_kaishitsuzai);
    bind(f.tenkazai, *m_tenkazai);
    bind(f.ganryo, *m_ganryo);
    bind(f.shinkotsuzai, *m_shinkotsuzai);
    bind(f.recycle, *m_recycle);
}

} // namespace zv::mainwindow::forms
