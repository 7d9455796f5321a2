// The Scale tool: reduced copies made when the job starts, enlarged copies made at the commit.
//
// Reduction grid (scratch, at the start of g_arenaScratch): for factor f the group's box in
// cells of f x f x f, ceil(size / f) per axis, z outermost; four int32 per cell:
//   0 sum of R, 4 sum of G, 8 sum of B, 12 count of cubes (-1: empty cell)

#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"

#include <climits>

namespace {

const QString kUngroupName = QStringLiteral("UNGROUP");

// Whether the copy enlarged n times (MakeEnlargedCopy: the minimum corner kept, every cube n
// blocks a side) keeps every block where the reader keeps it.
bool EnlargementWithinReach(const C_GROUP *g, int n)
{
    const int64_t r = g_blockRes;
    const int64_t lo[3] = {g->m_xmin, g->m_ymin, g->m_zmin};
    const int64_t hi[3] = {lo[0] + (int64_t(g->m_xmax) - g->m_xmin) * n + (n - 1) * r,
                           lo[1] + (int64_t(g->m_ymax) - g->m_ymin) * n + (n - 1) * r,
                           lo[2] + (int64_t(g->m_zmax) - g->m_zmin) * n + (n - 1) * r};
    return BlocksWithinReach(lo, hi);
}

struct GridCell {
    int32_t r, g, b, count;
};

// Sizes the reduction grid of the group for factor f in the scratch. Answers null when the
// grid would not fit the scratch.
GridCell *PlaceReductionGrid(const C_GROUP *g, int f, int64_t dims[3])
{
    dims[0] = (int64_t(g->m_sizeX) + f - 1) / f;
    dims[1] = (int64_t(g->m_sizeY) + f - 1) / f;
    dims[2] = (int64_t(g->m_sizeZ) + f - 1) / f;
    if (dims[0] <= 0 || dims[1] <= 0 || dims[2] <= 0)
        return nullptr;
    const int64_t cells = dims[0] * dims[1] * dims[2];
    if (!g_arenaScratch || cells > g_arenaScratchSize / int64_t(sizeof(GridCell)))
        return nullptr;
    GridCell *grid = reinterpret_cast<GridCell *>(g_arenaScratch);
    for (int64_t i = 0; i < cells; ++i)
        grid[i] = GridCell{0, 0, 0, -1};
    return grid;
}

void DeleteByName(C_DATA &data, const QString &name)
{
    if (name.isEmpty() || name == kUngroupName)
        return;
    const int id = data.FindGroupIdByName(name);
    if (id >= 0)
        data.DeleteGroup(id, 1);
}

} // namespace

