// The .lego board file and the workspace: each brick one group (the text format is in
// LegoBoardFormat.h).

#include "model/files/LegoFile.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"
#include "platform/SafeFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <climits>

namespace {

// Board files hold one short line per brick; anything far larger is not one.
constexpr qint64 kMaxBoardFileBytes = 64ll * 1024 * 1024;

// %1 is filled only when an argument is given; the box type is passed through unchanged.
void Show(const char *joined, int boxType, const QString &arg = QString())
{
    QString text = PickLanguage(QString::fromUtf8(joined));
    if (!arg.isEmpty())
        text = text.arg(arg);
    g_modelHost->ShowMessageBox(text, g_uiLanguage, boxType, QString());
}

// Each message holds the four languages joined by "|" in the same order as FileMessages.h.
const char *const kMsgSaveLater =
    "Please save it after 1 minute!|1분이 지나서 저장하시기 바랍니다!|1分钟后保存!|"
    "1分が過ぎてから保存してください！";
const char *const kMsgCannotSave =
    "Unable to save Lego file!|레고파일을 저장할 수 없습니다!|不能保存乐高档案!|"
    "レゴファイルは保存できません！";
const char *const kMsgCannotRead = "Unable to read Lego file!|레고파일을 읽을 수 없습니다!|无法读取乐高档案!|"
                                   "レゴファイルを読み込めません！";
const char *const kMsgSkipped =
    "Some bricks of the Lego file are damaged and were skipped: %1|레고파일의 일부 블록이 손상되어 "
    "건너뛰었습니다: "
    "%1|乐高档案中的部分积木已损坏并被跳过：%1|レゴファイルの一部のブロックが破損しているため、"
    "スキップしました：%1";

// Adds one brick as a new group. Answers false when the cube pool refused its cubes.
bool AddBrick(C_DATA &data, const STBOARDBRICK &brick, const BoardBrickCells &cells, QList<C_GROUP *> *added)
{
    // The name uses the table's unrotated size followed by the colour name, for example "2x4Blue".
    const int tw = g_boardBrickSizes[brick.m_sizeIndex][0];
    const int td = g_boardBrickSizes[brick.m_sizeIndex][1];
    const QString name = QStringLiteral("%1x%2%3").arg(tw).arg(td).arg(
        QString::fromLatin1(g_boardColourNames[brick.m_colorIndex]));
    C_GROUP *g = data.CreateGroup(0, name, QString());
    if (!g)
        return false;
    // One cube is made per covered cell, width × depth in all.
    STSEGMENT *run = g_CUBE.Alloc(cells.m_width * cells.m_depth, g->m_groupID);
    if (!run) {
        data.DiscardNewGroup(g->m_groupID);
        return false;
    }
    g->m_cubeTbl = run;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    const uint8_t *rgb = g_boardColours[brick.m_colorIndex];
    const int64_t r = g_blockRes;
    int n = 0;
    // Cells are filled row by row along Y, and along X within each row. Each cube centre is (cell
    // + 1) × block size: left 2 with block size 100 puts the first cube at 300. Z is level × block
    // size plus half a block.
    for (int i = 0; i < cells.m_depth; ++i)
        for (int j = 0; j < cells.m_width; ++j) {
            STCUBE &c = out[n++];
            c = STCUBE{};
            c.m_xlatX32 = int32_t((cells.m_left + j) * r + r);
            c.m_xlatY32 = int32_t((cells.m_near + i) * r + r);
            c.m_xlatZ32 = int32_t(cells.m_level * r + g_halfBlockRes);
            c.m_groupID = int16_t(g->m_groupID);
            c.m_flag = CUBE_FACE_BITS;
            c.m_r = rgb[0];
            c.m_g = rgb[1];
            c.m_b = rgb[2];
        }
    run->m_count = n;
    run->m_drawCount = n;
    added->append(g);
    return true;
}

} // namespace

// The quoted parts are literal, giving folder + "Work(MMdd_hhmm).lego"; the folder must already
// end in a separator. The minute resolution means a second save in the same minute finds the name
// taken.
QString LegoBoardFileName(const QString &folder, const QDateTime &when)
{
    return folder + when.toString(QStringLiteral("'Work('MMdd_hhmm').lego'"));
}

