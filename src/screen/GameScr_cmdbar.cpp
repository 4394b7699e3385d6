// The command bar's frame and the walk over its rule sets: the two parts in the bar's order with
// the right key "Đóng" between them, the bag rule after them, the keys made from a row, and the
// focus readers the rule tables share.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "screen/GameScr_cmdbar.h"
#include "ui/Command.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace cmdbar {

namespace {

using S = GameScrState;

// The caption of a new key, read when the key is made.
std::string captionOf(const Caption& c) {
  if (c.text) return mResources::t().*c.text;
  if (c.made) return c.made();
  return c.fixed ? c.fixed : "";
}

// The key a row puts, or none when it has none to give (no price field).
std::shared_ptr<Command> keyOf(GameScr& g, const Key& k, const Focus& f) {
  switch (k.kind) {
    case Key::Kind::prebuilt: return g.*k.field;
    case Key::Kind::made:
      return k.withItem ? std::make_shared<Command>(captionOf(k.caption), k.id, std::any(f.item))
                        : std::make_shared<Command>(captionOf(k.caption), k.id);
    case Key::Kind::priceClear: return g.textField ? g.textField->cmdClear : nullptr;
    case Key::Kind::unset: break;
  }
  return nullptr;
}

void put(std::shared_ptr<Command>& to, GameScr& g, const Key& k, const Focus& f) {
  if (k.kind == Key::Kind::unset) return;
  if (auto key = keyOf(g, k, f)) to = std::move(key);
}

// One row: nothing unless its focus matches; then the preview switch, the details closed, the
// keys (the centre's stand-in on the large-screen touch layout) and the row's effect.
void apply(GameScr& g, const Row& r) {
  S& s = GameScr::st();
  if ((r.menu != kAny && s.indexMenu != r.menu) || (r.title != kAny && s.indexTitle != r.title) ||
      (r.select != kAny && s.indexSelect != r.select))
    return;
  const Focus f = r.read ? r.read(g) : Focus{};
  if ((r.slot == Slot::filled && !f.filled) || (r.slot == Slot::empty && f.filled)) return;
  if (r.when && !r.when(g, f)) return;
  const bool large = GameCanvas::st().isTouchControlLargeScreen;
  switch (r.preview) {
    case Preview::off: s.isUpgradePreview = false; break;
    case Preview::offWhenLarge:
      if (large) s.isUpgradePreview = false;
      break;
    case Preview::onWhenLarge:
      if (large) s.isUpgradePreview = true;
      break;
    case Preview::untouched: break;
  }
  if (r.closesDetails) s.isPaintItemInfo = false;
  put(g.left, g, r.left, f);
  put(g.right, g, r.right, f);
  if (r.center.kind != Key::Kind::unset) {
    switch (large ? r.large.kind : Large::Kind::key) {
      case Large::Kind::key: put(g.center, g, r.center, f); break;
      case Large::Kind::details: g.updateItemInfo(r.large.value, f.item); break;
      case Large::Kind::window: g.viewWindowItem(r.large.value); break;
      case Large::Kind::action: g.actionPerform(r.large.value, {}); break;
      case Large::Kind::nothing: break;
    }
  }
  if (r.effect) r.effect(g, f);
}

struct Outcome {
  bool found = false, stops = false;
};

// The first open window of a part and its rows; the windows after it too while it goes on.
Outcome walk(GameScr& g, std::span<const RuleSet> sets) {
  Outcome out;
  const S& s = GameScr::st();
  for (const RuleSet& set : sets) {
    if (!(s.*set.flag)) continue;
    out.found = true;
    for (const Row& r : set.rows) apply(g, r);
    if (set.stops) {
      out.stops = true;
      return out;
    }
    if (!set.goesOn || !set.goesOn(g)) return out;
  }
  return out;
}

// The bag grid of any item window: its View key, or on the large-screen touch layout its
// details at once.
constexpr Row kBagRule[] = {
    {.menu = 1,
     .read = bagSlot,
     .slot = Slot::filled,
     .when = [](GameScr&, const Focus&) { return GameScr::isPaintUI(); },
     .center = made(&TextTable::VIEW, 11114),
     .large = details(3)},
};

}  // namespace

Focus itemFocus(const std::shared_ptr<Item>& item) {
  return {item != nullptr, item};
}

Focus slotOf(const std::vector<std::shared_ptr<Item>>& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return {};
  return itemFocus(items[static_cast<size_t>(index)]);
}

Focus bagSlot(GameScr&) {
  return slotOf(Char::gI().arrItemBag, GameScr::st().indexSelect);
}

Focus windowFocus(int typeUI) {
  return itemFocus(GameScr::getItemFocus(typeUI));
}

Focus workItem(GameScr&) {
  return itemFocus(GameScr::st().itemSplit);
}

Focus mainItem(GameScr&) {
  return itemFocus(GameScr::st().itemUpGrade);
}

Focus splitSlot(GameScr&) {
  const S& s = GameScr::st();
  return slotOf(s.arrItemSplit, s.indexSelect);
}

bool anyHeld(const std::vector<std::shared_ptr<Item>>& items) {
  for (const auto& item : items)
    if (item) return true;
  return false;
}

std::span<const RuleSet> firstPart() {
  static const auto sets = [] {
    std::array<RuleSet, 24> out{kValuePicker, kCardFlip, kTreasure, kStore};
    for (size_t i = 0; i < 19; ++i) out[4 + i] = kShops[i];
    out[23] = kUpgrade;
    return out;
  }();
  return sets;
}

std::span<const RuleSet> secondPart() {
  static const std::array<RuleSet, 20> sets{
      kConvert,    kConsignment, kStall,     kBreakthrough, kSplit,     kRefine,      kTransfer,
      kStones,     kEssences,    kTrade,     kBox,          kPickList,  kDiscardList, kThrowList,
      kItemMaking, kGemLevels,   kSocketing, kDelivery,     kPolishing, kExtraction};
  return sets;
}

std::span<const Row> bagRule() {
  return kBagRule;
}

}  // namespace cmdbar

void GameScr::updateCommandForUI() {
  left.reset();
  center.reset();
  // Without a focus only an auto-play item list's tab has a key: its sort.
  const GameScrState& s = st();
  const bool listTab =
      s.indexMenu == 0 && (s.isPaintPickItem || s.isPaintDelItem || s.isPaintThrowItem);
  if (s.indexSelect < 0 && !listTab) return;
  cmdbar::Outcome out = cmdbar::walk(*this, cmdbar::firstPart());
  if (!out.found) {
    right = std::make_shared<Command>("Đóng", 11066);
    out = cmdbar::walk(*this, cmdbar::secondPart());
  }
  if (out.stops) return;
  for (const cmdbar::Row& r : cmdbar::bagRule()) cmdbar::apply(*this, r);
}

void GameScr::setSellKey() {
  const cmdbar::Focus f = cmdbar::bagSlot(*this);
  if (!f.item) return;
  left = std::make_shared<Command>(mResources::t().SALE, f.item->quantity >= 2 ? 11072 : 11073);
}

}  // namespace qel
