#pragma once
// Ray picking without GL: which block face lies under the pointer. The C_CTRL members
// (PickBlock, PickPoint, PickHoverPoint ...) read the program's globals and call these; the
// functions here take everything as parameters so that tests and benchmarks can call them
// with a CPU camera and groups of their own.
//
// The ray runs from the eye through the pointer's point on the focal plane (perspective
// cameras), or straight down from far above the pointer's point (orthographic cameras).

#include "controller/STPICK.h"

#include <QList>
#include <vector>

class qzCamera;
class C_GROUP;
struct STCUBE;

// Outward unit normals of the six faces in face order (-z, -x, +x, +y, -y, +z).
extern const float g_cubeFaceNormals[6][3];
// The Delete job's count of blocks: the saved (live) count of the last group with an id of 0
// or more that its pick walked.
extern int32_t g_deleteCounter;

// Which groups and blocks a block pick walks.
struct STPICKSCOPE {
    const QList<C_GROUP *> *skipGroups = nullptr; // never picked (groups following the pointer)
    bool hiddenToo = false;                       // hidden groups count as well
    bool liveCountOnly = false;                   // walk each run up to its saved (live) count
    bool legoSlice = false;                       // LEGO layer mode: only blocks on the layer
    int legoLevel = 1;                            // the layer, 1 the lowest
};

// Takes a camera whose matrices are up to date and the pointer (x, y) in widget pixels with y
// downward. Writes the eye and the ray direction (not unit length); in perspective also the
// camera's eye point. Answers false (nothing written) when the camera has no size, is a
// first-person camera (mode 1, which no view picks in) or the pointer is not finite.
bool PointerRay(qzCamera *cam, double x, double y, double eye[3], double dir[3]);

// Takes a block, a face id and the eye. Answers true when the face's visible bit is clear,
// or when the eye lies on the outer side of the face's plane or on it; any other face id
// answers true.
bool CubeFaceTowardEye(const STCUBE &cube, int face, const double eye[3]);

// Takes a camera, the pointer, the eye of PointerRay, a block and a face id; anyFacing skips
// the facing test (the top face on the LEGO layer). Answers true when the pointer lies inside
// or on the edge of the face's projected corners, counter-clockwise. A face with a corner at
// or behind the eye, or whose projection has no area, is never hit: projected through the
// eye such a corner would come out mirrored. Reads g_cubeFaceCorners; changes nothing.
bool HitCubeFaceWithEye(const qzCamera &cam, double x, double y, const double eye[3], const STCUBE &cube,
                        int face, bool anyFacing);

// Takes a candidate (a block of a group, as the block pick lists it) and a face id; the top
// face counts whatever it faces when legoSlice. When the face is under the pointer and the
// pointer's ray meets its plane, writes the hit into *hit (group and block from the candidate,
// hitKind 1, faceID, crossPosD where the ray meets the plane, eyeDist from there to the eye)
// and answers true. Sets the camera's pick plane to the face's plane whenever the face is
// under the pointer.
bool FaceHitOf(qzCamera *cam, double x, double y, const double eye[3], const STPICK &cand, int face,
               bool legoSlice, STPICK *hit);

// Copies a hit into the caller's pick record, which keeps what the caller set: wantGridPos
// (as 0 or 1), plane and gridPos; picked becomes 1.
void TakeHit(const STPICK &hit, STPICK *pick);

// The block pick over groups (PickWalk.cpp): answers what testing every face of every block
// near the ray would, the nearest hit to the eye, ties to the earliest in group order, then
// block, then face, as C_CTRL::PickBlock describes (picked set to 1 on a hit; clearing picked
// beforehand is the caller's choice). Reads each group's blocks through its pick index where
// that is current, record by record where not. Empties *candidates and fills it with the
// candidates it visited (blocks near the ray: all that could hold the winning hit, not
// necessarily all there are), in group-list and block order, each with the last face id it
// hit. Answers whether a face was hit. Sets g_deleteCounter while scope.liveCountOnly (reading
// only records below each run's saved count). Leaves the camera's pick plane at the last
// plane it cast onto.
bool PickBlockInGroups(qzCamera *cam, double x, double y, const QList<C_GROUP *> &groups,
                       const STPICKSCOPE &scope, std::vector<STPICK> *candidates, STPICK *pick);

// One call of PickBlockInGroups as its observer sees it: the inputs, the pick record as it
// came in and as it goes out, and the answer.
struct STPICKCALL {
    qzCamera *cam;
    double x, y;
    const QList<C_GROUP *> *groups;
    const STPICKSCOPE *scope;
    const std::vector<STPICK> *candidates;
    const STPICK *before;
    const STPICK *after;
    bool hit;
};
// Called at the end of every PickBlockInGroups when set; null in the program (tests set it to
// compare each pick with a scan of every record).
extern void (*g_pickObserver)(const STPICKCALL &call);

// Takes a camera, the pointer and a plane (a, b, c, d); writes where the pointer ray meets
// it into out and sets it as the camera's pick plane. Answers false (out unchanged) when
// the ray is parallel to the plane, meets it only behind the eye, or gives no finite point.
bool CastPointerOntoPlane(qzCamera *cam, double x, double y, const double plane[4], double out[3]);

// Takes a floor point (px, py) and the size w x h of the image-split picture centred on the
// origin; answers the first edge line (0 x = -w/2, 1 x = w/2, 2 y = -h/2, 3 y = h/2) closer
// than g_blockRes to the point, else -1. The lines run past the picture's sides.
int ImageSplitEdgeAt(double px, double py, double w, double h);
