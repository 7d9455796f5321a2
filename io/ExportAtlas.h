#pragma once
// The colour atlas of the OBJ export: one 128 x 128 tile per distinct block colour, the block
// surface tinted by that colour, packed eight by eight on 1024 x 1024 pages. Each page is one
// material of the MTL file and one BMP picture beside it; faces point into their colour's tile.
//
// Pages are written as they fill, so one page (3 MB) is held however many colours an export
// has. A page is kept in its file's byte order (24-bit BMP, rows bottom-up), so writing it is
// one write. Pages go through the safe writer; a failure is kept and answered by Finish.

#include "io/ExportResult.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace io {

// The surface every tile is tinted from: 128 x 128 pixels of three bytes B, G, R, rows from
// the top (49,152 bytes).
constexpr int kSurfaceSize = 128;
constexpr int kSurfaceBytes = kSurfaceSize * kSurfaceSize * 3;

// Takes a texture's pixels as the texture store keeps them (w x h pixels of bytesPerPixel 3 or
// 4 bytes, B, G, R (, A), rows bottom-up); answers the 128 x 128 B, G, R surface, rows from the
// top, scaled by nearest pixel. Answers an all-white surface when pixels is null, the size is
// not positive or bytesPerPixel is neither 3 nor 4.
QByteArray SurfaceFromTexture(const uint8_t *pixels, int w, int h, int bytesPerPixel);

// One tile: where a colour lies and the texture rectangle (6.4 pixels inside the tile on
// every side, v measured from the top of the page).
struct STATLASTILE {
    int colour = 0; // 0xRRGGBB
    uint8_t red = 0, green = 0, blue = 0;
    int pageIndex = 0;
    int slot = 0; // 0 .. 63: column slot % 8, row slot / 8
    int pixelX = 0, pixelY = 0;
    double umin = 0, umax = 0, vmin = 0, vmax = 0;
};

class C_EXPORTATLAS {
public:
    static constexpr int kTile = 128;
    static constexpr int kPage = 1024;
    static constexpr int kTilesPerRow = kPage / kTile;
    static constexpr int kTilesPerPage = kTilesPerRow * kTilesPerRow;

    // folder: where pages go; baseName: names pages "<base>_<i>.bmp" (never cut); surface: as
    // SurfaceFromTexture answers it (anything but kSurfaceBytes bytes counts as white).
    C_EXPORTATLAS(const QString &folder, const QString &baseName, const QByteArray &surface);
    ~C_EXPORTATLAS();
    C_EXPORTATLAS(const C_EXPORTATLAS &) = delete;
    C_EXPORTATLAS &operator=(const C_EXPORTATLAS &) = delete;

    // Adds the tile of a colour the caller has not registered before and paints it. When the
    // page that was being filled is full, it is written first. Answers the new tile's index
    // (its colour index, registration order from 0).
    int RegisterColour(int colour);
    // Writes the last page (even a partly filled one) and answers whether every page was
    // allocated and written. Later calls answer the same result and write nothing.
    ExportResult Finish();

    const std::vector<STATLASTILE> &Tiles() const { return m_tiles; }
    int PageCount() const { return m_pageCount; }
    // "<base>_<i>": the name of page i (material name and, with ".bmp", file name).
    QString PageName(int page) const;
    // Page bytes currently held, for the memory report of the benchmark.
    int64_t HeldBytes() const;

private:
    bool WritePage();
    void TintTile(const STATLASTILE &tile, uint8_t *page) const;

    QString m_folder;
    QString m_base;
    std::vector<uint8_t> m_surface;
    std::vector<STATLASTILE> m_tiles;
    std::unique_ptr<uint8_t[]> m_page; // the page being filled, as its BMP file holds it
    int m_pageCount = 0;
    int m_tilesOnPage = 0;
    bool m_finished = false;
    ExportResult m_result = ExportResult::Success();
};

// Bytes of one page file: a 24-bit BMP of 1024 x 1024 pixels (54-byte head, rows bottom-up).
constexpr int64_t kAtlasPageFileBytes = 54 + 1024 * 1024 * 3;

} // namespace io
