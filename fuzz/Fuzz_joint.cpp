// Feeds arbitrary bytes to the joint-file parser.
#include "model/files/JointFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ParseJointText(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}
