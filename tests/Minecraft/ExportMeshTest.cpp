// The export box sizing, its cells from the span, the mesh buffers, faces and orientation.

#include "ExportFixture.h"
#include "Minecraft/BlockTypeTable.h"
#include "Minecraft/ExportStages.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Measures, scale and faces of the fixture's box for the selection equal to its extent.
int32_t MakeFaces(BoxFixture &f)
{
    // Follows the stage order of measure, allocate, then faces.
    ExportJob &j = f.job;
    EXPECT_EQ(MeasureModel(j), 0);
    EXPECT_EQ(AllocateMeshBuffers(j), 0);
    const BoxRegion sel{
        0, 0, 0, int32_t(j.box.sizeX - 3), int32_t(j.box.sizeY - 3), int32_t(j.box.sizeZ - 3)};
    return GenerateFaces(j, sel, sel);
}

} // namespace

TEST(ExportBox, SetupSizesOffsetsAndSteps)
{
    ExportBox box;
    SetupExportBox(box, OrderSelection(10, 64, 20, 10, 64, 20));
    EXPECT_EQ(box.sizeX, 3);
    EXPECT_EQ(box.sizeY, 3);
    EXPECT_EQ(box.sizeZ, 3);
    EXPECT_EQ(box.cellCount, 27);
    // The offset maps a world coordinate to box coordinates: 10 - 9 = 1, the first cell inside the
    // margin.
    EXPECT_EQ(box.offsetX, -9);
    EXPECT_EQ(box.offsetY, -63);
    EXPECT_EQ(box.offsetZ, -19);
    // The steps below give index = x*9 + z*3 + y, so box cell (1, 1, 1) is 9 + 3 + 1 = 13.
    EXPECT_EQ(box.Index(10 + box.offsetX, 64 + box.offsetY, 20 + box.offsetZ), 13); // the middle cell
    const int64_t steps[6] = {-9, -1, -3, 9, 1, 3};
    // Directions 0..2 are -X, -Y and -Z, and 3..5 are +X, +Y and +Z. Each entry is the flag bit of
    // the reverse direction, which gives -X 1, +X 2, -Z 4, +Z 8, +Y 16 and -Y 32.
    const int32_t opposite[6] = {2, 16, 8, 1, 32, 4};
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(box.neighbourStep[d], steps[d]);
        EXPECT_EQ(box.oppositeFlag[d], opposite[d]);
    }
}

TEST(ExportBox, SelectionIsOrderedAndYClamped)
{
    struct Case {
        int y1, y2, minY, maxY;
    } cases[] = {{300, -5, 0, 255}, {70, 60, 60, 70}, {-10, -1, 0, 0}, {256, 999, 255, 255}};
    for (const Case &c : cases) {
        const BoxRegion r = OrderSelection(5, c.y1, 7, -5, c.y2, -7);
        EXPECT_EQ(r.minX, -5);
        EXPECT_EQ(r.maxX, 5);
        EXPECT_EQ(r.minZ, -7);
        EXPECT_EQ(r.maxZ, 7);
        EXPECT_EQ(r.minY, c.minY) << c.y1 << " " << c.y2;
        EXPECT_EQ(r.maxY, c.maxY);
    }
    // The untrimmed sizing of a huge selection only computes: 64 bits, no overflow.
    ExportBox box;
    SetupExportBox(box, OrderSelection(INT32_MIN, 0, INT32_MIN, INT32_MAX, 255, INT32_MAX));
    // INT32_MIN..INT32_MAX is 2^32 cells, UINT32_MAX + 1, and the two margin cells make it
    // UINT32_MAX + 3.
    EXPECT_EQ(box.sizeX, int64_t(UINT32_MAX) + 3);
    EXPECT_GT(box.cellCount, int64_t(INT32_MAX));
}

