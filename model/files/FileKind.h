#pragma once
// Small file services shared by the readers of our own workspace formats: the workspace
// file kind told from the magic word, reading a piece of a file or a whole file, the UTF-16
// path buffer of the file and shell calls, and the TempSave clean-up step.

#include <QString>

#include <cstdint>

// Workspace file kinds (the value of GetVXWFileKind).
enum : int {
    kFileKindNone = -1,       // not a workspace file, or unreadable
    kFileKindLegacy = 0,      // first word exactly 0x5555AAAA
    kFileKindLegacyOther = 1, // 0x5555 with any other low half
    kFileKindOlder = 2,       // 0x55AA: older scrambled file, no mode
    kFileKindOlderCube = 3,   // 0x55A0: older scrambled file of cube mode
    kFileKindNano = 4,        // 0x55A1: LEGO Nano (VXW magic 0x55A11234)
    kFileKindOriginal = 5,    // 0x55A2: LEGO Original (VXW magic 0x55A21234)
    kFileKindMixed = 6,       // 0x55A3: LEGO Mixed (VXW magic 0x55A31234)
    kFileKindOlderCustom = 7, // 0x55A4: older scrambled file of the custom LEGO kind
    kFileKindCube = 9,        // 0x55A6: cube workspace (VXW magic 0x55A61234)
    kFileKindBoard = 10,      // 0x55A5: board workspace (VXW magic 0x55A51234)
};

// Takes the first 32-bit word of a file (little-endian) and answers its kind by the table
// above; changes nothing.
int FileKindFromMagic(uint32_t firstWord);

// Takes a path; opens the file, reads its first four bytes (missing bytes read 0xAA) and
// answers FileKindFromMagic of them: -1 for a missing, unreadable or too short file.
int GetVXWFileKind(const QString &path);

// Takes a path, a buffer of at least length bytes, a length and an offset. When the file
// opens, sets the first length bytes of the buffer to 0xAA and reads up to length bytes
// from offset into it (bytes the file does not supply stay 0xAA); when it does not open,
// the buffer is not touched. Answers nothing.
void ReadFileBytesAt(const QString &path, void *buffer, int length, int64_t offset);

// Takes a path and two outputs. Reads the whole file into a buffer allocated with malloc
// (the caller frees it with free) and answers true with the buffer and its length; an
// empty file answers true with a non-null buffer and length 0. Answers false, with no
// buffer left allocated and the outputs set to null and 0, when the file cannot be
// opened or read whole, or is 2 GiB or larger (lengths are 32-bit).
bool ReadWholeFile(const QString &path, char **buffer, int32_t *length);

// Takes a path; answers a zero-terminated UTF-16 copy held in one static buffer of 1,024
// units that the next call overwrites. A path of more than 1,023 units answers an empty
// text, so that a call made with it fails instead of reaching a shortened path.
const char16_t *ToWideCharPath(const QString &path);

// The clean-up step run on the TempSave folder before Current.cfg and the "_Closed_"
// marker are written and before Current.cfg is read. It removes nothing: the snapshots
// must stay for undo, redo and the crash restore, and the first undo push of the next run
// empties the folder.
void ClearTempSaveFolder();
