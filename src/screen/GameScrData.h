#pragma once
// The game-data part of the in-game screen's class-level state (a base of GameScrState): the
// versions of the four downloaded data blobs, the tables read from them, and the drawing tables
// read from the records cut from the data blob. Each reading replaces a table whole and fills it
// in place, so a slot of a table may be empty; readers of a table treat that as a missing entry.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"

namespace qel {

class Arrowpaint;
class EffectCharPaint;
class Item;
class ItemOptionTemplate;
class NClass;
class Skill;
class SkillOptionTemplate;
class SkillPaint;

// The game-data part of the in-game screen's state.
struct GameScrData {
  // Reads the client versions from the first bytes of "dataVersion", "mapVersion",
  // "skillVersion" and "itemVersion" (0 when a record is missing or empty).
  GameScrData();

  // Versions of the blobs the client holds (-1 after a failed load), and those the server
  // announced in its last version check.
  int8_t vcData = 0, vcMap = 0, vcSkill = 0, vcItem = 0;
  int8_t vsData = 0, vsMap = 0, vsSkill = 0, vsItem = 0;

  // Data blob: per quest, its step bytes and the map of each step.
  std::vector<Bytes> tasks, mapTasks;
  std::vector<int64_t> exps;  // experience per level
  std::vector<int> crystals, upClothe, upAdorn, upWeapon, coinUpCrystals, coinUpClothes,
      coinUpAdorns, coinUpWeapons, goldUps, maxPercents;

  // Skill blob: option templates by id, classes by class id.
  std::vector<std::shared_ptr<SkillOptionTemplate>> sOptionTemplates;
  std::vector<std::shared_ptr<NClass>> nClasss;
  // Item blob: item option templates by id.
  std::vector<std::shared_ptr<ItemOptionTemplate>> iOptionTemplates;

  // Drawing tables of "xq_effect", "xq_arrow" and "xq_skill" (sks by skill template id).
  std::vector<std::shared_ptr<EffectCharPaint>> efs;
  std::vector<std::shared_ptr<Arrowpaint>> arrowPaints;
  std::vector<std::shared_ptr<SkillPaint>> sks;

  // Success percentage cap and coins per destiny-stone level; the values of an item painter.
  std::array<int, 16> maxPercentMenhCach{70, 65, 60, 55, 50, 40, 30, 25, 20, 15, 10, 5, 4, 3, 2, 1};
  std::array<int, 16> COIN_UP_MENH_CACH{1132,     5084,     52893,    305628,  513843,  1074523,
                                        1521988,  3128633,  4085563,  5694344, 6424884, 10869432,
                                        14205442, 22545455, 24232854, 31545455};
  // Coins of gem roasting by the gem's level.
  std::array<int, 11> gemRoastPrices{0,       5000,    40000,   135000,  320000, 625000,
                                     1080000, 1715000, 2560000, 3645000, 5000000};

  // Skill shortcuts: the on-screen slots (slot 5 the disguise skill) and the key slots.
  std::array<std::shared_ptr<Skill>, 6> onScreenSkill{};
  std::array<std::shared_ptr<Skill>, 3> keySkill{};

  // The upgrade-point and price tables of the item's kind (clothes, jewellery, weapon), both
  // none for any other kind; the item needs its template.
  struct UpgradeTables {
    const std::vector<int>* points = nullptr;
    const std::vector<int>* prices = nullptr;
  };
  UpgradeTables upgradeTables(const Item& item) const;
};

}  // namespace qel