TEST(ExportBox, CellsMustFitTheSpanAndInt32)
{
    ExportMemory memory;
    ExportSettings settings;
    ExportJob job;
    job.settings = &settings;
    job.memory = &memory;
    // A single cell needs 3^3 = 27 span cells and a 2 x 2 x 2 region needs 4^3 = 64. A 2 x 3 x 2
    // region needs 4*5*4 = 80, which is more than a 64-cell span.
    struct Case {
        int64_t spanCells;
        BoxRegion region;
        int32_t result;
    } cases[] = {
        {27, {0, 0, 0, 0, 0, 0}, 0},
        {26, {0, 0, 0, 0, 0, 0}, EXPORT_OUT_OF_MEMORY},
        {64, {0, 0, 0, 1, 1, 1}, 0},
        {64, {0, 0, 0, 1, 2, 1}, EXPORT_OUT_OF_MEMORY},
        // Counts past int32 are refused before the span is even looked at.
        {64, {0, 0, 0, 2000000, 255, 2000000}, EXPORT_OUT_OF_MEMORY},
        {64, {INT32_MIN, 0, 0, INT32_MAX, 0, 0}, EXPORT_OUT_OF_MEMORY},
    };
    for (const Case &c : cases) {
        GuardedBuffer buffer(c.spanCells * int64_t(sizeof(BoxCell)));
        const CellSpan span = buffer.Span();
        // The pattern shows whether the taken cells are zeroed and whether a refused span is left
        // untouched.
        std::fill(span.bytes, span.bytes + span.size, uint8_t(0xAB));
        job.span = span;
        SetupExportBox(job.box, c.region);
        EXPECT_EQ(TakeBoxCells(job), c.result) << c.spanCells;
        if (c.result == 0) {
            // The cells start at the span's first byte, so the box ends right at the guard page.
            ASSERT_EQ(job.box.cells, reinterpret_cast<BoxCell *>(span.bytes));
            for (int64_t i = 0; i < job.box.cellCount; ++i)
                EXPECT_EQ(job.box.cells[i].type | job.box.cells[i].partId | job.box.cells[i].data, 0);
        } else {
            EXPECT_EQ(job.box.cells, nullptr);
            EXPECT_EQ(span.bytes[0], 0xAB); // nothing written
        }
    }
}

TEST(ExportMesh, SharedVerticesAndFaceCounts)
{
    struct Case {
        std::vector<std::vector<std::string>> layers;
        int faces, vertices;
    } cases[] = {
        {{{"#"}}, 6, 8},
        {{{"##"}}, 10, 12},
        {{{"#"}, {"#"}}, 10, 12},
        {{{"#."}, {".#"}}, 12, 14}, // touching along an edge: two vertices shared
    };
    for (const Case &c : cases) {
        BoxFixture f(c.layers);
        EXPECT_EQ(MakeFaces(f), 0);
        EXPECT_EQ(f.job.model.faceCount, c.faces);
        EXPECT_EQ(f.job.model.vertexCount, c.vertices);
    }
}

TEST(ExportMesh, OneBlockFacesInDirectionOrderWithCornerOrder)
{
    BoxFixture f(Layers{{"#"}});
    ASSERT_EQ(MakeFaces(f), 0);
    const ExportModel &m = f.job.model;
    ASSERT_EQ(m.faceCount, 6);
    for (int d = 0; d < 6; ++d) {
        // With a single block, faces[d] is the one face in direction d, in direction order.
        const ModelFace &face = *m.faces[d];
        EXPECT_EQ(face.number, d);
        EXPECT_EQ(face.normalIndex, d);
        EXPECT_EQ(face.materialType, 1);
        // Corners run counter-clockwise seen from outside: (B - A) x (C - A) along the normal.
        const float *A = m.vertices[face.vertex[0]], *B = m.vertices[face.vertex[1]],
                    *C = m.vertices[face.vertex[2]];
        const float u[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]},
                    v[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
        const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        for (int a = 0; a < 3; ++a)
            EXPECT_FLOAT_EQ(n[a] / (1.5f * 1.5f), m.normals[d][a]) << d;
    }
}

