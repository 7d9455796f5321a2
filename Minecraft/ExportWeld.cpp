// Welding parts that touch only along an edge or at a corner: an edge contact between two
// parts votes for the empty cells of its 2 x 2 square, the best-placed candidates are filled
// (cells empty in the world first, more votes first, from the bottom and the centre out),
// and the parts they connect merge. A corner contact gets a cell under its upper block,
// which the next edge pass turns into a face contact.

#include "Minecraft/ExportStages.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Per-cell state of one WeldEdges pass, zeroed at allocation. votes counts the edge contacts that
// chose this empty cell. tieBits holds one bit per kPartners direction for each contact where this
// cell and its partner tied and both got a vote, so filling one of them can take the vote back
// from the other.
struct WeldTally {
    uint16_t tieBits;
    uint8_t votes;
};

// One sort entry. key is the horizontal distance from the solid centroid divided by the box's
// horizontal diagonal, plus y. votes is copied when the list is built; the live count stays in the
// tally and is checked again before filling.
struct WeldCandidate {
    int32_t cell;
    float key;
    uint8_t votes;
};

// The six contact shapes seen from P = (x, y, z): D, then A and B with their tie bits.
struct ContactShape {
    // d is the diagonal neighbour D, which shares only an edge with P. a and b are the other two
    // cells of the 2 x 2 square and must be empty. Every shape steps +1 in x, or 0 in x and +1 in
    // z, so each unordered diagonal pair is met once, from its lower end.
    int8_t d[3], a[3], b[3];
    // tieA goes on a and tieB on b. Each is the kPartners bit whose step leads to the other cell:
    // shape 0 sets 0x001 on a = P+(1,0,0), and the step (-1,-1,0) of 0x001 reaches b = P+(0,-1,0).
    uint16_t tieA, tieB;
};
const ContactShape kShapes[6] = {
    {{1, -1, 0}, {1, 0, 0}, {0, -1, 0}, 0x001, 0x100}, {{1, 0, -1}, {1, 0, 0}, {0, 0, -1}, 0x002, 0x200},
    {{1, 1, 0}, {1, 0, 0}, {0, 1, 0}, 0x004, 0x040},   {{1, 0, 1}, {1, 0, 0}, {0, 0, 1}, 0x008, 0x080},
    {{0, -1, 1}, {0, 0, 1}, {0, -1, 0}, 0x010, 0x800}, {{0, 1, 1}, {0, 0, 1}, {0, 1, 0}, 0x400, 0x020}};

// The partner of each tie bit (x, y, z steps) and the partner's bit toward this cell.
struct TiePartner {
    uint16_t bit;
    int8_t dx, dy, dz;
    uint16_t partnerBit;
};
// Each row's step leads from the cell holding bit to the cell holding partnerBit, and the mirrored
// row swaps the two, so both ends of a tie can be cleared.
const TiePartner kPartners[12] = {
    {0x001, -1, -1, 0, 0x100}, {0x002, -1, 0, -1, 0x200}, {0x004, -1, 1, 0, 0x040}, {0x008, -1, 0, 1, 0x080},
    {0x010, 0, -1, -1, 0x800}, {0x400, 0, 1, -1, 0x020},  {0x100, 1, 1, 0, 0x001},  {0x200, 1, 0, 1, 0x002},
    {0x040, 1, -1, 0, 0x004},  {0x080, 1, 0, -1, 0x008},  {0x800, 0, 1, 1, 0x010},  {0x020, 0, -1, 1, 0x400}};

// Index offset of a step, for the layout that Index and CountSolidDirections use: x by strideX, z
// by sizeY, y by 1.
int64_t Step(const ExportBox &box, int dx, int dy, int dz)
{
    return dx * box.strideX + dz * box.sizeY + dy;
}

// Saturating at 255 stops a cell on many contacts from wrapping to 0 and dropping out as a
// candidate.
void Vote(WeldTally &t)
{
    if (t.votes < 255)
        ++t.votes;
}

