#pragma once
// How far blocks may go: as far as the program's own reader of workspace files and undo
// snapshots keeps them (FarBlockLimit of the block size in force, on every axis; a block
// beyond it is read as damage and left out). Every edit that places or moves blocks asks
// here first and refuses as a whole when the answer is no, so that nothing the user made is
// lost at the next Undo, Redo or open.

#include <cstdint>
#include <vector>

class C_GROUP;

// Takes the box of block centres lo..hi (world units, lo <= hi on each axis) and an offset
// (world units) it would be moved by, null for none. Answers whether every centre of the moved
// box lies within the reader's range. Computed in 64 bits (an offset beyond any range answers
// false); changes nothing.
bool BlocksWithinReach(const int64_t lo[3], const int64_t hi[3], const int64_t offset[3] = nullptr);

// Takes a group and an offset (world units). Answers BlocksWithinReach for the box of the
// group's live blocks, measured from its records (not its kept bounds), moved by the offset;
// a group without blocks answers true. Changes nothing.
bool GroupWithinReach(const C_GROUP *group, const int64_t offset[3]);

// The refusal of an edit that would take blocks beyond the reader's range, in the order
// English|Korean|Chinese|Japanese.
inline constexpr const char *kTextMoveTooFar = "You can't move too far at once!|"
                                               "한 번에 너무 먼곳으로는 움직일 수 없습니다!|"
                                               "不能一下子移动得太远!|"
                                               "一度に遠いところまで動けません！";

// One group and the offset it is about to be moved by (world units).
struct STGROUPMOVE {
    C_GROUP *group = nullptr;
    int64_t offset[3] = {0, 0, 0};
};

// Takes the moves of an edit that moves several groups at once. Answers whether every group
// stays within reach (GroupWithinReach with its offset). Changes nothing.
bool MovesWithinReach(const std::vector<STGROUPMOVE> &moves);

// Shows kTextMoveTooFar in the user's language (box type 0, OK).
void ShowMoveTooFar();
