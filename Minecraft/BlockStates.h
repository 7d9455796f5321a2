#pragma once
// Block-state translation of the newer chunk form: a palette entry (a namespaced block name and
// its string properties) becomes a block type of the block type table and a data byte. The name
// picks a row of the block-names table; the properties are decoded into a set of values; the
// row's kind (0..51) turns those values into the data bits (and for some kinds a related type).
//
// Data byte: bits 0..5 the data value, bit 6 waterlogged, bit 7 adds 256 to the type but for
// types 140 (flower pot) and 144 (head), where it belongs to the data value.

#include <cstdint>

// The decoded property values. The chunk parser resets them at the start of every section; a
// palette entry starts with `value` and `waterlogged` at zero and inherits the rest (kinds 31
// and 50 clear what they read). Field names follow the property table.
struct BlockStateValues {
    int32_t value, axis, doubleSlab, stickyBit, chestType, waterlogged, age, railShape;
    int32_t facing4, facing6, upperHalf, hingeRight, open, inWall, face;
    int32_t powered, extended, lit, triggered, locked, enabled, conditional, signalFire, hasBook;
    int32_t north, south, east, west, up;
    int32_t occupied, headPart, eye, inverted, delay, attached, subtract, hatch, leaves, attachment;
    int32_t honeyLevel;
};

struct PaletteBlock {
    uint8_t type; // low eight bits of the block type
    uint8_t data; // data byte as above
};

// Longest name or property text a palette entry may carry (bytes, without terminator).
constexpr int BLOCK_STATE_MAX_TEXT = 99;
// Property numbers are read up to this value; larger ones saturate so that n x 8 and n - 1
// cannot overflow.
constexpr int32_t BLOCK_STATE_NUMBER_CAP = 1000000;

// Clears every decoded value (start of a section).
void ResetBlockStateValues(BlockStateValues *values);
// Clears the values that start at zero for every palette entry (value, waterlogged).
void StartPaletteEntry(BlockStateValues *values);

// Takes a full block name ("minecraft:oak_log") with its length and the map version. Answers
// the row of the block-names table, or -1 when the name is not in it (which becomes bedrock).
// For map version 13 "minecraft:stone_slab" reads as "minecraft:smooth_stone_slab". The
// namespace (the first ten characters) is not compared; a name shorter than that is not found.
int FindBlockStateRow(const char *name, int length, int mapVersion);

// Takes a property's name and value (lengths given, no terminators needed). Updates the values
// the property table names; unknown properties change nothing.
void DecodeBlockProperty(BlockStateValues *values, const char *name, int nameLength, const char *text,
                         int textLength);

// Takes a row (or -1) and the decoded values. Answers the entry's type and data by the row's
// kind; clears the values kinds 31 and 50 read.
PaletteBlock FinishBlockState(int row, BlockStateValues *values);

// Reads a property number: leading decimal digits, saturated at BLOCK_STATE_NUMBER_CAP; no
// digits read as 0.
int32_t ParseBlockStateNumber(const char *text, int length);
