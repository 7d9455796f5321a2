// Groups from the legacy and older workspace kinds (checked by OlderKinds.cpp).
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileHost.h"
#include "model/files/FileMessages.h"
#include "model/files/OlderKinds.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/SettingFile.h"
#include "model/files/VxwFile.h"

#include <QHash>

#include <vector>

namespace {

void Show(const char *joined)
{
    g_modelHost->ShowMessageBox(PickLanguage(QString::fromUtf8(joined)), g_uiLanguage, 0, QString());
}

// The stored group numbers in order of first appearance with their record counts.
struct GroupNumbers {
    QHash<int32_t, int> index; // number -> position
    std::vector<int32_t> numbers;
    std::vector<int32_t> counts;
    int32_t ungrouped = 0;

    GroupNumbers(const std::vector<OlderRecord> &records, bool keepUngrouped)
    {
        for (const OlderRecord &r : records) {
            if (!keepUngrouped && r.group == -1) {
                ++ungrouped;
                continue;
            }
            auto it = index.find(r.group);
            if (it == index.end()) {
                it = index.insert(r.group, int(numbers.size()));
                numbers.push_back(r.group);
                counts.push_back(0);
            }
            ++counts[size_t(*it)];
        }
    }
};

// Converts a position from the file's block size a to the workspace's b, in 64 bits; answers
// false for a centre farther out than the program can make one (damage, FarBlockLimit).
bool ConvertPosition(const OlderRecord &r, int64_t a, STCUBE *c)
{
    const int64_t b = g_blockRes;
    int64_t x = r.x, y = r.y, z = r.z;
    if (a != b) {
        x = x / a * b;
        y = y / a * b;
        z = (z - a / 2) / a * b + b / 2;
    }
    const int64_t far = FarBlockLimit(int(b));
    if (x < -far || x > far || y < -far || y > far || z < -far || z > far)
        return false;
    c->m_xlatX32 = int32_t(x);
    c->m_xlatY32 = int32_t(y);
    c->m_xlatZ32 = int32_t(z);
    return true;
}

// Builds the groups of a checked file. keepUngrouped: number -1 makes a group like any
// other (legacy) instead of joining the ungrouped group (older kinds).
int BuildGroups(C_DATA *data, const QString &path, const OlderWorkspace &file, bool keepUngrouped)
{
    const GroupNumbers numbers(file.records, keepUngrouped);
    std::vector<C_GROUP *> groups;
    QList<int> created;
    STSEGMENT *ungroupedRun = g_CUBE.UngroupedSegment();
    const int32_t ungroupedBefore = ungroupedRun->m_count;
    const auto fail = [&](const char *message) {
        for (int id : created)
            data->DiscardNewGroup(id);
        ungroupedRun->m_count = ungroupedRun->m_drawCount = ungroupedBefore;
        Show(message);
        return int(kReadNoRoom);
    };
    // Room for the ungrouped blocks first, then one run per group under the group's own id.
    if (numbers.ungrouped > 0 && !g_CUBE.Alloc(numbers.ungrouped, -1))
        return fail(kMsgOutOfMemoryCubes);
    for (size_t j = 0; j < numbers.numbers.size(); ++j) {
        C_GROUP *g = data->CreateGroup(1, QStringLiteral("GROUP_%1").arg(j), QString());
        if (!g)
            return fail(kMsgTooManyGroups);
        created.append(g->m_groupID);
        g->m_loadedID = numbers.numbers[j];
        g->m_fileName = path;
        if (!g_CUBE.Alloc(numbers.counts[j], g->m_groupID))
            return fail(kMsgOutOfMemoryCubes);
        groups.push_back(g);
    }
    std::vector<int32_t> filled(groups.size(), 0);
    int64_t wild = 0;
    for (const OlderRecord &r : file.records) {
        STCUBE cube{};
        if (!ConvertPosition(r, file.blockRes, &cube)) {
            ++wild;
            continue;
        }
        cube.m_r = uint8_t(r.colour >> 16);
        cube.m_g = uint8_t(r.colour >> 8);
        cube.m_b = uint8_t(r.colour);
        if (!keepUngrouped && r.group == -1) {
            cube.m_groupID = -1;
            // The ungrouped run may have moved when the group runs were reserved.
            g_CUBE.UngroupedRecords()[ungroupedRun->m_count++] = cube;
            continue;
        }
        const size_t at = size_t(numbers.index.value(r.group));
        C_GROUP *g = groups[at];
        cube.m_groupID = int16_t(g->m_groupID);
        g->Cubes()[filled[at]++] = cube;
    }
    ungroupedRun->m_drawCount = ungroupedRun->m_count;
    for (size_t j = 0; j < groups.size(); ++j) {
        STSEGMENT *run = groups[j]->m_cubeTbl;
        run->m_count = run->m_drawCount = filled[j];
    }
    if (numbers.ungrouped > 0)
        data->RebuildGroup(data->GetUngroup());
    for (C_GROUP *g : groups)
        data->RebuildGroup(g);
    if (wild > 0)
        g_modelHost->ShowMessageBox(PickLanguage(QString::fromUtf8(kMsgBlocksLeftOut)).arg(wild),
                                    g_uiLanguage, 0, QString());
    return 0;
}

} // namespace

int ReadLegacyWorkspaceFile(C_DATA *data, STLOADSIZES *out, const QString &path, int blockRes,
                            const OlderWorkspace &file)
{
    out->halfX = file.halfX;
    out->halfY = file.halfY;
    out->height = file.height;
    out->blockRes[0] = blockRes;
    out->blockRes[1] = file.blockRes;
    out->blockRes[2] = blockRes;
    return BuildGroups(data, path, file, true);
}

int ReadOlderWorkspaceFile(C_DATA *data, STLOADSIZES *out, const QString &path, int,
                           const OlderWorkspace &file)
{
    out->halfX = file.halfX;
    out->halfY = file.halfY;
    out->height = file.height;
    out->blockRes[0] = out->blockRes[1] = file.blockRes;
    out->blockRes[2] = g_blockRes;
    if (file.kind != 2 && g_legoMode)
        g_fileHost->ExitLegoMode();
    if (file.kind >= 4 && file.kind <= 7) {
        static const int brickKind[] = {2, 0, 1, 3}; // kinds 4..7: Nano, Original, Mixed, custom
        g_fileHost->EnterLegoMode(brickKind[file.kind - 4], file.figures, g_blockRes);
    }
    return BuildGroups(data, path, file, false);
}
