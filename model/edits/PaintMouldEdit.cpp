// The Paint commit and the Mold tool's carve.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Refresh.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"

#include <QStringList>

namespace {

// Paints the selected cubes of the selected group and clears every selected bit. Answers the
// group's id when a cube was painted, else -2.
int PaintSelectedCubes(C_DATA &data)
{
    const int id = g_modelHost->SelectedGroupID();
    // Any negative selection is passed as -1; without a matching group nothing is painted and -2
    // is returned.
    C_GROUP *g = data.FindGroupById(id < 0 ? -1 : id);
    if (!g)
        return -2;
    STCUBE *c = g->Cubes();
    bool painted = false;
    for (int i = 0; i < g->CubeCount(); ++i) {
        if (c[i].m_flag & CUBE_SELECTED) {
            c[i].m_r = g_currentColor[0];
            c[i].m_g = g_currentColor[1];
            c[i].m_b = g_currentColor[2];
            painted = true;
        }
        // The bit is cleared on every cube, painted or not, so no selection outlives the commit.
        c[i].m_flag &= uint8_t(~CUBE_SELECTED);
    }
    return painted ? g->m_groupID : -2;
}

bool BoxesMeet(const C_GROUP *a, const C_GROUP *b)
{
    // The test is inclusive on all three axes, so boxes that only touch at a bound still meet.
    return a->m_xmin <= b->m_xmax && b->m_xmin <= a->m_xmax && a->m_ymin <= b->m_ymax &&
           b->m_ymin <= a->m_ymax && a->m_zmin <= b->m_zmax && b->m_zmin <= a->m_zmax;
}

} // namespace

void C_DATA::PaintSelection()
{
    const int id = PaintSelectedCubes(*this);
    if (id == -2)
        return;
    MarkOnlyGroupDirty(id);
    PushUndo(1, 29);
}

void C_DATA::PaintSelectionAndEndJob()
{
    const int id = PaintSelectedCubes(*this);
    // Unlike PaintSelection, this returns to job 0 even when nothing was painted.
    g_editHost->SetCurrentJob(0);
    if (id == -2)
        return;
    MarkOnlyGroupDirty(id);
    PushUndo(1, 29);
}

void C_DATA::SubtractGroupFromOthers(int id)
{
    // The flag stays false through the carve and any early return, and becomes true only at the
    // end.
    g_snapshotPending = false;
    if (id < 0)
        return;
    C_GROUP *carve = FindGroupById(id);
    if (!carve || carve->CubeCount() == 0)
        return;

    QStringList names;
    for (C_GROUP *g : gc_groupList) {
        // The box test skips groups that cannot overlap before any per-cube lookup.
        if (g == carve || g->CubeCount() == 0 || !BoxesMeet(g, carve))
            continue;
        STCUBE *c = g->Cubes();
        bool any = false;
        for (int i = 0; i < g->CubeCount(); ++i)
            if (carve->FindCubeAtPos(c[i].m_xlatX32, c[i].m_xlatY32, c[i].m_xlatZ32) >= 0) {
                c[i].m_flag |= CUBE_SELECTED;
                any = true;
            }
        if (any)
            names.append(g->m_groupName);
    }

    QList<int> touched;
    for (int k = names.size() - 1; k >= 0; --k) {
        C_GROUP *g = names[k] == QLatin1String("UNGROUP") ? GetUngroup() : FindGroupByName(names[k]);
        if (!g || g == carve)
            continue;
        const int gid = g->m_groupID;
        touched.append(gid);
        RemoveSelectedCubes(g);
        // An emptied group is deleted but its id stays in touched, and the next loop skips it when
        // the lookup fails.
        if (g->CubeCount() == 0)
            DeleteGroup(gid, 0);
    }
    for (int gid : touched) {
        C_GROUP *g = FindGroupById(gid);
        if (!g)
            continue;
        // Survivors are moved to the top and rebuilt only after every removal is done.
        MoveGroupSegmentsToTop(gid);
        RebuildGroup(g);
    }
    g_snapshotPending = true;
}
