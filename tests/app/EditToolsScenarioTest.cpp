// The edit tools in the whole program: the real main window with the program's hosts opens a
// workspace of four boxes, and the Repeat, Scale, Rot90 and Mirror jobs are driven by mouse
// events on the "Main" view, each entered as its toolbox button enters it. The results are
// checked in the model and in the undo snapshots written to TempSave; a Repeat drag toward
// the horizon keeps the program drawing.

#include "ProgramWorkspace.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramViewHost.h"
#include "app/StartupFile.h"
#include "controller/C_CTRL.h"
#include "dialogs/modelingJob.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "model/files/TempSaveFiles.h"
#include "support/TestEnv.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/scene/SceneGlobals.h"

#include <gtest/gtest.h>

#include <QDir>

#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <algorithm>

namespace {

int Snapshots()
{
    return QDir(TempSaveFolder()).entryList({QStringLiteral("*.vxw")}, QDir::Files).size();
}

// The widget point of a world point in the "Main" view.
QPoint At(const double p[3])
{
    double sx = 0, sy = 0;
    g_pView->m_vp3D->WorldToScreenV(p, &sx, &sy);
    return QPoint(int(sx), g_pView->m_vp3D->m_height - int(sy));
}

QPoint BoxTop(const ColouredBox &b)
{
    double c[3];
    BoxCentre(b, c);
    c[2] = b.nz * 20.0;
    return At(c);
}

QList<C_GROUP *> Groups()
{
    QList<C_GROUP *> out;
    for (C_GROUP *g : gc_groupList)
        if (g && g->m_groupID >= 0 && g->CubeCount() > 0)
            out << g;
    return out;
}

} // namespace

