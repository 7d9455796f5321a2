#pragma once
// Fixture of the file tests that need the model: the model's globals over a small arena, a
// fresh C_DATA per test, recording hosts, an empty TempSave folder, and a description of a
// workspace that two workspaces can be compared by.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileHost.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <tuple>
#include <vector>

class RecordingModelHost : public ModelHost {
public:
    QStringList messages;
    QStringList log;
    bool controller = false;
    int job = 0;
    int selected = -1;
    int ShowMessageBox(const QString &text, int, int, const QString &) override
    {
        messages << text;
        return 1;
    }
    void LogMessage(const QString &text) override { log << text; }
    bool HasController() const override { return controller; }
    int CurrentJob() const override { return job; }
    void SetSelectedGroupID(int id) override { selected = id; }
    int SelectedGroupID() const override { return selected; }
};

class RecordingFileHost : public FileHost {
public:
    QString background;      // BackgroundPicturePath
    QString documentPath;    // CurrentDocumentPath
    QStringList backgrounds; // SetBackgroundPictureFile calls
    int captureRequests = 0;
    QList<std::pair<QString, bool>> finished;
    int newWorkspaceCalls = 0;
    bool cancelNew = false;
    int startStage = 10;
    QList<int> legoEntered;
    int legoExits = 0;
    bool NewWorkspace(bool askToSave) override
    {
        ++newWorkspaceCalls;
        return cancelNew ? false : FileHost::NewWorkspace(askToSave);
    }
    void ExitLegoMode() override { ++legoExits; }
    void EnterLegoMode(int kind, const double *, int) override { legoEntered << kind; }
    QString CurrentDocumentPath() const override { return documentPath; }
    void SetCurrentDocumentPath(const QString &p) override { documentPath = p; }
    QString BackgroundPicturePath() const override { return background; }
    void SetBackgroundPictureFile(const QString &p) override { backgrounds << p; }
    int StartStage() const override { return startStage; }
    void RequestThumbnailCapture() override { ++captureRequests; }
    void SaveFinished(const QString &t, bool ok) override { finished << std::make_pair(t, ok); }
};

// One cube as a file keeps it: position and colour.
using CubeKey = std::tuple<int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t>;

// A group as a load gives it back: stored name (the loaded name for loaded groups), parent
// name and its cubes sorted.
struct GroupPicture {
    QString name;
    QString parent;
    std::vector<CubeKey> cubes;
    bool operator==(const GroupPicture &o) const
    {
        return name == o.name && parent == o.parent && cubes == o.cubes;
    }
};

// Every group with cubes, in list order; the ungrouped group is named "UNGROUP".
// useLoadedNames: take the name the group had in its file.
std::vector<GroupPicture> PictureOfWorkspace(bool useLoadedNames);

class FilesTest : public ::testing::Test {
protected:
    RecordingModelHost host;
    RecordingFileHost files;
    QString tempSave;
    void SetUp() override;
    void TearDown() override;

    // A new group named exactly name (no random suffix), with cubes on the cells (world =
    // cell x g_blockRes, z + half), rebuilt.
    C_GROUP *MakeGroup(const QString &name, const std::vector<std::array<int, 3>> &cells, uint8_t r = 200,
                       uint8_t g = 100, uint8_t b = 50, const QString &parent = QString());
    void AddUngrouped(const std::vector<std::array<int, 3>> &cells, uint8_t r = 10, uint8_t g = 20,
                      uint8_t b = 30);
};

// Little-endian byte builder for hand-made files.
struct Bytes {
    QByteArray b;
    Bytes &u32(uint32_t w);
    Bytes &u16(uint16_t w);
    Bytes &u8(uint8_t v);
    Bytes &raw(const QByteArray &bytes);
    Bytes &zeros(int n);
    Bytes &cube(int32_t x, int32_t y, int32_t z, uint8_t r, uint8_t g, uint8_t bl, uint8_t flags, int16_t id);
};
