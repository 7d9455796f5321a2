// The block filter pass: which blocks of the box take part in the printed model. Types the
// export does not carry vanish, ids above 343 become bedrock, and small attached blocks
// (torches, rails, ladders, buttons, flowers, wire ...) are laid flat: their cell empties and
// the face of the block they stand on or hang from takes their material through a face bit.

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ExportStages.h"

namespace {

// Face bits as named by the rules: "the cell at x - 1 gets +X" sets kPlusX there.
constexpr uint8_t kMinusX = 0x01, kPlusX = 0x02, kMinusZ = 0x04, kPlusZ = 0x08, kPlusY = 0x10, kMinusY = 0x20;

uint32_t FlagsOf(int type)
{
    return BlockTypeRow(type).flags;
}

struct Cells {
    const ExportBox &box;
    int64_t c;
    BoxCell &At(int dx, int dy, int dz) const
    {
        return box.cells[c + dx * box.strideX + dz * box.sizeY + dy];
    }
    void Mark(int dx, int dy, int dz, uint8_t bit) const { At(dx, dy, dz).neighbourFlags |= bit; }
    void Below() const { Mark(0, -1, 0, kPlusY); }
};

bool InList(int t, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == t)
            return true;
    return false;
}

// Flowers, plates, carpets, stems, coral and the like: laid on the block below.
bool LiesOnBlockBelow(int t)
{
    return InList(t, {6,   31,  32,  70,  72,  78,  93,  94,  104, 105,
                      111, 171, 175, 178, 309, 310, 314, 325, 327, 339}) ||
           (t >= 37 && t <= 40) || (t >= 147 && t <= 151) || (t >= 270 && t <= 274) || (t >= 317 && t <= 321);
}

// The neighbour a small block hangs on, by the side it lies against: the cell at x - 1 gets
// +X, the cell at x + 1 gets -X, and so on.
struct Holder {
    int8_t dx, dz;
    uint8_t face;
};
constexpr Holder kAtMinusX{-1, 0, kPlusX}, kAtPlusX{1, 0, kMinusX}, kAtMinusZ{0, -1, kPlusZ},
    kAtPlusZ{0, 1, kMinusZ};

void MarkHolder(const Cells &k, const Holder &h)
{
    k.Mark(h.dx, 0, h.dz, h.face);
}

// Torches, levers and buttons name their holder by 1 to 4 (-X, +X, -Z, +Z).
const Holder kSidesFrom1[4] = {kAtMinusX, kAtPlusX, kAtMinusZ, kAtPlusZ};
// Ladders and wall signs by 2 to 5.
const Holder kLadderSidesFrom2[4] = {kAtPlusZ, kAtMinusZ, kAtPlusX, kAtMinusX};
// Straight and rising rails by 2 to 5 (the rising end).
const Holder kRailSidesFrom2[4] = {kAtPlusX, kAtMinusX, kAtMinusZ, kAtPlusZ};
// Open trapdoors by data AND 3.
const Holder kTrapdoorSides[4] = {kAtPlusZ, kAtMinusZ, kAtPlusX, kAtMinusX};
// Tripwire hooks by data AND 3.
const Holder kHookSides[4] = {kAtMinusZ, kAtPlusX, kAtPlusZ, kAtMinusX};

int32_t FlattenTorch(const Cells &k, int data)
{
    if (data >= 1 && data <= 4)
        MarkHolder(k, kSidesFrom1[data - 1]);
    else if (data == 5)
        k.Below();
    return 1;
}

int32_t FlattenRail(const Cells &k, int data)
{
    const int v = data & 7;
    if (v >= 2 && v <= 5)
        MarkHolder(k, kRailSidesFrom2[v - 2]);
    k.Below();
    return 1;
}

// Buttons and (without the limit) levers.
int32_t FlattenButton(const Cells &k, int v, bool limit)
{
    if (limit && v > 5)
        return 0;
    if (v == 0 || v == 7)
        k.Mark(0, 1, 0, kMinusY);
    else if (v <= 4)
        MarkHolder(k, kSidesFrom1[v - 1]);
    else
        k.Below();
    return 1;
}

int32_t FlattenTrapdoor(const ExportJob &job, const Cells &k, int data, int32_t y)
{
    if (data & 4) {
        MarkHolder(k, kTrapdoorSides[data & 3]);
        return 1;
    }
    if (data & 8)
        return 0;
    BoxCell &below = k.At(0, -1, 0);
    if (below.origType != 0)
        below.neighbourFlags |= kPlusY;
    else if (y > job.box.solidMin[1])
        below.origType = 96;
    return 1;
}

