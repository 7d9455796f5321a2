#pragma once
// The program's block pick checked against the plain scan (PickScan.h).

#include "controller/Picking.h"

#include <gtest/gtest.h>

// Whether a pick (answer, record, visited candidates) is the scan's: the same answer, the
// same record field by field, and candidates that the scan has too, in its order and with
// the same fields. Fails with what differs.
::testing::AssertionResult SamePickAsScan(bool hit, const STPICK &pick, const std::vector<STPICK> &visited,
                                          bool scanHit, const STPICK &scanPick,
                                          const std::vector<STPICK> &scanned);

// Runs the program's pick and the scan on the same inputs (each from a copy of *pick) and
// checks them with SamePickAsScan; the program's answer and record go out.
::testing::AssertionResult PickMatchesScan(qzCamera *cam, double x, double y, const STPICKSCOPE &scope,
                                           STPICK *pick = nullptr, bool *hit = nullptr);

// While one lives, every PickBlockInGroups of the process is checked against the scan
// (a test failure names the call); the observer before it comes back at its end. A test
// executable that links PickAudit.cpp keeps one alive for all its tests.
class PickAudit {
public:
    PickAudit();
    ~PickAudit();
    PickAudit(const PickAudit &) = delete;
    PickAudit &operator=(const PickAudit &) = delete;
    // Picks checked so far by any audit of the process.
    static int Checked();

private:
    void (*m_saved)(const STPICKCALL &) = nullptr;
};
