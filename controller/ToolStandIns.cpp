// What the edit tools call of the select and create jobs and of the toolbox before those are
// merged: the smallest behaviour that keeps the edit tools whole. Each goes when its owner's
// version arrives.

#include "controller/C_CTRL.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"

#include <algorithm>

void C_CTRL::SelectCubesInScreenRect(int groupId, int x0, int y0, int x1, int y1)
{
    m_selRect[0] = x0, m_selRect[1] = y0, m_selRect[2] = x1, m_selRect[3] = y1;
    if (!g_pView || !g_pView->m_vp3D || !g_pData)
        return;
    const int h = g_pView->m_vp3D->m_height;
    g_pView->UpdateFrustumPlanes(std::min(x0, x1), std::max(x0, x1), h - std::max(y0, y1),
                                 h - std::min(y0, y1));
    g_pData->ClearGroupSelection(groupId);
    g_pData->SelectCubesInRegion(groupId);
}

// TODO: the select job's commit of a pending move.
void C_CTRL::CommitPendingMove(int) {}

// TODO: the select job's move of the picked group.
void C_CTRL::MovePickedGroupTo(const int32_t *, int) {}
