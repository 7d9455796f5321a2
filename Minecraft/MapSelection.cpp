// The map's selection, the pointer's column and the mouse messages of the map widget.
#include "Minecraft/MapSelection.h"

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/ChunkData.h"
#include "Minecraft/ExportPopulate.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/WorldInfo.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Each change made through SetSelection raises its generation, which DrawChunkTile compares with a
// chunk's drawnSelection to decide whether the tile must be recomputed.
MapSelection g_mapSelection;

namespace {

// The state of the mouse between messages.
struct MapMouse {
    // With ctrlSelect, a Ctrl+left press acts as a right press, and the left release that follows
    // runs RightUp.
    bool panning = false, selecting = false, ctrlSelect = false;
    // grabbedSelection marks a press on the existing box, after which RightUp leaves the lower
    // depth alone; keepXRange and keepZRange hold that axis at the box's current range while
    // dragging.
    bool grabbedSelection = false, keepXRange = false, keepZRange = false;
    // The corner of the box that stays put while the pointer moves the other one.
    int64_t anchorX = 0, anchorZ = 0;
    // The pointer's last position, from which each pan step takes its delta.
    int lastMouseX = 0, lastMouseY = 0;
    bool unshownRedraw = false; // the depth pick redrew the map; the next move shows it
};
MapMouse s_mouse;

// Pixels within which a press grabs the edge of a drawn box.
constexpr double kGrabPixels = 5;

// Keeps coordinates within plus or minus MAP_COORD_LIMIT before SetSelection narrows them to 32
// bits.
int64_t ClampCoord(int64_t v)
{
    return std::clamp<int64_t>(v, -int64_t(MAP_COORD_LIMIT), MAP_COORD_LIMIT);
}

void LeftDown(int x, int y)
{
    s_mouse.panning = true;
    s_mouse.selecting = false;
    s_mouse.lastMouseX = x;
    s_mouse.lastMouseY = y;
}

// One axis of a press on a drawn box (lo..hi, grab margin g): near the low edge the high edge is
// the anchor and the pointer moves the low one; else the low edge is the anchor, and the pointer
// moves the high edge when near it, while in the middle band the whole range stays (*keep).
void GrabAxis(int64_t p, int64_t lo, int64_t hi, int64_t g, int64_t *anchor, int64_t *moving, bool *keep)
{
    // A box narrower than the margin grabs by a margin of half its width.
    const int64_t margin = hi - lo < g ? (hi - lo - 1) / 2 : g;
    // Example: lo 10, hi 12, g 5 gives margin (2 - 1) / 2 = 0; p 10 anchors at 12, p 11 keeps the
    // range with moving 12, and p 12 anchors at 10 and leaves moving at the pointer.
    if (p <= lo + margin) {
        *anchor = hi;
        return;
    }
    *anchor = lo;
    // At or past hi - margin, *moving keeps the caller's pointer coordinate, so the high edge
    // follows the pointer.
    if (p < hi - margin) {
        *keep = true;
        *moving = hi;
    }
}

void RightDown(int x, int y)
{
    MapMouse &m = s_mouse;
    m.grabbedSelection = false;
    m.keepXRange = m.keepZRange = false;
    if (!g_worldInfo.worldLoaded)
        return;
    // A press during a drag already under way never grabs the box.
    const bool wasSelecting = m.selecting;
    m.selecting = true;
    m.panning = false;
    const MapPoint p = BlockAtMapPoint(x, y);
    m.anchorX = p.x;
    m.anchorZ = p.z;
    MapSelection &sel = g_mapSelection;
    // The box is active from the first press, since made is what SetSelection receives as active.
    sel.made = true;
    // Cleared so that RightUp judges only what the redraws of this drag reported.
    g_mapView.report = MapSelectionReport();
    int64_t movingX = p.x, movingZ = p.z;
    // The grab margin in blocks; at scale 1 it is 5 blocks.
    const int64_t g = int64_t(kGrabPixels / g_mapView.scale);
    if (!wasSelecting && sel.active && p.x >= sel.minX - g && p.x <= sel.maxX + g && p.z >= sel.minZ - g &&
        p.z <= sel.maxZ + g) {
        m.grabbedSelection = true;
        GrabAxis(p.x, sel.minX, sel.maxX, g, &m.anchorX, &movingX, &m.keepXRange);
        GrabAxis(p.z, sel.minZ, sel.maxZ, g, &m.anchorZ, &movingZ, &m.keepZRange);
        // Pressed inside the box, away from its edges: a new box.
        if (m.keepXRange && m.keepZRange) {
            m.grabbedSelection = m.keepXRange = m.keepZRange = false;
            m.anchorX = movingX = p.x;
            m.anchorZ = movingZ = p.z;
        }
    }
    // The y range runs from lowerDepth to topDepth; SetSelection sorts each pair of corners.
    SetSelection(sel.made, m.anchorX, g_mapView.lowerDepth, m.anchorZ, movingX, g_mapView.topDepth, movingZ);
    // The redraw fills g_mapView.report, which RightUp reads.
    RedrawMap();
}

// Answers true when the bitmap changed and should be shown.
bool PointerMoved(int x, int y)
{
    MapMouse &m = s_mouse;
    if (!g_worldInfo.worldLoaded)
        return false;
    if (m.panning) {
        // Dragging 10 pixels right at scale 1 moves the centre 10 blocks west, so the terrain
        // follows the pointer.
        g_mapView.centreZ -= (y - m.lastMouseY) / g_mapView.scale;
        g_mapView.centreX -= (x - m.lastMouseX) / g_mapView.scale;
        m.lastMouseX = x;
        m.lastMouseY = y;
        RedrawMap();
        return true;
    }
    // Without a drag, answers true once after MiddleDown's redraw, then false.
    if (!m.selecting) {
        const bool show = m.unshownRedraw;
        m.unshownRedraw = false;
        return show;
    }
    const MapPoint p = BlockAtMapPoint(x, y);
    const MapSelection &sel = g_mapSelection;
    // A kept axis uses the stored range at both ends; otherwise the anchor and the pointer span
    // it.
    const int64_t fixedX = m.keepXRange ? sel.minX : m.anchorX, movingX = m.keepXRange ? sel.maxX : p.x;
    const int64_t fixedZ = m.keepZRange ? sel.minZ : m.anchorZ, movingZ = m.keepZRange ? sel.maxZ : p.z;
    SetSelection(sel.made, fixedX, g_mapView.lowerDepth, fixedZ, movingX, g_mapView.topDepth, movingZ);
    RedrawMap();
    return true;
}

bool RightUp()
{
    MapMouse &m = s_mouse;
    m.panning = false;
    m.keepXRange = m.keepZRange = false;
    // A copy, because SetSelection below replaces g_mapSelection.
    const MapSelection sel = g_mapSelection;
    m.selecting = false;
    // Moving the box's edges keeps the current lower depth.
    if (m.grabbedSelection)
        return false;
    MapView &v = g_mapView;
    const int h = LowestSurfaceInArea(g_worldInfo, TheChunkCache(), g_worldInfo.mapVersion, sel.minX,
                                      sel.minZ, sel.maxX, sel.maxZ, true, true, sel.maxY);
    const int before = v.lowerDepth;
    const MapSelectionReport r = v.report;
    // When every reported top lay below the box, only lowering the depth to h can bring them in.
    if (r.anyBelow && !r.anyWithin) {
        if (h < v.lowerDepth)
            v.lowerDepth = h;
    } else if (v.lowerDepth > 0) {
        if (r.anyWithin && h < v.lowerDepth)
            v.lowerDepth = h;
        else if (r.anyWithin && !r.anyBelow && h > v.lowerDepth)
            v.lowerDepth = h;
    }
    // Unchanged depth means no new selection and no redraw.
    if (v.lowerDepth == before)
        return false;
    SetSelection(sel.made, sel.minX, v.lowerDepth, sel.minZ, sel.maxX, v.topDepth, sel.maxZ);
    RedrawMap();
    return true;
}

void MiddleDown(int x, int y)
{
    MapMouse &m = s_mouse;
    m.panning = m.selecting = false;
    m.keepXRange = m.keepZRange = false;
    const MapPoint p = BlockAtMapPoint(x, y);
    // A column with no opaque block, or an undrawn chunk, leaves the depth as it is.
    if (p.height < 0)
        return;
    int depth = p.height;
    // Types flagged BT_ON_FLOOR move the lower depth one layer further down.
    if ((BlockTypeRow(p.type).flags & BT_ON_FLOOR) && depth > 0)
        --depth;
    g_mapView.lowerDepth = std::clamp(depth, 0, 255);
    const MapSelection &sel = g_mapSelection;
    SetSelection(sel.active, sel.minX, g_mapView.lowerDepth, sel.minZ, sel.maxX, g_mapView.topDepth,
                 sel.maxZ);
    RedrawMap();
    // The redraw is shown by the next PointerMoved.
    m.unshownRedraw = true;
}

} // namespace

