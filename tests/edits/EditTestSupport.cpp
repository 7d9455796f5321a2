/*
 * Builds the edit-test fixture on top of the model fixture. SetUp points the model and edit layers
 * at this fixture's hosts, clears the job state and zoom flag, and hooks every undo push so it is
 * recorded with the ids of the groups flagged for refresh at that moment. TearDown unhooks them
 * before the model fixture is torn down. The helpers read push kinds, mark selections, turn cube
 * positions into sorted cells and fill the cube pool.
 */
#include "EditTestSupport.h"

#include "model/C_DATA.h"

#include <algorithm>

// The model fixture is shared with the model tests; this folder builds its own copy of it.
#include "model/ModelTestSupport.cpp"

void EditTest::SetUp()
{
    ModelTest::SetUp();
    SetModelHost(&host);
    host.controller = true;
    host.selected = -1;
    SetEditHost(&edit);
    edit.State() = STEDITJOBSTATE();
    g_zoomReady = 0;
    // The dirty set is read during the push itself, so a test can check which groups an edit had
    // flagged before its snapshot.
    SetUndoPushHook([this](int force, int kind) {
        UndoPush p{force, kind, {}};
        for (const C_GROUP *g : gc_groupList)
            if (g->m_needRefresh)
                p.dirty.insert(g->m_groupID);
        pushes << p;
    });
}

void EditTest::TearDown()
{
    // The hook captures this fixture, so it is removed before the fixture is torn down.
    SetUndoPushHook(nullptr);
    SetEditHost(nullptr);
    ModelTest::TearDown();
}

QList<int> EditTest::PushKinds() const
{
    QList<int> k;
    for (const UndoPush &p : pushes)
        k << p.kind;
    return k;
}

void EditTest::Select(int id)
{
    g_pData->SelectGroup(id, false);
}

void EditTest::SelectCubes(C_GROUP *g, const QList<int> &indices)
{
    for (int i : indices)
        g->Cubes()[i].m_flag |= CUBE_SELECTED;
}

QList<std::array<int, 3>> EditTest::CellsOf(const C_GROUP *g)
{
    QList<std::array<int, 3>> cells;
    const STCUBE *c = g->Cubes();
    for (int i = 0; i < g->CubeCount(); ++i)
        cells << std::array<int, 3>{c[i].m_xlatX32 / g_blockRes, c[i].m_xlatY32 / g_blockRes,
                                    (c[i].m_xlatZ32 - g_halfBlockRes) / g_blockRes};
    // Sorted so that comparisons do not depend on where the cubes sit in the buffer.
    std::sort(cells.begin(), cells.end());
    return cells;
}

C_GROUP *EditTest::FillPoolLeaving(int leave)
{
    // One allocation may take at most g_maxNofVisiCubes records: several fillers when needed.
    C_GROUP *filler = nullptr;
    for (;;) {
        // Free records beyond the 256-record reserve and the requested leave, recomputed from the
        // pool counters on each pass: capacity 1000, used 600, ungrouped 100 and leave 2 give 42,
        // so one filler.
        const int64_t want =
            int64_t(g_CUBE.m_capacity) - g_CUBE.m_used - g_CUBE.m_ungroup->m_count - 256 - leave;
        if (want <= 0)
            break;
        const int n = int(std::min<int64_t>(want, g_maxNofVisiCubes));
        filler = g_pData->CreateGroup(0, QStringLiteral("FILL"), QString());
        STSEGMENT *run = g_CUBE.Alloc(n, filler->m_groupID);
        EXPECT_NE(run, nullptr);
        if (!run)
            break;
        STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
        for (int i = 0; i < n; ++i)
            c[i] = CubeAt(500, 500, 0, int16_t(filler->m_groupID)); // one far cell: cheap to rebuild
        run->m_count = run->m_drawCount = n;
    }
    // The last filler made, or nullptr when the pool already had no more than the reserve and the
    // leave free.
    return filler;
}
