#pragma once
// The main window's export commands ("SaveSTL", "SaveOBJ", "SaveFBX", "SaveDXF"): they ask
// for sizes and targets, check the chosen names, run the writers and tell the user about
// every failure. Everything is reported to the user; nothing is answered.

class Kivo3D;

// STL: the size dialog, the save question, the ".stl" check, then the cube or brick export
// of the whole workspace. The workspace is left exactly as it was.
void ExportSTLSlot(Kivo3D *window);
// OBJ with its MTL and pages, and FBX: the save question, the English file-name rule, then
// the writer (whatever filter or extension was chosen).
void ExportOBJSlot(Kivo3D *window);
void ExportFBXSlot(Kivo3D *window);
// DXF outlines of the selected groups: the size dialog, the folder question, the writer.
void SaveDXFSlot(Kivo3D *window);
