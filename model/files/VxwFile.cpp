#include "model/files/VxwFile.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileHost.h"
#include "model/files/FileMessages.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFormat.h"
#include "platform/AppPaths.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The save of the thumbnail route waiting for its picture.
struct PendingSave {
    bool armed = false;
    bool selectedOnly = false; // SaveSelectedGroups: one group, the workspace stays changed
    int selectedId = -1;
    QString target;
};
PendingSave s_pending;
QString s_rememberedTarget;

uint32_t MagicForMode()
{
    if (!g_legoMode)
        return vxw::kMagicCube;
    switch (g_legoKind) {
    case 0:
        return vxw::kMagicOriginal;
    case 1:
        return vxw::kMagicMixed;
    case 2:
        return vxw::kMagicNano;
    case 4:
        return vxw::kMagicBoard;
    default: // the custom brick kind has no magic of its own; its files open as cube files
        return vxw::kMagicCube;
    }
}

vxw::Header HeaderFor(int32_t nofCubes, int32_t nofGroups)
{
    vxw::Header h;
    h.magic = MagicForMode();
    h.halfX = g_workspaceHalfX;
    h.halfY = g_workspaceHalfY;
    h.height = g_workspaceHeight;
    h.blockRes = g_blockRes;
    h.nofCubes = nofCubes;
    h.nofGroups = nofGroups;
    return h;
}

int32_t CubesInUse()
{
    return g_CUBE.m_used + g_CUBE.UngroupedSegment()->m_count;
}

// The header of a file of the whole workspace, or of one group alone, as they are now.
vxw::Header WorkspaceHeader()
{
    return HeaderFor(CubesInUse(), int32_t(gc_groupList.size()));
}
vxw::Header GroupHeader(const C_GROUP *g)
{
    return HeaderFor(g->CubeCount(), 1);
}

// What a group's chunk is made of: its head and its run's records (all of them, or the live
// ones while the Delete tool writes its snapshot). records is null for a group that writes
// no chunk.
struct GroupChunkPieces {
    QByteArray head;
    const char *records = nullptr;
    int64_t recordBytes = 0;

    explicit GroupChunkPieces(const C_GROUP *group)
    {
        const STSEGMENT *run = group->m_cubeTbl;
        const int32_t count = !run ? 0 : g_snapshotLiveOnly ? run->m_drawCount : run->m_count;
        if (count <= 0 || !run->m_cubeBuffLink)
            return;
        const bool ungrouped = group->m_groupID == -1;
        const QString name = ungrouped ? QStringLiteral("UNGROUP") : group->m_groupName;
        const QString parent = ungrouped ? QString() : group->m_parentName;
        head = vxw::BuildGroupChunkHead(name, parent, run->m_groupID, count);
        records = static_cast<const char *>(run->m_cubeBuffLink);
        recordBytes = int64_t(count) * vxw::kRecordSize;
    }
};

bool WriteFile(const QString &target, const vxw::Header &header, const QList<C_GROUP *> &groups,
               const QByteArray *thumbnail)
{
    platform::SafeFileWriter file(target);
    if (!file.Open()) {
        g_modelHost->LogMessage(file.ErrorString());
        return false;
    }
    file.Write(vxw::BuildHeader(header));
    uint8_t picturePending = 0;
    if (thumbnail) {
        file.Write(vxw::BuildThumbnailHead());
        file.Write(*thumbnail);
        picturePending = 1;
    }
    for (C_GROUP *g : groups)
        WriteGroupChunk(file, g, &picturePending);
    if (!file.Commit()) {
        g_modelHost->LogMessage(file.ErrorString());
        return false;
    }
    return true;
}

C_GROUP *SelectedGroupWithCubes(C_DATA *data)
{
    const int id = g_modelHost->SelectedGroupID();
    if (id == -1)
        return nullptr;
    C_GROUP *g = data->FindGroupById(id);
    return g && g->CubeCount() > 0 ? g : nullptr;
}

SaveResult Save(const QString &target, uint8_t direct, const vxw::Header &header,
                const QList<C_GROUP *> &groups, int selectedId = -1)
{
    if (direct)
        return WriteFile(target, header, groups, nullptr) ? SaveResult::Saved : SaveResult::Failed;
    // The file is written when the next frame's capture hands over the thumbnail; until
    // then nothing is created in the target folder. Its header is made then too, from the
    // groups it writes: an Undo or Redo in between changes them.
    s_pending.armed = true;
    s_pending.selectedOnly = selectedId != -1;
    s_pending.selectedId = selectedId;
    s_pending.target = target;
    g_fileHost->RequestThumbnailCapture();
    return SaveResult::Pending;
}