// Returns row 0, colour 0, position 0 and level 0 for a null group or a group without cubes.
STBOARDBRICK C_DATA::MakeBoardBrickRecord(C_GROUP *group)
{
    STBOARDBRICK b;
    b.m_sizeIndex = 0;
    b.m_rotation = 0;
    b.m_colorIndex = 0;
    b.m_level = 0;
    if (!group)
        return b;
    // The size comes from the group's m_sizeX and m_sizeY, not from its cubes.
    b.m_sizeIndex = BoardSizeIndexFor(group->m_sizeX, group->m_sizeY, &b.m_rotation);
    const STCUBE *c = group->Cubes();
    const int n = group->CubeCount();
    if (!c || n <= 0)
        return b;
    int32_t xmin = INT32_MAX, xmax = INT32_MIN, ymin = INT32_MAX, ymax = INT32_MIN, zmin = INT32_MAX;
    for (int i = 0; i < n; ++i) {
        xmin = std::min(xmin, c[i].m_xlatX32);
        xmax = std::max(xmax, c[i].m_xlatX32);
        ymin = std::min(ymin, c[i].m_xlatY32);
        ymax = std::max(ymax, c[i].m_xlatY32);
        zmin = std::min(zmin, c[i].m_xlatZ32);
    }
    const double r = g_blockRes;
    // With cubes at x 300 and 500 and block size 100, the midpoint 400 gives 4.0 + 0.5 = 4.5.
    b.m_x = float(((double(xmin) + xmax) * 0.5) / r + 0.5);
    b.m_y = float(((double(ymin) + ymax) * 0.5) / r + 0.5);
    // Integer division of the lowest cube's z: a cube at level × block size + half a block divides
    // back to that level.
    b.m_level = zmin / g_blockRes;
    // The colour is taken from the first cube only.
    b.m_colorIndex = BoardColourIndexFor(c[0].m_r, c[0].m_g, c[0].m_b);
    return b;
}

int C_DATA::SaveLegoBoardFile(const QString &path)
{
    const QString target =
        path.isEmpty() ? LegoBoardFileName(g_editHost->CurrentWorkspaceFolder(), QDateTime::currentDateTime())
                       : path;
    // The writer never replaces a board file: the board keeps every saved state.
    if (QFileInfo::exists(target)) {
        Show(kMsgSaveLater, 1);
        return 1;
    }
    int64_t xmin = INT64_MAX, xmax = INT64_MIN, ymin = INT64_MAX, ymax = INT64_MIN;
    // The extent includes group 0, although group 0 is never written as a brick.
    for (const C_GROUP *g : gc_groupList) {
        xmin = std::min<int64_t>(xmin, g->m_xmin);
        xmax = std::max<int64_t>(xmax, g->m_xmax);
        ymin = std::min<int64_t>(ymin, g->m_ymin);
        ymax = std::max<int64_t>(ymax, g->m_ymax);
    }
    // An empty group list gives offsets of 0.
    if (gc_groupList.isEmpty())
        xmin = xmax = ymin = ymax = 0;
    const int offX = BoardOffset(xmin, xmax, g_blockRes);
    const int offY = BoardOffset(ymin, ymax, g_blockRes);
    QVector<STBOARDBRICK> bricks;
    for (int i = 1; i < gc_groupList.size(); ++i)
        if (gc_groupList[i]->CubeCount() > 0) // a group without cubes is no brick
            bricks.append(MakeBoardBrickRecord(gc_groupList[i]));

    platform::SafeFileWriter writer(target);
    if (!writer.Open() || !writer.Write(FormatLegoBoardFile(offX, offY, bricks)) || !writer.Commit()) {
        g_modelHost->LogMessage(writer.ErrorString());
        Show(kMsgCannotSave, 1);
        return -1;
    }
    // The board capture is requested only after the file has been committed.
    g_editHost->RequestBoardCapture(target);
    return 0;
}

// Always answers 0; the outcome is reported only through *result.
int C_DATA::ReadLegoBoardFile(const QString &path, LegoReadResult *result)
{
    LegoReadResult res;
    QFile file(path);
    // A file that cannot be opened shows no message and leaves m_headerOk false.
    if (!file.open(QIODevice::ReadOnly)) {
        if (result)
            *result = res;
        return 0;
    }
    LegoBoardContent content;
    // An oversized file is not read at all and is reported as unreadable.
    const bool sizeOk = file.size() <= kMaxBoardFileBytes;
    const QByteArray text = sizeOk ? file.readAll() : QByteArray();
    if (!sizeOk || file.error() != QFileDevice::NoError || !ParseLegoBoardFile(text, &content)) {
        Show(kMsgCannotRead, 0);
        if (result)
            *result = res;
        return 0;
    }
    res.m_headerOk = true;
    res.m_skipped = content.m_badBricks;
    QList<C_GROUP *> added;
    for (const STBOARDBRICK &b : content.m_bricks) {
        BoardBrickCells cells;
        // The bricks are checked again with the real block size. Parsing used 1, so a brick can
        // pass parsing and still fail here when its cube centres would overflow int32; both kinds
        // of failure are counted in m_skipped.
        if (!BoardBrickIsValid(b, content.m_offX, content.m_offY, g_blockRes, &cells)) {
            ++res.m_skipped;
            continue;
        }
        // Loading stops at the first refused allocation, and the bricks added before it stay in
        // the workspace.
        if (!AddBrick(*this, b, cells, &added)) {
            res.m_outOfMemory = true;
            ShowOutOfMemoryForCubes();
            break;
        }
    }
    res.m_added = added.size();
    RebuildAllGroups();
    // The skip message is left out after an out-of-memory stop, which already showed its own
    // message.
    if (res.m_skipped > 0 && !res.m_outOfMemory)
        Show(kMsgSkipped, 0, QString::number(res.m_skipped));
    if (result)
        *result = res;
    return 0;
}
