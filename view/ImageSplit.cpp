// The picture split's engine: the renderer holds the picture (its own copy of the pixels) from
// the open until the clean-up, opens the split dialog, runs its three steps and cancels it.
//
// The picture is dropped only when a new one replaces it or at the clean-up of a finished or
// cancelled split, never while a step may still read it; a new picture first cancels the split
// in progress, so that exactly one "IMAGE_SPLIT" group and one split texture exist at a time.
#include "view/C_VIEW.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "dialogs/ImageSplitDialog.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/PictureBlocks.h"
#include "model/Pools.h"
#include "view/CommandQueue.h"
#include "view/ViewHost.h"
#include "view/scene/SceneGlobals.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

const char kImageSplitTextureName[] = "__ImageSplit_temp__";

namespace {

// Ends job 18, also when a view job (orbit, pan) interrupted it; any other job stays.
void EndImageSplitJob()
{
    C_CTRL *c = g_pCtrl;
    if (!c)
        return;
    if (c->m_currentJob == 1 || c->m_currentJob == 22)
        c->SetCurrentJob(0); // back to the job the view job interrupted
    if (c->m_currentJob == 18)
        c->SetCurrentJob(0);
}

// A pixel position of the crop: the floor coordinate (from the picture's centre) made a
// pixel column or row, kept inside int before the cast.
int PixelOf(double half, double v, int size)
{
    const double p = std::clamp(half + v, -1.0, double(size) + 1.0);
    return int(p);
}

} // namespace

void C_VIEW::TakeSplitPicture(const QImage &picture, const QString &path)
{
    m_splitPicture = picture;
    m_splitPicturePath = path;
    const double w = picture.width(), h = picture.height();
    m_imageSplitSize[0] = w, m_imageSplitSize[1] = h;
    m_imageSplitRect[0] = -w / 2, m_imageSplitRect[1] = w / 2;
    m_imageSplitRect[2] = -h / 2, m_imageSplitRect[3] = h / 2;
    m_imageSplitHoverEdge = m_imageSplitHeldEdge = -1;
    m_imageSplitPickCell[0] = m_imageSplitPickCell[1] = -1;
    m_imageKeyColor[0] = m_imageKeyColor[1] = m_imageKeyColor[2] = 255;
    m_imageKeyTolerance = 0;
    m_pictureShown = 0;
    g_imageSplitStep = 0;
}

void C_VIEW::ImageSplitCrop(int crop[4]) const
{
    const int size[2] = {m_splitPicture.width(), m_splitPicture.height()};
    const double *r = m_imageSplitRect;
    const bool explicitRect = r[1] > r[0] || r[3] > r[2];
    const double w = size[0], h = size[1];
    const double x0 = explicitRect ? r[0] : -w / 2, x1 = explicitRect ? r[1] : w / 2;
    const double y0 = explicitRect ? r[2] : -h / 2, y1 = explicitRect ? r[3] : h / 2;
    crop[0] = PixelOf(w / 2, x0, size[0]);
    crop[1] = PixelOf(w / 2, x1, size[0]);
    crop[2] = PixelOf(h / 2, y0, size[1]);
    crop[3] = PixelOf(h / 2, y1, size[1]);
    OrderAndClampCrop(size, crop);
}

bool C_VIEW::ImageSplitRunning() const
{
    const C_CTRL *c = g_pCtrl;
    const int job = !c ? 0 : (c->m_currentJob == 1 || c->m_currentJob == 22) ? c->m_prevJob : c->m_currentJob;
    return job == 18 || !m_splitPicture.isNull() || (g_imageSplitDialog && g_imageSplitDialog->isVisible());
}

void C_VIEW::OpenImageSplitDialog(int width, int height)
{
    if (!g_imageSplitDialog) {
        g_imageSplitDialog = new ImageSplitDialog(g_parentWgt);
        connect(g_imageSplitDialog, &ImageSplitDialog::signalProcessImage, this, &C_VIEW::slotProcessImage);
        connect(g_imageSplitDialog, &ImageSplitDialog::signalAxisDataChanged, this,
                &C_VIEW::SlotAxisDataChanged);
    }
    ImageSplitDialog *d = g_imageSplitDialog;
    d->Reset();
    d->SetAxisRange(0, 0, 0, width, 1, 10);
    d->SetAxisRange(1, 0, 0, height, 1, 10);
    d->SetAxisRange(2, 0, -128, 128, 1, 10);
    if (g_parentWgt) {
        const QRect main = g_parentWgt->geometry();
        d->move(main.right() - d->width() - 20, main.bottom() - d->height() - 20);
    }
    d->show();
    g_imageSplitStep = 0;
}

void C_VIEW::CancelImageSplit()
{
    if (ImageSplitDialog *d = g_imageSplitDialog) {
        g_imageSplitDialog = nullptr;
        d->hide();
        d->deleteLater();
    }
    slotProcessImage(-1);
}

