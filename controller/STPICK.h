#pragma once
// A pick record of the controller: what the ray through the pointer hit, or the pointer's
// point on a plane. A plain value: callers keep copies (the pressed pick, the hover pick) and
// lists of them.

#include <cstdint>

struct STCUBE;
class C_GROUP;

struct STPICK {
    uint8_t picked = 0;      // 1 while the record holds a hit
    int32_t wantGridPos = 0; // set by the caller: 1 asks C_CTRL::PickPoint to fill gridPos
    // a, b, c, d of the plane a x + b y + c z + d = 0 that C_CTRL::PickPoint casts onto.
    double plane[4] = {0, 0, 1, 0};
    int32_t gridPos[3] = {0, 0, 0};  // C_CTRL::PickPoint's point in whole world units
    double crossPosD[3] = {0, 0, 0}; // hit point: the pointer ray on the hit face's plane
    int32_t groupIdx = -1;           // id of the owning group (negative: ungrouped)
    double eyeDist = 0;              // from the eye: to the block centre in a candidate,
                                     // to crossPosD in a hit
    double rayDist = 0;              // of the block centre from the pointer ray
    int32_t hitKind = 0;             // 1 in a record made from a face hit
    int32_t cubeIdx = -1;            // in the group's run of block records
    int32_t faceID = -1;             // 0 -z, 1 -x, 2 +x, 3 +y, 4 -y, 5 +z; -1 none
    STCUBE *pCube = nullptr;         // the picked block record
    C_GROUP *pGroup = nullptr;       // the group that owns it
};
