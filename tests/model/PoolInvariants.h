/*
 * Each check returns a gtest AssertionResult carrying the first broken rule, so a failed
 * EXPECT_TRUE names the pool or group and what differed. CheckAll is the entry point: it runs
 * CheckPool over the cube, cell and strip pools first, then walks gc_groupList. For each group it
 * compares the group's own pointers with what the pools and the visible-cube table return for its
 * id, then calls CheckPickIndex. It ends by checking that every cube run belongs to a listed
 * group.
 */
#pragma once
// One checker of the pool invariants, shared by every test that edits the workspace:
// packed group runs, the ungrouped run above used, counts within spans, first-record
// pointers, every group pointing at its own runs, and current pick indexes true to the runs.

#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/VisiCube.h"

#include <QSet>
#include <gtest/gtest.h>
#include <vector>

namespace PoolInvariants {

// P is any pool exposing m_ungroup, m_ungroupBegin, m_used, m_capacity, m_buff and m_segList.
// Group runs must sit packed from record 0 in m_segList order. The ungrouped run must sit at or
// above m_used and end within the pool.
template <typename P>::testing::AssertionResult CheckPool(const P &pool, const char *name)
{
    // Every message starts with the pool's name, so a failure says which of the three pools broke.
    auto fail = [name]() { return ::testing::AssertionFailure() << name << ": "; };
    const STSEGMENT *u = pool.m_ungroup;
    // The ungrouped run is the only one with id -1; group runs are checked below to be
    // non-negative.
    if (u->m_groupID != -1)
        return fail() << "ungrouped run has id " << u->m_groupID;
    if (u->m_begin != pool.m_ungroupBegin)
        return fail() << "ungrouped begin copy " << pool.m_ungroupBegin << " != " << u->m_begin;
    // Beginning exactly at m_used is allowed: no gap is needed between the group runs and the
    // ungrouped run.
    if (u->m_begin < pool.m_used)
        return fail() << "ungrouped begin " << u->m_begin << " below used " << pool.m_used;
    // The sum is taken in 64 bits so a begin near the int limit cannot wrap; ending exactly at the
    // pool's capacity passes.
    if (int64_t(u->m_begin) + u->m_capacity > pool.m_capacity)
        return fail() << "ungrouped run ends past the pool";
    if (u->m_count < 0 || u->m_count > u->m_capacity)
        return fail() << "ungrouped count " << u->m_count << " capacity " << u->m_capacity;
    // After any move of a run, its record pointer must be reset to the buffer base plus its begin.
    if (u->m_cubeBuffLink != static_cast<const void *>(pool.m_buff + u->m_begin))
        return fail() << "ungrouped pointer stale";
    // expect advances by each run's capacity, not its count, so a shrunk run's unused span still
    // counts. For example, runs of capacity 3 and 2 must begin at 0 and 3, and used must be 5.
    int64_t expect = 0;
    QSet<int> ids;
    for (int i = 0; i < pool.m_segList.size(); ++i) {
        const STSEGMENT *s = pool.m_segList[i];
        if (s->m_groupID < 0 || ids.contains(s->m_groupID))
            return fail() << "run " << i << " id " << s->m_groupID << " negative or twice";
        ids.insert(s->m_groupID);
        if (s->m_begin != expect)
            return fail() << "run " << i << " (id " << s->m_groupID << ") begins at " << s->m_begin
                          << ", expected " << expect;
        if (s->m_count < 0 || s->m_count > s->m_capacity)
            return fail() << "run " << i << " count " << s->m_count << " capacity " << s->m_capacity;
        if (s->m_cubeBuffLink != static_cast<const void *>(pool.m_buff + s->m_begin))
            return fail() << "run " << i << " pointer stale";
        expect += s->m_capacity;
    }
    // Used must end exactly at the last span: no free records may lie between the group runs and
    // used.
    if (expect != pool.m_used)
        return fail() << "used " << pool.m_used << " != end of last span " << expect;
    return ::testing::AssertionSuccess();
}

// A current pick index holds each of its records once, in the bin of the record's present
// centre. (One of a run that has shrunk below it since is read record by record by the pick,
// so it claims nothing.)
inline ::testing::AssertionResult CheckPickIndex(const C_GROUP &g)
{
    const PickIndex &ix = g.m_pickIndex;
    if (!ix.IsCurrent() || ix.Count() > g.CubeCount())
        return ::testing::AssertionSuccess();
    auto fail = [&g]() {
        return ::testing::AssertionFailure() << "group " << g.m_groupID << " pick index: ";
    };
    // seen catches a record listed twice, and listed catches one never listed. Because no in-range
    // record can pass twice, listed equal to Count means each appears exactly once.
    std::vector<int> seen(size_t(ix.Count()), 0);
    int64_t listed = 0;
    for (int bz = 0; bz < ix.m_bins[2]; ++bz)
        for (int by = 0; by < ix.m_bins[1]; ++by)
            for (int bx = 0; bx < ix.m_bins[0]; ++bx) {
                int n = 0;
                const int32_t *rec = ix.RecordsOfBin(bx, by, bz, &n);
                for (int q = 0; q < n; ++q, ++listed) {
                    const int r = rec[q];
                    // The post-increment makes the test true on the second sighting, after the
                    // first has marked the slot.
                    if (r < 0 || r >= ix.Count() || seen[size_t(r)]++)
                        return fail() << "record " << r << " out of range or twice";
                    const STCUBE &c = g.Cubes()[r];
                    // The coordinates are widened to 64 bits so the difference from the origin
                    // cannot overflow for records near the int limits.
                    const int64_t p[3] = {c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32};
                    const int at[3] = {bx, by, bz};
                    // On each axis the centre must lie within the index's bounds. BinAt of its
                    // offset from the origin must also give the bin being walked, so a record
                    // moved without the index fails here.
                    for (int a = 0; a < 3; ++a)
                        if (p[a] < ix.m_lo[a] || p[a] > ix.m_hi[a] ||
                            ix.BinAt(a, double(p[a] - ix.m_origin[a])) != at[a])
                            return fail()
                                   << "record " << r << " not in the bin of its centre (axis " << a << ")";
                }
            }
    // A shortfall means some records below Count are in no bin.
    if (listed != ix.Count())
        return fail() << listed << " listed of " << ix.Count();
    return ::testing::AssertionSuccess();
}

// All pools, and every group of gc_groupList pointing at its own runs with a true pick index.
inline ::testing::AssertionResult CheckAll()
{
    // The pools are checked first, so a group's pointer comparison never rests on a broken pool.
    if (auto r = CheckPool(g_CUBE, "cubes"); !r)
        return r;
    if (auto r = CheckPool(g_CELL, "cells"); !r)
        return r;
    if (auto r = CheckPool(g_STRIP, "strips"); !r)
        return r;
    // Entry 0 of gc_groupList must be the ungrouped group.
    if (gc_groupList.isEmpty() || gc_groupList[0]->m_groupID != -1)
        return ::testing::AssertionFailure() << "entry 0 is not the ungrouped group";
    QSet<int> ids;
    for (const C_GROUP *g : gc_groupList) {
        if (ids.contains(g->m_groupID))
            return ::testing::AssertionFailure() << "group id " << g->m_groupID << " twice";
        ids.insert(g->m_groupID);
        const bool ungrouped = g->m_groupID == -1;
        // The ungrouped group is checked only against the cube pool's ungrouped run; its cell and
        // strip runs are not checked.
        if (g->m_cubeTbl != (ungrouped ? g_CUBE.m_ungroup : g_CUBE.Find(g->m_groupID)))
            return ::testing::AssertionFailure() << "group " << g->m_groupID << " cube run";
        if (!ungrouped && g->m_cellTbl != g_CELL.Find(g->m_groupID))
            return ::testing::AssertionFailure() << "group " << g->m_groupID << " cell run";
        if (!ungrouped && g->m_stripTbl != g_STRIP.Find(g->m_groupID))
            return ::testing::AssertionFailure() << "group " << g->m_groupID << " strip run";
        // Only groups with an entry in the visible-cube table are checked against it.
        const STGROUPTBL *t = g_VISICUBE.FindGroupTbl(g->m_groupID);
        if (t && (g->m_visiCubeList != t->m_pVisiCubes || g->m_nofVisiCubes != t->m_nofCubes))
            return ::testing::AssertionFailure() << "group " << g->m_groupID << " visible list";
        if (auto r = CheckPickIndex(*g); !r)
            return r;
    }
    // Only the cube pool is checked in this direction: no cube run may outlive its group.
    for (const STSEGMENT *s : g_CUBE.m_segList)
        if (!ids.contains(s->m_groupID))
            return ::testing::AssertionFailure() << "cube run of a missing group " << s->m_groupID;
    return ::testing::AssertionSuccess();
}

} // namespace PoolInvariants
