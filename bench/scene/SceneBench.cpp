// Frames per second of the 3DView scene for large workspaces, beside a baseline that draws
// the same quads from one vertex array with the same GL state in the same run.
//
// Workspaces: a slab of 100,000 or 1,000,000 cubes one block high (every cube visible), in
// one colour (its strips merge into a few large quads) or in random colours (one strip per
// face). "Scene" draws the whole 3DView pass with the scene from the groups' strips;
// "SceneBlocks" the same with the strips marked stale, so the groups are drawn block by
// block. "Baseline" and "BaselineBlocks" draw the pass without the scene plus every strip
// (or every visible face) from one prepared vertex array. Should the strip pool be too small
// for a workspace (two strips a cube in the random slab), its strip build fails and the
// program draws it block by block (counter strips=0): the scene is then measured on that
// path against the faces. Run under xvfb-run.

#include "GlBenchWindow.h"

#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Pools.h"
#include "model/Records.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/scene/BlockDrawing.h"
#include "view/scene/QuadBatch.h"
#include "view/scene/StripArrays.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;

std::unique_ptr<idGL> g_window;
int g_builtCubes = -1;
bool g_builtRandom = false;
bool g_stripsBuilt = false;

// One array of quads: positions, normals, texture coordinates, colours.
struct QuadArray {
    std::vector<float> pos, normal, tex;
    std::vector<uint8_t> colour;
    void Add(const float p[4][3], const float n[3], const float t[4][2], const uint8_t c[3])
    {
        for (int k = 0; k < 4; ++k) {
            pos.insert(pos.end(), p[k], p[k] + 3);
            normal.insert(normal.end(), n, n + 3);
            tex.insert(tex.end(), t[k], t[k] + 2);
            colour.insert(colour.end(), {c[0], c[1], c[2], 255});
        }
    }
    void Draw() const
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, pos.data());
        glNormalPointer(GL_FLOAT, 0, normal.data());
        glTexCoordPointer(2, GL_FLOAT, 0, tex.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colour.data());
        glDrawArrays(GL_QUADS, 0, GLsizei(pos.size() / 3));
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
    }
};
QuadArray g_stripQuads, g_faceQuads;

void BuildWorkspace(int cubes, bool random)
{
    if (g_builtCubes == cubes && g_builtRandom == random) {
        return;
    }
    g_window->makeCurrent();
    ClearStripArrays();
    g_pData->ResetWorkspace(false);
    const int side = int(std::lround(std::sqrt(double(cubes))));
    g_workspaceHalfX = g_workspaceHalfY = (side / 2 + 2) * g_blockRes;
    C_GROUP *g = g_pData->CreateGroup(1, QStringLiteral("CUBE"), QString());
    STSEGMENT *run = g ? g_CUBE.Alloc(side * side, g->m_groupID) : nullptr;
    if (!run) {
        std::fprintf(stderr, "no room for %d cubes\n", side * side);
        std::exit(1);
    }
    std::mt19937 rng(7);
    STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            STCUBE &q = c[i * side + j];
            q = STCUBE{};
            q.m_xlatX32 = (i - side / 2) * g_blockRes;
            q.m_xlatY32 = (j - side / 2) * g_blockRes;
            q.m_xlatZ32 = g_halfBlockRes;
            q.m_r = random ? uint8_t(rng()) : 200;
            q.m_g = random ? uint8_t(rng()) : 80;
            q.m_b = random ? uint8_t(rng()) : 60;
            q.m_groupID = int16_t(g->m_groupID);
        }
    }
    run->m_count = run->m_drawCount = side * side;
    g_pData->RebuildGroup(g);
    // A strip table too small for the workspace leaves the group to be drawn block by block,
    // as the program does; the scene is then measured on that path.
    g_stripsBuilt = g->m_renderStippedFace == 1 && g->m_stripTbl;

    g_stripQuads = QuadArray{};
    const int nStrips = g_stripsBuilt ? g->m_stripTbl->m_count : 0;
    const STSTRIP *s = static_cast<const STSTRIP *>(g->m_stripTbl->m_cubeBuffLink);
    for (int k = 0; k < nStrips; ++k) {
        float p[4][3];
        for (int v = 0; v < 4; ++v)
            for (int a = 0; a < 3; ++a)
                p[v][a] = float(s[k].m_corner[v][a]);
        const float w = float(s[k].m_width), h = float(s[k].m_height);
        const float t[4][2] = {{0, h}, {0, 0}, {w, 0}, {w, h}};
        g_stripQuads.Add(p, kFaceNormals[s[k].m_dir], t, &s[k].m_r);
    }
    g_faceQuads = QuadArray{};
    const float hb = float(g_halfBlockRes);
    for (int v = 0; v < g->m_nofVisiCubes; ++v) {
        const STCUBE &q = c[g->m_visiCubeList[v]];
        for (int face : kFaceOrder) {
            if (!(q.m_flag & (1 << face)))
                continue;
            float p[4][3], t[4][2];
            for (int k = 0; k < 4; ++k) {
                p[k][0] = q.m_xlatX32 + kCornerSigns[face][k][0] * hb;
                p[k][1] = q.m_xlatY32 + kCornerSigns[face][k][1] * hb;
                p[k][2] = q.m_xlatZ32 + kCornerSigns[face][k][2] * hb;
                t[k][0] = kCornerTex[k][0], t[k][1] = kCornerTex[k][1];
            }
            g_faceQuads.Add(p, kFaceNormals[face], t, &q.m_r);
        }
    }
    g_pView->SetCameraZoom(side * g_blockRes * 1.6);
    g_pView->SetClipRange(10, side * g_blockRes * 10.0);
    g_builtCubes = cubes;
    g_builtRandom = random;
}

