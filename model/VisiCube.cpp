/*
 * Packs every group's visible-cube list into one int array. Group lists run from index 0 in
 * m_groupTbl order up to m_nofGroupCubes. The ungrouped list fills the last m_nofUnGroupCubes
 * entries, and the space between is free. Whenever a list moves, Repoint updates its table entry
 * and PointGroup updates the matching groups' m_visiCubeList and m_nofVisiCubes, so a group's
 * pointer follows its list. Init must run before any list is allocated.
 */
#include "model/VisiCube.h"

#include "model/ModelGlobals.h"

#include <cstring>
#include <new>

STVISICUBE g_VISICUBE;

STVISICUBE::~STVISICUBE()
{
    Reset();
    delete[] m_table;
}

bool STVISICUBE::Init(int capacity)
{
    int *t = new (std::nothrow) int[size_t(capacity > 0 ? capacity : 1)];
    if (!t)
        return false;
    // Reset runs while m_capacity still matches the old table, since it clears that table using
    // the old size.
    Reset();
    delete[] m_table;
    m_table = t;
    m_capacity = capacity;
    // Setting every byte to 0xff makes each entry -1.
    std::memset(m_table, 0xff, sizeof(int) * size_t(capacity));
    return true;
}

namespace {
void PointGroup(int groupID, const STGROUPTBL *t)
{
    for (C_GROUP *g : gc_groupList)
        if (g->m_groupID == groupID) {
            g->m_visiCubeList = t ? t->m_pVisiCubes : nullptr;
            g->m_nofVisiCubes = t ? t->m_nofCubes : 0;
        }
}
} // namespace

void STVISICUBE::Repoint(STGROUPTBL *t, int begin)
{
    t->m_cubeBgn = begin;
    t->m_pVisiCubes = m_table + begin;
    PointGroup(t->m_groupID, t);
}

STGROUPTBL *STVISICUBE::AllocGroupList(int groupID, int n)
{
    if (n < 0 || !m_table)
        return nullptr;
    if (groupID == -1) {
        // The ungrouped list replaces its old size, so only group entries are checked. For
        // example, capacity 100, groups 60 and n 40 fit at 60 to 99.
        if (m_capacity - m_nofGroupCubes < n)
            return nullptr;
        if (!m_unGroup)
            m_unGroup = new STGROUPTBL;
        m_nofUnGroupCubes = n;
        m_unGroup->m_groupID = -1;
        m_unGroup->m_nofCubes = n;
        Repoint(m_unGroup, m_capacity - n);
        return m_unGroup;
    }
    // The group's current entries are not credited here. With capacity 100, ungrouped 10 and
    // groups 80, a group going from 5 to 12 entries is refused.
    if (int64_t(m_capacity) - m_nofUnGroupCubes - m_nofGroupCubes < n)
        return nullptr;
    const int idx = IndexOfGroup(groupID);
    if (idx < 0) {
        STGROUPTBL *t = new STGROUPTBL;
        t->m_groupID = groupID;
        t->m_nofCubes = n;
        m_groupTbl.append(t);
        Repoint(t, m_nofGroupCubes);
        m_nofGroupCubes += n;
        return t;
    }
    STGROUPTBL *t = m_groupTbl[idx];
    const int diff = n - t->m_nofCubes;
    if (idx + 1 < m_groupTbl.size() && diff != 0) {
        const int from = m_groupTbl[idx + 1]->m_cubeBgn;
        // Later lists shift by diff. For example, with A at 0-5 and B at 5-9, A growing to 7 moves
        // B to 7-11.
        std::memmove(m_table + from + diff, m_table + from, sizeof(int) * size_t(m_nofGroupCubes - from));
        for (int i = idx + 1; i < m_groupTbl.size(); ++i)
            Repoint(m_groupTbl[i], m_groupTbl[i]->m_cubeBgn + diff);
    }
    t->m_nofCubes = n;
    PointGroup(groupID, t);
    STGROUPTBL *last = m_groupTbl.last();
    // The count is recomputed from the last list, which also covers a resize of the last list,
    // where nothing was moved.
    m_nofGroupCubes = last->m_cubeBgn + last->m_nofCubes;
    return t;
}

STGROUPTBL *STVISICUBE::FindGroupTbl(int groupID) const
{
    if (groupID == -1)
        return m_unGroup;
    const int idx = IndexOfGroup(groupID);
    return idx < 0 ? nullptr : m_groupTbl[idx];
}

int STVISICUBE::IndexOfGroup(int groupID) const
{
    for (int i = 0; i < m_groupTbl.size(); ++i)
        if (m_groupTbl[i]->m_groupID == groupID)
            return i;
    return -1;
}

bool STVISICUBE::IsLastGroup(int groupID) const
{
    return !m_groupTbl.isEmpty() && m_groupTbl.last()->m_groupID == groupID;
}

bool STVISICUBE::MoveGroupToEnd(int groupID)
{
    const int idx = groupID < 0 ? -1 : IndexOfGroup(groupID);
    if (idx < 0 || idx == m_groupTbl.size() - 1)
        return true;
    STGROUPTBL *t = m_groupTbl[idx];
    const int n = t->m_nofCubes;
    // The copy goes behind the last list, into the free middle of the table.
    if (int64_t(m_capacity) - m_nofUnGroupCubes - m_nofGroupCubes < n)
        return false;
    // For example, with A at 0-3 and B at 3-7, A is copied to 7-10. Then 7 entries from 3 slide
    // down to 0, leaving B at 0-4 and A at 4-7.
    std::memcpy(m_table + m_nofGroupCubes, m_table + t->m_cubeBgn, sizeof(int) * size_t(n));
    const int from = m_groupTbl[idx + 1]->m_cubeBgn;
    std::memmove(m_table + t->m_cubeBgn, m_table + from, sizeof(int) * size_t(m_nofGroupCubes + n - from));
    for (int i = idx + 1; i < m_groupTbl.size(); ++i)
        Repoint(m_groupTbl[i], m_groupTbl[i]->m_cubeBgn - n);
    m_groupTbl.removeAt(idx);
    m_groupTbl.append(t);
    Repoint(t, m_nofGroupCubes - n);
    return true;
}

void STVISICUBE::RemoveGroup(int groupID)
{
    const int idx = groupID < 0 ? -1 : IndexOfGroup(groupID);
    if (idx < 0)
        return;
    STGROUPTBL *t = m_groupTbl[idx];
    const int gap = t->m_nofCubes;
    if (idx + 1 < m_groupTbl.size()) {
        const int from = m_groupTbl[idx + 1]->m_cubeBgn;
        std::memmove(m_table + t->m_cubeBgn, m_table + from, sizeof(int) * size_t(m_nofGroupCubes - from));
        for (int i = idx + 1; i < m_groupTbl.size(); ++i)
            Repoint(m_groupTbl[i], m_groupTbl[i]->m_cubeBgn - gap);
    }
    m_groupTbl.removeAt(idx);
    m_nofGroupCubes -= gap;
    PointGroup(groupID, nullptr);
    delete t;
}

void STVISICUBE::Reset()
{
    m_nofGroupCubes = 0;
    m_nofUnGroupCubes = 0;
    // Reset leaves entries at 0, whereas Init leaves them at -1.
    if (m_table)
        std::memset(m_table, 0, sizeof(int) * size_t(m_capacity));
    delete m_unGroup;
    m_unGroup = nullptr;
    qDeleteAll(m_groupTbl);
    m_groupTbl.clear();
}
