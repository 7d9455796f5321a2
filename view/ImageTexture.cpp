// Pictures as textures of the "Main" view: the workspace floor picture and the picture of the
// image split. The model declares the maker (C_DATA::SetImageTexture), but it needs the view's
// GL context, texture registry and camera, so it is defined here, on the GUI side.
//
// The registry takes 4-byte pixels B, G, R, A with the bottom row first (the order of the
// picture's BMP form); a 32-bit picture's scanlines already hold B, G, R, 255 in memory, so the
// rows are copied bottom-up. The registry answers a known name with its old texture: a picture
// replaces its predecessor by deleting the name first.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"

#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/ModelHost.h"
#include "view/C_VIEW.h"
#include "view/qz/qzCanvas.h"
#include "view/scene/SceneGlobals.h"

#include <QImage>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

const char kBackgroundTextureName[] = "__WorkspaceBkgndImage__";

namespace {

// The picture's rows bottom-up as B, G, R, 255; false when the memory cannot be had.
bool BottomUpPixels(const QImage &rgb32, std::vector<uint8_t> *out)
{
    const int w = rgb32.width(), h = rgb32.height();
    const size_t rowBytes = size_t(w) * 4;
    try {
        out->resize(rowBytes * size_t(h));
    } catch (const std::bad_alloc &) {
        return false;
    }
    for (int i = 0; i < h; ++i)
        std::memcpy(out->data() + size_t(i) * rowBytes, rgb32.constScanLine(h - 1 - i), rowBytes);
    return true;
}

// The 3DView camera straight above a rectangle of w x h world units centred on (cx, cy), far
// enough for it to fill the view with a tenth to spare, fitted by its width when it is wider
// than the view, else by its height.
void LookDownOn(double cx, double cy, double w, double h)
{
    qzViewport *vp = g_mainGLWidget ? g_mainGLWidget->FindViewport("3DView") : nullptr;
    if (!vp || vp->m_width <= 0 || vp->m_height <= 0 || w <= 0 || h <= 0)
        return;
    const double aspect = double(vp->m_width) / double(vp->m_height);
    const double visible = aspect > w / h ? 1.1 * h : 1.1 * w / aspect;
    const double distance = 2 * (visible * 0.5 / std::tan(vp->m_fov * M_PI / 180));
    vp->SetTarget(cx, cy, 0);
    vp->m_panX = vp->m_panY = 0;
    vp->SetOrbit(0, 0, 0);
    vp->m_distance = distance;
    if (g_pView)
        g_pView->m_polarDist = distance;
}

} // namespace

bool C_DATA::SetImageTexture(const QImage &picture, bool asBackground)
{
    const int bytesPerPixel = picture.depth() / 8;
    if (picture.isNull() || (bytesPerPixel != 3 && bytesPerPixel != 4))
        return false;
    C_VIEW *view = g_pView;
    const QString name = QString::fromLatin1(asBackground ? kBackgroundTextureName : kImageSplitTextureName);
    if (view)
        view->DeleteTextureByName(name);
    if (asBackground && view)
        view->ClearBackgroundPicture();
    const QImage rgb32 = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<uint8_t> pixels;
    if (rgb32.isNull() || !BottomUpPixels(rgb32, &pixels)) {
        g_modelHost->ShowMessageBox(PickLanguage("Cannot alloc workspace volume!",
                                                 "작업창 공간을 확보할 수 없습니다!", "无法确保工作区空间!",
                                                 "タスクウィンドウスペースを確保できません！"),
                                    g_uiLanguage, 1, QString());
        return false;
    }
    const int w = rgb32.width(), h = rgb32.height();
    if (!asBackground && g_pCtrl)
        g_pCtrl->m_currentJob = 18;
    int id = -1;
    if (g_mainGLWidget) {
        C_VIEW::MakeCurrent();
        id = g_mainGLWidget->LoadTexture(name, name, 0, pixels.data(), w, h, 4);
        C_VIEW::DoneCurrent();
    }
    if (view) {
        if (asBackground)
            view->SetBackgroundPicture(new QImage(rgb32), id);
        else
            view->m_splitTextureId = id;
    }
    if (asBackground) {
        // The floor picture is drawn stretched over the workspace: the camera looks at that.
        double r[4];
        BackgroundPictureRect(w, h, r);
        const double s = g_backgroundScale;
        LookDownOn(s * (r[0] + r[1]) / 2, s * (r[2] + r[3]) / 2, s * (r[1] - r[0]), s * (r[3] - r[2]));
    } else {
        LookDownOn(0, 0, w, h);
    }
    return true;
}

void C_VIEW::SetBackgroundPicture(QImage *picture, int textureId)
{
    if (picture != m_backgroundPicture)
        delete m_backgroundPicture;
    m_backgroundPicture = picture;
    m_backgroundTextureId = picture ? textureId : -1;
}

void C_VIEW::ClearBackgroundPicture()
{
    if (m_backgroundTextureId > 0)
        DeleteTextureByName(QString::fromLatin1(kBackgroundTextureName));
    SetBackgroundPicture(nullptr, -1);
}
