// The text model turned into blocks: every dark pixel of the text picture the side panel drew
// becomes one block. Two passes over the picture, as the other primitives: the count sizes the
// group's run exactly (through the pool's room check), the fill writes the blocks.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditSupport.h"

#include <QImage>

#include <algorithm>
#include <climits>

namespace {

// The panel draws black on white; anti-aliased edges count as ink up to a light grey.
bool IsInk(QRgb p)
{
    return qRed(p) < 200 && qGreen(p) < 200 && qBlue(p) < 200;
}

} // namespace

C_GROUP *C_DATA::CreateTextGroup(const QImage &picture, int plane, const uint8_t rgb[3], bool mirrored,
                                 C_GROUP *replaced)
{
    const int r = g_blockRes;
    if (plane < 0 || plane > 2 || picture.isNull() || !rgb || r <= 0)
        return nullptr;
    const int w = picture.width(), h = picture.height();
    // Block positions are picture pixels times the block size; they must fit a cube record.
    if (int64_t(std::max(w, h)) * r > INT32_MAX / 2)
        return nullptr;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Rows are taken bottom first, so row 0 is the foot of the text.
    int64_t ink = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(h - 1 - y));
        for (int x = 0; x < w; ++x)
            ink += IsInk(row[x]) ? 1 : 0;
    }
    // A QImage holds fewer than 2^31 bytes, so the count fits an int.
    if (ink == 0)
        return nullptr;
    if (replaced && replaced->m_groupID >= 0 && FindGroupById(replaced->m_groupID) == replaced)
        DeleteGroup(replaced->m_groupID, 0);
    C_GROUP *group = CreateGroupWithRoom(10, MakeUniqueGroupName(10, QString()), QString(), int(ink));
    if (!group)
        return nullptr;
    STSEGMENT *run = group->m_cubeTbl;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    int n = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            if (!IsInk(row[x]))
                continue;
            // Along the line of text; turned round when the text is seen from behind.
            const int32_t along = (mirrored ? -x : x) * r, up = y * r;
            STCUBE c{};
            if (plane == 0)
                c.m_xlatY32 = along, c.m_xlatZ32 = up;
            else if (plane == 1)
                c.m_xlatX32 = along, c.m_xlatZ32 = up;
            else
                c.m_xlatX32 = along, c.m_xlatY32 = up, c.m_xlatZ32 = g_halfBlockRes;
            c.m_r = rgb[0], c.m_g = rgb[1], c.m_b = rgb[2];
            c.m_groupID = int16_t(group->m_groupID);
            out[n++] = c;
        }
    }
    run->m_count = run->m_drawCount = n;
    PlaceGroupAtOrigin(group);
    group->m_hidden = 1;
    RebuildGroup(group);
    return group;
}
