#pragma once
// Blocks for the export tests, built here with their visible-face bits worked out from the
// neighbours (independently of the model's own face pass).

#include "io/ExportResult.h"
#include "model/Records.h"

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

namespace fixture {

struct Block {
    int x, y, z; // in cells
    uint32_t rgb = 0xC83232;
};

// Cube records at cell * blockRes + blockRes / 2 on each axis, faces set where no block is
// beside them: 0x01 -z, 0x02 -x, 0x04 +x, 0x08 +y, 0x10 -y, 0x20 +z.
inline std::vector<STCUBE> Cubes(const std::vector<Block> &blocks, int blockRes)
{
    std::set<std::tuple<int, int, int>> filled;
    for (const Block &b : blocks)
        filled.insert({b.x, b.y, b.z});
    const struct {
        int dx, dy, dz;
        uint8_t bit;
    } sides[6] = {{0, 0, -1, 0x01}, {-1, 0, 0, 0x02}, {1, 0, 0, 0x04},
                  {0, 1, 0, 0x08},  {0, -1, 0, 0x10}, {0, 0, 1, 0x20}};
    std::vector<STCUBE> out;
    for (const Block &b : blocks) {
        STCUBE c{};
        c.m_xlatX32 = b.x * blockRes + blockRes / 2;
        c.m_xlatY32 = b.y * blockRes + blockRes / 2;
        c.m_xlatZ32 = b.z * blockRes + blockRes / 2;
        c.m_r = uint8_t(b.rgb >> 16);
        c.m_g = uint8_t(b.rgb >> 8);
        c.m_b = uint8_t(b.rgb);
        for (const auto &s : sides)
            if (!filled.count({b.x + s.dx, b.y + s.dy, b.z + s.dz}))
                c.m_flag |= s.bit;
        out.push_back(c);
    }
    return out;
}

inline io::CubeRun Run(const std::vector<STCUBE> &cubes)
{
    return io::CubeRun{cubes.data(), int64_t(cubes.size())};
}

} // namespace fixture
