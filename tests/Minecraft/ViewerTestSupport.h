#pragma once
// The world viewer's module state put back to a program start, a recording viewer host, and
// chunks made by hand straight into the cache for the map tests.

#include "Minecraft/WorldViewerHost.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

struct ChunkData;

// Writes down every message and address; answers messages with answer.
class RecordingViewerHost : public WorldViewerHost {
public:
    int ShowMessage(const QString &text, int mode) override
    {
        messages << text;
        modes << mode;
        return answer;
    }
    void OpenAddress(const QString &address) override { addresses << address; }

    int answer = 0;
    QStringList messages, addresses;
    QList<int> modes;
};

// Every test starts from a program start: no world, no selection, the default view, an empty
// cache, the recording host installed and the documents folder (where the log goes) made.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A world folder with no level.dat or regions, loaded as if opened: the map draws, and the
    // chunks it cannot find are missing. version: the map version.
    void PretendWorldLoaded(int version = 12);
    // A chunk of air with status 1, put into the program's cache at (cx, cz).
    ChunkData *PutChunk(int cx, int cz, int version = 12);
    // The map bitmap's pixel (x, y) as 0xRRGGBB.
    static uint32_t Pixel(int x, int y);

    RecordingViewerHost host;
    QTemporaryDir emptyWorld;
};

// While it lives, files of this process cannot grow past limit bytes (writes past it fail).
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t limit);
    ~FileSizeLimit();

private:
    uint64_t m_old = 0;
    void (*m_previous)(int) = nullptr;
};

// Sets the block at chunk position (x, y, z) to a type byte and data byte.
void PutBlock(ChunkData *chunk, int x, int y, int z, int block, int data = 0);

// The colour rule written out again: a colour brought to a light level by its luma.
uint32_t LumaAtLevel(uint32_t rgb, int level);
