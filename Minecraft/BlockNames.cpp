// The block-names table in its fixed order, and its character-sum buckets.
#include "Minecraft/BlockNames.h"

#include <cstring>
#include <mutex>

BlockNameEntry gBlockNameTable[BLOCK_NAME_COUNT] = {
    // hash (filled at run time), type byte, data, name, kind  // full type
    {0, 0, 0x00, "air", 0},                              // 0
    {0, 166, 0x00, "barrier", 0},                        // 166
    {0, 1, 0x00, "stone", 0},                            // 1
    {0, 1, 0x01, "granite", 0},                          // 1
    {0, 1, 0x02, "polished_granite", 0},                 // 1
    {0, 1, 0x03, "diorite", 0},                          // 1
    {0, 1, 0x04, "polished_diorite", 0},                 // 1
    {0, 1, 0x05, "andesite", 0},                         // 1
    {0, 1, 0x06, "polished_andesite", 0},                // 1
    {0, 170, 0x00, "hay_block", 1},                      // 170
    {0, 2, 0x00, "grass_block", 2},                      // 2
    {0, 3, 0x00, "dirt", 0},                             // 3
    {0, 3, 0x01, "coarse_dirt", 0},                      // 3
    {0, 3, 0x02, "podzol", 2},                           // 3
    {0, 4, 0x00, "cobblestone", 0},                      // 4
    {0, 5, 0x00, "oak_planks", 0},                       // 5
    {0, 5, 0x01, "spruce_planks", 0},                    // 5
    {0, 5, 0x02, "birch_planks", 0},                     // 5
    {0, 5, 0x03, "jungle_planks", 0},                    // 5
    {0, 5, 0x04, "acacia_planks", 0},                    // 5
    {0, 5, 0x05, "dark_oak_planks", 0},                  // 5
    {0, 6, 0x00, "oak_sapling", 5},                      // 6
    {0, 6, 0x01, "spruce_sapling", 5},                   // 6
    {0, 6, 0x02, "birch_sapling", 5},                    // 6
    {0, 6, 0x03, "jungle_sapling", 5},                   // 6
    {0, 6, 0x04, "acacia_sapling", 5},                   // 6
    {0, 6, 0x05, "dark_oak_sapling", 5},                 // 6
    {0, 64, 0x00, "oak_door", 3},                        // 64
    {0, 193, 0x00, "spruce_door", 3},                    // 193
    {0, 194, 0x00, "birch_door", 3},                     // 194
    {0, 195, 0x00, "jungle_door", 3},                    // 195
    {0, 196, 0x00, "acacia_door", 3},                    // 196
    {0, 197, 0x00, "dark_oak_door", 3},                  // 197
    {0, 7, 0x00, "bedrock", 0},                          // 7
    {0, 9, 0x00, "water", 4},                            // 9
    {0, 11, 0x00, "lava", 4},                            // 11
    {0, 12, 0x00, "sand", 0},                            // 12
    {0, 12, 0x01, "red_sand", 0},                        // 12
    {0, 24, 0x00, "sandstone", 0},                       // 24
    {0, 24, 0x01, "chiseled_sandstone", 0},              // 24
    {0, 24, 0x02, "cut_sandstone", 0},                   // 24
    {0, 179, 0x00, "red_sandstone", 0},                  // 179
    {0, 179, 0x01, "chiseled_red_sandstone", 0},         // 179
    {0, 179, 0x02, "cut_red_sandstone", 0},              // 179
    {0, 13, 0x00, "gravel", 0},                          // 13
    {0, 14, 0x00, "gold_ore", 0},                        // 14
    {0, 15, 0x00, "iron_ore", 0},                        // 15
    {0, 16, 0x00, "coal_ore", 0},                        // 16
    {0, 17, 0x10, "oak_wood", 1},                        // 17
    {0, 17, 0x11, "spruce_wood", 1},                     // 17
    {0, 17, 0x12, "birch_wood", 1},                      // 17
    {0, 17, 0x13, "jungle_wood", 1},                     // 17
    {0, 162, 0x10, "acacia_wood", 1},                    // 162
    {0, 162, 0x11, "dark_oak_wood", 1},                  // 162
    {0, 17, 0x00, "oak_log", 1},                         // 17
    {0, 17, 0x01, "spruce_log", 1},                      // 17
    {0, 17, 0x02, "birch_log", 1},                       // 17
    {0, 17, 0x03, "jungle_log", 1},                      // 17
    {0, 162, 0x00, "acacia_log", 1},                     // 162
    {0, 162, 0x01, "dark_oak_log", 1},                   // 162
    {0, 18, 0x00, "oak_leaves", 6},                      // 18
    {0, 18, 0x01, "spruce_leaves", 6},                   // 18
    {0, 18, 0x02, "birch_leaves", 6},                    // 18
    {0, 18, 0x03, "jungle_leaves", 6},                   // 18
    {0, 161, 0x00, "acacia_leaves", 6},                  // 161
    {0, 161, 0x01, "dark_oak_leaves", 6},                // 161
    {0, 32, 0x00, "dead_bush", 0},                       // 32
    {0, 31, 0x01, "grass", 0},                           // 31
    {0, 31, 0x02, "fern", 0},                            // 31
    {0, 19, 0x00, "sponge", 0},                          // 19
    {0, 19, 0x01, "wet_sponge", 0},                      // 19
    {0, 20, 0x00, "glass", 0},                           // 20
    {0, 95, 0x00, "white_stained_glass", 0},             // 95
    {0, 95, 0x01, "orange_stained_glass", 0},            // 95
    {0, 95, 0x02, "magenta_stained_glass", 0},           // 95
    {0, 95, 0x03, "light_blue_stained_glass", 0},        // 95
    {0, 95, 0x04, "yellow_stained_glass", 0},            // 95
    {0, 95, 0x05, "lime_stained_glass", 0},              // 95
    {0, 95, 0x06, "pink_stained_glass", 0},              // 95
    {0, 95, 0x07, "gray_stained_glass", 0},              // 95
    {0, 95, 0x08, "light_gray_stained_glass", 0},        // 95
    {0, 95, 0x09, "cyan_stained_glass", 0},              // 95
    {0, 95, 0x0A, "purple_stained_glass", 0},            // 95
    {0, 95, 0x0B, "blue_stained_glass", 0},              // 95
    {0, 95, 0x0C, "brown_stained_glass", 0},             // 95
    {0, 95, 0x0D, "green_stained_glass", 0},             // 95
    {0, 95, 0x0E, "red_stained_glass", 0},               // 95
    {0, 95, 0x0F, "black_stained_glass", 0},             // 95
    {0, 160, 0x00, "white_stained_glass_pane", 0},       // 160
    {0, 160, 0x01, "orange_stained_glass_pane", 0},      // 160
    {0, 160, 0x02, "magenta_stained_glass_pane", 0},     // 160
    {0, 160, 0x03, "light_blue_stained_glass_pane", 0},  // 160
    {0, 160, 0x04, "yellow_stained_glass_pane", 0},      // 160
    {0, 160, 0x05, "lime_stained_glass_pane", 0},        // 160
    {0, 160, 0x06, "pink_stained_glass_pane", 0},        // 160
    {0, 160, 0x07, "gray_stained_glass_pane", 0},        // 160
    {0, 160, 0x08, "light_gray_stained_glass_pane", 0},  // 160
    {0, 160, 0x09, "cyan_stained_glass_pane", 0},        // 160
    {0, 160, 0x0A, "purple_stained_glass_pane", 0},      // 160
    {0, 160, 0x0B, "blue_stained_glass_pane", 0},        // 160
    {0, 160, 0x0C, "brown_stained_glass_pane", 0},       // 160
    {0, 160, 0x0D, "green_stained_glass_pane", 0},       // 160
    {0, 160, 0x0E, "red_stained_glass_pane", 0},         // 160
    {0, 160, 0x0F, "black_stained_glass_pane", 0},       // 160
    {0, 102, 0x00, "glass_pane", 0},                     // 102
    {0, 37, 0x00, "dandelion", 0},                       // 37
    {0, 38, 0x00, "poppy", 0},                           // 38
    {0, 38, 0x01, "blue_orchid", 0},                     // 38
    {0, 38, 0x02, "allium", 0},                          // 38
    {0, 38, 0x03, "azure_bluet", 0},                     // 38
    {0, 38, 0x04, "red_tulip", 0},                       // 38
    {0, 38, 0x05, "orange_tulip", 0},                    // 38
    {0, 38, 0x06, "white_tulip", 0},                     // 38
    {0, 38, 0x07, "pink_tulip", 0},                      // 38
    {0, 38, 0x08, "oxeye_daisy", 0},                     // 38
    {0, 175, 0x00, "sunflower", 7},                      // 175
    {0, 175, 0x01, "lilac", 7},                          // 175
    {0, 175, 0x02, "tall_grass", 7},                     // 175
    {0, 175, 0x03, "large_fern", 7},                     // 175
    {0, 175, 0x04, "rose_bush", 7},                      // 175
    {0, 175, 0x05, "peony", 7},                          // 175
    {0, 39, 0x00, "brown_mushroom", 0},                  // 39
    {0, 100, 0x00, "red_mushroom_block", 8},             // 100
    {0, 99, 0x00, "brown_mushroom_block", 8},            // 99
    {0, 100, 0x00, "mushroom_stem", 9},                  // 100
    {0, 41, 0x00, "gold_block", 0},                      // 41
    {0, 42, 0x00, "iron_block", 0},                      // 42
    {0, 44, 0x00, "smooth_stone_slab", 10},              // 44
    {0, 44, 0x01, "sandstone_slab", 10},                 // 44
    {0, 182, 0x00, "red_sandstone_slab", 10},            // 182
    {0, 44, 0x02, "petrified_oak_slab", 10},             // 44
    {0, 44, 0x03, "cobblestone_slab", 10},               // 44
    {0, 44, 0x04, "brick_slab", 10},                     // 44
    {0, 44, 0x05, "stone_brick_slab", 10},               // 44
    {0, 44, 0x06, "nether_brick_slab", 10},              // 44
    {0, 44, 0x07, "quartz_slab", 10},                    // 44
    {0, 126, 0x00, "oak_slab", 10},                      // 126
    {0, 126, 0x01, "spruce_slab", 10},                   // 126
    {0, 126, 0x02, "birch_slab", 10},                    // 126
    {0, 126, 0x03, "jungle_slab", 10},                   // 126
    {0, 126, 0x04, "acacia_slab", 10},                   // 126
    {0, 126, 0x05, "dark_oak_slab", 10},                 // 126
    {0, 45, 0x00, "bricks", 0},                          // 45
    {0, 46, 0x00, "tnt", 0},                             // 46
    {0, 47, 0x00, "bookshelf", 0},                       // 47
    {0, 48, 0x00, "mossy_cobblestone", 0},               // 48
    {0, 49, 0x00, "obsidian", 0},                        // 49
    {0, 50, 0x00, "torch", 11},                          // 50
    {0, 50, 0x00, "wall_torch", 11},                     // 50
    {0, 51, 0x00, "fire", 0},                            // 51
    {0, 52, 0x00, "spawner", 0},                         // 52
    {0, 53, 0x00, "oak_stairs", 12},                     // 53
    {0, 134, 0x00, "spruce_stairs", 12},                 // 134
    {0, 135, 0x00, "birch_stairs", 12},                  // 135
    {0, 136, 0x00, "jungle_stairs", 12},                 // 136
    {0, 163, 0x00, "acacia_stairs", 12},                 // 163
    {0, 164, 0x00, "dark_oak_stairs", 12},               // 164
    {0, 54, 0x00, "chest", 15},                          // 54
    {0, 146, 0x00, "trapped_chest", 15},                 // 146
    {0, 55, 0x00, "redstone_wire", 13},                  // 55
    {0, 56, 0x00, "diamond_ore", 0},                     // 56
    {0, 93, 0x00, "repeater", 42},                       // 93
    {0, 149, 0x00, "comparator", 43},                    // 149
    {0, 173, 0x00, "coal_block", 0},                     // 173
    {0, 57, 0x00, "diamond_block", 0},                   // 57
    {0, 58, 0x00, "crafting_table", 0},                  // 58
    {0, 59, 0x00, "wheat", 0},                           // 59
    {0, 60, 0x00, "farmland", 17},                       // 60
    {0, 61, 0x00, "furnace", 18},                        // 61
    {0, 63, 0x00, "sign", 20},                           // 63
    {0, 68, 0x00, "wall_sign", 31},                      // 68
    {0, 65, 0x00, "ladder", 19},                         // 65
    {0, 66, 0x00, "rail", 21},                           // 66
    {0, 27, 0x00, "powered_rail", 21},                   // 27
    {0, 157, 0x00, "activator_rail", 21},                // 157
    {0, 28, 0x00, "detector_rail", 21},                  // 28
    {0, 67, 0x00, "cobblestone_stairs", 12},             // 67
    {0, 128, 0x00, "sandstone_stairs", 12},              // 128
    {0, 180, 0x00, "red_sandstone_stairs", 12},          // 180
    {0, 69, 0x00, "lever", 14},                          // 69
    {0, 70, 0x00, "stone_pressure_plate", 22},           // 70
    {0, 72, 0x00, "oak_pressure_plate", 22},             // 72
    {0, 147, 0x00, "light_weighted_pressure_plate", 23}, // 147
    {0, 148, 0x00, "heavy_weighted_pressure_plate", 23}, // 148
    {0, 71, 0x00, "iron_door", 3},                       // 71
    {0, 73, 0x00, "redstone_ore", 24},                   // 73
    {0, 76, 0x00, "redstone_torch", 11},                 // 76
    {0, 76, 0x00, "redstone_wall_torch", 11},            // 76
    {0, 77, 0x00, "stone_button", 25},                   // 77
    {0, 143, 0x00, "oak_button", 25},                    // 143
    {0, 78, 0x00, "snow", 26},                           // 78
    {0, 171, 0x00, "white_carpet", 0},                   // 171
    {0, 171, 0x01, "orange_carpet", 0},                  // 171
    {0, 171, 0x02, "magenta_carpet", 0},                 // 171
    {0, 171, 0x03, "light_blue_carpet", 0},              // 171
    {0, 171, 0x04, "yellow_carpet", 0},                  // 171
    {0, 171, 0x05, "lime_carpet", 0},                    // 171
    {0, 171, 0x06, "pink_carpet", 0},                    // 171
    {0, 171, 0x07, "gray_carpet", 0},                    // 171
    {0, 171, 0x08, "light_gray_carpet", 0},              // 171
    {0, 171, 0x09, "cyan_carpet", 0},                    // 171
    {0, 171, 0x0A, "purple_carpet", 0},                  // 171
    {0, 171, 0x0B, "blue_carpet", 0},                    // 171
    {0, 171, 0x0C, "brown_carpet", 0},                   // 171
    {0, 171, 0x0D, "green_carpet", 0},                   // 171
    {0, 171, 0x0E, "red_carpet", 0},                     // 171
    {0, 171, 0x0F, "black_carpet", 0},                   // 171
    {0, 79, 0x00, "ice", 0},                             // 79
    {0, 212, 0x00, "frosted_ice", 0},                    // 212
    {0, 174, 0x00, "packed_ice", 0},                     // 174
    {0, 81, 0x00, "cactus", 0},                          // 81
    {0, 82, 0x00, "clay", 0},                            // 82
    {0, 159, 0x00, "white_terracotta", 0},               // 159
    {0, 159, 0x01, "orange_terracotta", 0},              // 159
    {0, 159, 0x02, "magenta_terracotta", 0},             // 159
    {0, 159, 0x03, "light_blue_terracotta", 0},          // 159
    {0, 159, 0x04, "yellow_terracotta", 0},              // 159
    {0, 159, 0x05, "lime_terracotta", 0},                // 159
    {0, 159, 0x06, "pink_terracotta", 0},                // 159
    {0, 159, 0x07, "gray_terracotta", 0},                // 159
    {0, 159, 0x08, "light_gray_terracotta", 0},          // 159
    {0, 159, 0x09, "cyan_terracotta", 0},                // 159
    {0, 159, 0x0A, "purple_terracotta", 0},              // 159
    {0, 159, 0x0B, "blue_terracotta", 0},                // 159
    {0, 159, 0x0C, "brown_terracotta", 0},               // 159
    {0, 159, 0x0D, "green_terracotta", 0},               // 159
    {0, 159, 0x0E, "red_terracotta", 0},                 // 159
    {0, 159, 0x0F, "black_terracotta", 0},               // 159
    {0, 172, 0x00, "terracotta", 0},                     // 172
    {0, 83, 0x00, "sugar_cane", 0},                      // 83
    {0, 84, 0x00, "jukebox", 0},                         // 84
    {0, 85, 0x00, "oak_fence", 0},                       // 85
    {0, 188, 0x00, "spruce_fence", 0},                   // 188
    {0, 189, 0x00, "birch_fence", 0},                    // 189
    {0, 190, 0x00, "jungle_fence", 0},                   // 190
    {0, 191, 0x00, "dark_oak_fence", 0},                 // 191
    {0, 192, 0x00, "acacia_fence", 0},                   // 192
    {0, 107, 0x00, "oak_fence_gate", 27},                // 107
    {0, 183, 0x00, "spruce_fence_gate", 27},             // 183
    {0, 184, 0x00, "birch_fence_gate", 27},              // 184
    {0, 185, 0x00, "jungle_fence_gate", 27},             // 185
    {0, 186, 0x00, "dark_oak_fence_gate", 27},           // 186
    {0, 187, 0x00, "acacia_fence_gate", 27},             // 187
    {0, 104, 0x00, "pumpkin_stem", 0},                   // 104
    {0, 104, 0x07, "attached_pumpkin_stem", 0},          // 104
    {0, 86, 0x04, "pumpkin", 0},                         // 86
    {0, 86, 0x00, "carved_pumpkin", 28},                 // 86
    {0, 91, 0x00, "jack_o_lantern", 28},                 // 91
    {0, 87, 0x00, "netherrack", 0},                      // 87
    {0, 88, 0x00, "soul_sand", 0},                       // 88
    {0, 89, 0x00, "glowstone", 0},                       // 89
    {0, 90, 0x00, "nether_portal", 51},                  // 90
    {0, 35, 0x00, "white_wool", 0},                      // 35
    {0, 35, 0x01, "orange_wool", 0},                     // 35
    {0, 35, 0x02, "magenta_wool", 0},                    // 35
    {0, 35, 0x03, "light_blue_wool", 0},                 // 35
    {0, 35, 0x04, "yellow_wool", 0},                     // 35
    {0, 35, 0x05, "lime_wool", 0},                       // 35
    {0, 35, 0x06, "pink_wool", 0},                       // 35
    {0, 35, 0x07, "gray_wool", 0},                       // 35
    {0, 35, 0x08, "light_gray_wool", 0},                 // 35
    {0, 35, 0x09, "cyan_wool", 0},                       // 35
    {0, 35, 0x0A, "purple_wool", 0},                     // 35
    {0, 35, 0x0B, "blue_wool", 0},                       // 35
    {0, 35, 0x0C, "brown_wool", 0},                      // 35
    {0, 35, 0x0D, "green_wool", 0},                      // 35
    {0, 35, 0x0E, "red_wool", 0},                        // 35
    {0, 35, 0x0F, "black_wool", 0},                      // 35
    {0, 21, 0x00, "lapis_ore", 0},                       // 21
    {0, 22, 0x00, "lapis_block", 0},                     // 22
    {0, 23, 0x00, "dispenser", 31},                      // 23
    {0, 158, 0x00, "dropper", 31},                       // 158
    {0, 25, 0x00, "note_block", 0},                      // 25
    {0, 92, 0x00, "cake", 29},                           // 92
    {0, 26, 0x00, "bed", 30},                            // 26
    {0, 96, 0x00, "oak_trapdoor", 32},                   // 96
    {0, 167, 0x00, "iron_trapdoor", 32},                 // 167
    {0, 30, 0x00, "cobweb", 0},                          // 30
    {0, 98, 0x00, "stone_bricks", 0},                    // 98
    {0, 98, 0x01, "mossy_stone_bricks", 0},              // 98
    {0, 98, 0x02, "cracked_stone_bricks", 0},            // 98
    {0, 98, 0x03, "chiseled_stone_bricks", 0},           // 98
    {0, 97, 0x00, "infested_stone", 0},                  // 97
    {0, 97, 0x01, "infested_cobblestone", 0},            // 97
    {0, 97, 0x02, "infested_stone_bricks", 0},           // 97
    {0, 97, 0x03, "infested_mossy_stone_bricks", 0},     // 97
    {0, 97, 0x04, "infested_cracked_stone_bricks", 0},   // 97
    {0, 97, 0x05, "infested_chiseled_stone_bricks", 0},  // 97
    {0, 33, 0x00, "piston", 31},                         // 33
    {0, 29, 0x00, "sticky_piston", 31},                  // 29
    {0, 101, 0x00, "iron_bars", 0},                      // 101
    {0, 103, 0x00, "melon", 0},                          // 103
    {0, 108, 0x00, "brick_stairs", 12},                  // 108
    {0, 109, 0x00, "stone_brick_stairs", 12},            // 109
    {0, 106, 0x00, "vine", 34},                          // 106
    {0, 112, 0x00, "nether_bricks", 0},                  // 112
    {0, 113, 0x00, "nether_brick_fence", 0},             // 113
    {0, 114, 0x00, "nether_brick_stairs", 12},           // 114
    {0, 115, 0x00, "nether_wart", 0},                    // 115
    {0, 118, 0x00, "cauldron", 0},                       // 118
    {0, 116, 0x00, "enchanting_table", 0},               // 116
    {0, 145, 0x00, "anvil", 33},                         // 145
    {0, 145, 0x04, "chipped_anvil", 33},                 // 145
    {0, 145, 0x08, "damaged_anvil", 33},                 // 145
    {0, 121, 0x00, "end_stone", 0},                      // 121
    {0, 120, 0x00, "end_portal_frame", 35},              // 120
    {0, 110, 0x00, "mycelium", 2},                       // 110
    {0, 111, 0x00, "lily_pad", 0},                       // 111
    {0, 122, 0x00, "dragon_egg", 0},                     // 122
    {0, 123, 0x00, "redstone_lamp", 24},                 // 123
    {0, 127, 0x00, "cocoa", 36},                         // 127
    {0, 130, 0x00, "ender_chest", 19},                   // 130
    {0, 129, 0x00, "emerald_ore", 0},                    // 129
    {0, 133, 0x00, "emerald_block", 0},                  // 133
    {0, 152, 0x00, "redstone_block", 0},                 // 152
    {0, 132, 0x00, "tripwire", 37},                      // 132
    {0, 131, 0x00, "tripwire_hook", 38},                 // 131
    {0, 137, 0x00, "command_block", 31},                 // 137
    {0, 210, 0x00, "repeating_command_block", 31},       // 210
    {0, 211, 0x00, "chain_command_block", 31},           // 211
    {0, 138, 0x00, "beacon", 0},                         // 138
    {0, 139, 0x00, "cobblestone_wall", 0},               // 139
    {0, 139, 0x01, "mossy_cobblestone_wall", 0},         // 139
    {0, 141, 0x00, "carrots", 0},                        // 141
    {0, 142, 0x00, "potatoes", 0},                       // 142
    {0, 151, 0x00, "daylight_detector", 39},             // 151
    {0, 153, 0x00, "nether_quartz_ore", 0},              // 153
    {0, 154, 0x00, "hopper", 31},                        // 154
    {0, 155, 0x00, "quartz_block", 1},                   // 155
    {0, 155, 0x01, "chiseled_quartz_block", 1},          // 155
    {0, 155, 0x00, "quartz_pillar", 40},                 // 155
    {0, 156, 0x00, "quartz_stairs", 12},                 // 156
    {0, 165, 0x00, "slime_block", 0},                    // 165
    {0, 168, 0x00, "prismarine", 0},                     // 168
    {0, 168, 0x01, "prismarine_bricks", 0},              // 168
    {0, 168, 0x02, "dark_prismarine", 0},                // 168
    {0, 169, 0x00, "sea_lantern", 0},                    // 169
    {0, 198, 0x00, "end_rod", 31},                       // 198
    {0, 199, 0x00, "chorus_plant", 0},                   // 199
    {0, 200, 0x00, "chorus_flower", 0},                  // 200
    {0, 201, 0x00, "purpur_block", 0},                   // 201
    {0, 202, 0x00, "purpur_pillar", 1},                  // 202
    {0, 203, 0x00, "purpur_stairs", 12},                 // 203
    {0, 205, 0x00, "purpur_slab", 10},                   // 205
    {0, 206, 0x00, "end_stone_bricks", 0},               // 206
    {0, 207, 0x00, "beetroots", 0},                      // 207
    {0, 208, 0x00, "grass_path", 0},                     // 208
    {0, 213, 0x00, "magma_block", 0},                    // 213
    {0, 214, 0x00, "nether_wart_block", 0},              // 214
    {0, 215, 0x00, "red_nether_bricks", 0},              // 215
    {0, 216, 0x00, "bone_block", 1},                     // 216
    {0, 218, 0x00, "observer", 31},                      // 218
    {0, 229, 0x00, "shulker_box", 31},                   // 229
    {0, 219, 0x00, "white_shulker_box", 31},             // 219
    {0, 220, 0x00, "orange_shulker_box", 31},            // 220
    {0, 221, 0x00, "magenta_shulker_box", 31},           // 221
    {0, 222, 0x00, "light_blue_shulker_box", 31},        // 222
    {0, 223, 0x00, "yellow_shulker_box", 31},            // 223
    {0, 224, 0x00, "lime_shulker_box", 31},              // 224
    {0, 225, 0x00, "pink_shulker_box", 31},              // 225
    {0, 226, 0x00, "gray_shulker_box", 31},              // 226
    {0, 227, 0x00, "light_gray_shulker_box", 31},        // 227
    {0, 228, 0x00, "cyan_shulker_box", 31},              // 228
    {0, 229, 0x00, "purple_shulker_box", 31},            // 229
    {0, 230, 0x00, "blue_shulker_box", 31},              // 230
    {0, 231, 0x00, "brown_shulker_box", 31},             // 231
    {0, 232, 0x00, "green_shulker_box", 31},             // 232
    {0, 233, 0x00, "red_shulker_box", 31},               // 233
    {0, 234, 0x00, "black_shulker_box", 31},             // 234
    {0, 235, 0x00, "white_glazed_terracotta", 28},       // 235
    {0, 236, 0x00, "orange_glazed_terracotta", 28},      // 236
    {0, 237, 0x00, "magenta_glazed_terracotta", 28},     // 237
    {0, 238, 0x00, "light_blue_glazed_terracotta", 28},  // 238
    {0, 239, 0x00, "yellow_glazed_terracotta", 28},      // 239
    {0, 240, 0x00, "lime_glazed_terracotta", 28},        // 240
    {0, 241, 0x00, "pink_glazed_terracotta", 28},        // 241
    {0, 242, 0x00, "gray_glazed_terracotta", 28},        // 242
    {0, 243, 0x00, "light_gray_glazed_terracotta", 28},  // 243
    {0, 244, 0x00, "cyan_glazed_terracotta", 28},        // 244
    {0, 245, 0x00, "purple_glazed_terracotta", 28},      // 245
    {0, 246, 0x00, "blue_glazed_terracotta", 28},        // 246
    {0, 247, 0x00, "brown_glazed_terracotta", 28},       // 247
    {0, 248, 0x00, "green_glazed_terracotta", 28},       // 248
    {0, 249, 0x00, "red_glazed_terracotta", 28},         // 249
    {0, 250, 0x00, "black_glazed_terracotta", 28},       // 250
    {0, 251, 0x0F, "black_concrete", 0},                 // 251
    {0, 251, 0x0E, "red_concrete", 0},                   // 251
    {0, 251, 0x0D, "green_concrete", 0},                 // 251
    {0, 251, 0x0C, "brown_concrete", 0},                 // 251
    {0, 251, 0x0B, "blue_concrete", 0},                  // 251
    {0, 251, 0x0A, "purple_concrete", 0},                // 251
    {0, 251, 0x09, "cyan_concrete", 0},                  // 251
    {0, 251, 0x08, "light_gray_concrete", 0},            // 251
    {0, 251, 0x07, "gray_concrete", 0},                  // 251
    {0, 251, 0x06, "pink_concrete", 0},                  // 251
    {0, 251, 0x05, "lime_concrete", 0},                  // 251
    {0, 251, 0x04, "yellow_concrete", 0},                // 251
    {0, 251, 0x03, "light_blue_concrete", 0},            // 251
    {0, 251, 0x02, "magenta_concrete", 0},               // 251
    {0, 251, 0x01, "orange_concrete", 0},                // 251
    {0, 251, 0x00, "white_concrete", 0},                 // 251
    {0, 252, 0x0F, "black_concrete_powder", 0},          // 252
    {0, 252, 0x0E, "red_concrete_powder", 0},            // 252
    {0, 252, 0x0D, "green_concrete_powder", 0},          // 252
    {0, 252, 0x0C, "brown_concrete_powder", 0},          // 252
    {0, 252, 0x0B, "blue_concrete_powder", 0},           // 252
    {0, 252, 0x0A, "purple_concrete_powder", 0},         // 252
    {0, 252, 0x09, "cyan_concrete_powder", 0},           // 252
    {0, 252, 0x08, "light_gray_concrete_powder", 0},     // 252
    {0, 252, 0x07, "gray_concrete_powder", 0},           // 252
    {0, 252, 0x06, "pink_concrete_powder", 0},           // 252
    {0, 252, 0x05, "lime_concrete_powder", 0},           // 252
    {0, 252, 0x04, "yellow_concrete_powder", 0},         // 252
    {0, 252, 0x03, "light_blue_concrete_powder", 0},     // 252
    {0, 252, 0x02, "magenta_concrete_powder", 0},        // 252
    {0, 252, 0x01, "orange_concrete_powder", 0},         // 252
    {0, 252, 0x00, "white_concrete_powder", 0},          // 252
    {0, 34, 0x00, "piston_head", 31},                    // 34
    {0, 34, 0x00, "moving_piston", 31},                  // 34
    {0, 40, 0x00, "red_mushroom", 0},                    // 40
    {0, 80, 0x00, "snow_block", 0},                      // 80
    {0, 105, 0x07, "attached_melon_stem", 0},            // 105
    {0, 105, 0x00, "melon_stem", 0},                     // 105
    {0, 117, 0x00, "brewing_stand", 0},                  // 117
    {0, 119, 0x00, "end_portal", 0},                     // 119
    {0, 140, 0x00, "flower_pot", 0},                     // 140
    {0, 140, 0x50, "potted_oak_sapling", 0},             // 140
    {0, 140, 0x51, "potted_spruce_sapling", 0},          // 140
    {0, 140, 0x52, "potted_birch_sapling", 0},           // 140
    {0, 140, 0x53, "potted_jungle_sapling", 0},          // 140
    {0, 140, 0x54, "potted_acacia_sapling", 0},          // 140
    {0, 140, 0x55, "potted_dark_oak_sapling", 0},        // 140
    {0, 140, 0x72, "potted_fern", 0},                    // 140
    {0, 140, 0x20, "potted_dandelion", 0},               // 140
    {0, 140, 0x10, "potted_poppy", 0},                   // 140
    {0, 140, 0x11, "potted_blue_orchid", 0},             // 140
    {0, 140, 0x12, "potted_allium", 0},                  // 140
    {0, 140, 0x13, "potted_azure_bluet", 0},             // 140
    {0, 140, 0x14, "potted_red_tulip", 0},               // 140
    {0, 140, 0x15, "potted_orange_tulip", 0},            // 140
    {0, 140, 0x16, "potted_white_tulip", 0},             // 140
    {0, 140, 0x17, "potted_pink_tulip", 0},              // 140
    {0, 140, 0x18, "potted_oxeye_daisy", 0},             // 140
    {0, 140, 0x30, "potted_red_mushroom", 0},            // 140
    {0, 140, 0x40, "potted_brown_mushroom", 0},          // 140
    {0, 140, 0x60, "potted_dead_bush", 0},               // 140
    {0, 140, 0x80, "potted_cactus", 0},                  // 140
    {0, 144, 0x00, "skeleton_wall_skull", 45},           // 144
    {0, 144, 0x80, "skeleton_skull", 44},                // 144
    {0, 144, 0x10, "wither_skeleton_wall_skull", 45},    // 144
    {0, 144, 0x90, "wither_skeleton_skull", 44},         // 144
    {0, 144, 0x20, "zombie_wall_head", 45},              // 144
    {0, 144, 0xA0, "zombie_head", 44},                   // 144
    {0, 144, 0x30, "player_wall_head", 45},              // 144
    {0, 144, 0xB0, "player_head", 44},                   // 144
    {0, 144, 0x40, "creeper_wall_head", 45},             // 144
    {0, 144, 0xC0, "creeper_head", 44},                  // 144
    {0, 144, 0x50, "dragon_wall_head", 45},              // 144
    {0, 144, 0xD0, "dragon_head", 44},                   // 144
    {0, 209, 0x00, "end_gateway", 0},                    // 209
    {0, 217, 0x00, "structure_void", 0},                 // 217
    {0, 255, 0x00, "structure_block", 41},               // 255
    {0, 0, 0x00, "void_air", 0},                         // 0
    {0, 0, 0x00, "cave_air", 0},                         // 0
    {0, 205, 0x02, "prismarine_slab", 10},               // 205
    {0, 205, 0x03, "prismarine_brick_slab", 10},         // 205
    {0, 205, 0x04, "dark_prismarine_slab", 10},          // 205
    {0, 1, 0x80, "prismarine_stairs", 12},               // 257
    {0, 2, 0x80, "prismarine_brick_stairs", 12},         // 258
    {0, 3, 0x80, "dark_prismarine_stairs", 12},          // 259
    {0, 4, 0x80, "spruce_trapdoor", 32},                 // 260
    {0, 5, 0x80, "birch_trapdoor", 32},                  // 261
    {0, 6, 0x80, "jungle_trapdoor", 32},                 // 262
    {0, 7, 0x80, "acacia_trapdoor", 32},                 // 263
    {0, 8, 0x80, "dark_oak_trapdoor", 32},               // 264
    {0, 9, 0x80, "spruce_button", 25},                   // 265
    {0, 10, 0x80, "birch_button", 25},                   // 266
    {0, 11, 0x80, "jungle_button", 25},                  // 267
    {0, 12, 0x80, "acacia_button", 25},                  // 268
    {0, 13, 0x80, "dark_oak_button", 25},                // 269
    {0, 14, 0x80, "spruce_pressure_plate", 22},          // 270
    {0, 15, 0x80, "birch_pressure_plate", 22},           // 271
    {0, 16, 0x80, "jungle_pressure_plate", 22},          // 272
    {0, 17, 0x80, "acacia_pressure_plate", 22},          // 273
    {0, 18, 0x80, "dark_oak_pressure_plate", 22},        // 274
    {0, 19, 0x80, "stripped_oak_log", 1},                // 275
    {0, 19, 0x81, "stripped_spruce_log", 1},             // 275
    {0, 19, 0x82, "stripped_birch_log", 1},              // 275
    {0, 19, 0x83, "stripped_jungle_log", 1},             // 275
    {0, 20, 0x80, "stripped_acacia_log", 1},             // 276
    {0, 20, 0x81, "stripped_dark_oak_log", 1},           // 276
    {0, 21, 0x80, "stripped_oak_wood", 1},               // 277
    {0, 21, 0x81, "stripped_spruce_wood", 1},            // 277
    {0, 21, 0x82, "stripped_birch_wood", 1},             // 277
    {0, 21, 0x83, "stripped_jungle_wood", 1},            // 277
    {0, 22, 0x80, "stripped_acacia_wood", 1},            // 278
    {0, 22, 0x81, "stripped_dark_oak_wood", 1},          // 278
    {0, 176, 0x00, "white_banner", 20},                  // 176
    {0, 23, 0x80, "orange_banner", 20},                  // 279
    {0, 24, 0x80, "magenta_banner", 20},                 // 280
    {0, 25, 0x80, "light_blue_banner", 20},              // 281
    {0, 26, 0x80, "yellow_banner", 20},                  // 282
    {0, 27, 0x80, "lime_banner", 20},                    // 283
    {0, 28, 0x80, "pink_banner", 20},                    // 284
    {0, 29, 0x80, "gray_banner", 20},                    // 285
    {0, 30, 0x80, "light_gray_banner", 20},              // 286
    {0, 31, 0x80, "cyan_banner", 20},                    // 287
    {0, 32, 0x80, "purple_banner", 20},                  // 288
    {0, 33, 0x80, "blue_banner", 20},                    // 289
    {0, 34, 0x80, "brown_banner", 20},                   // 290
    {0, 35, 0x80, "green_banner", 20},                   // 291
    {0, 36, 0x80, "red_banner", 20},                     // 292
    {0, 37, 0x80, "black_banner", 20},                   // 293
    {0, 177, 0x00, "white_wall_banner", 19},             // 177
    {0, 38, 0x80, "orange_wall_banner", 19},             // 294
    {0, 39, 0x80, "magenta_wall_banner", 19},            // 295
    {0, 40, 0x80, "light_blue_wall_banner", 19},         // 296
    {0, 41, 0x80, "yellow_wall_banner", 19},             // 297
    {0, 42, 0x80, "lime_wall_banner", 19},               // 298
    {0, 43, 0x80, "pink_wall_banner", 19},               // 299
    {0, 44, 0x80, "gray_wall_banner", 19},               // 300
    {0, 45, 0x80, "light_gray_wall_banner", 19},         // 301
    {0, 46, 0x80, "cyan_wall_banner", 19},               // 302
    {0, 47, 0x80, "purple_wall_banner", 19},             // 303
    {0, 48, 0x80, "blue_wall_banner", 19},               // 304
    {0, 49, 0x80, "brown_wall_banner", 19},              // 305
    {0, 50, 0x80, "green_wall_banner", 19},              // 306
    {0, 51, 0x80, "red_wall_banner", 19},                // 307
    {0, 52, 0x80, "black_wall_banner", 19},              // 308
    {0, 53, 0x80, "tall_seagrass", 7},                   // 309
    {0, 54, 0x80, "seagrass", 0},                        // 310
    {0, 55, 0x80, "smooth_stone", 0},                    // 311
    {0, 55, 0x81, "smooth_sandstone", 0},                // 311
    {0, 55, 0x82, "smooth_red_sandstone", 0},            // 311
    {0, 55, 0x83, "smooth_quartz", 0},                   // 311
    {0, 56, 0x80, "blue_ice", 0},                        // 312
    {0, 57, 0x80, "dried_kelp_block", 0},                // 313
    {0, 58, 0x80, "kelp_plant", 46},                     // 314
    {0, 58, 0x81, "kelp", 46},                           // 314
    {0, 9, 0x10, "bubble_column", 0},                    // 9
    {0, 59, 0x80, "tube_coral_block", 0},                // 315
    {0, 59, 0x81, "brain_coral_block", 0},               // 315
    {0, 59, 0x82, "bubble_coral_block", 0},              // 315
    {0, 59, 0x83, "fire_coral_block", 0},                // 315
    {0, 59, 0x84, "horn_coral_block", 0},                // 315
    {0, 60, 0x80, "dead_tube_coral_block", 0},           // 316
    {0, 60, 0x81, "dead_brain_coral_block", 0},          // 316
    {0, 60, 0x82, "dead_bubble_coral_block", 0},         // 316
    {0, 60, 0x83, "dead_fire_coral_block", 0},           // 316
    {0, 60, 0x84, "dead_horn_coral_block", 0},           // 316
    {0, 61, 0x80, "tube_coral", 0},                      // 317
    {0, 61, 0x81, "brain_coral", 0},                     // 317
    {0, 61, 0x82, "bubble_coral", 0},                    // 317
    {0, 61, 0x83, "fire_coral", 0},                      // 317
    {0, 61, 0x84, "horn_coral", 0},                      // 317
    {0, 62, 0x80, "tube_coral_fan", 0},                  // 318
    {0, 62, 0x81, "brain_coral_fan", 0},                 // 318
    {0, 62, 0x82, "bubble_coral_fan", 0},                // 318
    {0, 62, 0x83, "fire_coral_fan", 0},                  // 318
    {0, 62, 0x84, "horn_coral_fan", 0},                  // 318
    {0, 63, 0x80, "dead_tube_coral_fan", 0},             // 319
    {0, 63, 0x81, "dead_brain_coral_fan", 0},            // 319
    {0, 63, 0x82, "dead_bubble_coral_fan", 0},           // 319
    {0, 63, 0x83, "dead_fire_coral_fan", 0},             // 319
    {0, 63, 0x84, "dead_horn_coral_fan", 0},             // 319
    {0, 64, 0x80, "tube_coral_wall_fan", 47},            // 320
    {0, 64, 0x81, "brain_coral_wall_fan", 47},           // 320
    {0, 64, 0x82, "bubble_coral_wall_fan", 47},          // 320
    {0, 64, 0x83, "fire_coral_wall_fan", 47},            // 320
    {0, 64, 0x84, "horn_coral_wall_fan", 47},            // 320
    {0, 65, 0x80, "dead_tube_coral_wall_fan", 47},       // 321
    {0, 65, 0x81, "dead_brain_coral_wall_fan", 47},      // 321
    {0, 65, 0x82, "dead_bubble_coral_wall_fan", 47},     // 321
    {0, 65, 0x83, "dead_fire_coral_wall_fan", 47},       // 321
    {0, 65, 0x84, "dead_horn_coral_wall_fan", 47},       // 321
    {0, 66, 0x80, "conduit", 0},                         // 322
    {0, 67, 0x80, "sea_pickle", 48},                     // 323
    {0, 68, 0x80, "turtle_egg", 49},                     // 324
    {0, 26, 0x00, "black_bed", 30},                      // 26
    {0, 26, 0x00, "red_bed", 30},                        // 26
    {0, 26, 0x00, "green_bed", 30},                      // 26
    {0, 26, 0x00, "brown_bed", 30},                      // 26
    {0, 26, 0x00, "blue_bed", 30},                       // 26
    {0, 26, 0x00, "purple_bed", 30},                     // 26
    {0, 26, 0x00, "cyan_bed", 30},                       // 26
    {0, 26, 0x00, "light_gray_bed", 30},                 // 26
    {0, 26, 0x00, "gray_bed", 30},                       // 26
    {0, 26, 0x00, "pink_bed", 30},                       // 26
    {0, 26, 0x00, "lime_bed", 30},                       // 26
    {0, 26, 0x00, "yellow_bed", 30},                     // 26
    {0, 26, 0x00, "light_blue_bed", 30},                 // 26
    {0, 26, 0x00, "magenta_bed", 30},                    // 26
    {0, 26, 0x00, "orange_bed", 30},                     // 26
    {0, 26, 0x00, "white_bed", 30},                      // 26
    {0, 69, 0x80, "dead_tube_coral", 0},                 // 325
    {0, 69, 0x81, "dead_brain_coral", 0},                // 325
    {0, 69, 0x82, "dead_bubble_coral", 0},               // 325
    {0, 69, 0x83, "dead_fire_coral", 0},                 // 325
    {0, 69, 0x84, "dead_horn_coral", 0},                 // 325
    {0, 63, 0x00, "oak_sign", 20},                       // 63
    {0, 63, 0x10, "spruce_sign", 20},                    // 63
    {0, 63, 0x20, "birch_sign", 20},                     // 63
    {0, 63, 0x30, "jungle_sign", 20},                    // 63
    {0, 70, 0x80, "acacia_sign", 20},                    // 326
    {0, 70, 0x90, "dark_oak_sign", 20},                  // 326
    {0, 68, 0x00, "oak_wall_sign", 31},                  // 68
    {0, 68, 0x08, "spruce_wall_sign", 31},               // 68
    {0, 68, 0x10, "birch_wall_sign", 31},                // 68
    {0, 68, 0x18, "jungle_wall_sign", 31},               // 68
    {0, 68, 0x20, "acacia_wall_sign", 31},               // 68
    {0, 68, 0x28, "dark_oak_wall_sign", 31},             // 68
    {0, 38, 0x09, "cornflower", 0},                      // 38
    {0, 38, 0x0A, "lily_of_the_valley", 0},              // 38
    {0, 38, 0x0B, "wither_rose", 0},                     // 38
    {0, 71, 0x80, "sweet_berry_bush", 0},                // 327
    {0, 140, 0x19, "potted_cornflower", 0},              // 140
    {0, 140, 0x1A, "potted_lily_of_the_valley", 0},      // 140
    {0, 140, 0x1B, "potted_wither_rose", 0},             // 140
    {0, 140, 0x90, "potted_bamboo", 0},                  // 140
    {0, 6, 0x06, "bamboo_sapling", 5},                   // 6
    {0, 72, 0x80, "bamboo", 16},                         // 328
    {0, 182, 0x01, "cut_red_sandstone_slab", 10},        // 182
    {0, 182, 0x02, "smooth_red_sandstone_slab", 10},     // 182
    {0, 182, 0x03, "cut_sandstone_slab", 10},            // 182
    {0, 182, 0x04, "smooth_sandstone_slab", 10},         // 182
    {0, 182, 0x05, "granite_slab", 10},                  // 182
    {0, 182, 0x06, "polished_granite_slab", 10},         // 182
    {0, 182, 0x07, "smooth_quartz_slab", 10},            // 182
    {0, 205, 0x05, "red_nether_brick_slab", 10},         // 205
    {0, 205, 0x06, "mossy_stone_brick_slab", 10},        // 205
    {0, 205, 0x07, "mossy_cobblestone_slab", 10},        // 205
    {0, 74, 0x80, "andesite_slab", 10},                  // 330
    {0, 74, 0x81, "polished_andesite_slab", 10},         // 330
    {0, 74, 0x82, "diorite_slab", 10},                   // 330
    {0, 74, 0x83, "polished_diorite_slab", 10},          // 330
    {0, 74, 0x84, "end_stone_brick_slab", 10},           // 330
    {0, 74, 0x85, "stone_slab", 10},                     // 330
    {0, 67, 0x10, "stone_stairs", 12},                   // 67
    {0, 67, 0x20, "granite_stairs", 12},                 // 67
    {0, 67, 0x30, "polished_granite_stairs", 12},        // 67
    {0, 108, 0x10, "smooth_quartz_stairs", 12},          // 108
    {0, 108, 0x20, "diorite_stairs", 12},                // 108
    {0, 108, 0x30, "polished_diorite_stairs", 12},       // 108
    {0, 109, 0x10, "end_stone_brick_stairs", 12},        // 109
    {0, 109, 0x20, "andesite_stairs", 12},               // 109
    {0, 109, 0x30, "polished_andesite_stairs", 12},      // 109
    {0, 114, 0x10, "red_nether_brick_stairs", 12},       // 114
    {0, 114, 0x20, "mossy_stone_brick_stairs", 12},      // 114
    {0, 114, 0x30, "mossy_cobblestone_stairs", 12},      // 114
    {0, 128, 0x10, "smooth_sandstone_stairs", 12},       // 128
    {0, 128, 0x20, "smooth_red_sandstone_stairs", 12},   // 128
    {0, 139, 0x02, "brick_wall", 0},                     // 139
    {0, 139, 0x03, "granite_wall", 0},                   // 139
    {0, 139, 0x04, "diorite_wall", 0},                   // 139
    {0, 139, 0x05, "andesite_wall", 0},                  // 139
    {0, 139, 0x06, "prismarine_wall", 0},                // 139
    {0, 139, 0x07, "stone_brick_wall", 0},               // 139
    {0, 139, 0x08, "mossy_stone_brick_wall", 0},         // 139
    {0, 139, 0x09, "end_stone_brick_wall", 0},           // 139
    {0, 139, 0x0A, "nether_brick_wall", 0},              // 139
    {0, 139, 0x0B, "red_nether_brick_wall", 0},          // 139
    {0, 139, 0x0C, "sandstone_wall", 0},                 // 139
    {0, 139, 0x0D, "red_sandstone_wall", 0},             // 139
    {0, 75, 0x80, "jigsaw", 31},                         // 331
    {0, 76, 0x80, "composter", 0},                       // 332
    {0, 61, 0x10, "loom", 19},                           // 61
    {0, 61, 0x20, "smoker", 18},                         // 61
    {0, 61, 0x30, "blast_furnace", 18},                  // 61
    {0, 77, 0x80, "barrel", 31},                         // 333
    {0, 78, 0x80, "stonecutter", 28},                    // 334
    {0, 58, 0x01, "cartography_table", 0},               // 58
    {0, 58, 0x02, "fletching_table", 0},                 // 58
    {0, 58, 0x03, "smithing_table", 0},                  // 58
    {0, 79, 0x80, "grindstone", 50},                     // 335
    {0, 80, 0x80, "lectern", 50},                        // 336
    {0, 81, 0x80, "bell", 50},                           // 337
    {0, 82, 0x80, "lantern", 0},                         // 338
    {0, 83, 0x80, "campfire", 50},                       // 339
    {0, 84, 0x80, "scaffolding", 0},                     // 340
    {0, 85, 0x80, "bee_nest", 50},                       // 341
    {0, 85, 0xA0, "beehive", 50},                        // 341
    {0, 86, 0x80, "honey_block", 0},                     // 342
    {0, 87, 0x80, "honeycomb_block", 0},                 // 343
};

