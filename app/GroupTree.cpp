// The "GROUP" tab: a tree of the models and their group nodes, rebuilt from the model lists,
// and the title with the current model of "Me".

#include "app/GroupTree.h"

#include "app/Kivo3D.h"
#include "app/TreeView.h"
#include "glview/idGL.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/files/JointFile.h"
#include "model/users/BlockStore.h"
#include "model/users/NodeDepth.h"
#include "model/users/Users.h"

#include <QFileInfo>
#include <QHash>
#include <QTreeWidgetItem>

namespace {

// Places the nodes of one model level by level, so that a child listed before its parent
// still lands under it. A node without a joint record, whose depth cannot be found (missing
// parent, loop), or whose parent was not placed, is not shown.
void PlaceModelNodes(MODEL *model, STBLOCKSTORE &store, const QHash<GROUP_INFO *, int> &depth)
{
    const QList<GROUP_INFO *> nodes = model->m_nodes;
    QHash<GROUP_INFO *, bool> done;
    for (int d = 0; d <= nodes.size() && done.size() < nodes.size(); ++d) {
        for (GROUP_INFO *node : nodes) {
            if (done.contains(node) || depth.value(node, -1) != d)
                continue;
            done.insert(node, true);
            const STBLOCKGROUP *joint = store.FindJointOfGroup(node);
            if (!joint)
                continue;
            QTreeWidgetItem *parentItem = model->m_rootNode.m_treeItem;
            double offset[3] = {joint->m_vector[0], joint->m_vector[1], joint->m_vector[2]};
            if (!IsTopNode(node)) {
                GROUP_INFO *parent = node->m_parent;
                const STBLOCKGROUP *parentJoint = parent ? store.FindJointOfGroup(parent) : nullptr;
                if (!parent || !parent->m_treeItem || !parentJoint)
                    continue;
                parentItem = parent->m_treeItem;
                for (int a = 0; a < 3; ++a)
                    offset[a] -= parentJoint->m_vector[a];
            }
            node->m_treeItem = new QTreeWidgetItem(parentItem, QStringList{node->m_name});
            for (int a = 0; a < 3; ++a)
                node->m_groupVector[a] = offset[a];
        }
        // Nodes that no depth reaches (unplaceable) count as done once every depth is past.
        for (GROUP_INFO *node : nodes)
            if (depth.value(node, -1) < 0)
                done.insert(node, true);
    }
}

} // namespace

QString Kivo3D::RefreshTree()
{
    if (g_modelList.isEmpty() || !m_pMainView)
        return QStringLiteral("Ok:");
    STBLOCKSTORE &store = m_pMainView->m_blockStore;
    ui.GroupTree->clear();
    QHash<GROUP_INFO *, int> depth;
    for (MODEL *model : g_modelList) {
        model->m_rootNode.m_treeItem = nullptr;
        for (GROUP_INFO *node : model->m_nodes) {
            node->m_treeItem = nullptr;
            // A walk longer than the node list is a loop of parent links.
            depth.insert(node, NodeDepth(node, int(model->m_nodes.size())));
        }
    }
    for (MODEL *model : g_modelList) {
        if (model->m_nodes.isEmpty())
            continue;
        model->m_rootNode.m_treeItem = new QTreeWidgetItem(ui.GroupTree, QStringList{model->m_fileBaseName});
        PlaceModelNodes(model, store, depth);
    }
    OneShot();
    ui.GroupTree->expandAll();
    return QStringLiteral("Ok:");
}

void Kivo3D::OneShot()
{
    UpdateTitle(m_docName.contains(QLatin1Char('|')) ? QString() : m_docName, QString());
    if (!m_pMainView)
        return;
    STBLOCKSTORE &store = m_pMainView->m_blockStore;
    store.m_workspaceFileName = m_docName;
    C_USER *me = FindUserByName(QStringLiteral("Me"));
    if (!me) {
        AddUser(QStringLiteral("Me"), &store);
        return;
    }
    MODEL *model = me->GetOrCreateCurrentModel();
    if (!model) {
        ui.GroupTree->clear();
        return;
    }
    if (!model->m_rootNode.m_treeItem && !model->m_fileBaseName.isEmpty())
        model->m_rootNode.m_treeItem = new QTreeWidgetItem(ui.GroupTree);
    if (model->m_rootNode.m_treeItem)
        model->m_rootNode.m_treeItem->setText(0, model->m_fileBaseName);
}

void NameCurrentModel(const QString &path)
{
    if (C_USER *me = FindUserByName(QStringLiteral("Me")))
        if (MODEL *model = me->GetOrCreateCurrentModel())
            model->m_fileBaseName = QFileInfo(path).completeBaseName();
}

void Kivo3D::LoadCompanionFiles(const QString &workspacePath)
{
    if (!m_pMainView)
        return;
    // The store keeps one group record per group of the workspace: the joints the tree
    // looks up by group id.
    STBLOCKSTORE &store = m_pMainView->m_blockStore;
    for (const C_GROUP *g : gc_groupList)
        if (g->m_groupID >= 0 && !store.GetGroupById(g->m_groupID))
            store.AddGroup(g->m_groupID);
    C_USER *me = FindUserByName(QStringLiteral("Me"));
    MODEL *model = me ? me->GetOrCreateCurrentModel() : nullptr;
    if (!model)
        return;
    model->m_fileBaseName = QFileInfo(workspacePath).completeBaseName();
    LoadModelCompanionFiles(workspacePath, model, store);
    RefreshTree();
}

void ForgetTreeItems()
{
    for (MODEL *model : g_modelList) {
        model->m_rootNode.m_treeItem = nullptr;
        for (GROUP_INFO *node : model->m_nodes)
            node->m_treeItem = nullptr;
    }
    for (C_USER *user : g_userList)
        for (MODEL *model : user->m_models)
            model->m_rootNode.m_treeItem = nullptr;
}