int C_DATA::MakeReducedCopy(C_GROUP *group, int kind, const QString &name)
{
    if (!group || group->CubeCount() == 0 || (kind != -2 && kind != -3))
        return -1;
    const int f = kind == -2 ? 2 : 3;
    int64_t dims[3];
    GridCell *grid = PlaceReductionGrid(group, f, dims);
    if (!grid)
        return -1;

    const int r = g_blockRes;
    const STCUBE *c = group->Cubes();
    for (int i = 0; i < group->CubeCount(); ++i) {
        const int64_t cx = (int64_t(c[i].m_xlatX32) - group->m_xmin) / r / f;
        const int64_t cy = (int64_t(c[i].m_xlatY32) - group->m_ymin) / r / f;
        const int64_t cz = (int64_t(c[i].m_xlatZ32) - group->m_zmin) / r / f;
        if (cx < 0 || cy < 0 || cz < 0 || cx >= dims[0] || cy >= dims[1] || cz >= dims[2])
            continue; // bounds older than the cubes: such a cube has no cell
        GridCell &cell = grid[(cz * dims[1] + cy) * dims[0] + cx];
        if (cell.count < 0)
            cell = GridCell{c[i].m_r, c[i].m_g, c[i].m_b, 1};
        else
            cell = GridCell{cell.r + c[i].m_r, cell.g + c[i].m_g, cell.b + c[i].m_b, cell.count + 1};
    }
    int64_t n = 0;
    const int64_t cells = dims[0] * dims[1] * dims[2];
    for (int64_t i = 0; i < cells; ++i)
        if (grid[i].count > 3)
            ++n;
    if (n == 0 || n > INT_MAX)
        return -1;

    C_GROUP *copy = CreateGroup(0, name, QString());
    if (!copy)
        return -1;
    if (!name.isEmpty())
        copy->m_groupName = name;
    // The copy's run is reserved with its final size, through the pool's room check.
    STSEGMENT *run = g_CUBE.Alloc(int(n), copy->m_groupID);
    if (!run) {
        DeleteGroup(copy->m_groupID, 0);
        ShowOutOfMemoryForCubes();
        return -1;
    }
    copy->m_cubeTbl = run;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    int written = 0;
    for (int64_t k = 0; k < dims[2]; ++k)
        for (int64_t j = 0; j < dims[1]; ++j)
            for (int64_t i = 0; i < dims[0]; ++i) {
                const GridCell &cell = grid[(k * dims[1] + j) * dims[0] + i];
                if (cell.count <= 3)
                    continue;
                STCUBE &o = out[written++];
                o = STCUBE{};
                o.m_xlatX32 = int32_t(group->m_xmin + i * r);
                o.m_xlatY32 = int32_t(group->m_ymin + j * r);
                o.m_xlatZ32 = int32_t(group->m_zmin + k * r);
                o.m_r = uint8_t(cell.r / cell.count);
                o.m_g = uint8_t(cell.g / cell.count);
                o.m_b = uint8_t(cell.b / cell.count);
                o.m_groupID = int16_t(copy->m_groupID);
            }
    run->m_count = written;
    run->m_drawCount = written;
    RebuildGroup(copy);
    return copy->m_groupID;
}

int C_DATA::MakeEnlargedCopy(C_GROUP *group, int n, const QString &name)
{
    if (!group || n < 1)
        return -1;
    const int64_t total = int64_t(n) * n * n * group->CubeCount();
    if (total <= 0 || total > INT_MAX)
        return -1;
    C_GROUP *copy = CreateGroup(0, name, QString());
    if (!copy)
        return -1;
    STSEGMENT *run = g_CUBE.Alloc(int(total), copy->m_groupID);
    if (!run) {
        // No room: the empty group is not left behind.
        DeleteGroup(copy->m_groupID, 0);
        return -1;
    }
    copy->m_cubeTbl = run;
    const int r = g_blockRes;
    const int32_t xmin = group->m_xmin, ymin = group->m_ymin, zmin = group->m_zmin;
    const STCUBE *src = group->Cubes();
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    int64_t written = 0;
    for (int i = 0; i < group->CubeCount(); ++i) {
        const STCUBE &s = src[i];
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                for (int l = 0; l < n; ++l) {
                    STCUBE o = s;
                    o.m_flag = 0;
                    o.m_xlatX32 = xmin + (s.m_xlatX32 - xmin) * n + l * r;
                    o.m_xlatY32 = ymin + (s.m_xlatY32 - ymin) * n + k * r;
                    o.m_xlatZ32 = zmin + (s.m_xlatZ32 - zmin) * n + j * r;
                    o.m_groupID = int16_t(copy->m_groupID);
                    out[written++] = o;
                }
    }
    run->m_count = int(written);
    run->m_drawCount = int(written);
    RebuildGroup(copy);
    return copy->m_groupID;
}

bool C_DATA::CanScaleSelection(int step)
{
    C_GROUP *g = FindGroupById(g_modelHost->SelectedGroupID());
    C_GROUP *u = GetUngroup();
    const int64_t c = int64_t(g && g->m_groupID >= 0 ? g->CubeCount() : 0) + (u ? u->CubeCount() : 0);
    const int64_t limit = int64_t(0.9 * g_CUBE.m_capacity);
    if (step == 3)
        return 8 * c <= limit;
    if (step == 4)
        return 27 * c <= limit;
    return true;
}

