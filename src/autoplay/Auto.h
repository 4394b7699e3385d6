#pragma once
// The base of every auto-play task: the fields every task has, the state the tasks of a slot
// share, the six virtual operations, the arming, and the shared steps the tasks combine (the
// message hook, the special-monster and PK lists, buff pills and effect tests, party tests,
// danger tests and the monster focus).
//
// Threads: processTypeCmd, addMob and updateCharPK run on the reader thread (addMob also on the
// window thread) under the slot lock and never wait; everything else runs on the worker or a
// task thread under the slot lock, which is released only inside pauses. The shared lists are
// game lists: a walk reads the size before each element, so a list that shrinks meanwhile ends
// it.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/MyVector.h"

namespace qel {

class Char;
class EffectPaint;
class ItemMap;
class ItemTemplate;
class Mob;
class Skill;
class SkillPaint;
class SkillTemplate;

// Class-level fields of the auto tasks, one set per slot.
struct AutoState {
  MyVector<std::shared_ptr<Mob>> vMob;  // special monsters seen on the map (bosses, elites)
  // The targets the attack step gathered for its last attack request.
  MyVector<std::shared_ptr<Mob>> mobTargets;
  MyVector<std::shared_ptr<Char>> charTargets;
  MyVector<std::shared_ptr<ItemMap>> vItemPick;  // ground items queued by the pick-up step
  MyVector<std::shared_ptr<Char>> vCharPK;       // characters dangerous to the own one
  std::shared_ptr<Skill> skill;  // the skill the tasks attack with: the selected one at arming
  int skillTemplateId = 0;       // its template's id at arming
  bool isHuman = false;     // the own character's clone-state flag when the current task was armed
  bool isCheckMP = false;   // the worker's out-of-mana step is due
  bool isReviving = false;  // a return to town or a revive in place is under way
  // Skill-paint ids without a hit effect, each printed once.
  std::set<int> badPaintIds;
  // Wall clock of the last zone change a task made (ms), shared by every task of the slot.
  int64_t lastZoneChangeTime = 0;
  // The automatic zone change asks for the zone list no sooner than this (ms).
  int64_t zoneListRetryTime = 0;
  // A party reviver is waited for since lastReviveCheckTime (wall clock, ms).
  bool isWaitingRevive = false;
  int64_t lastReviveCheckTime = 0;
};

// The base of every auto-play task.
class Auto {
 public:
  virtual ~Auto() = default;
  static AutoState& st();

  // --- The virtual operations, in their order ---

  // The status line of the heads-up display and the status replies.
  virtual std::string toString() const { return ""; }
  // Whether a ground item worth picking up lies within the pick-up range, clear of danger;
  // never for the evil-beast task nor with the item vacuum on.
  virtual bool canPickUpItemInRange();
  // Chooses, focuses and returns the monster to attack: template filter (negative: any), attack
  // flags, the character distances are measured from (none: the own one), and whether the task
  // acts alone or as the group's leader. With nothing to attack it may move the task on (the
  // cave chain's next map, the next zone) and returns none.
  virtual std::shared_ptr<Mob> findBestMobTarget(Char& me, int templateFilter, int flags,
                                                 const std::shared_ptr<Char>& reference,
                                                 bool leaderOrSolo);
  // Re-arms the task: armBase, then resetCheckMP. GameError when the own character has no
  // selected skill (the first three arming steps are done then).
  virtual void resetAuto();
  // Clears isCheckMP.
  virtual void resetCheckMP();
  // One pass of the task, run by the worker.
  virtual void update() {}

  // --- Arming ---

  // The arming steps before the MP check, in order: no home and no previous task; the yen,
  // experience and time snapshots, isLeader off; the fixed spot and the zone step of the hub
  // back to their start; isHuman, skill and skillTemplateId from the own character.
  void armBase();
  // The arming of a task that attacks nothing: resetAuto, with no selected skill needed.
  void armWithoutSkill();
  // resetAuto, then home at the current map and zone and the own character's spot: the arming
  // at the current spot that the tasks share.
  void armHere();
  // The arming of a seller at the current spot: armWithoutSkill, then home at the current map and
  // zone (any zone of a cave map counting as home) and the own character's spot into x, y, the
  // seller's own place.
  void armSellerHere(int& x, int& y);
  // The base of a task built armed: the yen, experience and time snapshots, no home map nor
  // spot, home zone `zone`, and the attack skill from the own character (when it has one).
  void buildBase(int zone);
  // Whether the own character counts as dead: state 5 or 14, or HP below 1.
  static bool isMyCharDead();
  // The canonical pass of a fighting task: dead, the revive step (when "ReMap" is on); the
  // clone state changed, the clone step; at home, the pick-up step (pickExtra) and the attack
  // step (templateFilter, flags); away, the travel step home (when "ReMap" is on).
  void canonicalUpdate(int templateFilter = -1, int flags = -1, int pickExtra = -1);
  // The first steps of a task that keeps its place: dead, the revive step (when "ReMap" is on);
  // off its map or zone, the travel step there. True when one of them took the pass.
  bool reviveOrGoBack();

