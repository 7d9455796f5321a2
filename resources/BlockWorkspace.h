#pragma once
// The workspaces the build ships (the intro model, the samples) are drawn as lists of cells
// and written with the program's own writer; this is the one way they are made.

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

struct Block {
    int x, y, z; // cells; z 0 stands on the floor
    uint8_t r, g, b;
};

// Takes the blocks and whether they are bricks (studs on every top left open). Answers a
// 256 x 256 picture of them seen from above at the front corner, fitted and centred on a soft
// background: the thumbnail a saved workspace carries.
QImage DrawBlockThumbnail(const std::vector<Block> &blocks, bool bricks);

// Empties g_pData's workspace and makes one group named name of the blocks at the current
// block size, cell (x, y) placed at ((x + dx) * g_blockRes, (y + dy) * g_blockRes); writes it
// to path (its folder made first), with thumbnail as its thumbnail unless that is null, then
// opens the file again into an empty workspace. Answers false when the group gets no room, the
// file is not written or it does not load again.
bool WriteBlockWorkspace(const QString &path, const QString &name, const std::vector<Block> &blocks,
                         int dx = 0, int dy = 0, const QImage &thumbnail = QImage());
