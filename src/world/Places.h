#pragma once
// The maps the game's code tells apart by what they are (the schools, the villages, the map the
// travel token leads to, the war camps, the caves it treats apart...) and the items that travel.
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
// The row of maps 139 to 148, which non-player character 5 leads into from the villages, the
// schools and the token's map: route travel leads out of none of them, only a death does.
inline constexpr int kFirstSealedMap = 139, kLastSealedMap = 148;
// The two camps of the war maps (98 to 104): route travel goes to the first while the in-game
// screen's PK-side flag is set and to the second while it is clear. There the clan menu invites
// to the clan war, and targeting keeps no sides.
inline constexpr int kFirstWarCamp = 98, kSecondWarCamp = 104;
// The contested map of four sides (PK types 4 to 7), with targeting rules of its own; only the
// first 20 other characters there are painted whole.
inline constexpr int kFourSidesMap = 111;
// The staircase cave, the fourth level chain (114 to 116): its exits are climbed in steps, and
// it counts accumulated points as the event maps do.
inline constexpr int kFirstStaircaseMap = 114, kLastStaircaseMap = 116;
// The candy map: a monster of template 144 there is given candy, not struck, and the fire key
// starts no automatic attack.
inline constexpr int kCandyMap = 130;
// The level-90 cave, the last level chain: its three stages in order.
inline constexpr int kLevel90Stage1 = 157, kLevel90Stage2 = 158, kLevel90Stage3 = 159;
// The level chains (TileMap::isHang), each a cave entered at its first map: the daily caves of
// the level brackets 30, 40, 50, 60 (the staircase cave), 70 and 90 (the level-90 cave), lowest
// first, as the schools' cave menu lists them.
inline constexpr int kLevel30Cave = 91, kLevel40Cave = 94, kLevel50Cave = 105, kLevel70Cave = 125;
inline constexpr std::array<int, 6> kLevelCaveEntries{
    kLevel30Cave, kLevel40Cave, kLevel50Cave, kFirstStaircaseMap, kLevel70Cave, kLevel90Stage1};

// The travel token, whose use leads to the token's map.
inline constexpr int kTokenItem = 490;
// The two travel items, whose use opens the travel menu; the auto-play uses them in this order.
inline constexpr std::array<int, 2> kTravelItems{37, 35};
// The travel item that the locked grocery sells.
inline constexpr int kSoldTravelItem = 35;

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
constexpr bool isSealedMap(int mapId) {
  return mapId >= kFirstSealedMap && mapId <= kLastSealedMap;
}
constexpr bool isWarCamp(int mapId) {
  return mapId == kFirstWarCamp || mapId == kSecondWarCamp;
}
constexpr bool isStaircaseCave(int mapId) {
  return mapId >= kFirstStaircaseMap && mapId <= kLastStaircaseMap;
}
constexpr bool isLevel90Cave(int mapId) {
  return mapId >= kLevel90Stage1 && mapId <= kLevel90Stage3;
}
constexpr bool isLevelCaveEntry(int mapId) {
  return std::find(kLevelCaveEntries.begin(), kLevelCaveEntries.end(), mapId) !=
         kLevelCaveEntries.end();
}
constexpr bool isTravelItem(int templateId) {
  return std::find(kTravelItems.begin(), kTravelItems.end(), templateId) != kTravelItems.end();
}

// The server numbers the maps and the item templates so.
static_assert(kSchools == std::array<int, 3>{1, 27, 72} &&
              kVillages == std::array<int, 7>{10, 17, 22, 32, 38, 43, 48} && kTokenMap == 138 &&
              kFirstSealedMap == 139 && kLastSealedMap == 148 && kFirstWarCamp == 98 &&
              kSecondWarCamp == 104 && kFourSidesMap == 111 && kFirstStaircaseMap == 114 &&
              kLastStaircaseMap == 116 && kCandyMap == 130 && kLevel90Stage1 == 157 &&
              kLevel90Stage2 == 158 && kLevel90Stage3 == 159 && kLevel30Cave == 91 &&
              kLevel40Cave == 94 && kLevel50Cave == 105 && kLevel70Cave == 125);
static_assert(kTokenItem == 490 && kTravelItems == std::array<int, 2>{37, 35} &&
              kSoldTravelItem == kTravelItems[1]);

}  // namespace qel
