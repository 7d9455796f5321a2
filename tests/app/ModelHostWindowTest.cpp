// What the model asks of the renderer and the controller in the running program: the LEGO
// layer slider follows the model's height after a rebuild, a new block size rebuilds the brick
// studs in LEGO mode and puts the height ratio back in cube mode, and choosing a block box to
// place zeroes the split box and starts the drag grid position at the anchor; a model-library
// button shows its use count only in LEGO mode.

#include "ProgramWindow.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Refresh.h"
#include "model/StudMesh.h"
#include "model/files/FileHost.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

using ModelHostProgram = ProgramWindowTest;

TEST_F(ModelHostProgram, SliderStudsAndPlacementFollowTheModel)
{
    // The slider's range is twice the model's height in blocks (at least 10); the knob stays.
    g_legoSlider.SetLevel(3);
    g_pData->RebuildAllGroups();
    EXPECT_EQ(g_legoSlider.m_max, std::max(10, 2 * (g_modelZmax / g_blockRes)));
    EXPECT_EQ(g_legoSlider.m_level, 3);

    // Cube mode: a block size change leaves no brick height behind.
    g_legoHeightRatio = 1.2;
    ASSERT_TRUE(g_pData->ApplyBlockRes(g_blockRes));
    EXPECT_DOUBLE_EQ(g_legoHeightRatio, 1.0);

    // LEGO mode: the studs are rebuilt for the new cell, with the brick's own height ratio.
    const int res = g_blockRes;
    g_legoMode = 1;
    ASSERT_TRUE(g_pData->ApplyBlockRes(40));
    EXPECT_DOUBLE_EQ(g_pStudMesh->baseRing[0][2], 20.0);
    EXPECT_DOUBLE_EQ(g_legoHeightRatio, g_legoHeight / g_legoWidth);
    g_legoMode = 0;
    ASSERT_TRUE(g_pData->ApplyBlockRes(res));

    // A block box chosen to place: the split box is zeroed, the drag starts at the anchor.
    C_VIEW &v = *g_pView;
    v.m_splitXmin = v.m_splitXmax = v.m_splitYmin = v.m_splitYmax = v.m_splitZmin = v.m_splitZmax = 7;
    C_CTRL &c = *g_pCtrl;
    c.m_anchor[0] = 40, c.m_anchor[1] = -20, c.m_anchor[2] = 10;
    c.m_iDragGridPos[0] = c.m_iDragGridPos[1] = c.m_iDragGridPos[2] = 999;
    const int32_t block[1] = {1};
    c.CreatePrimitiveByType(block);
    EXPECT_EQ(c.m_currentJob, 3);
    for (int s : {v.m_splitXmin, v.m_splitXmax, v.m_splitYmin, v.m_splitYmax, v.m_splitZmin, v.m_splitZmax})
        EXPECT_EQ(s, 0);
    EXPECT_TRUE(std::equal(c.m_anchor, c.m_anchor + 3, c.m_iDragGridPos));

    // A library button, or its caption label, named Tower: "[3] Tower" in LEGO mode, the
    // name alone in cube mode, on the widget the user sees.
    QPushButton button;
    button.setObjectName(QStringLiteral("Tower"));
    QLabel label;
    label.setObjectName(QStringLiteral("Tower"));
    const struct {
        int lego;
        const char *caption;
    } modes[] = {{1, "[3] Tower"}, {0, "Tower"}};
    for (const auto &m : modes) {
        g_legoMode = m.lego;
        g_pData->SetCountCaption(&button, 3);
        g_pData->SetCountCaption(&label, 3);
        EXPECT_EQ(button.text(), QString::fromLatin1(m.caption));
        EXPECT_EQ(label.text(), QString::fromLatin1(m.caption));
    }
    g_legoMode = 0;
}
