#pragma once
// The user texts of the workspace files, each in the four languages joined by '|' in the
// order English|Korean|Chinese|Japanese (PickLanguage chooses one).

// Reading.
extern const char *const kMsgFileDamaged;
extern const char *const kMsgPartsLeftOut;     // %1 blocks, %2 pictures or thumbnails
extern const char *const kMsgBlocksLeftOut;    // %1 blocks, for files that hold no pictures
extern const char *const kMsgSomePartsLeftOut; // no count: a cut whose size is not known
extern const char *const kMsgLegoOriginalRefuses;
extern const char *const kMsgLegoMixedRefuses;
extern const char *const kMsgLegoNanoRefuses;
extern const char *const kMsgLegoBoardRefuses;
// Opening.
extern const char *const kMsgTempSaveRefused;
extern const char *const kMsgNotSupportedFormat;
extern const char *const kMsgNotSupportedVxwFormat;
extern const char *const kMsgTooManyGroups;
// Saving and undo.
extern const char *const kMsgCannotSave;
extern const char *const kMsgSnapshotNotWritten;
// Restore.
extern const char *const kMsgRestoreBrokeDown;
extern const char *const kMsgRestoreFailed;
extern const char *const kMsgRestoreSucceeded;
