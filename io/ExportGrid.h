#pragma once
// The cell grid of one block export: which cell of the box around the blocks holds which
// block, so that faces between neighbouring blocks are left out. The grid is the writers'
// only neighbour test, in constant time for every face.
//
// Storage: one 4-byte slot per cell of the box (x fastest, then y, then z) in an allocation
// of its own, as long as the slots fit a memory budget. Past the budget (a long thin model
// whose box is mostly air) the grid becomes a sorted list of packed cell coordinates with
// binary-search lookups, 16 bytes per block; both give the same blocks, face bits and order,
// so the files are byte for byte the same. Sizes and indexes are 64-bit throughout.

#include "model/Records.h"

#include <cstdint>
#include <vector>

namespace exportgrid {

// Face bits, as the workspace's cube flags: bottom (-z), -x, +x, +y, -y, top (+z).
enum : uint8_t {
    kFaceBottom = 0x01,
    kFaceMinusX = 0x02,
    kFacePlusX = 0x04,
    kFacePlusY = 0x08,
    kFaceMinusY = 0x10,
    kFaceTop = 0x20,
    kAllFaces = 0x3F,
};

// The largest number of cells along one axis before the export asks whether to go on.
constexpr int64_t kAxisQuestionLimit = 65000;

// The box around the blocks' centres, in cells.
struct Box {
    int64_t min[3] = {0, 0, 0}; // smallest centre coordinate on each axis (world units)
    int64_t n[3] = {0, 0, 0};   // cells along x, y, z (0 without blocks)
    int64_t Cells() const;      // nx x ny x nz, saturated at INT64_MAX
    bool AxisPastQuestionLimit() const
    {
        return n[0] > kAxisQuestionLimit || n[1] > kAxisQuestionLimit || n[2] > kAxisQuestionLimit;
    }
};

// Takes count cubes and the block edge (> 0); answers their box.
Box MeasureBox(const STCUBE *cubes, int64_t count, int blockRes);

// The default memory budget of the dense slots: a quarter of the physical memory, at most
// 1 GiB (256 MiB when the system cannot tell).
int64_t DefaultBudgetBytes();

struct Placed {
    uint32_t cube; // index into the cubes given to Build
    uint8_t faces; // visible-face bits
};

class Grid {
public:
    // Takes count cubes (not changed) and the block edge (> 0), and the dense budget in bytes.
    // Places every cube in its cell (a later cube on a taken cell is left out) and works out
    // the visible faces of each placed block. Answers false when memory for the grid cannot
    // be had (then Blocks() is empty).
    bool Build(const STCUBE *cubes, int64_t count, int blockRes, int64_t budgetBytes = DefaultBudgetBytes());

    // The placed blocks in slot order: z layers from the bottom, rows of y, x fastest.
    const std::vector<Placed> &Blocks() const { return m_blocks; }
    const Box &GetBox() const { return m_box; }
    // Whether the last Build used the sorted list instead of the dense slots.
    bool Sparse() const { return m_sparse; }
    // Answers the facets of the placed blocks: 2 for each visible side face, the bottom 18 with
    // a recess (else 2), the top 68 with a stud (else 2).
    uint64_t FacetCount(bool recess, bool stud) const;

private:
    bool BuildDense(const STCUBE *cubes, int64_t count, int blockRes);
    bool BuildSparse(const STCUBE *cubes, int64_t count, int blockRes);

    Box m_box;
    bool m_sparse = false;
    std::vector<Placed> m_blocks;
    std::vector<uint32_t> m_slots;
};

} // namespace exportgrid
