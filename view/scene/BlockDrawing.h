#pragma once
// Block and face drawing: the faces of one block, groups block by block, LEGO studs, and the
// block drawers of the tools that show a selection cube by cube. Strip drawing of whole
// groups is in StripDrawing.cpp (C_VIEW::DrawGroups, C_VIEW::DrawGroupStrips).
//
// All of them run inside the 3DView pass (depth test, back-face culling, lights, colour
// material and normalisation on) and change only the bound texture, the current colour and
// normal; the modelview matrix is always left as found. The caller translates by the
// group's pending move offset before the group drawers.
//
// Face numbering: 0 -z, 1 -x, 2 +x, 3 +y, 4 -y, 5 +z, bit 1 << face of the cube flags.

#include <cstdint>

struct STCUBE;
class C_GROUP;

// Unit normal of each face, three floats per face.
extern const float kFaceNormals[6][3];

// ---- One block, immediate mode -------------------------------------------------------------
// The block's visible faces (flag bits 0-5) in the order -z, +z, -x, -y, +x, +y, each a
// textured quad with its normal; colour and texture are the caller's.
void DrawCubeFaces(const STCUBE &cube);
// The same, with the +z face drawn whatever its bit says (the cut surface of a LEGO layer).
void DrawCubeFacesWithTop(const STCUBE &cube);
// One face by index; a face outside 0-5 draws nothing.
void DrawCubeFace(const STCUBE &cube, int face);
// The visible faces unless the block is marked (0x40); a marked block draws each face whose
// neighbour cell in the group holds a marked block.
void DrawCubeFacesBesideMarked(const STCUBE &cube, const C_GROUP *group);

// ---- Groups block by block -----------------------------------------------------------------
// The z of the centres of the blocks in the current LEGO layer.
int LegoLayerZ();
// From the visible-cube list (with the pressed block of an arrow-key move, the LEGO layer
// cut and the newly revealed blocks).
void DrawGroupCubes(C_GROUP *group);
// Over all cubes of the group (the pen draws so).
void DrawAllGroupCubes(C_GROUP *group);

// ---- Studs ---------------------------------------------------------------------------------
// Studs on the blocks with a free top (LEGO mode only; not for a model without studs).
void DrawGroupStuds(C_GROUP *group);
// One stud of the first stud mesh on the block; colour and texture are the caller's.
void DrawStud(const STCUBE &cube);
// Studs of the group placed at point p (x, y, z - half block), LEGO mode only.
void DrawGroupStudsAt(C_GROUP *group, const double p[3]);

// ---- Selection drawers of the tools --------------------------------------------------------
void DrawGroupSelectionCubes(C_GROUP *group);   // Group tool (job 9)
void DrawCopySelectionCubes(C_GROUP *group);    // Copy tool (job 15)
void DrawPaintSelectionCubes(C_GROUP *group);   // Paint tool (job 11)
void DrawUngroupSelectionCubes(C_GROUP *group); // Ungroup tool (job 10)

// Binds a texture only when it differs from g_boundTexture, which then holds it.
void BindSceneTexture(int32_t id);
// Binds the block texture of the group ("CubeEdge" ungrouped, "CubeSurface" otherwise) and
// stores it in g_boundTexture.
void BindGroupTexture(const C_GROUP *group);
