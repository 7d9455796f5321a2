#pragma once
// The records of one group sorted into coarse bins of space, so that a ray pick reads only
// the records in the bins near the ray instead of the whole run.
//
// Unlike the cell lookup (one record per cell, cells relative to the group's stored box),
// the bins hold every record, wherever it lies: records sharing a cell, records off the
// grid, all of them, each under the bin of its own centre. The bins are 8 x 8 x 8 cells, or
// coarser when the group's box is large for its record count, so the index costs at most
// about two int32 per record.
//
// When it is current, records 0 .. Count() - 1 of the run lie in the bins of their present
// centres. It is made again wherever the group's cell lookup is filled (C_GROUP::
// FillCellTable: every refresh that may have moved records) and by the Delete job's
// gathering, which reorders records; C_GROUP::Translate moves it with the records; the drag
// of a single ungrouped block drops it. Records appended after it was made (the pen) lie past
// Count(); a pick reads those one by one, and reads a group without a current index, or
// whose run became shorter than Count(), record by record.

#include <cstdint>
#include <vector>

struct STCUBE;

class PickIndex {
public:
    // Takes the first n records of a run and the block edge r in world units; sorts them
    // into bins. n 0 makes a current index of no records; n < 0 or r < 1 drops the index.
    void Build(const STCUBE *cubes, int n, int r);
    // Forgets the records: the index is no longer current.
    void Drop();
    // Every indexed record moved by d (world units): moves the bins along.
    void Shift(const int32_t d[3]);

    // Whether the index is current; the number of records it holds (-1 when not current).
    bool IsCurrent() const { return m_count >= 0; }
    int Count() const { return m_count; }
    // Bin on axis a (0 x, 1 y, 2 z) of a point at offset off from the origin, clamped to the
    // bins. Monotone in off, so a range of offsets maps onto a range of bins.
    int BinAt(int a, double off) const;
    // The records of bin (bx, by, bz): *n of them, from the returned address (their indices
    // in the run, in run order).
    const int32_t *RecordsOfBin(int bx, int by, int bz, int *n) const;
    // Bytes the index holds.
    int64_t MemoryBytes() const;

    // What a pick walks (valid while current): the lowest and highest centre of the indexed
    // records, the world position of bin (0, 0, 0)'s low corner, the bin edge and the number
    // of bins per axis.
    int64_t m_lo[3] = {0, 0, 0};
    int64_t m_hi[3] = {0, 0, 0};
    int64_t m_origin[3] = {0, 0, 0};
    int64_t m_binEdge = 0;
    int32_t m_bins[3] = {0, 0, 0};

private:
    int m_count = -1;
    double m_perEdge = 0;             // 1 / m_binEdge
    std::vector<uint32_t> m_binStart; // per bin its first entry in m_records, then the end
    std::vector<int32_t> m_records;   // record indices, bin after bin
};
