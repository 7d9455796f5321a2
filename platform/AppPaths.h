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

} // namespace platform
