// A tester file (".K04") through its registration form (see mastertarget.h).
#include "mastertarget.h"

#include "document/shimeiformlogic.h"

ZV_MASTER_FUZZ_TARGET(zv::document::ShimeiFormLogic)
