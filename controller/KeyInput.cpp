// The program's keyboard handler for modelling: the shortcut table, the arrow moves, the
// Delete key and the screen saver's keys. Most shortcuts post a command word, which the
// frame runs (one per frame); the others act on the camera, the job or the model at once.

#include "controller/ToolJobSupport.h"

#include "app/AppGlobals.h"
#include "model/files/UndoSnapshots.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/S_SLIDER.h"
#include "view/library/LibraryPage.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuLayout.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <QStringList>
#include <Qt>

#include <cmath>

double g_keyMovePos[3] = {0, 0, 0};
// The STL checker's overlay of the mesh under inspection (N toggles it). The program has no
// STL checker, so nothing shows the overlay.
uint8_t g_stlOverlayOn = 0;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinZoomDistance = 10.0, kMaxZoomDistance = 1000000.0;

void Post(const QString &word)
{
    g_commandQueue.append(word);
}

// Letters with Ctrl held (m_ctrlPressed: the event's own modifiers are not consulted).
bool CtrlLetter(C_CTRL *c, int key)
{
    static const struct {
        int key;
        const char *word;
    } kWords[] = {{Qt::Key_C, "Copy"},  {Qt::Key_D, "Delete"}, {Qt::Key_E, "Repeat"}, {Qt::Key_G, "AddGroup"},
                  {Qt::Key_I, "Flip"},  {Qt::Key_L, "Scale"},  {Qt::Key_N, "New"},    {Qt::Key_O, "OpenVXW"},
                  {Qt::Key_P, "Paint"}, {Qt::Key_R, "Rot90"},  {Qt::Key_T, "Split"},  {Qt::Key_U, "UnGroup"},
                  {Qt::Key_Y, "Redo"},  {Qt::Key_Z, "Undo"}};
    for (const auto &w : kWords) {
        if (w.key == key) {
            Post(QString::fromLatin1(w.word));
            return true;
        }
    }
    if (key == Qt::Key_M) {
        // The Mold press and release on separate frames with two empty frames between them.
        for (const char *w : {"MoldPressed", "NOP", "NOP", "MoldReleased"})
            Post(QString::fromLatin1(w));
        return true;
    }
    if (key == Qt::Key_S) {
        Post(c->m_selectedGroupID < 0 ? QStringLiteral("Save") : QStringLiteral("SaveSelected"));
        return true;
    }
    return false;
}

qzCamera *ViewCamera()
{
    return g_pView ? g_pView->m_vp3D : nullptr;
}

void Zoom(C_CTRL *c, bool in)
{
    if (c->m_currentJob == 0) {
        if (qzCamera *cam = ViewCamera()) {
            const double d = in ? cam->m_distance / std::sqrt(2.0) : cam->m_distance * std::sqrt(2.0);
            // The wheel's bounds: beyond them the view breaks down.
            cam->m_distance = std::clamp(d, kMinZoomDistance, kMaxZoomDistance);
        }
        return;
    }
    if (c->m_currentJob != 5)
        return;
    if (!in) {
        c->m_zoomLevel = std::max(c->m_zoomLevel - 1, 0);
        return;
    }
    c->m_zoomLevel = std::min(c->m_zoomLevel + 1, 4);
    if (g_pData && !g_pData->CanScaleSelection(c->m_zoomLevel)) {
        static const char *const kTexts[4] = {"You can't zoom in to this size!",
                                              "이 크기로는 확대할 수 없습니다!", "你不能放大到这个尺寸。",
                                              "このサイズでは拡大できません！"};
        const int lang = (g_uiLanguage >= 1 && g_uiLanguage <= 3) ? g_uiLanguage : 0;
        g_modelHost->ShowMessageBox(QString::fromUtf8(kTexts[lang]), g_uiLanguage, 0, QString());
        c->m_zoomLevel = 2;
    }
}

