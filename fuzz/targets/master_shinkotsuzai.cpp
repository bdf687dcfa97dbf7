// A new aggregate through its registration form (see mastertarget.h).
#include "mastertarget.h"

#include "document/kotsuzaiformlogic.h"

ZV_MASTER_FUZZ_TARGET(zv::document::ShinkotsuzaiFormLogic)
