#pragma once
// The model globals for a benchmark, made once per process (arena size from
// MOLDARIS_ARENA_MB, 400 MB by default), and an empty workspace for each run.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

#include <cstdlib>

inline void EnsureModel()
{
    if (!ModelGlobalsReady()) {
        const char *env = std::getenv("MOLDARIS_ARENA_MB");
        if (!InitModelGlobals(env ? std::atoi(env) : 400))
            std::abort();
    }
    if (!g_pData)
        g_pData = new C_DATA;
    g_pData->ResetWorkspace(true);
}
