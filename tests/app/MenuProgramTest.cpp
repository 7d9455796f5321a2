// The GL menus and the mouse in the whole program: the real main window with the program's
// hosts, menu file and pictures, a workspace of four boxes named on the command line, driven
// with mouse, wheel and key events after the last start-up stage. A picture of the whole
// interface is kept for a person to look at.

#include "ProgramWindow.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ProgramEditHost.h"
#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramViewHost.h"
#include "app/StartupFile.h"
#include "controller/C_CTRL.h"
#include "dialogs/SpeechBubble.h"
#include "glview/UiLanguage.h"
#include "hints/Help.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/S_SLIDER.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// Counts the key presses delivered to the main window itself.
class KeyCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == parent()) {
            ++presses;
        }
        return false;
    }
};

// The program as main starts it, on the four-box workspace, up to the last stage, with the
// hint bubbles it sends written down.
class MenuProgram : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        QObject::connect(m_window.get(), &Kivo3D::PopupBubbleSignal,
                         [this](const QString &t) { m_bubbles << t; });
    }
    C_GROUP *GroupOfColour(int r)
    {
        for (C_GROUP *g : gc_groupList) {
            if (g->m_groupID >= 0 && g->CubeCount() > 0 && g->Cubes()[0].m_r == r) {
                return g;
            }
        }
        return nullptr;
    }

    QStringList m_bubbles;
};

} // namespace

TEST_F(MenuProgram, ButtonsShowTheirLooksHintsAndQueueTheirWords)
{
    // Hover: the hover look and the hint in the UI language.
    for (int language : {0, 1}) {
        g_uiLanguage = language;
        m_bubbles.clear();
        Move(At(MENU_UNDO));
        EXPECT_EQ(FindMenuItem(MENU_UNDO)->state, 2);
        ASSERT_FALSE(m_bubbles.isEmpty());
        EXPECT_EQ(m_bubbles.last(), language == 1 ? QString::fromUtf8("실행 취소") : QStringLiteral("Undo"));
        // The hint's trail starts by the pointer: its small dot at pointer + (10, 10).
        ASSERT_NE(g_help, nullptr);
        ASSERT_NE(g_hintSmallDot, nullptr);
        EXPECT_TRUE(g_hintSmallDot->isVisible());
        const QPoint global = m_view->mapToGlobal(At(MENU_UNDO));
        EXPECT_EQ(g_hintSmallDot->pos(), global + QPoint(10, 10));
    }
    Move(QPoint(W() / 2, H() - 40));
    EXPECT_EQ(FindMenuItem(MENU_UNDO)->state, 0);
    EXPECT_TRUE(m_bubbles.last().isEmpty()) << "empty space sends an empty hint";
    g_uiLanguage = 0;

    // Open folds out and back.
    STMENUITEM *sub = FindMenuItem(MENU_OPENSUB);
    Click(At(MENU_OPEN));
    EXPECT_EQ(sub->visible, 1);
    Click(At(MENU_OPEN));
    EXPECT_EQ(sub->visible, 0);

    // Undo reverts an edit: the executor's Delete removes the selected group at once.
    C_GROUP *red = GroupOfColour(220);
    ASSERT_NE(red, nullptr);
    const int groups = gc_groupList.size();
    g_pData->SelectGroup(red->m_groupID, false);
    g_pData->m_selectedGroupIDList = {red->m_groupID};
    g_commandQueue << "Delete";
    Frames(3);
    ASSERT_EQ(gc_groupList.size(), groups - 1);
    Click(At(MENU_UNDO));
    Frames(3);
    EXPECT_EQ(gc_groupList.size(), groups) << "the Undo button put the group back";
    EXPECT_NE(GroupOfColour(220), nullptr);
}

TEST_F(MenuProgram, ToolboxAndCreationMenu)
{
    // A toolbox click sets the tool, the job and the button; a second click leaves it.
    Click(At(MENU_ROTATE));
    EXPECT_EQ(g_pCtrl->m_currentJob, 6);
    EXPECT_EQ(g_pView->m_idCurrModelingJob, 2);
    EXPECT_EQ(FindMenuItem(MENU_ROTATE)->state, 1);
    Click(At(MENU_ROTATE));
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(g_pView->m_idCurrModelingJob, 0);
    EXPECT_EQ(FindMenuItem(MENU_ROTATE)->state, 0);
    EXPECT_EQ(FindMenuItem(MENU_MOVE)->state, 1) << "the select job shows Move pressed";

    // A toolbox edit end to end: Group started and applied from the toolbox merges the two
    // selected boxes into one group, through the program's edit host.
    const int groups = gc_groupList.size();
    Click(At(MENU_GROUP));
    EXPECT_EQ(g_pCtrl->m_currentJob, 9);
    C_GROUP *red = GroupOfColour(220), *green = GroupOfColour(40);
    ASSERT_TRUE(red && green);
    g_pData->m_selectedGroupIDList = {red->m_groupID, green->m_groupID};
    Click(At(MENU_GROUP));
    Frames(2);
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_EQ(gc_groupList.size(), groups - 1) << "two boxes became one group";

    // A creation entry opens the colour menu at the pointer.
    const STMENUITEM *solid = FindMenuItem(MENU_MODEL_SOLID);
    const STMENUSUBITEM *sphere = solid->subItems[2];
    const QPoint p(int((sphere->quad[0] + sphere->quad[4]) / 2),
                   H() - int((sphere->quad[1] + sphere->quad[3]) / 2));
    Move(p);
    EXPECT_EQ(solid->visible, 1) << "the pointed entry is shown in colour";
    Press(p);
    Release(p);
    const STMENUITEM *colour = FindMenuItem(MENU_MODEL_COLOR);
    EXPECT_EQ(colour->visible, 1);
    EXPECT_EQ(g_pCtrl->m_currentDefaultModel, 2);
    EXPECT_EQ(int(colour->area[0]), p.x() - 10);
    EXPECT_EQ(int(colour->area[3]), H() - p.y() + 10);
    Frames(2);
    const QImage shot = m_view->grabFrameBuffer();
    EXPECT_FALSE(shot.isNull());
    shot.save(ArtifactFolder() + QStringLiteral("/menus_whole_interface.png"));
    std::printf("picture kept: %s\n",
                qPrintable(ArtifactFolder() + QStringLiteral("/menus_whole_interface.png")));
}

