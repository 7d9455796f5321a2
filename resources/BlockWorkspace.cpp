/*
 * Turns a list of coloured blocks into a thumbnail and into a saved workspace. DrawBlockThumbnail
 * projects the cubes isometrically, fits them into a 256-pixel square and paints them far to near,
 * with studs on uncovered tops in brick mode. WriteBlockWorkspace replaces the global workspace
 * with one group of the blocks, saves it, and then reopens the file to check that it loads.
 */
#include "BlockWorkspace.h"

#include "IsoCube.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/VxwFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Where a cube's near top corner lies for cube edge 1, before fitting.
QPointF Corner(const Block &b)
{
    // x and y move 0.87 sideways in opposite directions and 0.5 down each, and z moves straight
    // up. Example: (1,0,0) maps to (0.87, 0.5) and (0,0,1) to (0, -1).
    return QPointF((b.x - b.y) * 0.87, (b.x + b.y) * 0.5 - b.z);
}

void Stud(QPainter &p, QPointF topCentre, double e, QColor colour)
{
    const double w = e * 0.5, h = e * 0.28, lift = e * 0.14;
    p.setPen(QPen(colour.darker(220), std::max(1.0, e * 0.05)));
    p.setBrush(colour.darker(115));
    p.drawEllipse(QRectF(topCentre.x() - w / 2, topCentre.y() - h / 2, w, h));
    p.setBrush(colour.lighter(140));
    p.drawEllipse(QRectF(topCentre.x() - w / 2, topCentre.y() - h / 2 - lift, w, h));
    p.setBrush(Qt::NoBrush);
}

} // namespace

QImage DrawBlockThumbnail(const std::vector<Block> &blocks, bool bricks)
{
    constexpr int kSide = 256, kMargin = 24;
    QImage img(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kSide);
    ground.setColorAt(0, QColor(246, 248, 252));
    ground.setColorAt(1, QColor(206, 214, 228));
    p.fillRect(img.rect(), ground);
    if (blocks.empty())
        return img;
    // The outline of every cube (its corner +-0.87 across, 1 up and down) sets the fit.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Block &b : blocks) {
        const QPointF c = Corner(b);
        x0 = std::min(x0, c.x() - 0.87), x1 = std::max(x1, c.x() + 0.87);
        y0 = std::min(y0, c.y() - 1), y1 = std::max(y1, c.y() + 1);
    }
    // The scale is the largest cube edge at which both extents fit into 208 pixels, 256 minus two
    // 24-pixel margins; shift puts the extents' midpoint at the image centre.
    const double e = std::min((kSide - 2 * kMargin) / (x1 - x0), (kSide - 2 * kMargin) / (y1 - y0));
    const QPointF shift(kSide / 2.0 - (x0 + x1) / 2 * e, kSide / 2.0 - (y0 + y1) / 2 * e);
    // Far cubes first: the sum of the cells grows toward the eye.
    std::vector<Block> order = blocks;
    std::stable_sort(order.begin(), order.end(),
                     [](const Block &a, const Block &b) { return a.x + a.y + a.z < b.x + b.y + b.z; });
    std::set<std::tuple<int, int, int>> filled;
    for (const Block &b : blocks)
        filled.insert({b.x, b.y, b.z});
    for (const Block &b : order) {
        const QColor colour(b.r, b.g, b.b);
        const QPointF c = Corner(b) * e + shift;
        IsoCube(p, c, e, colour);
        // A stud is drawn only when no block sits in the cell directly above, since that block
        // would cover it.
        if (bricks && !filled.count({b.x, b.y, b.z + 1}))
            Stud(p, c - QPointF(0, e / 2), e, colour);
    }
    return img;
}

bool WriteBlockWorkspace(const QString &path, const QString &name, const std::vector<Block> &blocks, int dx,
                         int dy, const QImage &thumbnail)
{
    g_pData->ResetWorkspace(false);
    C_GROUP *group = g_pData->CreateGroupWithRoom(0, name, QString(), int(blocks.size()));
    if (!group)
        return false;
    STSEGMENT *run = group->m_cubeTbl;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    // Cells become workspace coordinates: x and y get dx and dy added and are then scaled by
    // g_blockRes, while z also gets g_halfBlockRes added. Example: block (1,0,2) with dx=dy=0
    // gives x = g_blockRes, y = 0 and z = 2·g_blockRes + g_halfBlockRes.
    const int r = g_blockRes;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks[i];
        STCUBE c{};
        c.m_xlatX32 = (b.x + dx) * r;
        c.m_xlatY32 = (b.y + dy) * r;
        c.m_xlatZ32 = b.z * r + g_halfBlockRes;
        c.m_r = b.r, c.m_g = b.g, c.m_b = b.b;
        c.m_groupID = int16_t(group->m_groupID);
        out[i] = c;
    }
    // Both the count and the draw count are set to the block count before the group is rebuilt.
    run->m_count = run->m_drawCount = int(blocks.size());
    if (!g_pData->RebuildGroup(group) || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    // Without a thumbnail the save must finish at once (flag 1). With one, flag 0 must leave it
    // pending so that WriteWorkspaceWithThumbnail can complete it.
    if (thumbnail.isNull()) {
        if (SaveWorkspaceFile(g_pData, path, 1) != SaveResult::Saved)
            return false;
    } else {
        // The writer takes a captured picture, whose rows run bottom-up.
        if (SaveWorkspaceFile(g_pData, path, 0) != SaveResult::Pending ||
            !WriteWorkspaceWithThumbnail(g_pData, path, thumbnail.mirrored(false, true)))
            return false;
    }
    // What ships must load: open it again into an empty workspace.
    g_pData->ResetWorkspace(false);
    // Success means reopening the saved file for the user named Me gave a result.
    return OpenWorkspaceFile(g_pData, path, g_pData->FindSpriteByName(QStringLiteral("Me")), 0) != nullptr;
}
