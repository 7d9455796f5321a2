// The world import dialog and its map widget on a world of the test world writer, driven with
// Qt's events: the paints a drag, a middle click and the wheel cause, resizing, the OK and Escape
// endings, and a first world that cannot be read. A screenshot of the map with a box over the
// house is kept as MineViewer.png among the test artefacts.

#include "dialogs/MineViewer.h"
#include "Minecraft/ChunkCache.h"
#include "Minecraft/MapDraw.h"
#include "Minecraft/MapSelection.h"
#include "Minecraft/WorldInfo.h"
#include "TestWorld.h"
#include "dialogs/MapViewer.h"
#include "dialogs/PixmapFontDlg.h"
#include "platform/AppPaths.h"
#include "support/ArtifactFolder.h"
#include "support/MessageBoxText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace testworld;

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Answers the program's message boxes as they come up (OK or Cancel) and writes their rows down.
class BoxAnswerer {
public:
    explicit BoxAnswerer(bool ok) : m_ok(ok)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<PixmapFontDlg *>(top);
                if (!box || !box->isVisible())
                    continue;
                texts << MessageBoxText(box);
                m_ok ? box->OkPressed() : box->CancelPressed();
            }
        });
        m_timer.start(30);
    }
    QStringList texts;

private:
    bool m_ok;
    QTimer m_timer;
};

class MineViewerTest : public ::testing::Test {
protected:
    // One world for the suite: the house on a stone floor around it, the spawn at the house.
    static void SetUpTestSuite()
    {
        s_world = new TestWorld;
        ASSERT_TRUE(WriteHouseOnFloor(*s_world, true));
    }
    static void TearDownTestSuite()
    {
        delete s_world;
        s_world = nullptr;
    }
    void SetUp() override
    {
        QDir().mkpath(platform::DocumentsFolder());
        QFile::remove(MineViewer::ExportPath());
        g_worldInfo = WorldInfo();
        g_mapSelection = MapSelection();
        g_mapView = MapView();
        ClearChunkCache();
        ForgetAbsentChunks();
    }
    static QString LevelDat() { return s_world->Folder() + QStringLiteral("/level.dat"); }

    // A dialog on the test world, shown, its map drawn.
    std::unique_ptr<MineViewer> Open()
    {
        auto d = std::make_unique<MineViewer>();
        d->OpenWorld(LevelDat());
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        QApplication::processEvents();
        return d;
    }

    static void Mouse(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QMouseEvent e(type, p, w->mapToGlobal(p), button, held, keys);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
    }

    // The map widget's pixel at p as the screen shows it.
    static QRgb Shown(QWidget *w, QPoint p) { return w->grab().toImage().pixel(p); }

    static TestWorld *s_world;
};

TestWorld *MineViewerTest::s_world = nullptr;

} // namespace

TEST_F(MineViewerTest, ARightDragRepaintsAtEveryMoveAndOrdersTheBox)
{
    auto d = Open();
    MapViewer *map = d->Map();
    EXPECT_EQ(d->objectName(), QStringLiteral("MineViewer"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("MineViewer"));
    EXPECT_EQ(map->width(), MapWidth());
    PaintCounter counter(map);
    // The map's centre shows the spawn, the house's middle column (2, 2).
    const QPoint centre(map->width() / 2, map->height() / 2);
    const QPoint from = centre + QPoint(4, 4), to = centre + QPoint(-3, -3);
    Mouse(map, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    int paints = counter.paints;
    for (int i = 1; i <= 3; ++i) {
        Mouse(map, QEvent::MouseMove, from + (to - from) * i / 3, Qt::NoButton, Qt::RightButton);
        EXPECT_EQ(counter.paints, paints + 1) << "move " << i;
        paints = counter.paints;
    }
    Mouse(map, QEvent::MouseButtonRelease, to, Qt::RightButton, Qt::NoButton);
    const MapSelection s = GetSelection();
    const MapPoint p = BlockAtMapPoint(from.x(), from.y()), q = BlockAtMapPoint(to.x(), to.y());
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.minX, q.x);
    EXPECT_EQ(s.maxX, p.x);
    EXPECT_EQ(s.minZ, q.z);
    EXPECT_EQ(s.maxZ, p.z);
    EXPECT_EQ(p.x - q.x, 7);
    // The new box's depth came down to the floor around the house.
    EXPECT_EQ(s.minY, 63);
    QApplication::processEvents();
    EXPECT_TRUE(d->grab().toImage().save(ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR)) +
                                         QStringLiteral("/MineViewer.png")));
}

