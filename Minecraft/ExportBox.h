#pragma once
// The export box and the mesh buffers of one world export, and the export record that
// carries them through the stages (population, filter, parts, welding, measures, faces,
// writer). Only one export runs at a time, on the caller's thread.
//
// Cell index of box coordinate (x, y, z) = x * strideX + z * sizeY + y: Y varies fastest,
// then Z, then X. Directions are numbered 0 -X, 1 -Y, 2 -Z, 3 +X, 4 +Y, 5 +Z everywhere.
// The box has a margin of one empty cell on every side, so every neighbour of a cell of the
// solid box exists and the stages step to neighbours without bounds checks.

#include "Minecraft/ExportSettings.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>

struct BoxCell {
    int32_t partId;         // connected part (0 = not labelled yet)
    uint16_t type;          // current block type, 0 air
    uint16_t origType;      // block type as read from the world
    uint8_t neighbourFlags; // faces that show the flattened neighbour's material
    uint8_t data;           // the block's data value
};

// neighbourFlags bits by direction (-X, -Y, -Z, +X, +Y, +Z).
constexpr uint8_t kFaceFlagOfDirection[6] = {0x01, 0x20, 0x04, 0x02, 0x10, 0x08};

// The ordered, Y-clamped selection (world block coordinates).
struct BoxRegion {
    int32_t minX = 0, minY = 0, minZ = 0, maxX = 0, maxY = 0, maxZ = 0;
};

// Sizes are kept in 64 bits: an untrimmed selection may be far larger than any box the
// cells can hold; the trimmed box is checked against the cell span before it is used.
struct ExportBox {
    int64_t sizeX = 0, sizeY = 0, sizeZ = 0;
    int64_t strideX = 0;
    int64_t cellCount = 0;
    int32_t offsetX = 0, offsetY = 0, offsetZ = 0;
    int64_t neighbourStep[6] = {};
    int32_t oppositeFlag[6] = {};
    int32_t solidMin[3] = {}, solidMax[3] = {};
    int32_t paddedMin[3] = {}, paddedMax[3] = {};
    int32_t foundMin[3] = {}, foundMax[3] = {};
    BoxCell *cells = nullptr;

    int64_t Index(int64_t x, int64_t y, int64_t z) const { return x * strideX + z * sizeY + y; }
    BoxCell &At(int64_t x, int64_t y, int64_t z) const { return cells[Index(x, y, z)]; }
};

// The memory the box cells are taken from: the last quarter of the workspace arena in the
// program, a small buffer followed by a guard page in tests.
struct CellSpan {
    uint8_t *bytes = nullptr;
    int64_t size = 0;
};

struct ModelFace {
    int32_t number;
    int32_t vertex[4];
    int16_t materialType;
    uint16_t materialData;
    int16_t normalIndex;
};

constexpr int32_t FACE_BLOCK_RECORDS = 10000;
struct FaceBlock {
    ModelFace faces[FACE_BLOCK_RECORDS];
    FaceBlock *previous;
    int32_t used;
};

struct ExportModel {
    float scale = 0;
    float centre[3] = {0, 0, 0};
    float normals[6][3] = {};
    int32_t normalCount = 0;
    float (*vertices)[3] = nullptr;
    int32_t vertexCount = 0, vertexCapacity = 0;
    int32_t *cornerVertex = nullptr;
    ModelFace **faces = nullptr;
    int32_t faceCount = 0, faceCapacity = 0;
    int32_t triangleFaceCount = 0;
    int32_t bitCount = 0;
    FaceBlock *facePool = nullptr;
};

struct PartRecord {
    int32_t id;
    int32_t cellCount;
    int32_t solid;
    int32_t min[3];
    int32_t max[3];
};

// The clean-up counters the summary prints.
struct CleanupCounters {
    int32_t solidPartCount = 0, airPartCount = 0, lastPartId = 0;
    int32_t bubblesFilled = 0, partsMerged = 0, floatersRemoved = 0, floaterBlocksRemoved = 0;
    int32_t weldPasses = 0, edgesFound = 0, weldBlocksAdded = 0, tipBlocksAdded = 0;
};

// Every heap allocation of an export goes through here, so that a test can make the n-th
// allocation fail and check that nothing is left allocated afterwards.
class ExportMemory {
public:
    // Answers size bytes, or null when the allocation fails (or the test made it fail).
    void *Allocate(size_t size);
    // Frees what Allocate answered (null is allowed).
    void Release(void *p);
    // Test hook: the allocation with this number (0 the first from now) and every later
    // one fails; -1 lets all succeed.
    void FailFrom(int64_t n) { m_failFrom = n < 0 ? -1 : m_count + n; }
    int64_t LiveCount() const { return m_live; }
    int64_t AllocationCount() const { return m_count; }

private:
    int64_t m_count = 0, m_live = 0, m_failFrom = -1;
};

// One export: settings, box, mesh, part table, counters and measures, passed through every
// stage. The driver clears it at the start of every export.
struct ExportJob {
    ExportSettings *settings = nullptr;
    ExportBox box;
    ExportModel model;
    CellSpan span;
    ExportMemory *memory = nullptr;

    int32_t mapVersion = 12;
    bool extendedIds = false; // mapVersion >= 13
    float unitFactor = 1000.0f;
    int32_t highIdsMet = 0; // block types above 343 replaced by the filter
    int32_t unknownMet = 0; // blocks of type 253 read by the population

    CleanupCounters counters;
    PartRecord *parts = nullptr;
    int32_t partCapacity = 0;

    int32_t blockCount = 0;
    float modelSize[3] = {0, 0, 0};
    float blockDensity = 0;

    QString outputFolder;
    QString baseName;
    QStringList writtenFiles;
    // Told the share of the export done (0..1) now and then by the writer; may be empty.
    std::function<void(float)> progress;

    const ExportOptions &Options() const { return *settings->options; }
    int32_t Flags() const { return settings->flags; }
};

// Orders each pair of corners into min and max and clamps Y to 0..255 (the selection of an
// export); the region answered is what the first, untrimmed sizing uses.
BoxRegion OrderSelection(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2);

// Sizes the box from the region: sizes extent + 3, strideX, cellCount (all 64-bit),
// neighbourStep, oppositeFlag, offsets 1 - minimum. Changes box only (no cells).
void SetupExportBox(ExportBox &box, const BoxRegion &region);

// Takes the cells for the sized box from job.span and clears them. Answers 0, or 0x40000
// when the cells do not fit the span or the box's counts do not fit int32 (nothing taken).
int32_t TakeBoxCells(ExportJob &job);

// Allocates cornerVertex (all -1), vertices, the first FaceBlock and faces; the face
// capacity counts the empty neighbours of the solid box's blocks. Answers 0 or 0x40000
// (then everything it allocated is freed again).
int32_t AllocateMeshBuffers(ExportJob &job);

// The next record of the front FaceBlock, starting a new block when it is full; null when
// a new block cannot be had.
ModelFace *NewFace(ExportJob &job);

// Appends face to faces (growing it to capacity * 1.4 + 1 when full). Answers 0 or 0x40000.
int32_t AddFace(ExportJob &job, ModelFace *face);

// Makes room for one more vertex (growing to capacity * 1.4 + 1). Answers 0 or 0x40000.
int32_t GrowVertices(ExportJob &job);

// Frees vertices, cornerVertex, every FaceBlock and faces, and zeroes the model record.
void FreeExportModel(ExportJob &job);

// Answers capacity * 1.4 + 1 computed in double and truncated (the growth rule of every
// export buffer).
int64_t GrownCapacity(int64_t capacity);
