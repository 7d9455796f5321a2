// One undo step per edit in the whole program: the arrow keys' move lands as one step before
// whatever comes next, the keys reach the program while a side panel's number box has the
// focus, an edit that changes nothing writes no snapshot, a tool chosen while a model is
// carried at the pointer drops the model instead of leaving it behind, and a place typed
// beyond where the program reads blocks back writes no step that would lose them.

#include "EditToolsWindow.h"
#include "ShellTestSupport.h"

#include "app/ProgramPanelHost.h"
#include "dialogs/MyLineEdit.h"
#include "dialogs/PanelHost.h"
#include "dialogs/PixmapFontDlg.h"
#include "model/files/UndoSnapshots.h"
#include "model/primitives/Primitives.h"

namespace {

// Snapshot files in TempSave.
int SnapshotCount()
{
    return ListTempSaveFiles(QStringLiteral("*.vxw")).size();
}

int Blocks()
{
    int n = 0;
    for (const C_GROUP *g : gc_groupList)
        n += g->CubeCount();
    return n;
}

class UndoStepsOnScreen : public EditToolsWithKeys {
protected:
    // The side panels reach the controller as in the program (typed values, keys).
    void SetUp() override
    {
        EditToolsWithKeys::SetUp();
        SetPanelHost(&m_panelHost);
    }
    void TearDown() override
    {
        SetPanelHost(nullptr);
        EditToolsWithKeys::TearDown();
    }
    ProgramPanelHost m_panelHost;

    // The key, then frames until the command words it posted have run.
    void KeyAndRun(unsigned long keysym, bool ctrl = false)
    {
        ASSERT_TRUE(Key(keysym, ctrl));
        ASSERT_TRUE(WaitFor([] { return g_commandQueue.isEmpty(); }, 10000));
        Frames(2);
    }
};

// Right, Right, Ctrl+Z goes back to before both presses; Ctrl+Y to after both. The move
// writes its one snapshot when the undo asks for the workspace.
TEST_F(UndoStepsOnScreen, ArrowMovesAreOneStepForUndoAndRedo)
{
    Click(Top(0));
    ASSERT_TRUE(C().m_pressedPICK.picked);
    const Content before = WorkspaceContent();
    XInput::PointAndFocus(m_view, Empty());
    KeyAndRun(XK_Right);
    KeyAndRun(XK_Right);
    EXPECT_TRUE(m_kinds.isEmpty()) << "the presses are still one pending move";
    KeyAndRun(XK_z, true);
    EXPECT_EQ(m_kinds, QList<int>{21}) << "the move's one snapshot";
    EXPECT_EQ(BlocksOf(WorkspaceContent()), BlocksOf(before)) << "Ctrl+Z went back to before both presses";
    KeyAndRun(XK_y, true);
    const C_GROUP *red = Box(0);
    ASSERT_NE(red, nullptr);
    double c[3];
    BoxCentre(m_boxes[0], c);
    const double moved =
        std::hypot((red->m_xmin + red->m_xmax) / 2.0 - c[0], (red->m_ymin + red->m_ymax) / 2.0 - c[1]);
    EXPECT_NEAR(moved, 2.0 * g_blockRes, 1.5 * g_blockRes) << "Ctrl+Y came back to after both presses";
    EXPECT_EQ(BlocksOf(FileContent(NewestSnapshot())), BlocksOf(WorkspaceContent()));
}

// Whatever follows an arrow move reads, saves or changes the workspace with the move in it:
// a save or an export that is then cancelled, a tool, the close.
TEST_F(UndoStepsOnScreen, APendingArrowMoveLandsBeforeSavesExportsToolsAndTheClose)
{
    const struct {
        const char *word;
    } cases[] = {{"SaveAs"}, {"SaveSTL"}, {"Rot90"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        Click(Empty());
        Click(Top(0));
        ASSERT_TRUE(C().m_pressedPICK.picked);
        m_kinds.clear();
        XInput::PointAndFocus(m_view, Empty());
        const Content before = WorkspaceContent();
        KeyAndRun(XK_Left);
        ASSERT_TRUE(m_kinds.isEmpty()) << "the move is pending";
        // Every dialog the word opens is refused.
        QTimer refuse;
        QObject::connect(&refuse, &QTimer::timeout, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        });
        refuse.start(40);
        g_commandQueue.append(QString::fromLatin1(c.word));
        ASSERT_TRUE(
            WaitFor([] { return g_commandQueue.isEmpty() && !QApplication::activeModalWidget(); }, 20000));
        refuse.stop();
        Frames(2);
        EXPECT_EQ(m_kinds.value(0), 21);
        EXPECT_FALSE(WorkspaceContent() == before) << "the red box moved";
        EXPECT_TRUE(FileContent(NewestSnapshot()) == WorkspaceContent())
            << "the move is in the newest snapshot";
        C().CancelJobAndResetTools();
        Frames(1);
    }

    // The close: the move is written before the question about the unsaved work.
    Click(Empty());
    Click(Top(1));
    m_kinds.clear();
    XInput::PointAndFocus(m_view, Empty());
    const Content before = WorkspaceContent();
    KeyAndRun(XK_Up);
    QTimer notSave;
    QStringList asked;
    QObject::connect(&notSave, &QTimer::timeout, [&asked] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<PixmapFontDlg *>(top); box && box->isVisible()) {
                asked << QStringLiteral("save?");
                box->NoPressed();
            }
    });
    notSave.start(40);
    m_window->close();
    notSave.stop();
    EXPECT_EQ(asked.size(), 1) << "the close asked about the unsaved work";
    EXPECT_EQ(m_kinds, QList<int>{21});
    EXPECT_FALSE(WorkspaceContent() == before) << "the green box moved";
    EXPECT_TRUE(FileContent(NewestSnapshot()) == WorkspaceContent());
}

