/*
 * Keeps the view's blocks and group records, finds groups and loaded library models, and reduces a
 * group's blocks or the pending block list to a 32-bit content sum that wraps. CopyGroupNode ties
 * these together: it settles a node name (the argument, a pending name, or a counter name from
 * MakeUniqueNodeName), stores the group's content sum, and appends a new node to m_currentModel,
 * the model GetOrCreateCurrentModel remembers. The store owns its group records and frees them
 * when it dies; the loaded library models are only referenced.
 */
#include "model/users/BlockStore.h"

#include "model/users/NameCounters.h"
#include "model/users/Users.h"

#include <QFileInfo>

#include <cstdlib>

STBLOCKSTORE::~STBLOCKSTORE()
{
    // Only the group records are freed here; m_loadedModels and m_currentModel belong to others.
    qDeleteAll(m_groups);
}

STBLOCKGROUP *STBLOCKSTORE::GetGroupById(int id) const
{
    // The reserved id is swapped for m_currentGroupId before the search, so a current id of -1
    // finds only a record whose id is -1.
    if (id == kCurrentGroupId)
        id = m_currentGroupId;
    // Linear search in insertion order; AddGroup does not refuse a repeated id, so the earliest
    // record with that id wins.
    for (STBLOCKGROUP *g : m_groups)
        if (g->m_id == id)
            return g;
    return nullptr;
}

STBLOCKGROUP *STBLOCKSTORE::FindJointOfGroup(const GROUP_INFO *node) const
{
    return node ? GetGroupById(node->m_groupID) : nullptr;
}

STBLOCKGROUP *STBLOCKSTORE::AddGroup(int id)
{
    STBLOCKGROUP *g = new STBLOCKGROUP;
    g->m_id = id;
    m_groups.append(g);
    return g;
}

STBLOCK *STBLOCKSTORE::GetBlockRecord(int index)
{
    // A negative index is redirected to m_snapshotFirst, and that index is range-checked in turn,
    // so a negative snapshot start also gives null.
    if (index < 0)
        index = m_snapshotFirst;
    if (index < 0 || index >= m_blocks.size())
        return nullptr;
    return &m_blocks[index];
}

int STBLOCKSTORE::AddBlock(int16_t x, int16_t y, int16_t z)
{
    STBLOCK b;
    b.m_x = x;
    b.m_y = y;
    b.m_z = z;
    m_blocks.append(b);
    // The answered index stays valid while m_blocks only grows, but the returned pointers from
    // GetBlockRecord may move on append.
    return m_blocks.size() - 1;
}

MODEL *STBLOCKSTORE::GetOrCreateCurrentModel()
{
    // The first successful answer is cached; when "Me" is missing nothing is cached and the next
    // call looks again.
    if (m_currentModel)
        return m_currentModel;
    C_USER *me = FindUserByName(QStringLiteral("Me"));
    if (!me)
        return nullptr;
    MODEL *model = me->GetOrCreateCurrentModel();
    m_currentModel = model;
    return model;
}

int STBLOCKSTORE::IncrementMDLUseCount(MY_MODEL *model)
{
    if (!model)
        return 0;
    ++model->m_useCount;
    // The label callback is optional and runs after the count has been raised.
    if (m_refreshLibraryLabel)
        m_refreshLibraryLabel(model);
    return model->m_useCount;
}

MY_MODEL *STBLOCKSTORE::FindLoadedFileByBaseName(const QString &baseName) const
{
    // completeBaseName drops only the last suffix, so "car.v2.mdl" matches "car.v2"; the first
    // match in load order wins.
    for (MY_MODEL *m : m_loadedModels)
        if (QFileInfo(m->m_filePath).completeBaseName() == baseName)
            return m;
    return nullptr;
}

