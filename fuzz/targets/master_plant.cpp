// A plant (".K03") through its registration form (see mastertarget.h).
#include "mastertarget.h"

#include "document/plantformlogic.h"

ZV_MASTER_FUZZ_TARGET(zv::document::PlantFormLogic)
