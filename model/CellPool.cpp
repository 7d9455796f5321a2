/*
 * Manages the shared pool of cell-table entries, where each group holds one run of 512-entry
 * blocks and the ungrouped cubes have a run of their own. AllocGroupCells sizes a group's run from
 * CountCellBlocks and points the group's m_cellTbl at it. A run that shrinks while others lie
 * above it only marks slack, and CloseUpSlackRuns gives that slack back before any run grows. When
 * no room can be found, the process ends through EndProgramCellsExhausted instead of the call
 * failing.
 */
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <cstdlib>

C_CELLPOOL g_CELL;

namespace {

// Ends the process when the cell pool is exhausted. The message tells the user that the
// next start restores the work; the exit code is non-zero and no "_Closed_" marker is
// written, so that the restore happens.
[[noreturn]] void EndProgramCellsExhausted()
{
    // The message is chosen from the four '|'-separated texts by g_uiLanguage.
    g_modelHost->ShowMessageBox(
        PickLanguage(QString::fromUtf8(
            "The program will be shut down because memory is exceeded.\nRunning the program "
            "again automatically recovers the existing work results.|"
            "메모리가 초과되어 프로그램이 종료됩니다.\n프로그램을 다시 실행하면 기존 작업된 "
            "결과물이 자동 복구됩니다.|"
            "因为内存超过了,所以程序将关闭。\n运行程序又一次恢复了原有的工作成果。|"
            "メモリが足りないため、プログラムを終了します。\nプログラムを再実行すれば、最近の"
            "作業を復旧することができます。")),
        g_uiLanguage, 1, QString());
    // std::_Exit ends the process at once, without running exit handlers or static destructors.
    std::_Exit(kExitPoolExhausted);
}

// Copies the group's box and the needed entry count into the run's record.
void RecordBox(STSEGMENT *s, const C_GROUP *g, int need)
{
    s->m_minX = g->m_xmin;
    s->m_minY = g->m_ymin;
    s->m_minZ = g->m_zmin;
    s->m_sizeX = g->m_sizeX;
    s->m_sizeY = g->m_sizeY;
    s->m_sizeZ = g->m_sizeZ;
    s->m_need = need;
}

} // namespace

bool C_CELLPOOL::Reset(int capacity, int32_t *buffer)
{
    ResetCore(capacity, buffer);
    // All entries become -1, the empty mark the lookups test for.
    if (m_buff)
        std::memset(m_buff, 0xff, sizeof(int32_t) * size_t(m_capacity));
    return true;
}

void C_CELLPOOL::Clear()
{
    // Resets with the same buffer and capacity. Tables that pointed into the runs are detached
    // before the runs are dropped, so no group keeps a pointer to a freed run; the ungrouped run's
    // table is kept.
    Reset(m_capacity, m_buff);
    for (C_GROUP *g : gc_groupList)
        if (g->m_cellTbl && g->m_cellTbl != m_ungroup)
            g->m_cellTbl = nullptr;
    DropAllRuns();
}

// Gives back the slack of every run that shrank while others lay above it.
void C_CELLPOOL::CloseUpSlackRuns()
{
    // The last run is skipped, because a top run is shrunk in place whenever it shrinks.
    for (int i = 0; i + 1 < m_segList.size(); ++i) {
        STSEGMENT *s = m_segList[i];
        if (!s->m_slack)
            continue;
        if (s->m_count == 0)
            g_modelHost->LogMessage(QStringLiteral("Nof cell is zero"));
        ShrinkSpan(i, s->m_count);
    }
}

bool C_CELLPOOL::HasRoomForNewRun(int64_t entries) const
{
    // Free entries are the capacity minus the runs in use and minus the ungrouped run, and
    // kPoolReserve is always held back. Example: capacity 1,000,000, used 600,000 and ungrouped
    // 100,000 leave 300,000, all but the reserve of which may go to the new run. Negative sizes
    // are refused.
    const int64_t free = int64_t(m_capacity) - m_used - m_ungroup->m_count;
    return entries >= 0 && entries <= free - kPoolReserve;
}

STSEGMENT *C_CELLPOOL::AllocGroupCells(C_GROUP *group, int)
{
    // The temporary group keeps whatever table it already has.
    if (group == &g_tempGroup)
        return g_tempGroup.m_cellTbl;
    // A group with no cubes needs zero entries.
    const int blocks = group->CubeCount() > 0 ? group->CountCellBlocks() : 0;
    if (blocks < 0)
        return nullptr; // a box too large to index: the caller refuses the group
    const int64_t need64 = int64_t(blocks) * 512;
    // The need is checked in 64 bits before the cast below, so a count past the capacity cannot
    // wrap.
    if (need64 > m_capacity)
        EndProgramCellsExhausted();
    const int32_t need = static_cast<int32_t>(need64);

    if (group->m_groupID == -1) {
        STSEGMENT *u = m_ungroup;
        RecordBox(u, group, need);
        if (need > u->m_capacity) {
            u->m_count = 0; // the old entries are rebuilt, no need to keep them
            if (!MakeRoom(0, need))
                EndProgramCellsExhausted();
        }
        u->m_count = need;
        u->m_allocated = 1;
        group->m_cellTbl = u;
        return u;
    }

    int idx = IndexOf(group->m_groupID);
    if (idx >= 0) {
        STSEGMENT *s = m_segList[idx];
        RecordBox(s, group, need);
        // A shrink: the top run gives its tail back at once, while a run with others above it only
        // marks slack.
        if (need <= s->m_count) {
            s->m_count = need;
            if (idx == m_segList.size() - 1)
                ShrinkSpan(idx, need);
            else
                s->m_slack = 1;
        } else {
            // Before a run grows, all slack is given back, and the run's index is looked up again
            // afterwards.
            CloseUpSlackRuns();
            idx = IndexOf(group->m_groupID);
            // Only the part beyond the run's capacity is asked for. Example: capacity 1,024 and
            // need 2,048 ask for 1,024 more.
            if (need > s->m_capacity && !GrowSpan(idx, need - s->m_capacity))
                EndProgramCellsExhausted();
            s->m_count = need;
            // A top run is trimmed to exactly the need.
            if (idx == m_segList.size() - 1)
                ShrinkSpan(idx, need);
        }
        s->m_allocated = 1;
        group->m_cellTbl = s;
        return s;
    }

    // A group without a run gets a new run appended; a failure here ends the process.
    STSEGMENT *s = AppendRun(group->m_groupID, need);
    if (!s)
        EndProgramCellsExhausted();
    s->m_count = need;
    RecordBox(s, group, need);
    s->m_allocated = 1;
    group->m_cellTbl = s;
    return s;
}

void C_CELLPOOL::MoveSegmentToTop(int groupID)
{
    // The temporary group's table is the buffer the run is moved through; without it nothing
    // moves.
    STSEGMENT *save = g_tempGroup.m_cellTbl;
    if (!save)
        return;
    if (STSEGMENT *s = MoveToTop(groupID, static_cast<int32_t *>(save->m_cubeBuffLink)))
        if (C_GROUP *g = FindGroupInList(groupID))
            g->m_cellTbl = s;
}

void C_CELLPOOL::FreeSegment(int groupID)
{
    // Every group that points at the run is detached before the run is deleted.
    STSEGMENT *s = TakeRun(groupID);
    if (!s)
        return;
    for (C_GROUP *g : gc_groupList)
        if (g->m_cellTbl == s)
            g->m_cellTbl = nullptr;
    delete s;
}
