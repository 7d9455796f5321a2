/*
 * Keeps each group's m_stripTbl in step with the strip pool's segments. Alloc hands a group its
 * segment, and every group with ID -1 shares the ungrouped one. Clear, MoveSegmentToTop and
 * FreeSegment null or repoint those pointers when segments go away or move. The last segment of
 * the list may write past its capacity, up to where the ungrouped segment begins. So CloseRun
 * settles the last segment at its count and moves m_used, and shrinks any earlier one in place.
 */
#include "model/ModelGlobals.h"

C_STRIPPOOL g_STRIP;

bool C_STRIPPOOL::Reset(int capacity, STSTRIP *buffer)
{
    ResetCore(capacity, buffer);
    return true;
}

void C_STRIPPOOL::Clear()
{
    Reset(m_capacity, m_buff);
    for (C_GROUP *g : gc_groupList)
        if (g->m_stripTbl && g->m_stripTbl != m_ungroup)
            g->m_stripTbl = nullptr;
    DropAllRuns();
}

STSEGMENT *C_STRIPPOOL::Alloc(C_GROUP *group, int n, int)
{
    if (group == &g_tempGroup)
        return g_tempGroup.m_stripTbl;
    if (n < 0 || !m_buff)
        return nullptr;
    if (group->m_groupID == -1) {
        STSEGMENT *u = m_ungroup;
        // The sum is taken in 64 bits. For example, count 90, capacity 100 and n 20 give 110, so
        // the segment is emptied and MakeRoom is asked for n.
        if (int64_t(u->m_count) + n > u->m_capacity) {
            u->m_count = 0; // its strips are rebuilt
            if (!MakeRoom(0, n))
                return nullptr;
        }
        group->m_stripTbl = u;
        return u;
    }
    const int idx = IndexOf(group->m_groupID);
    if (idx >= 0) {
        STSEGMENT *s = m_segList[idx];
        // A shorter list gives back only the last segment's tail; an inner segment keeps its span
        // and is flagged slack. A count between the old count and the capacity reuses the segment
        // as it is.
        if (n < s->m_count) {
            s->m_count = n;
            if (idx == m_segList.size() - 1)
                ShrinkSpan(idx, n);
            else
                s->m_slack = 1;
        } else if (n > s->m_capacity && !GrowSpan(idx, n - s->m_capacity)) {
            return nullptr;
        }
        group->m_stripTbl = s;
        return s;
    }
    STSEGMENT *s = AppendRun(group->m_groupID, n);
    if (s)
        group->m_stripTbl = s;
    return s;
}

int64_t C_STRIPPOOL::WritableRoom(const STSEGMENT *seg) const
{
    if (seg == m_ungroup)
        return int64_t(m_capacity) - seg->m_begin;
    if (!m_segList.isEmpty() && m_segList.last() == seg)
        return int64_t(m_ungroupBegin) - seg->m_begin;
    return seg->m_capacity;
}

void C_STRIPPOOL::CloseRun(STSEGMENT *seg, int count)
{
    seg->m_count = count;
    if (seg == m_ungroup) {
        seg->m_capacity = count;
        return;
    }
    const int idx = m_segList.indexOf(seg);
    if (idx >= 0 && idx == m_segList.size() - 1) {
        seg->m_capacity = count;
        m_used = seg->m_begin + count;
        seg->m_slack = 0;
    } else if (idx >= 0) {
        ShrinkSpan(idx, count);
    }
}

void C_STRIPPOOL::MoveSegmentToTop(int groupID)
{
    STSEGMENT *save = g_tempGroup.m_stripTbl;
    if (!save)
        return;
    if (STSEGMENT *s = MoveToTop(groupID, static_cast<STSTRIP *>(save->m_cubeBuffLink)))
        if (C_GROUP *g = FindGroupInList(groupID))
            g->m_stripTbl = s;
}

void C_STRIPPOOL::FreeSegment(int groupID)
{
    STSEGMENT *s = TakeRun(groupID);
    if (!s)
        return;
    // Every group still pointing at the run is cleared before the run is deleted, so none keeps a
    // dangling table.
    for (C_GROUP *g : gc_groupList)
        if (g->m_stripTbl == s)
            g->m_stripTbl = nullptr;
    delete s;
}
