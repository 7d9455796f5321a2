// The view hands every mouse, wheel and key event to the controller and passes none on; a key
// that arrives before the controller exists is dropped like the mouse events.

#include "ViewFixture.h"

#include "controller/C_CTRL.h"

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
