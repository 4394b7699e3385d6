#pragma once
// The terms of an equipment upgrade and of a destiny-item upgrade read from the game data: the
// stone value, the costs and the success percentage. The upgrade windows' Start checks and their
// painters read them from here. Every figure is 64-bit; a missing table or entry is none.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qel {

class Item;
struct GameScrData;

namespace upgrade {

using ItemArray = std::vector<std::shared_ptr<Item>>;

constexpr int kInsuranceType = 28;
constexpr int kDestinyGem = 1487;

// Entry `level` of a table, none outside it.
std::optional<int64_t> entry(std::span<const int> table, int64_t level);

// The sum of the stone values (`crystals` at the template id) of the stones among the items;
// insurance, empty slots and a stone without a value add nothing.
int64_t stoneValue(const GameScrData& data, const ItemArray& items);
// The sum of the quantities of the destiny gems among the items.
int64_t destinyGems(const ItemArray& items);

// An equipment upgrade at the item's current level. `kind` is false for an item of no
// upgradable kind (no cost, cap or percent then); `percent` is none when the need is missing or
// not positive; the rest is none where its table or entry is missing (`gold` is read in the
// second mode only, for any kind).
struct EquipmentTerms {
  bool kind = false;
  std::optional<int64_t> cost, gold, cap, percent;
};
EquipmentTerms equipmentTerms(const GameScrData& data, const Item& item, const ItemArray& materials,
                              bool secondMode);

// A destiny-item upgrade at the item's level: `cost` (the coins the check asks, `coinUpWeapons`),
// the shown price and cap of the constant tables, and the gems × 100 / ((level + 1) × 10),
// none below level 0.
struct DestinyTerms {
  int64_t gems = 0;
  std::optional<int64_t> cost, price, cap, percent;
};
DestinyTerms destinyTerms(const GameScrData& data, const Item& item, const ItemArray& materials);

// Whether `cost` is more than the coins and yen together (the sum saturating).
bool coinsShort(int64_t cost, int64_t xu, int64_t yen);

}  // namespace upgrade
}  // namespace qel
