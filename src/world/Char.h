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
#include "platform/mHashtable.h"
#include "world/MainObject.h"

namespace qel {

class Mob;
class Npc;
class Item;
class Char;
class Clan;
class ChatPopup;
class NClass;
class Arrow;
class Domsang;
class AnimationPetAttack;
class Effect;
class EffectPaint;
class DataSkillEff;
class mGraphics;

struct CharState {
  std::shared_ptr<Char> myChar;
  std::shared_ptr<Clan> clan;  // the own clan record
  // Auto-play switches kept with the main auto-play settings.
  bool isAReConnect = true;
  bool ischangingMap = false;  // a map change is under way
  // The part effects of every character of the slot by the decimal text of the part id.
  mHashtable<std::string, std::shared_ptr<DataSkillEff>> partEffectCache;
};

class Char : public MainObject, public std::enable_shared_from_this<Char> {
 public:
  ~Char() override = default;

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
  bool me = false;                       // the slot's own character

  // Body, values and class.
  int cw = 22, ch = 32;
  int cHP = 0, cMP = 0;
  std::shared_ptr<NClass> nClass;
  int headTopHeight = 0;  // height of the head-top block at its last paint

  // Effects (world/Char_effects.cpp).
  std::shared_ptr<Arrow> arr;                                  // the arrow in flight, or none
  MyVector<std::shared_ptr<Domsang>> vDomsang;                 // the character's trail sprites
  MyVector<std::shared_ptr<AnimationPetAttack>> effectAttack;  // pet attacks painted on top
  MyVector<std::shared_ptr<Effect>> vEff;                      // timed status effects
  std::vector<std::shared_ptr<EffectPaint>> gameKI;            // hit entries of the last attack

  using MainObject::gameAA;
  // The character's paint, as far as the effects go: the back layer of the attached effects, the
  // arrow, the front layer.
  virtual void gameAA(mGraphics& g);
  // The character's per-frame update, as far as the effects go: the attached effects, the arrow.
  virtual void pxw();
  // Plays the on-top pet attacks of effectAttack from the last to the first, dropping those that
  // end; with layer 0 an animation starting at image 29830 ends the walk.
  void paintEffAttack(mGraphics& g, int layer);
  // The part effect of a part id from the slot's cache, made (and loaded) on a miss; none for -1.
  // Keep the flag a bool: gameAA(int, int) is the attached-effect update.
  static std::shared_ptr<DataSkillEff> gameAA(int id, bool isMountEffect);
  // Drops the cached part effects not looked up for 201 s or more.
  static void gameAR();
  // The colour of the character's class (GameError without a class record).
  int gameAT() const;
  // A monster dart's hit: hit points and mana lowered, neither below 0.
  void gameAA(int dame, int dameMp, bool isBoss, int idBoss);
  // The attack with the current skill, as far as the effects go: the chain lightning of gameKI.
  void setAttack();
  // Restores the own character's previous skill.
  void saveLoadPreviousSkill() {}
  // The rider's lift of a mount.
  int gameCG() const { return 0; }
};

}  // namespace qel