// One frame of the 3DView pass; with scene false the scene is left out (the baseline then
// draws its array in the state the pass leaves for the scene).
void Frame(bool scene, const QuadArray *baseline)
{
    C_VIEW &v = *g_pView;
    v.m_vp3D = g_window->FindViewport("3DView");
    v.UpdateCameraForFrame();
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_startStage = scene ? 4 : 3;
    v.Draw3DViewPass();
    if (baseline) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, GLuint(std::max(0, g_window->m_cubeSurfaceTexId)));
        baseline->Draw();
    }
    glFinish();
}

void SetStale(bool stale)
{
    for (C_GROUP *g : gc_groupList)
        if (g && g->m_groupID >= 0)
            g->m_renderStippedFace = (stale || !g_stripsBuilt) ? 0 : 1;
}

void Run(benchmark::State &state, bool scene, bool blocks)
{
    BuildWorkspace(int(state.range(0)), state.range(1) != 0);
    SetStale(blocks);
    const bool faces = blocks || !g_stripsBuilt;
    const QuadArray *baseline = scene ? nullptr : (faces ? &g_faceQuads : &g_stripQuads);
    Frame(scene, baseline); // warm-up: strip arrays and textures
    for (auto _ : state) {
        Frame(scene, baseline);
    }
    SetStale(false);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quads"] = double((faces ? g_faceQuads : g_stripQuads).pos.size() / 12);
    state.counters["strips"] = g_stripsBuilt ? 1 : 0;
}

void BM_Scene(benchmark::State &s)
{
    Run(s, true, false);
}
void BM_Baseline(benchmark::State &s)
{
    Run(s, false, false);
}
void BM_SceneBlocks(benchmark::State &s)
{
    Run(s, true, true);
}
void BM_BaselineBlocks(benchmark::State &s)
{
    Run(s, false, true);
}

void Args(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"cubes", "random"})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

} // namespace

// Pairs for the same workspace run next to each other, so each workspace is built once.
BENCHMARK(BM_Scene)->Args({100000, 0})->Apply(Args);
BENCHMARK(BM_Baseline)->Args({100000, 0})->Apply(Args);
BENCHMARK(BM_Scene)->Args({100000, 1})->Apply(Args);
BENCHMARK(BM_Baseline)->Args({100000, 1})->Apply(Args);
BENCHMARK(BM_SceneBlocks)->Args({100000, 1})->Apply(Args);
BENCHMARK(BM_BaselineBlocks)->Args({100000, 1})->Apply(Args);
BENCHMARK(BM_Scene)->Args({1000000, 0})->Apply(Args);
BENCHMARK(BM_Baseline)->Args({1000000, 0})->Apply(Args);
BENCHMARK(BM_Scene)->Args({1000000, 1})->Apply(Args);
BENCHMARK(BM_Baseline)->Args({1000000, 1})->Apply(Args);
BENCHMARK(BM_SceneBlocks)->Args({1000000, 1})->Apply(Args);
BENCHMARK(BM_BaselineBlocks)->Args({1000000, 1})->Apply(Args);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString error;
    if (!InitModelGlobals(1600, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    if (!OpenGlBenchWindow(&g_window, kWidth, kHeight))
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ClearStripArrays();
    g_window.reset();
    return 0;
}
