/*
 * Opens an idGL window for the scene benchmarks and prepares it for drawing. It waits up to about
 * 2 seconds for the window to be exposed, then sets up GL, serves the pending texture requests,
 * sets block size 20 and the camera orbit, and puts the pointer at the window's centre.
 */
#include "GlBenchWindow.h"

#include "controller/C_CTRL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"

#include <QCoreApplication>
#include <QThread>
#include <QWindow>

#include <cstdio>

bool OpenGlBenchWindow(std::unique_ptr<idGL> *window, int width, int height)
{
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_RESOURCE_DIR));
    *window = std::make_unique<idGL>("Main", nullptr, nullptr, nullptr);
    idGL *w = window->get();
    w->resize(width, height);
    w->show();
    // The wait is at most 200 rounds of 10 ms; events must be processed before the window can
    // become exposed.
    for (int i = 0; i < 200 && !(w->windowHandle() && w->windowHandle()->isExposed()); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    if (!w->windowHandle() || !w->windowHandle()->isExposed()) {
        std::fprintf(stderr, "no window\n");
        return false;
    }
    w->initializeGL();
    w->makeCurrent();
    w->resizeGL(width, height);
    // The guard stops after 200 loads even if some texture requests are still unserved.
    for (int guard = 0;
         guard < 200 && g_pView->m_nofServedTextureRequests < g_pView->m_textureRequests.size(); ++guard) {
        g_pView->LoadTextureSlot();
    }
    g_blockRes = 20;
    g_halfBlockRes = 10;
    // The table is built for a half block of 10, matching the g_halfBlockRes set just above.
    C_DATA::BuildCubeFaceVertexTable(10);
    g_pView->SetCameraOrbit(30, 50, 0);
    g_pCtrl->m_mouseX = width / 2;
    g_pCtrl->m_mouseY = height / 2;
    return true;
}
