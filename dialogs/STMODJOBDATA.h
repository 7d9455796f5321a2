#pragma once
// The one record of exact values that the side panels share with the renderer. The panels
// keep its address and write only the fields of the change they send; the renderer reads it
// inside the same synchronous signal call, so it needs no lock.

#include <QFont>

#include <cstdint>

struct STMODJOBDATA {
    int32_t firstInt = 0;   // read and written by nothing; stays 0
    int32_t axis = -1;      // axis of a typed change: 0 X, 1 Y, 2 Z, 3 H; -1 before the first
    int32_t changeKind = 0; // 1-4 typed X/Y/Z/H, 5 resolution, 6 count, 7-10 font face/size/bold/italic
    int32_t x = 0, y = 0, z = 0, h = 0; // values per axis, in blocks
    int32_t resolution = 0;             // grid resolution, world units per block
    int32_t count = 0;                  // block count of the count panel
    QFont font = QFont(QStringLiteral("Arial"), 8);
};

// The program's record, null until CreateModJobData. It holds a QFont, so it is made after
// the application object.
extern STMODJOBDATA *g_modJobData;

// Makes the record once (start values: axis -1, kind 0, all numbers 0, Arial 8 pt) and
// answers it; later calls answer the same record.
STMODJOBDATA *CreateModJobData();

// The main window's start values: X, Y, Z and H 50, the given resolution, count 0, Arial 8 pt.
// Axis and change kind keep their values.
void ResetModJobData(STMODJOBDATA *data, int resolution);
