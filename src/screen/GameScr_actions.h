#pragma once
// The action table of the in-game screen: one row per action id, each row one call. The rows
// live in the files of their concern (GameScr_actions_*.cpp) and are gathered into one table
// sorted by id, built once for the process and searched by halving.
//
//   if (const ActionRow* row = actionRow(id)) row->run(GameScr::gI(), p);
//
// A row reads its argument with the checked reads of ui/CommandArg.h and throws GameError for a
// missing or wrong one; it runs on its caller's thread with the slot bound and locked, and never
// sleeps or waits.
#include <any>
#include <memory>
#include <span>
#include <string>

namespace qel {

class Command;
class GameScr;
class Item;
class Scroll;
class Service;
struct GameScrState;

// One row of the action table: an action id and its call.
struct ActionRow {
  int id;
  void (*run)(GameScr& scr, const std::any& p);
};
using ActionRows = std::span<const ActionRow>;

// The rows of each concern, in any order.
ActionRows dialogActionRows();   // dialog answers and window keys below 11000
ActionRows screenActionRows();   // the screen's own keys and window commands, 11000 to 11121
ActionRows listActionRows();     // chat, list, clan, sale and auto-value actions
ActionRows menuActionRows();     // the main menu's items and the game's deeper sub-menus
ActionRows itemActionRows();     // the social, party, revive and item-window menu items
ActionRows autoActionRows();     // the auto-play layer's menus, windows and switches
ActionRows buyMenuActionRows();  // the shops' Buy menus

// The whole table, sorted by id; the row of an id, or none.
ActionRows actionTable();
const ActionRow* actionRow(int id);

// What many rows read: the focused slot of the open window, and the own bag's item there (none
// for an empty slot; GameError for a slot outside the bag).
int focusedSlot();
std::shared_ptr<Item> focusedBagItem();
// The item a command carries (GameError for none or another kind), and the chosen row of the
// slot's popup menu.
std::shared_ptr<Item> argItem(const std::any& p);
int chosenMenuRow();
// Fills the slot's message dialog (made on first use) with the text and the commands, any of
// them none, and makes it the current dialog.
void showMessage(const std::string& text, std::shared_ptr<Command> left,
                 std::shared_ptr<Command> center, std::shared_ptr<Command> right);
// An item window's refusal: the message with one centre "Đóng" (2: closes it, the command bar
// recomputed).
void refuseInWindow(const std::string& text);

// A list view back at its top: positions, targets and motion 0 (its limits kept).
void scrollToTop(const std::shared_ptr<Scroll>& view);

// Shorthands of the row files.
namespace rows {
using P = const std::any&;
Service& svc();
GameScrState& st();
}  // namespace rows

}  // namespace qel
