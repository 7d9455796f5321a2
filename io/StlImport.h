#pragma once
// The STL import's byte work: a binary STL (layout in io/StlFormat.h) that the program's cube
// export or the world exporter wrote is turned back into filled cells of an import grid, from
// which the blocks of one new group are written. Nothing here shows a message or touches the
// workspace: the reader answers a Status, C_DATA::ImportSTL (io/StlImportGroup.cpp) tells
// the user and makes the group.
//
// It is no mesh voxeliser. Those files are made of axis-aligned unit squares, two facets
// each, on one grid, so the reader snaps every vertex to the grid of the first facet's edge,
// marks for each pair of facets which cell it bounds from which side, and fills every column
// from a bottom face up to the next top face. The facets are scanned on up to four threads.
//
// Import grid, per cell (x + nx y + nx ny z): one flag byte and one 16-bit colour.
//   0x01 -x face found   0x02 +x   0x04 -y   0x08 +y   0x10 bottom (-z)   0x20 top (+z)
//   0x40 a face was found (its colour is stored)   0x80 filled: becomes a block
// The colour is the attribute word's 15 colour bits; filled cells without a face of their
// own get 0xFFFF, which reads back as (248, 248, 248).

#include <QString>

#include <cstdint>
#include <memory>

struct STCUBE;

// What the last import published (C_DATA::ImportSTL): the reader's result (blocks, 0 for a
// refusal, -1 for a file of no known kind), the model's extents in world units (xmin, xmax,
// ymin, ymax, zmin, zmax; the minima are 0) and the import grid's cells per axis.
extern int64_t g_importedBlockCount;
extern int32_t g_modelExtent[6];
extern int32_t g_importGridSize[3];

namespace stlimport {

enum class Status {
    Blocks,        // filled cells found: the record and the grid hold them
    NoBlocks,      // a sound file that fills no cell (no facets, no closed column)
    Missing,       // no such file
    Damaged,       // short, length and facet count disagree, a number not finite, an own
                   // header that is not "R" with one grid number, unreadable
    Unsupported,   // no known header kind (ASCII STL, other programs)
    BrickFile,     // the program's brick export
    ScaleMismatch, // a cube export whose first edge does not match its header's grid
    ZeroBlock,     // the first facet has no extent: no block size
    OutOfMemory,   // facets past the scratch room, a grid past its limits or not allocated
};

// Takes a status; answers its message in the four languages joined by '|' (English|Korean|
// Chinese|Japanese), empty for Blocks, NoBlocks and Missing, which tell the user nothing.
QString StatusMessage(Status status);

// Bounds of one import.
struct Limits {
    uint8_t *scratch = nullptr; // where ReadStlFile reads the facets and keeps its marks
    int64_t scratchBytes = 0;
    int32_t maxAxisCells = 65000;     // blocks along one axis
    int64_t maxGridCells = 268435456; // cells of the import grid (3 bytes each)
};

// Drops the Repeat preview's slice tables, which live in the arena's scratch half between
// frames, and answers the program's limits over that half.
Limits TakeArenaScratch();
// The program's limits over that half, the tables left where they are: for a check that
// reads no facet.
Limits ArenaScratchLimits();

// The flag and colour arrays. They grow when a larger model comes and are kept otherwise, so
// repeated imports allocate nothing.
class ImportGrid {
public:
    // Makes room for cells. False when the memory cannot be had; the old arrays then stay.
    bool Reserve(int64_t cells);
    int64_t Capacity() const { return m_capacity; }
    uint8_t *Flags() const { return m_flags.get(); }
    uint16_t *Colours() const { return m_colours.get(); }

private:
    std::unique_ptr<uint8_t[]> m_flags;
    std::unique_ptr<uint16_t[]> m_colours;
    int64_t m_capacity = 0;
};

// The program's one import grid.
ImportGrid &ProgramImportGrid();

// What one read found.
struct ImportRecord {
    int grid = 0;           // the cube header's grid number; 0 for a world file
    int32_t extent[6] = {}; // xmin, xmax, ymin, ymax, zmin, zmax in world units, minima 0
    int32_t blocks[3] = {}; // bx, by, bz: the grid has bx + 1 x by + 1 x bz + 1 cells
    int64_t filled = 0;     // cells with 0x80
};

// Takes a whole file's bytes, the workspace block edge (world units, > 0), the limits and the
// grid. Answers the status; for Blocks the record and the grid describe the filled cells.
// Reads nothing outside bytes[0, size); changes only the grid and *record.
Status ReadStlBytes(const unsigned char *bytes, int64_t size, int blockRes, const Limits &limits,
                    ImportGrid &grid, ImportRecord *record);
// The same for a file: the head is read first, then the facets, window by window, into the
// start of limits.scratch, with the marks of their pairs behind them (refused with OutOfMemory
// before reading when the facets would not fit the scratch whole).
Status ReadStlFile(const QString &path, int blockRes, const Limits &limits, ImportGrid &grid,
                   ImportRecord *record);

// Takes a file's path and the limits; reads only its head. Answers Blocks when ReadStlFile
// would go on to its facets, else the status it would refuse the file with before reading
// one: Missing, Damaged (short, length and facet count disagree), Unsupported, BrickFile,
// OutOfMemory (facets past the scratch) or NoBlocks (no facet).
Status CheckStlFile(const QString &path, const Limits &limits);

// Writes one block per filled cell of a Blocks read into out (record.filled records), z layers
// from the bottom, then y, x fastest: centred near the origin in x and y, standing on z = 0,
// flag byte 0, the given group id.
void WriteImportedBlocks(const ImportGrid &grid, const ImportRecord &record, int blockRes, int16_t groupId,
                         STCUBE *out);

} // namespace stlimport
