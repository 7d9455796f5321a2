#pragma once
// Who and what the coding side drives: users (the local "Me" and one per LAN peer), each
// user's movable models, and each model's group nodes arranged as a tree with joint
// parameters. Users and models are made with new and live for the whole run; nodes belong to
// their model's node list.
//
// The coding blocks of users and models belong to the coding panel, and the program has no
// coding panel: the records keep a pointer for them that stays null, and the choice-list
// fills do nothing.

#include "model/users/CommandRing.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class CODING_BLOCK;
class QTreeWidgetItem;
struct MY_MODEL;
struct STBLOCKGROUP;
class STBLOCKSTORE;
class MODEL;
class C_USER;

// A model's position and heading as a 4 x 4 matrix, column-major, built by right
// multiplication in the order of the equivalent GL calls.
struct STMODELTRANSFORM {
    double m[16];
    STMODELTRANSFORM() { LoadIdentity(); }
    void LoadIdentity();
    void Translate(double x, double y, double z);
    // Turns by degrees about the z axis.
    void RotateZ(double degrees);
    // Applies the matrix to a point.
    void Apply(const double in[3], double out[3]) const;
};

// One node of a model's group tree.
struct GROUP_INFO {
    uint32_t m_contentSum = 0;
    int32_t m_groupID = 0;
    int m_kind = -1; // primitive kind 0 .. 10, 16 for a copy, -1 none
    QString m_modelName;
    QString m_name;
    QString m_parentName; // "NULL" in a joint file means a root
    QString m_spareName[2];
    uint8_t m_lego = 0;
    QTreeWidgetItem *m_treeItem = nullptr; // set by the main window's group tree
    uint8_t m_hasLibraryModel = 0;
    MODEL *m_model = nullptr;
    GROUP_INFO *m_parent = nullptr;
    QList<GROUP_INFO *> m_children;
    MY_MODEL *m_libraryModel = nullptr;
    // centre, centre minimum, centre maximum, angles, angle minimum, angle maximum
    double m_center[3] = {0, 0, 0};
    double m_centerMin[3] = {0, 0, 0};
    double m_centerMax[3] = {0, 0, 0};
    double m_angle[3] = {0, 0, 0};
    double m_angleMin[3] = {0, 0, 0};
    double m_angleMax[3] = {0, 0, 0};
    double m_position[3] = {0, 0, 0};
    double m_groupVector[3] = {0, 0, 0};

    GROUP_INFO() = default;
    // The six joint vectors in file order (0 centre .. 5 angle maximum).
    double *JointVector(int index);
};

class MODEL {
public:
    // Appends itself to the owner's model list (not to g_modelList: the creator does that).
    // The root node's centre range is the workspace (g_workspaceHalfX, g_workspaceHalfY,
    // g_workspaceHeight).
    explicit MODEL(C_USER *owner);
    ~MODEL();
    MODEL(const MODEL &) = delete;
    MODEL &operator=(const MODEL &) = delete;

    // The program has no coding panel: the command is kept in the model's ring, from which
    // nothing takes it. Answers true.
    bool PostCommand(const QString &text);
    // Bounds from the group records of the nodes (store), then the transform from position and
    // heading, then the four floor corners. An empty node list leaves the bounds as they were.
    void UpdateBounds(const STBLOCKSTORE &store);
    // Empties the node list and the root list and frees the nodes.
    void ClearNodes();
    // The C and C++ sources (".c", ".cpp" beside the workspace file) belong to the coding
    // panel, which the program does not have: these do nothing and the source lines stay as
    // they are.
    void LoadCSource() {}
    void SaveCSource() {}
    void SaveCppSource() {}

    C_USER *m_owner = nullptr;
    STMODELTRANSFORM m_transform;
    STCMDRING m_ring;
    GROUP_INFO m_rootNode;
    QString m_name;
    QString m_jointFile, m_codingFile, m_cFile, m_cppFile;
    QString m_fileBaseName;
    CODING_BLOCK *m_codingBlock = nullptr; // stays null: the program has no coding panel
    QStringList m_cSource, m_cppSource;
    QList<GROUP_INFO *> m_nodes;     // owned
    QList<GROUP_INFO *> m_rootNodes; // nodes without a parent
    double m_startPos[3] = {0, 0, 0};
    double m_startHeading = 0;
    double m_position[3] = {0, 0, 0};
    double m_heading = 0;
    double m_bounds[6] = {0, 0, 0, 0, 0, 0}; // x min, x max, y min, y max, z min, z max
    double m_corner[4][3] = {};
};

class C_USER {
public:
    C_USER(STBLOCKSTORE *view, const QString &name);
    C_USER(const C_USER &) = delete;
    C_USER &operator=(const C_USER &) = delete;

    // The current model; else the first model, made current; else, for "Me" only, a new model
    // named after the workspace file's base name (view's current workspace file), added to
    // g_modelList and made the view's current model. Another user without models gets null and
    // nothing is created.
    MODEL *GetOrCreateCurrentModel();
    // The user's first model with that file base name, or null.
    MODEL *FindModelByName(const QString &baseName) const;
    // Keeps the command in the user's ring. Answers true.
    bool PostCommand(const QString &text);
    void *GetTargetRecord() const { return m_codingTarget; }
    // Refill the coding blocks' choice lists; nothing to fill: the program has no coding panel.
    void FillModelKindLists();
    void FillUserLists();

    QString m_name;
    uint32_t m_colour = 0xFFD6AB74u;
    STBLOCKSTORE *m_view = nullptr; // the view-side state the user belongs to
    QString m_currentModelName;
    STCMDRING m_ring;
    CODING_BLOCK *m_codingBlock = nullptr; // stays null: the program has no coding panel
    QList<MODEL *> m_models;
    MODEL *m_currentModel = nullptr;
    void *m_codingTarget = nullptr;
};

extern QList<C_USER *> g_userList;
extern QList<MODEL *> g_modelList;

// Adds a user of that name unless one exists. Answers false (nothing changed) when it does.
bool AddUser(const QString &name, STBLOCKSTORE *view);
// First user with that name (case-sensitive), or null.
C_USER *FindUserByName(const QString &name);
// First model of g_modelList with that file base name, or null.
MODEL *FindModelByName(const QString &baseName);
// Frees every user and model and empties both lists (the program never does this during a
// run; tests start from a clean slate with it).
void ClearUsersAndModels();

// Node lookups; every search answers the first match in list order, or null. With a null
// model the node lists of all models of g_modelList are searched in order.
GROUP_INFO *FindGroupNodeById(int groupID, MODEL *model);
GROUP_INFO *FindGroupNodeByName(const QString &name, MODEL *model);
// First child of node whose group id is the record's; with a null node, all models' nodes.
GROUP_INFO *FindGroupNodeInList(const STBLOCKGROUP *group, GROUP_INFO *node);
GROUP_INFO *FindGroupNodeInAllModels(const STBLOCKGROUP *group);
GROUP_INFO *FindChildGroupNodeByName(const QString &name, GROUP_INFO *node);
