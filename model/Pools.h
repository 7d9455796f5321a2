#pragma once
// The three record pools of the arena and their operations.
//   g_CUBE  STCUBE records, one per cube
//   g_CELL  int32 cell-index entries (a cube index or -1)
//   g_STRIP STSTRIP records, one per face strip
// Each group owns at most one run per pool; the runs of the groups are packed from the
// bottom, the ungrouped run floats above them (see RecordPool.h for the invariants).

#include "model/RecordPool.h"

class C_GROUP;

class C_CUBEPOOL : public RecordPool<STCUBE> {
public:
    STCUBE *&m_cubeBuff = m_buff;

    // Empties the pool (records zeroed, a fresh ungrouped run over the upper half).
    // The buffer and capacity are taken only the first time. Always true.
    bool Reset(int capacity, STCUBE *buffer);

    // Room for cubes. id -1: n more ungrouped records; a group with a run: n is its new total;
    // a group without one: reserve n records (stored as the group's m_cubeTbl). Refuses
    // (null, nothing written) when n < 0, n > g_maxNofVisiCubes or fewer than 256 records
    // would stay free. The caller writes the records and sets count and m_drawCount.
    STSEGMENT *Alloc(int n, int groupID, int unused = 1);

    // Moves the group's run behind all others, keeping every record.
    void MoveSegmentToTop(int groupID);
    // Removes the group's run, closes the gap and clears the group's m_cubeTbl.
    void FreeSegment(int groupID);

    STSEGMENT *UngroupedSegment() const { return m_ungroup; }
    STCUBE *UngroupedRecords() const { return m_buff + m_ungroup->m_begin; }
};

class C_CELLPOOL : public RecordPool<int32_t> {
public:
    // Empties the pool (entries -1). Always true.
    bool Reset(int capacity, int32_t *buffer);
    // Reset, then deletes every group run (the groups' m_cellTbl are cleared).
    void Clear();

    // Sizes the group's cell run to 512 entries per occupied 8x8x8 block (CountCellBlocks)
    // and records the group's box in it. Never answers null: when fewer than 256 entries
    // would stay free it shows the out-of-memory message and ends the process (non-zero
    // exit code, no "_Closed_" marker, so the next start restores the last snapshot).
    STSEGMENT *AllocGroupCells(C_GROUP *group, int unused = 0);
    // Whether a new group's run of the given entries fits beside the runs there are now
    // (the reserve kept): lets a caller refuse a large group instead of ending the process.
    bool HasRoomForNewRun(int64_t entries) const;

    void MoveSegmentToTop(int groupID);
    void FreeSegment(int groupID);

private:
    void CloseUpSlackRuns();
};

class C_STRIPPOOL : public RecordPool<STSTRIP> {
public:
    bool Reset(int capacity, STSTRIP *buffer);
    void Clear();

    // Reserves the group's strip run (n records; the strip build passes 0). Null when fewer
    // than 256 records would stay free.
    STSEGMENT *Alloc(C_GROUP *group, int n, int unused = 0);

    // Records a run may write from its begin: a top group run up to the ungrouped run, the
    // ungrouped run up to the end of the pool, any other its capacity.
    int64_t WritableRoom(const STSEGMENT *seg) const;
    // Ends a strip build: count = capacity = the strips written; a top group run gives back
    // the rest of the gap (used = begin + count). Only for a top run or the ungrouped run
    // (or a count within the span).
    void CloseRun(STSEGMENT *seg, int count);

    void MoveSegmentToTop(int groupID);
    void FreeSegment(int groupID);
};

extern C_CUBEPOOL g_CUBE;
extern C_CELLPOOL g_CELL;
extern C_STRIPPOOL g_STRIP;

// Free-function forms used by the rest of the model.
template <typename P> STSEGMENT *FindPoolSegment(const P &pool, int id)
{
    return pool.Find(id);
}
template <typename P> int PoolSegmentIndex(const P &pool, int id)
{
    return pool.IndexOf(id);
}
template <typename P> bool IsTopPoolSegment(const P &pool, int id)
{
    return pool.IsTop(id);
}
template <typename P> STSEGMENT *LastPoolSegment(const P &pool)
{
    return pool.Last();
}

// Exit code of a process ended because a pool was exhausted.
constexpr int kExitPoolExhausted = 3;
