/*
 * Builds the workspace files for whole-program tests and reads back what they hold.
 * WriteColouredWorkspace makes a temporary C_DATA in g_pData, fills one group per box with cubes
 * on a 20-unit grid, saves it with the program's writer and then restores g_pData and the
 * block-size globals. BoxCentre uses the same grid to aim pixel checks. HasHueOf and
 * CountHueAround judge rendered pixels by which channel leads. WorkspaceContent and FileContent
 * turn the live model and a saved file into the same sorted map so the two compare directly, and
 * WaitFor runs the Qt event loop while polling a condition.
 */
#include "ProgramWorkspace.h"

#include "support/ArtifactFolder.h"

#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Pools.h"
#include "model/Records.h"
#include "model/files/FileHost.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"
#include "model/files/VxwFormat.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/ViewHost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>

namespace {
// BoxCentre uses this same value, so its centres match the cubes written here.
constexpr int kBlock = 20;
}

std::vector<ColouredBox> FourColouredBoxes()
{
    return {
        {-30, -30, 8, 8, 4, 220, 40, 40},
        {22, -30, 8, 8, 6, 40, 190, 60},
        {-30, 22, 8, 8, 6, 40, 80, 230},
        {22, 22, 8, 8, 4, 235, 205, 30},
    };
}

bool WriteColouredWorkspace(const QString &path, const std::vector<ColouredBox> &boxes)
{
    if (!ModelGlobalsReady()) {
        QString error;
        if (!InitModelGlobals(64, &error)) {
            return false;
        }
    }
    // The globals are put back afterwards, so the program started later keeps its own block size.
    const int savedRes = g_blockRes, savedHalf = g_halfBlockRes;
    g_blockRes = kBlock;
    g_halfBlockRes = kBlock / 2;
    g_pData = new C_DATA;
    bool ok = true;
    for (const ColouredBox &b : boxes) {
        const int n = b.nx * b.ny * b.nz;
        // The group is made with room for all n cubes, which are then written straight into its
        // first segment's buffer.
        C_GROUP *group =
            g_pData->CreateGroupWithRoom(1, g_pData->MakeUniqueGroupName(1, QString()), QString(), n);
        if (!group) {
            ok = false;
            break;
        }
        STSEGMENT *run = group->m_cubeTbl;
        STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
        int k = 0;
        for (int i = 0; i < b.nx; ++i) {
            for (int j = 0; j < b.ny; ++j) {
                for (int z = 0; z < b.nz; ++z) {
                    STCUBE c{};
                    // For box {-30, -30, 8, 8, 4}: x runs from -600 (i 0) to -460 (i 7), and z
                    // from 10 to 70, each cube a cell centre half a block above the floor.
                    c.m_xlatX32 = (b.x0 + i) * kBlock;
                    c.m_xlatY32 = (b.y0 + j) * kBlock;
                    c.m_xlatZ32 = z * kBlock + kBlock / 2;
                    c.m_r = uint8_t(b.r), c.m_g = uint8_t(b.g), c.m_b = uint8_t(b.b);
                    c.m_groupID = int16_t(group->m_groupID);
                    out[k++] = c;
                }
            }
        }
        run->m_count = run->m_drawCount = n;
        // Once ok is false, later rebuilds and the save are skipped, but the cleanup below still
        // runs.
        ok = ok && g_pData->RebuildGroup(group);
    }
    ok = ok && SaveWorkspaceFile(g_pData, path, 1) == SaveResult::Saved;
    g_pData->ResetWorkspace(false);
    delete g_pData;
    g_pData = nullptr;
    g_blockRes = savedRes;
    g_halfBlockRes = savedHalf;
    return ok;
}

void BoxCentre(const ColouredBox &box, double out[3])
{
    // Cube positions are cell centres; the box spans from its first to its last centre.
    out[0] = (box.x0 + (box.nx - 1) / 2.0) * kBlock;
    // For x0 -30 and nx 8: (-30 + 3.5) * 20 = -530, midway between the cube centres -600 and -460;
    // nz 4 gives z 40, midway between 10 and 70.
    out[1] = (box.y0 + (box.ny - 1) / 2.0) * kBlock;
    out[2] = box.nz * kBlock / 2.0;
}

