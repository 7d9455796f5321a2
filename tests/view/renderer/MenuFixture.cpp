/*
 * Gives menu tests a running 1000 by 700 view with every texture loaded, and helpers that find
 * items, drive their handlers and build block groups. SetUp installs the fixture's edit and model
 * hosts, plus an undo hook that appends each push's kind to m_pushKinds, before the view starts.
 * TearDown removes them in reverse order and clears the shared command queue so queued words do
 * not carry into the next test. Fire and WidgetPointOf both start from an item's GL geometry,
 * turning it into a handler point or a widget pixel.
 */
#include "MenuFixture.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Pools.h"
#include "model/edits/UndoPushHook.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/menu/MenuTables.h"

void MenuTest::SetUp()
{
    ViewTest::SetUp();
    qputenv("MOLDARIS_PROGRAM_DIR", MOLDARIS_BIN_DIR);
    SetEditHost(&m_editHost);
    SetModelHost(&m_modelHost);
    SetUndoPushHook([this](int, int kind) { m_pushKinds << kind; });
    StartView(1000, 700);
    LoadAllTextures();
    // The block corner table that picking and drawing read (the program's stage 2 makes it).
    g_pView->SetBlockRes(20);
    C_DATA::BuildCubeFaceVertexTable(g_halfBlockRes);
    g_commandQueue.clear();
}

void MenuTest::TearDown()
{
    SetUndoPushHook(nullptr);
    SetEditHost(nullptr);
    SetModelHost(nullptr);
    g_commandQueue.clear();
    ViewTest::TearDown();
}

STMENUITEM *MenuTest::Item(int32_t id)
{
    STMENUITEM *item = FindMenuItem(id);
    EXPECT_NE(item, nullptr) << std::hex << id;
    return item;
}

void MenuTest::Fire(int32_t id, int kind, int index)
{
    STMENUITEM *item = Item(id);
    ASSERT_TRUE(item && index < item->subItems.size());
    STMENUSUBITEM *s = item->subItems[index];
    ASSERT_NE(s->handler, nullptr);
    // The point is the quad's middle: x averages quad[0] and quad[4] (corners 0 and 2), y averages
    // quad[1] and quad[3] (corners 0 and 1), so the quad {l,t,l,b,r,b,r,t} gives ((l+r)/2,
    // (t+b)/2).
    s->handler(s, int((s->quad[0] + s->quad[4]) / 2), int((s->quad[1] + s->quad[3]) / 2), s->eventId, kind);
}

QPoint MenuTest::WidgetPointOf(int32_t id) const
{
    const STMENUITEM *item = FindMenuItem(id);
    if (!item) {
        return QPoint(-1, -1);
    }
    const int H = g_pView->m_vp3D->m_height;
    // area holds left, right, bottom, top in GL coordinates with y upward, so the height flips y:
    // area {100,200,300,350} with H 700 gives (150, 375).
    return QPoint(int((item->area[0] + item->area[1]) / 2), H - int((item->area[2] + item->area[3]) / 2));
}

C_GROUP *MenuTest::MakeGroup(const std::vector<std::array<int, 3>> &cells)
{
    C_GROUP *grp = g_pData->CreateGroup(1, QStringLiteral("CUBE"), QString());
    EXPECT_NE(grp, nullptr);
    STSEGMENT *run = g_CUBE.Alloc(int(cells.size()), grp->m_groupID);
    EXPECT_NE(run, nullptr);
    STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
    for (size_t q = 0; q < cells.size(); ++q) {
        STCUBE cube{};
        cube.m_xlatX32 = cells[q][0] * g_blockRes;
        cube.m_xlatY32 = cells[q][1] * g_blockRes;
        // Z is raised half a block so each block sits on its layer centre: with 20-unit blocks,
        // cell (1,2,0) lands at (20, 40, 10).
        cube.m_xlatZ32 = cells[q][2] * g_blockRes + g_halfBlockRes;
        cube.m_r = 200, cube.m_g = 100, cube.m_b = 50;
        cube.m_groupID = int16_t(grp->m_groupID);
        c[q] = cube;
    }
    // Both counts are set after the loop so the rebuild sees every cube written above.
    run->m_count = run->m_drawCount = int(cells.size());
    g_pData->RebuildGroup(grp);
    return grp;
}
