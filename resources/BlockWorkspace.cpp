#include "BlockWorkspace.h"

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/files/OpenDispatcher.h"
#include "model/files/VxwFile.h"

#include <QDir>
#include <QFileInfo>

bool WriteBlockWorkspace(const QString &path, const QString &name, const std::vector<Block> &blocks, int dx,
                         int dy)
{
    g_pData->ResetWorkspace(false);
    C_GROUP *group = g_pData->CreateGroupWithRoom(0, name, QString(), int(blocks.size()));
    if (!group)
        return false;
    STSEGMENT *run = group->m_cubeTbl;
    STCUBE *out = static_cast<STCUBE *>(run->m_cubeBuffLink);
    const int r = g_blockRes;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks[i];
        STCUBE c{};
        c.m_xlatX32 = (b.x + dx) * r;
        c.m_xlatY32 = (b.y + dy) * r;
        c.m_xlatZ32 = b.z * r + g_halfBlockRes;
        c.m_r = b.r, c.m_g = b.g, c.m_b = b.b;
        c.m_groupID = int16_t(group->m_groupID);
        out[i] = c;
    }
    run->m_count = run->m_drawCount = int(blocks.size());
    if (!g_pData->RebuildGroup(group) || !QDir().mkpath(QFileInfo(path).path()) ||
        SaveWorkspaceFile(g_pData, path, 1) != SaveResult::Saved)
        return false;
    // What ships must load: open it again into an empty workspace.
    g_pData->ResetWorkspace(false);
    return OpenWorkspaceFile(g_pData, path, g_pData->FindSpriteByName(QStringLiteral("Me")), 0) != nullptr;
}
