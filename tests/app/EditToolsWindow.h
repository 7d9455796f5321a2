#pragma once
// The Repeat, Scale, Rot90 and Mirror tools in the whole program: ProgramWindowTest with the
// undo kinds pushed written down and the helpers the tool scenarios share (the boxes' groups
// by colour, their faces on the screen, toolbox clicks, the side panel's sliders dragged as
// the mouse drags them, snapshot checks).

#include "ProgramWindow.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/modelingJob.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "model/edits/EditHost.h"
#include "model/edits/UndoPushHook.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"
#include "view/scene/SceneGlobals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include <X11/keysym.h>

// Outward normal of each face of a box (-z, -x, +x, +y, -y, +z) and the axis it runs along.
inline constexpr int kNormal[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
inline constexpr int kFaceAxis[6] = {2, 0, 0, 1, 1, 2};

// The groups' block lists without their names, in order.
inline std::vector<Blocks> BlocksOf(const Content &content)
{
    std::vector<Blocks> out;
    for (const auto &group : content)
        out.push_back(group.second);
    std::sort(out.begin(), out.end());
    return out;
}

class EditTools : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        SetUndoPushHook([this](int, int kind) { m_kinds << kind; });
        ASSERT_EQ(LiveGroups(), 4);
    }
    void TearDown() override
    {
        SetUndoPushHook(nullptr);
        ProgramWindowTest::TearDown();
    }

    static int LiveGroups()
    {
        int n = 0;
        for (const C_GROUP *g : gc_groupList)
            n += g && g->m_groupID >= 0 && g->CubeCount() > 0;
        return n;
    }
    // The group holding box i's colour (its first block), null when none does.
    C_GROUP *Box(int i) const
    {
        const ColouredBox &b = m_boxes[size_t(i)];
        for (C_GROUP *g : gc_groupList) {
            if (g && g->m_groupID >= 0 && g->CubeCount() > 0 && g->Cubes()[0].m_r == b.r &&
                g->Cubes()[0].m_g == b.g && g->Cubes()[0].m_b == b.b)
                return g;
        }
        return nullptr;
    }
    int Id(int i) const
    {
        const C_GROUP *g = Box(i);
        return g ? g->m_groupID : -1;
    }
    // The pixel of the top face's middle of box i as it stands in the workspace file.
    QPoint Top(int i) const
    {
        double c[3];
        BoxCentre(m_boxes[size_t(i)], c);
        return Screen(c[0], c[1], m_boxes[size_t(i)].nz * g_blockRes);
    }
    // The middle of face f of group g's box, in world units.
    static void FaceMiddle(const C_GROUP *g, int f, double out[3])
    {
        const double h = g_halfBlockRes;
        const double lo[3] = {g->m_xmin - h, g->m_ymin - h, g->m_zmin - h};
        const double hi[3] = {g->m_xmax + h, g->m_ymax + h, g->m_zmax + h};
        for (int k = 0; k < 3; ++k)
            out[k] = (lo[k] + hi[k]) / 2;
        const int a = kFaceAxis[f];
        out[a] = kNormal[f][a] < 0 ? lo[a] : hi[a];
    }
    // Puts the pointer on face f of g's box and runs frames until the tool's face marker
    // takes it; answers whether it did.
    bool HoverFace(const C_GROUP *g, int f, QPoint *at = nullptr)
    {
        double m[3];
        FaceMiddle(g, f, m);
        const QPoint p = Screen(m[0], m[1], m[2]);
        if (at)
            *at = p;
        Move(p);
        Frames(2);
        return g_pView->m_jobFaceID == f;
    }
    // The first side face of g's box (+x, -x, +y, -y) the view shows well enough to mark.
    int SideFaceInView(const C_GROUP *g)
    {
        for (int f : {2, 1, 3, 4}) {
            if (HoverFace(g, f))
                return f;
        }
        return -1;
    }
    void Tool(int32_t button)
    {
        const QPoint p = At(button);
        ASSERT_GE(p.x(), 0) << "no toolbox button " << button;
        Click(p);
        Frames(1);
    }
    // Empty floor near the bottom edge, away from the boxes.
    QPoint Empty() const { return QPoint(W() / 2 + 150, H() - 60); }
    // The workspace's blocks against the newest snapshot in TempSave.
    static void ExpectSnapshotIsTheWorkspace()
    {
        EXPECT_TRUE(FileContent(NewestSnapshot()) == WorkspaceContent())
            << "newest snapshot " << NewestSnapshot().toStdString();
    }
    // Box i's blocks handed to the ungrouped blocks (setting up a scene, not under test).
    void UngroupBox(int i)
    {
        C_GROUP *g = Box(i);
        ASSERT_NE(g, nullptr);
        for (int q = 0; q < g->CubeCount(); ++q)
            g->Cubes()[q].m_flag |= CUBE_SELECTED;
        g_pData->SelectGroup(g->m_groupID, false);
        g_pCtrl->m_selectedGroupID = g->m_groupID;
        g_pData->UngroupSelectedGroup();
        ASSERT_EQ(Box(i), nullptr);
        C_GROUP *u = g_pData->GetUngroup();
        ASSERT_GT(u->CubeCount(), 0);
        for (int q = 0; q < u->CubeCount(); ++q)
            u->Cubes()[q].m_flag &= uint8_t(~CUBE_SELECTED);
        g_pData->SelectGroup(-1, false);
        g_pCtrl->m_selectedGroupID = -1;
        Frames(1);
        m_kinds.clear();
    }
    // An ungrouped block at cell (x, y, z) in world units, null when none is there.
    static const STCUBE *UngroupedAt(int x, int y, int z)
    {
        const C_GROUP *u = g_pData->GetUngroup();
        for (int q = 0; u && q < u->CubeCount(); ++q) {
            const STCUBE &b = u->Cubes()[q];
            if (b.m_xlatX32 == x && b.m_xlatY32 == y && b.m_xlatZ32 == z)
                return &b;
        }
        return nullptr;
    }
    // Presses on a panel slider's handle, drags it to value and lets it go, as the mouse does.
    static void DragSlider(QSlider *s, int value)
    {
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = s->orientation();
        opt.minimum = s->minimum(), opt.maximum = s->maximum();
        opt.sliderPosition = opt.sliderValue = s->value();
        const QRect handle = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
        const QRect groove = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, s);
        const int span = groove.width() - handle.width();
        const int x = groove.x() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), value, span);
        auto send = [s](QEvent::Type t, QPoint p, Qt::MouseButtons held) {
            QMouseEvent e(t, p, s->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
            QApplication::sendEvent(s, &e);
        };
        const QPoint from = handle.center(), to(x, from.y());
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int k = 1; k <= 4; ++k)
            send(QEvent::MouseMove, from + (to - from) * k / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    // A key (with Ctrl when ctrl) through the X server to the widget with the focus; answers
    // once the controller has it. No frame runs meanwhile: a long one would keep the key down
    // long enough for the server to repeat it. For ...OnScreen suites only (XInput).
    bool Key(unsigned long keysym, bool ctrl = false)
    {
        const int before = C().m_keyPresses;
        const int count = ctrl ? 2 : 1;
        auto arrived = [this, before, count] { return C().m_keyPresses >= before + count; };
        QTimer *frames = m_window->RepaintTimer();
        const bool running = frames->isActive();
        frames->stop();
        const bool ok =
            ctrl ? XInput::Hold({XK_Control_L, keysym}, arrived) : XInput::Hold({keysym}, arrived);
        if (running)
            frames->start();
        return ok;
    }

    C_CTRL &C() const { return *g_pCtrl; }
    QList<int> m_kinds;
};

// EditTools with keys through the X server: the suites built on it end in ...OnScreen.
class EditToolsWithKeys : public EditTools {
protected:
    void SetUp() override
    {
        EditTools::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(XInput::Available()) << "no XTest on this display";
    }
};