  // --- The steps of the other parts of the engine (each notes its call in the hub's hook
  // log) ---
  // Collects the eligible ground items (the hub's pick rule, or the extra template; room in the
  // bag; clear of danger; in range): per item a teleport onto it and up to four requests 500 ms
  // apart, then the item marked; at the end 500 ms, back, and the focused monster restored.
  // Dead: waits up to 200 ms for a living party healer (class 6, with "Đánh theo nhóm"), else
  // rises in place with gold ("hsl" and 1 luong or more) or goes back to town and waits for the
  // map (10,000 ms at most). isReviving is set meanwhile.
  // The clone state changed: travels to map 22, where the companion's NPC choice or a ready
  // clone skill (67 to 72) settles it, then 200 ms.
  // Home: to the map (not from the special maps 139 to 148 but through handleTuSat), the zone
  // (-1: chosen, below -1: any), then the spot (x, y at least 1).
  static void handleHoiSinh(bool waitForParty);
  void handleNhanBan();
  void autoPickUpItems(int extraTemplateId);
  // The attack step: dodge, target, skill and at most one skill request (Auto_attack.cpp).
  void autoAttack(int templateFilter, int flags);
  void moveToMap(int map, int zone, int x, int y);
  // The way off the special maps 139 to 148: to the bottom edge with a zone item, else 400 px
  // away from the zone NPC and the zone list asked for; then up to 5 ms while alive. The
  // worker's out-of-mana escape too.
  static void handleTuSat();
  // The fast attack from the recorded spots (Auto_fixedspot.cpp): from the current spot on, the
  // first spot clear of danger with a monster in reach, itself clear of danger, is jumped to and
  // the monster attacked fast (then 50 ms); one cycle through the spots at most, the next zone
  // at the wrap when leaderOrSolo and "Chuyển Map Hết Boss" allow. Notes its call in the hook
  // log.
  void autoDanhCVT(int flags, bool leaderOrSolo);
  // The next zone: of the zone list in zone-list mode (told to the party by its leader), else
  // the automatic choice. Notes its call in the hook log.
  void autoNextZone();

  // --- Targeting (Auto_target.cpp) ---

  // Whether a monster may be chosen under the template filter (negative: any): never template
  // 225, nor template 202 in status 8.
  static bool isEligible(const Mob& m, int templateFilter);
  // The PK step's name-list permission: true unless the PK settings target only the PK list,
  // then exactly when the other's name is on it.
  static bool canAttack(const Char& me, const Char& c);
  // Whether the game lets me attack c by their PK types, vendettas and duel.
  static bool canAttackChar(const Char& me, const Char& c);
  // The nearest attackable character inside the selected skill's reach around center (ties: the
  // earlier); center's charFocus becomes it (none clears it).
  static std::shared_ptr<Char> findCharTarget(Char& center);
  // Teleports onto the ground under c's position, focuses c, then pauses 1 ms.
  static void focusChar(const std::shared_ptr<Char>& c);
  // The character of the saved PK list to attack now, or none.
  std::shared_ptr<Char> findPkListTarget(Char& me, int flags);

  // --- The message hook ---

  // Called on the reader thread after typeCmd and the two readers were set for an inbound
  // message: for 60 and 61 whose attacker is the own character with a selected skill, the own
  // MP is lowered by the skill's mana cost while it is greater. A short payload is printed and
  // changes nothing.
  void processTypeCmd();

  // --- The special monsters and the PK list ---

  // A monster added to the map or come back to life: remembered in vMob (once) when it is a
  // boss, an elite or a chief; the boss level of a chief is set from its HP.
  static void addMob(const std::shared_ptr<Mob>& mob);
  // A character that arrived or whose PK state changed: kept in vCharPK while it is in
  // slaughter mode or has a vendetta on the own character; the own character never. A newly
  // listed one within 300 px on both axes releases a waiting pick-up gate.
  static void updateCharPK(const std::shared_ptr<Char>& c);
  // A character that left the map's character list leaves vCharPK too.
  static void charLeftMap(const std::shared_ptr<Char>& c);

  // --- The skill paints of the own attack ---

