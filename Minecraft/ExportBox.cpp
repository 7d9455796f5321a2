// Sizing of the export box, its cells from the arena span, and the mesh buffers.

#include "Minecraft/ExportBox.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

// Counts every call, successful or not; once the count reaches m_failFrom (when that is 0 or
// more), every later call answers null. A request of 0 bytes asks malloc for 1, so a success is
// never null and m_live counts it.
void *ExportMemory::Allocate(size_t size)
{
    const int64_t n = m_count++;
    if (m_failFrom >= 0 && n >= m_failFrom)
        return nullptr;
    void *p = std::malloc(size ? size : 1);
    if (p)
        ++m_live;
    return p;
}

// Null is ignored, which keeps m_live matched to the successes Allocate counted.
void ExportMemory::Release(void *p)
{
    if (!p)
        return;
    std::free(p);
    --m_live;
}

// Grows a capacity by 1.4 plus one, truncated: 10 gives 15, and 0 gives 1, so growth from an empty
// capacity still moves. Callers clamp the answer to INT32_MAX.
int64_t GrownCapacity(int64_t capacity)
{
    return int64_t(double(capacity) * 1.4 + 1.0);
}

// Orders the two corners axis by axis; only Y is clamped, to the layers 0..255, so y1 = 300, y2 =
// -5 gives 0..255.
BoxRegion OrderSelection(int32_t x1, int32_t y1, int32_t z1, int32_t x2, int32_t y2, int32_t z2)
{
    BoxRegion r;
    r.minX = std::min(x1, x2), r.maxX = std::max(x1, x2);
    r.minY = std::clamp(std::min(y1, y2), 0, 255), r.maxY = std::clamp(std::max(y1, y2), 0, 255);
    r.minZ = std::min(z1, z2), r.maxZ = std::max(z1, z2);
    return r;
}

// Each size is the inclusive span plus one border cell on either side: minX 0, maxX 9 gives sizeX
// 12.
void SetupExportBox(ExportBox &box, const BoxRegion &region)
{
    box.sizeX = int64_t(region.maxX) - region.minX + 3;
    box.sizeY = int64_t(region.maxY) - region.minY + 3;
    box.sizeZ = int64_t(region.maxZ) - region.minZ + 3;
    box.strideX = box.sizeY * box.sizeZ; // at most 258 x (2^32 + 2): fits
    // A selection far too large for any span saturates instead of wrapping.
    if (__builtin_mul_overflow(box.strideX, box.sizeX, &box.cellCount))
        box.cellCount = INT64_MAX;
    // Directions d and d + 3 step the opposite way, so the neighbour of cell c in direction d is c
    // + neighbourStep[d].
    const int64_t steps[6] = {-box.strideX, -1, -box.sizeY, box.strideX, 1, box.sizeY};
    static const int32_t opposite[6] = {2, 16, 8, 1, 32, 4};
    for (int d = 0; d < 6; ++d) {
        box.neighbourStep[d] = steps[d];
        box.oppositeFlag[d] = opposite[d];
    }
    // 1 - minimum in 64 bits, then kept only when it fits (the trimmed box always does).
    auto offset = [](int32_t mn) {
        // 1 - min is taken in 64 bits because 1 - INT32_MIN overflows int32; the offset places the
        // minimum at cell 1, behind the border cell 0.
        return int32_t(std::clamp<int64_t>(1 - int64_t(mn), INT32_MIN, INT32_MAX));
    };
    box.offsetX = offset(region.minX);
    box.offsetY = offset(region.minY);
    box.offsetZ = offset(region.minZ);
}

// The cells come from the job's span rather than from ExportMemory. cells is reset first, so a
// failure leaves no pointer from an earlier job.
int32_t TakeBoxCells(ExportJob &job)
{
    ExportBox &box = job.box;
    box.cells = nullptr;
    // Every cell index and every lattice index fits int32, and so do vertex and face counts.
    if (box.cellCount <= 0 || box.cellCount > INT32_MAX || box.sizeX > INT32_MAX || box.sizeY > INT32_MAX ||
        box.sizeZ > INT32_MAX)
        return EXPORT_OUT_OF_MEMORY;
    // Dividing the span size avoids the overflow of multiplying cellCount by the cell size.
    if (!job.span.bytes || job.span.size < 0 || box.cellCount > job.span.size / int64_t(sizeof(BoxCell)))
        return EXPORT_OUT_OF_MEMORY;
    box.cells = reinterpret_cast<BoxCell *>(job.span.bytes);
    // Zeroing makes every cell start with type 0, which CountOpenSides reads as empty.
    std::memset(box.cells, 0, size_t(box.cellCount) * sizeof(BoxCell));
    return 0;
}

namespace {

// Sides of the solid box's blocks that face an empty cell: the first face capacity.
int64_t CountOpenSides(const ExportBox &box)
{
    // A lone solid block surrounded by empty cells adds 6.
    int64_t n = 0;
    for (int64_t x = box.solidMin[0]; x <= box.solidMax[0]; ++x)
        for (int64_t z = box.solidMin[2]; z <= box.solidMax[2]; ++z)
            for (int64_t y = box.solidMin[1]; y <= box.solidMax[1]; ++y) {
                const int64_t c = box.Index(x, y, z);
                if (box.cells[c].type == 0)
                    continue;
                for (int d = 0; d < 6; ++d)
                    n += box.cells[c + box.neighbourStep[d]].type == 0;
            }
    return n;
}

} // namespace

