#pragma once
// A running "Main" view with the program's own pictures and menu file (the build's bin
// folder), workspaces built in the test, and one 3DView pass drawn and read back.
// Run under xvfb-run.

#include "glview/idGL.h"
#include "model/C_GROUP.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <memory>
#include <vector>

struct Rgb {
    int r, g, b;
};

class SceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 480;
    // Workspace colour: the clear colour of every frame.
    static constexpr Rgb kWorkspace{225, 235, 245};

    void SetUp() override;
    void TearDown() override;

    // A new group of the given cells (world = cell x block, z + half block), colour c,
    // rebuilt with its strips.
    C_GROUP *MakeGroup(const std::vector<std::array<int, 3>> &cells, Rgb c);
    // A solid box of cells [x0, x0 + nx) x [y0, y0 + ny) x [0, nz).
    C_GROUP *MakeBox(int x0, int y0, int nx, int ny, int nz, Rgb c);
    // Ungrouped blocks on the cells, rebuilt.
    void AddUngrouped(const std::vector<std::array<int, 3>> &cells, Rgb c);

    // Clears to the workspace colour, draws the 3DView pass, reads the picture back.
    QImage Render();
    // Window pixel of a world point in the last rendered picture (top-down image rows);
    // false when it is off the picture.
    bool Project(double x, double y, double z, int *px, int *py) const;
    // Pixel of the last picture.
    Rgb PixelAt(const QImage &img, int x, int y) const;
    // How many pixels of the square of radius r around (x, y) satisfy pred.
    template <class Pred> int CountAround(const QImage &img, int x, int y, int r, Pred pred) const
    {
        int n = 0;
        for (int j = y - r; j <= y + r; ++j)
            for (int i = x - r; i <= x + r; ++i)
                if (i >= 0 && j >= 0 && i < img.width() && j < img.height() && pred(PixelAt(img, i, j)))
                    ++n;
        return n;
    }

    std::unique_ptr<idGL> m_view;
};

// Whether colour p is plainly of the hue of c (its strongest channels lead).
bool HasHueOf(Rgb p, Rgb c);
bool IsMagenta(Rgb p);
bool NearColour(Rgb p, Rgb c, int tolerance);
