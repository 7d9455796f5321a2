#pragma once
// The .lego board file and the workspace. The operations themselves are members of C_DATA
// (SaveLegoBoardFile, ReadLegoBoardFile, MakeBoardBrickRecord; see C_DATA.h); the text
// format is in LegoBoardFormat.h.

#include "model/files/LegoBoardFormat.h"

#include <QDateTime>
#include <QString>

// What a read added.
struct LegoReadResult {
    bool m_headerOk = false;    // the file was readable and its header usable
    int m_added = 0;            // bricks added as groups
    int m_skipped = 0;          // damaged brick lines left out
    bool m_outOfMemory = false; // the cube pool refused a brick; the read stopped there
};

// The name a save without a path takes: folder + "Work(MMdd_hhmm).lego" of the time.
QString LegoBoardFileName(const QString &folder, const QDateTime &when);