int32_t AllocateMeshBuffers(ExportJob &job)
{
    ExportModel &m = job.model;
    ExportBox &box = job.box;
    ExportMemory &mem = *job.memory;
    // Initial guesses only: vertices are capped at 1,000,000 and faces at INT32_MAX, and both grow
    // later through GrowVertices and AddFace.
    const int64_t vertexCap = std::min<int64_t>(6 * box.sizeX * box.sizeZ, 1000000);
    const int64_t faceCap = std::min<int64_t>(GrownCapacity(CountOpenSides(box)), INT32_MAX);
    m.cornerVertex = static_cast<int32_t *>(mem.Allocate(size_t(box.cellCount) * sizeof(int32_t)));
    m.vertices = static_cast<float(*)[3]>(mem.Allocate(size_t(vertexCap) * sizeof(float[3])));
    m.facePool = static_cast<FaceBlock *>(mem.Allocate(sizeof(FaceBlock)));
    if (m.facePool) {
        // A null previous ends the chain that FreeExportModel walks.
        m.facePool->previous = nullptr;
        m.facePool->used = 0;
    }
    m.faces = static_cast<ModelFace **>(mem.Allocate(size_t(faceCap) * sizeof(ModelFace *)));
    // Release skips null, so freeing here releases just the buffers that were allocated.
    if (!m.cornerVertex || !m.vertices || !m.facePool || !m.faces) {
        FreeExportModel(job);
        return EXPORT_OUT_OF_MEMORY;
    }
    // -1 marks a cell corner that has no vertex yet.
    std::fill(m.cornerVertex, m.cornerVertex + box.cellCount, -1);
    m.vertexCapacity = int32_t(vertexCap);
    m.vertexCount = 0;
    m.faceCapacity = int32_t(faceCap);
    m.faceCount = 0;
    return 0;
}

// Faces live in chained blocks of FACE_BLOCK_RECORDS, and a full block gets a new one in front of
// it. Earlier faces never move, so their pointers stay valid. Answers null when there is no pool
// or the new block cannot be allocated.
ModelFace *NewFace(ExportJob &job)
{
    ExportModel &m = job.model;
    if (!m.facePool)
        return nullptr;
    if (m.facePool->used == FACE_BLOCK_RECORDS) {
        auto *block = static_cast<FaceBlock *>(job.memory->Allocate(sizeof(FaceBlock)));
        if (!block)
            return nullptr;
        block->previous = m.facePool;
        block->used = 0;
        m.facePool = block;
    }
    return &m.facePool->faces[m.facePool->used++];
}

int32_t AddFace(ExportJob &job, ModelFace *face)
{
    ExportModel &m = job.model;
    // When the capacity is already INT32_MAX the grown cap is no larger than the count, so this
    // answers out of memory. On any failure the old array is kept whole.
    if (m.faceCount == m.faceCapacity) {
        const int64_t cap = std::min<int64_t>(GrownCapacity(m.faceCapacity), INT32_MAX);
        if (cap <= m.faceCount)
            return EXPORT_OUT_OF_MEMORY;
        auto *grown = static_cast<ModelFace **>(job.memory->Allocate(size_t(cap) * sizeof(ModelFace *)));
        if (!grown)
            return EXPORT_OUT_OF_MEMORY;
        if (m.faceCount)
            std::memcpy(grown, m.faces, size_t(m.faceCount) * sizeof(ModelFace *));
        job.memory->Release(m.faces);
        m.faces = grown;
        m.faceCapacity = int32_t(cap);
    }
    m.faces[m.faceCount++] = face;
    return 0;
}

// Answers 0 at once while there is room; otherwise grows the capacity by 1.4, so 1,000,000 becomes
// 1,400,001.
int32_t GrowVertices(ExportJob &job)
{
    ExportModel &m = job.model;
    if (m.vertexCount < m.vertexCapacity)
        return 0;
    const int64_t cap = std::min<int64_t>(GrownCapacity(m.vertexCapacity), INT32_MAX);
    if (cap <= m.vertexCount)
        return EXPORT_OUT_OF_MEMORY;
    auto *grown = static_cast<float(*)[3]>(job.memory->Allocate(size_t(cap) * sizeof(float[3])));
    if (!grown)
        return EXPORT_OUT_OF_MEMORY;
    if (m.vertexCount)
        std::memcpy(grown, m.vertices, size_t(m.vertexCount) * sizeof(float[3]));
    job.memory->Release(m.vertices);
    m.vertices = grown;
    m.vertexCapacity = int32_t(cap);
    return 0;
}

void FreeExportModel(ExportJob &job)
{
    ExportModel &m = job.model;
    ExportMemory &mem = *job.memory;
    mem.Release(m.vertices);
    mem.Release(m.cornerVertex);
    mem.Release(m.faces);
    // Each block is released after its previous link is read from it.
    for (FaceBlock *b = m.facePool; b;) {
        FaceBlock *previous = b->previous;
        mem.Release(b);
        b = previous;
    }
    m = ExportModel();
}
