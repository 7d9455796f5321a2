/*
 * Turns a group's strip records into six per-direction arrays of positions, texture coordinates
 * and colours sorted by plane coordinate, caches them per owner key, and draws contiguous slices
 * of them. StripArraysFor fingerprints the strip bytes on every call and calls Build only when the
 * pointer, count or fingerprint differs from the cached entry. The frame it stamps on the entry
 * lets DropUnusedStripArrays evict entries that were not requested since a given frame.
 * VisibleStripRange binary-searches a direction's ascending plane array for the strips that face
 * the eye, and DrawStripRange hands that slice to glDrawArrays. The cache is one map shared by all
 * callers, with no locking.
 */
#include "view/scene/StripArrays.h"

#include "model/Records.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_map>

// Hashes the raw bytes of the n records. Each whole 32-byte block feeds four lanes, one 8-byte
// word per lane. The remaining 0 to 31 bytes go byte by byte into h, which is seeded with the byte
// length, and the lanes are then folded into h in order. For example, 100 bytes give three blocks
// (96 bytes) and 4 tail bytes; n of 0 hashes only the length.
uint64_t StripFingerprint(const STSTRIP *strips, int n)
{
    // Four independent lanes over the 8-byte words keep the loop at memory speed.
    const size_t bytes = size_t(n) * sizeof(STSTRIP);
    const auto *p = reinterpret_cast<const uint8_t *>(strips);
    const uint64_t k = 0x9E3779B97F4A7C15ull;
    uint64_t lane[4] = {1, 2, 3, 4};
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        uint64_t w[4];
        // memcpy reads the words without relying on the alignment of the byte pointer.
        std::memcpy(w, p + i, 32);
        for (int l = 0; l < 4; ++l) {
            lane[l] = (lane[l] ^ w[l]) * k;
            lane[l] ^= lane[l] >> 29;
        }
    }
    uint64_t h = uint64_t(bytes) * k;
    for (; i < bytes; ++i) {
        h = (h ^ p[i]) * 0x100000001B3ull;
    }
    for (uint64_t l : lane) {
        h = (h ^ l) * k;
        h ^= h >> 31;
    }
    return h;
}

// Buckets strip indices by m_dir and drops records whose m_dir is 6 or more. Each bucket is
// stable-sorted by its first corner's coordinate on that direction's axis, so strips that share a
// plane keep their table order. Each strip then gets 4 vertices: 12 position floats, 8 texture
// floats, 16 colour bytes with alpha 255, and one plane value. The vectors are resized, so a
// rebuild overwrites the old contents.
void STSTRIPARRAYS::Build(const STSTRIP *strips, int n)
{
    // The axis of each direction: 0 and 5 use z, 1 and 2 use x, 3 and 4 use y. It must agree with
    // kDirAxis in StripDrawing.cpp, because both index the same plane coordinate.
    static const int kAxis[6] = {2, 0, 0, 1, 1, 2};
    std::vector<int> order[6];
    for (int i = 0; i < n; ++i) {
        if (strips[i].m_dir < 6) {
            order[strips[i].m_dir].push_back(i);
        }
    }
    for (int d = 0; d < 6; ++d) {
        Direction &D = dir[d];
        const int axis = kAxis[d];
        std::vector<int> &o = order[d];
        std::stable_sort(o.begin(), o.end(), [&](int a, int b) {
            return strips[a].m_corner[0][axis] < strips[b].m_corner[0][axis];
        });
        D.pos.resize(o.size() * 12);
        D.tex.resize(o.size() * 8);
        D.colour.resize(o.size() * 16);
        D.plane.resize(o.size());
        for (size_t q = 0; q < o.size(); ++q) {
            const STSTRIP &s = strips[o[q]];
            for (int k = 0; k < 4; ++k) {
                for (int a = 0; a < 3; ++a) {
                    D.pos[q * 12 + k * 3 + a] = float(s.m_corner[k][a]);
                }
                uint8_t *c = &D.colour[q * 16 + k * 4];
                c[0] = s.m_r, c[1] = s.m_g, c[2] = s.m_b, c[3] = 255;
            }
            // Width and height pass through int16_t first, so the stored bits are read as signed
            // 16-bit values.
            const float w = float(int16_t(s.m_width)), h = float(int16_t(s.m_height));
            const float t[8] = {0, h, 0, 0, w, 0, w, h};
            std::copy(t, t + 8, &D.tex[q * 8]);
            // This value is the ascending key that VisibleStripRange searches, so it must use the
            // same axis as the sort.
            D.plane[q] = s.m_corner[0][axis];
        }
    }
    source = strips;
    count = n;
}

namespace {
std::unordered_map<const void *, STSTRIPARRAYS> &Cache()
{
    static std::unordered_map<const void *, STSTRIPARRAYS> cache;
    return cache;
}
} // namespace

// For a new key, operator[] default-constructs an entry whose count is -1, so any non-negative n
// forces a first build. The returned reference stays valid until DropUnusedStripArrays or
// ClearStripArrays erases the entry. The fingerprint costs a pass over the whole table on every
// call.
const STSTRIPARRAYS &StripArraysFor(const void *key, const STSTRIP *strips, int n, uint64_t frame)
{
    STSTRIPARRAYS &a = Cache()[key];
    const uint64_t fp = StripFingerprint(strips, n);
    if (a.source != strips || a.count != n || a.fingerprint != fp) {
        a.Build(strips, n);
        a.fingerprint = fp;
    }
    a.lastUsedFrame = frame;
    return a;
}

void DropUnusedStripArrays(uint64_t frame)
{
    auto &cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        // An entry stamped with exactly frame survives; erase returns the following iterator, so
        // the walk continues safely.
        it = it->second.lastUsedFrame < frame ? cache.erase(it) : std::next(it);
    }
}

void ClearStripArrays()
{
    Cache().clear();
}

// plane is ascending, and partition_point returns the first plane for which the test is false.
// Example with planes {0, 10, 20}, shift 0 and eye 10: for a positive direction the test holds for
// 0 and 10, so at is 2 and the range is [0, 2). For a negative direction only 0 passes, so at is 1
// and the range is [1, 3). A plane equal to the eye is drawn in both cases.
void VisibleStripRange(const STSTRIPARRAYS::Direction &d, int dir, double eye, double shift, int *first,
                       int *last)
{
    // Outward normals of -z, -x and -y point down their axis: those strips face eyes below.
    const bool negative = dir == 0 || dir == 1 || dir == 4;
    const auto cut = std::partition_point(d.plane.begin(), d.plane.end(), [&](int32_t c) {
        return negative ? c + shift < eye : c + shift <= eye;
    });
    const int at = int(cut - d.plane.begin());
    *first = negative ? at : 0;
    *last = negative ? int(d.plane.size()) : at;
}

// Strip q occupies vertices 4q to 4q+3, so strips [first, last) become (last - first) * 4 vertices
// starting at first * 4. Pushing the client attributes restores the array enables and pointers
// afterwards. An empty range returns before any GL call.
void DrawStripRange(const STSTRIPARRAYS::Direction &d, int first, int last, bool ownColours)
{
    if (last <= first) {
        return;
    }
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, d.pos.data());
    glTexCoordPointer(2, GL_FLOAT, 0, d.tex.data());
    if (ownColours) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, d.colour.data());
    }
    glDrawArrays(GL_QUADS, first * 4, (last - first) * 4);
    glPopClientAttrib();
    if (ownColours) {
        // The current colour is undefined after a colour array: leave the last strip's.
        glColor4ubv(&d.colour[size_t(last) * 16 - 4]);
    }
}
