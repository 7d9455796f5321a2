#pragma once
// The visible faces of one group, sorted for the strip build: per direction, by slice along
// the direction's slice axis, list order within a slice. The build reads each cube once here
// so that the six direction tasks walk only their own faces, and each face carries its slice,
// grid cell and colour so that the tasks never divide or read a cube to fill a slice.

#include "model/Records.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class C_GROUP;

// Axes per direction: slice, grid columns, grid rows (0 x, 1 y, 2 z).
constexpr int kStripAxes[6][3] = {{2, 0, 1}, {0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}};

// One visible face in its direction's slice grid.
struct StripFace {
    uint32_t cell;   // row x columns + column
    uint32_t colour; // R | G << 8 | B << 16 | 1 << 24, never 0: an empty grid cell holds 0
    uint32_t slice;  // along the direction's slice axis, from the group's minimum
};

class StripFaceLists {
public:
    StripFaceLists();
    ~StripFaceLists();
    StripFaceLists(const StripFaceLists &) = delete;
    StripFaceLists &operator=(const StripFaceLists &) = delete;

    // Takes a group whose slice grids each hold fewer than 2^32 cells. Replaces the lists by
    // the group's visible faces: every face bit of a cube of the visible list whose cell
    // ((coordinate - group minimum) / g_blockRes on each axis, truncated toward zero) lies in
    // the group's box. Answers the number of faces taken.
    int64_t Sort(const C_GROUP &g);

    // True when every face taken lies exactly on its cell: coordinate = group minimum + cell
    // x g_blockRes on each axis (as the tools make every cube). The faces' cubes are kept
    // only when this is false.
    bool OnGrid() const { return m_onGrid; }
    // The faces of direction d, sorted by slice, and off the grid only, for each face the
    // index of its cube in the group's cube run.
    int64_t Count(int d) const { return m_count[d]; }
    const StripFace *Faces(int d) const { return m_faces[d]; }
    const int32_t *Cubes(int d) const { return m_cubes[d]; }

    // Gives the memory back when the last build wrote more than a common group needs; the
    // lists are kept between builds otherwise, so that a rebuild faults in no fresh pages.
    void TrimAfterBuild();

private:
    struct Lists;
    // Takes the cubes' indices in list order (off the grid only).
    void TakeCubes(const C_GROUP &g);
    // Sorts the faces of direction d by slice (they came out of order).
    void SortDirection(int d, int slices);

    std::unique_ptr<Lists> m_lists;
    const StripFace *m_faces[6] = {};
    const int32_t *m_cubes[6] = {};
    int64_t m_count[6] = {};
    bool m_onGrid = true;
};
