// The flags word and the printing-material table of the world export.

#include "Minecraft/ExportSettings.h"

int32_t BuildExportFlags(const ExportOptions &options)
{
    // Every flags word starts with the 3-D print bit.
    int32_t flags = EXPORT_FLAG_PRINT;
    // Solid colours set 0xD0004, which includes EXPORT_FLAG_MATERIALS. The binary STL mask below
    // clears 0x80000 but leaves 0x4, 0x10000 and 0x40000 set.
    if (options.solidColours)
        flags |= 0xD0004;
    if (options.fillBubbles)
        flags |= EXPORT_FLAG_FILL_BUBBLES;
    if (options.connectEdges)
        flags |= EXPORT_FLAG_CONNECT_EDGES;
    // 0x500 is EXPORT_FLAG_CONNECT_CORNERS plus EXPORT_FLAG_CONNECT_EDGES, so connecting corners
    // also sets the edge bit even when connectEdges is 0.
    if (options.connectCorners)
        flags |= 0x500;
    if (options.deleteFloaters)
        flags |= EXPORT_FLAG_DELETE_FLOATERS;
    // A binary STL carries no texture and needs no material sorting.
    if (options.fileType == EXPORT_FILE_BINARY_STL)
        flags &= ~0x80070;
    return flags;
}

// Rows are chosen by ExportOptions::printMaterial, whose default 13 is the last row. Each row's
// maxSizeCm lists its limits largest first, the order TooLarge compares sorted sizes in. minWallM
// is in metres.
const PrintMaterial g_printMaterials[PRINT_MATERIAL_COUNT] = {
    {"white & flexible", "White & Flexible", 0.0007f, {65, 55, 35}, 1.5f, 0.28f, 0.21f},
    {"colored sandstone", "Colored Sandstone", 0.002f, {38, 25, 20}, 3.0f, 0.75f, 0},
    {"full color plastic", "Full Color Plastic", 0.0007f, {15, 15, 15}, 3.0f, 2.0f, 0},
    {"colored & flexible", "Colored & Flexible", 0.0007f, {65, 55, 35}, 2.25f, 0.28f, 0.21f},
    {"brass/bronze", "Brass/Bronze", 0.0008f, {10, 8.9f, 8.9f}, 10.0f, 16.0f, 0},
    {"castable wax", "Castable Wax", 0.0006f, {75, 75, 50}, 10.0f, 8.0f, 0},
    {"ceramics", "Ceramics", 0.003f, {30, 22, 17}, 6.0f, 0.35f, 0},
    {"alumide/detail", "Detailed Plastic", 0.001f, {25, 25, 20}, 2.5f, 2.99f, 0},
    {"elasto plastic", "Elasto Plastic", 0.0008f, {30, 30, 25}, 1.5f, 0.42f, 0.26f},
    {"frosted detail", "Frosted Detail", 0.0005f, {28.4f, 20.3f, 18.4f}, 5.0f, 2.39f, 0},
    {"silver", "Silver", 0.0008f, {10, 8.9f, 8.9f}, 45.0f, 28.0f, 0},
    {"steel", "Steel", 0.001f, {76.2f, 39.3f, 39.3f}, 6.0f, 5.0f, 0},
    {"Sculpteo multicolor", "Sculpteo Multicolor", 0.002f, {38, 25, 20}, 3.0f, 0.9f, 0},
    {"custom printer", "Custom Printer", 0.0015f, {20, 20, 20}, 0, 0.03f, 0},
};

const char *UnitName(int32_t units)
{
    static const char *const names[4] = {"meters", "centimeters", "millimeters", "inches"};
    // Units out of range fall back to millimetres, the same index UnitFactor falls back to.
    return units >= 0 && units < 4 ? names[units] : names[2];
}

float UnitFactor(int32_t units)
{
    // Each factor converts from metres. The inch factor is 1 / 0.0254.
    static const float factors[4] = {1.0f, 100.0f, 1000.0f, 39.37007874f};
    return units >= 0 && units < 4 ? factors[units] : 1000.0f;
}
