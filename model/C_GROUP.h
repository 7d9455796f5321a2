#pragma once
// One group of cubes: its runs in the three pools, bounds, move offsets, visible list,
// box handles and the 8 x 8 x 8 block map of its cell index.

#include "model/PickIndex.h"
#include "model/Records.h"

#include <QList>
#include <QString>
#include <QVector>
#include <cstdint>

// One occupied 8 x 8 x 8 block of a group's cell index.
struct STCELLBLOCK {
    STCELLBLOCK *m_neighbour[6] = {};                    // across the six faces in face order; null if none
    int32_t m_originX = 0, m_originY = 0, m_originZ = 0; // first cell centre, world units
    int32_t m_base = 0; // first entry in the group's cell run (512 x its number)
};

// One edge of a group's box handles: start A, A + f (B - A), B - f (B - A), end B.
struct STEDGEITEM {
    double m_pt[4][3] = {};
};

class C_GROUP {
    static inline uint64_t s_lastSerial = 0;

public:
    C_GROUP() = default;
    C_GROUP(const C_GROUP &) = delete;
    C_GROUP &operator=(const C_GROUP &) = delete;

    // A number no other group of this run has had. A group made where a removed one lay in
    // memory (every reload of the workspace remakes all groups) has a new one, so whoever
    // keeps a group's address to tell whether it is still the same group asks this instead.
    // Groups are made on the GUI thread only.
    const uint64_t m_serial = ++s_lastSerial;

    int32_t m_groupID = 0;
    int32_t m_loadedID = 0;
    int32_t m_parentID = -1;
    QString m_loadedName;
    QString m_groupName;
    QString m_fileName;
    QString m_parentName;
    uint8_t m_needRefresh = 0;
    STSEGMENT *m_cubeTbl = nullptr;
    STSEGMENT *m_stripTbl = nullptr;
    STSEGMENT *m_cellTbl = nullptr;
    QList<STCUBE *> m_pTempVisiCubeList;
    uint8_t m_noStuds = 0;
    uint8_t m_hidden = 0;
    uint8_t m_renderStippedFace = 0;
    int32_t m_refMoveOffsetX = 0, m_refMoveOffsetY = 0, m_refMoveOffsetZ = 0;
    int32_t m_moveOffsetX = 0, m_moveOffsetY = 0, m_moveOffsetZ = 0;
    int32_t m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0, m_zmin = 0, m_zmax = 0;
    double m_centerX = 0, m_centerY = 0, m_centerZ = 0;
    int32_t m_sizeX = 0, m_sizeY = 0, m_sizeZ = 0;
    int *m_visiCubeList = nullptr;
    int32_t m_nofVisiCubes = 0;
    // Box handles (BuildGroupHandles).
    double m_boxCorner[8][3] = {};
    double m_boxCornerScreen[8][2] = {};
    STEDGEITEM m_boxEdge[12];
    double m_boxEdgeMid[12][3] = {};
    double m_faceHandle[6][3] = {};
    int *m_sliceStart = nullptr;
    int *m_sliceCount = nullptr;
    int *m_sliceCubes = nullptr;
    int32_t m_nofSlices = 0;

    // Block map of the cell index.
    int32_t m_blocksX = 0, m_blocksY = 0, m_blocksZ = 0;
    int32_t m_blockStride = 0;
    int32_t m_blockSlots = 0;
    QVector<int> m_blockNumber;
    int32_t m_nofBlocks = 0;
    QVector<STCELLBLOCK> m_blocks;
    // The records in coarse bins for the ray pick (PickIndex.h); made with the cell lookup.
    PickIndex m_pickIndex;

    // Cubes of the group (its cube run), or null / 0 without one.
    STCUBE *Cubes() const;
    int CubeCount() const;

    // Sets every cube's and every strip's colour.
    void FillColor(int unused, uint8_t r, uint8_t g, uint8_t b);
    // The same with the given colour, or g_currentColor when null.
    void FillColorOrCurrent(const uint8_t *rgb);
    // Adds the offset (or the pending move offset when null) to every cube, to the bounds
    // and to the pick index.
    void Translate(const int32_t *offset);
    // Zeroes the pending and the reference move offset.
    void ClearMoveOffset();
    // Recomputes bounds and sizes from the cubes (all of them / only those below 0x40).
    // A group without such cubes gets bounds 0 and sizes 1.
    void UpdateBounds();
    void UpdateBoundsOfUnmarked();

    // Cell index (CellIndex.cpp). A cell (i, j, k) = (centre - minimum) / g_blockRes.
    // Sizes the block map from the sizes, numbers the occupied 8x8x8 blocks; answers their
    // number, or -1 (map cleared, logged) for a box too large to index.
    int CountCellBlocks();
    // Builds the block records and fills the cell run from the first n cubes (-1 all; 0
    // nothing): each entry the first cube on its cell; a later cube on a taken cell gets
    // 0x80; a cube with no entry is skipped. Then makes the pick index of all cubes.
    void FillCellTable(int n);
    // FillCellTable, then the visible faces and the group's visible list.
    void RebuildCellTable(int n);
    // Block record at block (bx, by, bz), or null outside the map or unoccupied.
    STCELLBLOCK *CellBlockAt(int bx, int by, int bz);
    // Address of the cell entry of a world position, or null.
    int32_t *CellEntryAt(const int32_t pos[3]);
    // Index of the cube on the cell in the group's cube run, or -1.
    int FindCubeAtCell(int i, int j, int k) const;
    // -1 outside the bounds (limits included), else FindCubeAtCell of the position's cell.
    int FindCubeAtPos(int x, int y, int z) const;
    // Stores edge h (0..11) from start s to end e with inner points at fraction f.
    void SetEdgeItem(double sx, double sy, double sz, double ex, double ey, double ez, double f, int h);

    // Converts the cubes from block size a to g_blockRes and recomputes bounds and sizes;
    // false (nothing changed) when a is not positive.
    bool ConvertBlockSize(int a);

    // Turns about the axis of the face (model/edits/MirrorRotateEdit.cpp) keeping the box's
    // minimum corner; then new bounds and a rebuild. A face outside 0-5 moves no cube.
    void Rotate90(int face);
    void RotateMinus90(int face);
    void Rotate180(int face);

    // Visible faces (VisibleFaces.cpp). Sets the face bits of cubes[0..n) (0x40 and 0x80
    // cleared) and writes the indices of the cubes with a visible face to out; answers
    // their number. A face is visible when the next cell holds no cube of this group.
    int ComputeVisibleFaces(STCUBE *cubes, int n, int *out);
    // Opens the faces around the cube at index before it is removed.
    void RevealFacesAroundCube(int index);
    // The same for every unmarked cube (neighbours below the Delete job's cube count).
    void RevealFacesAroundUnmarkedCubes();

private:
    void UpdateBoundsIf(bool unmarkedOnly);
    void FillCellLookup(int n);
};

// Current drawing colour (R, G, B).
extern uint8_t g_currentColor[3];