TEST(EditToolsScenario, RepeatScaleTurnAndMirrorByMouseOnTheMainView)
{
    const QString folder = TestEnv::MakeDir(QStringLiteral("edittools"));
    const QString file = folder + QStringLiteral("/boxes.vxw");
    const std::vector<ColouredBox> boxes = FourColouredBoxes();
    ASSERT_TRUE(WriteColouredWorkspace(file, boxes));
    ProgramHosts hosts;
    const QuietProgramViewHost &viewHost = hosts.view;
    ParseStartupFile({QStringLiteral("moldaris"), file}, &g_startupFilePath, &g_openStartupFile);
    {
        WriteLanguageToRegistry(0); // else the first start asks with the picker
        Kivo3D window;
        window.resize(1024, 768);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(WaitFor([] { return g_appReady == 2; }, 120000)) << "stage " << g_startStage;
        QWidget *view = window.MainView();
        C_CTRL &c = *g_pCtrl;
        QList<C_GROUP *> groups = Groups();
        ASSERT_EQ(groups.size(), 4);
        const int ids[4] = {groups[0]->m_groupID, groups[1]->m_groupID, groups[2]->m_groupID,
                            groups[3]->m_groupID};
        int snapshots = Snapshots();

        // Rot90: a click on a group with nothing selected selects it at the release; a click
        // with a face of its box under the pointer turns it (one snapshot).
        c.SetCurrentJob(6);
        g_pView->m_jobFaceID = -1;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, BoxTop(boxes[1]));
        EXPECT_EQ(c.m_selectedGroupID, ids[1]);
        EXPECT_EQ(Snapshots(), snapshots);
        g_pView->m_jobFaceID = 5;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, BoxTop(boxes[1]));
        EXPECT_EQ(Snapshots(), snapshots + 1) << "the turn";
        snapshots = Snapshots();

        // Mirror: the same with the flip (one snapshot).
        c.SetCurrentJob(0);
        c.SetCurrentJob(8);
        g_pData->SelectGroup(-1, false);
        g_pView->m_jobFaceID = -1;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, BoxTop(boxes[2]));
        EXPECT_EQ(c.m_selectedGroupID, ids[2]);
        g_pView->m_jobFaceID = 1;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, BoxTop(boxes[2]));
        EXPECT_EQ(Snapshots(), snapshots + 1) << "the flip";
        snapshots = Snapshots();

        // Repeat: the +x face of the red box dragged far toward the horizon. The frames go on
        // drawing the preview, and the commit stops at the workspace's edge.
        g_pData->SelectGroup(ids[0], false);
        c.SetCurrentJob(0);
        c.StartOrFinishRepeat(true);
        ASSERT_EQ(c.m_currentJob, 4);
        const ColouredBox &red = boxes[0];
        double face[3] = {(red.x0 + red.nx) * 20.0 - 10, (red.y0 + red.ny / 2) * 20.0, red.nz * 10.0};
        g_pView->m_jobFaceID = 2;
        std::copy(face, face + 3, g_editHost->JobState()->m_facePoint);
        const QPoint press = At(face);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
        ASSERT_EQ(c.m_extendedGroupID, ids[0]);
        for (int step = 1; step <= 6; ++step) {
            // Right and up toward the horizon, below the GL menus along the top.
            QMouseEvent move(QEvent::MouseMove,
                             QPointF(press.x() + step * 60, std::max(press.y() - step * 60, 130)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            window.Update_view();
        }
        EXPECT_GT(c.m_nofRepeatX, 0);
        EXPECT_LE(c.m_nofRepeatX, 2 * g_workspaceHalfX / 20) << "the length stays inside the workspace";
        const int redCount = g_pData->FindGroupById(ids[0])->CubeCount();
        const int length = c.m_nofRepeatX;
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier,
                            QPoint(press.x() + 360, std::max(press.y() - 360, 130)));
        EXPECT_EQ(Snapshots(), snapshots + 1) << "the repeat";
        C_GROUP *repeated = g_pData->FindGroupById(ids[0]);
        ASSERT_NE(repeated, nullptr);
        EXPECT_EQ(repeated->CubeCount(), redCount / red.nx * (red.nx + length));
        EXPECT_LE(repeated->m_xmax, g_gridBounds[1]);
        snapshots = Snapshots();
        c.StartOrFinishRepeat(false);
        EXPECT_EQ(c.m_currentJob, 0);

        // The side panel and the Repeat job both ways: the job gives the X slider the group's
        // +- size and the size text; the slider's press, move and release on the panel repeat
        // the group once more along +x.
        ASSERT_NE(g_modelingJob, nullptr);
        g_pData->SelectGroup(ids[0], false);
        c.StartOrFinishRepeat(true);
        C_GROUP *grown = g_pData->FindGroupById(ids[0]);
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(g_modelingJob->sliderX->minimum(), -grown->m_sizeX);
        EXPECT_EQ(g_modelingJob->sliderX->maximum(), grown->m_sizeX);
        EXPECT_EQ(g_modelingJob->editRes->text(),
                  g_pView->SetDemensionString(grown->m_sizeX, grown->m_sizeY, grown->m_sizeZ));
        const int before = grown->CubeCount(), sizeX = grown->m_sizeX;
        emit g_modelingJob->signalUpdateSliderData(0, 0, 0);
        emit g_modelingJob->signalUpdateSliderData(1, 0, 2);
        EXPECT_EQ(c.m_nofRepeatX, 2);
        EXPECT_EQ(g_pView->m_jobFaceID, 2);
        g_pView->SlotExtendGroup();
        for (int frame = 0; frame < 5 && Snapshots() == snapshots; ++frame)
            window.Update_view(); // the frame runs the queued "FinishRepeat 2"
        EXPECT_EQ(Snapshots(), snapshots + 1);
        grown = g_pData->FindGroupById(ids[0]);
        EXPECT_EQ(grown->CubeCount(), before / sizeX * (sizeX + 2));
        snapshots = Snapshots();
        c.StartOrFinishRepeat(false);

        // Scale: a press on the yellow box prepares its copies; the x2 step chosen, a press on
        // the green box commits it first.
        c.SetCurrentJob(5);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, BoxTop(boxes[3]));
        EXPECT_EQ(g_zoomReady, 1);
        EXPECT_EQ(c.m_scaleGroupID, ids[3]);
        c.m_zoomLevel = 3;
        g_editHost->JobState()->m_zoomLevel = 3;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, BoxTop(boxes[1]));
        EXPECT_GT(Snapshots(), snapshots) << "the yellow box's x2";
        EXPECT_EQ(c.m_scaleGroupID, ids[1]);
        // Another tool taking over ends the Scale job as its button's second click.
        g_pView->FinishCurrentJob();
        EXPECT_EQ(g_pView->m_sliderStatus, -1);
        EXPECT_TRUE(viewHost.messages.isEmpty()) << viewHost.messages.join('\n').toStdString();
        window.Update_view();
    }
    SetViewHost(nullptr);
    SetModelHost(nullptr);
    SetFileHost(nullptr);
}
