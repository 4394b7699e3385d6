#pragma once
// The cell-flag table of each tile set and the tile images the front-layer painter falls back on
// (`defaultSolidTile`). Plain constant data without dependencies, so that the build-time art
// generator can read the same source when it draws stand-in tiles.
#include <array>
#include <cstdint>

namespace qel::tileset {

// Tile sets 1 to 4 carry flags; index 0 and tile sets beyond give none.
constexpr int kTileSets = 5;
constexpr int kTiles = 256;

// Cell flags.
constexpr int32_t kGround = 0x2;
constexpr int32_t kWallRight = 0x4;  // stops a character moving right
constexpr int32_t kWallLeft = 0x8;   // stops a character moving left
constexpr int32_t kWater = 0x40;
constexpr int32_t kPressed = 0x200;  // set at run time under a character
constexpr int32_t kPressable = 0x400;
constexpr int32_t kFallThrough = 0x800;
constexpr int32_t kWaterTop = 0x1000;
constexpr int32_t kCeiling = 0x2000;
constexpr int32_t kSolidForPlacing = 0x4000;

// One row of a tile set's table: tiles first..last (inclusive) get bits.
struct FlagRange {
  int set;
  int32_t bits;
  int first;
  int last;
};

// clang-format off
inline constexpr FlagRange kFlagRanges[] = {
    // Tile set 1.
    {1, 0x2, 1, 1},        {1, 0x2, 54, 54},      {1, 0x2, 73, 74},      {1, 0x2, 91, 94},
    {1, 0x2, 97, 98},      {1, 0x2, 116, 118},    {1, 0x2, 120, 120},    {1, 0x10, 8, 10},
    {1, 0x10, 12, 14},     {1, 0x10, 30, 30},     {1, 0x20, 17, 17},     {1, 0x40, 19, 19},
    {1, 0x100, 32, 34},    {1, 0x402, 7, 7},      {1, 0x800, 35, 35},    {1, 0x1000, 20, 23},
    {1, 0x1002, 2, 6},     {1, 0x1004, 38, 38},   {1, 0x1006, 37, 37},   {1, 0x1008, 39, 39},
    {1, 0x100a, 36, 36},   {1, 0x100e, 61, 61},
    // Tile set 2.
    {2, 0x2, 2, 2},        {2, 0x2, 54, 54},      {2, 0x2, 73, 73},      {2, 0x2, 76, 79},
    {2, 0x2, 82, 83},      {2, 0x2, 98, 100},     {2, 0x2, 102, 103},    {2, 0x2, 108, 108},
    {2, 0x2, 110, 110},    {2, 0x2, 117, 117},    {2, 0x2, 125, 126},    {2, 0x4, 131, 131},
    {2, 0x8, 132, 132},    {2, 0x10, 8, 10},      {2, 0x10, 12, 14},     {2, 0x10, 30, 30},
    {2, 0x10, 135, 135},   {2, 0x20, 17, 17},     {2, 0x40, 19, 19},     {2, 0x40, 134, 134},
    {2, 0x100, 32, 34},    {2, 0x402, 7, 7},      {2, 0x800, 35, 35},    {2, 0x1000, 20, 23},
    {2, 0x1000, 55, 55},   {2, 0x1000, 111, 111}, {2, 0x1000, 114, 115}, {2, 0x1002, 1, 1},
    {2, 0x1002, 3, 6},     {2, 0x1002, 109, 109}, {2, 0x1002, 112, 113}, {2, 0x1002, 116, 116},
    {2, 0x1004, 38, 38},   {2, 0x1006, 37, 37},   {2, 0x1006, 130, 130}, {2, 0x1008, 39, 39},
    {2, 0x100a, 36, 36},   {2, 0x100a, 129, 129}, {2, 0x200e, 61, 61},   {2, 0x300e, 127, 127},
    // Tile set 3.
    {3, 0x2, 1, 5},        {3, 0x2, 11, 11},      {3, 0x2, 14, 14},      {3, 0x2, 43, 43},
    {3, 0x2, 63, 63},      {3, 0x2, 65, 65},      {3, 0x2, 67, 67},      {3, 0x2, 71, 72},
    {3, 0x2, 83, 85},      {3, 0x2, 87, 87},      {3, 0x2, 91, 91},      {3, 0x2, 94, 94},
    {3, 0x2, 113, 113},    {3, 0x2, 117, 119},    {3, 0x2, 129, 131},    {3, 0x2, 133, 133},
    {3, 0x2, 136, 136},    {3, 0x2, 142, 142},    {3, 0x4, 95, 95},      {3, 0x4, 140, 140},
    {3, 0x6, 6, 6},        {3, 0x6, 97, 97},      {3, 0x6, 106, 106},    {3, 0x6, 125, 125},
    {3, 0x6, 138, 138},    {3, 0x8, 96, 96},      {3, 0x8, 141, 141},    {3, 0xa, 7, 7},
    {3, 0xa, 98, 98},      {3, 0xa, 107, 107},    {3, 0xa, 126, 126},    {3, 0xa, 139, 139},
    {3, 0x20, 23, 23},     {3, 0x40, 25, 25},     {3, 0x100, 26, 26},    {3, 0x100, 33, 33},
    {3, 0x100, 103, 105},  {3, 0x402, 17, 17},    {3, 0x800, 34, 34},    {3, 0x1000, 9, 10},
    {3, 0x1000, 12, 12},   {3, 0x1000, 44, 45},   {3, 0x1000, 116, 116}, {3, 0x1004, 15, 15},
    {3, 0x1004, 123, 123}, {3, 0x1008, 16, 16},   {3, 0x1008, 124, 124}, {3, 0x2002, 68, 68},
    {3, 0x200e, 51, 51},   {3, 0x200e, 111, 111}, {3, 0x4000, 82, 82},   {3, 0x4000, 110, 110},
    {3, 0x4000, 143, 143},
    // Tile set 4.
    {4, 0x2, 1, 6},        {4, 0x2, 43, 45},      {4, 0x2, 50, 50},      {4, 0x2, 79, 80},
    {4, 0x4, 11, 11},      {4, 0x6, 9, 9},        {4, 0x8, 12, 12},      {4, 0xa, 10, 10},
    {4, 0x40, 76, 77},     {4, 0x402, 13, 14},
};
// clang-format on

// Tile number -> value that `defaultSolidTile` takes when the flag build meets it.
struct SolidTile {
  int set;
  int tile;
  int value;
};

inline constexpr SolidTile kSolidTiles[] = {
    {1, 22, 21}, {2, 22, 21},   {2, 103, 102}, {2, 111, 110}, {3, 12, 11},   {3, 51, 50},
    {3, 88, 87}, {3, 109, 109}, {3, 110, 110}, {3, 116, 115}, {3, 128, 127},
};

// Tile sets whose water cells under a water-top cell become water-top too.
constexpr bool waterRule(int set) {
  return set >= 1 && set <= 3;
}

// The tables unpacked: bits[set][tile], and solid[set][tile] (-1 where the tile sets nothing).
struct Unpacked {
  std::array<std::array<int32_t, kTiles>, kTileSets> bits{};
  std::array<std::array<int, kTiles>, kTileSets> solid{};
};

constexpr Unpacked unpack() {
  Unpacked u{};
  for (auto& row : u.solid)
    for (int& v : row) v = -1;
  for (const FlagRange& r : kFlagRanges)
    for (int t = r.first; t <= r.last; ++t) u.bits[r.set][t] |= r.bits;
  for (const SolidTile& s : kSolidTiles) u.solid[s.set][s.tile] = s.value;
  return u;
}

inline constexpr Unpacked kUnpacked = unpack();

// Flags a tile of a tile set gives; 0 outside tile sets 1 to 4 or tiles 0 to 255.
constexpr int32_t bitsOf(int set, int tile) {
  if (set < 1 || set >= kTileSets || tile < 0 || tile >= kTiles) return 0;
  return kUnpacked.bits[set][tile];
}

// The `defaultSolidTile` value a tile sets, -1 when it sets none.
constexpr int solidOf(int set, int tile) {
  if (set < 1 || set >= kTileSets || tile < 0 || tile >= kTiles) return -1;
  return kUnpacked.solid[set][tile];
}

}  // namespace qel::tileset
