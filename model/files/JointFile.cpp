/*
 * Reads a model's joint file into group nodes. ParseJointText trims every line and cuts the text
 * into entries of eleven lines, and the small line parsers fill each STJOINTENTRY while counting
 * lines that were read with defaults. ReadJointFile turns each entry into a node owned by the
 * model. Group ids go through the store's renumbering when more than one model is loaded, and a
 * library model is attached only if the store already holds it. LinkNodes then builds root, parent
 * and child links from the parent names. LoadModelCompanionFiles derives the companion paths and,
 * when the joint file cannot be read, falls back to nodes copied from the store's group records.
 */
#include "model/files/JointFile.h"

#include "model/users/BlockStore.h"
#include "model/users/Users.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace {

// Joint files hold a few hundred lines; anything far larger is not one.
constexpr qint64 kMaxJointFileBytes = 64ll * 1024 * 1024;

// Reads the text after the first "[" up to the next "[", with every "]" removed, as an unsigned
// number: "Joint [42][x]" gives 42. A missing "[", a negative value or a non-number all give 0, so
// a zero sum looks the same as a missing one.
uint32_t ParseContentSum(const QString &line)
{
    const int open = line.indexOf(QLatin1Char('['));
    if (open < 0)
        return 0;
    QString part = line.mid(open + 1);
    const int second = part.indexOf(QLatin1Char('['));
    if (second >= 0)
        part = part.left(second);
    part.remove(QLatin1Char(']'));
    bool ok = false;
    const uint32_t v = part.trimmed().toUInt(&ok);
    return ok ? v : 0;
}

// Line 3: name "[" key "=" id.
bool ParseNameLine(const QString &line, QString *name, int *groupID)
{
    const int open = line.indexOf(QLatin1Char('['));
    *name = (open < 0 ? line : line.left(open));
    name->remove(QLatin1Char(']'));
    *name = name->trimmed();
    *groupID = 0;
    if (open < 0)
        return false;
    const QString rest = line.mid(open + 1);
    const int eq = rest.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    // The id ends at a second "=" if there is one. For the rest "key=7]" this gives "7]", which
    // becomes 7 once the "]" is removed. A non-numeric id still answers true with id 0, so only a
    // missing "[" or "=" counts as malformed.
    const int next = rest.indexOf(QLatin1Char('='), eq + 1);
    QString id = next < 0 ? rest.mid(eq + 1) : rest.mid(eq + 1, next - eq - 1);
    id.remove(QLatin1Char(']'));
    bool ok = false;
    const int v = id.trimmed().toInt(&ok);
    *groupID = ok ? v : 0;
    return true;
}

// Line 4: "parent" "=" name; any other line leaves the parent empty.
bool ParseParentLine(const QString &line, QString *parent)
{
    // The parent is cleared first, so a line with another key leaves it empty yet answers true.
    // Only a line without any "=" is counted as malformed.
    parent->clear();
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (line.left(eq).trimmed() == QLatin1String("parent"))
        *parent = line.mid(eq + 1).trimmed();
    return true;
}

// Line 11: "LEGO" "=" library ":" state.
bool ParseLegoLine(const QString &line, STJOINTENTRY *e)
{
    // A line without "LEGO" anywhere, or one whose key is something else, is accepted as having no
    // LEGO line: m_hasLegoLine stays false.
    if (!line.contains(QLatin1String("LEGO")))
        return true;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (line.left(eq).trimmed() != QLatin1String("LEGO"))
        return true;
    e->m_hasLegoLine = true;
    const QString value = line.mid(eq + 1);
    const int colon = value.indexOf(QLatin1Char(':'));
    e->m_library = (colon < 0 ? value : value.left(colon)).trimmed();
    // The state must be exactly "ON" after trimming; any other text leaves the flag off.
    e->m_legoOn = colon >= 0 && value.mid(colon + 1).trimmed() == QLatin1String("ON");
    // Without a colon the whole value becomes the library name, the flag stays off, and the line
    // is counted as malformed.
    return colon >= 0;
}

} // namespace

