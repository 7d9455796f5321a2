/*
 * Checks the program's block pick against the plain scan in two ways: PickMatchesScan runs both
 * directly on the same inputs, and Audit, installed as g_pickObserver by PickAudit, rescans every
 * pick the program makes. Both paths end in SamePickAsScan, which compares the answer, the record
 * field by field and the visited candidates. PickAudit saves the previous observer and puts it
 * back at its end, and a global test environment keeps one alive for all tests. s_checked counts
 * audited calls for every audit of the process.
 */
#include "PickAudit.h"

#include "PickScan.h"

#include "model/ModelGlobals.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

int s_checked = 0;

std::string Describe(const STPICK &p)
{
    std::ostringstream s;
    s.precision(17);
    // Every field that SameRecord compares is shown except plane and gridPos, so a failure can be
    // traced to the differing value.
    s << "{picked " << int(p.picked) << " group " << p.groupIdx << " block " << p.cubeIdx << " face "
      << p.faceID << " kind " << p.hitKind << " eye " << p.eyeDist << " ray " << p.rayDist << " at "
      << p.crossPosD[0] << "," << p.crossPosD[1] << "," << p.crossPosD[2] << " want " << p.wantGridPos << "}";
    return s.str();
}

bool SameRecord(const STPICK &a, const STPICK &b)
{
    return a.picked == b.picked && a.wantGridPos == b.wantGridPos &&
           std::equal(a.plane, a.plane + 4, b.plane) && std::equal(a.gridPos, a.gridPos + 3, b.gridPos) &&
           std::equal(a.crossPosD, a.crossPosD + 3, b.crossPosD) && a.groupIdx == b.groupIdx &&
           a.eyeDist == b.eyeDist && a.rayDist == b.rayDist && a.hitKind == b.hitKind &&
           a.cubeIdx == b.cubeIdx && a.faceID == b.faceID && a.pCube == b.pCube && a.pGroup == b.pGroup;
}

void Audit(const STPICKCALL &call)
{
    ++s_checked;
    std::vector<STPICK> scanned;
    // The scan starts from the record the program's pick received, so fields neither pick sets,
    // such as wantGridPos, compare equal.
    STPICK scanPick = *call.before;
    // In the Delete scope the scan writes g_deleteCounter, so an unchanged value afterwards shows
    // the program's pick left the same count as the scan.
    const int32_t counter = g_deleteCounter;
    const bool scanHit =
        ScanPickBlock(call.cam, call.x, call.y, *call.groups, *call.scope, &scanned, &scanPick);
    EXPECT_EQ(g_deleteCounter, counter) << "the Delete job's count";
    EXPECT_TRUE(SamePickAsScan(call.hit, *call.after, *call.candidates, scanHit, scanPick, scanned))
        << "pointer " << call.x << "," << call.y << " live only " << call.scope->liveCountOnly << " layer "
        << call.scope->legoSlice;
}

} // namespace

::testing::AssertionResult SamePickAsScan(bool hit, const STPICK &pick, const std::vector<STPICK> &visited,
                                          bool scanHit, const STPICK &scanPick,
                                          const std::vector<STPICK> &scanned)
{
    if (hit != scanHit) {
        return ::testing::AssertionFailure() << "answer " << hit << ", the scan's " << scanHit << ": "
                                             << Describe(pick) << " against " << Describe(scanPick);
    }
    if (!SameRecord(pick, scanPick)) {
        return ::testing::AssertionFailure()
               << Describe(pick) << " against the scan's " << Describe(scanPick);
    }
    // The visited candidates, a part of the scan's, in its order.
    size_t q = 0;
    // A subsequence test: with scanned A B C, visited A C passes, but visited C A fails because q
    // has passed A once C is matched.
    for (const STPICK &v : visited) {
        while (q < scanned.size() && !SameRecord(scanned[q], v)) {
            ++q;
        }
        if (q == scanned.size()) {
            return ::testing::AssertionFailure()
                   << "visited candidate " << Describe(v) << " is not the scan's (or out of its order)";
        }
        // Step past the matched entry so a repeated visited record must match a later scanned one.
        ++q;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PickMatchesScan(qzCamera *cam, double x, double y, const STPICKSCOPE &scope,
                                           STPICK *pick, bool *hit)
{
    // With no pick given, both start from a default record; either way they start from equal
    // copies.
    STPICK mine = pick ? *pick : STPICK(), theirs = mine;
    std::vector<STPICK> visited, scanned;
    // Checked here: the observer need not scan it again.
    void (*observer)(const STPICKCALL &) = g_pickObserver;
    g_pickObserver = nullptr;
    const bool h = PickBlockInGroups(cam, x, y, gc_groupList, scope, &visited, &mine);
    // The earlier observer is back before the scan, so later picks are audited again.
    g_pickObserver = observer;
    const bool s = ScanPickBlock(cam, x, y, gc_groupList, scope, &scanned, &theirs);
    if (pick) {
        *pick = mine;
    }
    if (hit) {
        *hit = h;
    }
    return SamePickAsScan(h, mine, visited, s, theirs, scanned);
}

// Audits nest: each saves the observer in place when it is made and restores it when destroyed, so
// they must end in reverse order.
PickAudit::PickAudit() : m_saved(g_pickObserver)
{
    g_pickObserver = &Audit;
}

PickAudit::~PickAudit()
{
    g_pickObserver = m_saved;
}

int PickAudit::Checked()
{
    return s_checked;
}

namespace {
// Every test executable built with this file checks every pick it makes against the scan.
class PickAuditEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_audit = std::make_unique<PickAudit>(); }
    void TearDown() override { m_audit.reset(); }

private:
    std::unique_ptr<PickAudit> m_audit;
};
// The environment is registered at static initialisation; gtest runs its SetUp before the first
// test and owns the object.
const auto *s_auditEnv = ::testing::AddGlobalTestEnvironment(new PickAuditEnvironment);
} // namespace
