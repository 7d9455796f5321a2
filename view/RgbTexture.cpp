// Library thumbnails as textures of the "Main" view. The model declares the maker, but it
// needs the view's GL context and texture registry, so it is defined here, on the GUI side.
//
// The registry takes in-memory pictures as 4 bytes a pixel in the store's order B, G, R, A,
// so the RGB rows are repacked into that order with alpha 255: the texture then shows the
// colours the caller gave, rows in the order given.
#include "model/C_DATA.h"

#include "glview/idGL.h"
#include "view/C_VIEW.h"

#include <QtGlobal>

#include <cstdint>
#include <vector>

int C_DATA::CreateRgbTexture(const uint8_t *rgb, int width, int height, const QString &name)
{
    if (!g_mainGLWidget || !rgb || width <= 0 || height <= 0 || width > kMaxRgbTextureSide ||
        height > kMaxRgbTextureSide) {
        qWarning("RGB texture %s refused: %d x %d pixels", qUtf8Printable(name), width, height);
        return -1;
    }
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint8_t> bgra(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t *s = rgb + i * 3;
        uint8_t *d = bgra.data() + i * 4;
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = 255;
    }
    C_VIEW::MakeCurrent();
    const int id = g_mainGLWidget->LoadTexture(name, name, 0, bgra.data(), width, height, 4);
    if (g_pView)
        g_pView->m_lastMadeTexture = id;
    C_VIEW::DoneCurrent();
    return id;
}
