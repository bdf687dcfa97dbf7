// A gradation standard (".K01", code page 932) through its registration form (see mastertarget.h).
#include "mastertarget.h"

#include "document/ryudokikakuformlogic.h"

ZV_MASTER_FUZZ_TARGET(zv::document::RyudoKikakuFormLogic)