void SetSelection(bool active, int64_t x1, int64_t y1, int64_t z1, int64_t x2, int64_t y2, int64_t z2)
{
    MapSelection next = g_mapSelection;
    next.active = active;
    next.minX = int32_t(ClampCoord(std::min(x1, x2)));
    next.maxX = int32_t(ClampCoord(std::max(x1, x2)));
    next.minZ = int32_t(ClampCoord(std::min(z1, z2)));
    next.maxZ = int32_t(ClampCoord(std::max(z1, z2)));
    next.minY = int32_t(std::clamp<int64_t>(std::min(y1, y2), 0, 255));
    next.maxY = int32_t(std::clamp<int64_t>(std::max(y1, y2), 0, 255));
    MapSelection &sel = g_mapSelection;
    // An unchanged box keeps its generation, so every tile stays reusable.
    if (next.active == sel.active && next.minX == sel.minX && next.maxX == sel.maxX &&
        next.minZ == sel.minZ && next.maxZ == sel.maxZ && next.minY == sel.minY && next.maxY == sel.maxY)
        return;
    next.generation = sel.generation + 1;
    sel = next;
    // The touched area grows to hold the new box; RenderMap had set it to the old box, so tiles
    // under both are redrawn.
    if (active) {
        MapView &v = g_mapView;
        v.touchedMinX = std::min<int64_t>(v.touchedMinX, sel.minX);
        v.touchedMaxX = std::max<int64_t>(v.touchedMaxX, sel.maxX);
        v.touchedMinZ = std::min<int64_t>(v.touchedMinZ, sel.minZ);
        v.touchedMaxZ = std::max<int64_t>(v.touchedMaxZ, sel.maxZ);
    }
}