TEST_F(MenuProgram, MouseTurnsPansZoomsAndPicks)
{
    qzViewport *vp = g_pView->m_vp3D;
    const QPoint empty(W() / 2 + 150, H() - 60); // floor near the bottom edge, away from the boxes
    double az0, in0, roll;
    vp->GetOrbit(&az0, &in0, &roll);
    // The select job turns the camera with its own right drag.
    Drag(empty, empty + QPoint(80, 20), Qt::RightButton, [&] { EXPECT_EQ(g_pCtrl->m_currentJob, 0); });
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    double az1, in1;
    vp->GetOrbit(&az1, &in1, &roll);
    EXPECT_NE(az1, az0);

    const double panX = vp->m_panX;
    Drag(empty, empty + QPoint(-60, 0), Qt::LeftButton, [&] { EXPECT_EQ(g_pCtrl->m_currentJob, 1); });
    EXPECT_EQ(g_pCtrl->m_currentJob, 0);
    EXPECT_NE(vp->m_panX, panX);

    const double d0 = vp->m_distance;
    Wheel(empty, 120);
    EXPECT_LT(vp->m_distance, d0);
    for (int i = 0; i < 400; ++i) {
        Wheel(empty, -1200);
    }
    EXPECT_EQ(vp->m_distance, 1000000);
    for (int i = 0; i < 400; ++i) {
        Wheel(empty, 1200);
    }
    EXPECT_EQ(vp->m_distance, 10);

    // Back to a view of the boxes; a click on the top of the green box picks it (the select job).
    vp->m_distance = 1600;
    vp->m_panX = vp->m_panY = 0;
    vp->SetOrbit(30, 50, 0);
    vp->SetTarget(0, 0, 0);
    Frames(3);
    const ColouredBox green = FourColouredBoxes()[1];
    double c[3];
    BoxCentre(green, c);
    const QPoint top = Screen(c[0], c[1], green.nz * 20);
    Click(top);
    EXPECT_EQ(g_pCtrl->m_pressedPICK.faceID, 5);
    EXPECT_EQ(g_pCtrl->m_pressedPICK.pGroup, GroupOfColour(green.r));
    EXPECT_EQ(g_pData->m_selectedGroupIDList, QList<int>{GroupOfColour(green.r)->m_groupID});

    // A double click on the box re-centres the orbit on it.
    QTest::mouseDClick(m_view, Qt::LeftButton, Qt::NoModifier, top);
    double t[3];
    vp->GetTarget(t);
    const C_GROUP *g = GroupOfColour(green.r);
    EXPECT_NEAR(t[0], (g->m_xmin + g->m_xmax) / 2.0, 1e-6);
    EXPECT_NEAR(t[1], (g->m_ymin + g->m_ymax) / 2.0, 1e-6);
}

TEST_F(MenuProgram, ResizeKeepsTheToolboxInsideAndKeysGoToTheController)
{
    m_window->resize(900, 650);
    QTest::qWait(100);
    Frames(3);
    const STMENUITEM *box = FindMenuItem(MENU_MODELING_JOB);
    EXPECT_GE(box->area[0], 0);
    EXPECT_LE(box->area[1], W());
    EXPECT_GE(box->area[2], 0);
    EXPECT_EQ(g_legoSlider.m_left, W() - 31);
    EXPECT_EQ(g_legoSlider.m_right, W() - 1);

    KeyCounter counter;
    counter.setParent(m_window.get());
    m_window->installEventFilter(&counter);
    const int before = g_pCtrl->m_keyPresses;
    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_A);
    EXPECT_EQ(g_pCtrl->m_keyPresses, before + 1);
    EXPECT_EQ(g_pCtrl->m_lastKey, int(Qt::Key_A));
    EXPECT_EQ(counter.presses, 0) << "the key is not passed on to the window";
    m_window->removeEventFilter(&counter);
    counter.setParent(nullptr);
}
