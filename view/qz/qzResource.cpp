// Texture slots of qzResource: loading from files and memory, lookups and deletion.
#include "view/qz/qzResource.h"

#include "view/qz/qzImageFile.h"

#include <QFont>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstring>

// Every texture any qzResource has made, copied by value; a name found here is not loaded again
// but answers the GL id stored with it.
QList<STTEXTURE> g_textureList;
int g_glMatrixDepth = 0;
int g_glyphSpacing = 11;
qzResource *g_glyphResource = nullptr;

namespace {
void DefaultMessage(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}
// Messages go to stderr until qzSetMessageHook installs another function; a null hook brings this
// default back.
qzMessageHook g_messageHook = DefaultMessage;

// Plain substring search in the driver's extension string; a null string answers false.
bool HasExtension(const char *name)
{
    const char *all = reinterpret_cast<const char *>(glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name) != nullptr;
}
} // namespace

void qzSetMessageHook(qzMessageHook hook)
{
    g_messageHook = hook ? hook : DefaultMessage;
}
void qzShowMessage(const QString &text)
{
    g_messageHook(text);
}

qzResource::qzResource()
{
    m_message = new char[kMessageSize];
    m_message[0] = '\0';
}

qzResource::~qzResource()
{
    // The shared list must not keep answering names whose textures die with this store.
    for (int i = 0; i < m_count; ++i) {
        const STTEXTURE &t = m_slots[i];
        // Only valid slots are looked up; an entry goes only when both GL id and name match, and
        // the search runs backwards so removeAt skips nothing.
        for (int k = g_textureList.size() - 1; k >= 0 && t.valid; --k)
            if (g_textureList.at(k).glId == t.glId && std::strcmp(g_textureList.at(k).name, t.name) == 0)
                g_textureList.removeAt(k);
        // Every slot below m_count is released: its pixels freed, its GL texture deleted and the
        // slot zeroed.
        ReleaseSlot(i);
    }
    delete[] m_slots;
    delete[] m_message;
}

// Only the first call with n > 0 allocates, so the capacity is fixed for the store's life; zeroed
// slots read as free.
void qzResource::AllocTextures(int n)
{
    if (m_slots || n <= 0)
        return;
    m_slots = new STTEXTURE[n];
    std::memset(m_slots, 0, sizeof(STTEXTURE) * size_t(n));
    m_capacity = n;
    m_count = 0;
}

// Deletes the GL texture only while the driver still knows the id, then zeroes the slot so
// BeginTexture sees it as free.
void qzResource::ReleaseSlot(int slot)
{
    STTEXTURE &t = m_slots[slot];
    delete[] t.pixels;
    if (t.glId != 0 && glIsTexture(t.glId))
        glDeleteTextures(1, &t.glId);
    std::memset(&t, 0, sizeof(STTEXTURE));
}

// Answers the first list index with the name; the same name with a different file only raises a
// message and still answers that index.
int qzResource::FindSharedTexture(const QString &name, const QString &file)
{
    for (int i = 0; i < g_textureList.size(); ++i) {
        const STTEXTURE &t = g_textureList.at(i);
        if (QString::fromLocal8Bit(t.name) != name)
            continue;
        if (QString::fromLocal8Bit(t.file) != file)
            qzShowMessage(QStringLiteral("Same TexName dirrerent image! : ") + name);
        return i;
    }
    return -1;
}

// Common start of both creators: a free slot (a deleted one is used again before the end
// of the table grows), or the id of an existing texture of the name. Answers the slot
// index (>= 0), or -(GL id) - 2 for an existing texture, or -1 when the table is full.
int qzResource::BeginTexture(const char *name, const char *file, int mipmapped)
{
    // A free slot is one that is not valid and has an empty name; the first free slot below
    // m_count wins.
    int slot = -1;
    for (int i = 0; i < m_count && slot < 0; ++i)
        if (!m_slots[i].valid && m_slots[i].name[0] == '\0')
            slot = i;
    if (slot < 0 && m_count < m_capacity)
        slot = m_count;
    if (slot < 0) {
        qzShowMessage(QStringLiteral("Tex buffer overflows! : ") + QString::fromLocal8Bit(name));
        return -1;
    }
    // The shared check comes after a slot is found, so a full table answers -1 even for a name
    // that is already loaded.
    const int shared = FindSharedTexture(QString::fromLocal8Bit(name), QString::fromLocal8Bit(file));
    if (shared >= 0)
        return -int(g_textureList.at(shared).glId) - 2;
    STTEXTURE &t = m_slots[slot];
    std::memset(&t, 0, sizeof(STTEXTURE));
    std::snprintf(t.name, sizeof(t.name), "%s", name);
    std::snprintf(t.file, sizeof(t.file), "%s", file);
    t.mipmapped = mipmapped;
    if (slot == m_count)
        ++m_count;
    return slot;
}