TEST_F(MineViewerTest, AMiddleClickSetsTheDepthAndShowsItAtTheNextMove)
{
    auto d = Open();
    MapViewer *map = d->Map();
    const QPoint centre(map->width() / 2, map->height() / 2);
    Mouse(map, QEvent::MouseButtonPress, centre - QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    Mouse(map, QEvent::MouseMove, centre + QPoint(10, 10), Qt::NoButton, Qt::RightButton);
    Mouse(map, QEvent::MouseButtonRelease, centre + QPoint(10, 10), Qt::RightButton, Qt::NoButton);
    QApplication::processEvents();
    const QRgb before = Shown(map, centre + QPoint(8, 8));
    PaintCounter counter(map);
    // The house's roof at 68: the box now starts there, and the floor around it lies below.
    Mouse(map, QEvent::MouseButtonPress, centre, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(map, QEvent::MouseButtonRelease, centre, Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(g_mapView.lowerDepth, 68);
    EXPECT_EQ(GetSelection().minY, 68);
    EXPECT_EQ(counter.paints, 0);
    Mouse(map, QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(counter.paints, 1);
    Mouse(map, QEvent::MouseMove, centre + QPoint(1, 0), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(counter.paints, 1) << "nothing new to show";
    EXPECT_NE(Shown(map, centre + QPoint(8, 8)), before) << "the floor's tint goes";
}

TEST_F(MineViewerTest, TheWheelDoesNothingAndAResizeRemakesTheBitmap)
{
    auto d = Open();
    MapViewer *map = d->Map();
    PaintCounter counter(map);
    const double x = g_mapView.centreX, z = g_mapView.centreZ;
    QTest::qWait(0);
    const int paints = counter.paints;
    QWheelEvent wheel(QPointF(20, 20), QPointF(map->mapToGlobal(QPoint(20, 20))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map, &wheel);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, paints);
    EXPECT_EQ(g_mapView.centreX, x);
    EXPECT_EQ(g_mapView.centreZ, z);

    map->resize(map->width() + 90, map->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(MapWidth(), map->width());
    EXPECT_EQ(MapHeight(), map->height());
    // The far corner, new with the resize, lies past the world: the checkerboard is drawn there,
    // not the zeroes of a new bitmap.
    const QRgb corner = Shown(map, QPoint(map->width() - 1, map->height() - 1));
    EXPECT_TRUE(corner == qRgb(140, 140, 140) || corner == qRgb(150, 150, 150)) << std::hex << corner;
}

TEST_F(MineViewerTest, OkWithoutABoxAndEscapeEndRejected)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        auto d = Open();
        QTimer::singleShot(0, d.get(), [&] {
            if (escape)
                QTest::keyClick(d.get(), Qt::Key_Escape);
            else
                d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(d->exec(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(MineViewer::ExportPath()));
    }
}

TEST_F(MineViewerTest, AnUnreadableFirstWorldIsToldAndOkRejects)
{
    BoxAnswerer answerer(false);
    MineViewer d;
    d.OpenWorld(s_world->Folder() + QStringLiteral("/no such world/level.dat"));
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts[0].contains(QStringLiteral("sub-error code 2.")));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QImage shown = d.Map()->grab().toImage();
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(shown.pixel(shown.width() - 5, shown.height() - 5), qRgb(255, 255, 255));
    QTimer::singleShot(0, &d,
                       [&] { d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click(); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(MineViewer::ExportPath()));
}
