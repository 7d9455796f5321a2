/*
 * A frameless black window whose key presses reach the controller only while g_screenSaverState is
 * positive. Because closing deletes it, the QPointer global reads null afterwards without anyone
 * clearing it.
 */
#include "app/ScreenSaver.h"

#include "controller/C_CTRL.h"
#include "view/C_VIEW.h"

#include <QKeyEvent>

QPointer<ScreenSaver> g_screenSaverWindow;

ScreenSaver::ScreenSaver(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Blind"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Blind"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("background-color:black;"));
    // Closing it deletes it: one "Blind" at most.
    setAttribute(Qt::WA_DeleteOnClose);
}

void ScreenSaver::keyPressEvent(QKeyEvent *event)
{
    if (g_screenSaverState > 0 && g_pCtrl)
        g_pCtrl->KeyPress(event->key());
    else
        event->ignore();
}
