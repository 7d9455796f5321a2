/*
 * Backs the default edit host with a job setter that clamps negatives to 0 and reports changes,
 * plus a headless host used until SetEditHost installs another.
 */
#include "model/edits/EditHost.h"

uint8_t g_zoomReady = 0;

STEDITJOBSTATE *EditHost::JobState()
{
    return &m_state;
}

bool EditHost::SetCurrentJob(int job)
{
    if (job < 0)
        job = 0;
    const bool changed = job != m_job;
    m_job = job;
    return changed;
}

namespace {
EditHost g_headlessEditHost;
}

EditHost *g_editHost = &g_headlessEditHost;

void SetEditHost(EditHost *host)
{
    g_editHost = host ? host : &g_headlessEditHost;
}