// The key comes from the first piece and the numbers from the second; anything after a further "="
// and any number past the third are ignored. "c = 1, x, 3" gives (1, 0, 3) and answers true, while
// "c = 1,2" gives (1, 2, 0) and answers false.
bool ReadJointVector(const QString &line, QString *key, double v[3])
{
    v[0] = v[1] = v[2] = 0;
    const QStringList halves = line.trimmed().split(QLatin1Char('='));
    *key = halves.value(0).trimmed();
    if (halves.size() < 2)
        return false;
    const QStringList numbers = halves[1].trimmed().split(QLatin1Char(','));
    for (int i = 0; i < 3 && i < numbers.size(); ++i) {
        bool ok = false;
        const double d = numbers[i].trimmed().toDouble(&ok);
        v[i] = ok ? d : 0.0;
    }
    return numbers.size() >= 3;
}

JointFileContent ParseJointText(const QByteArray &utf8)
{
    JointFileContent out;
    // Trimming every line here also removes a CR left before each LF, so both line ends parse the
    // same way.
    const QStringList raw = QString::fromUtf8(utf8).split(QLatin1Char('\n'));
    QStringList lines;
    lines.reserve(raw.size());
    for (const QString &l : raw)
        lines.append(l.trimmed());

    int i = 0;
    while (i < lines.size()) {
        const QString &first = lines[i];
        // An entry starts at any line that contains "Joint" and is not a "//" comment. The eleven
        // lines inside an entry are skipped as a block and never tested for "Joint".
        if (!first.contains(QLatin1String("Joint")) || first.startsWith(QLatin1String("//"))) {
            ++i;
            continue;
        }
        // An entry needs lines i to i + 10. In a 20-line text, a header at index 12 needs index
        // 22, so that entry is dropped. The loop then stops, so at most one drop is ever counted.
        if (i + 11 > lines.size()) {
            ++out.m_droppedEntries;
            break;
        }
        STJOINTENTRY e;
        e.m_contentSum = ParseContentSum(first);
        int bad = 0;
        // Line i + 1 is never read.
        bad += ParseNameLine(lines[i + 2], &e.m_name, &e.m_groupID) ? 0 : 1;
        bad += ParseParentLine(lines[i + 3], &e.m_parentName) ? 0 : 1;
        for (int k = 0; k < 6; ++k) {
            QString key;
            bad += ReadJointVector(lines[i + 4 + k], &key, e.m_vector[k]) ? 0 : 1;
        }
        bad += ParseLegoLine(lines[i + 10], &e) ? 0 : 1;
        // Up to nine lines per entry can be counted: the name line, the parent line, six vectors
        // and the LEGO line.
        out.m_malformedLines += bad;
        out.m_entries.append(e);
        i += 11;
    }
    return out;
}

namespace {

// Maps an id by its position in the old list to the same position in the new list. With old [5, 9]
// and new [12, 13], 9 becomes 13. An id whose position has no new value keeps its value.
int RenumberedId(int id, const STBLOCKSTORE &store)
{
    const int pos = store.m_renumberOld.indexOf(id);
    if (pos < 0 || pos >= store.m_renumberNew.size())
        return id; // not renumbered by the last load: the id stands
    return store.m_renumberNew[pos];
}

// The first pass resets the links, sends "NULL" to the root list and looks up every other
// non-empty parent by name. A node with an empty parent name gets no parent and is not added as a
// root.
void LinkNodes(MODEL *model)
{
    for (GROUP_INFO *n : model->m_nodes) {
        n->m_children.clear();
        n->m_parent = nullptr;
        if (n->m_parentName == QLatin1String("NULL"))
            model->m_rootNodes.append(n);
        else if (!n->m_parentName.isEmpty())
            n->m_parent = FindGroupNodeByName(n->m_parentName, model);
    }
    // A file may name a node as its own ancestor; the tree must stay a tree, so such a chain
    // is cut at the node and the node becomes a root.
    const int limit = model->m_nodes.size();
    // The walk up is bounded by the node count plus one step, so a loop that does not pass through
    // n still ends. With a → b → a, a's walk comes back to a, so a is cut and made a root. b's
    // walk then stops at a, and b stays a child of a.
    for (GROUP_INFO *n : model->m_nodes) {
        GROUP_INFO *p = n->m_parent;
        for (int steps = 0; p && steps <= limit; ++steps) {
            if (p == n) {
                n->m_parent = nullptr;
                model->m_rootNodes.append(n);
                break;
            }
            p = p->m_parent;
        }
    }
    // Children are collected only after the cycles are cut, so each children list matches the
    // final parents.
    for (GROUP_INFO *n : model->m_nodes)
        if (n->m_parent)
            n->m_parent->m_children.append(n);
}

} // namespace