// Called just before cell c is filled. Each tie partner loses the vote it shared with c and its
// bit toward c, so a tied contact fills only one of its two cells unless the partner won votes
// elsewhere. Zeroing c's own tally marks it as done.
void WithdrawPartnerVotes(const ExportBox &box, WeldTally *tally, int64_t c)
{
    for (const TiePartner &p : kPartners) {
        if (!(tally[c].tieBits & p.bit))
            continue;
        const int64_t o = c + Step(box, p.dx, p.dy, p.dz);
        if (o < 0 || o >= box.cellCount)
            continue;
        // The guard keeps a partner whose votes are already gone from wrapping below zero.
        if (tally[o].votes > 0)
            --tally[o].votes;
        tally[o].tieBits &= uint16_t(~p.partnerBit);
    }
    tally[c].tieBits = 0;
    tally[c].votes = 0;
}

// Detection: every edge contact between different parts votes. Adds up the centroid sums.
void DetectEdgeContacts(ExportJob &job, WeldTally *tally, double &sumX, double &sumZ, int64_t &solidCells)
{
    const ExportBox &box = job.box;
    for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
        for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z)
            for (int32_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y) {
                const int64_t p = box.Index(x, y, z);
                const BoxCell &P = box.cells[p];
                if (P.type == 0)
                    continue;
                // Every solid cell in the scanned range adds to the centroid, not only cells on
                // contacts.
                sumX += x, sumZ += z, ++solidCells;
                const bool xOpen = box.cells[p + box.strideX].type == 0;
                const bool zOpen = box.cells[p + box.sizeY].type == 0;
                for (int s = 0; s < 6; ++s) {
                    // Shapes 0-3 all put a at x+1 and shapes 4-5 put it at z+1, so xOpen and zOpen
                    // pre-test the emptiness of a, which the test below repeats.
                    if (!(s < 4 ? xOpen : zOpen))
                        continue;
                    const ContactShape &sh = kShapes[s];
                    const BoxCell &D = box.cells[p + Step(box, sh.d[0], sh.d[1], sh.d[2])];
                    const int64_t a = p + Step(box, sh.a[0], sh.a[1], sh.a[2]);
                    const int64_t b = p + Step(box, sh.b[0], sh.b[1], sh.b[2]);
                    if (D.type == 0 || D.partId == P.partId || box.cells[a].type != 0 ||
                        box.cells[b].type != 0)
                        continue;
                    ++job.counters.edgesFound;
                    // The cell with solid cells in more directions takes the vote. With na = 4 and
                    // nb = 2 only a is voted for; with na = nb = 3 both are voted for and tied.
                    const int32_t na = CountSolidDirections(job, a), nb = CountSolidDirections(job, b);
                    if (na >= nb)
                        Vote(tally[a]);
                    if (nb >= na)
                        Vote(tally[b]);
                    if (na == nb) {
                        tally[a].tieBits |= sh.tieA;
                        tally[b].tieBits |= sh.tieB;
                    }
                }
            }
}

// Grows the part's bounding box to include the point.
void WidenPart(PartRecord &p, int32_t x, int32_t y, int32_t z)
{
    const int32_t v[3] = {x, y, z};
    for (int a = 0; a < 3; ++a)
        p.min[a] = std::min(p.min[a], v[a]), p.max[a] = std::max(p.max[a], v[a]);
}

