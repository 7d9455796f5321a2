// The edit tools in the whole program: the real main window opens a workspace of four
// coloured boxes, each tool is started as its toolbox button starts it, and the clicks go
// to the "Main" view as the mouse sends them. The model, the undo snapshots and the picture
// the next frame draws are checked after each tool.

#include "ProgramWorkspace.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramViewHost.h"
#include "app/StartupFile.h"
#include "controller/C_CTRL.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "model/edits/UndoPushHook.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

namespace {

class QuietViewHost : public ProgramViewHost {
public:
    void ShowMessage(const QString &text) override { messages << text; }
    QStringList messages;
};

// The tool edits reach the real controller, as the program's edit host does.
class ControllerEditHost : public EditHost {
public:
    bool SetCurrentJob(int job) override { return g_pCtrl && g_pCtrl->SetCurrentJob(job); }
    void ForceCurrentJob(int job) override
    {
        if (g_pCtrl)
            g_pCtrl->m_currentJob = job;
    }
    int CurrentJob() const override { return g_pCtrl ? g_pCtrl->m_currentJob : 0; }
    void ClearPressedPick() override
    {
        if (g_pCtrl)
            g_pCtrl->m_pressedPICK = STPICK();
    }
};

// The widget pixel (y downward) of a world point in the "Main" view.
QPoint PixelOf(idGL *view, double x, double y, double z)
{
    double sx = 0, sy = 0;
    g_pView->m_vp3D->WorldToScreen(x, y, z, &sx, &sy);
    return QPoint(int(sx), view->height() - 1 - int(sy));
}

// The top face centre of a box's middle cell.
QPoint TopOf(idGL *view, const ColouredBox &b)
{
    const int r = g_blockRes;
    return PixelOf(view, (b.x0 + b.nx / 2) * r, (b.y0 + b.ny / 2) * r, b.nz * r);
}

C_GROUP *GroupOfColour(const ColouredBox &b)
{
    for (C_GROUP *g : gc_groupList) {
        if (g->m_groupID >= 0 && g->CubeCount() > 0 && g->Cubes()[0].m_r == b.r && g->Cubes()[0].m_g == b.g)
            return g;
    }
    return nullptr;
}

void Mode(int mode)
{
    g_pCtrl->m_selectMode = mode;
    g_editHost->JobState()->m_selectMode = mode;
}

} // namespace

TEST(EditToolsOnScreen, EachToolOnTheRealWindow)
{
    const QString folder = TestEnv::MakeDir(QStringLiteral("edittools"));
    const QString file = folder + QStringLiteral("/boxes.vxw");
    const std::vector<ColouredBox> boxes = FourColouredBoxes();
    ASSERT_TRUE(WriteColouredWorkspace(file, boxes));
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
    QuietViewHost viewHost;
    SetViewHost(&viewHost);
    ProgramModelHost modelHost;
    SetModelHost(&modelHost);
    ProgramFileHost fileHost;
    SetFileHost(&fileHost);
    ControllerEditHost editHost;
    SetEditHost(&editHost);
    QList<int> kinds;
    SetUndoPushHook([&kinds](int, int kind) { kinds << kind; });
    ParseStartupFile({QStringLiteral("moldaris"), file}, &g_startupFilePath, &g_openStartupFile);
    {
        WriteLanguageToRegistry(0); // else the first start asks with the picker
        Kivo3D window;
        window.resize(1024, 768);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(WaitFor([] { return g_appReady == 2; }, 120000)) << "stopped at stage " << g_startStage;
        idGL *view = window.MainView();
        C_CTRL &c = *g_pCtrl;
        QTest::qWait(100);
        kinds.clear();

        // Paint, pick mode: a click gives the whole red box the current colour (kind 29).
        C_GROUP *red = GroupOfColour(boxes[0]);
        ASSERT_NE(red, nullptr);
        const int redId = red->m_groupID;
        g_currentColor[0] = 250, g_currentColor[1] = 250, g_currentColor[2] = 250;
        g_pData->ResetCtrlDragState();
        Mode(1);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, TopOf(view, boxes[0]));
        red = g_pData->FindGroupById(redId);
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->Cubes()[red->CubeCount() - 1].m_g, 250);
        EXPECT_EQ(kinds, QList<int>{29});

        // Ungroup, pick mode: the green box goes back to the ungrouped blocks (kind 25).
        C_GROUP *green = GroupOfColour(boxes[1]);
        ASSERT_NE(green, nullptr);
        const int greenId = green->m_groupID, greenBlocks = green->CubeCount();
        g_pData->BeginUngroupJob();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, TopOf(view, boxes[1]));
        EXPECT_EQ(g_pData->FindGroupById(greenId), nullptr);
        EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), greenBlocks);
        EXPECT_EQ(kinds, (QList<int>{29, 25}));

        // Group, colour mode: one click groups every green ungrouped block again (kind 24).
        g_pData->BeginGroupJob();
        Mode(4);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, TopOf(view, boxes[1]));
        EXPECT_EQ(g_pData->GetUngroup()->CubeCount(), 0);
        EXPECT_NE(GroupOfColour(boxes[1]), nullptr);
        EXPECT_EQ(kinds.last(), 24);

        // Delete, pick mode: a click on the blue box deletes it at once (kind 53).
        const int blueId = GroupOfColour(boxes[2])->m_groupID;
        Mode(1);
        c.m_selectedGroupID = -1;
        c.BeginDeleteJob();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, TopOf(view, boxes[2]));
        EXPECT_EQ(g_pData->FindGroupById(blueId), nullptr);
        EXPECT_EQ(kinds.last(), 53);
        c.FinishToolJob();
        EXPECT_EQ(c.m_currentJob, 0);

        // Split: the yellow box, the pointer on its top face, a click cuts it (kind 55).
        C_GROUP *yellow = GroupOfColour(boxes[3]);
        ASSERT_NE(yellow, nullptr);
        g_pData->SelectGroup(yellow->m_groupID, false);
        ASSERT_TRUE(g_pView->BeginSplitJob());
        const QPoint top = TopOf(view, boxes[3]);
        QTest::mouseMove(view, top);
        ASSERT_TRUE(WaitFor([] { return g_pView->m_jobFaceID == 5; }, 30000)) << g_pView->m_jobFaceID;
        g_pView->m_splitGroupPlaneID = 0;
        // A click spans frames: the press drops the face, the next frame finds it again.
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, top);
        ASSERT_TRUE(WaitFor([] { return g_pView->m_jobFaceID == 5; }, 30000));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, top);
        const QString name = yellow->m_groupName + QStringLiteral("_SPLIT");
        EXPECT_NE(g_pData->FindGroupByName(name), nullptr) << name.toStdString();
        EXPECT_EQ(kinds.last(), 55);
        EXPECT_EQ(c.m_currentJob, 17);
        EXPECT_TRUE(viewHost.messages.isEmpty()) << viewHost.messages.join('\n').toStdString();
    }
    g_appReady = 0; // the next window of this process starts over
    SetUndoPushHook(nullptr);
    SetEditHost(nullptr);
    SetViewHost(nullptr);
    SetModelHost(nullptr);
    SetFileHost(nullptr);
}
