#pragma once

namespace zv::document {
class MasterImportSource;
}

namespace zv::qclink::forms {

// Installs the import from the sibling mix-design product's database for the
// registration forms (document::setMasterImportSource): the lists and records of its
// database file (the setting "HaigoDataPath47" and "HAIGOURW47.FDB"), with the picker
// window "配合設計47から転送一覧" (pickImportEntries).  Call it once in main() after
// the QApplication exists and before the first registration form is shown; until it
// is called, the forms' import commands tell the user that the link is not available.
// Nothing is read at installation: the database is opened by each command.  The source
// lives until the program ends; calling this again installs the same one.  The busy
// cursor of the database work (busycursor.h) is installed with it.
document::MasterImportSource &installMasterImport();

} // namespace zv::qclink::forms
