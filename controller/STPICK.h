#pragma once
// A pick result of the controller: what a ray through the pointer hit.

#include <cstdint>

struct STCUBE;
class C_GROUP;

struct STPICK {
    uint8_t hit = 0;             // 1 while the record holds a pick
    double point[3] = {0, 0, 0}; // hit point, world units
    int32_t groupIndex = -1;     // index in gc_groupList
    double distance = 0;         // from the eye to the hit
    double rayDistance = 0;      // along the ray to the face plane
    int32_t cubeIndex = -1;      // in the group's cube run
    int32_t face = -1;           // 0..5 in face order
    STCUBE *cube = nullptr;
    C_GROUP *group = nullptr;
};
