// Connected parts of the export box: labelling with an explicit stack, filling sealed air
// bubbles, the weld loop, and removing floating parts. Part 1 is always the outside air:
// labelling starts in a corner of the padded box, whose margin is empty and connected.

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ExportStages.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kFirstPartCapacity = 200;
constexpr int64_t kFirstStackCapacity = 1000;

void Widen(PartRecord &p, int32_t x, int32_t y, int32_t z)
{
    const int32_t v[3] = {x, y, z};
    for (int a = 0; a < 3; ++a)
        p.min[a] = std::min(p.min[a], v[a]), p.max[a] = std::max(p.max[a], v[a]);
}

struct StackEntry {
    int32_t x, y, z;
};

// The flood fill's stack of cell coordinates, grown as the labelling rule says.
struct FloodStack {
    ExportMemory *memory;
    StackEntry *items = nullptr;
    int64_t count = 0, capacity = 0;

    bool Reserve6()
    {
        if (count + 6 < capacity)
            return true;
        const int64_t cap = capacity ? GrownCapacity(capacity + 6) : kFirstStackCapacity;
        auto *grown = static_cast<StackEntry *>(memory->Allocate(size_t(cap) * sizeof(StackEntry)));
        if (!grown)
            return false;
        if (count)
            std::memcpy(grown, items, size_t(count) * sizeof(StackEntry));
        memory->Release(items);
        items = grown;
        capacity = cap;
        return true;
    }
};

} // namespace

bool EnsurePartRecord(ExportJob &job, int32_t id)
{
    if (id < job.partCapacity)
        return true;
    const int64_t cap = std::max<int64_t>(GrownCapacity(job.partCapacity), int64_t(id) + 1);
    if (cap > INT32_MAX)
        return false;
    auto *grown = static_cast<PartRecord *>(job.memory->Allocate(size_t(cap) * sizeof(PartRecord)));
    if (!grown)
        return false;
    std::memset(grown, 0, size_t(cap) * sizeof(PartRecord));
    if (job.parts)
        std::memcpy(grown, job.parts, size_t(job.counters.lastPartId + 1) * sizeof(PartRecord));
    job.memory->Release(job.parts);
    job.parts = grown;
    job.partCapacity = int32_t(cap);
    return true;
}

int32_t LabelParts(ExportJob &job)
{
    ExportBox &box = job.box;
    CleanupCounters &k = job.counters;
    const int32_t *lo = box.paddedMin, *hi = box.paddedMax;
    FloodStack stack{job.memory};
    if (!stack.Reserve6())
        return EXPORT_OUT_OF_MEMORY;
    static const int dx[6] = {-1, 0, 0, 1, 0, 0}, dy[6] = {0, -1, 0, 0, 1, 0}, dz[6] = {0, 0, -1, 0, 0, 1};
    int32_t result = 0;
    for (int32_t x = lo[0]; x <= hi[0] && !result; ++x)
        for (int32_t z = lo[2]; z <= hi[2] && !result; ++z)
            for (int32_t y = hi[1]; y >= lo[1]; --y) {
                BoxCell &seed = box.At(x, y, z);
                if (seed.partId != 0)
                    continue;
                const int32_t id = k.lastPartId + 1;
                if (!EnsurePartRecord(job, id)) {
                    result = EXPORT_OUT_OF_MEMORY;
                    break;
                }
                k.lastPartId = id;
                PartRecord &p = job.parts[id];
                const bool solid = seed.type != 0;
                p = PartRecord{id, 1, solid ? 1 : 0, {x, y, z}, {x, y, z}};
                seed.partId = id;
                ++(solid ? k.solidPartCount : k.airPartCount);
                stack.items[stack.count++] = {x, y, z};
                while (stack.count > 0 && !result) {
                    const StackEntry e = stack.items[--stack.count];
                    if (!stack.Reserve6()) {
                        result = EXPORT_OUT_OF_MEMORY;
                        break;
                    }
                    const int64_t c = box.Index(e.x, e.y, e.z);
                    for (int d = 0; d < 6; ++d) {
                        const int32_t nx = e.x + dx[d], ny = e.y + dy[d], nz = e.z + dz[d];
                        if (nx < lo[0] || nx > hi[0] || ny < lo[1] || ny > hi[1] || nz < lo[2] || nz > hi[2])
                            continue;
                        BoxCell &n = box.cells[c + box.neighbourStep[d]];
                        if (n.partId != 0 || (n.type != 0) != solid)
                            continue;
                        n.partId = id;
                        ++p.cellCount;
                        Widen(p, nx, ny, nz);
                        stack.items[stack.count++] = {nx, ny, nz};
                    }
                }
                if (result)
                    break;
            }
    job.memory->Release(stack.items);
    return result;
}

