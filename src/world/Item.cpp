/*
 * Copies items, builds previews of upgraded ones and answers questions about kind, options and
 * expiry. The previews run clone, then lockedAt for the level, then raiseOptions for the values,
 * so the source item keeps its own. Option queries go through firstOption and take a missing list
 * as no match, while the clothing, adornment and limit queries need a template.
 */
#include "world/Item.h"

#include "platform/GameError.h"
#include "platform/ZonedTime.h"
#include "ui/mResources.h"

namespace qel {

namespace {

// The first option of that id, walking the list with its size asked at every step.
std::shared_ptr<ItemOption> firstOption(const std::shared_ptr<ItemOptions>& options, int id) {
  if (!options) return nullptr;
  for (int i = 0; i < options->size(); ++i) {
    auto o = options->elementAt(i);
    if (o && o->optionTemplate && o->optionTemplate->id == id) return o;
  }
  return nullptr;
}

// Adds to every option of the copy the amount step gives its template id.
template <class Step>
void raiseOptions(Item& c, Step step) {
  if (!c.options) return;
  for (int i = 0; i < c.options->size(); ++i) {
    auto o = c.options->elementAt(i);
    // Changes param in place, which leaves the source alone only because clone made new ItemOption
    // objects; the templates stay shared.
    if (o && o->optionTemplate) o->param += step(o->optionTemplate->id);
  }
}

// The locked copy at `level`, and in diff how far that is from the item's own level.
std::shared_ptr<Item> lockedAt(const Item& source, int level, int& diff) {
  auto c = source.clone();
  c->isLock = true;
  // Taken before upgrade is overwritten: a copy at 4 asked for level 6 gives 2, asked for level 1
  // gives -3.
  diff = level - c->upgrade;
  c->upgrade = level;
  return c;
}

}  // namespace

std::shared_ptr<Item> Item::clone() const {
  auto c = std::make_shared<Item>();
  c->template_ = template_;
  if (options) {
    c->options = std::make_shared<ItemOptions>();
    for (int i = 0; i < options->size(); ++i) {
      // A null element is refused here, whereas firstOption and raiseOptions skip it.
      const auto& o = need(options->elementAt(i), "missing item option");
      c->options->addElement(std::make_shared<ItemOption>(o.optionTemplate, o.param));
    }
  }
  c->itemId = itemId;
  c->playerId = playerId;
  c->indexUI = indexUI;
  c->quantity = quantity;
  c->sys = sys;
  c->upgrade = upgrade;
  c->buyCoin = buyCoin;
  c->buyCoinLock = buyCoinLock;
  c->buyGold = buyGold;
  c->buyGoldLock = buyGoldLock;
  c->saleCoinLock = saleCoinLock;
  c->typeUI = typeUI;
  c->isLock = isLock;
  c->isExpires = isExpires;
  c->expires = expires;
  return c;
}

std::string Item::getExpiresString() const {
  if (expires < 1) return mResources::t().foreverWord;
  const ZonedTime t = zonedTime(expires, kUtc7);
  return std::to_string(t.day) + "/" + std::to_string(t.month) + "/" + std::to_string(t.year) +
         " " + std::to_string(t.hour) + "h" + std::to_string(t.minute) + "'";
}

std::string Item::getExpiresShopString() const {
  const auto& r = mResources::t();
  if (expires < 1) return r.foreverWord;
  const int64_t s = expires / 1000;
  struct Unit {
    int64_t seconds;
    const std::string& word;
  };
  // Ordered from largest to smallest, since the first unit that fits wins and the remainder is
  // dropped: 90,000,000 ms is 90,000 s, which is too short for a month or a week and gives 1 day.
  const Unit units[] = {{2'592'000, r.monthUnit},
                        {604'800, r.weekUnit},
                        {86'400, r.dayUnit},
                        {3'600, r.hourUnit},
                        {60, r.minuteUnit}};
  for (const Unit& u : units)
    if (s >= u.seconds) return std::to_string(s / u.seconds) + " " + u.word;
  return "";
}

int Item::getOptionParam(int optionId) const {
  auto o = firstOption(options, optionId);
  return o ? o->param : -1;
}

bool Item::isNewitem() const {
  return firstOption(options, 155) != nullptr;
}

int Item::getTinhLuyen() const {
  return getOptionParam(85);
}

bool Item::isTypeUIShop() const {
  return typeUI == 2 || typeUI == 6 || typeUI == 8 || (typeUI >= 16 && typeUI <= 29) ||
         typeUI == kClanShopUI;
}

bool Item::isTypeUIShopView() const {
  return isTypeUIShop() || typeUI == 14 || typeUI == 15 || typeUI == 32;
}

bool Item::isTypeClothe() const {
  const int t = need(template_, "item without template").type;
  return t == 0 || t == 2 || t == 4 || t == 6 || t == 8;
}

bool Item::isTypeAdorn() const {
  const int t = need(template_, "item without template").type;
  return t == 3 || t == 5 || t == 7 || t == 9;
}

int Item::getUpMax() const {
  const int level = need(template_, "item without template").level;
  // Level 0 and below, like 60 and above, falls through to 20.
  if (level >= 1 && level <= 19) return 4;
  if (level >= 20 && level <= 39) return 8;
  if (level >= 40 && level <= 49) return 12;
  if (level >= 50 && level <= 59) return 14;
  return 20;
}

int Item::getUpMaxMenhCach() const {
  const std::string& name = need(template_, "item without template").name;
  static const std::pair<const char*, int> kWords[] = {
      {"Xanh", 4}, {"Vàng", 8}, {"Tím", 12}, {"Cam", 16}};
  // Tried in table order, so a name holding two of the words takes the earlier one's level; the
  // match is case-sensitive and byte for byte.
  for (const auto& [word, level] : kWords)
    if (name.find(word) != std::string::npos) return level;
  return 0;
}

// Scales each step by the level difference: from upgrade 4 to 6, d is 2 and an option of id 6 at
// 100 shows 130. A lower level takes the same steps off, and ids outside the switch keep their
// value.
std::shared_ptr<Item> Item::viewNext(int level) const {
  int d = 0;
  auto c = lockedAt(*this, level, d);
  if (d == 0) return c;
  raiseOptions(*c, [d](int id) {
    switch (id) {
      case 6:
      case 7: return 15 * d;
      case 8:
      case 9:
      case 19: return 10 * d;
      case 10:
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
      case 17:
      case 18:
      case 20: return 5 * d;
      case 16: return 3 * d;
      case 21:
      case 22:
      case 23:
      case 24:
      case 25:
      case 26: return 150 * d;
      default: return 0;
    }
  });
  return c;
}

// The amounts are flat, not multiplied by the level difference: moving by 1 or by 4 adds the same
// 500 to id 76. Asking for the current level returns the locked copy with its options unchanged.
std::shared_ptr<Item> Item::viewNextMenhCach(int level) const {
  int d = 0;
  auto c = lockedAt(*this, level, d);
  if (d == 0) return c;
  raiseOptions(*c, [](int id) {
    switch (id) {
      case 76:
      case 77: return 500;
      case 75:
      case 78: return 50;
      case 57:
      case 94: return 5;
      default: return 0;
    }
  });
  return c;
}

}  // namespace qel
