// Feeds arbitrary bytes to the readers of the legacy and older workspace kinds and loads a
// sound file into the model; the first byte picks the reader so that one corpus serves both.
#include "FuzzModel.h"
#include "model/files/OlderKinds.h"
#include "model/files/OpenDispatcher.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const bool legacy = data[0] & 1;
    OlderWorkspace file;
    QString damage;
    const bool sound = legacy ? ParseLegacyWorkspace(bytes, int64_t(size - 1), &file, &damage)
                              : ParseOlderWorkspace(bytes, int64_t(size - 1), &file, &damage);
    if (!sound)
        return 0;
    C_DATA *model = fuzz::EmptyModel();
    STLOADSIZES sizes;
    if (legacy)
        ReadLegacyWorkspaceFile(model, &sizes, QStringLiteral("fuzz.vxw"), 20, file);
    else
        ReadOlderWorkspaceFile(model, &sizes, QStringLiteral("fuzz.vxw"), 20, file);
    return 0;
}
