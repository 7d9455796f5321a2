#pragma once
// A workspace for picking without the model's arena: groups whose block runs live in vectors
// of the fixture, put into gc_groupList for as long as the fixture lives, and an orbit camera
// computed on the CPU. The picking tests and the picking benchmark share it. (Groups as the
// model makes them, through its pools and refresh, come from the tool tests' fixture.)

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/Records.h"
#include "view/qz/qzCamera.h"

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

class PickWorld {
public:
    explicit PickWorld(int blockRes = 20)
    {
        m_saved = gc_groupList;
        gc_groupList.clear();
        m_savedRes = g_blockRes;
        g_blockRes = blockRes;
        g_halfBlockRes = blockRes / 2;
        C_DATA::BuildCubeFaceVertexTable(g_halfBlockRes);
    }
    ~PickWorld()
    {
        gc_groupList = m_saved;
        g_blockRes = m_savedRes;
        g_halfBlockRes = m_savedRes / 2;
        C_DATA::BuildCubeFaceVertexTable(g_halfBlockRes);
    }
    PickWorld(const PickWorld &) = delete;
    PickWorld &operator=(const PickWorld &) = delete;

    // A block on a cell (world = cell x g_blockRes, z on the layer's centre height).
    static STCUBE Block(int i, int j, int k, uint8_t flag = CUBE_FACE_BITS, uint8_t r = 200)
    {
        STCUBE c{};
        c.m_xlatX32 = i * g_blockRes;
        c.m_xlatY32 = j * g_blockRes;
        c.m_xlatZ32 = k * g_blockRes + g_halfBlockRes;
        c.m_r = r;
        c.m_flag = flag;
        return c;
    }

    // Clears the face bits of the faces that another block of the list touches.
    static void CoverTouchingFaces(std::vector<STCUBE> &cubes)
    {
        static const int kStep[6][3] = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
        std::set<std::array<int, 3>> taken;
        for (const STCUBE &c : cubes) {
            taken.insert({c.m_xlatX32, c.m_xlatY32, c.m_xlatZ32});
        }
        for (STCUBE &c : cubes) {
            for (int f = 0; f < 6; ++f) {
                const std::array<int, 3> next = {c.m_xlatX32 + kStep[f][0] * g_blockRes,
                                                 c.m_xlatY32 + kStep[f][1] * g_blockRes,
                                                 c.m_xlatZ32 + kStep[f][2] * g_blockRes};
                if (taken.count(next)) {
                    c.m_flag &= uint8_t(~(1u << f));
                }
            }
        }
    }

    // Appends a group with that id and blocks (their group ids set) to gc_groupList, its pick
    // index made as the model's refresh makes it.
    C_GROUP *AddGroup(int id, std::vector<STCUBE> cubes)
    {
        auto g = std::make_unique<Owned>();
        for (STCUBE &c : cubes) {
            c.m_groupID = int16_t(id);
        }
        g->cubes = std::move(cubes);
        g->run.m_groupID = id;
        g->run.m_count = g->run.m_drawCount = g->run.m_capacity = int(g->cubes.size());
        g->run.m_cubeBuffLink = g->cubes.data();
        g->group.m_groupID = id;
        g->group.m_cubeTbl = &g->run;
        C_GROUP *out = &g->group;
        Refresh(out);
        m_groups.push_back(std::move(g));
        gc_groupList.append(out);
        return out;
    }

    // What the refresh does for the pick after a test moved or reordered a group's blocks.
    static void Refresh(C_GROUP *g) { g->m_pickIndex.Build(g->Cubes(), g->CubeCount(), g_blockRes); }

private:
    struct Owned {
        std::vector<STCUBE> cubes;
        STSEGMENT run;
        C_GROUP group;
    };
    std::vector<std::unique_ptr<Owned>> m_groups;
    QList<C_GROUP *> m_saved;
    int m_savedRes = 20;
};

// A perspective orbit camera of w x h pixels, matrices computed.
struct OrbitCamera : qzCamera {
    OrbitCamera(double azimuth, double inclination, double distance, const std::array<double, 3> &target,
                int w = 400, int h = 300)
    {
        m_mode = 0;
        m_width = w;
        m_height = h;
        SetFieldOfView(35, double(w) / h);
        m_distance = distance;
        SetTarget(target[0], target[1], target[2]);
        SetOrbit(azimuth, inclination, 0);
        UpdateMatrices(1.0);
    }
    // The widget pixel (y downward) showing a world point.
    void Pointer(double x, double y, double z, double *px, double *py) const
    {
        double sx = 0, sy = 0;
        WorldToScreen(x, y, z, &sx, &sy);
        *px = sx;
        *py = m_height - sy;
    }
};
