#pragma once
// Fixture of the headless model tests: the model's globals over a small arena (8 MB unless
// MOLDARIS_ARENA_MB says otherwise), a fresh C_DATA per test and a recording host.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <vector>

class RecordingHost : public ModelHost {
public:
    QStringList messages;
    QStringList log;
    QList<C_GROUP *> forgotten;
    QList<QList<int>> sliders; // axis, value, min, max, step, page
    QList<int> disabled;
    QList<bool> palette;
    bool controller = false;
    int job = 0;
    int selected = -2;
    int pickResets = 0;
    int backgroundClears = 0;

    int ShowMessageBox(const QString &text, int, int, const QString &) override
    {
        messages << text;
        return 1;
    }
    void LogMessage(const QString &text) override { log << text; }
    void SetSliderX(int v, int a, int b, int s, int p) override { sliders << QList<int>{0, v, a, b, s, p}; }
    void SetSliderY(int v, int a, int b, int s, int p) override { sliders << QList<int>{1, v, a, b, s, p}; }
    void SetSliderZ(int v, int a, int b, int s, int p) override { sliders << QList<int>{2, v, a, b, s, p}; }
    void SetSliderH(int v, int a, int b, int s, int p) override { sliders << QList<int>{3, v, a, b, s, p}; }
    void DisableSlider(int k) override { disabled << k; }
    void ShowPaletteDialog(bool show) override { palette << show; }
    void ClearBackgroundPicture() override { ++backgroundClears; }
    bool HasController() const override { return controller; }
    int CurrentJob() const override { return job; }
    void SetSelectedGroupID(int id) override { selected = id; }
    int SelectedGroupID() const override { return selected; }
    void ResetPickState() override { ++pickResets; }
    void ForgetGroup(C_GROUP *g) override { forgotten << g; }
    // Model-library buttons: the name each stands for, and every caption set, in order.
    QHash<const QObject *, QString> buttonNames;
    QList<QPair<QObject *, QString>> captions;
    QString LibraryButtonName(const QObject *b) const override { return buttonNames.value(b); }
    void SetLibraryButtonCaption(QObject *b, const QString &text) override { captions << qMakePair(b, text); }
};

// Brings the globals to life once per test process.
void EnsureModelGlobals();

class ModelTest : public ::testing::Test {
protected:
    RecordingHost host;
    void SetUp() override;
    void TearDown() override;

    // A new group with the given cube cells (in cells; world = cell x g_blockRes, z + half),
    // colour rgb, rebuilt. Answers the group.
    C_GROUP *MakeGroup(const std::vector<std::array<int, 3>> &cells, uint8_t r = 200, uint8_t g = 100,
                       uint8_t b = 50);
    // Appends ungrouped cubes on the given cells and rebuilds the ungrouped group.
    void AddUngrouped(const std::vector<std::array<int, 3>> &cells);
};

// World centre of a cell.
inline STCUBE CubeAt(int i, int j, int k, int16_t id, uint8_t r = 200, uint8_t g = 100, uint8_t b = 50)
{
    STCUBE c{};
    c.m_xlatX32 = i * g_blockRes;
    c.m_xlatY32 = j * g_blockRes;
    c.m_xlatZ32 = k * g_blockRes + g_halfBlockRes;
    c.m_r = r;
    c.m_g = g;
    c.m_b = b;
    c.m_groupID = id;
    return c;
}

// The world positions (x, y, z) of a group's cubes.
using Cell = std::tuple<int, int, int>;
std::set<Cell> CellsOf(const C_GROUP *g);
