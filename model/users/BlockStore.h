#pragma once
// The view-side state that the users, models and joint files work with: the block store of the
// views with its group records, the library models loaded by the view, the group-id
// renumbering of the last load and the current model. The main view owns one STBLOCKSTORE and
// forwards its own operations (GetGroupById, GetOrCreateCurrentModel, CopyGroupNode, ...) to it;
// tests use it directly.

#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

class MODEL;
struct GROUP_INFO;

// One block of the store.
struct STBLOCK {
    int16_t m_x = 0;
    int16_t m_y = 0;
    int16_t m_z = 0;
};

// One group record of the store.
struct STBLOCKGROUP {
    int m_id = 0;
    int m_contentSum = 0;
    QVector<int> m_blocks;                  // indices into the block store
    int m_xmin = 0, m_ymin = 0, m_zmin = 0; // bounds in cells
    int m_xmax = 0, m_ymax = 0, m_zmax = 0;
    int m_size[3] = {0, 0, 0};
    double m_vector[3] = {0, 0, 0};
};

// A library model (.mdl or workspace file) loaded by the view, behind one library button.
struct MY_MODEL {
    QString m_filePath;
    int m_useCount = 0;
    uint8_t m_inUse = 0; // its library entry is flagged as used by a joint
};

class STBLOCKSTORE {
public:
    // Id that names the current group in GetGroupById.
    static constexpr int kCurrentGroupId = 32766;

    STBLOCKSTORE() = default;
    ~STBLOCKSTORE();
    STBLOCKSTORE(const STBLOCKSTORE &) = delete;
    STBLOCKSTORE &operator=(const STBLOCKSTORE &) = delete;

    // The group record of that id (kCurrentGroupId: the current group), or null.
    STBLOCKGROUP *GetGroupById(int id) const;
    // The group record of the node's group id, or null.
    STBLOCKGROUP *FindJointOfGroup(const GROUP_INFO *node) const;
    // Adds a group record (owned by the store) and answers it.
    STBLOCKGROUP *AddGroup(int id);
    // The block at index, or null when the index is outside the store; a negative index gives
    // the first block of the current snapshot.
    STBLOCK *GetBlockRecord(int index);
    // Appends a block and answers its index.
    int AddBlock(int16_t x, int16_t y, int16_t z);

    // The view's current model; else, when the view has none, the current model of the user
    // "Me" (made when needed, GetOrCreateCurrentModel of C_USER). Null when "Me" does not exist.
    MODEL *GetOrCreateCurrentModel();

    // Raises the library model's use count and answers it; the view's label refresh is told.
    int IncrementMDLUseCount(MY_MODEL *model);
    // First loaded library model whose file's base name equals, or null.
    MY_MODEL *FindLoadedFileByBaseName(const QString &baseName) const;

    // Content sum of a group's blocks and bounds (32-bit wrap). *noBlocks is set to 1 (and 0
    // answered) when the current snapshot holds no block, else 0.
    int ComputeGroupContentSum(const STBLOCKGROUP *group, int *noBlocks) const;
    // Content sum over the pending block list, one colour triple (3 bytes) per block.
    int ComputeBlockListContentSum(const uint8_t *colours) const;

    // A node name of the kind that no node of the current model has (shared counters).
    QString MakeUniqueNodeName(int kind);
    // A new node of the current model for the group record; see the source for the naming.
    // Answers null when there is no current model.
    GROUP_INFO *CopyGroupNode(STBLOCKGROUP *group, int kind, const QString &name);

    // The block store and its current snapshot.
    QVector<STBLOCK> m_blocks;
    int m_snapshotFirst = 0;
    int m_snapshotCount = 0;
    // Pending blocks (x, y, z triples).
    QVector<int16_t> m_pendingBlocks;
    // Group records, owned.
    QList<STBLOCKGROUP *> m_groups;
    int m_currentGroupId = -1;
    int m_currentParentGroupId = -1;
    // Library models loaded by the view, owned by the view.
    QList<MY_MODEL *> m_loadedModels;
    // Group-id renumbering of the last load: old ids and the new id at the same position.
    QList<int> m_renumberOld;
    QList<int> m_renumberNew;
    MODEL *m_currentModel = nullptr;
    // The main window's current workspace file name (new models are named after its base).
    QString m_workspaceFileName;
    // LEGO mode: copied nodes get no parent name.
    bool m_legoMode = false;
    // The pending node name of CopyGroupNode (a global string in the view).
    QString m_pendingNodeName;
    // Told when the group tree must be rebuilt and when a library button's label changes.
    std::function<void()> m_refreshTree;
    std::function<void(MY_MODEL *)> m_refreshLibraryLabel;
};
