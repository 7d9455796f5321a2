#pragma once
// A model of the model library (".mdl"): a picture for the library panel followed by the
// model's blocks. Nothing writes these files; they are read twice: the panel takes the picture,
// LoadLibraryModel the blocks. All numbers little-endian.
//
//   offset    size      content
//   0         262,144   picture: 256 x 256 pixels, bytes B, G, R, A, bottom row first
//   262,144   32        header: +0 uint32 magic 0x000055AA (LEGO mode) or 0xAAAA5555 (cube
//                       mode), +4 int32 n records, +8 block size, +12 0, +16 block size,
//                       +20 n; the rest unused
//   262,176   32 x n    records: +0 index 0, 1, 2 ..., +4 x, +8 y, +12 z in cells (z 0 = the
//                       floor layer), +16 group id (unused), +20 colour 0x00RRGGBB, +24 0,
//                       +28 tag (unused)
//   then      4         trailing word (unused)
//
// The magic marks only that the picture is there; the loader does not test it.

#include <QString>

#include <cstdint>

class C_DATA;
class C_GROUP;
namespace vxw {
class ByteSource;
}

namespace mdl {
constexpr int64_t kPictureBytes = 262144;
constexpr int64_t kHeaderAt = kPictureBytes;
constexpr int64_t kRecordsAt = kHeaderAt + 32;
constexpr int64_t kRecordBytes = 32;
// The picture bytes the panel shows: the 246 lowest rows.
constexpr int64_t kShownPictureBytes = 0x3D800;

// Whether the word at kHeaderAt marks a picture.
inline bool IsPictureMagic(uint32_t magic)
{
    return magic == 0x000055AAu || magic == 0xAAAA5555u;
}

// Takes a file's source and a buffer of at least kPictureBytes. When the word at kHeaderAt
// marks a picture, the first kShownPictureBytes are copied into the buffer and true is
// answered; otherwise (a short file too) the buffer is not touched and false is answered.
bool ReadPicture(vxw::ByteSource &source, unsigned char *pixels);

// Takes a model, the source of a whole file, its path and the JK flag. Reads the blocks into a
// new hidden group named after the file's base name and hands the group to the placing job
// (job 3, model 12, job group, the group alone selected). n is clamped to the whole records
// the source holds (0 without a whole header); blocks are placed relative to the first one in
// 64-bit arithmetic and those beyond the far limit of workspace files are skipped; short and
// far parts are reported with the parts-left-out text. A record out of sequence makes no group
// (the damaged-file text; job and selection stay). No room: the pool's message, no group.
// Answers the group or null.
C_GROUP *LoadLibraryModel(C_DATA *data, vxw::ByteSource &source, const QString &path, bool jk);
} // namespace mdl
