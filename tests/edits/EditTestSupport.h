#pragma once
// Fixture of the edit tests: the model fixture (a small arena, a fresh C_DATA, a recording
// model host) plus a recording edit host and a record of every undo push with the groups that
// were marked for refresh at that moment.

#include "model/ModelTestSupport.h"
#include "model/PoolInvariants.h"
#include "model/edits/EditHost.h"
#include "model/edits/UndoPushHook.h"

#include <QList>
#include <QSet>

class RecordingEditHost : public EditHost {
public:
    QList<int> jobs; // every SetCurrentJob
    int jobSliderUpdates = 0;
    int zoomTextResets = 0;
    QStringList captures;
    QString folder;
    bool SetCurrentJob(int job) override
    {
        jobs << job;
        return EditHost::SetCurrentJob(job);
    }
    void UpdateJobSliders() override { ++jobSliderUpdates; }
    void ResetZoomText() override { ++zoomTextResets; }
    QString CurrentWorkspaceFolder() const override { return folder; }
    void RequestBoardCapture(const QString &path) override { captures << path; }
    STEDITJOBSTATE &State() { return *JobState(); }
};

// The model host of the edit tests: the recording host plus the LEGO layer mode.
class EditModelHost : public RecordingHost {
public:
    bool legoSlice = false;
    int legoLevel = 1;
    bool LegoSliceMode(int *level) const override
    {
        if (legoSlice && level)
            *level = legoLevel;
        return legoSlice;
    }
};

struct UndoPush {
    int force;
    int kind;
    QSet<int> dirty; // ids of the groups marked for refresh when the push came
};

class EditTest : public ModelTest {
protected:
    EditModelHost host; // replaces the model fixture's host for these tests
    RecordingEditHost edit;
    QList<UndoPush> pushes;

    void SetUp() override;
    void TearDown() override;

    // The kinds of the pushes so far.
    QList<int> PushKinds() const;
    // Selects the group as the controller would (selected id and the model's list).
    void Select(int id);
    // Sets the selected bit on the cubes of the group at the given indices.
    static void SelectCubes(C_GROUP *g, const QList<int> &indices);
    // Cube cells (cell = world / g_blockRes, z without the half block) of a group, sorted.
    static QList<std::array<int, 3>> CellsOf(const C_GROUP *g);
    // Takes cube records so that only `leave` records beyond the pool's reserve stay free.
    C_GROUP *FillPoolLeaving(int leave);
};

// Checks every pool and group after an edit.
#define EXPECT_POOLS_CONSISTENT() EXPECT_TRUE(PoolInvariants::CheckAll())
