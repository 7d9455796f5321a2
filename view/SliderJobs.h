#pragma once
// State of the side panel's slider jobs (SliderJobs.cpp) that the controller's jobs share.

#include <QString>

#include <cstdint>

// A copy of the job face taken after every Repeat slider event; the Repeat job's finish puts
// it back when no face is shown.
extern int32_t g_extendFace;
// The axis of the last Repeat slider press (-1 at start, so the first press resets).
extern int32_t g_lastExtendAxis;
// The slide reference of the move sliders, per axis, in blocks.
extern int32_t g_slideReference[3];
