// Group lookups, ids, names, creation, selection and the id remap of a merging load.
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <QSet>
#include <cstdlib>

namespace {
// NextFreeGroupId ignores ids above this bound, and neither CreateGroup nor MapLoadedGroupId hands
// one out.
constexpr int kMaxGroupId = 32764; // ids stay below the int16 limit and 32766 ("current")

// One counter per CounterSlot slot, shared by every C_DATA.
int s_nameCounter[16] = {};
QList<int> s_mapExistingIds, s_mapOldIds, s_mapNewIds;

// Kinds -1 to 2 share slot 0, so S_GROUP, CUBE_ and BLOCK_ names draw from one counter; 13 and 15
// share slot 13; unlisted kinds such as 12 land in slot 11.
int CounterSlot(int kind)
{
    if (kind >= -1 && kind <= 2)
        return 0;
    if (kind >= 3 && kind <= 10)
        return kind;
    if (kind == 13 || kind == 15)
        return 13;
    if (kind == 14)
        return 14;
    return 11;
}

// For example, kind 0 with 7 gives S_GROUP7, and kind 13 with text Wall and 2 gives Wall_2.
QString PatternFor(int kind, const QString &text, int number)
{
    const QString n = QString::number(number);
    switch (kind) {
    case -1:
    case 0:
        return QStringLiteral("S_GROUP") + n;
    case 1:
        return QStringLiteral("CUBE_") + n;
    case 2:
        return QStringLiteral("BLOCK_") + n;
    case 3:
        return QStringLiteral("SPHERE_") + n;
    case 4:
        return QStringLiteral("CYLINDER_") + n;
    case 5:
        return QStringLiteral("PYRAMID_") + n;
    case 6:
        return QStringLiteral("CONE_") + n;
    case 7:
        return QStringLiteral("TORUS_") + n;
    case 8:
        return QStringLiteral("LINE_") + n;
    case 9:
        return QStringLiteral("PEN_") + n;
    case 10:
        return QStringLiteral("TEXT_") + n;
    case 13:
    case 15:
        return text + QLatin1Char('_') + n;
    case 14:
        return QStringLiteral("IMAGE_SPLIT") + n;
    default:
        return QStringLiteral("ERR_") + n;
    }
}

bool NameTaken(const QString &name)
{
    for (const C_GROUP *g : gc_groupList)
        if (g->m_groupName == name)
            return true;
    return false;
}
} // namespace

int &GroupNameCounter(int kind)
{
    return s_nameCounter[CounterSlot(kind)];
}

C_GROUP *C_DATA::FindGroupById(int id) const
{
    return FindGroupInList(id);
}

int C_DATA::FindGroupIdByName(const QString &name) const
{
    const C_GROUP *g = FindGroupByName(name);
    return g ? g->m_groupID : -1;
}

C_GROUP *C_DATA::FindGroupByName(const QString &name) const
{
    // Starts at index 1, so the first group of the list is never found by name, though NameTaken
    // still counts its name as taken.
    for (int i = 1; i < gc_groupList.size(); ++i)
        if (gc_groupList[i]->m_groupName == name)
            return gc_groupList[i];
    return nullptr;
}

// Returns the lowest id in 0 to kMaxGroupId that no group uses: ids 0, 1, 3 give 2 and ids 0, 1, 2
// give 3. With every id up to the bound in use it gives 32765, which CreateGroup refuses.
int C_DATA::NextFreeGroupId() const
{
    QSet<int> ids;
    for (const C_GROUP *g : gc_groupList)
        if (g->m_groupID >= 0 && g->m_groupID <= kMaxGroupId)
            ids.insert(g->m_groupID);
    for (int i = 0; i < 2 * ids.size(); ++i)
        if (!ids.contains(i))
            return i;
    return ids.size();
}

// The counter advances on every try, the returned one too: a counter of 4 with SPHERE_4 taken
// returns SPHERE_5 and leaves the counter at 6.
QString C_DATA::MakeUniqueGroupName(int kind, const QString &text)
{
    for (;;) {
        int &counter = GroupNameCounter(kind);
        const QString candidate = PatternFor(kind, text, counter);
        ++counter;
        if (!NameTaken(candidate))
            return candidate;
    }
}

