// The rows of the block type table, one per type id. Names and colours are the ones the map
// and the summary show; the flags decide what the map draws, what the export keeps and how the
// clean-up passes treat a block.
#include "Minecraft/BlockTypeTable.h"

// Each row's position in the array is its block type id, which matches the number in its trailing
// comment, so inserting or dropping a row shifts every later id. Ids above 255 come from bit 7 of
// the data byte adding 256 to the type byte, except for types 140 and 144, where that bit stays in
// the data value. For example, type byte 1 with bit 7 set gives 257, Prismarine Stairs. baseColor
// is packed as 0xRRGGBB and baseAlpha runs from 0.0 to 1.0. The color, premultipliedColor and
// alpha fields start at zero here and are filled by SetMapPremultipliedColors.
BlockTypeEntry gBlockTypeTable[BLOCK_TYPE_COUNT] = {
    // name, baseColor, baseAlpha, color, premultipliedColor, alpha, swatch column, row, dataMask, flags
    {"Air", 0x000000, 0.0f, 0, 0, 0.0f, 13, 14, 0x00, BT_NOTHING},                      // 0
    {"Stone", 0x7C7C7C, 1.0f, 0, 0, 0.0f, 1, 0, 0x07, BT_WHOLE | BT_FENCE_JOINS},       // 1
    {"Grass Block", 0x8CBD57, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 2
    {"Dirt", 0x8C6344, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_FENCE_JOINS},        // 3
    {"Cobblestone", 0x828282, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 4
    {"Oak Planks", 0x9C8149, 1.0f, 0, 0, 0.0f, 0, 0, 0x07, BT_WHOLE | BT_FENCE_JOINS},  // 5
    {"Sapling", 0x7B9A29, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID},                                 // 6
    {"Bedrock", 0x565656, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},              // 7
    {"Water", 0x295DFE, 0.535f, 0, 0, 0.0f, 15, 13, 0x00, BT_ALMOST_WHOLE | BT_SEMITRANSPARENT}, // 8
    {"Stationary Water", 0x295DFE, 0.535f, 0, 0, 0.0f, 15, 13, 0x10,
     BT_ALMOST_WHOLE | BT_SEMITRANSPARENT},                                                    // 9
    {"Lava", 0xF56D00, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_ALMOST_WHOLE | BT_EMITTER},            // 10
    {"Stationary Lava", 0xF56D00, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_ALMOST_WHOLE | BT_EMITTER}, // 11
    {"Sand", 0xDCD0A6, 1.0f, 0, 0, 0.0f, 0, 0, 0x01, BT_WHOLE | BT_FENCE_JOINS},               // 12
    {"Gravel", 0x857B7B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},             // 13
    {"Gold Ore", 0xFCEE4B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},           // 14
    {"Iron Ore", 0xBC9980, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},           // 15
    {"Coal Ore", 0x343434, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},           // 16
    {"Oak Log", 0x695333, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_TRUNK | BT_FENCE_JOINS}, // 17
    {"Oak Leaves", 0x6FAC2C, 1.0f, 0, 0, 0.0f, 4, 3, 0x03, BT_WHOLE | BT_CUTOUT | BT_LEAVES},  // 18
    {"Sponge", 0xD1D24E, 1.0f, 0, 0, 0.0f, 0, 0, 0x01, BT_WHOLE | BT_FENCE_JOINS},             // 19
    {"Glass", 0xC0F6FE, 0.5f, 0, 0, 0.0f, 1, 3, 0x00, BT_WHOLE | BT_CUTOUT},                   // 20
    {"Lapis Lazuli Ore", 0x143880, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},   // 21
    {"Lapis Lazuli Block", 0x1B4EBB, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 22
    {"Dispenser", 0x6F6F6F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                           // 23
    {"Sandstone", 0xE0D8A6, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_FENCE_JOINS},          // 24
    {"Note Block", 0x342017, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},         // 25
    {"Bed", 0xFF3333, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 26
    {"Powered Rail", 0xAB0301, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SPARSE | BT_ON_FLOOR | BT_CUTOUT | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID | BT_DECAL}, // 27
    {"Detector Rail", 0xCD5E58, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SPARSE | BT_ON_FLOOR | BT_CUTOUT | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID | BT_REDSTONE_LINK |
         BT_DECAL}, // 28
    {"Sticky Piston", 0x719E60, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE},                                         // 29
    {"Cobweb", 0xEEEEEE, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SPARSE | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 30
    {"Grass", 0x8CBD57, 1.0f, 0, 0, 0.0f, 0, 0, 0x03,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 31
    {"Dead Bush", 0x946428, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 32
    {"Piston", 0x95774B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 33
    {"Piston Head", 0x95774B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE},                           // 34
    {"Wool", 0xEEEEEE, 1.0f, 0, 0, 0.0f, 0, 0, 0x0F, BT_WHOLE | BT_FENCE_JOINS},    // 35
    {"Block moved by Piston", 0x000000, 1.0f, 0, 0, 0.0f, 11, 6, 0x00, BT_NOTHING}, // 36
    {"Dandelion", 0xD3DD05, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 37
    {"Poppy", 0xCE1A05, 1.0f, 0, 0, 0.0f, 0, 0, 0x0F,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 38
    {"Brown Mushroom", 0xC19171, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 39
    {"Red Mushroom", 0xFC5C5D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID},                              // 40
    {"Block of Gold", 0xFEF74E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},     // 41
    {"Block of Iron", 0xEEEEEE, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},     // 42
    {"Double Stone Slab", 0xA6A6A6, 1.0f, 0, 0, 0.0f, 0, 0, 0x07, BT_WHOLE | BT_FENCE_JOINS}, // 43
    {"Stone Slab", 0xA5A5A5, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_HALF_SLAB | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE},        // 44
    {"Bricks", 0x985542, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},            // 45
    {"TNT", 0xDB441A, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                                // 46
    {"Bookshelf", 0x795A39, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},         // 47
    {"Mossy Cobblestone", 0x627162, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 48
    {"Obsidian", 0x1B1729, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},          // 49
    {"Torch", 0xFCFC00, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_EMITTER | BT_OPEN_TO_FLUID}, // 50
    {"Fire", 0xFCA100, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SPARSE | BT_CUTOUT | BT_EMITTER | BT_OPEN_TO_FLUID},                                  // 51
    {"Monster Spawner", 0x254254, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_ALMOST_WHOLE | BT_CUTOUT}, // 52
    {"Oak Stairs", 0x9E804F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 53
    {"Chest", 0xA06F23, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_WATERLOGGABLE}, // 54
    {"Redstone Wire", 0xD60000, 1.0f, 0, 0, 0.0f, 0, 0, 0x0F,
     BT_ON_FLOOR | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_REDSTONE_LINK | BT_DECAL},                  // 55
    {"Diamond Ore", 0x5DECF5, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},          // 56
    {"Block of Diamond", 0x7FE3DF, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},     // 57
    {"Crafting Table", 0x825432, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_FENCE_JOINS},       // 58
    {"Wheat", 0x766615, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SPARSE | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 59
    {"Farmland", 0x552F14, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL},                             // 60
    {"Furnace", 0x767677, 1.0f, 0, 0, 0.0f, 0, 0, 0x30, BT_WHOLE | BT_FENCE_JOINS},         // 61
    {"Burning Furnace", 0x777676, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 62
    {"Standing Sign", 0x9F814F, 1.0f, 0, 0, 0.0f, 0, 0, 0x30,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_WATERLOGGABLE}, // 63
    {"Oak Door", 0x7E5D2D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 64
    {"Ladder", 0xAA8651, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_CUTOUT | BT_ENTRANCE | BT_OPEN_TO_FLUID | BT_DECAL | BT_WATERLOGGABLE}, // 65
    {"Rail", 0x686868, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SPARSE | BT_ON_FLOOR | BT_CUTOUT | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID | BT_DECAL}, // 66
    {"Cobblestone Stairs", 0x818181, 1.0f, 0, 0, 0.0f, 0, 0, 0x30,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 67
    {"Wall Sign", 0xA68A46, 1.0f, 0, 0, 0.0f, 0, 0, 0x38,
     BT_ON_WALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 68
    {"Lever", 0x8A6A3D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_SMALL | BT_RENDER_SHAPE | BT_OPEN_TO_FLUID | BT_REDSTONE_LINK}, // 69
    {"Stone Pressure Plate", 0xA4A4A4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 70
    {"Iron Door", 0xB2B2B2, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 71
    {"Oak Pressure Plate", 0x9D7F4E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK},                 // 72
    {"Redstone Ore", 0x8F0303, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 73
    {"Glowing Redstone Ore", 0x900303, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_WHOLE | BT_EMITTER | BT_FENCE_JOINS}, // 74
    {"Redstone Torch (inactive)", 0x560000, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_REDSTONE_LINK}, // 75
    {"Redstone Torch (active)", 0xFD0000, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_EMITTER | BT_OPEN_TO_FLUID |
         BT_REDSTONE_LINK}, // 76
    {"Stone Button", 0xACACAC, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 77
    {"Snow", 0xF0FAFA, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID},               // 78
    {"Ice", 0x7DACFE, 0.613f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_SEMITRANSPARENT},  // 79
    {"Snow Block", 0xF1FAFA, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 80
    {"Cactus", 0x0D6118, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_SPARSE | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID},  // 81
    {"Clay", 0xA2A7B4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},                      // 82
    {"Sugar Cane", 0x72944E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SPARSE | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 83
    {"Jukebox", 0x8A5A40, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},                   // 84
    {"Fence", 0x9F814E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE | BT_FENCE}, // 85
    {"Pumpkin", 0xC07615, 1.0f, 0, 0, 0.0f, 0, 0, 0x04, BT_WHOLE},                              // 86
    {"Netherrack", 0x723A38, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},          // 87
    {"Soul Sand", 0x554134, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},           // 88
    {"Glowstone", 0xF9D49C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_EMITTER},               // 89
    {"Nether Portal", 0x472272, 0.8f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_PANE | BT_SEMITRANSPARENT | BT_EMITTER | BT_RENDER_SHAPE | BT_PRINT_SHAPE |
         BT_OPEN_TO_FLUID},                                                            // 90
    {"Jack o'Lantern", 0xE9B416, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_EMITTER}, // 91
    {"Cake", 0xFFFDFD, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 92
    {"Redstone Repeater (inactive)", 0x560000, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 93
    {"Redstone Repeater (active)", 0xEE5555, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID},         // 94
    {"Stained Glass", 0xEFEFEF, 0.5f, 0, 0, 0.0f, 0, 0, 0x0F, BT_WHOLE | BT_SEMITRANSPARENT}, // 95
    {"Oak Trapdoor", 0x886634, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE |
         BT_WATERLOGGABLE},                                                                      // 96
    {"Infested Stone", 0x787878, 1.0f, 0, 0, 0.0f, 0, 0, 0x07, BT_WHOLE},                        // 97
    {"Stone Bricks", 0x797979, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_FENCE_JOINS},         // 98
    {"Brown Mushroom Block", 0x654B39, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 99
    {"Red Mushroom Block", 0xA91B19, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},   // 100
    {"Iron Bars", 0xA3A4A4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_PANE | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_WATERLOGGABLE}, // 101
    {"Glass Pane", 0xC0F6FE, 0.5f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_PANE | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_WATERLOGGABLE}, // 102
    {"Melon", 0xAEAD27, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                 // 103
    {"Pumpkin Stem", 0xE1C71C, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_WALL | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 104
    {"Melon Stem", 0xE1C71C, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_WALL | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 105
    {"Vines", 0x76AB2F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SPARSE | BT_PANE | BT_ON_WALL | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_DECAL}, // 106
    {"Fence Gate", 0xA88754, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_FENCE_GATE}, // 107
    {"Brick Stairs", 0xA0807B, 1.0f, 0, 0, 0.0f, 0, 0, 0x30,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 108
    {"Stone Brick Stairs", 0x797979, 1.0f, 0, 0, 0.0f, 0, 0, 0x30,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE},  // 109
    {"Mycelium", 0x685D69, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 110
    {"Lily Pad", 0x217F30, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_DECAL},                             // 111
    {"Nether Brick", 0x32171C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 112
    {"Nether Brick Fence", 0x241316, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE | BT_FENCE}, // 113
    {"Nether Brick Stairs", 0x32171C, 1.0f, 0, 0, 0.0f, 0, 0, 0x30,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE},                    // 114
    {"Nether Wart", 0x81080A, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SPARSE | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 115
    {"Enchanting Table", 0xA6701A, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL}, // 116
    {"Brewing Stand", 0x77692E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_RENDER_SHAPE}, // 117
    {"Cauldron", 0x3B3B3B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL},        // 118
    {"End Portal", 0x0C0B0B, 0.7f, 0, 0, 0.0f, 0, 0, 0x00, BT_PANE | BT_SEMITRANSPARENT}, // 119
    {"End Portal Frame", 0x3E6C60, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL},                // 120
    {"End Stone", 0xDADCA6, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 121
    {"Dragon Egg", 0x1B1729, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE},                                            // 122
    {"Redstone Lamp (inactive)", 0x9F6D4D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 123
    {"Redstone Lamp (active)", 0xF9D49C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_WHOLE | BT_EMITTER | BT_FENCE_JOINS},                                               // 124
    {"Double Oak Slab", 0x9F8150, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 125
    {"Oak Slab", 0x9F8150, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_HALF_SLAB | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 126
    {"Cocoa", 0xBE742D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 127
    {"Sandstone Stairs", 0xE0D8A6, 1.0f, 0, 0, 0.0f, 0, 0, 0x30,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE},     // 128
    {"Emerald Ore", 0x7D8E81, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 129
    {"Ender Chest", 0x293A3C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_WATERLOGGABLE}, // 130
    {"Tripwire Hook", 0xC79F63, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_SMALL | BT_RENDER_SHAPE | BT_OPEN_TO_FLUID},                            // 131
    {"Tripwire", 0x000000, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_OPEN_TO_FLUID | BT_NOTHING},     // 132
    {"Block of Emerald", 0x53D778, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 133
    {"Spruce Stairs", 0x785836, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 134
    {"Birch Stairs", 0xD7C185, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 135
    {"Jungle Stairs", 0xB1805C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE},       // 136
    {"Command Block", 0xB28B79, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 137
    {"Beacon", 0x9CF2ED, 0.8f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_CUTOUT | BT_EMITTER | BT_RENDER_SHAPE}, // 138
    {"Cobblestone Wall", 0x828282, 1.0f, 0, 0, 0.0f, 0, 0, 0x0F,
     BT_MIDSIZE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 139
    {"Flower Pot", 0x7C4536, 1.0f, 0, 0, 0.0f, 0, 0, 0xFF,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID},                             // 140
    {"Carrot", 0x056B05, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SPARSE | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 141
    {"Potato", 0x00C01B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SPARSE | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 142
    {"Oak Button", 0x9F8150, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 143
    {"Mob Head", 0xCACACA, 1.0f, 0, 0, 0.0f, 0, 0, 0xF0,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 144
    {"Anvil", 0x404040, 1.0f, 0, 0, 0.0f, 0, 0, 0x0C,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 145
    {"Trapped Chest", 0xA06F23, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK | BT_WATERLOGGABLE}, // 146
    {"Light Weighted Pressure Plate", 0xEFE140, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 147
    {"Heavy Weighted Pressure Plate", 0xD7D7D7, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 148
    {"Redstone Comparator", 0xC5BAAD, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID |
         BT_REDSTONE_LINK}, // 149
    {"Redstone Comparator (deprecated)", 0xD1B5AA, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID |
         BT_REDSTONE_LINK}, // 150
    {"Daylight Sensor", 0xBBA890, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 151
    {"Block of Redstone", 0xA81E09, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_WHOLE | BT_EMITTER | BT_FENCE_JOINS | BT_REDSTONE_LINK},                              // 152
    {"Nether Quartz Ore", 0x7A5B57, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 153
    {"Hopper", 0x363636, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE},                                   // 154
    {"Block of Quartz", 0xE0DDD7, 1.0f, 0, 0, 0.0f, 0, 0, 0x01, BT_WHOLE | BT_FENCE_JOINS}, // 155
    {"Quartz Stairs", 0xE1DCD1, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 156
    {"Activator Rail", 0x880300, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SPARSE | BT_ON_FLOOR | BT_CUTOUT | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID | BT_DECAL},      // 157
    {"Dropper", 0x6E6E6E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                             // 158
    {"Colored Terracotta", 0xCEAE9E, 1.0f, 0, 0, 0.0f, 0, 0, 0x0F, BT_WHOLE | BT_FENCE_JOINS}, // 159
    {"Stained Glass Pane", 0xEFEFEF, 0.5f, 0, 0, 0.0f, 0, 0, 0x0F,
     BT_PANE | BT_SEMITRANSPARENT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_WATERLOGGABLE},         // 160
    {"Acacia Leaves", 0x6FAC2C, 1.0f, 0, 0, 0.0f, 0, 0, 0x01, BT_WHOLE | BT_CUTOUT | BT_LEAVES},  // 161
    {"Acacia Log", 0x766F64, 1.0f, 0, 0, 0.0f, 0, 0, 0x01, BT_WHOLE | BT_TRUNK | BT_FENCE_JOINS}, // 162
    {"Acacia Stairs", 0xBA683B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 163
    {"Dark Oak Stairs", 0x492F17, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 164
    {"Slime Block", 0x787878, 0.7f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_WHOLE | BT_SEMITRANSPARENT | BT_FENCE_JOINS | BT_RENDER_SHAPE},        // 165
    {"Barrier", 0xE30000, 0.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_CUTOUT}, // 166
    {"Iron Trapdoor", 0xC0C0C0, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE |
         BT_WATERLOGGABLE},                                                            // 167
    {"Prismarine", 0x66ADA1, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_FENCE_JOINS}, // 168
    {"Sea Lantern", 0xD3DBD3, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_EMITTER},    // 169
    {"Hay Bale", 0xB5970C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},   // 170
    {"Carpet", 0xEAEDED, 1.0f, 0, 0, 0.0f, 0, 0, 0x0F,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID},                  // 171
    {"Terracotta", 0x945A41, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},    // 172
    {"Block of Coal", 0x191919, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 173
    {"Packed Ice", 0x7DACFE, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},    // 174
    {"Sunflower", 0x8CBD57, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_SPARSE | BT_ON_FLOOR | BT_CUTOUT | BT_OPEN_TO_FLUID},                       // 175
    {"Banner", 0xD8DDDE, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE}, // 176
    {"Wall Banner", 0xD8DDDE, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 177
    {"Inverted Daylight Sensor", 0xBBA890, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 178
    {"Red Sandstone", 0x964C19, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_FENCE_JOINS},           // 179
    {"Red Sandstone Stairs", 0x964C19, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE},                   // 180
    {"Double Red Sandstone Slab", 0x964C19, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 181
    {"Red Sandstone Slab", 0x964C19, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_HALF_SLAB | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 182
    {"Spruce Fence Gate", 0x785836, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_FENCE_GATE}, // 183
    {"Birch Fence Gate", 0xD7C185, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_FENCE_GATE}, // 184
    {"Jungle Fence Gate", 0xB1805C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_FENCE_GATE}, // 185
    {"Dark Oak Fence Gate", 0x492F17, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_FENCE_GATE}, // 186
    {"Acacia Fence Gate", 0xBA683B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_FENCE_GATE}, // 187
    {"Spruce Fence", 0x785836, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE | BT_FENCE}, // 188
    {"Birch Fence", 0xD7C185, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE | BT_FENCE}, // 189
    {"Jungle Fence", 0xB1805C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE | BT_FENCE}, // 190
    {"Dark Oak Fence", 0x492F17, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE | BT_FENCE}, // 191
    {"Acacia Fence", 0xBA683B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE | BT_FENCE}, // 192
    {"Spruce Door", 0x7A5A36, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 193
    {"Birch Door", 0xD6CA8C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 194
    {"Jungle Door", 0xB2825E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 195
    {"Acacia Door", 0xB16640, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 196
    {"Dark Oak Door", 0x51341A, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE},                          // 197
    {"End Rod", 0xE0CFD0, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE | BT_OPEN_TO_FLUID}, // 198
    {"Chorus Plant", 0x654765, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 199
    {"Chorus Flower", 0x937E93, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID},              // 200
    {"Purpur Block", 0xA77BA7, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},  // 201
    {"Purpur Pillar", 0xAC82AC, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 202
    {"Purpur Stairs", 0xA77BA7, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE},            // 203
    {"Double Purpur Slab", 0xA77BA7, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 204
    {"Purpur Slab", 0xA77BA7, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_HALF_SLAB | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE},       // 205
    {"End Stone Bricks", 0xE2E8AC, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 206
    {"Beetroot Seeds", 0x6D7F44, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SPARSE | BT_CUTOUT | BT_OPEN_TO_FLUID}, // 207
    {"Grass Path", 0x977E48, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL},                                     // 208
    {"End Gateway", 0x1A1828, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},             // 209
    {"Repeating Command Block", 0x8577B2, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 210
    {"Chain Command Block", 0x8AA59A, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},     // 211
    {"Frosted Ice", 0x81AFFF, 0.613f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_SEMITRANSPARENT},       // 212
    {"Magma Block", 0x9D4E1D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},             // 213
    {"Nether Wart Block", 0x770C0D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},       // 214
    {"Red Nether Bricks", 0x470709, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},       // 215
    {"Bone Block", 0xE1DDC9, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},              // 216
    {"Structure Void", 0xFF0000, 0.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},         // 217
    {"Observer", 0x6E6E6E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                                 // 218
    {"White Shulker Box", 0xD8DDDE, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                        // 219
    {"Orange Shulker Box", 0xEB6B0B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                       // 220
    {"Magenta Shulker Box", 0xAE37A4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                      // 221
    {"Light Blue Shulker Box", 0x32A5D4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                   // 222
    {"Yellow Shulker Box", 0xF8BD1E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                       // 223
    {"Lime Shulker Box", 0x65AE17, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                         // 224
    {"Pink Shulker Box", 0xE77B9E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                         // 225
    {"Gray Shulker Box", 0x383B3F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                         // 226
    {"Light Grey Shulker Box", 0x7E7E75, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                   // 227
    {"Cyan Shulker Box", 0x147A88, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                         // 228
    {"Purple Shulker Box", 0x8C618C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                       // 229
    {"Blue Shulker Box", 0x2C2E8D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                         // 230
    {"Brown Shulker Box", 0x6B4224, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                        // 231
    {"Green Shulker Box", 0x4F6520, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                        // 232
    {"Red Shulker Box", 0x8E201F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                          // 233
    {"Black Shulker Box", 0x1A1A1E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                        // 234
    {"White Glazed Terracotta", 0xD4DBD7, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                  // 235
    {"Orange Glazed Terracotta", 0xC09A7F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                 // 236
    {"Magenta Glazed Terracotta", 0xD26FC1, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                // 237
    {"Light Blue Glazed Terracotta", 0x80B3D4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},             // 238
    {"Yellow Glazed Terracotta", 0xEDC671, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                 // 239
    {"Lime Glazed Terracotta", 0xB0C84F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                   // 240
    {"Pink Glazed Terracotta", 0xEC9EB7, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                   // 241
    {"Gray Glazed Terracotta", 0x5B6164, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                   // 242
    {"Light Grey Glazed Terracotta", 0x9FACAD, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},             // 243
    {"Cyan Glazed Terracotta", 0x4F8288, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                   // 244
    {"Purple Glazed Terracotta", 0x7633A5, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                 // 245
    {"Blue Glazed Terracotta", 0x324D98, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                   // 246
    {"Brown Glazed Terracotta", 0x896E60, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                  // 247
    {"Green Glazed Terracotta", 0x7F9563, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                  // 248
    {"Red Glazed Terracotta", 0xB8433B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                    // 249
    {"Black Glazed Terracotta", 0x592225, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},                  // 250
    {"Concrete", 0xCFD5D6, 1.0f, 0, 0, 0.0f, 0, 0, 0x0F, BT_WHOLE | BT_FENCE_JOINS},                // 251
    {"Concrete Powder", 0xE2E4E4, 1.0f, 0, 0, 0.0f, 0, 0, 0x0F, BT_WHOLE | BT_FENCE_JOINS},         // 252
    {"Unknown Block", 0x565656, 1.0f, 0, 0, 0.0f, 1, 1, 0x00, BT_WHOLE | BT_FENCE_JOINS},           // 253
    {"Unknown Block", 0x565656, 1.0f, 0, 0, 0.0f, 1, 1, 0x00, BT_WHOLE | BT_FENCE_JOINS},           // 254
    {"Structure Block", 0x665E5F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},         // 255
    {"Air", 0x000000, 0.0f, 0, 0, 0.0f, 13, 14, 0x00, BT_NOTHING},                                  // 256
    {"Prismarine Stairs", 0x66ADA1, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 257
    {"Prismarine Brick Stairs", 0x68A495, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 258
    {"Dark Prismarine Stairs", 0x355F4E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_STAIRS | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 259
    {"Spruce Trapdoor", 0x674E34, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE |
         BT_WATERLOGGABLE}, // 260
    {"Birch Trapdoor", 0xD3C8A8, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE |
         BT_WATERLOGGABLE}, // 261
    {"Jungle Trapdoor", 0x9D7250, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE |
         BT_WATERLOGGABLE}, // 262
    {"Acacia Trapdoor", 0xA05936, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE |
         BT_WATERLOGGABLE}, // 263
    {"Dark Oak Trapdoor", 0x4E3318, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_CUTOUT | BT_ENTRANCE | BT_RENDER_SHAPE | BT_PRINT_SHAPE |
         BT_WATERLOGGABLE}, // 264
    {"Spruce Button", 0x6B5030, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 265
    {"Birch Button", 0x9E7250, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 266
    {"Jungle Button", 0xC5B57C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 267
    {"Acacia Button", 0xAB5D34, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 268
    {"Dark Oak Button", 0x3F2813, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_WALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 269
    {"Spruce Pressure Plate", 0x6B5030, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 270
    {"Birch Pressure Plate", 0x9E7250, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 271
    {"Jungle Pressure Plate", 0xC5B57C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 272
    {"Acacia Pressure Plate", 0xAB5D34, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK}, // 273
    {"Dark Oak Pressure Plate", 0x3F2813, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_REDSTONE_LINK},                                // 274
    {"Stripped Oak Log", 0xB29157, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_TRUNK | BT_FENCE_JOINS}, // 275
    {"Stripped Acacia Log", 0xA85C3B, 1.0f, 0, 0, 0.0f, 0, 0, 0x01,
     BT_WHOLE | BT_TRUNK | BT_FENCE_JOINS}, // 276
    {"Stripped Oak Wood", 0xB29157, 1.0f, 0, 0, 0.0f, 0, 0, 0x03,
     BT_WHOLE | BT_TRUNK | BT_FENCE_JOINS}, // 277
    {"Stripped Acacia Wood", 0xAF5D3C, 1.0f, 0, 0, 0.0f, 0, 0, 0x01,
     BT_WHOLE | BT_TRUNK | BT_FENCE_JOINS},                                                    // 278
    {"Orange Banner", 0xEB6B0B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},     // 279
    {"Magenta Banner", 0xAE37A4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},    // 280
    {"Light Blue Banner", 0x32A5D4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE}, // 281
    {"Yellow Banner", 0xF8BD1E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},     // 282
    {"Lime Banner", 0x65AE17, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},       // 283
    {"Pink Banner", 0xE77B9E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},       // 284
    {"Gray Banner", 0x383B3F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},       // 285
    {"Light Gray Banner", 0x7E7E75, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE}, // 286
    {"Cyan Banner", 0x147A88, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},       // 287
    {"Purple Banner", 0x8C618C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},     // 288
    {"Blue Banner", 0x2C2E8D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},       // 289
    {"Brown Banner", 0x6B4224, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},      // 290
    {"Green Banner", 0x4F6520, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},      // 291
    {"Red Banner", 0x8E201F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},        // 292
    {"Black Banner", 0x1A1A1E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_SMALL | BT_RENDER_SHAPE},      // 293
    {"Orange Wall Banner", 0xEB6B0B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 294
    {"Magenta Wall Banner", 0xAE37A4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 295
    {"Light Blue Wall Banner", 0x32A5D4, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 296
    {"Yellow Wall Banner", 0xF8BD1E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 297
    {"Lime Wall Banner", 0x65AE17, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 298
    {"Pink Wall Banner", 0xE77B9E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 299
    {"Gray Wall Banner", 0x383B3F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 300
    {"Light Gray Wall Banner", 0x7E7E75, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 301
    {"Cyan Wall Banner", 0x147A88, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 302
    {"Purple Wall Banner", 0x8C618C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 303
    {"Blue Wall Banner", 0x2C2E8D, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 304
    {"Brown Wall Banner", 0x6B4224, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 305
    {"Green Wall Banner", 0x4F6520, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 306
    {"Red Wall Banner", 0x8E201F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 307
    {"Black Wall Banner", 0x1A1A1E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 308
    {"Tall Seagrass", 0x30790E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SPARSE | BT_ON_FLOOR | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_UNDERWATER}, // 309
    {"Seagrass", 0x3D8B17, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_UNDERWATER},             // 310
    {"Smooth Stone", 0xA0A0A0, 1.0f, 0, 0, 0.0f, 0, 0, 0x03, BT_WHOLE | BT_FENCE_JOINS},     // 311
    {"Blue Ice", 0x75A8FD, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},         // 312
    {"Dried Kelp Block", 0x414534, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 313
    {"Kelp", 0x58912E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_UNDERWATER},             // 314
    {"Coral Block", 0x3257CA, 1.0f, 0, 0, 0.0f, 0, 0, 0x07, BT_WHOLE | BT_FENCE_JOINS},      // 315
    {"Dead Coral Block", 0x857E79, 1.0f, 0, 0, 0.0f, 0, 0, 0x07, BT_WHOLE | BT_FENCE_JOINS}, // 316
    {"Coral", 0x3257CA, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 317
    {"Coral Fan", 0x3257CA, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 318
    {"Dead Coral Fan", 0x857E79, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 319
    {"Coral Wall Fan", 0x3257CA, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 320
    {"Dead Coral Wall Fan", 0x857E79, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 321
    {"Conduit", 0xA5927A, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 322
    {"Sea Pickle", 0x616B3B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 323
    {"Turtle Egg", 0xEAE4C2, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_OPEN_TO_FLUID}, // 324
    {"Dead Coral", 0x857E79, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID | BT_WATERLOGGABLE}, // 325
    {"Standing Sign", 0x9F814F, 1.0f, 0, 0, 0.0f, 0, 0, 0x10,
     BT_SMALL | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_WATERLOGGABLE}, // 326
    {"Sweet Berry Bush", 0x32613C, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ON_FLOOR | BT_BILLBOARD | BT_CUTOUT | BT_OPEN_TO_FLUID},                                  // 327
    {"Bamboo", 0x619324, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_MIDSIZE | BT_CUTOUT | BT_RENDER_SHAPE}, // 328
    {"Double Andesite Slab", 0x7F7F83, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},  // 329
    {"Andesite Slab", 0x7F7F83, 1.0f, 0, 0, 0.0f, 0, 0, 0x07,
     BT_HALF_SLAB | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL | BT_WATERLOGGABLE}, // 330
    {"Jigsaw", 0x665E5F, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE | BT_FENCE_JOINS},     // 331
    {"Composter", 0x774C27, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL}, // 332
    {"Barrel", 0x86643B, 1.0f, 0, 0, 0.0f, 0, 0, 0x00, BT_WHOLE},      // 333
    {"Stone Cutter", 0x7D7975, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE | BT_PARTIAL}, // 334
    {"Grindstone", 0x8E8E8E, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 335
    {"Lectern", 0xAF8B55, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_ALMOST_WHOLE | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 336
    {"Bell", 0xC69E36, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_RENDER_SHAPE | BT_PRINT_SHAPE}, // 337
    {"Lantern", 0x846C5A, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_SMALL | BT_CUTOUT | BT_EMITTER | BT_RENDER_SHAPE}, // 338
    {"Campfire", 0xE0B263, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_ON_FLOOR | BT_CUTOUT | BT_EMITTER | BT_RENDER_SHAPE | BT_WATERLOGGABLE}, // 339
    {"Scaffolding", 0xB38D54, 1.0f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_MIDSIZE | BT_CUTOUT | BT_RENDER_SHAPE | BT_WATERLOGGABLE},                   // 340
    {"Bee Nest", 0xD2AD51, 1.0f, 0, 0, 0.0f, 0, 0, 0x20, BT_WHOLE | BT_FENCE_JOINS}, // 341
    {"Honey Block", 0xFBBB41, 0.75f, 0, 0, 0.0f, 0, 0, 0x00,
     BT_WHOLE | BT_SEMITRANSPARENT | BT_RENDER_SHAPE},                                       // 342
    {"Honeycomb Block", 0xE69B35, 1.0f, 0, 0, 0.0f, 4, 42, 0x00, BT_WHOLE | BT_FENCE_JOINS}, // 343
};

// Answers the table row for a type id. Any id outside 0..BLOCK_TYPE_COUNT-1, whether negative or
// too large, gets the BLOCK_TYPE_BEDROCK row instead, so a caller always gets a valid row even for
// corrupt input. For example, -1 answers the bedrock row. The result is a reference into the
// global gBlockTypeTable, not a copy, so it shows later writes such as those of
// SetMapPremultipliedColors and stays valid for the whole run. The parameter is 64-bit so that a
// wide value is range-checked as it stands rather than being narrowed first.
const BlockTypeEntry &BlockTypeRow(int64_t id)
{
    // Both bounds are needed because id is signed: without the lower test a negative id would
    // index before the array. The upper test uses >= so that BLOCK_TYPE_COUNT itself, one past the
    // last row, is also sent to the bedrock row.
    if (id < 0 || id >= BLOCK_TYPE_COUNT)
        return gBlockTypeTable[BLOCK_TYPE_BEDROCK];
    // Here the id is known to be in range, so it indexes the table directly. Because the array has
    // at least the 344 initialized rows, id 257 answers the Prismarine Stairs row and id 256 the
    // second Air row.
    return gBlockTypeTable[id];
}

// Recomputes the working colour, the working alpha and the premultiplied colour of every row from
// firstId to the end of the table. Rows below firstId keep their current values. A negative
// firstId is treated as 0, and a firstId at or past BLOCK_TYPE_COUNT changes nothing. Each row's
// color and alpha are first reset to baseColor and baseAlpha, and premultipliedColor is then
// derived from those fresh values. As a result, the three fields agree after the call, and calling
// it twice gives the same result as calling it once.
void SetMapPremultipliedColors(int firstId)
{
    // Clamping the start index to 0 keeps a negative firstId from indexing before the array; the
    // loop condition alone guards the upper end.
    for (int id = firstId < 0 ? 0 : firstId; id < BLOCK_TYPE_COUNT; ++id) {
        // Held as a reference, so the writes below change the global table itself, and
        // BlockTypeRow's callers see the new values.
        BlockTypeEntry &row = gBlockTypeTable[id];
        // Restoring the base colour first means the result never builds on an earlier adjustment:
        // whatever color held before this call is discarded for rows from firstId on.
        row.color = row.baseColor;
        // The premultiplying below uses this fresh base alpha, not the alpha the row held before.
        // Every base alpha in the table lies between 0.0 and 1.0, which keeps each scaled channel
        // within 0..255.
        row.alpha = row.baseAlpha;
        // Takes red from bits 16..23, scales it by alpha in float, and truncates toward zero on
        // conversion to an unsigned integer. For Water, 0x295DFE at 0.535, red is 0x29 = 41, and
        // 41 x 0.535 = 21.9, which is stored as 21 (0x15).
        const uint32_t r = uint32_t(float((row.color >> 16) & 0xFF) * row.alpha);
        // Takes green from bits 8..15. For Water, green is 0x5D = 93, and 93 x 0.535 = 49.8, which
        // is stored as 49 (0x31). With alpha 1.0 a channel is unchanged. With alpha 0.0, as for
        // Air, Barrier and Structure Void, every channel becomes 0, so those rows come out black.
        const uint32_t g = uint32_t(float((row.color >> 8) & 0xFF) * row.alpha);
        // Takes blue from the low byte. For Water, blue is 0xFE = 254, and 254 x 0.535 = 135.9,
        // which is stored as 135 (0x87). For Glass at alpha 0.5, blue is 254 x 0.5 = 127 (0x7F).
        const uint32_t b = uint32_t(float(row.color & 0xFF) * row.alpha);
        // Repacks the channels in the same 0xRRGGBB layout as baseColor. Each scaled channel is at
        // most 255, so the shifted parts cannot overlap. Water ends as 0x153187. Glass, 0xC0F6FE
        // at 0.5, halves 192, 246 and 254 to 96, 123 and 127 and ends as 0x607B7F.
        row.premultipliedColor = (r << 16) | (g << 8) | b;
    }
}
