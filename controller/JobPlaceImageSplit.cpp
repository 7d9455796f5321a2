// Job 18: the picture to be split into blocks lies on the floor. First its crop rectangle's
// edges are dragged; later a click picks the colour the split removes.

#include "controller/C_CTRL.h"
#include "controller/Picking.h"
#include "controller/PlacementMath.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

namespace {

void Hover(C_CTRL *c, int x, int y)
{
    g_pView->m_imageSplitHoverEdge = c->PickImageSplitEdge(x, y, g_pView->m_imageSplitGroundPoint);
    g_pView->m_imageSplitHeldEdge = -1;
}

// The picture's rectangle, made explicit before an edge moves.
double *CropRect()
{
    double *rect = g_pView->m_imageSplitRect;
    if (!(rect[1] > rect[0] || rect[3] > rect[2])) {
        rect[0] = -g_pView->m_imageSplitSize[0] / 2, rect[1] = g_pView->m_imageSplitSize[0] / 2;
        rect[2] = -g_pView->m_imageSplitSize[1] / 2, rect[3] = g_pView->m_imageSplitSize[1] / 2;
    }
    return rect;
}

// The colour of the "IMAGE_SPLIT" block under the pointer becomes the colour to remove. The
// group may come from a file and hold fewer blocks than its box: the index is checked.
void PickKeyColour(qzViewport *vp, int x, int y)
{
    const double plane[4] = {0.01, 0.01, 1, 0};
    double p[3];
    int32_t cell[3];
    if (!CastPointerOntoPlane(vp, x, y, plane, p))
        return;
    C_CTRL::SnapToCellCenter(p, p);
    const C_GROUP *g = g_pData->FindGroupByName(QStringLiteral("IMAGE_SPLIT"));
    if (!g || !RoundToGridPoint(p, cell) || g_blockRes <= 0)
        return;
    const int64_t col = (int64_t(cell[0]) - g->m_xmin) / g_blockRes,
                  row = (int64_t(cell[1]) - g->m_ymin) / g_blockRes;
    g_pView->m_imageSplitPickCell[0] = int32_t(col), g_pView->m_imageSplitPickCell[1] = int32_t(row);
    if (col < 0 || row < 0 || col >= g->m_sizeX || row >= g->m_sizeY)
        return;
    const int64_t index = col + row * int64_t(g->m_sizeX);
    if (index >= g->CubeCount())
        return;
    const STCUBE &c = g->Cubes()[index];
    g_pView->m_imageKeyColor[0] = c.m_r, g_pView->m_imageKeyColor[1] = c.m_g;
    g_pView->m_imageKeyColor[2] = c.m_b;
}

void Press(C_CTRL *c, qzViewport *vp, int x, int y)
{
    if (g_imageSplitStep == 0) {
        Hover(c, x, y);
        if (g_pView->m_imageSplitHoverEdge >= 0) {
            g_pView->m_imageSplitHeldEdge = g_pView->m_imageSplitHoverEdge;
            return;
        }
        c->m_pDragCube = nullptr;
        c->HandOverToViewJob(1, x, y);
        g_pData->m_selectedGroupIDList.clear();
    } else if (g_imageSplitStep == 2 && vp) {
        PickKeyColour(vp, x, y);
    }
}

void Drag(C_CTRL *c, qzViewport *vp, int x, int y)
{
    const int edge = g_pView->m_imageSplitHeldEdge;
    if (edge < 0) {
        c->m_pDragCube = nullptr;
        c->SetCurrentJob(1);
        C_CTRL::JobPanView(c, vp, 2, x, y, nullptr);
        g_pData->m_selectedGroupIDList.clear();
        return;
    }
    double *rect = CropRect();
    c->PickImageSplitEdge(x, y, g_pView->m_imageSplitGroundPoint);
    rect[edge] = g_pView->m_imageSplitGroundPoint[edge < 2 ? 0 : 1];
}

} // namespace

QString C_CTRL::JobPlaceImageSplit(C_CTRL *c, qzViewport *vp, int event, int x, int y, void *)
{
    if (!g_pView || !g_pData)
        return QStringLiteral("Ok:");
    switch (event) {
    case 0:
        Hover(c, x, y);
        break;
    case 1:
        Press(c, vp, x, y);
        break;
    case 2:
        if (g_imageSplitStep == 0)
            Drag(c, vp, x, y);
        break;
    case 3:
        g_pView->m_imageSplitHoverEdge = -1;
        g_pView->m_imageSplitHeldEdge = -1;
        break;
    case 7:
        c->HandOverToViewJob(7, x, y);
        break;
    default:
        break;
    }
    return QStringLiteral("Ok:");
}
