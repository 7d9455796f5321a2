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

#include <cmath>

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

// Far from everything read before: the group is dropped (a stray cube far off would make
// the workspace's box useless). Keeps a running box of the groups kept. A group that lies,
// even partly, within the workspace its file was saved in or within this one is the user's
// own work and always stays; the rule is for what lies beyond both, which only damage makes.
struct FarRule {
    bool any = false;
    double box[6] = {};
    double centre[3] = {};
    double radius = 0;
    // The workspaces a group may lie in, in this workspace's world units (x, y, z low and
    // high); the file's own only when its header states a workspace the program can make.
    double workspaces[2][6] = {};
    int nofWorkspaces = 0;

    explicit FarRule(const vxw::Header &file)
    {
        AddWorkspace(g_workspaceHalfX, g_workspaceHalfY, g_workspaceHeight, 1.0);
        if (file.halfX > 0 && file.halfY > 0 && file.height > 0 && file.blockRes > 0 &&
            !WorkspaceTooLarge(file.halfX, file.halfY, file.height, file.blockRes))
            AddWorkspace(file.halfX, file.halfY, file.height, double(g_blockRes) / file.blockRes);
    }
    // Blocks stand up to twice the stated height, as the grid lets them.
    void AddWorkspace(int32_t halfX, int32_t halfY, int32_t height, double scale)
    {
        double *w = workspaces[nofWorkspaces++];
        const double b[6] = {-double(halfX), double(halfX), -double(halfY), double(halfY), 0, 2.0 * height};
        for (int i = 0; i < 6; ++i)
            w[i] = b[i] * scale;
    }
    // b holds the blocks' centres; the blocks reach half a block beyond them.
    bool WithinAWorkspace(const double b[6]) const
    {
        const double h = g_halfBlockRes;
        for (int k = 0; k < nofWorkspaces; ++k) {
            const double *w = workspaces[k];
            bool overlaps = true;
            for (int i = 0; i < 3; ++i)
                overlaps = overlaps && b[2 * i] - h < w[2 * i + 1] && b[2 * i + 1] + h > w[2 * i];
            if (overlaps)
                return true;
        }
        return false;
    }

    static void Middle(const double b[6], double c[3])
    {
        for (int i = 0; i < 3; ++i)
            c[i] = (b[2 * i] + b[2 * i + 1]) / 2;
    }
    static double Diagonal(const double b[6])
    {
        return std::sqrt((b[1] - b[0]) * (b[1] - b[0]) + (b[3] - b[2]) * (b[3] - b[2]) +
                         (b[5] - b[4]) * (b[5] - b[4]));
    }

    // Answers true when the group stays.
    bool Keep(const C_GROUP *g)
    {
        const double b[6] = {double(g->m_xmin), double(g->m_xmax), double(g->m_ymin),
                             double(g->m_ymax), double(g->m_zmin), double(g->m_zmax)};
        double c[3];
        Middle(b, c);
        const double r = Diagonal(b) / 2;
        if (!any) {
            any = true;
            std::copy(b, b + 6, box);
            std::copy(c, c + 3, centre);
            radius = 0;
            return true;
        }
        const double d =
            std::sqrt((c[0] - centre[0]) * (c[0] - centre[0]) + (c[1] - centre[1]) * (c[1] - centre[1]) +
                      (c[2] - centre[2]) * (c[2] - centre[2])) /
            4;
        if (g->CubeCount() > 1 && d > 50 * (r + radius) && !WithinAWorkspace(b))
            return false;
        for (int i = 0; i < 3; ++i) {
            box[2 * i] = std::min(box[2 * i], b[2 * i]);
            box[2 * i + 1] = std::max(box[2 * i + 1], b[2 * i + 1]);
        }
        Middle(box, centre);
        radius = Diagonal(box) / 4;
        return true;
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
    // Every group is in: now the rebuilds and the far-group rule, which takes a far group
    // back as the load's own (the groups kept before it stay in the merge's selection). The
    // program's own snapshots (undo, redo, the crash restore, the export's return) hold what
    // the user made, wherever it lies: they keep every group.
    const bool ownSnapshot = data->m_restoringAfterExport != 0;
    FarRule far(layout.header);
    int farRemoved = 0;
    for (C_GROUP *g : loaded) {
        g->m_fileName = path;
        bool removed = false;
        data->RebuildGroup(g, &removed);
        if (removed)
            break; // the intro model's build took the workspace over
        if (!ownSnapshot && !far.Keep(g)) {
            data->DiscardNewGroup(g->m_groupID);
            ++farRemoved;
            continue;
        }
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
    if (farRemoved > 0)
        Show(PickLanguage(QString::fromUtf8(kMsgFarGroupsRemoved)).arg(farRemoved));
    return kReadLoaded;
}
