// Frames per second of the Repeat preview (ten copies and a half of a group) and of the x3
// Scale preview, beside a baseline that draws the same group's strips from its arrays as
// often (eleven times, or once), in the same frame and GL state. Groups: a cube of about
// 100,000 or 1,000,000 blocks in one colour (its strips merge into a few large quads) or in
// random colours (one strip per face). Run under xvfb-run.

#include "GlBenchWindow.h"

#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Pools.h"
#include "model/Records.h"
#include "view/C_VIEW.h"
#include "view/ViewGlobals.h"
#include "view/scene/SceneGlobals.h"
#include "view/scene/StripArrays.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr int kWidth = 800, kHeight = 600;

std::unique_ptr<idGL> g_window;
C_GROUP *g_group = nullptr;
int g_side = 0;
int g_builtCubes = -1;
bool g_builtRandom = false;

void BuildGroup(int cubes, bool random)
{
    if (g_builtCubes == cubes && g_builtRandom == random) {
        return;
    }
    g_window->makeCurrent();
    ClearStripArrays();
    g_pData->ResetWorkspace(false);
    const int side = int(std::lround(std::cbrt(double(cubes))));
    g_workspaceHalfX = g_workspaceHalfY = g_workspaceHeight = 16 * side * g_blockRes;
    C_GROUP *g = g_pData->CreateGroup(1, QStringLiteral("CUBE"), QString());
    STSEGMENT *run = g ? g_CUBE.Alloc(side * side * side, g->m_groupID) : nullptr;
    if (!run) {
        std::fprintf(stderr, "no room for %d cubes\n", side * side * side);
        std::exit(1);
    }
    std::mt19937 rng(7);
    STCUBE *c = static_cast<STCUBE *>(run->m_cubeBuffLink);
    int n = 0;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            for (int k = 0; k < side; ++k) {
                STCUBE &q = c[n++];
                q = STCUBE{};
                q.m_xlatX32 = i * g_blockRes;
                q.m_xlatY32 = j * g_blockRes;
                q.m_xlatZ32 = k * g_blockRes + g_halfBlockRes;
                q.m_r = random ? uint8_t(rng()) : 200;
                q.m_g = random ? uint8_t(rng()) : 80;
                q.m_b = random ? uint8_t(rng()) : 60;
                q.m_groupID = int16_t(g->m_groupID);
            }
    run->m_count = run->m_drawCount = n;
    g_pData->RebuildGroup(g);
    if (g->m_renderStippedFace != 1) {
        std::fprintf(stderr, "the strips of %d cubes were not built\n", n);
        std::exit(1);
    }
    g_pData->PrepareExtendSlicesX(g->m_groupID);
    g_group = g;
    g_side = side;
    g_pCtrl->m_selectedGroupID = g->m_groupID;
    g_pView->SetCameraZoom(side * g_blockRes * 14.0);
    g_pView->SetClipRange(10, side * g_blockRes * 100.0);
    g_builtCubes = cubes;
    g_builtRandom = random;
}

// The 3DView pass without the scene, then what draw draws in the state the pass leaves.
template <class Draw> void Frame(Draw draw)
{
    C_VIEW &v = *g_pView;
    v.m_vp3D = g_window->FindViewport("3DView");
    v.UpdateCameraForFrame();
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_startStage = 3;
    v.Draw3DViewPass();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, GLuint(std::max(0, g_window->m_cubeSurfaceTexId)));
    g_boundTexture = g_window->m_cubeSurfaceTexId;
    draw();
    glFinish();
}

// The group's strips at copies 0 .. copies - 1 along +x, as the scene draws a group.
void DrawCopies(int copies)
{
    for (int i = 0; i < copies; ++i) {
        glPushMatrix();
        glTranslated(double(i) * g_side * g_blockRes, 0, 0);
        g_pView->DrawGroupStrips(g_group, nullptr);
        glPopMatrix();
    }
}

template <class Draw> void Run(benchmark::State &state, Draw draw)
{
    BuildGroup(int(state.range(0)), state.range(1) != 0);
    Frame(draw); // warm-up: strip arrays and textures
    for (auto _ : state) {
        Frame(draw);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["strips"] = double(g_group->m_stripTbl->m_count);
}

void BM_RepeatPreview(benchmark::State &s)
{
    Run(s, [] {
        // The group itself, then ten copies and a half.
        g_pView->DrawGroupStrips(g_group, nullptr);
        g_pView->DrawRepeatPreview(g_group->m_groupID, 2, 10 * g_side + g_side / 2);
    });
}
void BM_RepeatBaseline(benchmark::State &s)
{
    Run(s, [] { DrawCopies(12); });
}
void BM_ScaleX3Preview(benchmark::State &s)
{
    Run(s, [] { g_pView->DrawGroupScaled(g_group, 3); });
}
void BM_ScaleBaseline(benchmark::State &s)
{
    Run(s, [] { DrawCopies(1); });
}

void Args(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"cubes", "random"})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

} // namespace

// Pairs for the same group run next to each other, so each group is built once.
BENCHMARK(BM_RepeatPreview)->Args({100000, 0})->Apply(Args);
BENCHMARK(BM_RepeatBaseline)->Args({100000, 0})->Apply(Args);
BENCHMARK(BM_ScaleX3Preview)->Args({100000, 0})->Apply(Args);
BENCHMARK(BM_ScaleBaseline)->Args({100000, 0})->Apply(Args);
BENCHMARK(BM_RepeatPreview)->Args({100000, 1})->Apply(Args);
BENCHMARK(BM_RepeatBaseline)->Args({100000, 1})->Apply(Args);
BENCHMARK(BM_ScaleX3Preview)->Args({100000, 1})->Apply(Args);
BENCHMARK(BM_ScaleBaseline)->Args({100000, 1})->Apply(Args);
BENCHMARK(BM_RepeatPreview)->Args({1000000, 0})->Apply(Args);
BENCHMARK(BM_RepeatBaseline)->Args({1000000, 0})->Apply(Args);
BENCHMARK(BM_ScaleX3Preview)->Args({1000000, 0})->Apply(Args);
BENCHMARK(BM_ScaleBaseline)->Args({1000000, 0})->Apply(Args);
BENCHMARK(BM_RepeatPreview)->Args({1000000, 1})->Apply(Args);
BENCHMARK(BM_RepeatBaseline)->Args({1000000, 1})->Apply(Args);
BENCHMARK(BM_ScaleX3Preview)->Args({1000000, 1})->Apply(Args);
BENCHMARK(BM_ScaleBaseline)->Args({1000000, 1})->Apply(Args);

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
