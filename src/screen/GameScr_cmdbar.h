#pragma once
// The command bar of the item windows as data. Each window has a rule set: its window flag, its
// rows and what follows them; the rule sets stand in the bar's order, in two parts (the right
// key "Đóng" 11066 is put between them). A row names a focus (tab indexMenu, focus region
// indexTitle, slot indexSelect, what the slot read by the row holds, a further condition) and
// what it does there (the left, centre and right keys, the details panel closed, the next-level
// preview switched, what the large-screen touch layout does in place of its centre key). Every
// row whose focus matches applies, in order, a later one replacing a key an earlier one put.
// GameScr::updateCommandForUI walks the sets; the tests walk them too.
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qel {

class Command;
class GameScr;
class Item;
struct GameScrState;
struct TextTable;

namespace cmdbar {

// A row's tab, focus region or slot that matches every value.
constexpr int kAny = -1000;

// What the focus of a row stands on: whether the slot holds something, and the item there.
struct Focus {
  bool filled = false;
  std::shared_ptr<Item> item;
};
using Reader = Focus (*)(GameScr&);
using Test = bool (*)(GameScr&, const Focus&);
using Effect = void (*)(GameScr&, const Focus&);

enum class Slot : unsigned char { any, filled, empty };

// A caption: a text of the chosen language, a fixed text of both languages, or one worked out
// when the key is made.
struct Caption {
  std::string TextTable::*text = nullptr;
  const char* fixed = nullptr;
  std::string (*made)() = nullptr;
};

// A key a row puts: one of the screen's prebuilt commands (the command itself), a new command,
// or the price field's clear command.
struct Key {
  enum class Kind : unsigned char { unset, prebuilt, made, priceClear };
  Kind kind = Kind::unset;
  std::shared_ptr<Command> GameScr::*field = nullptr;
  Caption caption{};
  int id = 0;
  bool withItem = false;  // the focused item is the command's argument
};

// What the large-screen touch layout does in place of a row's centre key: nothing else (the
// key stands), the details at once (updateItemInfo with type `value` and the focused item), the
// window's details (viewWindowItem with type `value`), an action (actionPerform with id `value`),
// or nothing at all.
struct Large {
  enum class Kind : unsigned char { key, details, window, action, nothing };
  Kind kind = Kind::key;
  int value = 0;
};

// The next-level preview switch (isUpgradePreview) of a row.
enum class Preview : unsigned char { untouched, off, offWhenLarge, onWhenLarge };

// One row of a window's command bar rules.
struct Row {
  int menu = kAny, title = kAny, select = kAny;
  Reader read = nullptr;  // none: the row looks at no slot
  Slot slot = Slot::any;
  Test when = nullptr;
  Key left{}, center{}, right{};
  Large large{};
  bool closesDetails = false;
  Preview preview = Preview::untouched;
  Effect effect = nullptr;  // run last
};

// One window's rules. `stops`: nothing follows them (no bag rule); `goesOn`: when it holds after
// the rows, the windows after this one are tested too.
struct RuleSet {
  bool GameScrState::*flag;
  std::span<const Row> rows{};
  bool stops = false;
  bool (*goesOn)(GameScr&) = nullptr;
};

// The windows tested before the right key is set (the value picker to the upgrade window), the
// windows tested after it, and the bag rule that follows every rule set that does not stop.
std::span<const RuleSet> firstPart();
std::span<const RuleSet> secondPart();
std::span<const Row> bagRule();
// The windows' rule sets: the value picker, card flip, treasure shop, store, the nineteen shops
// (men's cap to bound food) and the other item windows (GameScr_cmdbar_windows.cpp), and the
// crafting windows (GameScr_cmdbar_crafting.cpp).
extern const RuleSet kValuePicker, kCardFlip, kTreasure, kStore, kShops[19], kConsignment, kStall,
    kTrade, kBox, kPickList, kDiscardList, kThrowList;
extern const RuleSet kUpgrade, kConvert, kBreakthrough, kSplit, kRefine, kTransfer, kStones,
    kEssences, kItemMaking, kGemLevels, kSocketing, kDelivery, kPolishing, kExtraction;

// --- The pieces the rule tables are written with ---

constexpr Key prebuilt(std::shared_ptr<Command> GameScr::*field) {
  return {Key::Kind::prebuilt, field, {}, 0, false};
}
constexpr Key made(std::string TextTable::*text, int id, bool withItem = false) {
  return {Key::Kind::made, nullptr, {text, nullptr, nullptr}, id, withItem};
}
constexpr Key fixedKey(const char* text, int id) {
  return {Key::Kind::made, nullptr, {nullptr, text, nullptr}, id, false};
}
constexpr Key madeBy(std::string (*caption)(), int id) {
  return {Key::Kind::made, nullptr, {nullptr, nullptr, caption}, id, false};
}
constexpr Large details(int typeUI) {
  return {Large::Kind::details, typeUI};
}
constexpr Large byWindow(int typeUI) {
  return {Large::Kind::window, typeUI};
}
constexpr Large byAction(int id) {
  return {Large::Kind::action, id};
}
constexpr Large nothingOnLarge() {
  return {Large::Kind::nothing, 0};
}

// The focus readers: the own bag's slot, an item (none: an empty slot), a slot of an array.
Focus bagSlot(GameScr& g);
Focus itemFocus(const std::shared_ptr<Item>& item);
Focus slotOf(const std::vector<std::shared_ptr<Item>>& items, int index);
// The slot of the window of UI type T, read as GameScr::getItemFocus reads it.
Focus windowFocus(int typeUI);
template <int T>
Focus windowSlot(GameScr&) {
  return windowFocus(T);
}
// The single working slots.
Focus workItem(GameScr& g);   // itemSplit
Focus mainItem(GameScr& g);   // itemUpGrade
Focus splitSlot(GameScr& g);  // arrItemSplit at indexSelect
// Whether any slot of the array holds an item.
bool anyHeld(const std::vector<std::shared_ptr<Item>>& items);

}  // namespace cmdbar
}  // namespace qel
