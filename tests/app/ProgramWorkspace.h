#pragma once
// Workspace files for the tests that start the whole program: a few solid boxes of plainly
// different colours standing apart on the floor, written with the program's own workspace
// writer, and the pixel checks that find them again in a picture of the program.

#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramViewHost.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <vector>

struct ColouredBox {
    int x0, y0;     // first cell on the floor
    int nx, ny, nz; // cells along x, y and up
    int r, g, b;
};

// Four boxes, red, green, blue and yellow, one in each quarter of the floor around the
// origin, at block size 20.
std::vector<ColouredBox> FourColouredBoxes();

// Writes the boxes, one group each, as a workspace file at path with a model of its own
// (made and thrown away here; g_pData must be null and stays null). Answers false when the
// file could not be written.
bool WriteColouredWorkspace(const QString &path, const std::vector<ColouredBox> &boxes);

// World centre of a box (block size 20, blocks standing on z = 0).
void BoxCentre(const ColouredBox &box, double out[3]);

// Whether the pixel is plainly of the box's hue: its strongest channel leads the weak ones
// whatever the lighting does to its brightness.
bool HasHueOf(QRgb pixel, const ColouredBox &box);

// How many pixels of the square of radius r around (x, y) satisfy HasHueOf(box).
int CountHueAround(const QImage &image, int x, int y, int r, const ColouredBox &box);

// The blocks of each group by group name, each list sorted: what a test compares between
// the workspace and a file written from it.
using Blocks = std::vector<std::array<int, 6>>; // x, y, z, r, g, b
using Content = std::map<QString, Blocks>;
// The workspace's groups with blocks (g_pData's).
Content WorkspaceContent();
// The same read from a workspace file; empty when it cannot be read.
Content FileContent(const QString &path);
// The path of the newest undo snapshot in TempSave.
QString NewestSnapshot();

// The folder where a test keeps pictures for a person to look at: $MOLDARIS_TEST_ARTIFACTS
// when set, else "test-artifacts" in the build folder.
QString ArtifactFolder();

// Draws a frame of the running program and writes the program's own capture of it to path (an
// older file of that name removed first). Answers whether the capture was written.
bool CaptureProgramView(const QString &path);

// The program's renderer host, except that its message boxes are written down instead of
// shown: a box would wait for a click.
class QuietProgramViewHost : public ProgramViewHost {
public:
    void ShowMessage(const QString &text) override { messages << text; }
    QStringList messages;
};

// Lets the event loop run until done answers true or timeoutMs have passed; answers done().
bool WaitFor(const std::function<bool()> &done, int timeoutMs);

// The program's hosts installed as main installs them, and the program folder pointed at the
// build's: the start-up every whole-program test shares. Lives for the test's whole run.
struct ProgramHosts {
    ProgramHosts();
    QuietProgramViewHost view;
    ProgramModelHost model;
    ProgramFileHost file;
};