void C_VIEW::slotProcessImage(int step)
{
    ImageSplitDialog *d = g_imageSplitDialog;
    C_DATA *data = g_pData;
    switch (step) {
    case 1: {
        g_imageSplitStep = 1;
        int crop[4];
        ImageSplitCrop(crop);
        const int dx = crop[1] - crop[0], dy = crop[3] - crop[2], m = std::max(dx, dy);
        if (d) {
            d->SetAxisRange(0, dx, 0, dx, 1, 10);
            d->SetAxisRange(1, dy, 0, dy, 1, 10);
            d->SetAxisRange(2, m, 1, m, 1, 10);
        }
        m_imageKeyColor[0] = m_imageKeyColor[1] = m_imageKeyColor[2] = 255;
        break;
    }
    case 2: {
        g_imageSplitStep = 2;
        int x = 0, y = 0, a = 0;
        if (d)
            d->GetAxisValues(&x, &y, &a);
        int crop[4];
        ImageSplitCrop(crop);
        const int64_t area = int64_t(crop[1] - crop[0]) * (crop[3] - crop[2]);
        if (area > g_CUBE.m_capacity) {
            GetViewHost()->ShowMessage(
                PickLanguage("Too large images to create blocks.", "블록화하기에 이미지가 너무 큽니다.",
                             "太大的图像可以创建积木。", "ブロック化するのにイメージが大きすぎます。"));
            CleanUpImageSplit();
            EndImageSplitJob();
            break;
        }
        if (data)
            data->CreateImageSplitBlocks(m_splitPicture, crop[0], crop[1], crop[2], crop[3], x, y);
        if (d) {
            d->DisableAxisInput(0);
            d->DisableAxisInput(1);
            d->SetAxisRange(2, 0, 0, 255, 1, 10);
        }
        break;
    }
    case 3: {
        g_imageSplitStep = 3;
        const int made = RemoveKeyColourBlocks();
        EndImageSplitJob();
        const QString path = m_splitPicturePath;
        CleanUpImageSplit();
        // The blocks are the workspace's first change since the open's snapshot: they get
        // their own, so that undo can take them back and the close asks to save them.
        if (data && made >= 0) {
            data->MarkOnlyGroupDirty(made);
            data->PushUndo(1, 6);
        }
        ViewHost *host = GetViewHost();
        host->SetCurrentFileName(QFileInfo(path).completeBaseName() + QStringLiteral(".vxw"));
        host->OneShot();
        SetDocumentKind(1);
        break;
    }
    case -1:
        if (data) {
            const int id = data->FindGroupIdByName(QStringLiteral("IMAGE_SPLIT"));
            if (id >= 0)
                data->DeleteGroup(id, 1);
        }
        CleanUpImageSplit();
        EndImageSplitJob();
        break;
    default:
        break;
    }
}

void C_VIEW::SlotAxisDataChanged(int axis, int value)
{
    if (g_imageSplitStep == 2 && axis == 2)
        m_imageKeyTolerance = uint8_t(std::clamp(value, 0, 255));
}

int C_VIEW::RemoveKeyColourBlocks()
{
    C_DATA *data = g_pData;
    C_GROUP *g = data ? data->FindGroupByName(QStringLiteral("IMAGE_SPLIT")) : nullptr;
    if (!g)
        return -1;
    g->m_groupName = data->MakeUniqueGroupName(14, QString());
    const int tol = m_imageKeyTolerance;
    STCUBE *cubes = g->Cubes();
    int taken = 0;
    for (int i = 0; i < g->CubeCount(); ++i) {
        STCUBE &c = cubes[i];
        const bool key = std::abs(c.m_r - m_imageKeyColor[0]) < tol &&
                         std::abs(c.m_g - m_imageKeyColor[1]) < tol &&
                         std::abs(c.m_b - m_imageKeyColor[2]) < tol;
        c.m_flag = uint8_t(key ? c.m_flag | CUBE_SELECTED : c.m_flag & ~CUBE_SELECTED);
        taken += key;
    }
    if (taken > 0)
        data->RemoveSelectedCubes(g);
    const int id = g->m_groupID;
    if (g->CubeCount() <= 0) {
        // Every block was the key colour: no empty group is left behind.
        data->DeleteGroup(id, 1);
        return -1;
    }
    ViewHost *host = GetViewHost();
    host->ShowProgress(PickLanguage("Wait a moment. Creating blocks for image.",
                                    "이미지 블록을 생성중입니다.", "正在生成图像模块.",
                                    "イメージブロックを作成中です。"));
    data->RebuildGroup(g);
    host->CloseProgress(1);
    return id;
}

void C_VIEW::CleanUpImageSplit()
{
    m_splitPicture = QImage();
    g_imageSplitStep = 0;
    m_pictureShown = 0;
    DeleteTextureByName(QString::fromLatin1(kImageSplitTextureName));
    m_splitTextureId = -1;
}

void C_VIEW::DeleteTextureByName(const QString &name)
{
    if (!g_mainGLWidget)
        return;
    MakeCurrent();
    g_mainGLWidget->DeleteTextureByName(name);
    DoneCurrent();
}
