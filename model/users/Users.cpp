/*
 * Holds the global user and model lists and a small column-major 4x4 transform that places a
 * model's floor corners. A MODEL owns its nodes (m_rootNodes is a subset of m_nodes) and adds
 * itself to its owner's list; C_USER hands out its current model and makes one only for "Me". The
 * free functions find users, models and nodes by name or group id, searching g_modelList when no
 * model is given, and ClearUsersAndModels frees each model and user once.
 */
#include "model/users/Users.h"

#include "model/ModelGlobals.h"
#include "model/users/BlockStore.h"

#include <QFileInfo>

#include <cmath>
#include <cstring>

// Both lists hold owned pointers that only ClearUsersAndModels frees.
QList<C_USER *> g_userList;
QList<MODEL *> g_modelList;

// ---------------------------------------------------------------------------------------------
// Transform

void STMODELTRANSFORM::LoadIdentity()
{
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1.0;
}

namespace {

// this = this x b (column-major), as glMultMatrix does.
void MultiplyRight(double a[16], const double b[16])
{
    double r[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = s;
        }
    std::memcpy(a, r, sizeof(r));
}

} // namespace

void STMODELTRANSFORM::Translate(double x, double y, double z)
{
    // The translation sits in elements 12 to 14, the fourth column in column-major order.
    double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    MultiplyRight(m, t);
}

void STMODELTRANSFORM::RotateZ(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The first column is (c, s), so a positive angle turns the x axis toward y.
    double t[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    MultiplyRight(m, t);
}

void STMODELTRANSFORM::Apply(const double in[3], double out[3]) const
{
    // The fourth row is left out: points are taken with w = 1 and the translation column is added
    // directly.
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row];
}

// ---------------------------------------------------------------------------------------------
// Nodes

double *GROUP_INFO::JointVector(int index)
{
    // Indices 0 to 4 pick their arrays; any other index, negative ones included, gives m_angleMax.
    switch (index) {
    case 0:
        return m_center;
    case 1:
        return m_centerMin;
    case 2:
        return m_centerMax;
    case 3:
        return m_angle;
    case 4:
        return m_angleMin;
    default:
        return m_angleMax;
    }
}

// ---------------------------------------------------------------------------------------------
// Models

MODEL::MODEL(C_USER *owner) : m_owner(owner)
{
    const int workspaceHalfX = g_workspaceHalfX, workspaceHalfY = g_workspaceHalfY;
    const int workspaceHeight = g_workspaceHeight;
    m_rootNode.m_kind = -1;
    m_rootNode.m_model = this;
    // The root's centre range is half of each workspace half-size by integer division, e.g. a
    // half-size of 101 gives -50 to 50.
    m_rootNode.m_centerMin[0] = -(workspaceHalfX / 2);
    m_rootNode.m_centerMin[1] = -(workspaceHalfY / 2);
    m_rootNode.m_centerMin[2] = 0;
    m_rootNode.m_centerMax[0] = workspaceHalfX / 2;
    m_rootNode.m_centerMax[1] = workspaceHalfY / 2;
    m_rootNode.m_centerMax[2] = workspaceHeight;
    for (int i = 0; i < 3; ++i) {
        m_rootNode.m_angleMin[i] = -180;
        m_rootNode.m_angleMax[i] = 180;
    }
    if (owner)
        owner->m_models.append(this);
}

MODEL::~MODEL()
{
    ClearNodes();
}

void MODEL::ClearNodes()
{
    // Deleting through m_nodes alone is enough because every root node is also in m_nodes.
    qDeleteAll(m_nodes);
    m_nodes.clear();
    m_rootNodes.clear();
}

bool MODEL::PostCommand(const QString &text)
{
    // Answers true even when a full ring dropped the command.
    PushCommandRing(m_ring, 0.0f, text, m_name);
    return true;
}

void MODEL::UpdateBounds(const STBLOCKSTORE &store)
{
    bool first = true;
    for (GROUP_INFO *node : m_nodes) {
        const STBLOCKGROUP *g = store.GetGroupById(node->m_groupID);
        if (!g)
            continue;
        const double lo[3] = {double(g->m_xmin), double(g->m_ymin), double(g->m_zmin)};
        const double hi[3] = {double(g->m_xmax), double(g->m_ymax), double(g->m_zmax)};
        for (int a = 0; a < 3; ++a) {
            // m_bounds keeps min and max per axis at 2a and 2a+1; the first group found sets them,
            // later ones widen them.
            if (first || lo[a] < m_bounds[2 * a])
                m_bounds[2 * a] = lo[a];
            if (first || hi[a] > m_bounds[2 * a + 1])
                m_bounds[2 * a + 1] = hi[a];
        }
        first = false;
    }
    // With no node backed by a group record, the bounds, transform and corners keep their old
    // values.
    if (first)
        return;
    // Translate then RotateZ gives T times R, so each corner is turned about the model's origin
    // before being moved to m_position.
    m_transform.LoadIdentity();
    m_transform.Translate(m_position[0], m_position[1], m_position[2]);
    m_transform.RotateZ(m_heading);
    const double xmin = m_bounds[0], xmax = m_bounds[1], ymin = m_bounds[2], ymax = m_bounds[3];
    // Floor corners at z = 0 in the order (xmin,ymax), (xmin,ymin), (xmax,ymin), (xmax,ymax).
    const double floor[4][3] = {{xmin, ymax, 0}, {xmin, ymin, 0}, {xmax, ymin, 0}, {xmax, ymax, 0}};
    for (int i = 0; i < 4; ++i)
        m_transform.Apply(floor[i], m_corner[i]);
}

