#pragma once
// The model the fuzz targets load into: its globals over a small arena (32 MB: resets stay
// cheap, and the 16 KB inputs of fuzz.sh cannot fill its cell pool), one C_DATA, hosts
// that show nothing.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <cstdlib>

namespace fuzz {

class QuietHost : public ModelHost {
public:
    int ShowMessageBox(const QString &, int, int, const QString &) override { return 1; }
    void LogMessage(const QString &) override {}
};

// Answers the model, made on the first call, emptied on every call.
inline C_DATA *EmptyModel()
{
    static QuietHost host;
    if (!g_pData) {
        SetModelHost(&host);
        if (!InitModelGlobals(32))
            std::abort();
        g_pData = new C_DATA;
    }
    g_pData->ResetWorkspace(false);
    return g_pData;
}

} // namespace fuzz
