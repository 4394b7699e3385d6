#pragma once
// Where each map id sits on the world picture: the marker table of the world map screen, also
// read by the art generator to draw the roads between linked maps. An entry of (1, 1) is a map
// without a place on the picture; ids from 74 to 192 all have it.
#include <array>
#include <cstdint>

namespace qel::worldmap {

inline constexpr int kMarkers = 193;  // map ids 0 to 192

namespace detail {
// A map's place on the world picture.
struct XY {
  int16_t x, y;
};
inline constexpr XY kPlaced[] = {
    {1, 1},     {156, 68},  {140, 75},  {174, 88},  {196, 80},  {195, 107}, {125, 87},  {148, 114},
    {156, 136}, {173, 160}, {199, 168}, {203, 196}, {222, 216}, {264, 219}, {283, 248}, {277, 265},
    {298, 276}, {307, 260}, {311, 232}, {315, 204}, {116, 111}, {90, 82},   {59, 79},   {31, 59},
    {252, 168}, {55, 33},   {81, 28},   {111, 34},  {148, 45},  {187, 20},  {219, 54},  {253, 44},
    {278, 19},  {304, 40},  {311, 60},  {310, 100}, {284, 175}, {309, 165}, {294, 134}, {62, 181},
    {92, 199},  {117, 208}, {99, 221},  {134, 220}, {154, 219}, {175, 221}, {34, 195},  {52, 217},
    {40, 246},  {78, 244},  {59, 250},  {82, 263},  {114, 262}, {179, 241}, {158, 252}, {142, 244},
    {1, 2},     {215, 240}, {291, 197}, {242, 139}, {147, 16},  {301, 18},  {71, 208},  {23, 223},
    {116, 239}, {126, 186}, {305, 120}, {286, 119}, {264, 135}, {20, 107},  {46, 125},  {70, 126},
    {78, 148},  {2, 3}};
inline constexpr int kPlacedCount = sizeof(kPlaced) / sizeof(kPlaced[0]);
static_assert(kPlacedCount == 74, "ids 0 to 73 are listed");

constexpr std::array<int16_t, kMarkers> column(bool wantX) {
  std::array<int16_t, kMarkers> out{};
  for (int i = 0; i < kMarkers; ++i)
    out[static_cast<size_t>(i)] =
        i < kPlacedCount ? (wantX ? kPlaced[i].x : kPlaced[i].y) : int16_t{1};
  return out;
}
}  // namespace detail

// Marker position of every map id on the world picture, before the screen's offset.
inline constexpr std::array<int16_t, kMarkers> kX = detail::column(true);
inline constexpr std::array<int16_t, kMarkers> kY = detail::column(false);

// Whether a map id lies in the table.
constexpr bool inTable(int id) {
  return id >= 0 && id < kMarkers;
}
// Whether a map id lies in the table with a place of its own on the picture.
constexpr bool placed(int id) {
  return inTable(id) && !(kX[static_cast<size_t>(id)] == 1 && kY[static_cast<size_t>(id)] == 1);
}

// The world picture's size in game pixels.
inline constexpr int kPictureW = 327, kPictureH = 301;

static_assert(kX[19] == 315 && kY[19] == 204 && kX[57] == 215 && kY[57] == 240);
static_assert(kX[73] == 2 && kY[73] == 3 && kX[56] == 1 && kY[56] == 2 && !placed(0));
static_assert(kX[192] == 1 && kY[192] == 1 && kX[38] == 294 && kY[38] == 134);

}  // namespace qel::worldmap
