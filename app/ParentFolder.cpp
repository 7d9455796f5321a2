/*
 * Makes sure a saved file's folder exists before writing into it.
 */
#include "app/ParentFolder.h"

#include <QDir>
#include <QFileInfo>

void MakeParentFolder(const QString &path)
{
    const QString folder = QFileInfo(path).path();
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}
