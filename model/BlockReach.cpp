/*
 * Checks whether blocks would stay within FarBlockLimit of the current block size.
 * GroupWithinReach measures the box of a group's block centres from its cube records.
 * BlocksWithinReach tests that box, shifted by the offset, on each axis in 64 bits.
 * MovesWithinReach applies this test to every move and stops at the first refusal. ShowMoveTooFar
 * shows the refusal.
 */
#include "model/BlockReach.h"

#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/SettingFile.h"

#include <algorithm>
#include <climits>

namespace {

// Beyond this an offset lies outside every range, and adding it to an int32 centre could
// not overflow 64 bits.
constexpr int64_t kNoOffsetBeyond = int64_t(1) << 62;

} // namespace

bool BlocksWithinReach(const int64_t lo[3], const int64_t hi[3], const int64_t offset[3])
{
    // The very test the reader applies to every record (RulesFor, VxwLoad.cpp).
    const int64_t limit = FarBlockLimit(g_blockRes);
    for (int a = 0; a < 3; ++a) {
        const int64_t off = offset ? offset[a] : 0;
        // Offsets beyond 2^62 are refused before they are added, so that lo + off and hi + off
        // cannot overflow.
        if (off < -kNoOffsetBeyond || off > kNoOffsetBeyond)
            return false;
        // Testing the two extremes is enough, because every centre lies between lo and hi.
        if (lo[a] + off < -limit || hi[a] + off > limit)
            return false;
    }
    return true;
}

bool GroupWithinReach(const C_GROUP *group, const int64_t offset[3])
{
    const STCUBE *c = group ? group->Cubes() : nullptr;
    const int n = group ? group->CubeCount() : 0;
    if (!c || n <= 0)
        return true;
    // The sentinels are replaced by the first record's coordinates, since n is at least 1 here.
    int64_t lo[3] = {INT64_MAX, INT64_MAX, INT64_MAX}, hi[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
    for (int i = 0; i < n; ++i) {
        const int64_t p[3] = {c[i].m_xlatX32, c[i].m_xlatY32, c[i].m_xlatZ32};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    }
    return BlocksWithinReach(lo, hi, offset);
}

bool MovesWithinReach(const std::vector<STGROUPMOVE> &moves)
{
    for (const STGROUPMOVE &m : moves)
        if (!GroupWithinReach(m.group, m.offset))
            return false;
    return true;
}

void ShowMoveTooFar()
{
    g_modelHost->ShowMessageBox(PickLanguage(QString::fromUtf8(kTextMoveTooFar)), g_uiLanguage, 0, QString());
}