void ArrowMove(C_CTRL *c, int key)
{
    if (c->m_currentJob != 0 && !c->m_keyMoveReady)
        return;
    qzCamera *cam = ViewCamera();
    // The pick's block again from its group and index: its pointer may be stale.
    C_GROUP *g = C_CTRL::LiveGroupOf(c->m_pressedPICK);
    if (g) {
        const STCUBE &b = g->Cubes()[c->m_pressedPICK.cubeIdx];
        if (!g_dXlatOn) {
            g_dXlatOn = 1;
            g_keyMovePos[0] = b.m_xlatX32, g_keyMovePos[1] = b.m_xlatY32, g_keyMovePos[2] = b.m_xlatZ32;
            if (c->m_pressedPICK.groupIdx < 0) {
                g_cubeDetached = 1;
                g->m_renderStippedFace = 0;
                g->RevealFacesAroundCube(c->m_pressedPICK.cubeIdx);
            } else {
                c->m_refCubePosX = b.m_xlatX32, c->m_refCubePosY = b.m_xlatY32,
                c->m_refCubePosZ = b.m_xlatZ32;
                c->m_groupMoveOffset[0] = c->m_groupMoveOffset[1] = c->m_groupMoveOffset[2] = 0;
            }
        }
        const double turn = key == Qt::Key_Left    ? 180
                            : key == Qt::Key_Up    ? 90
                            : key == Qt::Key_Right ? 0
                                                   : -90;
        const double angle = ((cam ? cam->m_azimuth : 0) + turn) * kPi / 180.0;
        g_keyMovePos[0] += std::cos(angle) * g_blockRes;
        g_keyMovePos[1] += std::sin(angle) * g_blockRes;
        int32_t point[3];
        C_CTRL::RoundToGrid(g_keyMovePos, point);
        c->MovePickedGroupTo(point, 0);
        return;
    }
    if (!cam || cam->m_height <= 0)
        return;
    const double k = 2 * std::tan(cam->m_fov * kPi / 360.0) * cam->m_distance / cam->m_height * 20;
    if (key == Qt::Key_Left)
        cam->m_panX += k;
    else if (key == Qt::Key_Right)
        cam->m_panX -= k;
    else if (key == Qt::Key_Up)
        cam->m_panY -= k;
    else
        cam->m_panY += k;
}

void DeleteKey(C_CTRL *c)
{
    C_DATA &d = *g_pData;
    // A selected id whose group went (undo, an earlier delete) counts as no selection.
    if (c->m_selectedGroupID >= 0 && d.FindGroupById(c->m_selectedGroupID)) {
        if (d.m_selectedGroupIDList.size() == 1) {
            d.DeleteGroup(d.m_selectedGroupIDList.first(), 0);
        } else {
            // By name: each deletion changes the list.
            QStringList names;
            for (int id : d.m_selectedGroupIDList) {
                if (C_GROUP *g = d.FindGroupById(id))
                    names << g->m_groupName;
            }
            for (const QString &name : names) {
                if (C_GROUP *g = d.FindGroupByName(name))
                    d.DeleteGroup(g->m_groupID, 0);
            }
        }
        d.MarkOnlyGroupDirty(c->m_selectedGroupID);
        d.PushUndo(1, 53);
        return;
    }
    if (!c->m_pDragCube)
        return;
    // The dragged block is taken again from the pick's group and index, never through the
    // kept pointer, which a moved run leaves stale.
    C_GROUP *g = C_CTRL::LiveGroupOf(c->m_pressedPICK);
    if (g && c->m_pressedPICK.groupIdx < 0) {
        g->Cubes()[c->m_pressedPICK.cubeIdx].m_flag |= CUBE_SELECTED;
        g->RevealFacesAroundCube(c->m_pressedPICK.cubeIdx);
        c->GatherFlaggedCubes(CUBE_SELECTED);
        c->DeleteSelectedBlocks(true);
    }
    c->SetCurrentJob(0);
    c->m_pDragCube = nullptr;
    c->m_dragCubeIdx = -1;
    c->m_pressedPICK.pCube = nullptr;
    c->m_pressedPICK.picked = 0;
}

void ScreenSaverKey(int key)
{
    qzCamera *cam = ViewCamera();
    if (key == Qt::Key_Escape) {
        if (g_pCtrl)
            g_pCtrl->StopScreenSaver();
        return;
    }
    if (!cam)
        return;
    const double r = g_blockRes;
    double az = 0, inc = 0, roll = 0;
    switch (key) {
    case Qt::Key_Left:
        cam->m_panX += r;
        break;
    case Qt::Key_Right:
        cam->m_panX -= r;
        break;
    case Qt::Key_Up:
        cam->m_panY -= r;
        cam->m_target[2] -= r;
        break;
    case Qt::Key_Down:
        cam->m_panY += r;
        cam->m_target[2] += r;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        cam->GetOrbit(&az, &inc, &roll);
        cam->SetOrbit(az, inc + (key == Qt::Key_PageUp ? 1 : -1), roll);
        break;
    case Qt::Key_F5:
        cam->m_mirrorX = cam->m_mirrorY = 0;
        break;
    case Qt::Key_F6:
        cam->m_mirrorX = !cam->m_mirrorX;
        break;
    case Qt::Key_F7:
        cam->m_mirrorY = !cam->m_mirrorY;
        break;
    default:
        break;
    }
}

