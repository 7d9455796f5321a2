// Processes killed in the middle of their work: a save over an existing file leaves the old
// file or the new one, never a broken one; edits are restored at the next start.
#include "FilesTestSupport.h"

#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <random>

namespace {
// Starts the child and waits for its first line.
bool StartChild(QProcess *child, const QStringList &args, QByteArray *line)
{
    child->setProgram(QStringLiteral(MOLDARIS_FILES_CHILD));
    child->setArguments(args);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start();
    if (!child->waitForStarted(10000))
        return false;
    while (!child->canReadLine()) {
        if (!child->waitForReadyRead(60000))
            return false;
    }
    *line = child->readLine().trimmed();
    return true;
}

void Kill(QProcess *child)
{
    child->kill(); // SIGKILL
    child->waitForFinished(10000);
}
} // namespace

class CrashTest : public FilesTest {};

TEST_F(CrashTest, KilledSaveLeavesTheOldFileOrTheNewOne)
{
    const QString dir = TestEnv::MakeDir("crash-save");
    const QString target = dir + "/big.vxw";
    const int cubes = 40000;
    std::mt19937 rng(7);
    for (int round = 0; round < 8; ++round) {
        QProcess child;
        QByteArray line;
        ASSERT_TRUE(StartChild(&child, {"save", target, QString::number(cubes)}, &line));
        ASSERT_EQ(line, QByteArray("ready"));
        QThread::msleep(5 + rng() % 120);
        Kill(&child);
        // Whatever moment the kill hit, the target is a whole file of one colour.
        g_pData->ResetWorkspace(false);
        host.messages.clear();
        ASSERT_EQ(ReadWorkspaceFile(g_pData, target, 0), kReadLoaded) << "round " << round;
        EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join(" ").toStdString();
        ASSERT_EQ(gc_groupList.size(), 2);
        const C_GROUP *g = gc_groupList[1];
        ASSERT_EQ(g->CubeCount(), cubes);
        const uint8_t shade = g->Cubes()[0].m_r;
        int mixed = 0;
        for (int i = 0; i < cubes; ++i)
            mixed += g->Cubes()[i].m_r != shade;
        EXPECT_EQ(mixed, 0) << "round " << round;
    }
}

TEST_F(CrashTest, KilledAfterEditsIsRestoredAtTheNextStart)
{
    QProcess child;
    QByteArray line;
    ASSERT_TRUE(StartChild(&child, {"edit", "5"}, &line));
    Kill(&child);
    const QList<QByteArray> counts = line.split(' ');
    ASSERT_EQ(counts.size(), 2);
    // The next start of the program.
    EXPECT_TRUE(NeedsCrashRestore());
    EXPECT_EQ(RunRestoreProtocol(g_pData), RestoreStep::Attempted);
    EXPECT_EQ(g_pData->m_restoreResult, 1);
    EXPECT_EQ(g_pData->m_undoPtr, 4);
    int cubes = 0;
    for (const C_GROUP *g : gc_groupList)
        cubes += g->CubeCount();
    EXPECT_EQ(cubes, counts[0].toInt());
    EXPECT_EQ(gc_groupList.size(), counts[1].toInt());
}
