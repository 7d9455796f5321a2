// The LEGO layer slider at the right edge of the "Main" view in the real program, in LEGO
// mode, driven with the mouse: its toggle square switches the one-layer view on at layer 1
// and ends the tool in progress, its arrows and knob choose the layer, and while the layer
// view is off only the toggle square reacts.

#include "ProgramWindow.h"
#include "ShellTestSupport.h"

#include "app/AppGlobals.h"
#include "app/ShellHooks.h"
#include "controller/C_CTRL.h"
#include "view/CommandQueue.h"
#include "view/S_SLIDER.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

namespace {

class LegoSliderWindow : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        GetShellHooks().askBrickKind = [](QWidget *, int *kind) {
            *kind = 0;
            return 1;
        };
        Answerer none;
        g_commandQueue.append(QStringLiteral("LEGO"));
        ASSERT_TRUE(WaitFor([] { return g_legoMode == 1 && g_commandQueue.isEmpty(); }, 20000));
        Frames(2);
    }
    void TearDown() override
    {
        GetShellHooks().askBrickKind = nullptr;
        ProgramWindowTest::TearDown();
    }

    // The widget pixel in the middle of the slider at GL height yGL.
    QPoint OnSlider(int yGL) const
    {
        return QPoint((g_legoSlider.m_left + g_legoSlider.m_right) / 2, H() - yGL);
    }
    QPoint Toggle() const { return OnSlider((g_legoSlider.m_toggle[2] + g_legoSlider.m_toggle[3]) / 2); }
    QPoint UpArrow() const { return OnSlider((g_legoSlider.m_upArrow[2] + g_legoSlider.m_upArrow[3]) / 2); }
    QPoint DownArrow() const
    {
        return OnSlider((g_legoSlider.m_downArrow[2] + g_legoSlider.m_downArrow[3]) / 2);
    }
};

TEST_F(LegoSliderWindow, ToggleArrowsAndKnobChooseTheLayer)
{
    ASSERT_TRUE(g_legoSlider.m_visible);
    ASSERT_GT(g_legoSlider.m_max, 3);
    ASSERT_EQ(g_legoSliceMode, 0);
    // While the layer view is off the arrows do nothing and the click reaches no job.
    const int before = g_legoLevel;
    Click(UpArrow());
    EXPECT_EQ(g_legoLevel, before);
    EXPECT_EQ(g_legoSliceMode, 0);

    // A tool in progress ends when the layer view comes on at layer 1.
    Click(At(MENU_DELETE));
    Frames(1);
    ASSERT_NE(g_pCtrl->m_currentJob, 0);
    Click(Toggle());
    EXPECT_EQ(g_legoSliceMode, 1);
    EXPECT_EQ(g_legoLevel, 1);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);

    Click(UpArrow());
    EXPECT_EQ(g_legoLevel, 2);
    EXPECT_EQ(g_legoSlider.m_level, 2);
    Click(DownArrow());
    Click(DownArrow());
    Click(DownArrow());
    EXPECT_EQ(g_legoLevel, 0) << "the arrows stop at the range's end";

    // The knob dragged to the top takes the highest layer, and keeps it after the release.
    const QPoint knob = OnSlider(int(g_legoSlider.KnobCentre()));
    Move(knob);
    Press(knob);
    Move(knob - QPoint(0, 2), Qt::LeftButton);
    EXPECT_EQ(g_legoSlider.m_siderBtnGrabbed, 1);
    const QPoint top = OnSlider(g_legoSlider.m_top - 40);
    Move(top, Qt::LeftButton);
    Release(top);
    Frames(1);
    EXPECT_EQ(g_legoLevel, g_legoSlider.m_max);
    EXPECT_EQ(g_legoSlider.m_siderBtnGrabbed, 0);

    // A click on the track below the knob pages down.
    Click(OnSlider(int(g_legoSlider.m_lowestKnob)));
    EXPECT_LT(g_legoLevel, g_legoSlider.m_max);

    // The toggle square again switches the layer view off.
    Click(Toggle());
    EXPECT_EQ(g_legoSliceMode, 0);
}

} // namespace
