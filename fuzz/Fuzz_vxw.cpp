// Feeds arbitrary bytes to the VXW reader: the layout check, and a load into the model when
// the file is sound (records taken, groups created and rebuilt, pictures written).
#include "FuzzModel.h"
#include "model/files/VxwFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    C_DATA *model = fuzz::EmptyModel();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    ReadWorkspaceBytes(model, bytes, QStringLiteral("fuzz.vxw"), size % 2 ? 1 : 0);
    return 0;
}
