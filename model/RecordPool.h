#pragma once
// The shape shared by the three record pools: group runs packed from the bottom of a fixed
// buffer, the ungrouped run floating above them, the free gap in between.
//
// Invariants kept by every operation (tests/model/PoolInvariants.h checks them):
//  1. The ungrouped run lies at or above used and ends at most at the end of the pool.
//  2. The group runs are packed in list order: the first begins at 0, each next one where
//     the previous span (its capacity) ends; used is the end of the last span.
//  3. count <= capacity in every run; a group has at most one run per pool.
//  4. A growth that would leave fewer than kPoolReserve free records is refused.

#include "model/Records.h"

#include <QList>
#include <cstdint>
#include <cstring>

constexpr int kPoolReserve = 256;

template <typename T> class RecordPool {
public:
    T *m_buff = nullptr;
    int32_t m_capacity = 0;
    double m_ungroupShare = 0.5;
    STSEGMENT *m_ungroup = &m_ungroupRun; // the same record for the whole run
    int32_t m_ungroupBegin = 0;
    int32_t m_used = 0;
    QList<STSEGMENT *> m_segList;

    RecordPool() = default;
    RecordPool(const RecordPool &) = delete;
    RecordPool &operator=(const RecordPool &) = delete;
    ~RecordPool() { DropAllRuns(); }

    // Takes the buffer and capacity the first time; empties the ungrouped run and places it
    // over the upper half; used = 0. The run list is left alone.
    void ResetCore(int capacity, T *buffer)
    {
        m_used = 0;
        m_ungroupShare = 0.5;
        m_ungroupRun = STSEGMENT(-1);
        if (!m_buff && buffer) {
            m_buff = buffer;
            m_capacity = capacity;
        }
        const int32_t ucap = static_cast<int32_t>(m_capacity * m_ungroupShare);
        SetUngroupedPlace(m_capacity - ucap);
        m_ungroupRun.m_capacity = ucap;
    }

    // Answers the run of the group (id -1 the ungrouped run), or null.
    STSEGMENT *Find(int id) const
    {
        if (id == -1)
            return m_ungroup;
        for (STSEGMENT *s : m_segList)
            if (s->m_groupID == id)
                return s;
        return nullptr;
    }
    int IndexOf(int id) const
    {
        for (int i = 0; i < m_segList.size(); ++i)
            if (m_segList[i]->m_groupID == id)
                return i;
        return -1;
    }
    // "Top" is the last run of the list: growth there moves no other run.
    bool IsTop(int id) const
    {
        if (m_segList.isEmpty())
            return id == -1;
        return m_segList.last()->m_groupID == id;
    }
    STSEGMENT *Last() const { return m_segList.isEmpty() ? nullptr : m_segList.last(); }
    T *At(int64_t index) const { return m_buff + index; }

    // The span a run really covers: up to the next run's begin, or up to used for the last.
    int32_t SpanOf(int listIndex) const
    {
        const STSEGMENT *s = m_segList[listIndex];
        const int32_t end = listIndex + 1 < m_segList.size() ? m_segList[listIndex + 1]->m_begin : m_used;
        return end - s->m_begin;
    }

    // The one room check of every growth: groupExtra more records at used and ungroupedExtra
    // more in the ungrouped run must leave kPoolReserve records free. When they fit, the
    // ungrouped run is moved (keeping its records) to the middle of what stays free if the
    // growth would reach it or it is too small. Answers false, changing nothing, otherwise.
    bool MakeRoom(int64_t groupExtra, int64_t ungroupedExtra)
    {
        if (groupExtra < 0 || ungroupedExtra < 0)
            return false;
        const int64_t ucount = m_ungroup->m_count;
        const int64_t free = int64_t(m_capacity) - m_used - groupExtra - (ucount + ungroupedExtra);
        if (free < kPoolReserve)
            return false;
        const bool reaches = int64_t(m_used) + groupExtra > m_ungroupBegin;
        const bool tooSmall = ucount + ungroupedExtra > m_ungroup->m_capacity;
        if (reaches || tooSmall)
            MoveUngroupedTo(static_cast<int32_t>(m_used + groupExtra + free / 2));
        return true;
    }

    // Moves the ungrouped records (the areas may overlap) to newBegin; the run then reaches
    // to the end of the pool.
    void MoveUngroupedTo(int32_t newBegin)
    {
        if (m_ungroupRun.m_count > 0 && newBegin != m_ungroupRun.m_begin)
            std::memmove(m_buff + newBegin, m_buff + m_ungroupRun.m_begin,
                         sizeof(T) * size_t(m_ungroupRun.m_count));
        SetUngroupedPlace(newBegin);
        m_ungroupRun.m_capacity = m_capacity - newBegin;
    }

    // Moves the records of every run after listIndex (up to used) by delta and re-points
    // those runs; used follows.
    void ShiftFollowing(int listIndex, int32_t delta)
    {
        if (listIndex + 1 >= m_segList.size()) {
            m_used += delta;
            return;
        }
        const int32_t from = m_segList[listIndex + 1]->m_begin;
        const int32_t n = m_used - from;
        if (n > 0 && delta != 0)
            std::memmove(m_buff + from + delta, m_buff + from, sizeof(T) * size_t(n));
        for (int i = listIndex + 1; i < m_segList.size(); ++i)
            Repoint(m_segList[i], m_segList[i]->m_begin + delta);
        m_used += delta;
    }

    // Widens the span of the run at listIndex by extra records (room-checked; the opened
    // records are zeroed). Answers false, changing nothing, when there is no room.
    bool GrowSpan(int listIndex, int32_t extra)
    {
        if (extra <= 0)
            return extra == 0;
        if (!MakeRoom(extra, 0))
            return false;
        STSEGMENT *s = m_segList[listIndex];
        const int32_t openAt = s->m_begin + s->m_capacity;
        ShiftFollowing(listIndex, extra);
        std::memset(static_cast<void *>(m_buff + openAt), 0, sizeof(T) * size_t(extra));
        s->m_capacity += extra;
        return true;
    }

    // Narrows the span of the run at listIndex to newCapacity (>= its count), closing the
    // gap above it.
    void ShrinkSpan(int listIndex, int32_t newCapacity)
    {
        STSEGMENT *s = m_segList[listIndex];
        const int32_t d = s->m_capacity - newCapacity;
        if (d <= 0)
            return;
        s->m_capacity = newCapacity;
        ShiftFollowing(listIndex, -d);
        s->m_slack = 0;
    }

    // Appends a new run of n records at used (room-checked). Answers null when refused.
    STSEGMENT *AppendRun(int id, int32_t n)
    {
        if (n < 0 || !MakeRoom(n, 0))
            return nullptr;
        STSEGMENT *s = new STSEGMENT(id);
        s->m_capacity = n;
        Repoint(s, m_used);
        m_segList.append(s);
        m_used += n;
        return s;
    }

    // Moves the group's run behind every other run, keeping the records of all runs; the
    // run's count records pass through saveArea. Answers the run (null when it has none).
    STSEGMENT *MoveToTop(int id, T *saveArea)
    {
        if (id < 0 || m_segList.isEmpty())
            return nullptr;
        const int idx = IndexOf(id);
        if (idx < 0)
            return nullptr;
        STSEGMENT *s = m_segList[idx];
        if (idx == m_segList.size() - 1)
            return s;
        const int32_t span = SpanOf(idx);
        if (s->m_count > 0)
            std::memcpy(static_cast<void *>(saveArea), m_buff + s->m_begin, sizeof(T) * size_t(s->m_count));
        const int32_t nextBegin = m_segList[idx + 1]->m_begin;
        const int32_t n = m_used - nextBegin;
        if (n > 0)
            std::memmove(m_buff + s->m_begin, m_buff + nextBegin, sizeof(T) * size_t(n));
        for (int i = idx + 1; i < m_segList.size(); ++i)
            Repoint(m_segList[i], m_segList[i]->m_begin - span);
        m_segList.removeAt(idx);
        m_segList.append(s);
        s->m_capacity = span;
        Repoint(s, m_used - span);
        if (s->m_count > 0)
            std::memcpy(static_cast<void *>(m_buff + s->m_begin), saveArea, sizeof(T) * size_t(s->m_count));
        return s;
    }

    // Removes the group's run and closes its gap. Answers the removed record (the caller
    // deletes it after clearing the group's pointer), or null when the group has none.
    STSEGMENT *TakeRun(int id)
    {
        if (id < 0)
            return nullptr;
        const int idx = IndexOf(id);
        if (idx < 0)
            return nullptr;
        STSEGMENT *s = m_segList[idx];
        const int32_t span = SpanOf(idx);
        ShiftFollowing(idx, -span);
        m_segList.removeAt(idx);
        return s;
    }

    // Deletes every group run record and empties the list.
    void DropAllRuns()
    {
        qDeleteAll(m_segList);
        m_segList.clear();
    }

    void Repoint(STSEGMENT *s, int32_t begin)
    {
        s->m_begin = begin;
        s->m_cubeBuffLink = m_buff ? static_cast<void *>(m_buff + begin) : nullptr;
    }

private:
    void SetUngroupedPlace(int32_t begin)
    {
        Repoint(&m_ungroupRun, begin);
        m_ungroupBegin = begin;
    }

    STSEGMENT m_ungroupRun{-1};
};
