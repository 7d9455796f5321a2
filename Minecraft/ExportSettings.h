#pragma once
// The settings every stage of a world export reads. The program fixes them: the world
// import always writes a binary STL with block colours for 3-D printing, so the options
// hold their start-up defaults and the file type the import sets.

#include <cstdint>

// Result bits of an export, OR-ed along the pipeline. Below 256 is success.
enum : int32_t {
    EXPORT_NOTE_HIGH_IDS = 0x20,    // block ids above 343 or unknown blocks were met
    EXPORT_NOTHING = 0x100,         // nothing to export
    EXPORT_NO_SOLID_PART = 0x200,   // no solid part left after the part stages
    EXPORT_CANNOT_CREATE = 0x400,   // an output file cannot be created
    EXPORT_WRITE_FAILED = 0x800,    // writing an output file failed
    EXPORT_OUT_OF_MEMORY = 0x40000, // out of memory (the only failure shown to the user)
    EXPORT_BAD_GEOMETRY = 0x100000, // a lattice point outside the box or a face without material
    EXPORT_FAILED = 0x100           // results at or above this stop the export
};

// Bits of ExportSettings::flags that the stages read.
enum : int32_t {
    EXPORT_FLAG_MATERIALS = 0x4,
    EXPORT_FLAG_PRINT = 0x8,
    EXPORT_FLAG_FILL_BUBBLES = 0x80,
    EXPORT_FLAG_CONNECT_EDGES = 0x100,
    EXPORT_FLAG_CONNECT_CORNERS = 0x400,
    EXPORT_FLAG_DELETE_FLOATERS = 0x800,
    EXPORT_FLAG_COLOUR_MASK = 0x74 // any of these makes faces carry materials and colour words
};

// The file type of the world import: binary STL with the VisCAM colour word.
constexpr int32_t EXPORT_FILE_BINARY_STL = 3;

// The 3-D print options record. Options that hold one value per file type in the design
// hold here the value of file type 3, the only one ever read.
struct ExportOptions {
    int32_t fileType = EXPORT_FILE_BINARY_STL;
    int32_t boxMinX = 0, boxMinY = 0, boxMinZ = 0, boxMaxX = 0, boxMaxY = 0, boxMaxZ = 0;
    int32_t solidColours = 1;
    int32_t zUp = 1;
    int32_t rotate0 = 1, rotate90 = 0, rotate180 = 0;
    int32_t scaleByBlockSize = 1;
    float blockSizeMm = 1.5f;
    int32_t centreModel = 1;
    int32_t solidLeaves = 1;
    int32_t borderFaces = 1;
    int32_t flattenSmall = 1, compositeFaces = 1;
    int32_t fillBubbles = 1;
    int32_t sealEntrances = 0, fillTunnels = 0;
    int32_t connectEdges = 1, connectCorners = 1, weldEdges = 0;
    int32_t deleteFloaters = 1;
    int32_t floaterSize = 16;
    int32_t hollow = 0, superHollow = 0;
    float wallThicknessMm = 1.5f;
    int32_t lesserBlocks = 0;
    int32_t useBiomes = 0, meltSnow = 0;
    int32_t debugShowParts = 0, debugShowWelds = 0;
    int32_t printMaterial = 13;
    int32_t units = 2;
    // The three texture outputs the summary prints; the import writes no texture.
    int32_t textureRgb = 0, textureAlpha = 0, textureRgba = 0;
};

// The process-wide settings record of the exports.
struct ExportSettings {
    int32_t viewFlags = 0;
    int32_t blockMask = 0x1FF;
    int32_t flags = 0;
    ExportOptions *options = nullptr;
    // Statistics the summary stores for its caller; the driver clears cost and block count.
    float modelSizeBlocks[3] = {0, 0, 0};
    float modelSizeCm[3] = {0, 0, 0};
    float modelSizeInches[3] = {0, 0, 0};
    float blockEdgeMm = 0, blockEdgeInches = 0;
    float costEstimate = 0;
    int32_t blockCount = 0;
};

// Takes the options; answers the flags word the stages read (0x50D8C for the defaults):
// 8 for 3-D printing, 0xD0004 for solid colours, 0x80 fill bubbles, 0x100 connect edges,
// 0x500 connect corners, 0x800 delete floaters, then the texture and sorting bits 0x80070
// cleared for the binary STL.
int32_t BuildExportFlags(const ExportOptions &options);

// The printing-material table shared by the cost estimate and the summary.
struct PrintMaterial {
    const char *lineName;
    const char *displayName;
    float minWallM;
    float maxSizeCm[3];
    float handling, perCm3Model, perCm3Dense;
};
constexpr int PRINT_MATERIAL_COUNT = 14;
extern const PrintMaterial g_printMaterials[PRINT_MATERIAL_COUNT];

// The unit names by ExportOptions::units, and the factor from metres to that unit.
const char *UnitName(int32_t units);
float UnitFactor(int32_t units);