// Every failure returns the same "ER" message with the path.
QString ReadJointFile(const QString &path, MODEL *model, STBLOCKSTORE &store)
{
    const QString missing = QStringLiteral("ER: %1 파일이 없습니다. ").arg(path);
    QFile file(path);
    if (!model || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return missing;
    // The size is checked before anything is read.
    if (file.size() > kMaxJointFileBytes)
        return missing;
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return missing;
    const JointFileContent content = ParseJointText(text);

    // The nodes are cleared only after the text has been read, so a failed read leaves the model
    // as it was.
    model->ClearNodes();
    const bool renumber = g_modelList.size() > 1;
    for (const STJOINTENTRY &e : content.m_entries) {
        GROUP_INFO *n = new GROUP_INFO;
        n->m_contentSum = e.m_contentSum;
        n->m_groupID = renumber ? RenumberedId(e.m_groupID, store) : e.m_groupID;
        n->m_name = e.m_name;
        n->m_parentName = e.m_parentName;
        n->m_model = model;
        n->m_modelName = model->m_fileBaseName;
        for (int k = 0; k < 6; ++k)
            for (int a = 0; a < 3; ++a)
                n->JointVector(k)[a] = e.m_vector[k][a];
        // Without a LEGO line, m_lego and the library fields keep the node's defaults.
        if (e.m_hasLegoLine) {
            n->m_lego = e.m_legoOn ? 1 : 0;
            if (e.m_library != QLatin1String("--null--")) {
                // A library model the view has not loaded is not attached: the node then has
                // no library model, and its flag says so.
                MY_MODEL *lib = store.FindLoadedFileByBaseName(e.m_library);
                if (lib) {
                    n->m_hasLibraryModel = 1;
                    n->m_libraryModel = lib;
                    // The use count is raised once per node, so two nodes sharing a library raise
                    // it twice.
                    store.IncrementMDLUseCount(lib);
                    lib->m_inUse = 1;
                }
            }
        }
        model->m_nodes.append(n);
    }
    LinkNodes(model);
    // The refresh callback is optional.
    if (store.m_refreshTree)
        store.m_refreshTree();
    return QStringLiteral("Ok :");
}

int LoadModelCompanionFiles(const QString &workspacePath, MODEL *model, STBLOCKSTORE &store)
{
    if (!model)
        return 0;
    QString p = workspacePath;
    // replace changes every ".vxw" in the path, not only the suffix.
    model->m_jointFile = QString(p).replace(QLatin1String(".vxw"), QLatin1String(".jnt"));
    model->m_codingFile = QString(p).replace(QLatin1String(".vxw"), QLatin1String(".cdb"));
    model->m_cFile = QString(p).replace(QLatin1String(".vxw"), QLatin1String(".c"));
    model->m_cppFile = QString(p).replace(QLatin1String(".vxw"), QLatin1String(".cpp"));
    const QString result = ReadJointFile(model->m_jointFile, model, store);
    // Failure is recognised by the "ER" prefix; the success answer "Ok :" does not contain it.
    if (result.contains(QLatin1String("ER"))) {
        // Each group record of the store is copied as a node with kind -1 and an empty string.
        for (STBLOCKGROUP *g : store.m_groups)
            store.CopyGroupNode(g, -1, QString());
        model->m_jointFile.clear();
    }
    // The coding blocks (".cdb"), the C and C++ sources and the coding view's camera and model
    // switch belong to the coding panel, and the program has no coding panel: nothing more is
    // read or changed.
    return 0;
}
