/*
 * Encodes and decodes the binary STL head and facets byte by byte in little-endian order, whatever
 * the host's byte order. It also builds and recognises the head texts of this program's own
 * exports and of world exports. PutFacet and GetFacet mirror each other over one facet's bytes,
 * and ClassifyHeader reads back what CubeHeaderText, BrickHeaderText and OrewalkHeaderText write.
 */
#include "io/StlFormat.h"

#include <cstdio>
#include <cstring>

namespace stl {

namespace {

void PutU32(unsigned char *p, uint32_t w)
{
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
    p[3] = uint8_t(w >> 24);
}

uint32_t GetU32(const unsigned char *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The float's bits go through memcpy into a word stored little-endian, so the file holds the same
// bytes on any host.
void PutFloat(unsigned char *p, float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    PutU32(p, w);
}

float GetFloat(const unsigned char *p)
{
    const uint32_t w = GetU32(p);
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

// %02d pads a one-digit block size, so 5 gives ":05"; snprintf cuts the text at kHeaderTextSize -
// 1 characters.
std::string OwnHeaderText(char kind, int blockRes)
{
    char text[kHeaderTextSize];
    std::snprintf(text, sizeof text, "%s%c:%02d", kOwnPrefix, kind, blockRes);
    return text;
}

// A grid number of a cube header: digits only, a value that fits an int and is not 0.
bool ParseGrid(const std::string &s, int *grid)
{
    // At most nine digits keep v below 1000000000, so the sum cannot overflow an int. "007" parses
    // as 7, and "0" is refused below.
    if (s.empty() || s.size() > 9)
        return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v <= 0)
        return false;
    *grid = v;
    return true;
}

} // namespace

// Five bits per channel, with red in bits 10..14, each shifted up by 3. Example: 0x7C00 gives red
// 248 and green and blue 0. A full channel comes back as 248, not 255.
Rgb AttributeColour(uint16_t word)
{
    Rgb c;
    c.r = uint8_t(((word >> 10) & 0x1F) << 3);
    c.g = uint8_t(((word >> 5) & 0x1F) << 3);
    c.b = uint8_t((word & 0x1F) << 3);
    return c;
}

std::string OrewalkSignature()
{
    return std::string(kOrewalkName) + ':';
}

std::string CubeHeaderText(int blockRes)
{
    return OwnHeaderText('R', blockRes);
}

std::string BrickHeaderText(int blockRes)
{
    return OwnHeaderText('L', blockRes);
}

std::string OrewalkHeaderText(const std::string &worldName, const int from[3], const int to[3])
{
    char tail[96];
    std::snprintf(tail, sizeof tail, " %d %d %d to %d %d %d\n", from[0], from[1], from[2], to[0], to[1],
                  to[2]);
    std::string head = OrewalkSignature() + " world ";
    // The numbers and the line feed are what a reader needs; a long world name gives way.
    const size_t room = size_t(kHeaderTextSize - 1) - head.size() - std::strlen(tail);
    head += worldName.substr(0, worldName.size() < room ? worldName.size() : room);
    head += tail;
    // The final cut caps the whole text at kHeaderTextSize - 1 characters.
    return head.substr(0, kHeaderTextSize - 1);
}

void MakeHead(const std::string &text, uint32_t facetCount, unsigned char head[kHeadSize])
{
    // The head is zero-filled first, so unused text bytes read as 0. Text longer than
    // kHeaderTextSize - 1 bytes is dropped.
    std::memset(head, 0, kHeadSize);
    const size_t n = text.size() < size_t(kHeaderTextSize - 1) ? text.size() : size_t(kHeaderTextSize - 1);
    std::memcpy(head, text.data(), n);
    PutU32(head + kCountOffset, facetCount);
}

uint32_t HeadFacetCount(const unsigned char head[kHeadSize])
{
    return GetU32(head + kCountOffset);
}

HeadInfo ClassifyHeader(const unsigned char header[kHeaderTextSize])
{
    // The text ends at the first zero byte, or runs the full width when there is none.
    const void *zero = std::memchr(header, 0, kHeaderTextSize);
    const size_t len = zero ? size_t(static_cast<const unsigned char *>(zero) - header) : kHeaderTextSize;
    const std::string text(reinterpret_cast<const char *>(header), len);
    HeadInfo info;
    // The world signature is tested first and may sit anywhere in the text, so it wins over the
    // own prefix.
    if (text.find(OrewalkSignature()) != std::string::npos) {
        info.kind = HeadKind::World;
        return info;
    }
    if (text.find("ZENTRO") == std::string::npos)
        return info;
    info.kind = HeadKind::OwnUnknown;
    const size_t at = text.find(kOwnPrefix);
    if (at == std::string::npos)
        return info;
    const std::string rest = text.substr(at + std::strlen(kOwnPrefix));
    const size_t colon = rest.find(':');
    const std::string first = rest.substr(0, colon);
    // Examples of the text after the prefix: "R:20" gives Cube with grid 20; "R:20:1" and "R:0"
    // stay OwnUnknown; "L" is Brick whatever follows its colon.
    if (first == "L") {
        info.kind = HeadKind::Brick;
        return info;
    }
    if (first != "R" || colon == std::string::npos)
        return info;
    const std::string second = rest.substr(colon + 1);
    if (second.find(':') != std::string::npos || !ParseGrid(second, &info.grid))
        return info;
    info.kind = HeadKind::Cube;
    return info;
}

// Each facet holds the normal at bytes 0..11, the vertices at 12, 24 and 36, and the attribute
// word little-endian at 48..49. GetFacet reads the same offsets.
void PutFacet(const Facet &f, unsigned char out[kFacetSize])
{
    for (int i = 0; i < 3; ++i)
        PutFloat(out + 4 * i, f.normal[i]);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            PutFloat(out + 12 + 12 * k + 4 * i, f.v[k][i]);
    out[48] = uint8_t(f.attribute);
    out[49] = uint8_t(f.attribute >> 8);
}

Facet GetFacet(const unsigned char in[kFacetSize])
{
    Facet f;
    for (int i = 0; i < 3; ++i)
        f.normal[i] = GetFloat(in + 4 * i);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            f.v[k][i] = GetFloat(in + 12 + 12 * k + 4 * i);
    f.attribute = uint16_t(in[48] | in[49] << 8);
    return f;
}

} // namespace stl
