// The block pick as a walk along the ray through each group's pick index (model/PickIndex.h),
// with the answer of a scan of every record: the same candidates where it looks, the same
// face tests, and the same winner, the hit nearest to the eye, ties to the earliest in
// group-list, block and face order.
//
// Where it looks. A candidate's centre lies strictly within T = g_blockRes x 1.7321 / 1.99 of
// the pointer's line, so within T of it on every axis: a group whose box of centres, widened
// by T, the line misses holds none, and within a group the walk goes through the layers of
// bins across the ray's main axis, reading in each layer only the bins that the line, widened
// by T, crosses. Layers are taken nearest to the eye first, on both sides of it (the scan
// takes candidates behind the eye as well).
//
// When it stops. A face hit lies where the pointer's ray meets the face's plane, x_m = p on
// its axis m, and the ray reaches that plane only after |p - E_m| / |U_m| (E the eye, U the
// unit direction). So the blocks a group or the rest of a walk can still offer, whose centres
// and thus face planes lie in known ranges, give a lower bound of any hit they hold. A group
// or a layer is read while that bound does not exceed the best hit so far (equal counts: an
// equal distance may still win on order), so nothing that the scan would prefer is skipped.
// Looking along an axis (|U_m| near 0) makes that axis' bound weak and the walk long, never
// wrong. The bound holds for the ray the hit point is cast along, which is the one the
// candidates are measured from; the face test's own pointer (not truncated to whole pixels)
// plays no part in it.
//
// Groups whose index is not current, and records appended after it was made, are read one by
// one, as the scan would.

#include "controller/Picking.h"

#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/geometry/Geometry.h"
#include "view/qz/qzCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

void (*g_pickObserver)(const STPICKCALL &call) = nullptr;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The pointer's line and what every record is measured against.
struct PickRay {
    double E[3] = {}, D[3] = {}; // eye and direction, as PointerRay gives them
    double L = 0;                // |D|
    double U[3] = {};            // D / L
    double T = 0;                // a candidate's centre lies strictly closer than this
    double Tw = 0;               // T widened for the bounds
    double h = 0;                // half a block: a face plane's distance from the centre
    bool vertical = false;       // an orthographic camera: the ray runs straight down
    int k = 2;                   // the main axis of D
    // The scan's cheap reject: offsets across the main axis beyond reach are far.
    double ri = 0, rj = 0, reach = 0;
};

bool MakeRay(qzCamera *cam, double x, double y, PickRay *r)
{
    if (!PointerRay(cam, x, y, r->E, r->D)) {
        return false;
    }
    const double *D = r->D;
    r->L = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
    for (int a = 0; a < 3; ++a) {
        r->U[a] = D[a] / r->L;
    }
    r->T = g_blockRes * 1.7321 / 1.99;
    // Wider by more than the rounding of a distance between points anywhere in int range
    // (or as far as the eye is): a centre the exact test keeps is never outside the bounds.
    const double far = std::max({2147483648.0, std::fabs(r->E[0]), std::fabs(r->E[1]), std::fabs(r->E[2])});
    r->Tw = r->T * (1 + 1e-9) + 1e-12 * far;
    r->h = g_halfBlockRes;
    r->vertical = cam->m_mode != 0;
    r->k = std::fabs(D[2]) >= std::fabs(D[0]) && std::fabs(D[2]) >= std::fabs(D[1]) ? 2
           : std::fabs(D[1]) >= std::fabs(D[0])                                     ? 1
                                                                                    : 0;
    const int k = r->k, i = (k + 1) % 3, j = (k + 2) % 3;
    r->ri = D[i] / D[k];
    r->rj = D[j] / D[k];
    r->reach = r->T * r->L / std::fabs(D[k]) * (1.0 + 1e-6) + 1e-6;
    return true;
}

