#pragma once
// The parameters of the next primitive, set by the creation and colour menus and read by
// the primitive builders: its type (1 block ... 8 line, 9 pen, 10 text) and colour.

#include <cstdint>

struct STNEWMODELPARAMS {
    int32_t type = 1;
    uint8_t rgb[3] = {255, 0, 0};
};

extern STNEWMODELPARAMS g_newModelParams;
