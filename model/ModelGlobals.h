#pragma once
// The model-wide globals and the one function that brings them to life.

#include "model/Arena.h"
#include "model/C_GROUP.h"
#include "model/Pools.h"

#include <QList>

class C_DATA;
class C_SPRITE;
struct STVISICUBE;

extern C_DATA *g_pData;
extern QList<C_GROUP *> gc_groupList;
extern C_GROUP g_tempGroup;
extern STVISICUBE g_VISICUBE;
extern QList<C_SPRITE *> g_spriteList;
extern int *g_visiScratch;
extern int32_t g_visiScratchCapacity;
extern int32_t g_nofVisibleCubes;
extern int32_t g_blockRes;
extern int32_t g_halfBlockRes;
extern int32_t g_gridBounds[6];
extern int32_t g_cubeFaceCorners[72];
extern int32_t *g_cellGrid;    // 256 x 256 x 256 int32, zeroed at start
extern int32_t g_stlExtent[6]; // fitted imported triangles: x min, x max, y .., z ..
extern int32_t g_workspaceHalfX, g_workspaceHalfY, g_workspaceHeight;

// Brings the model's globals to life, in this order: the arena (megabytes x 1,000,000
// bytes; <= 0 takes DefaultArenaMegabytes()), the scratch runs of g_tempGroup, the pools
// g_CUBE, g_STRIP, g_CELL over the arena, the visible-cube table, g_cellGrid. Call it first
// in main (and once in a test process). Answers false with a message in *error when the
// arena or a table cannot be allocated; the program then cannot run.
bool InitModelGlobals(int megabytes, QString *error = nullptr);

// Frees what InitModelGlobals made (the model must be deleted first): sprites, tables,
// the arena. Called when the program ends.
void ShutdownModelGlobals();

// Whether InitModelGlobals has succeeded.
bool ModelGlobalsReady();

// The first group of gc_groupList with that id, or null.
C_GROUP *FindGroupInList(int id);
