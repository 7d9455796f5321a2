#include "io/ObjExport.h"

#include "io/ExportAtlas.h"
#include "model/Records.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace io {

namespace {

struct ExportFace {
    int32_t v[4];
    int32_t kind;
    int32_t colour; // colour index
};

// Corner offsets of the six face kinds (in units of half a block), counter-clockwise seen
// from outside; kind k is the face of turned-frame bit 1 << k.
const int8_t kCorners[6][4][3] = {
    {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}, // 0 -Z
    {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}, // 1 -X
    {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},     // 2 +X
    {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}},     // 3 +Y
    {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}}, // 4 -Y
    {{-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}},     // 5 +Z
};

// The model turns by 90 degrees about X (y' = z - zmin + ymin, z' = ymax + zmin - y), so a
// face's visible bit in the turned frame is the bit of the face it came from: turned -Z was
// +Y, turned +Y was +Z, turned -Y was -Z, turned +Z was -Y; X faces keep theirs.
const uint8_t kSourceBit[6] = {0x08, 0x02, 0x04, 0x20, 0x01, 0x10};

// Corner positions to vertex indexes. A dense grid over the corner box while it stays within a
// budget; beyond it (or when blocks do not share one lattice) a hash of the packed position.
class VertexIndex {
public:
    static constexpr int64_t kDenseBudget = int64_t(1) << 25; // cells (128 MB of ints)

    bool Init(const int32_t lo[3], const int32_t hi[3], int blockRes, bool onLattice)
    {
        m_res = blockRes;
        for (int a = 0; a < 3; ++a) {
            m_origin[a] = int64_t(lo[a]) - blockRes / 2;
            m_n[a] = (int64_t(hi[a]) - lo[a]) / blockRes + 2;
        }
        const int64_t cells = m_n[0] * m_n[1] * m_n[2];
        if (onLattice && blockRes % 2 == 0 && cells <= kDenseBudget) {
            m_grid.reset(new (std::nothrow) int32_t[size_t(cells)]);
            if (m_grid) {
                std::fill(m_grid.get(), m_grid.get() + cells, -1);
                return true;
            }
        }
        m_hash.reserve(1 << 16);
        return true;
    }

    int32_t FindOrAdd(int32_t x, int32_t y, int32_t z, std::vector<int32_t> &vertices)
    {
        int32_t *slot;
        if (m_grid) {
            const int64_t ix = (x - m_origin[0]) / m_res;
            const int64_t iy = (y - m_origin[1]) / m_res;
            const int64_t iz = (z - m_origin[2]) / m_res;
            slot = &m_grid[size_t(ix + m_n[0] * (iy + m_n[1] * iz))];
        } else {
            const uint64_t key =
                (uint64_t(uint32_t(x)) << 42) ^ (uint64_t(uint32_t(y)) << 21) ^ uint64_t(uint32_t(z));
            auto it = m_hash.find(key);
            if (it != m_hash.end()) {
                for (int32_t i : it->second)
                    if (vertices[3 * size_t(i)] == x && vertices[3 * size_t(i) + 1] == y &&
                        vertices[3 * size_t(i) + 2] == z)
                        return i;
            }
            const int32_t index = int32_t(vertices.size() / 3);
            m_hash[key].push_back(index);
            vertices.insert(vertices.end(), {x, y, z});
            return index;
        }
        if (*slot < 0) {
            *slot = int32_t(vertices.size() / 3);
            vertices.insert(vertices.end(), {x, y, z});
        }
        return *slot;
    }

private:
    int m_res = 1;
    int64_t m_origin[3] = {0, 0, 0};
    int64_t m_n[3] = {0, 0, 0};
    std::unique_ptr<int32_t[]> m_grid;
    std::unordered_map<uint64_t, std::vector<int32_t>> m_hash;
};

