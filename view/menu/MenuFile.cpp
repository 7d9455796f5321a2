// The menu section of Kivo.cfg: one STMENUITEM per block. The texture section comes first
// (MenuTextures.cpp); the file format is described in MenuFile.h.

#include "view/menu/MenuFile.h"

#include "view/menu/MenuTables.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

// The reader's position in the stream and the first error met.
struct Reader {
    QTextStream &in;
    const MenuFileSink &sink;
    // Only the first failure's message is kept.
    QString error;

    // Always false, so a caller can write `return r.Fail(...)`.
    bool Fail(const QString &why)
    {
        if (error.isEmpty()) {
            error = why;
        }
        return false;
    }
    // The next line, trimmed; false at the end of the stream.
    bool Next(QString *line)
    {
        if (in.atEnd()) {
            return false;
        }
        *line = in.readLine().trimmed();
        return true;
    }
};

// A key line that must carry `key` with at least `count` values.
bool KeyLine(Reader &r, const QString &line, const char *key, int count, QStringList *values)
{
    QString found;
    if (!ParseMenuKeyLine(line, &found, values)) {
        return r.Fail(QString("no \"=\" in: %1").arg(line));
    }
    if (found != QLatin1String(key)) {
        return r.Fail(QString("expected %1 in: %2").arg(key, line));
    }
    // Values beyond `count` are allowed and left to the caller.
    if (values->size() < count) {
        return r.Fail(QString("%1 needs %2 values: %3").arg(key).arg(count).arg(line));
    }
    return true;
}

// The next line of a sub-entry block, which must be `key`.
bool SubKeyLine(Reader &r, const char *key, int count, QStringList *values)
{
    QString line;
    if (!r.Next(&line)) {
        return r.Fail(QString("end of file where %1 was expected").arg(key));
    }
    return KeyLine(r, line, key, count, values);
}

// A sub-entry is read in a fixed order: pickBox (4 values), slideValue (3, only for [SLIDE]),
// eventID, then eventProc. Any other next line fails the file, and the unique_ptr then frees the
// partial entry.
bool ReadSubItem(Reader &r, STMENUITEM *item, bool slide)
{
    QStringList v;
    if (!SubKeyLine(r, "pickBox", 4, &v)) {
        return false;
    }
    auto *sub = new STMENUSUBITEM;
    for (int i = 0; i < 4; ++i) {
        sub->pickBox[i] = v[i].toDouble();
    }
    // Owned by the reader until "eventProc" hands it to the item.
    std::unique_ptr<STMENUSUBITEM> holder(sub);
    if (slide) {
        if (!SubKeyLine(r, "slideValue", 3, &v)) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            sub->slideValues[i] = v[i].toDouble();
        }
    }
    if (!SubKeyLine(r, "eventID", 1, &v)) {
        return false;
    }
    sub->name = v[0];
    sub->eventId = FindMenuEventId(v[0]);
    // The values after the event name may be flags in any order; unknown words are ignored.
    for (int i = 1; i < v.size(); ++i) {
        const QString &w = v[i];
        sub->focus |= w == "FOCUS";
        sub->drag |= w == "DRAG";
        sub->release |= w == "RELEASE";
        sub->status |= w == "STATUS";
        sub->windowing |= w == "WINDOWING";
    }
    if (!SubKeyLine(r, "eventProc", 1, &v)) {
        return false;
    }
    // name ends up holding the eventProc value, overwriting the eventID one.
    sub->name = v[0];
    SetMenuHandler(sub, v[0]);
    if (!sub->handler) {
        // A click on this entry does nothing (the controller skips null handlers).
        qWarning("Kivo.cfg: %s: unknown handler \"%s\"", qPrintable(item->name), qPrintable(v[0]));
    }
    sub->owner = item;
    item->subItems.append(holder.release());
    return true;
}