// Lower bound of the eye distance of any face hit on a block whose centre lies in the box
// lo..hi and near the line at a parameter s0..s1 (s along U from the eye). Infinite when no
// such centre exists.
double HitDistanceBound(const PickRay &r, const double lo[3], const double hi[3], double s0, double s1)
{
    double bound = kInf;
    for (int m = 0; m < 3; ++m) {
        const double a = std::max(lo[m], r.E[m] + std::min(s0 * r.U[m], s1 * r.U[m]) - r.Tw);
        const double b = std::min(hi[m], r.E[m] + std::max(s0 * r.U[m], s1 * r.U[m]) + r.Tw);
        if (!(a <= b)) {
            return kInf;
        }
        if (r.vertical && m != 2) {
            continue; // a vertical ray meets no upright face's plane
        }
        const double e = r.E[m], pa = a - r.h, pb = b + r.h;
        const double gap = e < pa ? pa - e : e > pb ? e - pb : 0.0;
        const double margin = 1e-9 * (std::fabs(e) + std::fabs(pa) + std::fabs(pb) + 1.0);
        bound = std::min(bound, std::max(0.0, gap - margin) / (std::fabs(r.U[m]) + 1e-12));
    }
    return bound;
}

// The parameters s at which the line, widened by Tw, meets the box lo..hi: false when never.
bool ClipLine(const PickRay &r, const double lo[3], const double hi[3], double *s0, double *s1)
{
    double a = -kInf, b = kInf;
    for (int m = 0; m < 3; ++m) {
        const double l = lo[m] - r.Tw - r.E[m], u = hi[m] + r.Tw - r.E[m];
        if (r.U[m] == 0.0) {
            if (l > 0 || u < 0) {
                return false;
            }
            continue;
        }
        double t0 = l / r.U[m], t1 = u / r.U[m];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        a = std::max(a, t0);
        b = std::min(b, t1);
    }
    *s0 = a;
    *s1 = b;
    return a <= b;
}

// The parameters at which a centre with its main-axis coordinate in c0..c1 can lie near the
// line, within s0..s1.
void ParamsOfSpan(const PickRay &r, double c0, double c1, double *s0, double *s1)
{
    const double u = r.U[r.k];
    double a = (c0 - r.Tw - r.E[r.k]) / u, b = (c1 + r.Tw - r.E[r.k]) / u;
    if (a > b) {
        std::swap(a, b);
    }
    *s0 = std::max(*s0, a);
    *s1 = std::min(*s1, b);
}

// One pick in progress: the visited candidates and the best hit.
struct Walk {
    qzCamera *cam = nullptr;
    double x = 0, y = 0;
    const PickRay *ray = nullptr;
    const STPICKSCOPE *scope = nullptr;
    int64_t layerZ = 0;
    std::vector<STPICK> *candidates = nullptr;
    std::vector<int> *candidateGroup = nullptr; // list position of each candidate's group
    STPICK best;
    int bestGroup = -1;
    bool found = false;

    // Whether a hit at the bound's distance could still win.
    bool MayWin(double bound) const { return !found || bound <= best.eyeDist * (1 + 1e-9) + 1e-9; }
};

// Whether hit (at group list position gpos) comes before the best in the scan's order.
bool Precedes(const STPICK &hit, int gpos, const Walk &w)
{
    if (!w.found || hit.eyeDist < w.best.eyeDist) {
        return true;
    }
    if (hit.eyeDist > w.best.eyeDist) {
        return false;
    }
    if (gpos != w.bestGroup) {
        return gpos < w.bestGroup;
    }
    return hit.cubeIdx != w.best.cubeIdx ? hit.cubeIdx < w.best.cubeIdx : hit.faceID < w.best.faceID;
}

// Appends a candidate and tests its six faces (rare: kept out of the record loops).
__attribute__((noinline)) void Visit(Walk &w, C_GROUP *g, int gpos, int index, double eyeDist, double rayDist)
{
    STPICK cand;
    cand.groupIdx = g->m_groupID;
    cand.cubeIdx = index;
    cand.pCube = g->Cubes() + index;
    cand.pGroup = g;
    cand.eyeDist = eyeDist;
    cand.rayDist = rayDist;
    for (int f = 0; f < 6; ++f) {
        STPICK hit;
        if (!FaceHitOf(w.cam, w.x, w.y, w.ray->E, cand, f, w.scope->legoSlice, &hit)) {
            continue;
        }
        cand.faceID = f;
        if (Precedes(hit, gpos, w)) {
            w.best = hit;
            w.bestGroup = gpos;
            w.found = true;
        }
    }
    w.candidates->push_back(cand);
    w.candidateGroup->push_back(gpos);
}

