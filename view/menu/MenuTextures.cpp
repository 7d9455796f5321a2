/*
 * Reads the texture section of the menu file line by line and splits each entry with
 * ParseMenuKeyLine. It hands the entry's name, full file path and colour key to the caller's
 * queue, together with a slot in g_menuTextureIds that is to receive the texture's id.
 */
#include "view/menu/MenuTextures.h"

int32_t g_menuTextureIds[kMaxMenuTextures];
QStringList g_menuTextureNames;
int32_t g_menuTextureCount = 0;
QString g_lastMenuTextureName;

bool ParseMenuKeyLine(const QString &line, QString *key, QStringList *values)
{
    QString text = line;
    const int comment = text.indexOf("//");
    if (comment >= 0) {
        text.truncate(comment);
    }
    // Only parts[1] is used, so in "A = b = c" the values come from " b " and "c" is dropped. For
    // example, TEX = "Cube", "R/c.png", "O" gives the key TEX and three values that still carry
    // their quotes.
    const QStringList parts = text.split('=');
    if (parts.size() < 2) {
        return false;
    }
    *key = parts[0].trimmed();
    values->clear();
    for (const QString &v : parts[1].trimmed().split(',')) {
        values->append(v.trimmed());
    }
    return true;
}

bool LoadMenuTextures(QTextStream &in, const QString &programFolder, const MenuTextureQueue &queue,
                      QString *badLine)
{
    for (int32_t &id : g_menuTextureIds) {
        id = -1;
    }
    g_menuTextureCount = 0;
    g_menuTextureNames.clear();

    while (!in.atEnd()) {
        if (in.readLine().contains("#TEXTURE")) {
            break;
        }
    }
    // Updated for every entry line, including skipped "PG" and over-limit entries, and published
    // only when the closing "}" is reached.
    QString lastName;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith("//") || line.startsWith('{')) {
            continue;
        }
        if (line.startsWith('}')) {
            g_lastMenuTextureName = lastName;
            return true;
        }
        QString key;
        QStringList values;
        if (!ParseMenuKeyLine(line, &key, &values) || values.size() < 3) {
            if (badLine) {
                *badLine = line;
            }
            return false;
        }
        const QString name = QString(values[0]).remove('"');
        lastName = name;
        if (name.startsWith("PG") || g_menuTextureCount >= kMaxMenuTextures) {
            continue;
        }
        const QString file = programFolder + "/" + QString(values[1]).remove('"');
        const uint32_t key32 = QString(values[2]).remove('"') == "O" ? 0xAA000000u : 0u;
        g_menuTextureNames.append(name);
        if (queue) {
            queue(&g_menuTextureIds[g_menuTextureCount], name, file, key32);
        }
        // The count advances even without a queue, so names and slots stay aligned by index.
        ++g_menuTextureCount;
    }
    if (badLine) {
        *badLine = "end of file in the texture section";
    }
    return false;
}