bool HasHueOf(QRgb pixel, const ColouredBox &box)
{
    const int p[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int c[3] = {box.r, box.g, box.b};
    // Index of the colour's strongest channel; on a tie the first one wins.
    const int top = int(std::max_element(c, c + 3) - c);
    // A pixel whose leading channel is below 40 is too dark to judge.
    if (p[top] < 40) {
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        // A channel the colour lacks stays plainly below the leading one; one it shares
        // (yellow's red and green) stays near it.
        const bool weak = c[k] < c[top] - 100;
        // Yellow (235, 205, 30): only blue is weak. Pixel (200, 150, 50) passes: blue 50 is not
        // above 140 and green 150 is not below 120; (200, 100, 50) fails on green.
        if (weak && p[k] > p[top] - 60) {
            return false;
        }
        if (!weak && p[k] < p[top] * 0.6) {
            return false;
        }
    }
    return true;
}

int CountHueAround(const QImage &image, int x, int y, int r, const ColouredBox &box)
{
    int n = 0;
    for (int j = y - r; j <= y + r; ++j) {
        for (int i = x - r; i <= x + r; ++i) {
            // Pixels outside the image are skipped, so a square at an edge counts from fewer than
            // (2r + 1)² pixels.
            if (i >= 0 && j >= 0 && i < image.width() && j < image.height() &&
                HasHueOf(image.pixel(i, j), box)) {
                ++n;
            }
        }
    }
    return n;
}

QString ArtifactFolder()
{
    return ArtifactFolderBeside(QStringLiteral(MOLDARIS_BIN_DIR));
}

bool CaptureProgramView(const QString &path)
{
    // Removing first keeps an older picture from passing as a fresh capture.
    QFile::remove(path);
    C_VIEW::MakeCurrent();
    g_pView->Paint();
    g_pView->m_captureFile = path;
    const bool written = g_pView->CaptureScreen(1);
    C_VIEW::DoneCurrent();
    return written;
}

bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(50);
    // done() is asked once more after the loop, so a condition that turned true during the last
    // wait still counts.
    return done();
}

ProgramHosts::ProgramHosts()
{
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
    SetViewHost(&view);
    SetModelHost(&model);
    SetFileHost(&file);
}

// The groups of the workspace by name, each with its blocks sorted.
Content WorkspaceContent()
{
    Content out;
    for (const C_GROUP *g : gc_groupList) {
        // Null groups and groups without cubes are left out of the map.
        if (!g || g->CubeCount() == 0)
            continue;
        Blocks &b = out[g->m_groupName];
        for (int i = 0; i < g->CubeCount(); ++i) {
            const STCUBE &c = g->Cubes()[i];
            b.push_back({c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32, c.m_r, c.m_g, c.m_b});
        }
        // Sorting makes the comparison independent of cube order; arrays sort by x, then y, then
        // z.
        std::sort(b.begin(), b.end());
    }
    return out;
}

// The same read from a workspace file.
Content FileContent(const QString &path)
{
    Content out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray bytes = f.readAll();
    vxw::Layout layout;
    QString damage;
    // A file that cannot be parsed yields an empty map.
    if (!vxw::ParseLayout(bytes.constData(), bytes.size(), &layout, &damage))
        return out;
    for (const vxw::GroupChunk &g : layout.groups) {
        Blocks &b = out[g.name];
        for (int i = 0; i < g.count; ++i) {
            // The offset is computed in 64 bits; x, y and z are at bytes 0, 4 and 8 of each record
            // and the colour at bytes 12 to 14.
            const char *r = bytes.constData() + g.recordsAt + int64_t(i) * vxw::kRecordSize;
            const int32_t x = int32_t(vxw::LoadU32(r)), y = int32_t(vxw::LoadU32(r + 4)),
                          z = int32_t(vxw::LoadU32(r + 8));
            b.push_back({x, y, z, uint8_t(r[12]), uint8_t(r[13]), uint8_t(r[14])});
        }
        std::sort(b.begin(), b.end());
    }
    return out;
}

QString NewestSnapshot()
{
    const int n = FindNewestSnapshotIndex();
    // Four digits, zero-padded: index 7 gives "/0007.vxw".
    return TempSaveFolder() + QString::asprintf("/%04d.vxw", n);
}
