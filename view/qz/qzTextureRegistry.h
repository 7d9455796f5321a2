#pragma once
// The registry of named GL textures of the main view: a name maps to its GL texture id, so
// any part of the program asks for a texture by name and it is made once. The pixels and
// the GL objects live in the view's qzResource. The main view (idGL) owns one registry and
// forwards its LoadTexture and DeleteTextureByName to it.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class qzResource;

class qzTextureRegistry {
public:
    static constexpr int kCapacity = 1000;

    // store: the view's resource store (not owned). makeCurrent / doneCurrent bracket the
    // GL work of in-memory textures and deletions (the renderer's MakeCurrent/DoneCurrent);
    // empty functions when the caller keeps the context current itself.
    explicit qzTextureRegistry(qzResource &store, std::function<void()> makeCurrent = {},
                               std::function<void()> doneCurrent = {});

    // The GL id of the texture registered under name; made on the first request. Without
    // pixels the file is loaded (mipmapped; colourKey 0xAARRGGBB is a key only with its top
    // bit set, passed as bytes R, G, B, A). With pixels the store reads them as 4-byte
    // B, G, R, A pixels, or as 3-byte pixels when colourKey's top byte is 0xAA (white ink):
    // bytesPerPixel tells how many bytes a pixel of the caller's buffer holds, and a buffer
    // narrower than what the store reads is refused (result -1, logged).
    // Answers the id (> 0), or 0 or less when the store failed; failures are not registered.
    int LoadTexture(const QString &name, const QString &file, uint32_t colourKey, const uint8_t *pixels,
                    int width, int height, int bytesPerPixel);
    // Frees the named texture in the store and in GL and forgets its entry.
    void DeleteTextureByName(const QString &name);

    const QList<int> &Ids() const { return m_texIds; }
    const QList<QString> &Names() const { return m_texNames; }
    int Capacity() const { return m_texCapacity; }

private:
    qzResource &m_store;
    std::function<void()> m_makeCurrent, m_doneCurrent;
    QList<int> m_texIds;
    QList<QString> m_texNames;
    int m_texCapacity = 0;
};
