// Feeds arbitrary bytes to the library model readers: the panel's picture test and the block
// loader. The input follows the 256 KB picture, so that its first bytes are the header.
#include "FuzzModel.h"
#include "model/files/LibraryModelFile.h"
#include "model/files/VxwFormat.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    C_DATA *model = fuzz::EmptyModel();
    static QByteArray bytes;
    bytes.fill('\0', int(mdl::kPictureBytes));
    bytes.append(reinterpret_cast<const char *>(data), int(size));
    vxw::MemorySource source(bytes.constData(), bytes.size());
    static std::vector<unsigned char> pixels(static_cast<size_t>(mdl::kPictureBytes), 0);
    mdl::ReadPicture(source, pixels.data());
    mdl::LoadLibraryModel(model, source, QStringLiteral("fuzz.mdl"), size % 2);
    return 0;
}
