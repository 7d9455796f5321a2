// The text model's group: the text panel's accept and a change of the text plane turn the side
// panel's text picture into the group that follows the pointer in the create job.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "dialogs/modelingJob.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/primitives/CrossSection.h"
#include "view/ViewHost.h"

#include <QImage>

bool C_VIEW::TextSeenFromBehind(int plane) const
{
    // The side is the one the slice plane faces (SlicePlaneTowardCamera), so the text and its
    // plane always agree, also with the eye between the split cell s and its world position.
    const int face = SlicePlaneTowardCamera(plane, nullptr);
    const bool lowSide = face == 1 || face == 4 || face == 0;
    // Columns run along +y on an X plane, along -x on a Y plane (seen from +y), along +x on
    // the floor: from the low side of x or z, or the high side of y, they run backwards.
    return plane == 1 ? face == 3 : lowSide;
}

C_GROUP *C_VIEW::MakeTextGroup(int plane)
{
    if (!g_pCtrl || !g_pData || !g_modelingJob || !g_pCtrl->m_textAttached)
        return nullptr;
    const STBRUSH brush = BrushOfSprite(g_pData->FindSpriteByName(QStringLiteral("Me")));
    const uint8_t rgb[3] = {brush.m_r, brush.m_g, brush.m_b};
    C_GROUP *text = g_pData->CreateTextGroup(g_modelingJob->TextImage().toImage(), plane, rgb,
                                             TextSeenFromBehind(plane), m_pCursorGroup);
    if (!text)
        return nullptr;
    m_pCursorGroup = text;
    m_pCursorGroupList = {text};
    m_cursorGroupOffsets = {STCURSOROFFSET()};
    return text;
}

void C_VIEW::slotCreateTextModel()
{
    if (g_modelingJob)
        g_modelingJob->RenderTextPreview();
    MakeTextGroup(GetViewHost()->FontPlaneID());
    if (g_pCtrl) {
        g_pCtrl->SetCurrentJob(3);
        g_pCtrl->m_currentDefaultModel = 10;
    }
}
