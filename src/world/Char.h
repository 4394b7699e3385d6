#pragma once
// A character: the player's own (Char::gI) or another player.
//
// Minimal form for the subsystems built before the character model: the fields they read and
// write. Class-level fields of the game's character class live in CharState, one set per slot.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Mob;
class Npc;
class Item;
class Char;
class Clan;
class ChatPopup;
class Message;
class Skill;

struct CharState {
  std::shared_ptr<Char> myChar;
  std::shared_ptr<Clan> clan;  // the own clan record
  // Auto-play switches kept with the main auto-play settings.
  bool isAReConnect = true;
};

class Char : public std::enable_shared_from_this<Char> {
 public:
  virtual ~Char() = default;

  // The slot's own character, made on first use; never none.
  static Char& gI();
  static std::shared_ptr<Char> gIPtr();
  static CharState& st();

  // The character frame table: for frame f (0 to 29) and part slot s (0 head, 1 leg, 2 body,
  // 3 weapon) the image index in the part's set, the x offset and the height above the feet.
  using FrameTable = std::array<std::array<std::array<int, 3>, 4>, 30>;
  static const FrameTable CharInfo;

  int charID = 0;
  std::string cName;
  int cdir = 1;
  int cx = 0, cy = 0;
  int64_t getLastTimeUseSkill = 0;
  std::shared_ptr<Mob> mobFocus;
  std::shared_ptr<Char> charFocus;
  std::shared_ptr<Npc> npcFocus;
  int statusMe = 0;
  bool isHuman = false;
  bool isNhanban = false;
  std::vector<std::shared_ptr<Item>> arrItemBag;
  int64_t xu = 0;                        // coins
  std::shared_ptr<ChatPopup> chatPopup;  // the current speech bubble, or none
  std::shared_ptr<Skill> skillCaiTrang;  // the disguise skill, or none

  // Reads a 16-bit skill template id and makes the first level of that template the disguise
  // skill (none for -1 or an id no class lists), also in on-screen skill slot 5. A failure is
  // printed and changes nothing.
  void loadSkillCaiTrang(Message& msg);
};

}  // namespace qel
