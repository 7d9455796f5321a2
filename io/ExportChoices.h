#pragma once
// What the export commands decide before a writer runs: the proposed file names, the English
// file-name rule, the STL name check, the figures the STL dialog starts with, the export
// scale and the DXF natural size. Plain values in, plain values out.

#include "io/DxfSliceExport.h"

#include <QString>

namespace exportchoice {

// Takes the current folder (ending in '/'), the document name and an extension ("stl",
// "obj", "fbx"); answers folder + name with every "vxw" of the joined text replaced by the
// extension (case-sensitive, folders included).
QString ProposeTarget(const QString &folder, const QString &docName, const QString &extension);

// Answers whether the file-name part of path (after its last '/') holds only characters
// U+0000..U+007F; the folders may hold anything.
bool IsEnglishFileName(const QString &path);

// Answers whether path, in lower case, contains ".stl".
bool HasStlExtension(const QString &path);

// The stud (bump) and recess values the STL dialog starts with.
struct StlDialogStart {
    double bump = 0.0;
    double hole = 0.0;
    bool storeHole = false; // the hole also becomes the current g_legoHoleSize (grids 160, 80)
};
// Takes the mode, the block edge and the current stud and recess figures (mm). LEGO mode:
// those figures. Cube mode: no stud; the recess 4.8 for grid 160 and 2.5 for grid 80 (stored),
// else the current stud diameter.
StlDialogStart StlDialogExtras(bool legoMode, int blockRes, double bumpDiameter, double holeSize);

// Takes the model's extent in world units; answers its natural size in mm (20 units a mm).
void NaturalSize(int width, int depth, int height, double mm[3]);
// Takes the chosen size in mm and the model's extent in world units; answers the scale of
// each axis (chosen / natural; 1 keeps the natural size). An axis of no extent scales by 1.
void StlScale(const double chosen[3], int width, int depth, int height, double scale[3]);

// Takes the block edge and the selection's natural size in mm (io::DxfNaturalSize); answers
// the size the DXF dialog starts with: whole millimetres (cut) from grid 20 up, as it always
// was there; exact below grid 20, where whole millimetres would be 0 or skewed.
io::DxfSize DxfDialogSize(int blockRes, const io::DxfSize &natural);

} // namespace exportchoice
