#pragma once
// Binary STL files put together byte by byte for the import tests: a block is its faces, two
// facets each, laid as the block exporters' face table lays them.

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstring>
#include <set>

namespace stltest {

// A binary STL put together byte by byte: an 80-byte header, the facet count, the facets.
class StlBytes {
public:
    // The header text, zero-padded (or cut) to 80 bytes.
    explicit StlBytes(const QByteArray &header) : m_header(header.left(80))
    {
        m_header.append(QByteArray(80 - m_header.size(), '\0'));
    }

    void Facet(const float n[3], const float a[3], const float b[3], const float c[3], uint16_t attribute)
    {
        for (const float *p : {n, a, b, c})
            for (int i = 0; i < 3; ++i)
                Float(p[i]);
        m_facets.append(char(attribute)).append(char(attribute >> 8));
        ++m_count;
    }

    // One face of the block at cell (i, j, k), edge e (file units), face 0 bottom, 1 -x, 2 +x,
    // 3 +y, 4 -y, 5 top: the corners of the block exporters' face table, split P0 P1 P2 and
    // P0 P2 P3.
    void Face(int i, int j, int k, int face, float e, uint16_t attribute)
    {
        static const char *const corners[6][4] = {{"---", "-+-", "++-", "+--"}, {"---", "--+", "-++", "-+-"},
                                                  {"+--", "++-", "+++", "+-+"}, {"-+-", "-++", "+++", "++-"},
                                                  {"---", "+--", "+-+", "--+"}, {"--+", "+-+", "+++", "-++"}};
        static const float normals[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0},
                                            {0, 1, 0},  {0, -1, 0}, {0, 0, 1}};
        const int cell[3] = {i, j, k};
        float p[4][3];
        for (int q = 0; q < 4; ++q)
            for (int a = 0; a < 3; ++a)
                p[q][a] = float(cell[a] + (corners[face][q][a] == '+' ? 1 : 0)) * e;
        Facet(normals[face], p[0], p[1], p[2], attribute);
        Facet(normals[face], p[0], p[2], p[3], attribute);
    }

    // The faces of the block that no block of cells touches.
    void Block(int i, int j, int k, float e, uint16_t attribute, const std::set<std::array<int, 3>> &cells)
    {
        static const int step[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
        for (int f = 0; f < 6; ++f)
            if (!cells.count({i + step[f][0], j + step[f][1], k + step[f][2]}))
                Face(i, j, k, f, e, attribute);
    }

    // The file; count < 0 stores the number of facets added.
    QByteArray Bytes(int64_t count = -1) const
    {
        const uint32_t n = count < 0 ? m_count : uint32_t(count);
        QByteArray out = m_header;
        for (int i = 0; i < 4; ++i)
            out.append(char(n >> (8 * i)));
        return out + m_facets;
    }

private:
    void Float(float f)
    {
        uint32_t w;
        std::memcpy(&w, &f, 4);
        for (int i = 0; i < 4; ++i)
            m_facets.append(char(w >> (8 * i)));
    }

    QByteArray m_header;
    QByteArray m_facets;
    uint32_t m_count = 0;
};

inline const QByteArray kCube20("ZENTRO V1.0 R:20");
inline const QByteArray kWorld("Orewalk: world Test 0 0 0 to 9 9 9\n");

// A solid of blocks on the cells, every outside face written, one colour word.
inline QByteArray Solid(const QByteArray &header, const std::set<std::array<int, 3>> &cells, float e = 1.0f,
                        uint16_t attribute = 0xFC00)
{
    StlBytes s(header);
    for (const auto &c : cells)
        s.Block(c[0], c[1], c[2], e, attribute, cells);
    return s.Bytes();
}

// A solid box of nx x ny x nz blocks from cell (0, 0, 0), its outside faces written: Solid of
// Box without the lookups, for large boxes.
inline QByteArray SolidBox(const QByteArray &header, int nx, int ny, int nz, uint16_t attribute = 0xFC00)
{
    StlBytes s(header);
    const int n[3] = {nx, ny, nz};
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int c[3] = {i, j, k};
                // Faces 0 bottom, 1 -x, 2 +x, 3 +y, 4 -y, 5 top: axis and side of each.
                static const int axis[6] = {2, 0, 0, 1, 1, 2}, side[6] = {-1, -1, 1, 1, -1, 1};
                for (int f = 0; f < 6; ++f)
                    if (c[axis[f]] + side[f] < 0 || c[axis[f]] + side[f] >= n[axis[f]])
                        s.Face(i, j, k, f, 1.0f, attribute);
            }
    return s.Bytes();
}

inline std::set<std::array<int, 3>> Box(int nx, int ny, int nz)
{
    std::set<std::array<int, 3>> cells;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            for (int k = 0; k < nz; ++k)
                cells.insert({i, j, k});
    return cells;
}

} // namespace stltest