// Reads records through next() (each an index below n, or -1 when done) and visits those
// that qualify and lie near the line. Most records of a bin are still far: one whose offset
// from the line, measured across the line's main axis k, exceeds T x L / |D_k| on either
// other axis is farther than T (turned across the line that offset shrinks by at most
// |D_k| / L), so two multiply-adds reject it; the rest get the exact distance
// |D x (C - E)| / L, as the scan computes it. Everything the loop reads is in locals: the
// visits could otherwise alias it and force reloads on every record.
template <bool kLayer, typename Next> void ReadRecords(Walk &w, C_GROUP *g, int gpos, Next next)
{
    const PickRay &r = *w.ray;
    const double e0 = r.E[0], e1 = r.E[1], e2 = r.E[2];
    const double D[3] = {r.D[0], r.D[1], r.D[2]};
    const double L = r.L, threshold = r.T, ri = r.ri, rj = r.rj, reach = r.reach;
    const int k = r.k, i = (k + 1) % 3, j = (k + 2) % 3;
    const int64_t layerZ = w.layerZ;
    const STCUBE *cubes = g->Cubes();
    for (int b = next(); b >= 0; b = next()) {
        const STCUBE &c = cubes[b];
        if (kLayer ? c.m_xlatZ32 != layerZ : !(c.m_flag & CUBE_FACE_BITS)) {
            continue;
        }
        const double v[3] = {c.m_xlatX32 - e0, c.m_xlatY32 - e1, c.m_xlatZ32 - e2};
        if (__builtin_expect(std::fabs(v[i] - ri * v[k]) >= reach || std::fabs(v[j] - rj * v[k]) >= reach,
                             1)) {
            continue;
        }
        double cross[3];
        CrossProduct3D(D, v, cross);
        const double rayDist = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]) / L;
        if (threshold > rayDist) {
            Visit(w, g, gpos, b, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), rayDist);
        }
    }
}

template <typename Next> void Read(Walk &w, C_GROUP *g, int gpos, Next next)
{
    if (w.scope->legoSlice) {
        ReadRecords<true>(w, g, gpos, next);
    } else {
        ReadRecords<false>(w, g, gpos, next);
    }
}

// Records from .. n - 1, one by one.
void ReadRun(Walk &w, C_GROUP *g, int gpos, int from, int n)
{
    int q = from;
    Read(w, g, gpos, [&q, n]() { return q < n ? q++ : -1; });
}

// The bins of one layer (bin lk on the main axis) that the widened line crosses, within the
// line's span s0..s1 of the group's box; records at or past n are not read.
void ReadLayer(Walk &w, C_GROUP *g, int gpos, int n, int lk, double s0, double s1)
{
    const PickRay &r = *w.ray;
    const PickIndex &ix = g->m_pickIndex;
    const int k = r.k, i = (k + 1) % 3, j = (k + 2) % 3;
    const double edge = double(ix.m_binEdge);
    const double c0 = std::max(double(ix.m_lo[k]), ix.m_origin[k] + lk * edge - 1e-6 * edge);
    const double c1 = std::min(double(ix.m_hi[k]), ix.m_origin[k] + (lk + 1) * edge + 1e-6 * edge);
    ParamsOfSpan(r, c0, c1, &s0, &s1);
    if (!(s0 <= s1)) {
        return;
    }
    int from[3], to[3];
    from[k] = to[k] = lk;
    for (const int m : {i, j}) {
        const double a = std::max(double(ix.m_lo[m]), r.E[m] + std::min(s0 * r.U[m], s1 * r.U[m]) - r.Tw);
        const double b = std::min(double(ix.m_hi[m]), r.E[m] + std::max(s0 * r.U[m], s1 * r.U[m]) + r.Tw);
        if (!(a <= b)) {
            return;
        }
        from[m] = ix.BinAt(m, a - double(ix.m_origin[m]));
        to[m] = ix.BinAt(m, b - double(ix.m_origin[m]));
    }
    for (int bz = from[2]; bz <= to[2]; ++bz) {
        for (int by = from[1]; by <= to[1]; ++by) {
            for (int bx = from[0]; bx <= to[0]; ++bx) {
                int count = 0;
                const int32_t *rec = ix.RecordsOfBin(bx, by, bz, &count);
                int q = 0;
                Read(w, g, gpos, [rec, count, n, &q]() {
                    while (q < count) {
                        const int b = rec[q++];
                        if (b < n) {
                            return b;
                        }
                    }
                    return -1;
                });
            }
        }
    }
}