// Text output in large chunks through a safe writer; numbers in the "C" locale.
class TextOut {
public:
    explicit TextOut(platform::SafeFileWriter &file) : m_file(file) { m_buf.reserve(kChunk + 256); }
    void Put(const char *s) { m_buf.append(s); }
    void Put(const QString &s) { m_buf.append(s.toUtf8().constData()); }
    void Int(int64_t v)
    {
        char t[24];
        m_buf.append(t, size_t(std::to_chars(t, t + sizeof t, v).ptr - t));
    }
    void Fixed(double v, int precision)
    {
        char t[64];
        m_buf.append(t,
                     size_t(std::to_chars(t, t + sizeof t, v, std::chars_format::fixed, precision).ptr - t));
    }
    void Char(char c) { m_buf.push_back(c); }
    void Eol()
    {
        m_buf.append("\r\n", 2);
        if (m_buf.size() >= kChunk)
            Flush();
    }
    bool Flush()
    {
        const bool ok = m_file.Write(m_buf.data(), int64_t(m_buf.size()));
        m_buf.clear();
        return ok;
    }

private:
    static constexpr size_t kChunk = size_t(1) << 20;
    platform::SafeFileWriter &m_file;
    std::string m_buf;
};

struct Collected {
    std::vector<int32_t> vertices; // x, y, z (turned frame, world units)
    std::vector<ExportFace> faces;
};

