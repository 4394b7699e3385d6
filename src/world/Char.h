#pragma once
// A character: the player's own (Char::gI) or another player.
//
// Minimal form for the subsystems built before the character model: the fields and operations
// they read and write. Class-level fields of the game's character class live in CharState, one
// set per slot.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MyVector.h"
#include "world/MovePoint.h"

namespace qel {

class Mob;
class Npc;
class Item;
class ItemMap;
class Char;
class Clan;
class ChatPopup;
class NClass;
class Effect;
class Task;
class EffectCharPaint;

struct CharState {
  std::shared_ptr<Char> myChar;
  std::shared_ptr<Clan> clan;  // the own clan record
  // Auto-play switches kept with the main auto-play settings.
  bool isAReConnect = true;
  bool isANoMP = false;  // "TS khi hết MP": the out-of-mana step of the worker
  // A map change is under way: the scene is painted black and the keys are ignored.
  bool ischangingMap = false;
  // The player's keys are ignored by the in-game screen.
  bool isLockKey = false;
};

class Char : public std::enable_shared_from_this<Char> {
 public:
  Char();
  virtual ~Char() = default;

  // The slot's own character, made on first use; never none.
  static Char& gI();
  static std::shared_ptr<Char> gIPtr();
  static CharState& st();

  // The character frame table: for frame f (0 to 29) and part slot s (0 head, 1 leg, 2 body,
  // 3 weapon) the image index in the part's set, the x offset and the height above the feet.
  using FrameTable = std::array<std::array<std::array<int, 3>, 4>, 30>;
  static const FrameTable CharInfo;

  // The move-point append: a point ending at (x, y) joins vMovePoints; the character walks.
  static void gameAA(Char& c, int x, int y);
  // The ten body-part ids of a record: head, body, leg, weapon, back item, gameMO, mount,
  // gameMP, mask, form. A sixth value of 3001 or more is a special form (value - 3000).
  void gameAA(const std::array<int16_t, 10>& parts);
  // The revive: full hit points and mana, standing, the revive effect, the in-game screen's
  // left soft key cleared.
  static void gameAX(Char& c);
  // The own character finished a task step: its task mark starts, its task ends, the task items
  // (types 23, 24, 25) leave the bag and the non-player characters' marks are cleared.
  static void gameAY();

  // Identity.
  int charID = 0;
  std::string cName;
  std::string cClanName;
  int8_t ctypeClan = 0;  // rank in the clan
  std::shared_ptr<NClass> nClass;
  int cgender = 0;
  int clevel = 0;
  int ctaskId = 0;
  std::shared_ptr<Task> taskMaint;
  bool isHuman = false;    // a regular character (clear for a clone)
  bool isNhanban = false;  // a clone
  bool isInvisible = false;
  bool isProtected = false;  // the own automatic focus drops it; effect 141 shows it
  int8_t cTypePk = 0;

  // Position and motion.
  int cdir = 1;
  int cx = 24, cy = 24;
  int cvx = 0;
  int cxSend = 0, cySend = 0;
  int cxMoveLast = 0, cyMoveLast = 0;
  int16_t wdx = 0, wdy = 0;  // where the own character comes back after a fall; 0, 0 none
  int statusMe = 6;
  int cp1 = 0, cp2 = 0, cp3 = 0;
  int64_t lastUpdateTime = 0;
  MyVector<std::shared_ptr<MovePoint>> vMovePoints;

  // Vitals.
  int cHP = 0, cMaxHP = 0, cMP = 0, cMaxMP = 0;
  int eff5BuffHp = 0, eff5BuffMp = 0;
  int64_t xu = 0;  // coins
  int countKill = 0, countKillMax = 0;
  int pointTinhTu = 0, limitPhongLoi = 0, limitBangHoa = 0;

  // Focus and fights.
  int64_t getLastTimeUseSkill = 0;
  std::shared_ptr<Mob> mobFocus;
  std::shared_ptr<Char> charFocus;
  std::shared_ptr<Npc> npcFocus;
  std::shared_ptr<ItemMap> itemFocus;
  MyVector<std::shared_ptr<void>> focus;  // focus candidates
  int testCharId = -9999, killCharId = -9999;
  std::shared_ptr<Mob> mobMe, mobVithu;  // the companion monster and the pet monster

  // Items.
  std::vector<std::shared_ptr<Item>> arrItemBag;
  std::vector<std::shared_ptr<Item>> arrItemViThu = std::vector<std::shared_ptr<Item>>(5);

  // Effects and marks.
  MyVector<std::shared_ptr<Effect>> vEff;
  std::shared_ptr<EffectCharPaint> effTask;  // the task mark playing over the character
  int indexEffTask = -1;
  std::shared_ptr<ChatPopup> chatPopup;  // the current speech bubble, or none

  // Appearance.
  int16_t head = 0, leg = 0, body = 0, wp = 0;
  int16_t ID_HAIR = -1, ID_Body = -1, ID_LEG = -1, ID_WEA_PONE = -1, ID_PP = -1, gameMO = -1,
          ID_HORSE = -1, gameMP = -1, ID_MAT_NA = -1, ID_Bien_Hinh = -1, ID_SUSANO = -1;
  int8_t specialForm = 0;

  // On the own character: its clone as listed in the map, and the character whose id is the
  // negative of the own id.
  std::shared_ptr<Char> fieldAA, fieldAB;
};

}  // namespace qel
