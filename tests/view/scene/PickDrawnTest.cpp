// The ray pick against the drawn picture: over the whole 3DView, the block the controller
// picks under the pointer is the one whose colour the renderer drew there, and where it picks
// nothing the workspace shows through.

#include "SceneFixture.h"

#include "controller/C_CTRL.h"
#include "model/Records.h"
#include "support/GlTestWindow.h"
#include "view/C_VIEW.h"

#include <algorithm>

namespace {

const Rgb kColours[3] = {{220, 40, 40}, {40, 200, 60}, {40, 80, 230}};

// The group colour a pixel plainly shows (0 red, 1 green, 2 blue: its channel leads the
// others by 60 or more, which the pale axis bands on the floor do not), -1 for none.
int ColourOf(Rgb p)
{
    const int c[3] = {p.r, p.g, p.b};
    for (int k = 0; k < 3; ++k) {
        if (c[k] - std::max(c[(k + 1) % 3], c[(k + 2) % 3]) >= 60) {
            return k;
        }
    }
    return -1;
}

} // namespace

class PickDrawn : public SceneTest {};

TEST_F(PickDrawn, ThePickedBlockIsTheOneDrawnUnderThePointer)
{
    C_GROUP *groups[3] = {MakeBox(-7, -7, 4, 4, 3, kColours[0]), MakeBox(3, -7, 4, 3, 2, kColours[1]),
                          MakeBox(-7, 3, 3, 4, 4, kColours[2])};
    // A tower in front of the blue box: it hides part of it.
    C_GROUP *tower = MakeBox(-3, 1, 1, 1, 6, kColours[0]);
    const QImage img = Render();
    GlTestWindow::SaveArtifact(img, "pick_drawn.png");
    qzViewport *cam = g_pView->m_vp3D;
    ASSERT_EQ(cam->m_height, kHeight);
    int compared = 0, hits = 0, wrong = 0;
    for (int y = 4; y < kHeight - 4; y += 5) {
        for (int x = 4; x < kWidth - 4; x += 5) {
            // Only pixels well inside one colour (or none): edges and lines are left out.
            const int c = ColourOf(PixelAt(img, x, y));
            bool uniform = true;
            for (int j = -2; j <= 2 && uniform; ++j)
                for (int i = -2; i <= 2 && uniform; ++i)
                    uniform = ColourOf(PixelAt(img, x + i, y + j)) == c;
            if (!uniform) {
                continue;
            }
            STPICK pick;
            const bool hit = g_pCtrl->PickBlock(cam, x + 0.5, y + 0.5, &pick);
            int picked = -1;
            if (hit) {
                ++hits;
                for (int k = 0; k < 3; ++k) {
                    if (pick.pGroup == groups[k]) {
                        picked = k;
                    }
                }
                if (pick.pGroup == tower) {
                    picked = 0;
                }
            }
            ++compared;
            if (picked != c) {
                ++wrong;
                if (wrong <= 10)
                    ADD_FAILURE() << "at " << x << "," << y << " drawn " << c << " picked " << picked;
            }
        }
    }
    EXPECT_GT(hits, 300);
    EXPECT_GT(compared, 5000);
    EXPECT_EQ(wrong, 0);
}