// ---------------------------------------------------------------------------------------------
// Users

C_USER::C_USER(STBLOCKSTORE *view, const QString &name) : m_name(name), m_view(view) {}

MODEL *C_USER::GetOrCreateCurrentModel()
{
    if (m_currentModel)
        return m_currentModel;
    if (!m_models.isEmpty()) {
        // An existing user's first model becomes current without looking at its name.
        m_currentModel = m_models.first();
        return m_currentModel;
    }
    // Only the local user makes models of its own; a peer's models come over the LAN. (Making
    // one for "Me" here on behalf of a peer would add a stray model to "Me" on every call.)
    if (m_name != QLatin1String("Me"))
        return nullptr;
    // An empty workspace name gives an empty model name.
    const QString base = m_view ? QFileInfo(m_view->m_workspaceFileName).completeBaseName() : QString();
    MODEL *model = new MODEL(this);
    model->m_name = base;
    model->m_fileBaseName = base;
    g_modelList.append(model);
    if (m_view)
        m_view->m_currentModel = model;
    m_currentModelName = base;
    // m_models was empty before the MODEL constructor added the new model, so this lookup finds
    // that model.
    m_currentModel = FindModelByName(base);
    return m_currentModel;
}

MODEL *C_USER::FindModelByName(const QString &baseName) const
{
    for (MODEL *m : m_models)
        if (m->m_fileBaseName == baseName)
            return m;
    return nullptr;
}

bool C_USER::PostCommand(const QString &text)
{
    PushCommandRing(m_ring, 0.0f, text, QString());
    return true;
}

void C_USER::FillModelKindLists()
{
    // "모델종류" and "그룹종류" are lists of the coding blocks, and the program has no coding
    // panel: nothing to fill.
}

void C_USER::FillUserLists()
{
    // "유저목록" is a list of the coding blocks, and the program has no coding panel: nothing
    // to fill.
}

bool AddUser(const QString &name, STBLOCKSTORE *view)
{
    // Names must be unique; a repeated name adds nothing.
    if (FindUserByName(name))
        return false;
    g_userList.append(new C_USER(view, name));
    if (C_USER *me = FindUserByName(QStringLiteral("Me")))
        me->FillUserLists();
    return true;
}

C_USER *FindUserByName(const QString &name)
{
    for (C_USER *u : g_userList)
        if (u->m_name == name)
            return u;
    return nullptr;
}

MODEL *FindModelByName(const QString &baseName)
{
    for (MODEL *m : g_modelList)
        if (m->m_fileBaseName == baseName)
            return m;
    return nullptr;
}

void ClearUsersAndModels()
{
    // Models held only by a user are gathered too, with duplicates skipped, so each model is
    // deleted exactly once.
    QList<MODEL *> models = g_modelList;
    for (C_USER *u : g_userList)
        for (MODEL *m : u->m_models)
            if (!models.contains(m))
                models.append(m);
    // Models go first; their destructors free their nodes.
    qDeleteAll(models);
    qDeleteAll(g_userList);
    g_modelList.clear();
    g_userList.clear();
}

// ---------------------------------------------------------------------------------------------
// Node lookups

namespace {

template <typename Pred> GROUP_INFO *FindNode(MODEL *model, Pred pred)
{
    // A given model is searched alone, without falling back to the global list.
    if (model) {
        for (GROUP_INFO *n : model->m_nodes)
            if (pred(n))
                return n;
        return nullptr;
    }
    // With no model, only g_modelList is searched in order, so a model held only by a user is not
    // seen.
    for (MODEL *m : g_modelList)
        for (GROUP_INFO *n : m->m_nodes)
            if (pred(n))
                return n;
    return nullptr;
}

} // namespace

GROUP_INFO *FindGroupNodeById(int groupID, MODEL *model)
{
    return FindNode(model, [groupID](GROUP_INFO *n) { return n->m_groupID == groupID; });
}

GROUP_INFO *FindGroupNodeByName(const QString &name, MODEL *model)
{
    return FindNode(model, [&name](GROUP_INFO *n) { return n->m_name == name; });
}

GROUP_INFO *FindGroupNodeInList(const STBLOCKGROUP *group, GROUP_INFO *node)
{
    if (!group)
        return nullptr;
    // A null node widens the search to every model; otherwise only the node's direct children are
    // checked.
    if (!node)
        return FindGroupNodeInAllModels(group);
    for (GROUP_INFO *c : node->m_children)
        if (c->m_groupID == group->m_id)
            return c;
    return nullptr;
}

GROUP_INFO *FindGroupNodeInAllModels(const STBLOCKGROUP *group)
{
    return group ? FindGroupNodeById(group->m_id, nullptr) : nullptr;
}

GROUP_INFO *FindChildGroupNodeByName(const QString &name, GROUP_INFO *node)
{
    if (!node)
        return nullptr;
    for (GROUP_INFO *c : node->m_children)
        if (c->m_name == name)
            return c;
    return nullptr;
}