// After a typed X and Return in the Move panel the focus stays in the number box; Ctrl+Z,
// Ctrl+Y, the arrows, Delete and Esc still reach the program. The box keeps the digits, and
// its editing keys while a number is being typed.
TEST_F(UndoStepsOnScreen, KeysReachTheProgramWhileANumberBoxHasTheFocus)
{
    Click(Top(0));
    ASSERT_EQ(C().m_selectedGroupID, Id(0));
    QLineEdit *x = g_modelingJob->editX;
    ASSERT_TRUE(x->isVisible());
    const Content before = WorkspaceContent();
    XInput::PointAndFocus(x, x->rect().center());
    x->selectAll();
    const int presses = C().m_keyPresses;
    QTest::keyClicks(x, QStringLiteral("-20"));
    EXPECT_EQ(x->text(), QStringLiteral("-20")) << "the digits and the sign are the box's own";
    QTest::keyClick(x, Qt::Key_Left); // within the number being typed
    EXPECT_EQ(x->cursorPosition(), 2);
    EXPECT_EQ(C().m_keyPresses, presses);
    QTest::keyClick(x, Qt::Key_Return);
    Frames(2);
    ASSERT_EQ(m_kinds.size(), 1) << "the typed X moved the red box";
    const Content typed = WorkspaceContent();
    ASSERT_FALSE(typed == before);
    // Without a window manager the test display can take the window's activation away on a
    // loaded machine; the user's focus is still in the box.
    XInput::PointAndFocus(x, x->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), x);

    KeyAndRun(XK_z, true);
    EXPECT_EQ(BlocksOf(WorkspaceContent()), BlocksOf(before)) << "Ctrl+Z in the number box";
    KeyAndRun(XK_y, true);
    EXPECT_EQ(BlocksOf(WorkspaceContent()), BlocksOf(typed)) << "Ctrl+Y in the number box";
    EXPECT_EQ(QApplication::focusWidget(), x);

    // The arrows move the picked box, Delete takes it, Esc ends the tool in progress.
    Click(Top(2));
    XInput::PointAndFocus(x, x->rect().center());
    const int beforeArrow = C().m_keyPresses;
    KeyAndRun(XK_Right);
    EXPECT_EQ(C().m_keyPresses, beforeArrow + 1);
    const C_GROUP *blue = Box(2);
    ASSERT_NE(blue, nullptr);
    EXPECT_NE(std::abs(blue->m_moveOffsetX) + std::abs(blue->m_moveOffsetY), 0) << "the arrow moved the box";
    EXPECT_EQ(blue->m_moveOffsetZ, 0);
    KeyAndRun(XK_Delete);
    EXPECT_EQ(Box(2), nullptr) << "Delete in the number box took the picked box";
    Tool(MENU_GROUP);
    ASSERT_EQ(C().m_currentJob, 9);
    XInput::PointAndFocus(x, x->rect().center());
    KeyAndRun(XK_Escape);
    EXPECT_EQ(C().m_currentJob, 0);
}

