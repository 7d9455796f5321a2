/*
 * Manages the shared pool of cube records: one run per group plus the ungrouped run, all zeroed on
 * Reset. Alloc sizes a run for n records and returns it, or null on refusal. Groups point their
 * m_cubeTbl at these runs, and MoveSegmentToTop and FreeSegment keep those pointers current.
 */
#include "model/ModelGlobals.h"

C_CUBEPOOL g_CUBE;

bool C_CUBEPOOL::Reset(int capacity, STCUBE *buffer)
{
    ResetCore(capacity, buffer);
    if (m_buff)
        std::memset(static_cast<void *>(m_buff), 0, sizeof(STCUBE) * size_t(m_capacity));
    return true;
}

STSEGMENT *C_CUBEPOOL::Alloc(int n, int groupID, int)
{
    // n is bounded by g_maxNofVisiCubes as well as by the buffer.
    if (n < 0 || n > g_maxNofVisiCubes || !m_buff)
        return nullptr;
    if (groupID == -1) {
        STSEGMENT *u = m_ungroup;
        // For ungrouped cubes, n is room for n more records after the current count; the count
        // itself is not raised here.
        if (int64_t(u->m_count) + n > u->m_capacity && !MakeRoom(0, n))
            return nullptr;
        u->m_drawCount = u->m_count;
        return u;
    }
    const int idx = IndexOf(groupID);
    if (idx >= 0) {
        STSEGMENT *s = m_segList[idx];
        const bool last = idx == m_segList.size() - 1;
        // A shrink: the top run's capacity and the pool's used mark drop to the run's new end,
        // while a lower run only marks slack.
        if (n < s->m_count) {
            s->m_count = s->m_drawCount = n;
            if (last) {
                s->m_capacity = n;
                m_used = s->m_begin + n;
                s->m_slack = 0;
            } else {
                s->m_slack = 1;
            }
            return s;
        }
        // Grows only by the part beyond the capacity. Example: capacity 500 and n 800 ask for 300
        // more.
        if (n > s->m_capacity && !GrowSpan(idx, n - s->m_capacity))
            return nullptr;
        if (!last) {
            // A run in the middle is handed back full: the records past the old count are
            // zeroed so that a caller that only raises the count sees no stale cubes.
            std::memset(static_cast<void *>(m_buff + s->m_begin + s->m_count), 0,
                        sizeof(STCUBE) * size_t(n - s->m_count));
            s->m_count = s->m_drawCount = n;
        }
        // A top run keeps its old count here.
        return s;
    }
    STSEGMENT *s = AppendRun(groupID, n);
    if (!s)
        return nullptr;
    // A new run is appended and the group, if listed, is pointed at it.
    if (C_GROUP *g = FindGroupInList(groupID))
        g->m_cubeTbl = s;
    return s;
}

void C_CUBEPOOL::MoveSegmentToTop(int groupID)
{
    STSEGMENT *save = g_tempGroup.m_cubeTbl;
    if (!save)
        return;
    if (STSEGMENT *s = MoveToTop(groupID, static_cast<STCUBE *>(save->m_cubeBuffLink))) {
        // The moved run is drawn in full, starting from stroke 0.
        s->m_drawCount = s->m_count;
        s->m_strokeStart = 0;
        if (C_GROUP *g = FindGroupInList(groupID))
            g->m_cubeTbl = s;
    }
}

void C_CUBEPOOL::FreeSegment(int groupID)
{
    STSEGMENT *s = TakeRun(groupID);
    if (!s)
        return;
    // Every group that points at the run is detached before the run is deleted.
    for (C_GROUP *g : gc_groupList)
        if (g->m_cubeTbl == s)
            g->m_cubeTbl = nullptr;
    delete s;
}