// Up to four '|'-separated files, one per state 0..3 as chosen in StateTextureId. The base name is
// cut at the first dot, e.g. "a/Icon.x.png" gives "Icon". A name absent from the texture section
// gets a null slot and so the id -1. An empty part leaves that state's earlier value.
void ReadTextureFiles(Reader &r, STMENUITEM *item, const QString &value)
{
    const QStringList parts = QString(value).remove('"').split('|');
    for (int i = 0; i < parts.size() && i < 4; ++i) {
        const QString &part = parts[i];
        if (part.isEmpty()) {
            continue;
        }
        item->textureFiles[i] = part;
        const QString file = QFileInfo(part).fileName();
        const int dot = file.indexOf('.');
        const QString base = dot >= 0 ? file.left(dot) : file;
        item->textureNames[i] = base;
        const int slot = g_menuTextureNames.indexOf(base);
        item->textureIdSlots[i] = slot >= 0 && slot < kMaxMenuTextures ? &g_menuTextureIds[slot] : nullptr;
        item->textures[i] = r.sink.findTexture ? r.sink.findTexture(base) : nullptr;
    }
}

// Any line starting "baloonMsg" clears all four messages first. Only the exact key fills them,
// with quotes removed and each literal \n made a newline.
void ReadBalloon(STMENUITEM *item, const QString &key, const QStringList &values)
{
    for (QString &m : item->balloon) {
        m.clear();
    }
    if (key != "baloonMsg") {
        return;
    }
    for (int i = 0; i < values.size() && i < 4; ++i) {
        item->balloon[i] = QString(values[i]).remove('"').replace("\\n", "\n");
    }
}

bool ReadPosition(STMENUITEM *item, const QStringList &v)
{
    // The parent is found only among blocks already read, so it must come earlier in the file.
    item->parent = FindMenuItem(FindMenuItemId(v[0]));
    item->parentName = v[0];
    // An unknown kind word leaves positionKind as it was.
    if (v[1] == "fixed") {
        item->positionKind = 0;
    } else if (v[1] == "floating") {
        item->positionKind = 1;
    } else if (v[1] == "slide") {
        item->positionKind = 2;
    }
    ParseMenuAnchor(v[2], "top", "bottom", &item->vAnchor, &item->vOffset);
    ParseMenuAnchor(v[3], "left", "right", &item->hAnchor, &item->hOffset);
    return true;
}

bool ReadSize(Reader &r, STMENUITEM *item, const QStringList &v)
{
    item->texWidth = item->texHeight = 0;
    // The modes are 0 for the dimension's own word, 1 for REPEAT, 2 for STRETCH and 3 for a pixel
    // count, where a non-number gives 0.
    auto mode = [](const QString &rule, const char *own, int32_t *pixels) {
        if (rule == QLatin1String(own)) {
            return 0;
        }
        if (rule == "REPEAT") {
            return 1;
        }
        if (rule == "STRETCH") {
            return 2;
        }
        *pixels = rule.toInt();
        return 3;
    };
    item->widthMode = mode(v[0], "WD", &item->texWidth);
    item->heightMode = mode(v[1], "HT", &item->texHeight);
    if (item->widthMode == 2 && item->heightMode == 2) {
        return r.Fail(QString("%1: STRETCH in both directions").arg(item->name));
    }
    return true;
}

// One body line of a block: answers false at a format error.
bool ReadBodyLine(Reader &r, STMENUITEM *item, const QString &line)
{
    static const char *const kPrefixes[] = {"[SLIDE]",     "[PICK]",        "position",
                                            "size",        "visible",       "scaleFactor",
                                            "textureFile", "renderManager", "baloonMsg"};
    // The first prefix in table order that matches decides, so "[SLIDE]" and "[PICK]" lines are
    // never split into key and values.
    int which = -1;
    for (int i = 0; i < 9; ++i) {
        if (line.startsWith(QLatin1String(kPrefixes[i]))) {
            which = i;
            break;
        }
    }
    if (which < 0) {
        return true; // comments and blank lines may stand in a block
    }
    if (which <= 1) {
        return ReadSubItem(r, item, which == 0);
    }
    QString key;
    QStringList v;
    if (!ParseMenuKeyLine(line, &key, &v)) {
        return r.Fail(QString("no \"=\" in: %1").arg(line));
    }
    if (which == 8) {
        ReadBalloon(item, key, v);
        return true;
    }
    // A line whose key only starts with a known word, such as "sizeX", fails.
    if (key != QLatin1String(kPrefixes[which])) {
        return r.Fail(QString("unknown key in: %1").arg(line));
    }
    // The minimum value counts per prefix; the sub-item and balloon lines are checked elsewhere.
    static const int kCounts[] = {0, 0, 4, 2, 1, 1, 1, 1, 0};
    if (v.size() < kCounts[which]) {
        return r.Fail(QString("%1 needs %2 values: %3").arg(key).arg(kCounts[which]).arg(line));
    }
    switch (which) {
    case 2:
        return ReadPosition(item, v);
    case 3:
        return ReadSize(r, item, v);
    case 4:
        item->visible = v[0] == "Y" ? 1 : 0;
        return true;
    case 5:
        item->scale = v[0].toDouble();
        return true;
    case 6:
        ReadTextureFiles(r, item, v[0]);
        return true;
    case 7:
        item->renderManagerName = v[0];
        SetRenderManager(item, v[0]);
        return true;
    default:
        return true;
    }
}