bool C_DATA::BeginScaleGroup()
{
    const int id = g_modelHost->SelectedGroupID();
    C_GROUP *g = id >= 0 ? FindGroupById(id) : nullptr;
    if (!g)
        return false;
    STEDITJOBSTATE *s = g_editHost->JobState();
    const QString halfName = MakeUniqueNameFromBase(g->m_groupName);
    QString thirdName = MakeUniqueNameFromBase(g->m_groupName);
    // Both names are drawn before either copy exists; they must differ, or the commit would
    // find the wrong copy by its name.
    for (int tries = 0; thirdName == halfName && tries < 100; ++tries)
        thirdName = MakeUniqueNameFromBase(g->m_groupName);
    s->m_scaleSourceName = g->m_groupName;
    const int half = MakeReducedCopy(g, -2, halfName);
    const int third = MakeReducedCopy(g, -3, thirdName);
    C_GROUP *hg = FindGroupById(half);
    C_GROUP *tg = FindGroupById(third);
    s->m_scaleHalfName = half >= 0 && hg ? hg->m_groupName : kUngroupName;
    s->m_scaleThirdName = third >= 0 && tg ? tg->m_groupName : kUngroupName;
    s->m_jobGroupName = g->m_groupName;
    s->m_zoomLevel = 2;
    g_editHost->ResetZoomText();
    for (int axis = 0; axis < 4; ++axis)
        SetModelingJobSlider(axis, 2, 0, 4, 1, 1);
    g_modelHost->UpdateDimensionText();
    g_zoomReady = 1;
    return true;
}

void C_DATA::ApplyGroupScale()
{
    if (m_selectedGroupIDList.isEmpty())
        return;
    STEDITJOBSTATE *s = g_editHost->JobState();
    const QString source = s->m_scaleSourceName;
    int step = s->m_zoomLevel;
    // A step whose reduced copy came out empty keeps the user's group as it is.
    if ((step == 0 && s->m_scaleThirdName == kUngroupName) ||
        (step == 1 && s->m_scaleHalfName == kUngroupName))
        step = 2;

    if (step == 0 || step == 1) {
        const QString keep = step == 0 ? s->m_scaleThirdName : s->m_scaleHalfName;
        DeleteByName(*this, step == 0 ? s->m_scaleHalfName : s->m_scaleThirdName);
        DeleteByName(*this, source);
        const int keptId = FindGroupIdByName(keep);
        SelectGroup(keptId, false);
        MarkOnlyGroupDirty(keptId);
        PushUndo(1, 56);
        s->m_jobGroupName = keep;
    } else if (step == 3 || step == 4) {
        DeleteByName(*this, s->m_scaleHalfName);
        DeleteByName(*this, s->m_scaleThirdName);
        C_GROUP *src = FindGroupByName(source);
        const QString name = MakeUniqueNameFromBase(source);
        const int n = step == 3 ? 2 : 3;
        const bool far = src && !EnlargementWithinReach(src, n);
        const int newId = src && !far ? MakeEnlargedCopy(src, n, name) : -1;
        C_GROUP *made = FindGroupById(newId);
        if (newId >= 0 && made) {
            s->m_jobGroupName = made->m_groupName;
            DeleteByName(*this, source);
            MarkOnlyGroupDirty(newId);
            PushUndo(1, 56);
        } else {
            // No room for the enlargement, or it would reach beyond the reader's range: the
            // source group stays.
            if (far)
                ShowMoveTooFar();
            else
                ShowCannotZoomMessage();
            SelectGroup(FindGroupIdByName(source), false);
            s->m_jobGroupName = source;
        }
    } else {
        DeleteByName(*this, s->m_scaleHalfName);
        DeleteByName(*this, s->m_scaleThirdName);
        SelectGroup(FindGroupIdByName(source), false);
        s->m_jobGroupName = source;
    }

    g_editHost->SetCurrentJob(0);
    s->m_pickIndex = -1;
    s->m_scaleGroupId = -1;
    g_zoomReady = 0;
    m_selectedGroupIDList.clear();
    SelectGroup(FindGroupIdByName(s->m_jobGroupName), false);
}
