// Feeds arbitrary bytes to the VXW layout checker and takes every group's records the way
// the reader does.
#include "model/files/VxwFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    vxw::Layout layout;
    QString damage;
    if (!vxw::ParseLayout(bytes, int64_t(size), &layout, &damage))
        return 0;
    vxw::RecordRules rules;
    rules.fileBlockRes = layout.header.blockRes;
    rules.blockRes = 20;
    rules.limitX = rules.limitY = rules.limitZ = 8000;
    std::vector<char> out;
    int64_t wild = 0;
    for (const vxw::GroupChunk &group : layout.groups) {
        out.resize(size_t(group.count) * vxw::kRecordSize);
        rules.setGroupId = group.id != 3;
        rules.groupId = 3;
        vxw::CopyRecords(bytes + group.recordsAt, group.count, out.data(), rules, &wild);
    }
    for (const vxw::PictureChunk &picture : layout.pictures)
        (void)QByteArray(bytes + picture.bytesAt, picture.length);
    return 0;
}