// A neighbour a vine can lie against: a whole-ish block that is not oak leaves.
bool HoldsVine(const BoxCell &n)
{
    return (FlagsOf(n.type) & (BT_WHOLE | BT_ALMOST_WHOLE | BT_STAIRS | BT_HALF_SLAB)) && n.type != 18;
}

int32_t FlattenVines(const Cells &k, const BoxCell &cell)
{
    if (cell.origType != 106)
        return 0;
    const int data = cell.data;
    BoxCell &above = k.At(0, 1, 0);
    if (data == 0) {
        if (above.origType == 0)
            return 0;
        above.neighbourFlags |= kMinusY;
        return 1;
    }
    if (above.origType != 0)
        above.neighbourFlags |= kMinusY;
    struct Side {
        int bit, dx, dz;
        uint8_t face;
    };
    static const Side sides[3] = {{1, 0, 1, kMinusZ}, {2, -1, 0, kPlusX}, {4, 0, -1, kPlusZ}};
    for (const Side &s : sides) {
        if (!(data & s.bit))
            continue;
        BoxCell &n = k.At(s.dx, 0, s.dz);
        if (!HoldsVine(n))
            return 0;
        n.neighbourFlags |= s.face;
    }
    if (!(data & 8))
        return 1;
    BoxCell &east = k.At(1, 0, 0);
    if (!HoldsVine(east))
        return 0;
    east.neighbourFlags |= kMinusX;
    return 1;
}

int32_t FlattenTripwireHook(const Cells &k, int data)
{
    MarkHolder(k, kHookSides[data & 3]);
    return 1;
}

bool IsRepeater(int t)
{
    return t == 93 || t == 94;
}

} // namespace

void FlattenRedstoneWire(ExportJob &job, int64_t c)
{
    const Cells k{job.box, c};
    BoxCell &w = job.box.cells[c];
    k.Below();
    // Wire climbs the side of a block only when nothing whole lies on top of it (glass,
    // pistons and glowstone let it through).
    const int aboveType = k.At(0, 1, 0).origType;
    if (!(FlagsOf(aboveType) & BT_WHOLE) || InList(aboveType, {20, 33, 89, 95})) {
        struct Side {
            int dx, dz;
            uint8_t face, back, toward;
        };
        static const Side sides[4] = {{1, 0, kMinusX, 0x10, 0x20},
                                      {-1, 0, kPlusX, 0x20, 0x10},
                                      {0, 1, kMinusZ, 0x40, 0x80},
                                      {0, -1, kPlusZ, 0x80, 0x40}};
        for (const Side &s : sides) {
            BoxCell &upper = k.At(s.dx, 1, s.dz);
            if (upper.origType != 55)
                continue;
            BoxCell &side = k.At(s.dx, 0, s.dz);
            if (!(FlagsOf(side.type) & (BT_STAIRS | BT_HALF_SLAB)))
                side.neighbourFlags |= s.face;
            upper.data |= s.back;
            w.data |= s.toward;
        }
    }
    BoxCell &px = k.At(1, 0, 0), &pz = k.At(0, 0, 1), &mx = k.At(-1, 0, 0), &mz = k.At(0, 0, -1);
    if (FlagsOf(px.origType) & BT_REDSTONE_LINK) {
        w.data |= 0x20;
        if (px.origType == 55)
            px.data |= 0x10;
    } else if (IsRepeater(px.origType) && (px.data & 1)) {
        w.data |= 0x20;
    }
    if (FlagsOf(pz.origType) & BT_REDSTONE_LINK) {
        w.data |= 0x80;
        if (pz.origType == 55)
            pz.data |= 0x40;
    } else if (IsRepeater(pz.origType) && !(pz.data & 1)) {
        w.data |= 0x80;
    }
    if ((FlagsOf(mx.origType) & BT_REDSTONE_LINK) || (IsRepeater(mx.origType) && (mx.data & 1)))
        w.data |= 0x10;
    if ((FlagsOf(mz.origType) & BT_REDSTONE_LINK) || (IsRepeater(mz.origType) && !(mz.data & 1)))
        w.data |= 0x40;
}

