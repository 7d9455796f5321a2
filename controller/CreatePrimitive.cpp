// The choice of a model for the create job (the colour buttons of the model menu), the cancel
// of a placement, and the plane the text and the pen are drawn on.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "controller/JobGlobals.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/primitives/CrossSection.h"
#include "view/C_VIEW.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <QSet>

namespace {

// The codes model[0] carries: kBlock is 1 and each next name is one more, so kLine is 8 and kText
// is 10, the 8 that the line's width and group code test.
enum { kBlock = 1, kCube, kSphere, kCylinder, kPyramid, kCone, kTorus, kLine, kPen, kText };

// The main window's font plane, or 2 when the parent widget is not a Kivo3D.
int FontPlane()
{
    if (Kivo3D *w = qobject_cast<Kivo3D *>(g_parentWgt))
        return w->m_fontPlaneID;
    return 2;
}

// Reached only for cube, sphere, cylinder, pyramid, cone and torus, so the default branch is the
// torus; each size dialog gets the brush of the sprite named "Me".
void AskPrimitive(C_CTRL *c, int type)
{
    const STBRUSH brush = BrushOfSprite(g_pData->FindSpriteByName(QStringLiteral("Me")));
    g_modelHost->ShowPaletteDialog(false);
    switch (type) {
    case kCube:
        c->AskCubeSize(brush);
        break;
    case kSphere:
        c->AskSphereSize(brush);
        break;
    case kCylinder:
        c->AskCylinderSize(brush);
        break;
    case kPyramid:
        c->AskPyramidSize(brush);
        break;
    case kCone:
        c->AskConeSize(brush);
        break;
    default:
        c->AskTorusSize(brush);
        break;
    }
}

} // namespace

// Answers true on every path; a null model, no data or a code outside 1 to 10 changes nothing.
bool C_CTRL::CreatePrimitiveByType(const int32_t *model)
{
    if (!model || !g_pData)
        return true;
    // A move still pending is committed with its undo step before the job switches to 3.
    if (g_dXlatOn)
        CommitPendingMove(1);
    const int type = model[0];
    if (type < kBlock || type > kText)
        return true;
    SetCurrentJob(3);
    m_currentDefaultModel = type;
    switch (type) {
    case kBlock:
        g_pData->ResetFaceBox(g_blockRes);
        g_pData->SelectGroup(-1, false);
        g_modelHost->ShowPaletteDialog(false);
        break;
    case kLine:
        g_pData->ResetFaceBox(g_blockRes);
        g_pData->m_lineWidth = 2.0;
        // The ungrouped run marks where a new stroke starts, at its present record count.
        if (STSEGMENT *run = g_CUBE.UngroupedSegment())
            run->m_strokeStart = run->m_count;
        g_modelHost->ShowPaletteDialog(false);
        break;
    case kPen:
        g_pData->ResetFaceBox(g_blockRes);
        if (g_pView)
            g_pView->m_splitGroupPlaneID = 2;
        g_pData->m_lineWidth = 2.0;
        // The drag point starts at the anchor, so the first hover works from a known cell.
        std::copy(m_anchor, m_anchor + 3, m_iDragGridPos);
        g_pData->SelectGroup(-1, false);
        break;
    case kText:
        if (g_modelingJob) {
            g_modelingJob->SetPanelType(0);
            g_modelingJob->SelectAxis(2);
        }
        if (g_modelingJob1)
            g_modelingJob1->SetPanelType(0);
        g_pData->m_lineWidth = 2.0;
        std::copy(m_anchor, m_anchor + 3, m_iDragGridPos);
        // Nothing follows the pointer until the text panel is accepted.
        m_textAttached = 0;
        if (g_pView)
            g_pView->slotCreateTextModel();
        g_modelHost->ShowPaletteDialog(false);
        break;
    default:
        AskPrimitive(this, type);
        break;
    }
    g_spoidOn = 0;
    return true;
}

void C_CTRL::CancelPendingCreation()
{
    // Only a chosen model has anything to cancel, but the solid menu item is reset in every case.
    if (m_currentDefaultModel != 0) {
        if (m_currentJob == 3 && g_pData && g_pView) {
            // Every group prepared for the placement (one per placement offset).
            QList<C_GROUP *> prepared = g_pView->m_pCursorGroupList;
            if (prepared.isEmpty() && g_pView->m_pCursorGroup)
                prepared << g_pView->m_pCursorGroup;
            ClearPlacement();
            // The set drops duplicate ids, so each group is deleted once; ids below zero, such as
            // the ungrouped group's -1, are never deleted.
            QSet<int> ids;
            for (C_GROUP *g : prepared)
                ids.insert(g->m_groupID);
            for (int id : ids)
                if (g_pData->FindGroupById(id) && id >= 0)
                    g_pData->DeleteGroup(id, 0);
            m_pDragCube = nullptr;
        }
        SetCurrentJob(0);
        m_currentDefaultModel = 0;
    }
    if (STMENUITEM *solid = FindMenuItem(MENU_MODEL_SOLID))
        solid->state = 0;
}

void C_CTRL::SetSplitAxis(int axis, int force)
{
    // A negative axis means the font plane: axis -1 with font plane 2 gives plane 2, which also
    // goes into m_dragPlane.
    const int plane = axis < 0 ? FontPlane() : axis;
    if (plane < 0 || plane > 2 || !g_pView)
        return;
    if (g_modelingJob)
        g_modelingJob->SelectAxis(plane);
    g_pView->SlicePlaneTowardCamera(plane, m_dragPlane);
    Kivo3D *w = qobject_cast<Kivo3D *>(g_parentWgt);
    // The text group is rebuilt only for text, and only when the plane changes or force is 1.
    if (m_currentDefaultModel == kText && w && (plane != w->m_fontPlaneID || force == 1)) {
        w->m_fontPlaneID = plane;
        g_pView->MakeTextGroup(plane);
    }
}
