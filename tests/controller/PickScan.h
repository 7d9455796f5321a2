#pragma once
// The block pick done the plain way, as the reference the walk through the pick index must
// match: every record of every group in list order, the exact distance of each centre from
// the pointer's line, every face of every candidate tested, the first nearest hit kept. The
// picking tests compare the program's pick with it (PickAudit.h); the picking benchmark runs
// it beside the program's.

#include "controller/Picking.h"

// Takes and answers what PickBlockInGroups does; *candidates gets every candidate, in list
// and block order.
bool ScanPickBlock(qzCamera *cam, double x, double y, const QList<C_GROUP *> &groups,
                   const STPICKSCOPE &scope, std::vector<STPICK> *candidates, STPICK *pick);
