#pragma once
// Binding our workspace files to the program on a freedesktop desktop, under the user's data
// folder ($XDG_DATA_HOME, ~/.local/share by default):
//   mime/packages/moldaris.xml               type application/x-moldaris-workspace, *.vxw, *.vxd
//   applications/moldaris.desktop            starts the program with the file
//   icons/hicolor/256x256/apps/moldaris.png  the program's icon
// Files are written only when their bytes differ (through the safe writer), then the desktop's
// caches are refreshed when their tools are installed. The user's own choices (mimeapps.list)
// are never touched.

#include <QByteArray>
#include <QString>

namespace platform {

// Result codes: 0 done; 1 the MIME file, 2 the applications folder, 3 the desktop file,
// 4 the icon folder, 5 the icon file could not be made or written.
int WriteFileAssociation(const QString &dataHome, const QString &programPath, const QByteArray &iconPng);

// The user's data folder: $XDG_DATA_HOME when set and absolute, else $HOME/.local/share.
QString UserDataHome();

// The program path as one Exec argument: in double quotes, with '"', '`', '$' and '\'
// escaped by a backslash, '%' doubled; then escaped as a desktop-file string value.
QString DesktopExecArgument(const QString &path);
QByteArray MimePackageBytes();
QByteArray DesktopFileBytes(const QString &programPath);

} // namespace platform
