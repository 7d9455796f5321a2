#pragma once
// Face strips: every group's visible faces merged into rectangles of one colour, direction
// and plane. A group is always meshed as a whole, six directions in parallel on Qt's global
// thread pool while the calling thread waits.

#include "model/Records.h"

#include <QMutex>
#include <cstdint>

class C_GROUP;

// The intro model's strips in cell units, centred on the origin (made once per run).
extern STSEGMENT *g_homeStrips;
extern STSTRIP *g_homeStripRecords;
extern int g_homeHalfX, g_homeHalfY, g_homeHalfZ;

// Queue of groups waiting for a deferred strip build. Nothing fills it: every build runs
// through the refresh pipeline; it is kept for the renderer's idle slot.
struct STSTRIPQUEUE {
    C_GROUP *m_groups[100] = {};
    int m_headPtr = 0;
    int m_tailPtr = 0;
    QMutex m_lock;
};
extern STSTRIPQUEUE g_stripQueue;

// Result of one build.
enum class StripBuildResult {
    Complete,     // every visible face is in a strip; m_renderStippedFace set
    Incomplete,   // no run or a full strip table: some faces have no strip; flag left clear
    HomeConsumed, // the group was the intro model: copied, deleted, the workspace reset
};

// Builds the strips of one group (the body of C_VIEW::BuildGroupStrips). The group pointer
// is invalid after HomeConsumed.
StripBuildResult BuildGroupStrips(C_GROUP *group);

// Corners of a strip from its first and last cube for a direction (record order of the
// corner table, counter-clockwise seen from outside).
void StripCorners(int dir, const STCUBE &first, const STCUBE &last, int32_t corner[4][3]);
