/*
 * Helpers the tool edits share: message boxes in the user's language through the model host, and
 * resets of a group's cube positions, selection bits or move state.
 */
#include "model/edits/EditSupport.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <climits>

void ShowOutOfMemoryForCubes()
{
    g_modelHost->ShowMessageBox(PickLanguage(QString::fromUtf8(kMsgOutOfMemoryCubes)), g_uiLanguage, 1,
                                QString());
}

void ShowCannotZoomMessage()
{
    const QString text = QString::fromUtf8("You can't zoom in to this size!|이 크기로는 확대할 수 없습니다!|"
                                           "你不能放大到这个尺寸。|このサイズでは拡大できません！");
    g_modelHost->ShowMessageBox(PickLanguage(text), g_uiLanguage, 0, QString());
}

void PlaceGroupAtOrigin(C_GROUP *group)
{
    if (!group)
        return;
    STCUBE *c = group->Cubes();
    const int n = group->CubeCount();
    if (!c || n <= 0)
        return;
    // The minimums start at INT32_MAX so the first cube sets them, and n > 0 means each minimum
    // comes from a real cube.
    int32_t xmin = INT32_MAX, ymin = INT32_MAX, zmin = INT32_MAX;
    for (int i = 0; i < n; ++i) {
        xmin = std::min(xmin, c[i].m_xlatX32);
        ymin = std::min(ymin, c[i].m_xlatY32);
        zmin = std::min(zmin, c[i].m_xlatZ32);
    }
    for (int i = 0; i < n; ++i) {
        c[i].m_xlatX32 -= xmin;
        c[i].m_xlatY32 -= ymin;
        // z is raised by g_halfBlockRes after the shift, so with zmin 96 and a half block of 8 a
        // cube at z 96 ends at 8.
        c[i].m_xlatZ32 = c[i].m_xlatZ32 - zmin + g_halfBlockRes;
    }
}

void ClearSelectedBits(C_GROUP *group)
{
    if (!group)
        return;
    STCUBE *c = group->Cubes();
    const int n = group->CubeCount();
    for (int i = 0; c && i < n; ++i)
        c[i].m_flag &= uint8_t(~CUBE_SELECTED);
}

void ResetAllGroupMoves()
{
    for (C_GROUP *g : gc_groupList) {
        g->UpdateBounds();
        g->m_moveOffsetX = g->m_moveOffsetY = g->m_moveOffsetZ = 0;
        // Integer division truncates, so bounds 0 and 5 give a centre of 2.
        g->m_centerX = (g->m_xmin + g->m_xmax) / 2;
        g->m_centerY = (g->m_ymin + g->m_ymax) / 2;
        g->m_centerZ = (g->m_zmin + g->m_zmax) / 2;
    }
}
