// The command queue and its executor: one command per frame, a busy flag against nested
// commands, case-sensitive words, and the rules of the file and notification words.

#include "ViewFixture.h"

#include "controller/C_CTRL.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"

#include <QElapsedTimer>
#include <QTest>

class CommandTest : public ViewTest {
protected:
    // Each test starts from an empty queue and document kind 0.
    void SetUp() override
    {
        ViewTest::SetUp();
        MakeProgramFolder(MenuFile::Full);
        StartView();
        g_commandQueue.clear();
        SetDocumentKind(0);
    }
    // Runs frames' command steps until the queue is empty (at most n).
    void RunSteps(int n)
    {
        // Stops as soon as the queue empties, so n is only an upper bound.
        for (int i = 0; i < n && !g_commandQueue.isEmpty(); ++i) {
            g_pView->RunCommandStep();
        }
    }
};

TEST_F(CommandTest, OneCommandPerStepInQueueOrder)
{
    g_commandQueue = QStringList{"Undo", "Redo", "Undo"};
    // Each step takes only the head of the queue, leaving the rest in order.
    g_pView->RunCommandStep();
    EXPECT_EQ(m_host.calls, QStringList{"Undo"});
    EXPECT_EQ(g_commandQueue, (QStringList{"Redo", "Undo"}));
    g_pView->RunCommandStep();
    g_pView->RunCommandStep();
    EXPECT_EQ(m_host.calls, (QStringList{"Undo", "Redo", "Undo"}));
    EXPECT_TRUE(g_commandQueue.isEmpty());
}

TEST_F(CommandTest, BusyFlagStopsASecondCommandAndTheFrameEndsEarly)
{
    bool nestedAnswer = true;
    // The step run inside Undo must return false and take nothing from the queue. Only the outer
    // step's Undo is called and Redo stays queued.
    m_host.onUndo = [&]() { nestedAnswer = g_pView->RunCommandStep(); };
    g_commandQueue = QStringList{"Undo", "Redo"};
    EXPECT_TRUE(g_pView->RunCommandStep());
    EXPECT_FALSE(nestedAnswer) << "a command step inside a running command must end its frame";
    EXPECT_EQ(m_host.calls, QStringList{"Undo"});
    EXPECT_EQ(g_commandQueue, QStringList{"Redo"});
}

TEST_F(CommandTest, UnknownAndWronglyCasedWordsDoNothingAndAreRemoved)
{
    // Words match exactly. Lower-case, upper-case, empty and space-led words are removed from the
    // queue without any call.
    for (const char *word : {"NOP", "scale", "UNDO", "", " Undo"}) {
        g_commandQueue = QStringList{word};
        g_pView->RunCommandStep();
        EXPECT_TRUE(m_host.calls.isEmpty()) << word;
        EXPECT_TRUE(g_commandQueue.isEmpty()) << word;
    }
}

TEST_F(CommandTest, SaveFollowsTheDocumentKind)
{
    g_commandQueue = QStringList{"Save"};
    RunSteps(5);
    EXPECT_TRUE(m_host.calls.isEmpty()) << "nothing to save in an empty workspace";

    m_host.holdsCubes = true;
    m_host.openResult = true;
    g_commandQueue = QStringList{"OpenSTL", "Save"};
    // Each RunSteps(1) runs one word. After an STL document opens, Save is swapped in the queue
    // for SaveAs.
    RunSteps(1);
    RunSteps(1);
    EXPECT_EQ(g_commandQueue, QStringList{"SaveAs"}) << "an STL document is saved under a new name";
    RunSteps(1);
    EXPECT_EQ(m_host.calls, (QStringList{"OpenStlDialog", "SaveWorkspaceAs", "WriteCurrentCfg"}));

    m_host.calls.clear();
    g_commandQueue = QStringList{"OpenVXW", "Save"};
    // After a workspace opens, Save stays Save, followed by WriteCurrentCfg.
    RunSteps(5);
    EXPECT_EQ(m_host.calls, (QStringList{"OpenWorkspaceDialog", "SaveWorkspace", "WriteCurrentCfg"}));
}

TEST_F(CommandTest, ShowNotifyShowsTheTextWithoutTheWord)
{
    g_commandQueue = QStringList{"ShowNotify Board 3 is ready, wait"};
    RunSteps(1);
    EXPECT_EQ(m_host.messages, QStringList{"Board 3 is ready, wait"});
}

// A missing, non-numeric or negative delay closes at once, within the 50 ms wait. A large delay
// does not close within it. Each step must return in under 200 ms.
TEST_F(CommandTest, HideNotifyWaitsOnATimerWithoutBlocking)
{
    struct Case {
        const char *command;
        int expectWithinMs; // -1: not within the test's wait
    };
    const Case cases[] = {
        {"HideNotify abc", 0}, {"HideNotify -5", 0}, {"HideNotify", 0}, {"HideNotify 999999", -1}};
    for (const Case &c : cases) {
        m_host.calls.clear();
        g_commandQueue = QStringList{c.command};
        QElapsedTimer clock;
        clock.start();
        RunSteps(1);
        EXPECT_LT(clock.elapsed(), 200) << c.command << " blocked the GUI thread";
        QTest::qWait(50);
        EXPECT_EQ(m_host.calls.contains("CloseProgress1"), c.expectWithinMs >= 0) << c.command;
    }
}

TEST_F(CommandTest, FinishRepeatTakesTheFaceOrClearsTheCounts)
{
    g_pCtrl->m_nofRepeatX = g_pCtrl->m_nofRepeatY = g_pCtrl->m_nofRepeatZ = 4;
    // With a face number, the face is taken and the counts are kept. Without one, the counts are
    // cleared. Both forms call RepeatGroupAlongFace.
    g_commandQueue = QStringList{"FinishRepeat 3"};
    RunSteps(1);
    EXPECT_EQ(g_pView->m_jobFaceID, 3);
    EXPECT_EQ(g_pCtrl->m_nofRepeatX, 4);
    g_commandQueue = QStringList{"FinishRepeat"};
    RunSteps(1);
    EXPECT_EQ(g_pCtrl->m_nofRepeatX + g_pCtrl->m_nofRepeatY + g_pCtrl->m_nofRepeatZ, 0);
    EXPECT_EQ(m_host.calls.filter("RepeatGroupAlongFace").size(), 2);
}

TEST_F(CommandTest, ToolWordsFinishAnotherJobFirst)
{
    // With job 5 running, only the first tool word finishes it: there is one FinishCurrentJob
    // call, and the select mode becomes 1.
    g_pCtrl->m_currentJob = 5;
    g_commandQueue = QStringList{"Scale", "Delete"};
    RunSteps(2);
    // This menu file has no toolbox: the words reach the toolbox handler, which needs one
    // (tests/view/menu covers what it does).
    EXPECT_EQ(m_host.calls, (QStringList{"FinishCurrentJob"}));
    EXPECT_EQ(g_pCtrl->m_selectMode, 1);
}
