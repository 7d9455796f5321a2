// The texture loader: one queued texture per 10-ms tick, so the window stays responsive while
// the program starts. When the fixed textures are in, it binds the named textures of the view
// and opens the intro model.

#include "view/C_VIEW.h"

#include "glview/idGL.h"
#include "model/ModelGlobals.h"
#include "platform/AppPaths.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"
#include "view/menu/MenuTables.h"

#include <QFile>
#include <QTimer>

// Requests are keyed by name: a name already in the list, served or not, is dropped, so the first
// call's file, colour key, pixels and slot win. The slot and pixel pointers are only stored here
// and used when LoadTextureSlot serves the request, so they must still be valid then.
void C_VIEW::QueueTextureLoad(int32_t *slot, const QString &name, const QString &file, uint32_t colourKey,
                              const uint8_t *pixels, int width, int height)
{
    for (const STTEXTUREREQ *req : m_textureRequests) {
        if (req->name == name) {
            return;
        }
    }
    auto *req = new STTEXTUREREQ;
    req->slot = slot;
    req->name = name;
    req->file = file;
    req->colourKey = static_cast<int32_t>(colourKey);
    req->pixels = pixels;
    req->width = width;
    req->height = height;
    m_textureRequests.append(req);
    // -1 marks the slot as waiting until LoadTextureSlot writes the loaded id into it.
    if (slot) {
        *slot = -1;
    }
}

// Compares the name's local 8-bit bytes with each valid entry's name. The pointer points into
// g_viewTextures, which LoadTextureSlot can grow by appending, so it should not be kept across a
// texture load.
const STTEXTURE *C_VIEW::FindLoadedTexture(const QString &name) const
{
    const QByteArray key = name.toLocal8Bit();
    for (const STTEXTURE &t : g_viewTextures) {
        if (t.valid && key == t.name) {
            return &t;
        }
    }
    return nullptr;
}

// Serves one request per call. The timer is stopped first and restarted for 10 ms only while
// requests remain, so at most one load is pending at a time. With every request served, or no GL
// widget, it returns with the timer stopped.
void C_VIEW::LoadTextureSlot()
{
    if (m_textureTimer) {
        m_textureTimer->stop();
    }
    if (m_nofServedTextureRequests >= m_textureRequests.size() || !g_mainGLWidget) {
        return;
    }
    // The counter moves on before the load, so a request whose load fails is not tried again.
    STTEXTUREREQ *req = m_textureRequests[m_nofServedTextureRequests++];

    // The GL context is made current only around the upload.
    MakeCurrent();
    const int id = g_mainGLWidget->LoadTexture(req->name, req->file.trimmed(), req->colourKey, req->pixels,
                                               req->width, req->height, 4);
    DoneCurrent();
    if (req->slot) {
        *req->slot = id;
    }
    g_lastLoadedTextureName = req->name;

    // g_viewTextures mirrors the widget's resource index, so it is padded with empty entries until
    // that index exists: with size 3 and index 5, entries 3, 4 and 5 are appended, then 5 is
    // overwritten.
    const int index = g_mainGLWidget->FindTextureIndex(req->name.toLocal8Bit().constData());
    if (index >= 0) {
        while (g_viewTextures.size() <= index) {
            g_viewTextures.append(STTEXTURE{});
        }
        g_viewTextures[index] = *g_mainGLWidget->qzResource::Slot(index);
    } else if (req->name != "Cross") {
        GetViewHost()->ShowMessage("Tex not loaded! : " + req->name);
    }
    if (req->name == "EDGE_DRAG") {
        FinishTextureLoading();
    }
    // This runs after FinishTextureLoading, so a request that finishes loading also gets its menu
    // binding.
    BindMenuTextures(this, req->name);

    if (m_nofServedTextureRequests < m_textureRequests.size()) {
        if (m_textureTimer) {
            m_textureTimer->start(10);
        }
    } else if (!m_introDone) {
        // A menu file without "EDGE_DRAG" must not leave the start-up waiting for it.
        FinishTextureLoading();
    }
}

// m_introDone makes this run once, whether it is reached through "EDGE_DRAG" or through the last
// request.
void C_VIEW::FinishTextureLoading()
{
    if (m_introDone) {
        return;
    }
    m_introDone = 1;
    if (STMENUITEM *mode = FindMenuItem(g_legoMode ? MENU_LEGO : MENU_CUBE)) {
        mode->state = 1;
    }

    // A name that is not loaded leaves its id unchanged.
    auto bind = [this](const char *name, int32_t *id) {
        if (const STTEXTURE *t = FindLoadedTexture(name)) {
            *id = static_cast<int32_t>(t->glId);
        }
    };
    if (idGL *v = g_mainGLWidget) {
        bind("CubeSelected", &v->m_cubeSelectedTexId);
        bind("CubeSurface", &v->m_cubeSurfaceTexId);
        bind("CubeEdge", &v->m_cubeEdgeTexId);
        bind("AlphaFont", &v->m_alphaFontTexId);
        bind("SnapShotFrame", &v->m_snapShotFrameTexId);
        bind("ExtendJob", &v->m_extendJobTexId);
        bind("FlipJob", &v->m_flipJobTexId);
        bind("SplitJob", &v->m_splitJobTexId);
        bind("Rot90CWJob", &v->m_rot90CWJobTexId);
        bind("Rot90CCWJob", &v->m_rot90CCWJobTexId);
    }
    bind("Close", &g_closeTextureId);
    bind("SLICE_OFF", &g_sliceOffTextureId);
    bind("SLICE_ON", &g_sliceOnTextureId);
    bind("X_AXIS", &g_axisLabelTextures[0]);
    bind("Y_AXIS", &g_axisLabelTextures[1]);
    bind("KIVOMODEL", &g_kivoModelTextureId);
    bind("TOOLBOX_MINI_CLICK", &g_toolboxMiniClickTextureId);
    bind("ICON_MODELINGJOB", &g_iconModelingJobTextureId);
    bind("EDGE_DRAG", &g_edgeDragTextureId);

    // Home.vxw is restored from the backup copy when missing. g_homeLoaded is set whenever the
    // file exists, even if the open fails, and g_homeBlockRes only after an open that succeeds.
    if (!g_homeLoaded) {
        const QString folder = platform::ProgramFolder();
        const QString home = folder + "/Home.vxw";
        if (!QFile::exists(home)) {
            QFile::copy(folder + "/Resources/Home.vxw.bak", home);
        }
        if (QFile::exists(home)) {
            g_homeLoaded = 1;
            if (GetViewHost()->OpenWorkspaceFile(home)) {
                g_homeBlockRes = g_blockRes;
            }
        }
    }
    // The intro model is built synchronously by the open; a missing or unreadable Home.vxw
    // leaves no model. Either way the start-up goes on.
    if (g_startStage < 2) {
        // The stage only moves forward: a start-up already past stage 2 is not sent back.
        g_startStage = 2;
    }
    UpdateDimensionText();
}
