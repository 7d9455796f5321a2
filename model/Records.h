#pragma once
// The fixed-layout records of the workspace: one cube, one face strip, one run of a pool.
// STCUBE and STSTRIP are written unchanged into workspace files, so their layouts are frozen.

#include <cstdint>

// One cube, 20 bytes, little-endian:
//   0  int32  x of the centre (world units)
//   4  int32  y
//   8  int32  z
//  12  uint8  R, 13 G, 14 B
//  15  uint8  flags: 0x01 -z, 0x02 -x, 0x04 +x, 0x08 +y, 0x10 -y, 0x20 +z visible,
//             0x40 marked for removal, 0x80 selected (or cell taken twice)
//  16  int16  owning group id (-1 ungrouped)
//  18  2 spare bytes
struct STCUBE {
    int32_t m_xlatX32;
    int32_t m_xlatY32;
    int32_t m_xlatZ32;
    uint8_t m_r;
    uint8_t m_g;
    uint8_t m_b;
    uint8_t m_flag;
    int16_t m_groupID;
    uint8_t m_spare[2];
};
static_assert(sizeof(STCUBE) == 20, "STCUBE is a 20-byte file record");

enum : uint8_t {
    CUBE_FACE_BITS = 0x3f,
    CUBE_MARKED = 0x40,
    CUBE_SELECTED = 0x80,
};

// One face strip, 60 bytes: a rectangle of coplanar faces of one colour and direction.
//   0  uint8 R, G, B, direction (0 -z, 1 -x, 2 +x, 3 +y, 4 -y, 5 +z)
//   4  4 corners x (x, y, z) int32, world units
//  52  int32 width in faces (grid columns of the direction)
//  56  int32 height in faces (grid rows)
struct STSTRIP {
    uint8_t m_r;
    uint8_t m_g;
    uint8_t m_b;
    uint8_t m_dir;
    int32_t m_corner[4][3];
    int32_t m_width;
    int32_t m_height;
};
static_assert(sizeof(STSTRIP) == 60, "STSTRIP is a 60-byte record");

// The run of records that one group owns in a pool.
struct STSEGMENT {
    explicit STSEGMENT(int groupID = -1) : m_groupID(groupID) {}

    int32_t m_groupID = -1;
    int32_t m_begin = 0;            // first record of the run in the pool
    int32_t m_capacity = 0;         // records reserved (the run's span)
    int32_t m_count = 0;            // records in use, from the start of the span
    int32_t m_drawCount = 0;        // cube runs: the count the scene draws
    int32_t m_strokeStart = 0;      // ungrouped cube run: first record of the pen stroke
    uint8_t m_slack = 0;            // 1 after the run shrank below its span
    void *m_cubeBuffLink = nullptr; // address of the first record

    // Cell runs only: the group's box and need at the last allocation.
    int32_t m_minX = 0, m_minY = 0, m_minZ = 0;
    int32_t m_sizeX = 0, m_sizeY = 0, m_sizeZ = 0;
    int32_t m_need = 0;
    uint8_t m_allocated = 0;
};