// Fills candidate cell c (at x, y, z) from its first solid neighbour and merges the parts
// around it into the largest.
void FillWeldCell(ExportJob &job, int64_t c, int32_t x, int32_t y, int32_t z)
{
    ExportBox &box = job.box;
    CleanupCounters &k = job.counters;
    int32_t ids[6];
    int n = 0;
    const BoxCell *source = nullptr;
    // Neighbours are visited in neighbourStep order. The first solid one supplies type and data,
    // and ids collects each distinct part id, at most six.
    for (int d = 0; d < 6; ++d) {
        const BoxCell &nb = box.cells[c + box.neighbourStep[d]];
        if (nb.type == 0)
            continue;
        if (!source)
            source = &nb;
        if (std::find(ids, ids + n, nb.partId) == ids + n)
            ids[n++] = nb.partId;
    }
    // With no solid neighbour the cell stays empty and nothing is counted.
    if (!source)
        return;
    // The part with the most cells wins; on equal counts, the one met first in neighbour order
    // stays.
    int32_t target = ids[0];
    for (int i = 1; i < n; ++i)
        if (job.parts[ids[i]].cellCount > job.parts[target].cellCount)
            target = ids[i];
    BoxCell &cell = box.cells[c];
    cell.type = source->type;
    cell.data = source->data;
    // The cell joins the target part even when its type and data came from a neighbour in another
    // part.
    cell.partId = target;
    PartRecord &t = job.parts[target];
    ++t.cellCount;
    WidenPart(t, x, y, z);
    ++k.weldBlocksAdded;
    if (n < 2)
        return;
    int32_t others[6], m = 0;
    // lo and hi become the union of the other parts' bounding boxes, which is the region passed to
    // RelabelPartCells.
    int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
    for (int i = 0; i < n; ++i) {
        if (ids[i] == target)
            continue;
        others[m++] = ids[i];
        for (int a = 0; a < 3; ++a)
            lo[a] = std::min(lo[a], job.parts[ids[i]].min[a]),
            hi[a] = std::max(hi[a], job.parts[ids[i]].max[a]);
    }
    // Every other part is merged away, so the part count drops by m.
    k.partsMerged += m;
    k.solidPartCount -= m;
    RelabelPartCells(job, lo, hi, target, 1, 0, others, m);
}

} // namespace

// Counts the directions (0 to 6) from cell c in which a solid cell lies within the solid bounds.
// Direction d walks along axis d % 3, downward for d < 3 and upward otherwise, stopping at the
// first solid cell. If the coordinate is already at or past the bound, that direction adds
// nothing.
int32_t CountSolidDirections(const ExportJob &job, int64_t c)
{
    const ExportBox &box = job.box;
    // Inverts the Index layout: x = c / strideX, z is the remainder divided by sizeY, and y = c %
    // sizeY.
    const int64_t x = c / box.strideX, z = (c % box.strideX) / box.sizeY, y = c % box.sizeY;
    const int64_t at[3] = {x, y, z};
    int32_t count = 0;
    for (int d = 0; d < 6; ++d) {
        const int axis = d % 3;
        const int64_t end = d < 3 ? box.solidMin[axis] : box.solidMax[axis];
        const int64_t dir = d < 3 ? -1 : 1;
        int64_t i = c;
        for (int64_t v = at[axis] + dir; dir < 0 ? v >= end : v <= end; v += dir) {
            i += box.neighbourStep[d];
            if (box.cells[i].type != 0) {
                ++count;
                break;
            }
        }
    }
    return count;
}