TEST(ExportMesh, SingleBlockAtWorldPointSpansFromTheSelectionCorner)
{
    BoxFixture f(Layers{{"#"}});
    ExportJob &j = f.job;
    const BoxRegion sel{10, 64, 20, 10, 64, 20};
    // A single world point again gives sizes of 3, so the cells already taken still fit and only
    // the offsets change.
    SetupExportBox(j.box, sel); // same sizes; offsets of the world point
    ASSERT_EQ(MeasureModel(j), 0);
    ASSERT_EQ(AllocateMeshBuffers(j), 0);
    ASSERT_EQ(GenerateFaces(j, sel, sel), 0);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < j.model.vertexCount; ++i)
        for (int a = 0; a < 3; ++a)
            lo[a] = std::min(lo[a], j.model.vertices[i][a]), hi[a] = std::max(hi[a], j.model.vertices[i][a]);
    EXPECT_FLOAT_EQ(lo[0], 0);
    EXPECT_FLOAT_EQ(hi[0], 1.5f);
    // Z-up orientation sends y to z and z to -y, so the block's Z extent 0..1.5 ends up as -1.5..0
    // in Y.
    EXPECT_FLOAT_EQ(lo[1], -1.5f);
    EXPECT_FLOAT_EQ(hi[1], 0);
    EXPECT_FLOAT_EQ(lo[2], 0);
    EXPECT_FLOAT_EQ(hi[2], 1.5f);
    // Z-up: the +Y normal becomes (0, -0, 1), the +Z normal (0, -1, 0).
    EXPECT_EQ(j.model.normals[4][2], 1.0f);
    EXPECT_TRUE(std::signbit(j.model.normals[4][1]));
    EXPECT_EQ(j.model.normals[5][1], -1.0f);
}

TEST(ExportMesh, CentreLiesAtTheSelectionsMiddleColumn)
{
    // A selection 4 wide in X with blocks only in its first column.
    BoxFixture f(Layers{{"#..."}});
    ASSERT_EQ(MeasureModel(f.job), 0);
    ASSERT_EQ(AllocateMeshBuffers(f.job), 0);
    const BoxRegion sel{0, 0, 0, 3, 0, 0};
    ASSERT_EQ(GenerateFaces(f.job, sel, sel), 0);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < f.job.model.vertexCount; ++i)
        lo = std::min(lo, f.job.model.vertices[i][0]), hi = std::max(hi, f.job.model.vertices[i][0]);
    // The centre column of a 4-wide selection is x 2, so column 0 runs from -2 to -1 blocks, times
    // 1.5.
    EXPECT_FLOAT_EQ(lo, -2 * 1.5f);
    EXPECT_FLOAT_EQ(hi, -1 * 1.5f);
}

TEST(ExportMesh, FlattenedNeighbourGivesTheFaceItsMaterial)
{
    BoxFixture f(Layers{{"#"}, {"."}});
    // Flag 0x10 is the +Y side, whose face then takes the origType and data of the cell above.
    f.Cell(1, 1, 1).neighbourFlags = 0x10;
    f.Cell(1, 2, 1).origType = 171; // a carpet laid flat on top
    f.Cell(1, 2, 1).data = 14;
    f.Cell(1, 1, 1).data = 0x0B;
    ASSERT_EQ(MakeFaces(f), 0);
    for (int d = 0; d < 6; ++d) {
        const ModelFace &face = *f.job.model.faces[d];
        if (d == 4) {
            EXPECT_EQ(face.materialType, 171);
            EXPECT_EQ(face.materialData, 14);
        } else {
            EXPECT_EQ(face.materialType, 1);
            EXPECT_EQ(face.materialData, 0x0B & BlockTypeRow(1).dataMask);
        }
    }
    // The same bit over a neighbour that has no origType ends the export, no face added.
    BoxFixture g(Layers{{"#"}, {"."}});
    g.Cell(1, 1, 1).neighbourFlags = 0x10;
    // Faces are made in direction order, so the four faces before +Y are added before the export
    // stops.
    EXPECT_EQ(MakeFaces(g), EXPORT_BAD_GEOMETRY);
    EXPECT_EQ(g.job.model.faceCount, 4);
}

TEST(ExportMesh, MaterialDataValues)
{
    struct Case {
        int type, data, want;
    } cases[] = {{155, 1, 1}, {155, 2, 0},  {155, 3, 0},   {155, 4, 0},
                 {99, 14, 0}, {100, 15, 0}, {171, 14, 14}, {35, 0x1F, 0x0F}};
    for (const Case &c : cases)
        EXPECT_EQ(MaterialDataValue(c.type, c.data), c.want) << c.type << " " << c.data;
}

