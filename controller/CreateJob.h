#pragma once
// What the files of the create job (job 3) share: the pointer on a plane as a grid point, the
// preview face box, the pool's room, and the handlers of each model kind.

#include <cstdint>

class C_CTRL;
class qzViewport;

// The pointer cast onto plane, snapped to its cell centre, nudged and truncated into
// whole (world units) and rounded to the grid into grid. False (nothing written) when the
// ray meets the plane nowhere in front of the eye or the point is out of range.
bool CastToGrid(qzViewport *vp, int x, int y, const double plane[4], double whole[3], int32_t grid[3]);

// The face box as one block at origin.
void ShowOneBlockFaceBox(const int32_t origin[3]);
// The face box from the anchor to the drag point (cells into m_faceBoxCells and
// m_modelSize); floorClamp keeps it out of the ground. Writes the box of cell centres
// (x min, x max, y min, y max, z min, z max) into centres when not null.
void SpanFaceBox(C_CTRL *c, bool floorClamp, int64_t centres[6]);

// Records the ungrouped run can still grow by (the pool's room check, its reserve kept).
int64_t UngroupedCubeRoom();

// The handlers of the model kinds (event codes 0 to 3 and the right release).
void BlockBoxEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y);
void LineEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y);
void PenEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y);
void PlacementEvent(C_CTRL *c, qzViewport *vp, int event, int x, int y);
// The right release without a placement group: the box or line plane turns.
void TurnBoxPlane(C_CTRL *c, qzViewport *vp);
