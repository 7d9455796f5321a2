// A rectangle of a picture as one flat group of blocks: the picture split's result.
//
// Pixels are walked in the order of the picture's BMP form (bottom row first), so row i of the
// scaled picture, counted from the bottom, becomes the blocks at y = (i - height / 2) blocks:
// the picture lies on the floor the way it reads when seen from above.
#include "model/PictureBlocks.h"

#include "model/BlockReach.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Pools.h"
#include "model/edits/EditSupport.h"

#include <QImage>

#include <algorithm>
#include <climits>

void OrderAndClampCrop(const int size[2], int crop[4])
{
    for (int axis = 0; axis < 2; ++axis) {
        int &lo = crop[axis * 2], &hi = crop[axis * 2 + 1];
        if (lo > hi)
            std::swap(lo, hi);
        const int limit = std::max(0, size[axis]);
        lo = std::clamp(lo, 0, limit);
        hi = std::clamp(hi, 0, limit);
    }
}

void WritePictureBlocks(const QImage &cells, int16_t groupId, STCUBE *out)
{
    const int width = cells.width(), height = cells.height();
    const int r = g_blockRes;
    for (int i = 0; i < height; ++i) {
        const QRgb *row = reinterpret_cast<const QRgb *>(cells.constScanLine(height - 1 - i));
        const int32_t y = (i - height / 2) * r;
        for (int j = 0; j < width; ++j) {
            STCUBE &c = *out++;
            c = STCUBE{};
            c.m_xlatX32 = (j - width / 2) * r;
            c.m_xlatY32 = y;
            c.m_xlatZ32 = g_halfBlockRes;
            c.m_r = uint8_t(qRed(row[j]));
            c.m_g = uint8_t(qGreen(row[j]));
            c.m_b = uint8_t(qBlue(row[j]));
            c.m_groupID = groupId;
        }
    }
}

C_GROUP *C_DATA::CreateImageSplitBlocks(const QImage &picture, int x0, int x1, int y0, int y1, int width,
                                        int height)
{
    if (picture.isNull() || width < 1 || height < 1)
        return nullptr;
    const int size[2] = {picture.width(), picture.height()};
    int crop[4] = {x0, x1, y0, y1};
    OrderAndClampCrop(size, crop);
    if (crop[1] == crop[0] || crop[3] == crop[2])
        return nullptr;
    // The blocks lie centred on the origin (WritePictureBlocks); a picture wider than the
    // reader's range would leave its edges behind at the next read.
    const int64_t r = g_blockRes;
    const int64_t lo[3] = {-int64_t(width / 2) * r, -int64_t(height / 2) * r, g_halfBlockRes};
    const int64_t hi[3] = {int64_t(width - 1 - width / 2) * r, int64_t(height - 1 - height / 2) * r,
                           g_halfBlockRes};
    if (!BlocksWithinReach(lo, hi)) {
        ShowMoveTooFar();
        return nullptr;
    }
    const int64_t total = int64_t(width) * height;
    // The room first: the scaled picture is as large as the group, and the pool is the limit.
    C_GROUP *g = total > INT_MAX
                     ? nullptr
                     : CreateGroupWithRoom(14, QStringLiteral("IMAGE_SPLIT"), QString(), int(total));
    if (!g) {
        if (total > INT_MAX)
            ShowOutOfMemoryForCubes();
        return nullptr;
    }
    // The y values count from the picture's bottom; QImage rows from its top.
    const QImage cell = picture.copy(crop[0], size[1] - crop[3], crop[1] - crop[0], crop[3] - crop[2])
                            .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    if (cell.width() != width || cell.height() != height) {
        DiscardNewGroup(g->m_groupID);
        ShowOutOfMemoryForCubes();
        return nullptr;
    }
    // The dialog's cancel and the finishing step find the group by exactly this name.
    g->m_groupName = QStringLiteral("IMAGE_SPLIT");
    WritePictureBlocks(cell, int16_t(g->m_groupID), g->Cubes());
    g->m_cubeTbl->m_count = g->m_cubeTbl->m_drawCount = int32_t(total);
    RebuildGroup(g);
    return g;
}
