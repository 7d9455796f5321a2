#pragma once
// Image files for textures: BMP, TGA, PNG and DDS read into memory the way the texture
// store keeps them. No GL here, so the readers are tested headless.
//
// Decoded pixels are rows bottom-up, B, G, R (, A) per pixel, 3 or 4 bytes a pixel.
// DDS keeps its compressed blocks, level after level.
//
// BMP (little-endian)                       TGA (little-endian)
//  0  "BM"                                   0  id length          1  colour map type
//  10 u32 offset of the pixel rows           2  image type (2 = uncompressed true colour)
//  14 u32 info header size (>= 40)           5  u16 colour map length, 7 entry bits
//  18 i32 width, 22 i32 height (< 0 top-down)12 u16 width, 14 u16 height
//  28 u16 bits per pixel (24 or 32)          16 bits per pixel (24 or 32)
//  30 u32 compression (0, or 3 for 32 bits)  17 descriptor (0x20: first row is the top)
//  rows padded to 4 bytes, bottom-up         18 id, colour map, then the rows
//
// DDS: 0 "DDS ", 12 u32 height, 16 u32 width, 20 u32 linear size, 28 u32 mipmap count,
//      84 four-character code "DXT1" / "DXT3" / "DXT5"; compressed levels from byte 128.

#include <cstdint>
#include <vector>

struct STIMAGEDATA {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    int alpha = 0;
    int mipmapCount = 0;      // DDS only
    int compressedFormat = 0; // GL enum of a DDS compression, else 0
    std::vector<uint8_t> pixels;
};

// The longest side any image file may have; larger headers are refused as damaged.
constexpr int kMaxImageSide = 16384;

// Reads the image file at path. The kind is the path's last three characters (any case):
// bmp, tga, png, dds. key is null or four bytes R, G, B, A (see below).
// Answers the byte count of out.pixels (>= 0); -1 for a damaged, short or unsupported file
// (unsupported kinds also write "Not supported image format %s\n" into message), -2 when
// the file cannot be opened. Bad files write a one-line reason into message.
//
// Colour keys: a 24-bit BMP (or an opaque PNG) with a key becomes 4 bytes a pixel: with
// key[3] == 0xAA white ink whose alpha is the first byte of each pixel, otherwise the
// pixel with alpha 0 when its bytes equal key[0..2]. 32-bit BMPs and TGAs turn magenta
// (FF 00 FF) into transparent white.
int ReadImageFile(const char *path, const uint8_t *key, STIMAGEDATA &out, char *message, int messageSize);