void RelabelPartCells(ExportJob &job, const int32_t lo[3], const int32_t hi[3], int32_t target, int32_t solid,
                      uint16_t fillType, const int32_t *ids, int n)
{
    ExportBox &box = job.box;
    PartRecord &t = job.parts[target];
    for (int32_t x = lo[0]; x <= hi[0]; ++x)
        for (int32_t z = lo[2]; z <= hi[2]; ++z)
            for (int32_t y = lo[1]; y <= hi[1]; ++y) {
                BoxCell &cell = box.At(x, y, z);
                if (std::find(ids, ids + n, cell.partId) == ids + n)
                    continue;
                PartRecord &old = job.parts[cell.partId];
                if (old.solid != solid)
                    cell.type = fillType;
                --old.cellCount;
                cell.partId = target;
                ++t.cellCount;
                Widen(t, x, y, z);
            }
}

namespace {

// The fill of one bubble cell: leaves inside leaves (and trunks), glass otherwise.
void FillBubbleCell(ExportJob &job, BoxCell &cell, int64_t c)
{
    const ExportBox &box = job.box;
    bool leaves = false;
    uint8_t leavesData = 0;
    for (int d = 0; d < 6; ++d) {
        const BoxCell &n = box.cells[c + box.neighbourStep[d]];
        if (n.type == 0)
            continue;
        const uint32_t f = BlockTypeRow(n.type).flags;
        if (f & BT_LEAVES) {
            leaves = true;
            leavesData = n.data;
        } else if (!(f & BT_TRUNK)) {
            leaves = false;
            break;
        }
    }
    if (leaves) {
        cell.type = 18;
        cell.data = leavesData;
    } else {
        cell.type = 20;
    }
}

void FillOneBubble(ExportJob &job, int32_t b)
{
    ExportBox &box = job.box;
    CleanupCounters &k = job.counters;
    const PartRecord bubble = job.parts[b];
    std::vector<int32_t> around;
    for (int32_t x = bubble.min[0]; x <= bubble.max[0]; ++x)
        for (int32_t z = bubble.min[2]; z <= bubble.max[2]; ++z)
            for (int32_t y = bubble.min[1]; y <= bubble.max[1]; ++y) {
                const int64_t c = box.Index(x, y, z);
                if (box.cells[c].partId != b)
                    continue;
                for (int d = 0; d < 6; ++d) {
                    const int32_t id = box.cells[c + box.neighbourStep[d]].partId;
                    if (std::find(around.begin(), around.end(), id) == around.end())
                        around.push_back(id);
                }
            }
    std::sort(around.begin(), around.end());
    std::vector<int32_t> set{b};
    int32_t target = 0;
    for (int32_t id : around) {
        if (id == b || !job.parts[id].solid)
            continue;
        set.push_back(id);
        ++k.partsMerged;
        --k.solidPartCount;
        if (target == 0 || job.parts[id].cellCount > job.parts[target].cellCount)
            target = id;
    }
    if (target == 0)
        return; // a sealed bubble always has solid cells around it
    ++k.solidPartCount;
    --k.partsMerged;
    set.erase(std::find(set.begin(), set.end(), target));
    int32_t lo[3] = {bubble.min[0], bubble.min[1], bubble.min[2]};
    int32_t hi[3] = {bubble.max[0], bubble.max[1], bubble.max[2]};
    for (int32_t id : set)
        for (int a = 0; a < 3; ++a)
            lo[a] = std::min(lo[a], job.parts[id].min[a]), hi[a] = std::max(hi[a], job.parts[id].max[a]);
    PartRecord &t = job.parts[target];
    for (int32_t x = lo[0]; x <= hi[0]; ++x)
        for (int32_t z = lo[2]; z <= hi[2]; ++z)
            for (int32_t y = lo[1]; y <= hi[1]; ++y) {
                const int64_t c = box.Index(x, y, z);
                BoxCell &cell = box.cells[c];
                if (std::find(set.begin(), set.end(), cell.partId) == set.end())
                    continue;
                PartRecord &old = job.parts[cell.partId];
                if (!old.solid)
                    FillBubbleCell(job, cell, c);
                --old.cellCount;
                cell.partId = target;
                ++t.cellCount;
                Widen(t, x, y, z);
            }
    ++k.bubblesFilled;
    --k.airPartCount;
}

// A part of at least floaterSize cells floats away as a tree top when it is made of trunks,
// leaves and cells that were empty or vines in the world, with at least one leaves block.
bool IsFloatingTreeTop(const ExportJob &job, const PartRecord &p)
{
    const ExportBox &box = job.box;
    bool leaves = false;
    for (int32_t x = p.min[0]; x <= p.max[0]; ++x)
        for (int32_t z = p.min[2]; z <= p.max[2]; ++z)
            for (int32_t y = p.min[1]; y <= p.max[1]; ++y) {
                const BoxCell &cell = box.At(x, y, z);
                if (cell.partId != p.id)
                    continue;
                const uint32_t f = BlockTypeRow(cell.type).flags;
                leaves = leaves || (f & BT_LEAVES);
                if (!(f & (BT_TRUNK | BT_LEAVES)) && cell.origType != 0 && cell.origType != 106)
                    return false;
            }
    return leaves;
}

} // namespace