// Turns each block, keeps its visible faces as quads with shared corners and registers the
// colours with the atlas. Answers false when a lookup table cannot be allocated.
bool CollectFaces(const CubeRun &run, int blockRes, C_EXPORTATLAS &atlas, Collected &out)
{
    int32_t lo[3] = {run.cubes[0].m_xlatX32, run.cubes[0].m_xlatY32, run.cubes[0].m_xlatZ32};
    int32_t hi[3] = {lo[0], lo[1], lo[2]};
    bool onLattice = true;
    for (int64_t i = 0; i < run.count; ++i) {
        const STCUBE &c = run.cubes[i];
        const int32_t p[3] = {c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    }
    // Blocks on one lattice share corners exactly; the dense grid relies on it.
    for (int64_t i = 0; i < run.count && onLattice; ++i) {
        const STCUBE &c = run.cubes[i];
        onLattice = (int64_t(c.m_xlatX32) - lo[0]) % blockRes == 0 &&
                    (int64_t(c.m_xlatY32) - lo[1]) % blockRes == 0 &&
                    (int64_t(c.m_xlatZ32) - lo[2]) % blockRes == 0;
    }
    // Bounds after the turn: y' spans the old z range from ymin, z' the old y range from zmin.
    const int32_t tlo[3] = {lo[0], lo[1], lo[2]};
    const int32_t thi[3] = {hi[0], int32_t(int64_t(lo[1]) + hi[2] - lo[2]),
                            int32_t(int64_t(lo[2]) + hi[1] - lo[1])};
    VertexIndex index;
    index.Init(tlo, thi, blockRes, onLattice);
    std::unique_ptr<int32_t[]> colourIndex(new (std::nothrow) int32_t[size_t(1) << 24]);
    if (!colourIndex)
        return false;
    std::fill(colourIndex.get(), colourIndex.get() + (size_t(1) << 24), -1);
    const int32_t h = blockRes / 2;
    out.faces.reserve(size_t(std::min<int64_t>(run.count, int64_t(1) << 24)) * 2);
    for (int64_t i = 0; i < run.count; ++i) {
        const STCUBE &c = run.cubes[i];
        if (!(c.m_flag & CUBE_FACE_BITS))
            continue;
        const int32_t x = c.m_xlatX32;
        const int32_t y = int32_t(int64_t(c.m_xlatZ32) - lo[2] + lo[1]);
        const int32_t z = int32_t(int64_t(hi[1]) + lo[2] - c.m_xlatY32);
        const int colour = c.m_r << 16 | c.m_g << 8 | c.m_b;
        for (int kind = 0; kind < 6; ++kind) {
            if (!(c.m_flag & kSourceBit[kind]))
                continue;
            int32_t &ci = colourIndex[size_t(colour)];
            if (ci < 0)
                ci = atlas.RegisterColour(colour);
            ExportFace f;
            for (int k = 0; k < 4; ++k)
                f.v[k] = index.FindOrAdd(x + kCorners[kind][k][0] * h, y + kCorners[kind][k][1] * h,
                                         z + kCorners[kind][k][2] * h, out.vertices);
            f.kind = kind;
            f.colour = ci;
            out.faces.push_back(f);
        }
    }
    return true;
}

void WriteMaterials(TextOut &t, const C_EXPORTATLAS &atlas)
{
    t.Put("# Exported by MOLDARIS - blocks with their colour texture pages ");
    t.Eol();
    t.Put("# Material Count : ");
    t.Int(atlas.PageCount());
    t.Eol();
    t.Eol();
    for (int i = 0; i < atlas.PageCount(); ++i) {
        const QString name = atlas.PageName(i);
        t.Put("newmtl ");
        t.Put(name);
        t.Eol();
        for (const char *line :
             {"Ns 90.000000", "Ka 0.000000 0.000000 0.000000", "Kd 1.000000 1.000000 1.000000",
              "Ks 0.100000 0.100000 0.100000", "Ni 1.000000", "d 1.000000", "illum 2"}) {
            t.Put(line);
            t.Eol();
        }
        t.Put("map_Kd ");
        t.Put(name + QStringLiteral(".bmp"));
        t.Eol();
        t.Put("map_Ka ");
        t.Put(name + QStringLiteral(".bmp"));
        t.Eol();
        t.Eol();
    }
}

void WriteModel(TextOut &t, const Collected &data, const C_EXPORTATLAS &atlas, const QString &mtlName,
                const QString &baseName)
{
    t.Put("# Exported by MOLDARIS");
    t.Eol();
    t.Put("# https://www.moldaris.example/");
    t.Eol();
    t.Put("mtllib ");
    t.Put(mtlName);
    t.Eol();
    t.Eol();
    t.Put("o ");
    t.Put(baseName);
    t.Eol();
    for (size_t i = 0; i < data.vertices.size(); i += 3) {
        t.Put("v ");
        for (int a = 0; a < 3; ++a) {
            if (a)
                t.Char(' ');
            t.Fixed(double(float(data.vertices[i + size_t(a)]) * 0.05f), 6);
        }
        t.Eol();
    }
    t.Eol();
    for (const STATLASTILE &tile : atlas.Tiles()) {
        const double uv[4][2] = {{tile.umin, 1 - tile.vmax},
                                 {tile.umin, 1 - tile.vmin},
                                 {tile.umax, 1 - tile.vmin},
                                 {tile.umax, 1 - tile.vmax}};
        for (const auto &p : uv) {
            t.Put("vt ");
            t.Fixed(p[0], 2);
            t.Char(' ');
            t.Fixed(p[1], 2);
            t.Eol();
        }
    }
    t.Eol();
    for (const char *line : {"vn 0.000000 0.000000 -1.000000", "vn -1.000000 0.000000 0.000000",
                             "vn 1.000000 0.000000 0.000000", "vn 0.000000 1.000000 0.000000",
                             "vn 0.000000 -1.000000 0.000000", "vn 0.000000 0.000000 1.000000"}) {
        t.Put(line);
        t.Eol();
    }
    t.Eol();
    // Faces by page, each page's faces in collection order (one counting pass).
    const std::vector<STATLASTILE> &tiles = atlas.Tiles();
    std::vector<int64_t> start(size_t(atlas.PageCount()) + 1, 0);
    for (const ExportFace &f : data.faces)
        ++start[size_t(tiles[size_t(f.colour)].pageIndex) + 1];
    for (size_t p = 1; p < start.size(); ++p)
        start[p] += start[p - 1];
    std::vector<int32_t> order(data.faces.size());
    {
        std::vector<int64_t> next(start.begin(), start.end() - 1);
        for (size_t i = 0; i < data.faces.size(); ++i)
            order[size_t(next[size_t(tiles[size_t(data.faces[i].colour)].pageIndex)]++)] = int32_t(i);
    }
    for (int p = 0; p < atlas.PageCount(); ++p) {
        t.Put("usemtl ");
        t.Put(atlas.PageName(p));
        t.Eol();
        for (int64_t k = start[size_t(p)]; k < start[size_t(p) + 1]; ++k) {
            const ExportFace &f = data.faces[size_t(order[size_t(k)])];
            t.Char('f');
            for (int c = 0; c < 4; ++c) {
                t.Char(' ');
                t.Int(int64_t(f.v[c]) + 1);
                t.Char('/');
                t.Int(4 * int64_t(f.colour) + c + 1);
                t.Char('/');
                t.Int(f.kind + 1);
            }
            t.Eol();
        }
    }
}

ExportResult WriteFailure(const platform::SafeFileWriter &w)
{
    return ExportResult::Failure(kMsgExportFileNotWritten, w.ErrorString(),
                                 QDir::toNativeSeparators(w.TargetPath()));
}

} // namespace

