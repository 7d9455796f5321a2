// The palette on the real window follows the toolbox and the job: hidden in the select job,
// shown in its full view just below the toolbox for Paint and for Repeat without a selected
// group (only while some group holds a block), hidden for the other tools, carried along when
// the toolbox is dragged, and keeping the toolbox from minimising while it shows.

#include "ProgramWindow.h"

#include "controller/C_CTRL.h"
#include "dialogs/PaletteDialog.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"

namespace {

class PaletteProgram : public ProgramWindowTest {
protected:
    // Where the palette belongs: just below the toolbox, three pixels in, on the screen.
    QPoint UnderToolbox() const
    {
        const STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
        return m_view->mapToGlobal(QPoint(int(box->x) + 3, int(box->texHeight * box->scale + box->y) + 1));
    }
    bool Shown() const { return g_pPaletteDlg->isVisible(); }
};

} // namespace

TEST_F(PaletteProgram, PaletteFollowsTheToolAndTheToolbox)
{
    ASSERT_NE(g_pPaletteDlg, nullptr);
    const STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Shown()) << "the select job needs no colours";

    // Paint: shown below the toolbox, switched from the compact view to the full one.
    g_pPaletteDlg->SetFullView(false);
    Click(At(MENU_COLOR));
    Frames(2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 11);
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(g_pPaletteDlg->IsCompact());
    EXPECT_EQ(g_pPaletteDlg->pos(), UnderToolbox());
    EXPECT_EQ(g_pPaletteDlg->pos().y(), m_view->mapToGlobal(QPoint(0, H() - int(box->area[2]))).y() + 1)
        << "its top edge one pixel under the toolbox's bottom";

    // While it shows, the minimise corner leaves the toolbox in place.
    const QPoint corner(int(box->area[1]) - 10, H() - int(box->area[3]) + 10);
    Click(corner);
    EXPECT_EQ(g_toolboxAutoHide, 0);
    EXPECT_EQ(g_toolboxHidden, 0);

    // A title drag carries it along.
    const QPoint title(int(box->area[0]) + 40, H() - int(box->area[3]) + 10);
    const QPoint before = g_pPaletteDlg->pos();
    Drag(title, title + QPoint(-60, 40), Qt::LeftButton, [] {});
    Frames(2);
    EXPECT_NE(g_pPaletteDlg->pos(), before);
    EXPECT_EQ(g_pPaletteDlg->pos(), UnderToolbox());

    // Paint again leaves the tool: hidden.
    Click(At(MENU_COLOR));
    Frames(2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_FALSE(Shown());

    // Repeat: shown while no group is selected (the box fill takes its colour), hidden once
    // one is.
    Click(At(MENU_REPEAT));
    Frames(2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 4);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(g_pPaletteDlg->pos(), UnderToolbox());
    ASSERT_GT(gc_groupList.size(), 1);
    g_pData->SelectGroup(gc_groupList.last()->m_groupID, false);
    Frames(2);
    EXPECT_FALSE(Shown());
    Click(At(MENU_REPEAT));
    Frames(2);

    // Group: hidden.
    Click(At(MENU_GROUP));
    Frames(2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 9);
    EXPECT_FALSE(Shown());
    Click(At(MENU_GROUP));
    Frames(2);

    // With no block anywhere Paint has nothing to colour: hidden.
    g_pData->ResetWorkspace(false);
    Click(At(MENU_COLOR));
    Frames(2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 11);
    EXPECT_FALSE(Shown());
}