void SelectEveryGroup()
{
    g_pData->m_selectedGroupIDList.clear();
    const QList<C_GROUP *> groups = gc_groupList;
    for (int i = 1; i < groups.size(); ++i)
        g_pData->SelectGroup(groups[i]->m_groupID, true);
}

} // namespace

void C_CTRL::KeyPress(int key)
{
    m_lastKey = key;
    ++m_keyPresses;
    if (g_screenSaverState != 0) {
        if (g_appReady >= 2)
            ScreenSaverKey(key);
        return;
    }
    if (key == Qt::Key_Control) {
        m_ctrlPressed = 1;
        return;
    }
    if (key == Qt::Key_Shift) {
        m_shiftPressed = 1;
        return;
    }
    if (m_ctrlPressed && key >= Qt::Key_A && key <= Qt::Key_Z && CtrlLetter(this, key))
        return;
    switch (key) {
    case Qt::Key_G:
        if (!m_ctrlPressed && g_pView)
            g_pView->m_showFlags ^= 0x08; // the floor grid
        break;
    case Qt::Key_N:
        if (!m_ctrlPressed)
            g_stlOverlayOn = !g_stlOverlayOn;
        break;
    case Qt::Key_A:
        if (!m_ctrlPressed && m_currentJob == 9 && m_selectMode == 1 && g_pData)
            SelectEveryGroup();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        Zoom(this, key == Qt::Key_Plus);
        break;
    case Qt::Key_Space:
        ToggleDragPlane();
        break;
    case Qt::Key_Escape:
        if (g_pView && g_pView->m_captureState == 2) {
            // A capture asked for the next frame is dropped, even with a button held.
            g_pView->m_captureState = 0;
            g_pView->m_captureKind = 0;
        }
        if (g_appReady != 0 && !m_leftButtonDown) {
            CancelJobAndResetTools();
            if (g_pData)
                g_pData->SelectGroup(-1, false);
            m_pDragCube = nullptr;
        }
        break;
    case Qt::Key_Delete:
        if (!m_leftButtonDown && !m_rightButtonDown && !m_middleButtonDown && m_pressedPICK.picked && g_pData)
            DeleteKey(this);
        break;
    case Qt::Key_Home:
        Post(QStringLiteral("Home"));
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (m_currentJob != 3)
            ArrowMove(this, key);
        break;
    case Qt::Key_F3:
        if (g_appReady >= 2 && g_screenSaverState == 0)
            StartScreenSaver();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Only over the library panel, while a page is shown.
        if (g_pView && g_pView->LibraryPageShown(g_pView->FindLibraryPage(g_currentLibraryId, -1))) {
            const STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND);
            if (lib && PointInMenuArea(lib, m_mouseX, ViewHeight() - m_mouseY)) {
                if (key == Qt::Key_PageUp)
                    g_mdlSlider.StepForward();
                else
                    g_mdlSlider.StepBack();
            }
        }
        break;
    case Qt::Key_F5:
        if (m_currentJob != 3 && g_pData)
            ReloadCurrentSnapshot(g_pData);
        break;
    case Qt::Key_F10:
        if (g_appReady >= 2)
            Post(QStringLiteral("Setting"));
        break;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6:
    case Qt::Key_7:
    case Qt::Key_8:
    case Qt::Key_9:
        // The width of the line being placed; nothing otherwise.
        SetLineWidth(key - Qt::Key_0);
        break;
    default:
        // F6 / F7 lead to the STL checker's preview and test; the program has no STL checker,
        // so they do nothing.
        break;
    }
}

void C_CTRL::KeyRelease(int key)
{
    if (key == Qt::Key_Shift)
        m_shiftPressed = 0;
    else if (key == Qt::Key_Control)
        m_ctrlPressed = 0;
}