// Fills the slot from its file; on a negative answer from ::ReadImageFile the slot's pixels and
// sizes stay as they were.
int qzResource::ReadImageFile(int slot, bool useKey, const uint8_t *key)
{
    if (slot < 0 || slot >= m_count)
        return -1;
    STTEXTURE &t = m_slots[slot];
    STIMAGEDATA img;
    const int n = ::ReadImageFile(t.file, useKey ? key : nullptr, img, m_message, kMessageSize);
    if (n < 0)
        return n;
    delete[] t.pixels;
    // At least one byte is allocated, so pixels is never null after a successful read.
    t.pixels = new unsigned char[img.pixels.size() ? img.pixels.size() : 1];
    std::memcpy(t.pixels, img.pixels.data(), img.pixels.size());
    t.byteCount = n;
    t.width = img.width;
    t.height = img.height;
    t.bytesPerPixel = img.bytesPerPixel;
    t.alpha = img.alpha;
    t.mipmapCount = img.mipmapCount;
    t.compressedFormat = img.compressedFormat;
    return n;
}

// Uploads the compressed levels of a DDS slot; false when the driver lacks S3TC.
static bool UploadCompressed(const STTEXTURE &t)
{
    if (!HasExtension("GL_EXT_texture_compression_s3tc"))
        return false;
    const int blockBytes = t.compressedFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
    int w = t.width, h = t.height, offset = 0;
    // Offsets advance by each level's size in the same order ReadDds counted them, so level k
    // starts after the k earlier levels.
    for (int level = 0; level < t.mipmapCount; ++level) {
        const int size = ((w + 3) / 4) * ((h + 3) / 4) * blockBytes;
        glCompressedTexImage2D(GL_TEXTURE_2D, level, GLenum(t.compressedFormat), w, h, 0, size,
                               t.pixels + offset);
        offset += size;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    // Sampling stops at the last uploaded level: 3 levels give a maximum level of 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, t.mipmapCount - 1);
    // Any GL error raised during the upload counts as failure.
    return glGetError() == GL_NO_ERROR;
}

int qzResource::LoadTexture(const char *name, const char *file, int mipmapped, const uint8_t *key)
{
    if (!name || !file)
        return -1;
    const int slot = BeginTexture(name, file, mipmapped);
    if (slot == -1)
        return -1;
    if (slot < -1)
        return -(slot + 2);
    // A failed read releases the slot; m_count shrinks only when the slot was the last one, and a
    // slot in the middle stays free for reuse.
    if (ReadImageFile(slot, key != nullptr, key) < 0) {
        qzShowMessage(QStringLiteral("Loading tex image fails! : ") + QString::fromLocal8Bit(name));
        ReleaseSlot(slot);
        if (slot == m_count - 1)
            --m_count;
        return -1;
    }
    STTEXTURE &t = m_slots[slot];
    // Drains up to 16 older GL errors so that the check in UploadCompressed sees only errors of
    // this upload.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &t.glId);
    glBindTexture(GL_TEXTURE_2D, t.glId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    bool ok = true;
    // Pixels are stored B, G, R(, A), hence the BGR and BGRA source formats; gluBuild2DMipmaps
    // answers 0 on success.
    if (t.compressedFormat != 0)
        ok = UploadCompressed(t);
    else if (t.bytesPerPixel == 3)
        ok = gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, t.width, t.height, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                               t.pixels) == 0;
    else if (t.bytesPerPixel == 4)
        ok = gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, t.width, t.height, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                               t.pixels) == 0;
    if (!ok) {
        std::snprintf(m_message, kMessageSize, "Texture upload fails %s\n", file);
        qzShowMessage(QStringLiteral("Loading tex image fails! : ") + QString::fromLocal8Bit(name));
        ReleaseSlot(slot);
        if (slot == m_count - 1)
            --m_count;
        return -1;
    }
    // The list gets a copy of the slot, and that copy holds the same pixel pointer as the slot.
    t.valid = 1;
    g_textureList.append(t);
    return int(t.glId);
}

