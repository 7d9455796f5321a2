#include "model/users/NameCounters.h"

namespace {

enum Slot { kShared0, k3, k4, k5, k6, k7, k8, k9, k10, k13, k14, kErr, kNodeErr, kSlots };
int g_counters[kSlots] = {};

Slot SlotOf(int kind)
{
    switch (kind) {
    case -1:
    case 0:
    case 1:
    case 2:
        return kShared0;
    case 3:
        return k3;
    case 4:
        return k4;
    case 5:
        return k5;
    case 6:
        return k6;
    case 7:
        return k7;
    case 8:
        return k8;
    case 9:
        return k9;
    case 10:
        return k10;
    case 13:
    case 15:
        return k13;
    case 14:
        return k14;
    default:
        return kErr;
    }
}

} // namespace

int &NameCounterForKind(int kind)
{
    return g_counters[SlotOf(kind)];
}

int &NodeErrorNameCounter()
{
    return g_counters[kNodeErr];
}

void ResetNameCounters()
{
    for (int &c : g_counters)
        c = 0;
}
