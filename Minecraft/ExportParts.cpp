// Connected parts of the export box: labelling by runs without recursion, filling sealed air
// bubbles, the weld loop, and removing floating parts. Part 1 is always the outside air:
// labelling starts in a corner of the padded box, whose margin is empty and connected.

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ExportStages.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kFirstPartCapacity = 200;

void Widen(PartRecord &p, int32_t x, int32_t y, int32_t z)
{
    const int32_t v[3] = {x, y, z};
    for (int a = 0; a < 3; ++a)
        p.min[a] = std::min(p.min[a], v[a]), p.max[a] = std::max(p.max[a], v[a]);
}

// One maximal run of cells of equal solidity in a column (Y the box's fastest axis), with its
// union-find link to the run that stands for its part.
struct Run {
    int32_t y0, y1;
    int32_t parent;
    int32_t solid;
};

// The runs of the padded box's columns, X outermost then Z, each column's runs upward.
struct RunTable {
    ExportMemory *memory;
    Run *runs = nullptr;
    int64_t count = 0, capacity = 0;
    int64_t *columnStart = nullptr; // first run of each column; one more entry at the end
    int32_t *ids = nullptr;         // part id of each root run

    ~RunTable()
    {
        memory->Release(runs);
        memory->Release(columnStart);
        memory->Release(ids);
    }
    bool Append(const Run &r)
    {
        if (count == capacity) {
            const int64_t cap = capacity ? GrownCapacity(capacity) : 4096;
            if (cap > INT32_MAX)
                return false;
            auto *grown = static_cast<Run *>(memory->Allocate(size_t(cap) * sizeof(Run)));
            if (!grown)
                return false;
            if (count)
                std::memcpy(grown, runs, size_t(count) * sizeof(Run));
            memory->Release(runs);
            runs = grown;
            capacity = cap;
        }
        runs[count++] = r;
        return true;
    }
    int32_t Find(int32_t r)
    {
        while (runs[r].parent != r) {
            runs[r].parent = runs[runs[r].parent].parent; // path halving: no recursion
            r = runs[r].parent;
        }
        return r;
    }
    void Unite(int32_t a, int32_t b)
    {
        a = Find(a), b = Find(b);
        if (a != b)
            runs[std::max(a, b)].parent = std::min(a, b);
    }
    // Joins the overlapping runs of equal solidity of two neighbouring columns.
    void UniteColumns(int64_t c1, int64_t c2)
    {
        int64_t i = columnStart[c1], j = columnStart[c2];
        const int64_t iEnd = columnStart[c1 + 1], jEnd = columnStart[c2 + 1];
        while (i < iEnd && j < jEnd) {
            const Run &a = runs[i], &b = runs[j];
            if (a.y0 <= b.y1 && b.y0 <= a.y1 && a.solid == b.solid)
                Unite(int32_t(i), int32_t(j));
            if (a.y1 < b.y1)
                ++i;
            else
                ++j;
        }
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

namespace {

// Pass 1: the runs of every column, each joined to the runs it touches in the columns at -X
// and -Z. Answers false when the tables cannot grow.
bool BuildRuns(const ExportBox &box, RunTable &t, const int32_t lo[3], const int32_t hi[3], int64_t nz)
{
    int64_t column = 0;
    for (int32_t x = lo[0]; x <= hi[0]; ++x)
        for (int32_t z = lo[2]; z <= hi[2]; ++z, ++column) {
            t.columnStart[column] = t.count;
            const BoxCell *cells = &box.At(x, 0, z);
            int32_t y = lo[1];
            while (y <= hi[1]) {
                const bool solid = cells[y].type != 0;
                int32_t end = y;
                while (end < hi[1] && (cells[end + 1].type != 0) == solid)
                    ++end;
                if (!t.Append({y, end, int32_t(t.count), solid ? 1 : 0}))
                    return false;
                y = end + 1;
            }
            t.columnStart[column + 1] = t.count;
            if (x > lo[0])
                t.UniteColumns(column, column - nz);
            if (z > lo[2])
                t.UniteColumns(column, column - 1);
        }
    return true;
}

} // namespace

int32_t LabelParts(ExportJob &job)
{
    ExportBox &box = job.box;
    CleanupCounters &k = job.counters;
    const int32_t *lo = box.paddedMin, *hi = box.paddedMax;
    const int64_t nx = int64_t(hi[0]) - lo[0] + 1, nz = int64_t(hi[2]) - lo[2] + 1;
    RunTable t{job.memory};
    t.columnStart = static_cast<int64_t *>(job.memory->Allocate(size_t(nx * nz + 1) * sizeof(int64_t)));
    if (!t.columnStart || !BuildRuns(box, t, lo, hi, nz))
        return EXPORT_OUT_OF_MEMORY;
    t.ids = static_cast<int32_t *>(job.memory->Allocate(size_t(t.count) * sizeof(int32_t)));
    if (!t.ids)
        return EXPORT_OUT_OF_MEMORY;
    std::memset(t.ids, 0, size_t(t.count) * sizeof(int32_t));
    // Pass 2: ids in the order of the first cell met scanning X, then Z, then Y downward, so
    // the numbering is that of a seed-by-seed flood fill; labels, counts and bounds follow.
    int64_t column = 0;
    for (int32_t x = lo[0]; x <= hi[0]; ++x)
        for (int32_t z = lo[2]; z <= hi[2]; ++z, ++column) {
            BoxCell *cells = &box.At(x, 0, z);
            for (int64_t r = t.columnStart[column + 1] - 1; r >= t.columnStart[column]; --r) {
                const Run run = t.runs[r];
                const int32_t root = t.Find(int32_t(r));
                int32_t id = t.ids[root];
                if (id == 0) {
                    id = k.lastPartId + 1;
                    if (!EnsurePartRecord(job, id))
                        return EXPORT_OUT_OF_MEMORY;
                    k.lastPartId = id;
                    t.ids[root] = id;
                    job.parts[id] = PartRecord{id, 0, run.solid, {x, run.y1, z}, {x, run.y1, z}};
                    ++(run.solid ? k.solidPartCount : k.airPartCount);
                }
                PartRecord &p = job.parts[id];
                for (int32_t y = run.y0; y <= run.y1; ++y)
                    cells[y].partId = id;
                p.cellCount += run.y1 - run.y0 + 1;
                p.min[0] = std::min(p.min[0], x), p.max[0] = std::max(p.max[0], x);
                p.min[1] = std::min(p.min[1], run.y0), p.max[1] = std::max(p.max[1], run.y1);
                p.min[2] = std::min(p.min[2], z), p.max[2] = std::max(p.max[2], z);
            }
        }
    return 0;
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
