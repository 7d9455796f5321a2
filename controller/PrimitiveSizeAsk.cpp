// The primitives' size dialogs and the hand-over of a built primitive to the placing job
// (job 3), which shows the new group at the pointer until it is dropped.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "controller/C_CTRL.h"
#include "dialogs/ModelTypeDialog.h"
#include "glview/MessageBox.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/primitives/Primitives.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"

#include <QCursor>
#include <cmath>

namespace {

// These are the model types handled here, 2 to 7; minus kCube they index the saved sizes, so the
// cube is row 0 and the torus row 5.
enum { kCube = 2, kSphere, kCylinder, kPyramid, kCone, kTorus };

// The saved sizes of a primitive: the main window's, or (without one) the starting sizes
// kept here for the rest of the run.
int *SavedSizes(int modelType)
{
    // The returned pointer is written back by AskAndBuild, so the next dialog opens on the last
    // accepted sizes.
    if (Kivo3D *w = qobject_cast<Kivo3D *>(g_parentWgt))
        return w->PrimitiveSizes(modelType);
    // Each row holds four ints in the order x, y, z, h. Being static, the sizes written through
    // the pointer last for the run.
    static int fallback[6][4] = {{21, 21, 21, 7}, {21, 21, 21, 7}, {21, 21, 21, 7},
                                 {21, 21, 21, 7}, {21, 21, 21, 7}, {21, 21, 7, 7}};
    return fallback[modelType - kCube];
}

QString HandOver(C_CTRL *ctrl, const STPRIMITIVE &built)
{
    // Without a built group the job and the view's cursor group stay as they were; the text is
    // returned either way.
    if (built.m_group) {
        ctrl->SetCurrentJob(3);
        if (g_pView)
            g_pView->m_pCursorGroup = built.m_group;
    }
    return built.m_text;
}

void AskAndBuild(C_CTRL *ctrl, int modelType, const STBRUSH &brush)
{
    int *saved = SavedSizes(modelType);
    ModelTypeDialog dialog(g_parentWgt, modelType);
    dialog.SetSizes(saved[0], saved[1], saved[2], saved[3]);
    if (dialog.exec() != QDialog::Accepted) {
        // A cancel leaves the saved sizes unchanged.
        ctrl->CancelPendingCreation();
        return;
    }
    // The sizes are stored before building, so they are kept even when the build answers with an
    // error.
    saved[0] = dialog.GetSizeX();
    saved[1] = dialog.GetSizeY();
    saved[2] = dialog.GetSizeZ();
    saved[3] = dialog.GetSizeH();
    const int x = saved[0], y = saved[1], z = saved[2], h = saved[3];
    QString answer;
    switch (modelType) {
    case kCube:
        answer = ctrl->BuildCube(x, y, z, brush);
        break;
    case kSphere:
        answer = ctrl->BuildSphere(x, y, z, brush);
        break;
    case kCylinder:
        answer = ctrl->BuildCylinder(x, y, z, brush);
        break;
    case kPyramid:
        answer = ctrl->BuildPyramid(x, y, z, brush);
        break;
    case kCone:
        answer = ctrl->BuildCone(x, y, z, brush);
        break;
    // Any type not listed above builds a torus, which takes h before z.
    default:
        answer = ctrl->BuildTorus(x, y, h, z, brush);
        break;
    }
    // An answer not starting with "ER" ends here. Otherwise the view's cursor group, if there is
    // one, is deleted, the placing position is recomputed from the pointer, and the answer is
    // shown in the UI language.
    if (!answer.startsWith(QLatin1String("ER")))
        return;
    if (g_pView && g_pView->m_pCursorGroup && g_pData)
        g_pData->DeleteGroup(g_pView->m_pCursorGroup->m_groupID, 0);
    ctrl->PlaceNewModelAtCursor();
    ShowMessageBox(PickLanguage(answer), g_uiLanguage, 0, QString());
}

} // namespace

void C_CTRL::AskCubeSize(const STBRUSH &brush)
{
    AskAndBuild(this, kCube, brush);
}
void C_CTRL::AskSphereSize(const STBRUSH &brush)
{
    AskAndBuild(this, kSphere, brush);
}
void C_CTRL::AskCylinderSize(const STBRUSH &brush)
{
    AskAndBuild(this, kCylinder, brush);
}
void C_CTRL::AskPyramidSize(const STBRUSH &brush)
{
    AskAndBuild(this, kPyramid, brush);
}
void C_CTRL::AskConeSize(const STBRUSH &brush)
{
    AskAndBuild(this, kCone, brush);
}
void C_CTRL::AskTorusSize(const STBRUSH &brush)
{
    AskAndBuild(this, kTorus, brush);
}

// Each Build method builds into g_pData with the free function of the same name, and HandOver
// starts job 3 when a group comes back.
QString C_CTRL::BuildCube(int x, int y, int z, const STBRUSH &brush)
{
    return HandOver(this, ::BuildCube(g_pData, x, y, z, brush));
}
QString C_CTRL::BuildSphere(int x, int y, int z, const STBRUSH &brush)
{
    return HandOver(this, ::BuildSphere(g_pData, x, y, z, brush));
}
QString C_CTRL::BuildCylinder(int x, int y, int z, const STBRUSH &brush)
{
    return HandOver(this, ::BuildCylinder(g_pData, x, y, z, brush));
}
QString C_CTRL::BuildPyramid(int x, int y, int z, const STBRUSH &brush)
{
    return HandOver(this, ::BuildPyramid(g_pData, x, y, z, brush));
}
QString C_CTRL::BuildCone(int x, int y, int z, const STBRUSH &brush)
{
    return HandOver(this, ::BuildCone(g_pData, x, y, z, brush));
}
QString C_CTRL::BuildTorus(int x, int y, int h, int z, const STBRUSH &brush)
{
    return HandOver(this, ::BuildTorus(g_pData, x, y, h, z, brush));
}

void C_CTRL::PlaceNewModelAtCursor()
{
    qzViewport *vp = g_pView ? g_pView->m_vp3D : nullptr;
    if (!vp || !g_mainGLWidget)
        return;
    // The desktop position of the pointer, mapped into the view the camera belongs to.
    const QPoint p = g_mainGLWidget->mapFromGlobal(QCursor::pos());
    // The view's y is flipped because Qt counts it from the top, so a pointer at y 100 in a
    // 600-high view is passed as 500.
    vp->SetPickPlane(0, 0, 1, 0);
    double hit[3] = {0, 0, 0};
    if (!vp->ScreenToPlane(p.x(), vp->m_height - p.y(), hit))
        return;
    // This raises the hit by half a block, for example 10 with a block resolution of 20.
    hit[2] += g_blockRes / 2;
    // A coordinate that is not finite or exceeds 2e9 drops the whole result, which keeps the
    // int32_t conversions in range. Any early return leaves m_current3DPos and the translation as
    // they were.
    for (double v : hit)
        if (!std::isfinite(v) || std::fabs(v) > 2.0e9)
            return;
    for (int a = 0; a < 3; ++a)
        m_current3DPos[a] = hit[a];
    m_stlXlatX = int32_t(hit[0]);
    m_stlXlatY = int32_t(hit[1]);
    m_stlXlatZ = int32_t(hit[2]);
}
