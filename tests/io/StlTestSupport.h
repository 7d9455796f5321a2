#pragma once
// Helpers of the STL tests: blocks made in the test, files read back facet by facet, and the
// mesh checker's verdict on a file.

#include "io/StlFormat.h"
#include "model/Records.h"

#include <QString>

#include <string>
#include <vector>

STCUBE MakeCube(int x, int y, int z, uint8_t r = 200, uint8_t g = 100, uint8_t b = 50);

struct StlFile {
    bool ok = false;
    std::string header; // the 80 header bytes up to the first zero
    uint32_t count = 0;
    int64_t size = 0;
    std::vector<stl::Facet> facets;
    float Max(int axis) const;
    float Min(int axis) const;
};
StlFile ReadStl(const QString &path);

// What the mesh checker says about a file (its default checks: exact and nearby edges,
// unconnected facets, holes, normal directions and values).
struct MeshCheck {
    bool ran = false;
    int facets = -1, finalFacets = -1, parts = -1, degenerate = -1, edgesFixed = -1, removed = -1, added = -1,
        reversed = -1, backwards = -1, normalsFixed = -1;
    double volume = 0;
    double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
    std::string output;
};
MeshCheck CheckMesh(const QString &path);
