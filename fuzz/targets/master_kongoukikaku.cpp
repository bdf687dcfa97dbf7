// A mixture standard through its registration form (see mastertarget.h).
#include "mastertarget.h"

#include "document/kongoukikakuformlogic.h"

ZV_MASTER_FUZZ_TARGET(zv::document::KongouKikakuFormLogic)
