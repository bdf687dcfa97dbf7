#pragma once

namespace zv::mainwindow::forms {

class TfPorousMain;

// Connects the main window with the forms of the program that it opens: the environment
// settings, the data-folder choice and the print selection behind its commands, and the
// forms of the wizard's steps in its step register.  The program body calls it once,
// after creating the window; the forms are created for each showing.
void attachProgramForms(TfPorousMain &window);

} // namespace zv::mainwindow::forms
