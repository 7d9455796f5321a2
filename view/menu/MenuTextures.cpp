#include "view/menu/MenuTextures.h"

#include "platform/AppPaths.h"
#include "view/C_VIEW.h"

#include <QFile>
#include <QFileInfo>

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

bool LoadMenuTextures(C_VIEW *view, QTextStream &in, const QString &programFolder)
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
        view->QueueTextureLoad(&g_menuTextureIds[g_menuTextureCount], name, file, key32, nullptr, -1, -1);
        ++g_menuTextureCount;
    }
    // The section must be closed by "}".
    return false;
}

bool C_VIEW::LoadMenuFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream in(&file);
    const QString folder = QFileInfo(path).absolutePath();
    if (!LoadMenuTextures(this, in, folder)) {
        return false;
    }
    // TODO: the menu items of the GL menus follow the texture section; until they are read,
    // the rest of the file is only checked for its "#END".
    while (!in.atEnd()) {
        if (in.readLine().contains("#END")) {
            return true;
        }
    }
    return false;
}
