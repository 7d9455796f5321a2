#pragma once
// Saving and loading the workspace as a VXW file (byte layout: VxwFormat.h). A file is read
// whole and checked before anything of the workspace changes, so a damaged file leaves the
// workspace as it was; a save writes "__unique__.tmp" beside the target and renames it over
// the target only after a checked close, so a failed save keeps the old file.
//
// Messages go through g_modelHost (ModelHost.h); the main window, renderer and controller
// hooks through g_fileHost (FileHost.h).

#include <QString>

#include <cstdint>

class C_DATA;
class C_GROUP;
class QByteArray;
class QImage;
namespace platform {
class SafeFileWriter;
}
namespace vxw {
class ByteSource;
struct RecordRules;
} // namespace vxw

// Results of ReadWorkspaceFile.
enum : int {
    kReadLoaded = 0,
    kReadNotOpened = -1,
    kReadRefusedLego = 1, // the LEGO check refused it (message shown)
    kReadDamaged = -2,    // the file's structure is broken (message shown, nothing loaded)
    kReadNoRoom = -3,     // the pools or the group ids ran out (message shown, nothing loaded)
};

enum class SaveResult {
    Saved,   // the target holds the new file
    Pending, // thumbnail route: the file is written when the capture hands the picture over
    Nothing, // nothing to save (no cube, no selected group); no file touched
    Failed,  // nothing replaced; the old target is intact
};

// Takes the target path and the form (direct 1: header and group chunks at once; 0: the
// thumbnail route, completed by WriteWorkspaceWithThumbnail). Remembers the target; saves
// nothing when the workspace holds no cube. Answers what happened.
SaveResult SaveWorkspaceFile(C_DATA *data, const QString &target, uint8_t direct);
// The same for the selected group alone (the controller's selected group id).
SaveResult SaveSelectedGroups(C_DATA *data, const QString &target, uint8_t direct);

// Second step of the thumbnail route: takes the captured square picture (rows bottom-up,
// 32-bit B, G, R, A) and writes the pending file with its 128 x 128 thumbnail, the
// background picture and the group chunks (the whole workspace, or the one group of a
// selected-group save) as they are now, under a header made now for those groups. A
// whole-workspace save is marked saved on success (MarkWorkspaceSaved); either way tells
// g_fileHost->SaveFinished and answers whether the file was written. Without a pending save
// it does nothing and answers false.
bool WriteWorkspaceWithThumbnail(C_DATA *data, const QString &ignored, const QImage &picture);
// Drops a pending thumbnail-route save (the capture was cancelled); no file is touched.
void CancelPendingSave();
bool HasPendingSave();
// The target path that the last save remembered.
QString RememberedSaveTarget();

// Writes the whole workspace in the direct form to path, also when it holds no cube (a
// header-only file: the undo snapshot of an empty workspace). Answers false on any failure
// (the file at path is then untouched). Remembers nothing.
bool WriteSnapshotFile(C_DATA *data, const QString &path);
// Answers whether the file at path holds exactly what WriteSnapshotFile would write now (the
// header's count of records in use aside): true means the workspace has not changed since
// that snapshot. Reads the file a piece at a time; changes nothing.
bool SnapshotFileMatches(C_DATA *data, const QString &path);

// Writes, when *picturePending is set and a background picture is set, the picture chunk
// (clearing the byte), then the group's chunk. Answers "Ok;" (no cubes, nothing written),
// "Ok:" (written) or "ER: Write failed" (the writer failed). Names longer than a field takes
// are cut at a character boundary.
QString WriteGroupChunk(platform::SafeFileWriter &file, C_GROUP *group, uint8_t *picturePending);
// Writes the picture chunk of the background picture file; false when its suffix is not
// .bmp, .jpg/.jpeg or .png, or it cannot be read, or the write failed.
bool WriteImageChunk(platform::SafeFileWriter &file);

// Takes a path and the as-new flag (1: every chunk becomes a new group). Adds the file's
// groups to the workspace and rebuilds them; answers kReadLoaded or one of the failures
// above, after which the workspace is as it was.
int ReadWorkspaceFile(C_DATA *data, const QString &path, uint8_t asNew);
// The same for a file already in memory (path names the groups' file).
int ReadWorkspaceBytes(C_DATA *data, const QByteArray &bytes, const QString &path, uint8_t asNew);
// The same from any source. The structure is checked first; the cube records are then read
// once, straight into the pool.
int ReadWorkspaceSource(C_DATA *data, vxw::ByteSource &source, const QString &path, uint8_t asNew);
// How records of a file made at fileBlockRes come into this workspace: converted to
// g_blockRes, a centre beyond four workspaces (at least 1,000 units) from the centre dropped.
vxw::RecordRules RulesFor(int32_t fileBlockRes);

// The library's thumbnail: takes a path and a buffer of at least 262,144 bytes. When the
// file's first chunk is a 128 x 128 thumbnail its 65,536 bytes are put into the buffer
// bottom row first and true is answered; otherwise the buffer holds the default picture
// (Resources/KivoModel.bmp of the program folder, 256 x 256; zeros when missing) and false.
bool ReadWorkspaceThumbnail(const QString &path, unsigned char *pixels);
