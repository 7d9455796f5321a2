// Reading a library model's blocks into a new group for the placing job.
#include "model/files/LibraryModelFile.h"

#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditHost.h"
#include "model/edits/EditSupport.h"
#include "model/files/FileMessages.h"
#include "model/files/VxwFile.h"
#include "model/files/VxwFormat.h"

#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cstring>

namespace {

int32_t Le32(const unsigned char *p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void Show(const QString &text)
{
    g_modelHost->ShowMessageBox(text, g_uiLanguage, 0, QString());
}

struct Cell {
    int64_t x, y, z;
    uint32_t colour;
};

} // namespace

namespace mdl {

bool ReadPicture(vxw::ByteSource &source, unsigned char *pixels)
{
    unsigned char word[4];
    if (!source.ReadAt(kHeaderAt, word, 4) || !IsPictureMagic(uint32_t(Le32(word))))
        return false;
    return source.ReadAt(0, pixels, kShownPictureBytes);
}

C_GROUP *LoadLibraryModel(C_DATA *data, vxw::ByteSource &source, const QString &path, bool jk)
{
    unsigned char header[32];
    int64_t n = 0;
    if (source.ReadAt(kHeaderAt, header, sizeof header))
        n = std::max<int32_t>(0, Le32(header + 4));
    const int64_t recordBytes = std::max<int64_t>(0, source.Size() - kRecordsAt);
    const int64_t held = recordBytes / kRecordBytes;
    const int64_t due = std::min(n, held);
    // A file that ends before the records its header announces was cut (or its count is
    // damaged). What the user is told counts only what the file holds: the record the cut
    // went through, if any, and below the records read but not placed. The header's count
    // says nothing about how many records were lost.
    const bool cut = n > held;
    int64_t leftOut = cut && recordBytes % kRecordBytes != 0 ? 1 : 0;

    // Records first, so that a damaged file leaves the workspace alone.
    const vxw::RecordRules rules = RulesFor(g_blockRes);
    const int64_t r = g_blockRes;
    QList<Cell> cells;
    cells.reserve(int(std::min<int64_t>(due, 1 << 20)));
    unsigned char chunk[256 * kRecordBytes];
    int64_t first[3] = {0, 0, 0};
    for (int64_t k = 0; k < due;) {
        const int64_t take = std::min<int64_t>(256, due - k);
        if (!source.ReadAt(kRecordsAt + k * kRecordBytes, chunk, take * kRecordBytes)) {
            leftOut += due - k;
            break;
        }
        for (int64_t i = 0; i < take; ++i, ++k) {
            const unsigned char *rec = chunk + i * kRecordBytes;
            if (Le32(rec) != k) {
                Show(PickLanguage(QString::fromUtf8(kMsgFileDamaged)));
                return nullptr;
            }
            const int64_t c[3] = {Le32(rec + 4), Le32(rec + 8), Le32(rec + 12)};
            if (k == 0)
                std::copy(c, c + 3, first);
            // Cells count from an arbitrary origin: only the distance to the first block
            // matters, and it may not reach past what a workspace file could hold.
            const int64_t d[3] = {(c[0] - first[0]) * r, (c[1] - first[1]) * r, (c[2] - first[2]) * r};
            if (std::abs(d[0]) > 2 * rules.limitX || std::abs(d[1]) > 2 * rules.limitY ||
                std::abs(d[2]) > 2 * rules.limitZ) {
                ++leftOut;
                continue;
            }
            cells.append(Cell{d[0], d[1], d[2], uint32_t(Le32(rec + 20))});
        }
    }

    const QString name = data->MakeUniqueGroupName(13, QFileInfo(path).completeBaseName());
    C_GROUP *g = data->CreateGroupWithRoom(13, name, QString(), int(cells.size()));
    if (!g)
        return nullptr;
    g->m_fileName = path;
    int64_t low[3] = {0, 0, 0};
    for (int i = 0; i < cells.size(); ++i) {
        const int64_t c[3] = {cells[i].x, cells[i].y, cells[i].z};
        for (int a = 0; a < 3; ++a)
            low[a] = i == 0 ? c[a] : std::min(low[a], c[a]);
    }
    STCUBE *out = g->Cubes();
    for (int i = 0; i < cells.size(); ++i) {
        STCUBE &cube = out[i];
        cube = STCUBE{};
        cube.m_xlatX32 = int32_t(cells[i].x - low[0]);
        cube.m_xlatY32 = int32_t(cells[i].y - low[1]);
        cube.m_xlatZ32 = int32_t(cells[i].z - low[2] + g_halfBlockRes);
        cube.m_r = uint8_t(cells[i].colour >> 16);
        cube.m_g = uint8_t(cells[i].colour >> 8);
        cube.m_b = uint8_t(cells[i].colour);
        cube.m_groupID = int16_t(g->m_groupID);
    }
    g->m_cubeTbl->m_count = g->m_cubeTbl->m_drawCount = int32_t(cells.size());
    if (!data->CellIndexFits({g})) {
        data->DiscardNewGroup(g->m_groupID);
        ShowOutOfMemoryForCubes();
        return nullptr;
    }

    g_editHost->ForceCurrentJob(3);
    g_editHost->JobState()->m_defaultModel = 12;
    g->m_hidden = 1;
    g->m_noStuds = jk ? 1 : 0;
    data->m_selectedGroupIDList = {g->m_groupID};
    data->RebuildGroup(g);
    g_editHost->JobState()->m_jobGroup = g;
    // A model file holds no pictures: the text names blocks only.
    if (leftOut > 0)
        Show(PickLanguage(QString::fromUtf8(kMsgBlocksLeftOut)).arg(leftOut));
    else if (cut)
        Show(PickLanguage(QString::fromUtf8(kMsgSomePartsLeftOut)));
    return g;
}

} // namespace mdl

void C_DATA::LoadLibraryModel(const QString &path, bool jk)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    vxw::FileSource source(file);
    mdl::LoadLibraryModel(this, source, path, jk);
}
