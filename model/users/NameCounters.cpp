#include "model/users/NameCounters.h"

#include "model/C_DATA.h"

namespace {
int s_nodeErrorCounter = 0;
}

int &NameCounterForKind(int kind)
{
    // The workspace's unique group names keep the counters; node names advance the same ones.
    return GroupNameCounter(kind);
}

int &NodeErrorNameCounter()
{
    return s_nodeErrorCounter;
}

void ResetNameCounters()
{
    for (int kind = -1; kind <= 15; ++kind)
        GroupNameCounter(kind) = 0;
    GroupNameCounter(99) = 0; // the "ERR_%1" counter of the group names
    s_nodeErrorCounter = 0;
}