int STBLOCKSTORE::ComputeGroupContentSum(const STBLOCKGROUP *group, int *noBlocks) const
{
    // An empty snapshot or store gives 0 with *noBlocks set to 1, even when the group lists
    // blocks.
    if (!group || m_snapshotCount <= 0 || m_blocks.isEmpty()) {
        if (noBlocks)
            *noBlocks = 1;
        return 0;
    }
    if (noBlocks)
        *noBlocks = 0;
    // The sum identifies a group's blocks; it wraps at 32 bits, so it is kept unsigned.
    uint32_t s = 0;
    int i = 0;
    for (int index : group->m_blocks) {
        // Indices outside the store are skipped and do not advance i, so the axis rotation follows
        // only the blocks actually summed.
        if (index < 0 || index >= m_blocks.size())
            continue;
        const STBLOCK &b = m_blocks[index];
        // Going through int32_t sign-extends, so a coordinate of -1 adds 0xFFFFFFFF, which wraps
        // to the same result as subtracting 1.
        const uint32_t x = uint32_t(int32_t(b.m_x));
        const uint32_t y = uint32_t(int32_t(b.m_y));
        const uint32_t z = uint32_t(int32_t(b.m_z));
        // The axis weights rotate with the block's position in the list: block (1,2,3) adds
        // 1+64+3072=3137 as the first block but 2+96+1024=1122 as the second, so the sum depends
        // on list order as well as on coordinates.
        switch (i % 3) {
        case 0:
            s += x + 32u * y + 1024u * z;
            break;
        case 1:
            s += y + 32u * z + 1024u * x;
            break;
        default:
            s += z + 32u * x + 1024u * y;
            break;
        }
        ++i;
    }
    // The bounds are added after the blocks, so two groups with the same blocks but different
    // recorded bounds sum differently.
    s += uint32_t(group->m_xmin) + uint32_t(group->m_xmax);
    s += 32u * (uint32_t(group->m_ymin) + uint32_t(group->m_ymax));
    s += 1024u * (uint32_t(group->m_zmin) + uint32_t(group->m_zmax));
    return int(s);
}

int STBLOCKSTORE::ComputeBlockListContentSum(const uint8_t *colours) const
{
    // A trailing partial triple is ignored; colours must hold 3 bytes for each of the n blocks.
    const int n = m_pendingBlocks.size() / 3;
    if (n == 0 || !colours)
        return 0;
    // Each axis minimum is subtracted first, so moving the whole list does not change the sum:
    // (5,7,9),(6,7,9) sums as (0,0,0),(1,0,0).
    int32_t mn[3] = {m_pendingBlocks[0], m_pendingBlocks[1], m_pendingBlocks[2]};
    for (int i = 1; i < n; ++i)
        for (int a = 0; a < 3; ++a)
            if (m_pendingBlocks[3 * i + a] < mn[a])
                mn[a] = m_pendingBlocks[3 * i + a];
    uint32_t s = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t dx = uint32_t(m_pendingBlocks[3 * i] - mn[0]);
        const uint32_t dy = uint32_t(m_pendingBlocks[3 * i + 1] - mn[1]);
        const uint32_t dz = uint32_t(m_pendingBlocks[3 * i + 2] - mn[2]);
        const uint32_t c0 = colours[3 * i], c1 = colours[3 * i + 1], c2 = colours[3 * i + 2];
        switch (i % 3) {
        case 0:
            s += dx + 32u * dy + 1024u * dz + c2 + 32u * c1 + 1024u * c0;
            break;
        case 1:
            s += dy + 32u * (c0 + dz) + 1024u * (dx + c2) + c1;
            break;
        default:
            s += dz + 1024u * (c1 + dy) + 32u * (dx + c2) + c0;
            break;
        }
    }
    return int(s);
}

namespace {

QString NodePattern(int kind)
{
    switch (kind) {
    case -1:
    case 0:
        return QStringLiteral("GROUP_%1");
    case 1:
        return QStringLiteral("CUBE_%1");
    case 2:
        return QStringLiteral("BLOCK_%1");
    case 3:
        return QStringLiteral("SPHERE_%1");
    case 4:
        return QStringLiteral("CYLINDER_%1");
    case 5:
        return QStringLiteral("PYRAMID_%1");
    case 6:
        return QStringLiteral("CONE_%1");
    case 7:
        return QStringLiteral("TORUS_%1");
    case 8:
        return QStringLiteral("LINE_%1");
    case 9:
        return QStringLiteral("PEN_%1");
    case 10:
        return QStringLiteral("TEXT_%1");
    default:
        return QStringLiteral("ERR_%1");
    }
}

} // namespace

