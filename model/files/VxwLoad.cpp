// Building groups from a checked VXW file: the second half of ReadWorkspaceFile.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileHost.h"
#include "model/files/FileMessages.h"
#include "model/files/SettingFile.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/VxwFile.h"
#include "model/files/VxwFormat.h"
#include "platform/SafeFile.h"

#include <QDir>

namespace {

void Show(const QString &text)
{
    g_modelHost->ShowMessageBox(text, g_uiLanguage, 0, QString());
}
void Show(const char *joined)
{
    Show(PickLanguage(QString::fromUtf8(joined)));
}

// The LEGO check of the reader, in LEGO mode only. Answers false (message shown) to refuse.
bool PassesLegoCheck(C_DATA *data, uint32_t magic)
{
    if (!g_legoMode)
        return true;
    const bool mixedFile = magic == vxw::kMagicMixed;
    const char *refusal = nullptr;
    switch (g_legoKind) {
    case 0:
        refusal = mixedFile ? kMsgLegoOriginalRefuses : nullptr;
        break;
    case 1:
        refusal = !mixedFile && !data->m_restoringAfterExport ? kMsgLegoMixedRefuses : nullptr;
        break;
    case 2:
        refusal = mixedFile ? kMsgLegoNanoRefuses : nullptr;
        break;
    case 4:
        refusal = mixedFile ? kMsgLegoBoardRefuses : nullptr;
        break;
    default:
        break;
    }
    if (refusal)
        Show(refusal);
    return !refusal;
}

// What one load has changed so far, so that a failure can take it back. The groups it made
// never were the user's: taking them back leaves the selection and the job alone.
struct LoadUndo {
    QList<int> createdIds;
    int32_t ungroupedCountBefore = 0;
    bool touchedUngrouped = false;

    void Rollback(C_DATA *data) const
    {
        for (int id : createdIds)
            data->DiscardNewGroup(id);
        if (touchedUngrouped) {
            STSEGMENT *u = g_CUBE.UngroupedSegment();
            u->m_count = u->m_drawCount = ungroupedCountBefore;
            data->RebuildGroup(data->GetUngroup());
        }
    }
};

enum class ChunkFailure { None, NoId, NoRoom, Unreadable };

// One group chunk into the workspace. Answers the group, or null when no id or no room was
// left (the chunk's group is already taken back).
C_GROUP *TakeGroupChunk(C_DATA *data, vxw::ByteSource &source, const vxw::GroupChunk &chunk,
                        int32_t fileBlockRes, uint8_t asNew, LoadUndo *undo, int64_t *wild,
                        ChunkFailure *failure)
{
    *failure = ChunkFailure::NoRoom;
    vxw::RecordRules rules = RulesFor(fileBlockRes);
    C_GROUP *ungroup = data->GetUngroup();
    if (!asNew && chunk.id == -1 && ungroup && ungroup->CubeCount() == 0 && gc_groupList.size() == 1) {
        STSEGMENT *run = g_CUBE.Alloc(chunk.count, -1);
        if (!run)
            return nullptr;
        undo->touchedUngrouped = true;
        undo->ungroupedCountBefore = run->m_count;
        rules.groupId = -1;
        STCUBE *at = g_CUBE.UngroupedRecords() + run->m_count;
        const int32_t kept = vxw::ReadRecords(source, chunk, reinterpret_cast<char *>(at), rules, wild);
        if (kept < 0) {
            *failure = ChunkFailure::Unreadable;
            return nullptr;
        }
        run->m_count += kept;
        run->m_drawCount = run->m_count;
        return ungroup;
    }
    C_GROUP *g = data->CreateGroup(1, chunk.name, chunk.parentName);
    if (!g) {
        *failure = ChunkFailure::NoId;
        return nullptr;
    }
    undo->createdIds.append(g->m_groupID);
    g->m_loadedID = chunk.id;
    g->m_loadedName = chunk.name;
    if (chunk.parentName.isEmpty())
        g->m_parentID = -1;
    STSEGMENT *run = g_CUBE.Alloc(chunk.count, g->m_groupID);
    if (!run)
        return nullptr;
    rules.groupId = int16_t(g->m_groupID);
    const int32_t kept =
        vxw::ReadRecords(source, chunk, static_cast<char *>(run->m_cubeBuffLink), rules, wild);
    if (kept < 0) {
        *failure = ChunkFailure::Unreadable;
        return nullptr;
    }
    if (kept < chunk.count)
        run = g_CUBE.Alloc(kept, g->m_groupID); // shrinking always succeeds
    run->m_count = run->m_drawCount = kept;
    return g;
}

void TakePicture(vxw::ByteSource &source, const vxw::PictureChunk &picture)
{
    static const char *const names[] = {"_tmpImg_.bmp", "_tmpImg_.jpg", "_tmpImg_.png"};
    const QString folder = TempSaveFolder();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + QLatin1String(names[picture.kind]);
    QByteArray bytes(picture.length, Qt::Uninitialized);
    if (!source.ReadAt(picture.bytesAt, bytes.data(), picture.length) ||
        !platform::WriteFileAtomically(path, bytes)) {
        g_modelHost->LogMessage(QStringLiteral("cannot write %1").arg(path));
        return;
    }
    g_fileHost->SetBackgroundPictureFile(path);
}

void ShowSelectedGroupOnSliders(C_DATA *data)
{
    const int id = g_modelHost->SelectedGroupID();
    const C_GROUP *g = id >= 0 ? data->FindGroupById(id) : nullptr;
    if (!g)
        return;
    const int r = g_blockRes;
    data->SetModelingJobSlider(0, g->m_xmin / r, g_gridBounds[0] / r, g_gridBounds[1] / r, 1, 1);
    data->SetModelingJobSlider(1, g->m_ymin / r, g_gridBounds[2] / r, g_gridBounds[3] / r, 1, 1);
    data->SetModelingJobSlider(2, g->m_zmin / r, 0, 2 * (g_workspaceHeight / r), 1, 1);
}

} // namespace

