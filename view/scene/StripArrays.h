#pragma once
// The face strips of a group as vertex arrays, kept between frames.
//
// A group's strips are copied once into six arrays, one per face direction, each sorted by
// the coordinate of its plane. A frame then needs one glDrawArrays per direction, and the
// strips that face away from the eye (the plane test of the strip drawing) are a prefix or a
// suffix of the sorted array, so they are skipped by choosing the range, not strip by strip.
//
// The arrays are checked against the strip table every frame by a 64-bit fingerprint of
// its bytes (any edit, recolour or move of the strips changes it) and rebuilt on change.

#include <cstdint>
#include <vector>

struct STSTRIP;

struct STSTRIPARRAYS {
    struct Direction {
        std::vector<float> pos;      // 4 corners x 3 per strip
        std::vector<float> tex;      // 4 x 2 per strip: (0, h), (0, 0), (w, 0), (w, h)
        std::vector<uint8_t> colour; // 4 x RGBA per strip
        std::vector<int32_t> plane;  // the strip's plane coordinate, ascending
    };
    Direction dir[6];
    const void *source = nullptr;
    int32_t count = -1;
    uint64_t fingerprint = 0;
    uint64_t lastUsedFrame = 0;

    // Rebuilds the arrays from n strip records.
    void Build(const STSTRIP *strips, int n);
};

// Fingerprint of n strip records (fast, order-sensitive).
uint64_t StripFingerprint(const STSTRIP *strips, int n);

// The arrays of a strip table, rebuilt when its content changed. key identifies the owner
// (the group); frame is the scene's frame counter for the clean-up.
const STSTRIPARRAYS &StripArraysFor(const void *key, const STSTRIP *strips, int n, uint64_t frame);
// Drops the arrays not used since frame (groups deleted or no longer drawn).
void DropUnusedStripArrays(uint64_t frame);
// Drops all arrays.
void ClearStripArrays();

// The strips of direction dir (sorted array d) that face an eye at coordinate eye on the
// direction's axis, the strips being shifted by shift along it: [*first, *last). A strip is
// left out when the eye lies behind its plane; an eye in the plane keeps it.
void VisibleStripRange(const STSTRIPARRAYS::Direction &d, int dir, double eye, double shift, int *first,
                       int *last);

// Draws the strips of one direction whose planes lie in [first, last) of the sorted array;
// texture, normal and GL state are the caller's. ownColours false draws every strip in the
// current colour.
void DrawStripRange(const STSTRIPARRAYS::Direction &d, int first, int last, bool ownColours);
