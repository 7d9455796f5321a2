#pragma once
// The placement and tool previews of the 3DView scene (ToolPreviews.cpp,
// RepeatScalePreview.cpp): what a tool is about to do, drawn before it is done. They change
// no model state; they write only g_previewBox, the controller's m_faceBoxCells and the
// cell-box record of C_VIEW::SelectionBoxOfCells.

#include <cstdint>

class C_GROUP;
struct STFACEBOX;
class C_VIEW;

// xmin, xmax, ymin, ymax, zmin, zmax (world units) of the face box and line previews.
extern int32_t g_previewBox[6];

// The six faces of g_previewBox with their normals, the texture repeated once per block.
void DrawFaceBox(STFACEBOX *box);
// The wire box around cells a and b (half a block outside them), and unless the drag plane is
// horizontal the circle at the saved drag point and the disc at the near corner.
void DrawCellBoxWire(const int32_t a[3], const int32_t b[3]);
// The text tool's plane (0 X, 1 Y, 2 Z) across the whole workspace.
void DrawTextPlaneAt(C_VIEW *view, int plane);
// The last m layers of the group along z, x or y (the partial copy on the negative side);
// answer the blocks of the group's first m slices.
int DrawRepeatSlicesZ(C_GROUP *group, int m);
int DrawRepeatSlicesX(C_GROUP *group, int m);
int DrawRepeatSlicesY(C_GROUP *group, int m);
