#include "document/datapath.h"

namespace zv::document {

QString DataPath;

} // namespace zv::document
