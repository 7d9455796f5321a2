// The world import in the real program: Open, then World, on the GL menus; Qt's file dialog
// answered with a test world's level.dat (in each chunk form); a box dragged over a house on the
// import dialog's map; OK. The box arrives as one new group of coloured blocks in one undo step,
// and no frame of the main view ran while the dialog was open. A picture of the window is kept.

#include "ProgramWindow.h"
#include "TestWorld.h"

#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/MapSelection.h"
#include "app/AppGlobals.h"
#include "dialogs/MapViewer.h"
#include "dialogs/MineViewer.h"
#include "dialogs/PixmapFontDlg.h"
#include "glview/MessageBox.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/edits/UndoPushHook.h"
#include "platform/AppPaths.h"
#include "support/MessageBoxText.h"
#include "view/CommandQueue.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuTables.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>

using namespace testworld;

namespace {

// A colour as it comes back from the STL's attribute word: five bits a channel.
uint32_t RoundTrip(uint32_t rgb)
{
    uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out = out << 8 | ((((rgb >> shift) & 0xFF) * 31 / 255) << 3);
    return out;
}

void Mouse(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class WorldImportProgram : public ProgramWindowTest {
protected:
    // What the user did and saw while the command ran.
    struct Road {
        QStringList boxes;         // message boxes, in order
        QString notice;            // the progress box's text
        int groupsAtQuestion = -1; // groups when the first message box showed
        int framesWhileOpen = -1, refusedWhileOpen = 0;
        MapSelection box;
        bool dialogDone = false;
    };

    // The middle of the Open sub-menu's fifth row, World, in widget pixels.
    QPoint WorldEntry() const
    {
        const STMENUITEM *sub = FindMenuItem(MENU_OPENSUB);
        const double top = H() - std::max(sub->area[2], sub->area[3]);
        const double bottom = H() - std::min(sub->area[2], sub->area[3]);
        return QPoint(int((sub->area[0] + sub->area[1]) / 2), int(top + 0.9 * (bottom - top)));
    }

    // Runs the whole road on the world's level.dat: Open, World, the file dialog, a box dragged
    // over the house on the map, OK. answer: the answer to any message box.
    Road Import(const QString &levelDat, int answer)
    {
        Road road;
        QElapsedTimer opened;
        int framesAtOpen = 0, refusedAtOpen = 0;
        QTimer timer;
        timer.setInterval(40);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<PixmapFontDlg *>(top);
                if (!box || !box->isVisible())
                    continue;
                // The loading notice closes itself.
                if (box == g_progressMsgBox) {
                    road.notice = g_progressMsgText;
                    continue;
                }
                road.boxes << MessageBoxText(box).trimmed();
                if (road.groupsAtQuestion < 0)
                    road.groupsAtQuestion = int(gc_groupList.size());
                answer == 1 ? box->OkPressed() : answer == 2 ? box->NoPressed() : box->CancelPressed();
                return;
            }
            QWidget *w = QApplication::activeModalWidget();
            if (auto *files = qobject_cast<QFileDialog *>(w)) {
                EXPECT_EQ(files->objectName(), QStringLiteral("FileDialogDoor"));
                QLineEdit *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                edit->setText(levelDat);
                QTest::keyClick(edit, Qt::Key_Return);
                return;
            }
            auto *viewer = qobject_cast<MineViewer *>(w);
            if (!viewer || road.dialogDone)
                return;
            if (!opened.isValid()) {
                opened.start();
                framesAtOpen = m_view->FrameCount();
                refusedAtOpen = m_view->RefusedPaints();
                return;
            }
            // The repaint timer ticks every 16 ms: let several ticks pass with the dialog open.
            if (opened.elapsed() < 250)
                return;
            road.framesWhileOpen = m_view->FrameCount() - framesAtOpen;
            road.refusedWhileOpen = m_view->RefusedPaints() - refusedAtOpen;
            MapViewer *map = viewer->Map();
            const QPoint centre(map->width() / 2, map->height() / 2);
            Mouse(map, QEvent::MouseButtonPress, centre - QPoint(5, 5), Qt::RightButton, Qt::RightButton);
            for (int k = 1; k <= 4; ++k)
                Mouse(map, QEvent::MouseMove, centre + QPoint(-5 + 3 * k, -5 + 3 * k), Qt::NoButton,
                      Qt::RightButton);
            Mouse(map, QEvent::MouseButtonRelease, centre + QPoint(7, 7), Qt::RightButton, Qt::NoButton);
            road.box = GetSelection();
            road.dialogDone = true;
            viewer->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        timer.start();
        // The notice may open and close between two ticks of the timer when the load is quick:
        // its showing is caught as it happens, its text read once the road is over.
        struct NoticeWatch : QObject {
            bool shown = false;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && g_progressMsgBox && o == g_progressMsgBox)
                    shown = true;
                return false;
            }
        } watch;
        g_progressMsgText.clear();
        qApp->installEventFilter(&watch);
        Click(At(MENU_OPEN));
        Click(WorldEntry());
        // The command runs in the next frames; the dialogs run inside it.
        EXPECT_TRUE(WaitFor(
            [&] {
                Frames(1);
                return road.dialogDone && !QApplication::activeModalWidget();
            },
            60000));
        Frames(3);
        qApp->removeEventFilter(&watch);
        if (watch.shown && road.notice.isEmpty())
            road.notice = g_progressMsgText;
        return road;
    }
};

} // namespace

