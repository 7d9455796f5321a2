#pragma once
// The user's documents folder tree and the sample files that ship with the program. Run at
// every start: missing folders are made and missing samples copied; a file the user already
// has is never overwritten. Failures are not reported: the start goes on with what exists.

#include <QString>

// docs/Lego and its kinds Original, Mixed, Nano and JK, each filled with the "*.vxw" files of
// program/Resources/Lego/<kind> when that folder exists.
void PrepareLegoFolders(const QString &docs, const QString &program);

// Only when program/documents exists: docs/Image, docs/Workspace and the character folders
// below it, each filled from program/documents/Moldaris/<same sub-path>.
void PrepareSampleFolders(const QString &docs, const QString &program);

// Copies every file of source whose name holds a '.' to destination, unless destination
// already has a file of that name.
void CopyMissingFiles(const QString &destination, const QString &source);

// As CopyMissingFiles, for the names that end in ".vxw" only.
void CopyMissingWorkspaceFiles(const QString &destination, const QString &source);

// An older installation's docs/Export becomes docs/export.
void RenameOldExportFolder(const QString &docs);
