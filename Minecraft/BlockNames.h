#pragma once
// The block-names table: every block name of the newer chunk form (without its "minecraft:"
// namespace) with the block type and base data value it becomes, and the property rule (kind
// 0..51) that turns the name's block-state properties into the rest of the data value. Names are
// found through 512 buckets keyed by the sum of their characters.

#include <cstdint>

constexpr int BLOCK_NAME_COUNT = 683;
constexpr int BLOCK_NAME_BUCKETS = 512;
constexpr int BLOCK_NAME_KINDS = 52;

struct BlockNameEntry {
    int32_t hash;     // sum of the name's characters as signed bytes; filled by BuildBlockNameBuckets
    uint8_t type;     // low eight bits of the block type
    uint8_t data;     // base data value; bit 7 adds 256 to the type (but for types 140 and 144)
    const char *name; // block name without namespace
    int32_t kind;     // property rule, 0..51
};

extern BlockNameEntry gBlockNameTable[BLOCK_NAME_COUNT];

// Takes nothing. Fills the hash column and the 512 buckets (row numbers in table order, each
// bucket ended by -1). Runs once; later calls do nothing.
void BuildBlockNameBuckets();

// Takes a name without namespace and its length (no terminator needed). Answers the row number
// in gBlockNameTable, or -1 when the name is not in the table. Builds the buckets on first use.
int FindBlockName(const char *name, int length);

// Answers the number of slots of the bucket lists, terminators included (for table checks).
int BlockNameBucketSlots();
