// Feeds arbitrary bytes to the readers of the legacy and older workspace kinds; the first
// byte picks the reader so that one corpus serves both.
#include "model/files/OlderKinds.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    OlderWorkspace w;
    QString damage;
    if (data[0] & 1)
        ParseLegacyWorkspace(bytes, int64_t(size - 1), &w, &damage);
    else
        ParseOlderWorkspace(bytes, int64_t(size - 1), &w, &damage);
    return 0;
}
