/*
 * A name-to-id cache sits in front of a qzResource. LoadTexture answers a cached id, or allocates
 * the store's slots on first use and makes the texture from a file or from memory. Only ids above
 * 0 are recorded, in the parallel lists m_texNames and m_texIds, which share indices. In-memory
 * creation and deletion are bracketed by the makeCurrent and doneCurrent callbacks; file loading
 * is not, so the context must already be current for it. DeleteTextureByName frees the store
 * texture and then forgets the cached entry.
 */
#include "view/qz/qzTextureRegistry.h"

#include "view/qz/qzResource.h"

#include <QtGlobal>

qzTextureRegistry::qzTextureRegistry(qzResource &store, std::function<void()> makeCurrent,
                                     std::function<void()> doneCurrent)
    : m_store(store), m_makeCurrent(std::move(makeCurrent)), m_doneCurrent(std::move(doneCurrent))
{
}

int qzTextureRegistry::LoadTexture(const QString &name, const QString &file, uint32_t colourKey,
                                   const uint8_t *pixels, int width, int height, int bytesPerPixel)
{
    const int known = m_texNames.indexOf(name);
    if (known >= 0)
        return m_texIds.at(known);
    if (m_texCapacity == 0) {
        m_texCapacity = kCapacity;
        m_store.AllocTextures(kCapacity);
    }
    const QByteArray name8 = name.toLocal8Bit();
    int id;
    if (!pixels) {
        // 0xAARRGGBB becomes the bytes R, G, B, A. For example, 0x80FF0000 gives {0xFF, 0x00,
        // 0x00, 0x80}, and it counts as a key because its top bit is set.
        const uint8_t key[4] = {uint8_t(colourKey >> 16), uint8_t(colourKey >> 8), uint8_t(colourKey),
                                uint8_t(colourKey >> 24)};
        id = m_store.LoadTexture(name8.constData(), file.toLocal8Bit().constData(), 1,
                                 (colourKey & 0x80000000u) ? key : nullptr);
    } else {
        // The store reads 4 bytes a pixel, or 3 for white ink; never more than the caller has.
        const int needed = (colourKey >> 24) == 0xAA ? 3 : 4;
        if (bytesPerPixel < needed) {
            qWarning("Texture %s: %d bytes a pixel given, %d needed", name8.constData(), bytesPerPixel,
                     needed);
            return -1;
        }
        if (m_makeCurrent)
            m_makeCurrent();
        // For example, 4-byte input with the ink key is copied down to width * height * 3 bytes.
        // The store then reads it as 3-byte pixels because of the key.
        if (needed == 3 && bytesPerPixel != 3) {
            // Pack the caller's wider pixels to the three bytes the ink rule reads.
            const size_t n = size_t(qMax(width, 0)) * size_t(qMax(height, 0));
            QByteArray packed(int(n * 3), '\0');
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < 3; ++c)
                    packed[int(i * 3 + c)] = char(pixels[i * size_t(bytesPerPixel) + size_t(c)]);
            id = m_store.CreateTextureFromImage(name8.constData(), 0,
                                                reinterpret_cast<const uint8_t *>(packed.constData()), width,
                                                height, 4, colourKey);
        } else {
            id = m_store.CreateTextureFromImage(name8.constData(), 0, pixels, width, height, 4, colourKey);
        }
        if (m_doneCurrent)
            m_doneCurrent();
    }
    if (id > 0) {
        m_texIds.append(id);
        m_texNames.append(name);
    }
    return id;
}

void qzTextureRegistry::DeleteTextureByName(const QString &name)
{
    if (m_makeCurrent)
        m_makeCurrent();
    m_store.DeleteTexture(name.toLocal8Bit().constData());
    if (m_doneCurrent)
        m_doneCurrent();
    // The entry is dropped whatever the store answered.
    const int i = m_texNames.indexOf(name);
    if (i >= 0) {
        m_texNames.removeAt(i);
        m_texIds.removeAt(i);
    }
}