// The item joins g_menuItems before its body is read, so a block that fails stays in the table.
// Duplicates are detected by id among the blocks already read.
bool ReadBlock(Reader &r, const QString &name)
{
    const int32_t id = FindMenuItemId(name);
    if (FindMenuItem(id)) {
        return r.Fail(QString("%1 is defined twice").arg(name));
    }
    auto *item = new STMENUITEM;
    item->name = name;
    item->id = id;
    g_menuItems.append(item);
    QString line;
    if (!r.Next(&line) || !line.startsWith('{')) {
        return r.Fail(QString("%1: \"{\" expected").arg(name));
    }
    while (r.Next(&line)) {
        if (line.startsWith('}')) {
            return true;
        }
        if (!ReadBodyLine(r, item, line)) {
            return false;
        }
    }
    return r.Fail(QString("%1: end of file before \"}\"").arg(name));
}

} // namespace

// The anchor is 0 for the near side and 1 for the far one, plus 2 for a pixel offset or 4 for a
// percentage. '+' is looked for before '-', and the offset is the text between the first and
// second sign. Example: "bottom - 10%" gives anchor 5 and offset -10.
void ParseMenuAnchor(const QString &value, const char *nearWord, const char *farWord, int32_t *anchor,
                     double *offset)
{
    *anchor = value.contains(QLatin1String(nearWord)) ? 0 : value.contains(QLatin1String(farWord)) ? 1 : 0;
    *offset = 0;
    QChar sign;
    if (value.contains('+')) {
        sign = '+';
    } else if (value.contains('-')) {
        sign = '-';
    } else {
        return;
    }
    QString part = value.section(sign, 1, 1);
    if (part.contains('%')) {
        part.remove('%');
        *anchor += 4;
    } else {
        *anchor += 2;
    }
    *offset = part.trimmed().toDouble();
    if (sign == '-') {
        *offset = -*offset;
    }
}

bool ReadMenuFile(QTextStream &in, const QString &programFolder, const MenuFileSink &sink, QString *error)
{
    in.setCodec("UTF-8");
    Reader r{in, sink, QString()};
    QString bad;
    // The texture section is read from the same stream, so block parsing resumes right after it.
    if (!LoadMenuTextures(in, programFolder, sink.queueTexture, &bad)) {
        if (error) {
            *error = "texture section: " + bad;
        }
        return false;
    }
    QString line;
    bool ok = false;
    while (r.Next(&line)) {
        // Outside a block only '#' lines matter, so the bodies of skipped blocks pass unread.
        if (line.isEmpty() || line.startsWith("//") || !line.startsWith('#')) {
            continue;
        }
        if (line.contains("#END")) {
            ok = true;
            break;
        }
        const QString name = QString(line).remove('#');
        if (name == "MENU_PG" || name == "MENU_MINE") {
            continue; // their body lines fall under the skip rule above
        }
        if (!ReadBlock(r, name)) {
            break;
        }
    }
    // Success needs "#END"; on failure the items read so far remain in g_menuItems.
    if (!ok) {
        if (error) {
            *error = r.error.isEmpty() ? QString("end of file before #END") : r.error;
        }
        return false;
    }
    // The id list is rebuilt in file order.
    g_menuItemIds.clear();
    for (const STMENUITEM *item : g_menuItems) {
        g_menuItemIds.append(item->id);
    }
    if (STMENUITEM *toolbox = FindMenuItem(MENU_MODELING_JOB)) {
        toolbox->visible = 0; // the start-up stages show it
    }
    return true;
}

bool ReadMenuFilePath(const QString &path, const MenuFileSink &sink, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error) {
            *error = "cannot open " + path;
        }
        return false;
    }
    QTextStream in(&file);
    // The config file's own folder is passed as the program folder to the texture section.
    return ReadMenuFile(in, QFileInfo(path).absolutePath(), sink, error);
}