namespace {

// Every row appears once in the lists, and every bucket ends with -1.
constexpr int kSlotCount = BLOCK_NAME_COUNT + BLOCK_NAME_BUCKETS;
int16_t g_bucketStart[BLOCK_NAME_BUCKETS];
int16_t g_slots[kSlotCount];
std::once_flag g_built;

int32_t NameHash(const char *name, int length)
{
    int32_t hash = 0;
    for (int i = 0; i < length; ++i)
        hash += static_cast<signed char>(name[i]);
    return hash;
}

void Build()
{
    int counts[BLOCK_NAME_BUCKETS] = {};
    for (BlockNameEntry &row : gBlockNameTable) {
        row.hash = NameHash(row.name, int(std::strlen(row.name)));
        ++counts[row.hash & (BLOCK_NAME_BUCKETS - 1)];
    }
    int next = 0;
    for (int b = 0; b < BLOCK_NAME_BUCKETS; ++b) {
        g_bucketStart[b] = int16_t(next);
        next += counts[b] + 1;
        g_slots[next - 1] = -1;
    }
    int fill[BLOCK_NAME_BUCKETS];
    for (int b = 0; b < BLOCK_NAME_BUCKETS; ++b)
        fill[b] = g_bucketStart[b];
    for (int i = 0; i < BLOCK_NAME_COUNT; ++i)
        g_slots[fill[gBlockNameTable[i].hash & (BLOCK_NAME_BUCKETS - 1)]++] = int16_t(i);
}

} // namespace

void BuildBlockNameBuckets()
{
    std::call_once(g_built, Build);
}

int FindBlockName(const char *name, int length)
{
    BuildBlockNameBuckets();
    if (length <= 0)
        return -1;
    const int32_t hash = NameHash(name, length);
    for (int s = g_bucketStart[hash & (BLOCK_NAME_BUCKETS - 1)]; g_slots[s] >= 0; ++s) {
        const BlockNameEntry &row = gBlockNameTable[g_slots[s]];
        if (row.hash == hash && std::strlen(row.name) == size_t(length) &&
            std::memcmp(row.name, name, size_t(length)) == 0)
            return g_slots[s];
    }
    return -1;
}

int BlockNameBucketSlots()
{
    BuildBlockNameBuckets();
    int used = 0;
    for (int b = 0; b < BLOCK_NAME_BUCKETS; ++b) {
        int s = g_bucketStart[b];
        while (g_slots[s] >= 0)
            ++s;
        used += s - g_bucketStart[b] + 1;
    }
    return used;
}
