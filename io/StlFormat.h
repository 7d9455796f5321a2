#pragma once
// Binary STL, byte for byte: the layout every STL file of the program has, whether the block
// exporters, the world exporter or the importer handle it. This file knows the layout only;
// the writers stream facets built here, the importer classifies heads read there.
//
// All numbers little-endian; floats IEEE-754 single precision.
//
// Head, 84 bytes at offset 0:
//   0   80 bytes  header text, ended by a zero byte and padded with zeros (at most 79 characters)
//   80  uint32    facet count
// Facet, 50 bytes, packed back to back from offset 84:
//   0   3 floats  normal x, y, z (outward unit normal, from a fixed table, never from vertices)
//   12  3 floats  vertex 1 x, y, z      (the three vertices run counter-clockwise seen
//   24  3 floats  vertex 2 x, y, z       from outside the solid)
//   36  3 floats  vertex 3 x, y, z
//   48  uint16    attribute word: bit 15 set (colour present), bits 14-10 red >> 3,
//                 9-5 green >> 3, 4-0 blue >> 3
// File length: 84 + 50 x facet count. Coordinates are millimetres (20 world units = 1 mm), z up.
//
// Header texts: "ZENTRO V1.0 R:%02d" (cube export, block edge in world units), "ZENTRO V1.0 L:%02d"
// (brick export), and the world exporter's "<signature>: world <name> x0 y0 z0 to x1 y1 z1\n".

#include <cstdint>
#include <string>

namespace stl {

constexpr int kHeaderTextSize = 80;
constexpr int kHeadSize = 84;
constexpr int kFacetSize = 50;
constexpr int kCountOffset = 80;

// The world exporter's short name. Its header begins with this name followed by a colon; the
// colon is written by whoever builds the header (OrewalkSignature), never part of the name.
constexpr char kOrewalkName[] = "Orewalk";

// The prefix of the program's own header texts; what follows it is "<kind>:<grid>".
constexpr char kOwnPrefix[] = "ZENTRO V1.0 ";

// File length for a facet count, in 64 bits (a count near 2^32 does not wrap).
constexpr int64_t FileSize(uint64_t facets)
{
    return kHeadSize + int64_t(kFacetSize) * int64_t(facets);
}

// Takes a block colour; answers its attribute word 0x8000 | R>>3 << 10 | G>>3 << 5 | B>>3.
constexpr uint16_t AttributeWord(uint8_t r, uint8_t g, uint8_t b)
{
    return uint16_t(0x8000u | (unsigned(r >> 3) << 10) | (unsigned(g >> 3) << 5) | unsigned(b >> 3));
}

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
// Takes an attribute word; answers its colour widened to 8 bits per part (bit 15 ignored),
// so red 255 reads back as 248.
Rgb AttributeColour(uint16_t word);

// The world exporter's signature: kOrewalkName and a colon.
std::string OrewalkSignature();

// Header texts of the program's two block exporters, for a block edge of blockRes world units
// (decimal, at least two digits: 8 gives "R:08", 160 "R:160").
std::string CubeHeaderText(int blockRes);
std::string BrickHeaderText(int blockRes);
// The world exporter's header text: signature, " world <name> x0 y0 z0 to x1 y1 z1" and a line
// feed. The text is cut so that it fits the 79 characters of the header.
std::string OrewalkHeaderText(const std::string &worldName, const int from[3], const int to[3]);

// Fills head (84 bytes) with zeros, prints text into the first 80 (cut at 79 characters so a
// zero always ends it) and stores the facet count at offset 80.
void MakeHead(const std::string &text, uint32_t facetCount, unsigned char head[kHeadSize]);
// Answers the facet count stored in an 84-byte head.
uint32_t HeadFacetCount(const unsigned char head[kHeadSize]);

// What an STL head says about where the file came from (the importer's order of tests).
enum class HeadKind {
    World,       // the text holds the world exporter's signature; the grid comes from the facets
    Cube,        // the program's cube export; grid holds the block edge of the header
    Brick,       // the program's brick export: refused with a message of its own
    OwnUnknown,  // the program's prefix with anything else after it: refused without a message
    Unsupported, // no known signature (ASCII "solid" files, other programs, all zeros)
};
struct HeadInfo {
    HeadKind kind = HeadKind::Unsupported;
    int grid = 0; // Cube only: the grid number of the header, > 0
};
// Takes the 80 header bytes (the text is the bytes up to the first zero, or all 80); answers
// its kind. Compares case-sensitively. A cube header's grid must be a plain positive decimal.
HeadInfo ClassifyHeader(const unsigned char header[kHeaderTextSize]);

// One facet as the file holds it.
struct Facet {
    float normal[3] = {0, 0, 0};
    float v[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    uint16_t attribute = 0;
};
// Stores one facet as its 50 bytes at out.
void PutFacet(const Facet &f, unsigned char out[kFacetSize]);
// Reads one facet from its 50 bytes.
Facet GetFacet(const unsigned char in[kFacetSize]);

} // namespace stl