QString C_DATA::MakeUniqueNameFromBase(const QString &name) const
{
    // The base is the text before the first underscore, or the whole name when it has none; even a
    // free name gets a random suffix, so Wheel becomes something like Wheel_37.
    const QStringList parts = name.split(QLatin1Char('_'));
    const QString base = parts.size() >= 2 ? parts.first() : name;
    // Ranges grow from 100 to 1000 by hundreds, then to 30000 by thousands, with 100 tries each;
    // the fallback name is returned without a NameTaken check.
    for (int range = 100; range <= 30000; range += (range < 1000 ? 100 : 1000)) {
        for (int t = 0; t < 100; ++t) {
            const QString candidate = base + QLatin1Char('_') + QString::number(std::rand() % range);
            if (!NameTaken(candidate))
                return candidate;
        }
    }
    return QStringLiteral("CANNOT_GET_UNIQUE");
}

C_GROUP *C_DATA::CreateGroup(int, const QString &name, const QString &parentName)
{
    const int id = NextFreeGroupId();
    if (id > kMaxGroupId) {
        g_modelHost->LogMessage(QStringLiteral("no free group id"));
        return nullptr;
    }
    C_GROUP *g = new C_GROUP;
    g->m_groupID = id;
    // An empty name takes a kind-12 name, ERR_ and the slot-11 counter, whose base ERR then gets a
    // random suffix.
    const QString given = name.isEmpty() ? MakeUniqueGroupName(12, QString()) : name;
    g->m_groupName = MakeUniqueNameFromBase(given);
    // The parent id is -1 when no group past index 0 has that name.
    g->m_parentID = FindGroupIdByName(parentName);
    g->m_parentName = parentName;
    gc_groupList.append(g);
    return g;
}

void C_DATA::MarkGroupDirty(int id)
{
    for (C_GROUP *g : gc_groupList)
        if (g->m_groupID == id)
            g->m_needRefresh = 1;
}

// Does nothing without a group, strip table or buffer; cubes and the pick index are not moved.
void C_DATA::TranslateGroupStrips(C_GROUP *group, const int32_t offset[3])
{
    if (!group || !group->m_stripTbl || !group->m_stripTbl->m_cubeBuffLink)
        return;
    STSTRIP *s = static_cast<STSTRIP *>(group->m_stripTbl->m_cubeBuffLink);
    for (int i = 0; i < group->m_stripTbl->m_count; ++i)
        for (auto &corner : s[i].m_corner)
            for (int a = 0; a < 3; ++a)
                corner[a] += offset[a];
}

C_GROUP *C_DATA::SelectGroup(int id, bool toggle)
{
    // During job 4 the palette dialog shows for a negative id and hides otherwise.
    if (g_modelHost->HasController()) {
        g_modelHost->SetSelectedGroupID(id);
        if (g_modelHost->CurrentJob() == 4)
            g_modelHost->ShowPaletteDialog(id < 0);
    }
    if (id < 0) {
        m_selectedGroupIDList.clear();
        return GetUngroup();
    }
    // Toggle flips the id's membership; without it, an id already in a multiple selection keeps
    // that selection, and any other id replaces it.
    if (toggle) {
        if (!m_selectedGroupIDList.removeOne(id))
            m_selectedGroupIDList.append(id);
    } else if (!m_selectedGroupIDList.contains(id)) {
        m_selectedGroupIDList.clear();
        m_selectedGroupIDList.append(id);
    }
    // An unknown id still enters the selection list, and the return is then null.
    return FindGroupById(id);
}

// Call before a load's MapLoadedGroupId calls: it forgets the last load's pairs and snapshots the
// ids present now.
void C_DATA::BeginGroupIdMapping()
{
    s_mapOldIds.clear();
    s_mapNewIds.clear();
    s_mapExistingIds.clear();
    for (const C_GROUP *g : gc_groupList)
        s_mapExistingIds.append(g->m_groupID);
}

// With ids 0 and 1 present, loaded ids 1, 5, 1 map to 2, 5, 2, and a later loaded 2 gets 3 because
// 2 is already handed out.
int C_DATA::MapLoadedGroupId(int oldId)
{
    const int at = s_mapOldIds.indexOf(oldId);
    if (at >= 0)
        return s_mapNewIds[at];
    if (oldId == -1)
        return -1;
    // Every group of one load gets its own id, free in the workspace and within the int16
    // range of the cube records.
    auto taken = [](int id) { return s_mapExistingIds.contains(id) || s_mapNewIds.contains(id); };
    int newId = -1;
    if (oldId >= 0 && oldId <= kMaxGroupId && !taken(oldId)) {
        newId = oldId;
    } else {
        for (int id = 0; id <= kMaxGroupId; ++id)
            if (!taken(id)) {
                newId = id;
                break;
            }
    }
    // The pair is kept even when no id was free (-1), so a repeated old id reuses the answer
    // instead of searching again.
    s_mapOldIds.append(oldId);
    s_mapNewIds.append(newId);
    return newId;
}