QString MaterialPathFor(const QString &objPath)
{
    const QFileInfo info(objPath);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString folder = objPath.left(objPath.size() - name.size());
    const QString mtl = folder + stem + QStringLiteral(".mtl");
    // A target that already ends in ".mtl" must not be written twice over.
    return mtl == objPath ? objPath + QStringLiteral(".mtl") : mtl;
}

QString ExportBaseName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

ExportResult WriteObjFiles(const QString &objPath, const QString &mtlPath, const QString &baseName,
                           const CubeRun &run, int blockRes, const QByteArray &surface)
{
    if (!run.cubes || run.count <= 0 || blockRes <= 0)
        return ExportResult::Failure(kMsgExportNothingToWrite, QStringLiteral("no blocks to export"));
    // The two files are replaced one after the other; a target held by a folder is the one
    // way the second replace fails where the first succeeded (both lie in one folder), so
    // it is refused before anything is written.
    for (const QString &target : {mtlPath, objPath})
        if (QFileInfo(target).isDir())
            return ExportResult::Failure(kMsgExportFileNotWritten,
                                         QStringLiteral("%1 is a folder").arg(target),
                                         QDir::toNativeSeparators(target));
    platform::SafeFileWriter mtlFile(mtlPath);
    platform::SafeFileWriter objFile(objPath);
    if (!mtlFile.Open())
        return WriteFailure(mtlFile);
    if (!objFile.Open())
        return WriteFailure(objFile);

    // The face and vertex lists grow with the model: running out of memory is answered, and
    // the old files stay, instead of ending the program.
    try {
        C_EXPORTATLAS atlas(QFileInfo(objPath).absolutePath(), baseName, surface);
        Collected data;
        if (!CollectFaces(run, blockRes, atlas, data))
            return ExportResult::Failure(kMsgExportOutOfMemory, QStringLiteral("colour table not allocated"));
        const ExportResult pages = atlas.Finish();
        if (!pages.ok)
            return pages;
        TextOut mtl(mtlFile);
        WriteMaterials(mtl, atlas);
        if (!mtl.Flush())
            return WriteFailure(mtlFile);
        TextOut obj(objFile);
        WriteModel(obj, data, atlas, QFileInfo(mtlPath).fileName(), baseName);
        if (!obj.Flush())
            return WriteFailure(objFile);
    } catch (const std::bad_alloc &) {
        return ExportResult::Failure(kMsgExportOutOfMemory,
                                     QStringLiteral("out of memory while collecting faces"));
    }
    // The material file first: an OBJ never names materials that are not there yet.
    if (!mtlFile.Commit())
        return WriteFailure(mtlFile);
    if (!objFile.Commit())
        return WriteFailure(objFile);
    return ExportResult::Success();
}

ExportResult ExportOBJ(const QString &path, const QString &baseName, const CubeRun &run, int blockRes,
                       const QByteArray &surface)
{
    return WriteObjFiles(path, MaterialPathFor(path), baseName, run, blockRes, surface);
}

} // namespace io