// The 65,536 thumbnail bytes of a captured picture (rows bottom-up): mirrored, scaled to
// 128 x 128, fully transparent pixels made opaque white.
QByteArray ThumbnailBytes(C_DATA *data, const QImage &picture)
{
    const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32)
                              .mirrored(false, true)
                              .scaled(vxw::kThumbnailSide, vxw::kThumbnailSide, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
    if (data->m_thumbScratchSize < vxw::kThumbnailBytes) {
        delete[] data->m_thumbScratch;
        data->m_thumbScratch = new uint8_t[vxw::kThumbnailBytes];
        data->m_thumbScratchSize = vxw::kThumbnailBytes;
    }
    uint8_t *out = data->m_thumbScratch;
    for (int y = 0; y < vxw::kThumbnailSide; ++y)
        std::memcpy(out + y * vxw::kThumbnailSide * 4, scaled.constScanLine(y), vxw::kThumbnailSide * 4);
    for (int i = 0; i < vxw::kThumbnailBytes; i += 4) {
        if (out[i + 3] == 0)
            std::memset(out + i, 0xFF, 4);
    }
    return QByteArray(reinterpret_cast<const char *>(out), vxw::kThumbnailBytes);
}

} // namespace

SaveResult SaveWorkspaceFile(C_DATA *, const QString &target, uint8_t direct)
{
    s_rememberedTarget = target;
    if (CubesInUse() == 0)
        return SaveResult::Nothing;
    return Save(target, direct, WorkspaceHeader(), gc_groupList);
}

SaveResult SaveSelectedGroups(C_DATA *data, const QString &target, uint8_t direct)
{
    C_GROUP *g = SelectedGroupWithCubes(data);
    if (!g)
        return SaveResult::Nothing;
    s_rememberedTarget = target;
    return Save(target, direct, GroupHeader(g), QList<C_GROUP *>{g}, g->m_groupID);
}

bool WriteWorkspaceWithThumbnail(C_DATA *data, const QString &, const QImage &picture)
{
    if (!s_pending.armed)
        return false;
    const PendingSave pending = s_pending;
    s_pending = PendingSave();
    // A whole-workspace save writes every group even while one is selected; only a
    // selected-group save writes its group alone, and leaves the rest of the work unsaved.
    QList<C_GROUP *> groups = gc_groupList;
    vxw::Header header = WorkspaceHeader();
    if (pending.selectedOnly) {
        C_GROUP *selected = data->FindGroupById(pending.selectedId);
        if (!selected) {
            g_fileHost->SaveFinished(pending.target, false);
            return false;
        }
        groups = QList<C_GROUP *>{selected};
        header = GroupHeader(selected);
    }
    const QByteArray thumbnail = ThumbnailBytes(data, picture);
    const bool ok = WriteFile(pending.target, header, groups, &thumbnail);
    if (ok && !pending.selectedOnly)
        MarkWorkspaceSaved(data);
    g_fileHost->SaveFinished(pending.target, ok);
    return ok;
}

void CancelPendingSave()
{
    s_pending = PendingSave();
}

bool HasPendingSave()
{
    return s_pending.armed;
}

QString RememberedSaveTarget()
{
    return s_rememberedTarget;
}

bool WriteSnapshotFile(C_DATA *, const QString &path)
{
    return WriteFile(path, WorkspaceHeader(), gc_groupList, nullptr);
}

QString WriteGroupChunk(platform::SafeFileWriter &file, C_GROUP *group, uint8_t *picturePending)
{
    if (*picturePending && !g_fileHost->BackgroundPicturePath().isEmpty()) {
        WriteImageChunk(file);
        *picturePending = 0;
    }
    const GroupChunkPieces chunk(group);
    if (!chunk.records)
        return QStringLiteral("Ok;");
    file.Write(chunk.head);
    if (!file.Write(chunk.records, chunk.recordBytes))
        return QStringLiteral("ER: Write failed");
    return QStringLiteral("Ok:");
}

