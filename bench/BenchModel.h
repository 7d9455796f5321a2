#pragma once
// The model globals for a benchmark, made once per process (arena size from
// MOLDARIS_ARENA_MB, else the benchmark's own default), and an empty workspace for each run
// unless the benchmark keeps its workspace between runs.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

#include <cstdlib>

inline void EnsureModel(int defaultMegabytes = 400, bool resetWorkspace = true)
{
    if (!ModelGlobalsReady()) {
        const char *env = std::getenv("MOLDARIS_ARENA_MB");
        if (!InitModelGlobals(env ? std::atoi(env) : defaultMegabytes))
            std::abort();
    }
    if (!g_pData)
        g_pData = new C_DATA;
    if (resetWorkspace)
        g_pData->ResetWorkspace(true);
}