using UndoSteps = EditTools;

// The side panels reach the controller as in the program.
class UndoStepsWithPanel : public EditTools {
protected:
    void SetUp() override
    {
        EditTools::SetUp();
        SetPanelHost(&m_panelHost);
    }
    void TearDown() override
    {
        SetPanelHost(nullptr);
        EditTools::TearDown();
    }
    ProgramPanelHost m_panelHost;
};

// A cube placed and selected, then 500000 typed into the X box (far beyond where the program
// reads blocks back from its files and snapshots), and a number too long for 32 bits: each is
// refused with the message, the panel shows the cube's place again and nothing is written;
// Esc, Undo and Redo then bring the cube back whole.
TEST_F(UndoStepsWithPanel, APlaceTypedBeyondTheReadersRangeIsRefusedAndTheCubeReadsBackWhole)
{
    const Content boxes = WorkspaceContent();
    ChooseShape(1, 4, 2); // a 2 x 2 x 2 cube follows the pointer
    ASSERT_EQ(C().m_currentJob, 3);
    C_GROUP *carried = g_pView->m_pCursorGroup;
    ASSERT_NE(carried, nullptr);
    ASSERT_TRUE(WaitFor(
        [&] {
            Frames(1);
            return carried->m_renderStippedFace == 1;
        },
        5000));
    Move(Screen(0, 0, 10));
    Frames(1);
    Click(Screen(0, 0, 10));
    ASSERT_EQ(C().m_currentJob, 0);
    const int id = C().m_selectedGroupID;
    const C_GROUP *cube = g_pData->FindGroupById(id);
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->CubeCount(), 8);
    Click(Screen((cube->m_xmin + cube->m_xmax) / 2.0, (cube->m_ymin + cube->m_ymax) / 2.0,
                 cube->m_zmax + g_halfBlockRes));
    ASSERT_EQ(C().m_selectedGroupID, id);
    const QString x = QString::number(cube->m_xmin / g_blockRes);
    const Content placed = WorkspaceContent();
    m_kinds.clear();

    Answerer answer; // the message boxes, written down
    for (const char *typed : {"500000", "5000000000"}) {
        SCOPED_TRACE(typed);
        answer.boxes.clear();
        g_modelingJob->editX->setText(QString::fromLatin1(typed));
        QTest::keyClick(g_modelingJob->editX, Qt::Key_Return);
        Frames(2);
        EXPECT_EQ(answer.boxes, QStringList{"You can't move too far at once!"});
        EXPECT_EQ(g_modelingJob->editX->text(), x) << "the panel shows where the cube is";
        EXPECT_TRUE(m_kinds.isEmpty());
        EXPECT_TRUE(WorkspaceContent() == placed);
    }
    answer.boxes.clear();
    QTest::keyClick(m_view, Qt::Key_Escape);
    Frames(2);
    Click(At(MENU_UNDO));
    Frames(2);
    EXPECT_EQ(BlocksOf(WorkspaceContent()), BlocksOf(boxes)) << "Undo takes the placed cube back";
    Click(At(MENU_REDO));
    Frames(2);
    EXPECT_EQ(BlocksOf(WorkspaceContent()), BlocksOf(placed)) << "the cube whole, where it was placed";
    EXPECT_TRUE(answer.boxes.isEmpty()) << answer.boxes.join('\n').toStdString();
}