int32_t WeldEdges(ExportJob &job)
{
    ExportBox &box = job.box;
    // The pass is counted even when it returns early.
    ++job.counters.weldPasses;
    // Only contacts between different parts count: one part has none.
    if (job.counters.solidPartCount <= 1)
        return 0;
    // One tally per box cell, indexed like the cells; the memset gives every cell zero votes and
    // no tie bits.
    auto *tally = static_cast<WeldTally *>(job.memory->Allocate(size_t(box.cellCount) * sizeof(WeldTally)));
    if (!tally)
        return EXPORT_OUT_OF_MEMORY;
    std::memset(tally, 0, size_t(box.cellCount) * sizeof(WeldTally));
    double sumX = 0, sumZ = 0;
    int64_t solidCells = 0;
    DetectEdgeContacts(job, tally, sumX, sumZ, solidCells);

    // Counting first sizes the list exactly. The listing scan below uses the same bounds and test,
    // so it writes exactly this many entries.
    int64_t candidates = 0;
    for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
        for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z)
            for (int32_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y)
                candidates += tally[box.Index(x, y, z)].votes > 0;
    if (candidates == 0) {
        job.memory->Release(tally);
        return 0;
    }
    auto *list =
        static_cast<WeldCandidate *>(job.memory->Allocate(size_t(candidates) * sizeof(WeldCandidate)));
    if (!list) {
        job.memory->Release(tally);
        return EXPORT_OUT_OF_MEMORY;
    }
    // solidCells is above zero here, because only solid cells cast votes.
    const double cx = sumX / double(solidCells), cz = sumZ / double(solidCells);
    const double diag = std::sqrt(double(box.sizeZ) * box.sizeZ + double(box.sizeX) * box.sizeX);
    int64_t n = 0;
    for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
        for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z)
            for (int32_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y) {
                const int64_t c = box.Index(x, y, z);
                if (tally[c].votes == 0)
                    continue;
                const double dist = std::sqrt((x - cx) * (x - cx) + (z - cz) * (z - cz));
                // dist / diag stays between 0 and 1, so y leads the key and distance orders cells
                // within a layer. For example, y = 3 at dist 5 with diag 20 gives 3.25, which
                // sorts ahead of every cell at y = 4.
                list[n++] = {int32_t(c), float(dist / diag + y), tally[c].votes};
            }
    // Candidates equal in every key keep their scan order.
    std::stable_sort(list, list + n, [&](const WeldCandidate &a, const WeldCandidate &b) {
        // Cells whose origType is 0 come first, then cells with more votes, then cells with a
        // lower key.
        const bool emptyA = box.cells[a.cell].origType == 0, emptyB = box.cells[b.cell].origType == 0;
        if (emptyA != emptyB)
            return emptyA;
        if (a.votes != b.votes)
            return a.votes > b.votes;
        return a.key < b.key;
    });
    for (int64_t i = 0; i < n; ++i) {
        const int64_t c = list[i].cell;
        // A tie partner of an earlier fill may have lost its last vote, so it is skipped.
        if (tally[c].votes == 0)
            continue;
        // Withdrawing before filling keeps a tied partner later in the list from also being filled
        // for the same contact.
        WithdrawPartnerVotes(box, tally, c);
        const int64_t x = c / box.strideX, z = (c % box.strideX) / box.sizeY, y = c % box.sizeY;
        FillWeldCell(job, c, int32_t(x), int32_t(y), int32_t(z));
    }
    job.memory->Release(list);
    job.memory->Release(tally);
    // 1 means candidates existed and the fill loop ran; the 0 returned above means there were
    // none.
    return 1;
}

// Finds solid cells U with an empty cell L below that touch a block D of another part only at a
// corner. D lies at (x + a, y - 1, z + b), and the other five cells of their 2 x 2 x 2 cube are
// empty. Giving L the block and part of U turns the corner into an edge between L and D for the
// next WeldEdges pass. Returns 1 if any cell was filled.
int32_t ConnectCornerTips(ExportJob &job)
{
    ExportBox &box = job.box;
    static const int8_t diagonals[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    int32_t filled = 0;
    // Starting one layer up keeps y - 1 within the solid bounds. Cells filled earlier in the scan
    // count as solid in later tests.
    for (int32_t y = box.solidMin[1] + 1; y <= box.solidMax[1]; ++y)
        for (int32_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
            for (int32_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z) {
                const BoxCell &U = box.At(x, y, z);
                BoxCell &L = box.At(x, y - 1, z);
                if (U.type == 0 || L.type != 0)
                    continue;
                for (const auto &ab : diagonals) {
                    const int a = ab[0], b = ab[1];
                    const BoxCell &D = box.At(x + a, y - 1, z + b);
                    if (D.type == 0 || D.partId == U.partId)
                        continue;
                    if (box.At(x, y, z + b).type || box.At(x, y - 1, z + b).type ||
                        box.At(x + a, y, z).type || box.At(x + a, y, z + b).type ||
                        box.At(x + a, y - 1, z).type)
                        continue;
                    L.type = U.type;
                    L.data = U.data;
                    L.partId = U.partId;
                    PartRecord &p = job.parts[U.partId];
                    ++p.cellCount;
                    WidenPart(p, x, y - 1, z);
                    ++job.counters.tipBlocksAdded;
                    filled = 1;
                    // Only one fill per U; the remaining diagonals are not tried.
                    break;
                }
            }
    return filled;
}