// The walk through one group's bins, within the span s0..s1 where the line crosses its box.
void WalkGroup(Walk &w, C_GROUP *g, int gpos, int n, double sa, double sb)
{
    const PickRay &r = *w.ray;
    const PickIndex &ix = g->m_pickIndex;
    const int k = r.k;
    const double edge = double(ix.m_binEdge), origin = double(ix.m_origin[k]);
    const double lo[3] = {double(ix.m_lo[0]), double(ix.m_lo[1]), double(ix.m_lo[2])};
    const double hi[3] = {double(ix.m_hi[0]), double(ix.m_hi[1]), double(ix.m_hi[2])};
    // The layers the span reaches, and the one at the eye (or nearest to it).
    const double ka = r.E[k] + std::min(sa * r.U[k], sb * r.U[k]) - r.Tw;
    const double kb = r.E[k] + std::max(sa * r.U[k], sb * r.U[k]) + r.Tw;
    const int first = ix.BinAt(k, std::max(lo[k], ka) - origin);
    const int last = ix.BinAt(k, std::min(hi[k], kb) - origin);
    const double sEye = std::clamp(0.0, sa, sb);
    const int start = std::clamp(ix.BinAt(k, r.E[k] + sEye * r.U[k] - origin), first, last);
    // Going away from the eye is going up the layers when U runs up the main axis.
    const int away = r.U[k] > 0 ? 1 : -1;
    int ahead = start, behind = start - away;
    // The bound of everything from layer l on, going in direction dir.
    auto rest = [&](int l, int dir) {
        if (l < first || l > last) {
            return kInf;
        }
        double blo[3] = {lo[0], lo[1], lo[2]}, bhi[3] = {hi[0], hi[1], hi[2]};
        if (dir > 0) {
            blo[k] = std::max(lo[k], origin + l * edge - 1e-6 * edge);
        } else {
            bhi[k] = std::min(hi[k], origin + (l + 1) * edge + 1e-6 * edge);
        }
        double s0 = sa, s1 = sb;
        ParamsOfSpan(r, blo[k], bhi[k], &s0, &s1);
        return s0 <= s1 ? HitDistanceBound(r, blo, bhi, s0, s1) : kInf;
    };
    double boundAhead = rest(ahead, away), boundBehind = rest(behind, -away);
    for (;;) {
        const bool takeAhead = boundAhead <= boundBehind;
        const double bound = takeAhead ? boundAhead : boundBehind;
        if (bound == kInf || !w.MayWin(bound)) {
            return;
        }
        if (takeAhead) {
            ReadLayer(w, g, gpos, n, ahead, sa, sb);
            ahead += away;
            boundAhead = rest(ahead, away);
        } else {
            ReadLayer(w, g, gpos, n, behind, sa, sb);
            behind -= away;
            boundBehind = rest(behind, -away);
        }
    }
}

// The run length a pick reads: the live count, or the saved count of the Delete job (never
// past the live records).
int WalkCount(const C_GROUP &g, bool liveCountOnly)
{
    if (!g.m_cubeTbl || !g.Cubes()) {
        return 0;
    }
    const int n = g.CubeCount();
    return liveCountOnly ? std::clamp(g.m_cubeTbl->m_drawCount, 0, n) : n;
}

// A group the walk can enter through its bins: where its box meets the line and how near.
struct Entry {
    double bound;
    double s0, s1;
    int gpos;
    int n;
};

// Scratch kept between picks, so that a pick allocates only while a larger one comes.
struct Scratch {
    std::vector<Entry> entries;
    std::vector<int> candidateGroup;
    std::vector<int> order;
    std::vector<STPICK> sorted;
};

