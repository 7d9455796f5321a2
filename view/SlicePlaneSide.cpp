// Which side of the active slice plane faces the camera. One rule serves the face the view
// reports, the text plane and the pen plane: the eye is on the low side of slice s when its
// coordinate lies below s blocks.

#include "view/C_VIEW.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "model/ModelGlobals.h"

int C_VIEW::SlicePlaneTowardCamera(int axis, double plane[4]) const
{
    if (axis < 0 || axis > 2 || !m_vp3D)
        return -1;
    const double r = g_blockRes, h = g_halfBlockRes;
    const double s = axis == 0 ? m_splitXmin : axis == 1 ? m_splitYmin : m_splitZmin;
    const bool low = m_vp3D->m_eyePoint[axis] < s * r;
    // The plane on the eye's side: x (y) = s r or (s + 1) r, z = s r - h or s r + h.
    double at = low ? s * r : (s + 1) * r;
    if (axis == 2)
        at = low ? s * r - h : s * r + h;
    if (plane) {
        plane[0] = plane[1] = plane[2] = 0;
        plane[axis] = low ? -1 : 1;
        plane[3] = low ? at : -at;
    }
    static const int kFace[3][2] = {{2, 1}, {3, 4}, {5, 0}}; // {high side, low side}
    return kFace[axis][low ? 1 : 0];
}

int C_VIEW::SliceFaceTowardCamera() const
{
    const Kivo3D *w = qobject_cast<const Kivo3D *>(g_parentWgt);
    return SlicePlaneTowardCamera(w ? w->m_fontPlaneID : 2, nullptr);
}
