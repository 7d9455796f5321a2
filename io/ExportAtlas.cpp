#include "io/ExportAtlas.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <new>

namespace io {

namespace {

// A page is kept in the byte order of its BMP file (24-bit, rows bottom-up, each row 3,072
// bytes, no padding), behind the 54-byte head, so writing it is one write of the buffer.
constexpr int kBmpHead = 54;
constexpr int kRowBytes = C_EXPORTATLAS::kPage * 3;
constexpr int64_t kPageBytes = kAtlasPageFileBytes;
static_assert(kPageBytes == int64_t(kBmpHead) + int64_t(kRowBytes) * C_EXPORTATLAS::kPage, "page layout");

void PutLE(uint8_t *p, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

//   0  "BM"            2  file size       6  0 (reserved)   10  pixel offset 54
//  14  head size 40   18  width 1024     22  height 1024     26  planes 1
//  28  24 bits        30  no compression 34  pixel bytes     38  2835 dpm x, y
//  46  0 colours used 50  0 important
void PutBmpHead(uint8_t *h)
{
    std::memset(h, 0, kBmpHead);
    h[0] = 'B';
    h[1] = 'M';
    PutLE(h + 2, uint32_t(kPageBytes), 4);
    PutLE(h + 10, kBmpHead, 4);
    PutLE(h + 14, 40, 4);
    PutLE(h + 18, C_EXPORTATLAS::kPage, 4);
    PutLE(h + 22, C_EXPORTATLAS::kPage, 4);
    PutLE(h + 26, 1, 2);
    PutLE(h + 28, 24, 2);
    PutLE(h + 34, uint32_t(kPageBytes - kBmpHead), 4);
    PutLE(h + 38, 2835, 4);
    PutLE(h + 42, 2835, 4);
}

} // namespace

QByteArray SurfaceFromTexture(const uint8_t *pixels, int w, int h, int bytesPerPixel)
{
    QByteArray out(kSurfaceBytes, char(0xFF));
    if (!pixels || w <= 0 || h <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4))
        return out;
    uint8_t *o = reinterpret_cast<uint8_t *>(out.data());
    for (int r = 0; r < kSurfaceSize; ++r) {
        // Row r from the top of the picture is stored row (h - 1 - sr) from the bottom.
        const int64_t sr = int64_t(r) * h / kSurfaceSize;
        const uint8_t *srcRow = pixels + (int64_t(h) - 1 - sr) * w * bytesPerPixel;
        for (int c = 0; c < kSurfaceSize; ++c) {
            const uint8_t *s = srcRow + int64_t(c) * w / kSurfaceSize * bytesPerPixel;
            uint8_t *d = o + (r * kSurfaceSize + c) * 3;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
    return out;
}

C_EXPORTATLAS::C_EXPORTATLAS(const QString &folder, const QString &baseName, const QByteArray &surface)
    : m_folder(folder), m_base(baseName), m_surface(kSurfaceBytes, 0xFF)
{
    if (surface.size() == kSurfaceBytes)
        std::memcpy(m_surface.data(), surface.constData(), kSurfaceBytes);
}

C_EXPORTATLAS::~C_EXPORTATLAS() = default;

QString C_EXPORTATLAS::PageName(int page) const
{
    return QStringLiteral("%1_%2").arg(m_base).arg(page);
}

int64_t C_EXPORTATLAS::HeldBytes() const
{
    return m_page ? kPageBytes : 0;
}

int C_EXPORTATLAS::RegisterColour(int colour)
{
    if (m_pageCount == 0 || m_tilesOnPage == kTilesPerPage) {
        if (m_page) {
            WritePage(); // a failure is kept in m_result; tiles still get their places
        } else if (m_pageCount == 0) {
            m_page.reset(new (std::nothrow) uint8_t[size_t(kPageBytes)]);
            if (!m_page && m_result.ok)
                m_result = ExportResult::Failure(kMsgExportOutOfMemory,
                                                 QStringLiteral("no memory for a texture page"));
        }
        // No white fill here: a full page is covered by its tiles; WritePage whitens the slots
        // a last page leaves empty.
        if (m_page)
            PutBmpHead(m_page.get());
        ++m_pageCount;
        m_tilesOnPage = 0;
    }
    STATLASTILE t;
    t.colour = colour & 0xFFFFFF;
    t.red = uint8_t(colour >> 16);
    t.green = uint8_t(colour >> 8);
    t.blue = uint8_t(colour);
    t.pageIndex = m_pageCount - 1;
    t.slot = m_tilesOnPage++;
    const int column = t.slot % kTilesPerRow;
    const int row = t.slot / kTilesPerRow;
    t.pixelX = column * kTile;
    t.pixelY = row * kTile;
    t.umin = (column * kTile + 6.4) / kPage;
    t.umax = (column * kTile + 121.6) / kPage;
    t.vmin = (row * kTile + 6.4) / kPage;
    t.vmax = (row * kTile + 121.6) / kPage;
    if (m_page)
        TintTile(t, m_page.get());
    m_tiles.push_back(t);
    return int(m_tiles.size()) - 1;
}

// Each byte is surface x colour / 255, truncated: for bytes the single-precision product
// and quotient truncate to the same value as the integer quotient, and for products up to
// 255 x 255 that quotient is (p + 1 + (p >> 8)) >> 8, which vectorises in 16-bit lanes.
void C_EXPORTATLAS::TintTile(const STATLASTILE &tile, uint8_t *page) const
{
    uint16_t mul[kTile * 3];
    for (int c = 0; c < kTile; ++c) {
        mul[3 * c] = tile.blue;
        mul[3 * c + 1] = tile.green;
        mul[3 * c + 2] = tile.red;
    }
    for (int r = 0; r < kTile; ++r) {
        const uint8_t *s = m_surface.data() + r * kTile * 3;
        uint8_t *d = page + kBmpHead + int64_t(kPage - 1 - (tile.pixelY + r)) * kRowBytes + tile.pixelX * 3;
        for (int i = 0; i < kTile * 3; ++i) {
            const uint16_t p = uint16_t(s[i] * mul[i]);
            d[i] = uint8_t(uint16_t(p + 1 + (p >> 8)) >> 8);
        }
    }
}

bool C_EXPORTATLAS::WritePage()
{
    for (int slot = m_tilesOnPage; slot < kTilesPerPage; ++slot) {
        const int x = slot % kTilesPerRow * kTile, y = slot / kTilesPerRow * kTile;
        for (int r = 0; r < kTile; ++r)
            std::memset(m_page.get() + kBmpHead + int64_t(kPage - 1 - (y + r)) * kRowBytes + x * 3, 0xFF,
                        kTile * 3);
    }
    const QString path = QStringLiteral("%1/%2.bmp").arg(m_folder, PageName(m_pageCount - 1));
    platform::SafeFileWriter writer(path);
    if (writer.Open() && writer.Write(m_page.get(), kPageBytes) && writer.Commit())
        return true;
    if (m_result.ok)
        m_result = ExportResult::Failure(kMsgExportFileNotWritten, writer.ErrorString(),
                                         QDir::toNativeSeparators(path));
    return false;
}

ExportResult C_EXPORTATLAS::Finish()
{
    if (!m_finished) {
        m_finished = true;
        if (m_page)
            WritePage();
        m_page.reset();
    }
    return m_result;
}

} // namespace io