int32_t FlattenSmallBlock(ExportJob &job, int64_t c)
{
    const Cells k{job.box, c};
    const BoxCell &cell = job.box.cells[c];
    const int t = cell.type, data = cell.data;
    if (t == 50 || t == 75 || t == 76)
        return FlattenTorch(k, data);
    if (t == 55) {
        FlattenRedstoneWire(job, c);
        return 1;
    }
    if (t == 65 || t == 68) {
        const int v = data & 7;
        if (v < 2 || v > 5)
            return 0;
        MarkHolder(k, kLadderSidesFrom2[v - 2]);
        return 1;
    }
    if (t == 66 && data > 5) {
        k.Below();
        return 1;
    }
    if (t == 66 || t == 27 || t == 28 || t == 157)
        return FlattenRail(k, data);
    if (LiesOnBlockBelow(t)) {
        k.Below();
        return 1;
    }
    if (t == 69)
        return FlattenButton(k, data & 7, false);
    if (t == 77 || t == 143 || (t >= 265 && t <= 269))
        return FlattenButton(k, data & 7, true);
    if (t == 96 || t == 167 || (t >= 260 && t <= 264)) {
        const int64_t y = c % job.box.sizeY;
        return FlattenTrapdoor(job, k, data, int32_t(y));
    }
    if (t == 106)
        return FlattenVines(k, cell);
    if (t == 131)
        return FlattenTripwireHook(k, data);
    return 0;
}

void ClearBoxLayer(ExportJob &job, int32_t y, int mode)
{
    const ExportBox &box = job.box;
    for (int32_t x = box.paddedMin[0]; x <= box.paddedMax[0]; ++x)
        for (int32_t z = box.paddedMin[2]; z <= box.paddedMax[2]; ++z) {
            BoxCell &cell = box.At(x, y, z);
            cell.type = 0;
            if (mode == 1) {
                cell.origType = 0;
                cell.data = 15;
            }
        }
}

namespace {

void DropTypesNotExported(ExportJob &job)
{
    const ExportBox &box = job.box;
    const uint32_t mask = uint32_t(job.settings->blockMask);
    for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
        for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z)
            for (int32_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y) {
                BoxCell &cell = box.At(x, y, z);
                if (cell.type == 0)
                    continue;
                // Ids above 343 read the bedrock row here and are replaced in the cell pass.
                const BlockTypeEntry &row = BlockTypeRow(cell.type);
                if (!(row.flags & mask) || row.alpha <= 0)
                    cell.type = cell.origType = 0, cell.data = 0;
            }
}

// Lowers solidMax Y to the highest layer that holds a block; false when none does.
bool TrimTop(ExportJob &job)
{
    ExportBox &box = job.box;
    for (int32_t y = box.solidMax[1]; y >= box.solidMin[1]; --y)
        for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
            for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z)
                if (box.At(x, y, z).type != 0) {
                    box.solidMax[1] = y;
                    return true;
                }
    return false;
}

int64_t PassCells(ExportJob &job)
{
    const ExportBox &box = job.box;
    int64_t kept = 0;
    for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
        for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z)
            for (int32_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y) {
                const int64_t c = box.Index(x, y, z);
                BoxCell &cell = box.cells[c];
                if (cell.type == 0)
                    continue;
                if (cell.type >= BLOCK_TYPE_COUNT) {
                    cell.type = 7;
                    cell.data = 0;
                    ++job.highIdsMet;
                }
                const uint32_t f = FlagsOf(cell.type);
                if ((f & (BT_ON_FLOOR | BT_ON_WALL)) && FlattenSmallBlock(job, c) == 1) {
                    const bool water = (f & BT_UNDERWATER) || ((f & BT_WATERLOGGABLE) && (cell.data & 0x40));
                    cell.type = water ? 9 : 0;
                    if (water)
                        cell.data = 8;
                    continue;
                }
                ++kept;
            }
    return kept;
}

} // namespace

int32_t FilterBlocks(ExportJob &job)
{
    int32_t result = 0;
    DropTypesNotExported(job);
    if (!TrimTop(job))
        result |= EXPORT_NOTHING;
    if (PassCells(job) == 0)
        return result | EXPORT_NOTHING;
    ClearBoxLayer(job, job.box.paddedMin[1], 1);
    ClearBoxLayer(job, job.box.paddedMax[1], 1);
    return result | RunPartStages(job);
}