// Puts the visited candidates into the scan's order: group list, then block.
void SortCandidates(Walk &w, Scratch &s)
{
    std::vector<STPICK> &c = *w.candidates;
    bool inOrder = true;
    for (size_t q = 1; q < c.size() && inOrder; ++q) {
        const int g0 = (*w.candidateGroup)[q - 1], g1 = (*w.candidateGroup)[q];
        inOrder = g0 < g1 || (g0 == g1 && c[q - 1].cubeIdx < c[q].cubeIdx);
    }
    if (inOrder) {
        return;
    }
    s.order.resize(c.size());
    for (size_t q = 0; q < c.size(); ++q) {
        s.order[q] = int(q);
    }
    std::sort(s.order.begin(), s.order.end(), [&](int a, int b) {
        const int ga = (*w.candidateGroup)[size_t(a)], gb = (*w.candidateGroup)[size_t(b)];
        return ga != gb ? ga < gb : c[size_t(a)].cubeIdx < c[size_t(b)].cubeIdx;
    });
    s.sorted.clear();
    for (const int q : s.order) {
        s.sorted.push_back(c[size_t(q)]);
    }
    c.swap(s.sorted);
}

} // namespace

bool PickBlockInGroups(qzCamera *cam, double x, double y, const QList<C_GROUP *> &groups,
                       const STPICKSCOPE &scope, std::vector<STPICK> *candidates, STPICK *pick)
{
    static Scratch s_scratch;
    candidates->clear();
    if (candidates->capacity() < 64) {
        candidates->reserve(64); // once: the pick runs on every mouse event
    }
    const STPICK before = *pick;
    PickRay ray;
    if (!MakeRay(cam, x, y, &ray)) {
        if (g_pickObserver) {
            g_pickObserver({cam, x, y, &groups, &scope, candidates, &before, pick, false});
        }
        return false;
    }
    // The ground cast of the ray: it leaves the camera's pick plane and eye as a pick would.
    const double ground[4] = {0, 0, 1, 0};
    double unused[3];
    CastPointerOntoPlane(cam, x, y, ground, unused);

    Walk w;
    w.cam = cam;
    w.x = x;
    w.y = y;
    w.ray = &ray;
    w.scope = &scope;
    w.layerZ = (int64_t(scope.legoLevel) - 1) * g_blockRes + g_halfBlockRes;
    w.candidates = candidates;
    Scratch &scratch = s_scratch;
    scratch.candidateGroup.clear();
    w.candidateGroup = &scratch.candidateGroup;
    scratch.entries.clear();
    for (int gpos = 0; gpos < groups.size(); ++gpos) {
        C_GROUP *g = groups[gpos];
        if (!g || (g->m_hidden && !scope.hiddenToo) || (scope.skipGroups && scope.skipGroups->contains(g))) {
            continue;
        }
        const int n = WalkCount(*g, scope.liveCountOnly);
        if (n <= 0) {
            continue;
        }
        if (scope.liveCountOnly && g->m_groupID >= 0) {
            g_deleteCounter = n;
        }
        const PickIndex &ix = g->m_pickIndex;
        if (!ix.IsCurrent() || ix.Count() > g->CubeCount()) {
            ReadRun(w, g, gpos, 0, n); // no bins to trust: every record
            continue;
        }
        if (n > ix.Count()) {
            ReadRun(w, g, gpos, ix.Count(), n); // appended since the bins were made
        }
        if (ix.Count() == 0) {
            continue;
        }
        const double lo[3] = {double(ix.m_lo[0]), double(ix.m_lo[1]), double(ix.m_lo[2])};
        const double hi[3] = {double(ix.m_hi[0]), double(ix.m_hi[1]), double(ix.m_hi[2])};
        Entry e;
        if (ClipLine(ray, lo, hi, &e.s0, &e.s1)) {
            e.bound = HitDistanceBound(ray, lo, hi, e.s0, e.s1);
            e.gpos = gpos;
            e.n = n;
            if (e.bound < kInf) {
                scratch.entries.push_back(e);
            }
        }
    }
    // Nearest groups first: their hits let the farther ones be passed by.
    std::sort(scratch.entries.begin(), scratch.entries.end(), [](const Entry &a, const Entry &b) {
        return a.bound != b.bound ? a.bound < b.bound : a.gpos < b.gpos;
    });
    for (const Entry &e : scratch.entries) {
        if (w.MayWin(e.bound)) {
            WalkGroup(w, groups[e.gpos], e.gpos, e.n, e.s0, e.s1);
        }
    }
    SortCandidates(w, scratch);
    if (w.found) {
        TakeHit(w.best, pick);
    }
    if (g_pickObserver) {
        g_pickObserver({cam, x, y, &groups, &scope, candidates, &before, pick, w.found});
    }
    return w.found;
}