bool SnapshotFileMatches(C_DATA *, const QString &path)
{
    std::vector<GroupChunkPieces> chunks;
    int64_t size = vxw::kHeaderSize;
    for (const C_GROUP *g : gc_groupList) {
        chunks.emplace_back(g);
        size += chunks.back().head.size() + chunks.back().recordBytes;
    }
    // A file of another length differs without being read.
    QFile file(path);
    if (file.size() != size || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = vxw::BuildHeader(HeaderFor(0, int32_t(gc_groupList.size())));
    const QByteArray stored = file.read(vxw::kHeaderSize);
    // Bytes 20..23 count the pool's records in use, which no reader takes.
    if (stored.size() != vxw::kHeaderSize || stored.left(20) != header.left(20) ||
        stored.mid(24) != header.mid(24))
        return false;
    // Compares the next n bytes of the file with those at p, a piece at a time.
    QByteArray piece;
    auto same = [&file, &piece](const char *p, int64_t n) {
        const int64_t kPiece = 1 << 20;
        for (int64_t at = 0; at < n; at += kPiece) {
            const int64_t len = std::min(kPiece, n - at);
            piece = file.read(len);
            if (piece.size() != len || std::memcmp(piece.constData(), p + at, size_t(len)) != 0)
                return false;
        }
        return true;
    };
    for (const GroupChunkPieces &chunk : chunks) {
        if (chunk.records &&
            (!same(chunk.head.constData(), chunk.head.size()) || !same(chunk.records, chunk.recordBytes)))
            return false;
    }
    return file.atEnd();
}

bool WriteImageChunk(platform::SafeFileWriter &file)
{
    const QString path = g_fileHost->BackgroundPicturePath();
    const int kind = vxw::PictureKindFromPath(path);
    if (kind < 0)
        return false;
    QFile picture(path);
    // A picture chunk stores its lengths as int32.
    if (!picture.open(QIODevice::ReadOnly) || picture.size() > INT32_MAX - 64)
        return false;
    const QByteArray bytes = picture.readAll();
    if (bytes.size() != picture.size())
        return false;
    return file.Write(vxw::BuildPictureChunk(kind, bytes));
}

int ReadWorkspaceFile(C_DATA *data, const QString &path, uint8_t asNew)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kReadNotOpened;
    vxw::FileSource source(file);
    return ReadWorkspaceSource(data, source, path, asNew);
}

int ReadWorkspaceBytes(C_DATA *data, const QByteArray &bytes, const QString &path, uint8_t asNew)
{
    vxw::MemorySource source(bytes.constData(), bytes.size());
    return ReadWorkspaceSource(data, source, path, asNew);
}

bool ReadWorkspaceThumbnail(const QString &path, unsigned char *pixels)
{
    QFile file(path);
    char head[vxw::kHeaderSize + vxw::kChunkHeadSize];
    if (file.open(QIODevice::ReadOnly) && file.read(head, sizeof head) == qint64(sizeof head)) {
        const char *chunk = head + vxw::kHeaderSize;
        const uint32_t tag = vxw::LoadU32(chunk);
        const int32_t width = int32_t(vxw::LoadU32(chunk + 4));
        const int32_t height = int32_t(vxw::LoadU32(chunk + 8));
        const int32_t size = int32_t(vxw::LoadU32(chunk + 12));
        if (tag == vxw::kTagThumbnail && width == vxw::kThumbnailSide && height == vxw::kThumbnailSide &&
            size == vxw::kThumbnailBytes && file.read(reinterpret_cast<char *>(pixels), size) == size) {
            const int row = width * 4;
            QByteArray swap(row, '\0');
            for (int i = 0; i < height / 2; ++i) {
                unsigned char *a = pixels + i * row;
                unsigned char *b = pixels + (height - 1 - i) * row;
                std::memcpy(swap.data(), a, size_t(row));
                std::memcpy(a, b, size_t(row));
                std::memcpy(b, swap.constData(), size_t(row));
            }
            return true;
        }
    }
    const int defaultBytes = 256 * 256 * 4;
    std::memset(pixels, 0, defaultBytes);
    QFile picture(platform::ProgramFolder() + QStringLiteral("/Resources/KivoModel.bmp"));
    if (picture.open(QIODevice::ReadOnly) && picture.seek(54))
        picture.read(reinterpret_cast<char *>(pixels), defaultBytes);
    return false;
}
