#pragma once
// The maps the game's code tells apart by what they are: the schools, the villages and the map
// the travel token leads to.
#include <algorithm>
#include <array>

namespace qel {

// The three schools (Zovevudo, Razuva, Viroza), in the order of the schools' travel menu.
inline constexpr std::array<int, 3> kSchools{1, 27, 72};
// The seven villages (Kojin, Sanzu, Tone, the fishing village, Chakumi, Echigo, Oshin), in the
// order of the villages' travel menu.
inline constexpr std::array<int, 7> kVillages{10, 17, 22, 32, 38, 43, 48};
// The map the travel token leads to from any map.
inline constexpr int kTokenMap = 138;

constexpr bool isSchool(int mapId) {
  return std::find(kSchools.begin(), kSchools.end(), mapId) != kSchools.end();
}
constexpr bool isVillage(int mapId) {
  return std::find(kVillages.begin(), kVillages.end(), mapId) != kVillages.end();
}
// The villages and the token's map, which has the villages' travel menu, stores and smith.
constexpr bool isVillageOrTokenMap(int mapId) {
  return isVillage(mapId) || mapId == kTokenMap;
}

}  // namespace qel
