// A child process for the crash tests of the workspace files. It works like the program
// would and is killed by its parent at a random moment:
//   moldaris_files_child save <target> <cubes>  writes the target once, prints "ready",
//                                               then saves it over and over (colours vary)
//   moldaris_files_child edit <edits>           makes edits with an undo snapshot each,
//                                               prints the cube and group count, then waits
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/Refresh.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {
class QuietHost : public ModelHost {
public:
    int ShowMessageBox(const QString &, int, int, const QString &) override { return 1; }
    void LogMessage(const QString &) override {}
};

// A group of n cubes in a square slab of one colour.
void MakeSlab(C_DATA *data, int n, uint8_t shade, int row)
{
    C_GROUP *g = data->CreateGroup(1, QStringLiteral("SLAB"), QString());
    STSEGMENT *run = g_CUBE.Alloc(n, g->m_groupID);
    STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
    const int side = 64;
    for (int i = 0; i < n; ++i) {
        c[i] = STCUBE{};
        c[i].m_xlatX32 = (i % side) * g_blockRes;
        c[i].m_xlatY32 = ((i / side) % side + row * side) * g_blockRes;
        c[i].m_xlatZ32 = (i / (side * side)) * g_blockRes + g_halfBlockRes;
        c[i].m_r = shade;
        c[i].m_g = shade;
        c[i].m_b = shade;
        c[i].m_groupID = int16_t(g->m_groupID);
    }
    run->m_count = run->m_drawCount = n;
    data->RebuildGroup(g);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QuietHost host;
    SetModelHost(&host);
    QString error;
    if (!InitModelGlobals(64, &error))
        return 2;
    g_pData = new C_DATA;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode == QLatin1String("save") && argc >= 4) {
        const QString target = QString::fromLocal8Bit(argv[2]);
        const int n = std::atoi(argv[3]);
        MakeSlab(g_pData, n, 1, 0);
        if (SaveWorkspaceFile(g_pData, target, 1) != SaveResult::Saved)
            return 3;
        std::printf("ready\n");
        std::fflush(stdout);
        for (int round = 2;; ++round) {
            STCUBE *c = gc_groupList.last()->Cubes();
            for (int i = 0; i < n; ++i)
                c[i].m_r = c[i].m_g = c[i].m_b = uint8_t(round);
            SaveWorkspaceFile(g_pData, target, 1);
        }
    }
    if (mode == QLatin1String("edit")) {
        const int edits = std::atoi(argv[2]);
        for (int e = 0; e < edits; ++e) {
            MakeSlab(g_pData, 50 + e, uint8_t(10 * e), e);
            g_snapshotPending = true;
            PushUndo(g_pData, 0, 24);
        }
        int cubes = 0;
        for (const C_GROUP *g : gc_groupList)
            cubes += g->CubeCount();
        std::printf("%d %d\n", cubes, int(gc_groupList.size()));
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    return 2;
}