void FillAirBubbles(ExportJob &job)
{
    for (int32_t b = 2; b <= job.counters.lastPartId; ++b)
        if (!job.parts[b].solid && job.parts[b].cellCount > 0)
            FillOneBubble(job, b);
}

void RemoveFloatingParts(ExportJob &job)
{
    CleanupCounters &k = job.counters;
    int32_t main = 0;
    for (int32_t id = 2; id <= k.lastPartId; ++id) {
        const PartRecord &p = job.parts[id];
        if (!p.solid || p.cellCount <= 0)
            continue;
        if (main == 0 || p.cellCount > job.parts[main].cellCount ||
            (p.cellCount == job.parts[main].cellCount && p.min[1] < job.parts[main].min[1]))
            main = id;
    }
    const int32_t floaterSize = job.Options().floaterSize;
    for (int32_t id = 2; id <= k.lastPartId; ++id) {
        const PartRecord p = job.parts[id];
        if (id == main || !p.solid || p.cellCount <= 0)
            continue;
        if (p.cellCount >= floaterSize && !IsFloatingTreeTop(job, p))
            continue;
        RelabelPartCells(job, p.min, p.max, 1, 0, 0, &id, 1);
        k.floaterBlocksRemoved += p.cellCount;
        ++k.floatersRemoved;
        --k.solidPartCount;
    }
}

int32_t RunPartStages(ExportJob &job)
{
    CleanupCounters &k = job.counters;
    k.solidPartCount = k.airPartCount = k.lastPartId = 0;
    job.parts = nullptr;
    job.partCapacity = 0;
    int32_t result = EnsurePartRecord(job, kFirstPartCapacity - 1) ? LabelParts(job) : EXPORT_OUT_OF_MEMORY;
    const int32_t flags = job.Flags();
    if (result < EXPORT_FAILED) {
        if ((flags & EXPORT_FLAG_FILL_BUBBLES) && k.airPartCount > 1)
            FillAirBubbles(job);
        // Every pass that answers 1 filled a cell of the finite box, so the loop ends; an
        // allocation failure (0x40000) ends it at once.
        if (flags & EXPORT_FLAG_CONNECT_EDGES) {
            for (;;) {
                int32_t r = WeldEdges(job);
                if (r < EXPORT_FAILED && (flags & EXPORT_FLAG_CONNECT_CORNERS) && k.solidPartCount > 1)
                    r |= ConnectCornerTips(job);
                if (r >= EXPORT_FAILED)
                    result |= r;
                if (r == 0 || r >= EXPORT_FAILED)
                    break;
            }
        }
        if (result < EXPORT_FAILED && (flags & EXPORT_FLAG_DELETE_FLOATERS) && k.solidPartCount > 1)
            RemoveFloatingParts(job);
        if (result < EXPORT_FAILED && k.solidPartCount == 0)
            result |= EXPORT_NO_SOLID_PART;
    }
    job.memory->Release(job.parts);
    job.parts = nullptr;
    job.partCapacity = 0;
    return result;
}
