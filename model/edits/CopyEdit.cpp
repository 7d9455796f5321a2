// The Copy commit: a new group with the copied cubes, handed to the paste job.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"

namespace {

void EndWithoutCopy()
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    s->m_viewPasteFlag = 0;
    s->m_pasteFlag = 0;
    g_editHost->ClearStlExtent(4);
    s->m_drawingPlanePick = 0;
    g_editHost->SetCurrentJob(0);
}

// Which cubes of the source the copy takes.
bool Takes(const STCUBE &c, int selectMode)
{
    if (selectMode == 1) {
        int level = 1;
        if (!g_modelHost->LegoSliceMode(&level))
            return true;
        return c.m_xlatZ32 == (level - 1) * g_blockRes + g_halfBlockRes;
    }
    return (c.m_flag & CUBE_SELECTED) != 0;
}

} // namespace

void C_DATA::CopySelectionToNewGroup(C_GROUP *group)
{
    STEDITJOBSTATE *s = g_editHost->JobState();
    const int mode = s->m_selectMode;
    const bool whole = mode == 1 && !m_selectedGroupIDList.isEmpty();
    const bool part = mode >= 2 && mode <= 4;
    int n = 0;
    if (group && (whole || part)) {
        const STCUBE *c = group->Cubes();
        for (int i = 0; i < group->CubeCount(); ++i)
            if (Takes(c[i], mode))
                ++n;
    }
    if (n == 0) {
        EndWithoutCopy();
        return;
    }

    const QString name = MakeUniqueGroupName(0, QString());
    C_GROUP *copy = CreateGroup(0, name, QString());
    STSEGMENT *run = copy ? g_CUBE.Alloc(n, copy->m_groupID) : nullptr;
    if (!run) {
        // The pool refused the records: no half-made group is left behind.
        if (copy)
            DeleteGroup(copy->m_groupID, 0);
        ShowOutOfMemoryForCubes();
        EndWithoutCopy();
        return;
    }
    copy->m_cubeTbl = run;
    STCUBE *src = group->Cubes();
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    int written = 0;
    for (int i = 0; i < group->CubeCount() && written < n; ++i) {
        if (!Takes(src[i], mode))
            continue;
        STCUBE c = src[i];
        c.m_flag &= uint8_t(~CUBE_SELECTED);
        c.m_groupID = int16_t(copy->m_groupID);
        out[written++] = c;
        if (part)
            src[i].m_flag &= uint8_t(~CUBE_SELECTED);
    }
    run->m_count = written;
    run->m_drawCount = written;

    PlaceGroupAtOrigin(copy);
    RebuildGroup(copy);
    // The copy follows the pointer until it is dropped: picks pass through it meanwhile.
    copy->m_hidden = 1;
    s->m_jobGroup = copy;
    s->m_viewPasteFlag = 1;
    s->m_pasteFlag = 1;
    g_editHost->SetCurrentJob(24);
    s->m_defaultModel = 11;
    g_editHost->ClearStlExtent(4);
    s->m_drawingPlanePick = 0;
}