TEST_F(WorldImportProgram, TheBoxArrivesAsOneGroupInOneUndoStep)
{
    const uint32_t planks = RoundTrip(gBlockTypeTable[5].baseColor),
                   stone = RoundTrip(gBlockTypeTable[1].baseColor),
                   door = RoundTrip(gBlockTypeTable[64].baseColor);
    for (bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "newer chunks" : "older chunks");
        // An empty workspace first: the import is the document's beginning, not a change.
        g_commandQueue << QStringLiteral("New");
        ASSERT_TRUE(WaitFor(
            [&] {
                Frames(1);
                return WorkspaceContent().empty();
            },
            20000));
        TestWorld world;
        ASSERT_TRUE(WriteHouseOnFloor(world, newer));
        QFile::remove(platform::WorldImportStlPath());
        QList<int> kinds;
        SetUndoPushHook([&](int, int kind) { kinds << kind; });
        const int framesBefore = m_view->FrameCount();
        const Road road = Import(world.Folder() + QStringLiteral("/level.dat"), 0);
        SetUndoPushHook(nullptr);

        EXPECT_TRUE(road.boxes.isEmpty()) << road.boxes.join('\n').toStdString();
        EXPECT_EQ(road.notice, QStringLiteral("Wait a moment. File is loading now."));
        EXPECT_EQ(road.framesWhileOpen, 0) << "no Main frame inside the running command";
        EXPECT_GT(road.refusedWhileOpen, 0);
        EXPECT_GT(m_view->FrameCount(), framesBefore + road.framesWhileOpen) << "frames go on after";
        // The box holds the house and the floor under the box: the depth came down to it.
        EXPECT_EQ(road.box.minY, 63);
        const int floor = (road.box.maxX - road.box.minX + 1) * (road.box.maxZ - road.box.minZ + 1);
        const Content content = WorkspaceContent();
        ASSERT_EQ(content.size(), 1u);
        const Blocks &blocks = content.begin()->second;
        EXPECT_EQ(int(blocks.size()), 125 + floor);
        // Blocks on the surface carry the colour of their faces: the floor's stone, the two
        // door blocks, the planks. The room, filled as an air bubble, and the nine planks under
        // it show no face and come back white.
        std::map<uint32_t, int> colours;
        for (const auto &b : blocks)
            ++colours[uint32_t(b[3]) << 16 | uint32_t(b[4]) << 8 | uint32_t(b[5])];
        EXPECT_EQ(colours[stone], floor);
        EXPECT_EQ(colours[door], 2);
        EXPECT_EQ(colours[0xF8F8F8], 27 + 9);
        EXPECT_EQ(colours[planks], 125 - 2 - 27 - 9);
        EXPECT_EQ(colours.size(), 4u);
        EXPECT_EQ(kinds, QList<int>{3});
        EXPECT_EQ(m_window->windowTitle(), QStringLiteral("MOLDARIS  kivotemp.vxw"));
        EXPECT_FALSE(g_workspaceChanged);
    }
    // The program's own capture of its view, for a person to look at.
    EXPECT_TRUE(CaptureProgramView(ArtifactFolder() + QStringLiteral("/WorldImportProgram.png")));
}

TEST_F(WorldImportProgram, UnsavedChangesAreAskedAboutBeforeTheBlocksCome)
{
    // A change to the four boxes: the first one deleted by the executor, as the menu deletes.
    const int groups = int(gc_groupList.size());
    const C_GROUP *first = gc_groupList.size() > 1 ? gc_groupList[1] : nullptr;
    ASSERT_NE(first, nullptr);
    g_pData->SelectGroup(first->m_groupID, false);
    g_pData->m_selectedGroupIDList = {first->m_groupID};
    g_commandQueue << QStringLiteral("Delete");
    Frames(3);
    ASSERT_EQ(int(gc_groupList.size()), groups - 1);
    ASSERT_TRUE(g_workspaceChanged);

    TestWorld world;
    ASSERT_TRUE(WriteHouseOnFloor(world, true));
    // "Not save": the question comes first, while the three boxes are still there; then the
    // workspace is cleared and the blocks of the box come as the only group.
    const Road road = Import(world.Folder() + QStringLiteral("/level.dat"), 2);
    ASSERT_EQ(road.boxes.size(), 1);
    EXPECT_EQ(road.groupsAtQuestion, groups - 1) << "asked before any block came";
    const Content content = WorkspaceContent();
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(int(content.begin()->second.size()),
              125 + (road.box.maxX - road.box.minX + 1) * (road.box.maxZ - road.box.minZ + 1));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("MOLDARIS  kivotemp.vxw"));
}