int qzResource::CreateTextureFromImage(const char *name, int mipmapped, const uint8_t *pixels, int w, int h,
                                       int bytesPerPixel, uint32_t key)
{
    if (!name || !pixels || w <= 0 || h <= 0 || w > 16384 || h > 16384 ||
        (bytesPerPixel != 3 && bytesPerPixel != 4)) {
        std::snprintf(m_message, kMessageSize, "Bad texture picture %s\n", name ? name : "");
        return -1;
    }
    // The name doubles as the file name, so FindSharedTexture compares the name against itself.
    const int slot = BeginTexture(name, name, mipmapped);
    if (slot == -1)
        return -1;
    if (slot < -1)
        return -(slot + 2);
    STTEXTURE &t = m_slots[slot];
    t.width = w;
    t.height = h;
    const size_t n = size_t(w) * size_t(h);
    // A key with top byte 0xAA makes white ink: the source is read as 3 bytes a pixel and alpha is
    // 255 minus their mean, so bytes 30, 60, 90 give 255 - 60 = 195.
    if ((key >> 24) == 0xAA) {
        t.bytesPerPixel = 4;
        t.alpha = 1;
        t.pixels = new unsigned char[n * 4];
        for (size_t i = 0; i < n; ++i) {
            const uint8_t *s = pixels + i * 3;
            uint8_t *d = t.pixels + i * 4;
            d[0] = d[1] = d[2] = 0xFF;
            d[3] = uint8_t(255 - (s[0] + s[1] + s[2]) / 3);
        }
    } else {
        t.bytesPerPixel = bytesPerPixel;
        t.alpha = bytesPerPixel == 4;
        t.pixels = new unsigned char[n * size_t(bytesPerPixel)];
        std::memcpy(t.pixels, pixels, n * size_t(bytesPerPixel));
    }
    t.byteCount = int(n * size_t(t.bytesPerPixel));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &t.glId);
    glBindTexture(GL_TEXTURE_2D, t.glId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Asks the driver for a compressed internal format; the answer of gluBuild2DMipmaps is not
    // checked here.
    if (t.bytesPerPixel == 3)
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_COMPRESSED_RGB_ARB, w, h, GL_BGR_EXT, GL_UNSIGNED_BYTE, t.pixels);
    else
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_COMPRESSED_RGBA_ARB, w, h, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                          t.pixels);
    t.valid = 1;
    g_textureList.append(t);
    return int(t.glId);
}

STTEXTURE *qzResource::FindTexture(const char *name)
{
    const int i = FindTextureIndex(name);
    // Points into m_slots, which is never reallocated once made, so it stays usable until that
    // slot is released.
    return i >= 0 ? &m_slots[i] : nullptr;
}

int qzResource::FindTextureIndex(const char *name) const
{
    if (!name)
        return -1;
    // Linear, case-sensitive search; freed slots have empty names and never match.
    for (int i = 0; i < m_count; ++i)
        if (m_slots[i].name[0] != '\0' && std::strcmp(m_slots[i].name, name) == 0)
            return i;
    return -1;
}

unsigned int qzResource::GetTextureId(const char *name) const
{
    const int i = FindTextureIndex(name);
    // Answers ~0u for an unknown name, because 0 is never an id from glGenTextures.
    return i >= 0 ? m_slots[i].glId : ~0u;
}

int qzResource::DeleteTexture(const char *name)
{
    const int slot = FindTextureIndex(name);
    if (slot < 0)
        return -1;
    const unsigned int id = m_slots[slot].glId;
    // The shared list must forget the texture too, or the next load of the name would
    // answer the deleted GL id.
    for (int i = g_textureList.size() - 1; i >= 0; --i)
        if (g_textureList.at(i).glId == id && std::strcmp(g_textureList.at(i).name, name) == 0)
            g_textureList.removeAt(i);
    ReleaseSlot(slot);
    // Answers 1 when the name was found and released, -1 when no slot has it.
    if (slot == m_count - 1)
        --m_count;
    return 1;
}
