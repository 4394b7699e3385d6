#pragma once
// The announcement keyword test, the switch records and the settings menu of the auto-play
// layer, for the dispatchers and the settings forms.
#include <memory>
#include <string>

namespace qel {

class Command;
class mFont;
class SkillTableSwap;

// The auto-play layer's switch records and settings menu.
class VelkScr {
 public:
  // The switch flip: stores the one-byte record key (0xFF when current is on, else 1), shows
  // "Tắt " or "Bật " with the label over the own character and returns the new state. A failed
  // store is ignored.
  static bool flipSwitch(bool current, const std::string& label, const std::string& key);
  // Whether a one-byte switch record is on: its first byte is 1.
  static bool switchOn(const std::string& key);
  // Stores a one-byte switch record (1 on, 0xFF off); a failed store is ignored.
  static void storeSwitch(const std::string& key, bool on);
  // The HUD font of a value: 10-19 blue, 30-39 yellow, 40-49 white, any other green.
  static mFont& getFont(int value);
  // The yes/no question in the slot's message dialog, made current.
  static void startYesNo(const std::string& question, std::shared_ptr<Command> yes,
                         std::shared_ptr<Command> no);
  // The announcement keyword test: the keyword list starts empty and nothing fills it.
  static bool hasAnnouncementKeyword(const std::string& text);

  // The auto-play settings menu's ids, seen by the in-game dispatcher before its table: true
  // for its ids (the forms 4 to 7, 13, 15, 16, 17, 21, 24 to 26; the prompts 9 and 22 and their
  // "Đặt" 10 and 23; the menu 11; the fast-attack switch 122), false (nothing done) for every
  // other id: 8, 12, 14 and 18 too, which no menu carries and the dispatcher answers with its
  // "not ready" bubble. Window thread.
  static bool actionPerform(int idAction);
  // The settings menu, its captions showing the values of this moment; the background entry
  // goes to the slot's background dialog.
  static void settingsMenu();
  // Flips fast attack: on, the cool-downs under 3,000 ms of every skill of each bar skill's
  // template are divided by 10 and kept; off, the kept ones are given back exactly.
  static void flipFastAttack();
  // While fast attack is on, a new skill table's counterparts of the rescaled skills are
  // rescaled in their place and kept with their own cool-downs.
  static void takeOverFastCoolDowns(const SkillTableSwap& swap);
};

}  // namespace qel
