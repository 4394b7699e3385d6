/*
 * Works out the cost and success chance of an upgrade from level-indexed tables and the placed
 * materials. equipmentTerms and destinyTerms total the materials through stoneValue and
 * destinyGems and read the tables through entry, so a level outside a table gives none instead of
 * a bad read. Percentages are truncated whole numbers and are not clipped to the cap returned
 * beside them.
 */
#include "screen/GameScr_upgrade_terms.h"

#include <limits>

#include "screen/GameScrData.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel::upgrade {

std::optional<int64_t> entry(std::span<const int> table, int64_t level) {
  if (level < 0 || level >= static_cast<int64_t>(table.size())) return std::nullopt;
  return table[static_cast<size_t>(level)];
}

// Each stone slot counts once whatever its quantity, unlike destinyGems, which adds up quantities.
int64_t stoneValue(const GameScrData& data, const ItemArray& items) {
  int64_t sum = 0;
  for (const std::shared_ptr<Item>& it : items)
    if (it && it->template_ && it->template_->type == ItemTemplate::kStone)
      sum += entry(data.crystals, it->template_->id).value_or(0);
  return sum;
}

int64_t destinyGems(const ItemArray& items) {
  int64_t n = 0;
  for (const std::shared_ptr<Item>& it : items)
    if (it && it->template_ && it->template_->id == kDestinyGem) n += it->quantity;
  return n;
}

EquipmentTerms equipmentTerms(const GameScrData& data, const Item& item, const ItemArray& materials,
                              bool secondMode) {
  EquipmentTerms terms;
  const int64_t level = item.upgrade;
  if (secondMode) terms.gold = entry(data.goldUps, level);
  if (!item.template_) return terms;
  const auto [need, coin] = data.upgradeTables(item);
  if (!need || !coin) return terms;
  terms.kind = true;
  terms.cost = entry(*coin, level);
  terms.cap = entry(data.maxPercents, level);
  // Stones worth 350 against a need of 400 give 35000 / 400 = 87.
  if (const auto n = entry(*need, level); n && *n > 0)
    terms.percent = stoneValue(data, materials) * 100 / *n;
  return terms;
}

DestinyTerms destinyTerms(const GameScrData& data, const Item& item, const ItemArray& materials) {
  DestinyTerms terms;
  const int64_t level = item.upgrade;
  terms.gems = destinyGems(materials);
  terms.cost = entry(data.coinUpWeapons, level);
  terms.price = entry(data.COIN_UP_MENH_CACH, level);
  terms.cap = entry(data.maxPercentMenhCach, level);
  // At level 4 the divisor is 50, so 12 gems give 1200 / 50 = 24. The guard also keeps level -1
  // from dividing by zero.
  if (level >= 0) terms.percent = terms.gems * 100 / ((level + 1) * 10);
  return terms;
}

bool coinsShort(int64_t cost, int64_t xu, int64_t yen) {
  int64_t money = 0;
  // Only two operands of the same sign can overflow, so the sign of xu tells which limit to take.
  if (__builtin_add_overflow(xu, yen, &money))
    money = xu > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return cost > money;
}

}  // namespace qel::upgrade