MapSelection GetSelection()
{
    return g_mapSelection;
}

MapPoint BlockAtMapPoint(int px, int py)
{
    const MapView &v = g_mapView;
    MapPoint p;
    // The inverse of RenderMap's placement: centre 0, width 800, scale 1 and pixel 0 give block
    // -400.
    p.x = int64_t(std::floor(v.centreX - MapWidth() / (2 * v.scale) + px / v.scale));
    p.z = int64_t(std::floor(v.centreZ - MapHeight() / (2 * v.scale) + py / v.scale));
    // The arithmetic shift floors negatives: block -1 lies in chunk -1.
    const int64_t cx = p.x >> 4, cz = p.z >> 4;
    const ChunkData *chunk =
        cx > INT_MIN && cx < INT_MAX && cz > INT_MIN && cz < INT_MAX ? FindChunk(int(cx), int(cz)) : nullptr;
    // A chunk the map has not drawn holds no heights yet.
    if (!chunk || chunk->drawnDepth < 0) {
        p.type = 253;
        return p;
    }
    const int column = int(p.x & 15) + int(p.z & 15) * 16;
    p.biome = chunk->biomes[column];
    // A column with no opaque block keeps the height of a default MapPoint.
    if (chunk->mapTop[column] == 255)
        return p;
    p.height = chunk->mapTop[column];
    const int i = column + p.height * 256;
    p.type = EffectiveBlockType(chunk->blocks[i], chunk->data[i], chunk->mapVersion);
    // For types 256 and up the data's top bit is masked off.
    p.data = chunk->data[i] & (p.type >= 256 ? 0x7F : 0xFF);
    return p;
}

// Answers whether the bitmap changed and should be shown.
bool MapHandleMessage(int code, int x, int y, bool ctrl)
{
    MapMouse &m = s_mouse;
    switch (code) {
    case MAP_MOUSE_MOVE:
        return PointerMoved(x, y);
    case MAP_LEFT_DOWN:
        if (!ctrl) {
            LeftDown(x, y);
            return false;
        }
        m.ctrlSelect = true;
        RightDown(x, y);
        return false;
    case MAP_RIGHT_DOWN:
        RightDown(x, y);
        return false;
    case MAP_LEFT_UP:
        // A plain left release ends panning without touching the depth.
        if (!m.ctrlSelect) {
            m.panning = m.selecting = false;
            return false;
        }
        m.ctrlSelect = false;
        return RightUp();
    case MAP_RIGHT_UP:
        return RightUp();
    case MAP_MIDDLE_DOWN:
        MiddleDown(x, y);
        return false;
    default:
        return false;
    }
}

void ResetMapMouse()
{
    // Drops any drag or grab in progress.
    s_mouse = MapMouse();
}
