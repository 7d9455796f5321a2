#pragma once
// The texts of the export commands, each with its four language forms joined by '|' in the
// order English|Korean|Chinese|Japanese (PickLanguage, model/ModelHost.h, chooses one). The
// writers' own texts (a file not written, no memory, "Workspace size error!") are in
// io/ExportResult.h.

// The save dialog's caption and filters, and the DXF folder question (English only).
extern const char *const kExportCaption;    // "Export File"
extern const char *const kStlFilter;        // "STL Files (*.stl)"
extern const char *const kObjFbxFilter;     // STL, OBJ and FBX entries
extern const char *const kObjFilterEntry;   // selected first for OBJ
extern const char *const kFbxFilterEntry;   // selected first for FBX
extern const char *const kDxfFolderCaption; // "Select DXF Folder"

extern const char *const kMsgStlExtension;       // the chosen STL name lacks ".stl"
extern const char *const kMsgEnglishFileName;    // an OBJ or FBX name outside ASCII
extern const char *const kMsgDxfNothingSelected; // DXF without a selected group
extern const char *const kMsgExportNoSnapshot;   // the export's undo snapshot could not be written
extern const char *const kMsgExportNoMerge;      // the groups could not be joined for the export
extern const char *const kMsgExportTooLarge;     // more faces than an STL file can hold