  // The hand-over of an own attack while a task is current: one hit entry per target of the
  // last attack step (monsters, then characters), all with the paint's hit effect, become the
  // own character's; sends no request. No targets, or a paint id without a hit effect, change
  // nothing.
  static void applySkillPaint(const std::shared_ptr<SkillPaint>& paint);
  // The hit entries of the current task's attack: with two or more, the chain lightning in the
  // own character's class colour; then they become the own character's hitPaints.
  static void applySkillPaint(std::vector<std::shared_ptr<EffectPaint>> hits);

  // --- Buff pills and effect tests ---

  // One pill step (when the pill switch is on): of the pill templates 275 to 278 in order, the
  // first whose effect is not on and which the bag holds is used, then a 200 ms pause.
  static void autoUseDan();
  // Whether the own character carries an effect of the item template's icon.
  static bool hasEffectFromItem(const ItemTemplate& item);
  // Effects of type 12 (healing, revive) and of type 10 with id 14 (protection); never while
  // the own character's isHuman is clear.
  static bool hasHealingEffect();
  static bool hasReviveEffect();
  static bool hasProtectEffect();
  // Whether the own character carries the buff skill's effect (template 58: any of type 7)
  // with 2 s or more left.
  static bool buffStillOn(const Char& me, const SkillTemplate& t);

  // --- Party tests ---

  // The task works in a party group and the own character leads the party (first row) or not.
  bool isLeaderInParty() const;
  bool isMemberInParty() const;
  // The current map is one of the side maps.
  static bool isSideMap();

  // --- Danger tests and the monster focus ---

  // Whether the attack flags allow the boss level (negative flags: every level).
  static bool isCheckBossLevel(int levelBoss, int flags);
  // Whether a special monster the task is not hunting stands near (x, y); gone and ordinary
  // entries leave vMob on the way.
  bool isDangerousBossNearby(int flags, int x, int y);
  // Whether a flagged character stands within 300 px of (x, y) on both axes (the dodge-PK
  // switch on, never for the evil-beast task).
  static bool isNePK(const Auto* task, int x, int y);
  // The own attack's half reach: the selected skill's (none: 0), or the overrides, and the
  // height classes 0, 1, 3 and 5 reach further up.
  struct Reach {
    int64_t dx = 0, dy = 0, extra = 0;
  };
  static Reach ownReach();
  // The nearest live monster of the map inside the selected skill's attack window at (x, y).
  static std::shared_ptr<Mob> findMobAt(int x, int y);
  // Teleports next to the monster's spawn point and focuses it; a failed teleport clears the
  // focus.
  void focusMob(const std::shared_ptr<Mob>& m);

  // --- Travel ---

  // The way to change zone here: the zone NPC (template 13, absent in status 15), teleported to
  // when 23 px or more away on either axis (then a 1 ms pause when pauseAfterTeleport), gives
  // -1; without it, on maps 99, 103 and 134 to 137, the bag index of a zone item (37, else 35).
  // None when the zone cannot be changed.
  static std::optional<int> locateZoneNpc(bool pauseAfterTeleport);
  // Asks for the zone (nothing for the current one, one below 0 or where the zone cannot be
  // changed); does not wait for the map.
  static void handleChangeZone(int zone);
  // Chooses the next zone itself, counting from `zone` (-1: none), asks for it and waits for the
  // map; only the group's leader does. With fewer than two zones the current one becomes the
  // task's and the zone list is asked for again no sooner than 2,000 ms later.
  void handleAutoChangeZone(int zone);

  // --- Instance fields: zero, false or none when made ---
  std::shared_ptr<Auto> auto_;  // the task that was current when this one started
  // Readers of their own over the payload of the last message received while this task was
  // current; dataInputStream reads through arrayInputStream.
  std::shared_ptr<ByteReader> arrayInputStream;
  std::shared_ptr<ByteReader> dataInputStream;
  int64_t yen = 0, cExp = 0;               // the own yen and experience at arming
  int64_t autoStartTime = 0;               // wall clock at arming, ms
  int64_t lastAttackTime = 0;              // the last attack step
  int64_t lastSkillTime = 0;               // the player-kill task's stamp
  int64_t pkScanTime = 0, pkStepTime = 0;  // the PK step's item use and teleport; kept by arming
  int64_t charFocusTime = 0;         // the attack step's last re-focus on a character out of reach
  int mapID = 0, zoneID = 0;         // home map and zone; -1 none
  int cx = 0, cy = 0;                // the task's spot; -1, -1 none
  int lastCharX = 0, lastCharY = 0;  // the spot before the last focus
  int8_t typeCmd = 0;                // command of the last message received while current
  bool isLeader = false;             // works as one member of a party group
  bool isInCave = false;             // any zone of the home map counts as home
  bool pkTurnedOn = false;           // the attack step switched the own PK mode on
  int64_t pkRequestTime = -1'000'000;  // the attack step's last request for PK type 3
};

}  // namespace qel