vxw::RecordRules RulesFor(int32_t fileBlockRes)
{
    vxw::RecordRules rules;
    rules.fileBlockRes = fileBlockRes;
    rules.blockRes = g_blockRes;
    // A centre beyond what the program itself can make comes from damage and would blow up
    // the group's cell map.
    rules.limitX = rules.limitY = rules.limitZ = FarBlockLimit(g_blockRes);
    rules.setGroupId = true;
    return rules;
}

int ReadWorkspaceSource(C_DATA *data, vxw::ByteSource &source, const QString &path, uint8_t asNew)
{
    vxw::Layout layout;
    QString damage;
    if (!vxw::ParseLayout(source, &layout, &damage)) {
        g_modelHost->LogMessage(QStringLiteral("%1: damaged: %2").arg(path, damage));
        Show(kMsgFileDamaged);
        return kReadDamaged;
    }
    if (!PassesLegoCheck(data, layout.header.magic))
        return kReadRefusedLego;

    const bool merge = data->HasAnyCubes();
    LoadUndo undo;
    int64_t wild = 0;
    QList<C_GROUP *> loaded;
    for (const vxw::GroupChunk &chunk : layout.groups) {
        ChunkFailure failure = ChunkFailure::None;
        C_GROUP *g =
            TakeGroupChunk(data, source, chunk, layout.header.blockRes, asNew, &undo, &wild, &failure);
        if (!g) {
            undo.Rollback(data);
            if (failure == ChunkFailure::Unreadable) {
                g_modelHost->LogMessage(
                    QStringLiteral("%1: records at %2 cannot be read").arg(path).arg(chunk.recordsAt));
                Show(kMsgFileDamaged);
                return kReadDamaged;
            }
            Show(failure == ChunkFailure::NoId ? kMsgTooManyGroups : kMsgOutOfMemoryCubes);
            return kReadNoRoom;
        }
        loaded.append(g);
    }
    if (!data->CellIndexFits(loaded)) {
        undo.Rollback(data);
        Show(kMsgOutOfMemoryCubes);
        return kReadNoRoom;
    }
    // Nothing refuses the load any more: a merge now gives up the user's selection, which
    // the groups kept below become.
    if (merge)
        data->SelectGroup(-1, false);
    // Every group is in: now the rebuilds. What lies within the reader's range is kept
    // wherever it lies: the program's own tools, and the workspace size and block size settings,
    // put groups anywhere in that range.
    for (C_GROUP *g : loaded) {
        g->m_fileName = path;
        bool removed = false;
        data->RebuildGroup(g, &removed);
        if (removed)
            break; // the intro model's build took the workspace over
        if (merge)
            data->m_selectedGroupIDList.append(g->m_groupID);
    }
    for (const vxw::PictureChunk &picture : layout.pictures)
        TakePicture(source, picture);

    if (data->m_selectedGroupIDList.isEmpty())
        data->SelectGroup(-1, false);
    else
        data->SelectGroup(data->m_selectedGroupIDList.last(), false);
    ShowSelectedGroupOnSliders(data);

    const int droppedPictures = layout.droppedPictures + layout.droppedThumbnails;
    if (wild > 0 || droppedPictures > 0) {
        g_modelHost->LogMessage(QStringLiteral("%1: %2 blocks far outside the grid and %3 pictures left out")
                                    .arg(path)
                                    .arg(wild)
                                    .arg(droppedPictures));
        Show(PickLanguage(QString::fromUtf8(kMsgPartsLeftOut)).arg(wild).arg(droppedPictures));
    }
    return kReadLoaded;
}
