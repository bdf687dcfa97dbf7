// A pigment through its registration form (see mastertarget.h).
#include "mastertarget.h"

#include "document/zairyoformlogic.h"

ZV_MASTER_FUZZ_TARGET(zv::document::GanryoFormLogic)
