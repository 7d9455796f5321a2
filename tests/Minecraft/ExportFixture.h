#pragma once
// Export boxes for stage tests, built from ASCII layers. The cells live at the very end of a
// mapped buffer followed by a guard page, so a stage that runs past the box faults at once.

#include "Minecraft/ExportBox.h"
#include "Minecraft/ExportDriver.h"
#include "Minecraft/WorldInfo.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A buffer of at least bytes, ending right before an inaccessible page.
class GuardedBuffer {
public:
    explicit GuardedBuffer(int64_t bytes);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer &) = delete;
    GuardedBuffer &operator=(const GuardedBuffer &) = delete;
    // The span of exactly bytes that ends at the guard page.
    CellSpan Span() const { return {m_end - m_bytes, m_bytes}; }

private:
    uint8_t *m_map = nullptr;
    int64_t m_mapSize = 0;
    uint8_t *m_end = nullptr;
    int64_t m_bytes = 0;
};

// What a character of a layer stands for: block type and data.
using Layers = std::vector<std::vector<std::string>>;
using CellLegend = std::map<char, std::pair<int, int>>;
// '.' air, '#' stone, 'L' oak leaves, 'T' oak log, 'G' glass, 'D' dirt, 'W' white wool.
CellLegend DefaultLegend();

// One export with the program's settings over a box made from layers: layers[y][z][x], the
// lowest layer first. The solid box is exactly the layers' extent at box coordinates 1..n,
// the margin empty; type and origType are the legend's type.
class BoxFixture {
public:
    explicit BoxFixture(const Layers &layers, const CellLegend &legend = DefaultLegend());
    // An empty box of the given solid size.
    BoxFixture(int sx, int sy, int sz);
    ~BoxFixture();

    ExportJob job;
    ExportOptions options;
    ExportSettings settings;
    ExportMemory memory;

    BoxCell &Cell(int x, int y, int z) { return job.box.At(x, y, z); }
    int64_t Index(int x, int y, int z) const { return job.box.Index(x, y, z); }
    // Sets a cell's type, origType and data.
    void Put(int x, int y, int z, int type, int data = 0);
    // Counts the cells of the padded box with type t (any non-zero type for t = -1).
    int CountType(int t) const;

private:
    void Init(int sx, int sy, int sz);
    GuardedBuffer *m_buffer = nullptr;
};

// One call of the export driver with the program's settings: the world folder (open), the
// selection, the data version and a guarded cell span of spanBytes.
class ProgramExport {
public:
    ProgramExport(const QString &worldFolder, ChunkCache &cache, const BoxRegion &box, int32_t dataVersion,
                  int64_t spanBytes, const QString &outputPath, ExportMemory *memory);
    int32_t Run(QStringList *files) { return WriteWorldModel(request, files); }

    ExportOptions options;
    ExportSettings settings;
    WorldInfo world;
    WorldExportRequest request;

private:
    GuardedBuffer m_cells;
};
