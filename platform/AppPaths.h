#pragma once
// Where the program finds its own files and keeps the user's.

#include <QString>

namespace platform {

// The user's data folder: the documents folder of the desktop + "/MOLDARIS" (not created here).
QString DocumentsFolder();

// The program folder: the folder that holds Kivo.cfg, Home.vxw and Resources/. Looked for, in
// order, in $MOLDARIS_PROGRAM_DIR, next to the executable, in ../share/moldaris of the
// executable's folder (an installed tree); the executable's folder when none holds Kivo.cfg.
QString ProgramFolder();

// The folder of the world import: the world dialog writes "kivotemp.stl" (and its summary)
// there and the main window reads it back. A folder of the user's own under the cache folder
// (~/.cache/MOLDARIS/world), made on demand and kept at 0700, since the shared temporary
// folder would let another user plant or read the file. Answers its path (no trailing '/').
QString WorldImportFolder();
// The file the world dialog writes and the import reads: WorldImportFolder() + "/kivotemp.stl".
QString WorldImportStlPath();

} // namespace platform