TEST(ExportMesh, OrientVectorTable)
{
    struct Case {
        int r0, r90, r180, zUp;
        float in[3], out[3];
    } cases[] = {
        {0, 1, 0, 0, {1, 0, 0}, {-0.0f, 0, 1}}, {1, 0, 0, 1, {0, 0, 1}, {0, -1, 0}},
        {1, 0, 0, 1, {1, 0, 0}, {1, -0.0f, 0}}, {0, 0, 1, 0, {1, 0, 2}, {-1, 0, -2}},
        {0, 0, 0, 0, {1, 0, 2}, {2, 0, -1}},
    };
    for (const Case &c : cases) {
        ExportOptions o;
        o.rotate0 = c.r0, o.rotate90 = c.r90, o.rotate180 = c.r180, o.zUp = c.zUp;
        float x = c.in[0], y = c.in[1], z = c.in[2];
        // OrientVector works in place; the signbit check is needed because == cannot tell -0.0
        // from 0.0.
        OrientVector(o, x, y, z);
        EXPECT_EQ(x, c.out[0]);
        EXPECT_EQ(y, c.out[1]);
        EXPECT_EQ(z, c.out[2]);
        EXPECT_EQ(std::signbit(x), std::signbit(c.out[0]));
    }
}

TEST(ExportMesh, SecondFaceBlockAndGrowth)
{
    BoxFixture f(1, 1, 1);
    ASSERT_EQ(AllocateMeshBuffers(f.job), 0);
    // The <= runs FACE_BLOCK_RECORDS + 1 times, so exactly one face lands in a second block that
    // links back to the first.
    for (int i = 0; i <= FACE_BLOCK_RECORDS; ++i) {
        ModelFace *face = NewFace(f.job);
        ASSERT_NE(face, nullptr);
        ASSERT_EQ(AddFace(f.job, face), 0);
    }
    ASSERT_NE(f.job.model.facePool->previous, nullptr);
    EXPECT_EQ(f.job.model.facePool->used, 1);
    EXPECT_EQ(f.job.model.faceCount, FACE_BLOCK_RECORDS + 1);
    FreeExportModel(f.job);
    EXPECT_EQ(f.memory.LiveCount(), 0);

    // 6 x 452 x 452 is above the cap: the first vertex array holds 1,000,000 and grows after.
    BoxFixture wide(450, 1, 450);
    ASSERT_EQ(AllocateMeshBuffers(wide.job), 0);
    EXPECT_EQ(wide.job.model.vertexCapacity, 1000000);
    wide.job.model.vertexCount = 1000000;
    ASSERT_EQ(GrowVertices(wide.job), 0);
    // Growth from a count of 1,000,000 gives room for 1,400,001 vertices.
    EXPECT_EQ(wide.job.model.vertexCapacity, 1400001);
}

TEST(ExportMesh, EveryFailedAllocationAnswersOutOfMemoryAndFreesAll)
{
    for (int fail = 0;; ++fail) {
        BoxFixture f(Layers{{"##", ".#"}, {"#.", ".."}});
        // Allocation number fail and every later one fail. The loop raises fail until a whole run
        // succeeds, and each earlier run must report out of memory and leave nothing live.
        f.memory.FailFrom(fail);
        int32_t r = AllocateMeshBuffers(f.job);
        if (r == 0) {
            ASSERT_EQ(MeasureModel(f.job), 0);
            // Tight capacities make faces and vertices grow on the way.
            f.job.model.faceCapacity = 1;
            f.job.model.vertexCapacity = 1;
            const BoxRegion sel{0, 0, 0, 1, 1, 1};
            r = GenerateFaces(f.job, sel, sel);
        }
        FreeExportModel(f.job);
        EXPECT_EQ(f.memory.LiveCount(), 0) << fail;
        if (r == 0) {
            EXPECT_GT(fail, 4);
            break;
        }
        EXPECT_EQ(r, EXPORT_OUT_OF_MEMORY) << fail;
    }
}
