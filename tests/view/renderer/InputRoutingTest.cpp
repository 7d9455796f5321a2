// The view hands every mouse, wheel and key event to the controller and passes none on; a key
// that arrives before the controller exists is dropped like the mouse events.

#include "ViewFixture.h"

#include "app/ProgramPanelHost.h"
#include "controller/C_CTRL.h"
#include "view/C_VIEW.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

TEST_F(ViewTest, EventsBeforeTheControllerExistsAreDropped)
{
    ASSERT_EQ(g_pCtrl, nullptr);
    idGL view("Main", nullptr, nullptr, nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&view, &key);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&view, &up);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_TRUE(key.isAccepted()) << "handled by the view, not passed on";
    EXPECT_EQ(g_pCtrl, nullptr);
}

TEST_F(ViewTest, AKeyReachesTheControllerOnce)
{
    MakeProgramFolder(MenuFile::Full, {});
    StartView();
    const int before = g_pCtrl->m_keyPresses;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &key);
    EXPECT_EQ(g_pCtrl->m_keyPresses, before + 1);
    EXPECT_EQ(g_pCtrl->m_lastKey, int(Qt::Key_Delete));
    EXPECT_TRUE(key.isAccepted());
}

// The side panels hand their keys and the create job's plane choice to the controller through
// the program's panel host: the grid key works while a panel has the focus.
TEST_F(ViewTest, PanelKeysAndPlaneChoiceReachTheController)
{
    MakeProgramFolder(MenuFile::Full, {});
    StartView();
    ProgramPanelHost host;
    const int before = g_pCtrl->m_keyPresses;
    const int grid = g_pView->m_showFlags & 0x08;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, "g");
    host.KeyPress(&key);
    EXPECT_EQ(g_pCtrl->m_keyPresses, before + 1);
    EXPECT_NE(g_pView->m_showFlags & 0x08, grid) << "G turns the floor grid";
    g_pCtrl->m_dragPlane[0] = g_pCtrl->m_dragPlane[1] = g_pCtrl->m_dragPlane[2] = 0;
    host.SetSplitAxis(0, true);
    EXPECT_NE(g_pCtrl->m_dragPlane[0], 0.0) << "plane 0 is the plane x = const";
    EXPECT_EQ(g_pCtrl->m_dragPlane[1], 0.0);
    EXPECT_EQ(g_pCtrl->m_dragPlane[2], 0.0);
}

