#pragma once
// Opening a workspace file: the entry that the open slot, the start-up stages, the crash
// restore and the library placement call, and the dispatcher that picks the reader by the
// file's kind (FileKind.h). A file is checked as readable before the workspace is cleared,
// so a file we cannot read leaves the workspace as it was.

#include <QString>

#include <cstdint>

class C_DATA;
class C_SPRITE;
class C_SPRITEMODEL;
struct OlderWorkspace;

// The sizes a load reports: workspace half widths and height (world units) and three
// block sizes (the current one, and the file's where the reader knows it).
struct STLOADSIZES {
    int32_t halfX = 0;
    int32_t halfY = 0;
    int32_t height = 0;
    int32_t blockRes[3] = {0, 0, 0};
};

// Results of LoadWorkspaceByKind.
enum : int {
    kOpenLoaded = 0,
    kOpenRefused = 1,       // a LEGO check refused it, or the user cancelled the save prompt
    kOpenReadFailed = -1,   // the file could not be read
    kOpenNotSupported = -2, // a text file, a damaged file, or a legacy file its reader refused
    kOpenNoReader = 4,      // a kind that no reader takes ("Not supported format !" shown)
};

// Takes a path, the sprite to give the new model (normally "Me") and the restore flag.
// Opens only files whose suffix is exactly "vxw"; refuses TempSave files unless restoring.
// After a load that changed the number of blocks (once start-up is past stage 1, and never
// while restoring) pushes a forced undo snapshot of kind 2; when the reader began on an empty
// workspace the file is the document (MarkWorkspaceSaved), else the workspace stays changed.
// Answers a new model of the sprite holding the path and the sizes, or null when nothing
// was loaded (or no sprite was given).
C_SPRITEMODEL *OpenWorkspaceFile(C_DATA *data, const QString &path, C_SPRITE *sprite, uint8_t restore);

// Takes a path; sets *kind and fills *out, and *blocksAtRead (when given) with the blocks the
// workspace held when the reader began: the older kinds count after their save question has
// cleared it. Answers one of the results above.
int LoadWorkspaceByKind(C_DATA *data, const QString &path, int *kind, STLOADSIZES *out,
                        int64_t *blocksAtRead = nullptr);

// Builders of the older kinds from a checked file (OlderKinds.h). The legacy reader makes
// one group "GROUP_%1" per stored group number; the older reader does the same for every
// number but -1, whose blocks join the ungrouped group, and switches the LEGO mode by kind.
// Both convert positions from the file's block size, drop blocks far outside the grid,
// rebuild the groups and answer 0; they answer kReadNoRoom (nothing added, message shown)
// when the pools or the group ids run out.
int ReadLegacyWorkspaceFile(C_DATA *data, STLOADSIZES *out, const QString &path, int blockRes,
                            const OlderWorkspace &file);
int ReadOlderWorkspaceFile(C_DATA *data, STLOADSIZES *out, const QString &path, int blockRes,
                           const OlderWorkspace &file);