QString STBLOCKSTORE::MakeUniqueNodeName(int kind)
{
    const bool known = kind >= -1 && kind <= 10;
    // Known kinds use the counter shared with the workspace group names, so a node name can skip
    // numbers the group names took; any other kind uses the node-only "ERR_%1" counter.
    int &counter = known ? NameCounterForKind(kind) : NodeErrorNameCounter();
    const QString pattern = NodePattern(kind);
    for (;;) {
        // The counter advances even for a rejected candidate, and the loop ends because each pass
        // tries a higher number against a model with finitely many nodes.
        const QString candidate = pattern.arg(counter++);
        // With no current model the first candidate is taken without any check.
        if (!m_currentModel || !FindGroupNodeByName(candidate, m_currentModel))
            return candidate;
    }
}

GROUP_INFO *STBLOCKSTORE::CopyGroupNode(STBLOCKGROUP *group, int kind, const QString &name)
{
    MODEL *model = m_currentModel;
    if (!group || !model)
        return nullptr;
    // A non-empty argument overrides any pending name; an empty one keeps a name set earlier.
    if (!name.isEmpty())
        m_pendingNodeName = name;
    if (m_pendingNodeName.isEmpty()) {
        // Kind 16 names the copy after the kind of the current group's node, found in any model.
        if (kind == 16) {
            GROUP_INFO *source = FindGroupNodeById(m_currentGroupId, nullptr);
            if (source) {
                m_pendingNodeName = MakeUniqueNodeName(source->m_kind);
            } else {
                // A copy of a group without a node: a random "COPY_" name that the model does not
                // use yet; after a thousand taken draws the counted names take over.
                for (int tries = 0; tries < 1000 && m_pendingNodeName.isEmpty(); ++tries) {
                    const QString c = QStringLiteral("COPY_%1").arg(std::rand() % 1000);
                    if (!FindGroupNodeByName(c, model))
                        m_pendingNodeName = c;
                }
                if (m_pendingNodeName.isEmpty())
                    m_pendingNodeName = MakeUniqueNodeName(kind);
            }
        } else {
            m_pendingNodeName = MakeUniqueNodeName(kind);
        }
    }
    int noBlocks = 0;
    group->m_contentSum = ComputeGroupContentSum(group, &noBlocks);
    // Runs a second pass only when the first reported no blocks; the stored sum is whatever the
    // second pass answers.
    if (noBlocks)
        group->m_contentSum = ComputeGroupContentSum(group, &noBlocks);

    GROUP_INFO *node = new GROUP_INFO;
    node->m_contentSum = uint32_t(group->m_contentSum);
    node->m_groupID = group->m_id;
    node->m_kind = kind;
    node->m_name = m_pendingNodeName;
    node->m_model = model;
    node->m_modelName = model->m_fileBaseName;
    for (int a = 0; a < 3; ++a) {
        // The node's centre limit takes the group's size, and the angles may turn the full circle.
        node->m_centerMax[a] = group->m_size[a];
        node->m_angleMin[a] = -180;
        node->m_angleMax[a] = 180;
        node->m_groupVector[a] = group->m_vector[a];
    }
    model->m_nodes.append(node);
    // A negative parent id makes the node a root; in LEGO mode with a parent id the node is
    // neither a root nor given a parent name.
    if (m_currentParentGroupId < 0) {
        model->m_rootNodes.append(node);
    } else if (!m_legoMode) {
        GROUP_INFO *parent = FindGroupNodeById(m_currentParentGroupId, nullptr);
        if (parent)
            node->m_parentName = parent->m_name;
        else
            model->m_rootNodes.append(node); // a parent group without a node: keep the node reachable
    }
    // Cleared so the next copy does not reuse this name.
    m_pendingNodeName.clear();
    if (m_refreshTree)
        m_refreshTree();
    return node;
}