// Group pressed again with nothing new, and Ungroup twice with nothing picked, change
// nothing: no snapshot, and the next undo goes back over the real edit.
TEST_F(UndoSteps, EditsThatChangeNothingWriteNoSnapshot)
{
    const Content start = WorkspaceContent();
    Tool(MENU_GROUP);
    Click(Top(0));
    Click(Top(1));
    Tool(MENU_GROUP);
    ASSERT_EQ(m_kinds, QList<int>{24});
    ASSERT_EQ(LiveGroups(), 3);
    const int files = SnapshotCount(), pointer = g_pData->m_undoPtr;
    const Content grouped = WorkspaceContent();

    const struct {
        const char *what;
        int32_t button;
    } cases[] = {{"Group twice", MENU_GROUP}, {"Ungroup twice with nothing picked", MENU_UNGROUP}};
    for (const auto &c : cases) {
        Click(Empty());
        Tool(c.button);
        Tool(c.button);
        EXPECT_EQ(SnapshotCount(), files) << c.what;
        EXPECT_EQ(g_pData->m_undoPtr, pointer) << c.what;
        EXPECT_TRUE(WorkspaceContent() == grouped) << c.what;
    }
    Click(At(MENU_UNDO));
    Frames(2);
    EXPECT_EQ(LiveGroups(), 4) << "the first undo takes the grouping back";
    EXPECT_EQ(BlocksOf(WorkspaceContent()), BlocksOf(start));
}

// The Copy button pressed while the pasted copy, or a placed model, is carried at the
// pointer: the carried model goes, nothing is written, and the Copy tool starts.
TEST_F(UndoSteps, CopyPressedWhileCarryingAModelDropsIt)
{
    const int blocks = Blocks(), files = SnapshotCount();
    const struct {
        const char *what;
        std::function<void()> carry;
    } cases[] = {
        {"a pasted copy",
         [this] {
             Tool(MENU_COPY);
             Click(Top(3)); // the copy of the yellow box follows the pointer
             ASSERT_EQ(C().m_currentJob, 24);
         }},
        {"a sphere being placed",
         [this] {
             ChooseShape(2, 5);
             ASSERT_EQ(C().m_currentJob, 3);
         }},
        {"a library model of two groups being placed",
         [] {
             // As the library loader prepares them: hidden, one per placement offset.
             C_GROUP *a = BuildCube(g_pData, 1, 1, 1, STBRUSH()).m_group,
                     *b = BuildCube(g_pData, 2, 1, 1, STBRUSH()).m_group;
             ASSERT_TRUE(a && b);
             for (C_GROUP *g : {a, b}) {
                 g_pData->RebuildGroup(g);
                 g->m_hidden = 1;
             }
             STCURSOROFFSET ob;
             ob.x = 40;
             g_pView->m_pCursorGroup = a;
             g_pView->m_pCursorGroupList = {a, b};
             g_pView->m_cursorGroupOffsets = {STCURSOROFFSET(), ob};
             g_pCtrl->SetCurrentJob(3);
             g_pCtrl->m_currentDefaultModel = 12;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.carry();
        ASSERT_NE(g_pView->m_pCursorGroup, nullptr);
        for (double x : {-200.0, 300.0}) {
            Move(Screen(x, 300, 10));
            Frames(1);
        }
        Tool(MENU_COPY);
        EXPECT_EQ(C().m_currentJob, 15);
        EXPECT_EQ(g_pView->m_pCursorGroup, nullptr);
        EXPECT_EQ(Blocks(), blocks) << "the carried model was left behind";
        EXPECT_EQ(SnapshotCount(), files);
        EXPECT_TRUE(m_kinds.isEmpty());
        C().CancelJobAndResetTools();
        Frames(1);
    }
}

} // namespace
