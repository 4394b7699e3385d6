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

#include "platform/MyVector.h"

namespace qel {

class Mob;
class Npc;
class Item;
class Char;
class Clan;
class ChatPopup;
class TaskOrder;

struct CharState {
  std::shared_ptr<Char> myChar;
  std::shared_ptr<Clan> clan;  // the own clan record
  // Auto-play switches kept with the main auto-play settings.
  bool isAReConnect = true;
  bool isUseCL = false;  // travel uses a travel token
  bool isBuyCL = false;  // travel buys a token when none is in the bag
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

  // Moves the own character to (x, y) by position reports in steps of 50 pixels (-1 keeps a
  // coordinate); false when it is already there.
  static bool teleportTo(int x, int y);
  // Moves the own character to (x, y) along the staircase of reports used at map exits.
  static void fieldAE(int x, int y);
  // The own character's order task with taskId k, or none.
  static std::shared_ptr<TaskOrder> fieldAM(int k);
  // The first bag item of a template, or none.
  std::shared_ptr<Item> findItemInBag(int templateId) const;

  int charID = 0;
  std::string cName;
  int cdir = 1;
  int cx = 0, cy = 0;
  int cxSend = 0, cySend = 0;  // the last position reported to the server
  int64_t timeSendmove = 0;
  int cHP = 0;
  int ctaskId = 0;  // main quest progress
  int8_t cPk = 0;   // belligerence
  int luong = 0;    // premium currency
  MyVector<std::shared_ptr<TaskOrder>> taskOrders;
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
};

}  // namespace qel
