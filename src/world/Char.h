#pragma once
// A character of the slot's world: the player's own (Char::gI) or another player; a non-player
// character is one too (Npc). The record is read and written field by field by the handlers,
// the per-frame update, the painters and the auto-play layer, always with the slot lock held, so
// a move or a sort is seen whole or not at all.
//
// Item containers are arrays of Item references sized by the server or by the record; an empty
// slot is null and the item in slot i has indexUI i. An empty array stands for one not received
// yet. Class-level fields of the game's character class live in CharState, one set per slot.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/MyVector.h"
#include "platform/mHashtable.h"
#include "world/MainObject.h"
#include "world/MovePoint.h"

namespace qel {

class AnimationPetAttack;
class Arrow;
class ByteReader;
class ByteWriter;
class Char;
struct GameCanvasState;
struct TileMapState;
class ChatPopup;
class Clan;
class DataSkillEff;
class Domsang;
class Effect;
class EffectCharPaint;
class EffectPaint;
class Item;
class ItemMap;
class Message;
class Mob;
class mGraphics;
class mFont;
class NClass;
class Npc;
class Part;
class Party;
class Skill;
class SkillPaint;
class SkillTableSwap;
class SkillTemplate;
class Task;
class TaskDanhVong;
class TaskOrder;

using ItemArray = std::vector<std::shared_ptr<Item>>;
// A candidate of the focus by key. The alternative held is its kind (0 monster, 1 non-player
// character, 2 character, 3 ground item), so a non-player character is always taken as one and
// never as the character it also is.
using FocusEntry = std::variant<std::shared_ptr<Mob>, std::shared_ptr<Npc>, std::shared_ptr<Char>,
                                std::shared_ptr<ItemMap>>;
// Frame rows of a new-type mount: stand, run, jump, fall, dead, parked.
using MountFrames = std::vector<std::vector<int>>;

// The class-level state of the characters, one per slot (Char::st()).
struct CharState {
  // The class start-up, once per slot when the state is first made: the shared values below,
  // then the auto-play settings record (loadAutoSettings).
  CharState();

  std::shared_ptr<Char> myChar;  // the own character; none until Char::gI makes it
  std::shared_ptr<Clan> clan;    // the own clan record
  bool ischangingMap = false;    // the own character is entering another map
  bool isLockKey = false;        // key input of the own character is locked
  int pointPB = 0;               // cave accumulation points
  int pointChienTruong = 0;      // battlefield accumulation points

  // Auto-play settings, the three set first by the start-up (Char_startup.cpp): the HP and MP
  // percentages below which a potion is drunk, and the level of the food eaten.
  int aHpValue = 20, aMpValue = 20, aFoodValue = 70;

  // Shared values of the start-up.
  bool isSendMove = true;  // report the own position on the next update
  // The monsters' bob by their step counter (0 to 11): never down, at most 2 pixels up.
  std::array<int8_t, 12> locate{0, 0, 0, -1, -1, -1, -2, -2, -2, -1, -1, -1};
  int16_t slideReportDelay = 250;  // ms after the last move before a water slide's fall is reported
  // The part effect cache: a costume's effect by the decimal text of its id (getPartEffect).
  mHashtable<std::string, std::shared_ptr<DataSkillEff>> partEffectCache;
  // The head-top name fonts (tahoma_7_white, tahoma_7_blue1, tahoma_7b_purple,
  // tahoma_7b_yellow), looked up at each use so that they follow a rebuild of the fonts.
  std::array<mFont& (*)(), 4> nameFonts{};

  // The other auto-play settings, all held by the main auto-play settings record but
  // isManualFocus. A switch's comment starts with the caption of its row in the auto-play
  // settings panel (autoOptionLabels); "unread": kept and shown, but nothing acts on it.
  bool isAHP = false;         // "Dùng HP khi còn dưới: ": drink HP potions below aHpValue %
  bool isAMP = false;         // "Dùng MP khi còn dưới:": drink MP potions below aMpValue %
  bool isAFood = false;       // "Dùng thức ăn cấp: ": eat the food of level aFoodValue
  bool isABuff = true;        // "Dùng chiêu hổ trợ": use the support skills
  bool isAKhienMana = false;  // "Dùng khiên mana": use the mana shield
  bool isADotQuai = false;    // "Dùng đốt quái & ẩn thân": use the burn and hide skills
  bool isADungPT = true;      // "Dùng phân thân": use the clone skills
  bool isAPickYen = true;     // "Nhặt yên": pick up coins
  bool isAPickYHM = true;     // "Nhặt HP, MP": pick up HP and MP potions
  int aHpMpValue = 30;        // the lowest potion level picked up (the row's "LV: ")
  bool isAPickYHMS = false;   // "Nhặt N.Liệu(Đá)": pick up materials, the stones
  int aDaValue = 3;           // the lowest stone level picked up (the row's "LV: ")
  bool isALuyenDa = false;    // "Luyện đá Max": combine the stones
  int aLuyenDaValue = 5;      // the level the stones are combined up to (the row's "LV: ")
  bool isAPickTB = false;     // "Nhặt Trang Bị": pick up equipment
  bool isAPickTBLa = false;   // "Nhặt Trang Bị Lạ": pick up unusual equipment (unread)
  int aTBValue = 30;          // the equipment row's "LV: " (unread)
  bool isAPickVPNV = false;   // "Nhặt VP Nhiệm Vụ": pick up quest items
  bool isAPickVPSK = true;    // "Nhặt VP Sự Kiện": pick up event items
  bool isAPickAll = false;    // "Nhặt All": pick up every item
  bool isAPickSVC = false;    // "Nhặt SVC": pick up the martial-arts books ("Sách võ công")
  bool isANoPick = false;     // "Không nhặt gì cả": pick up nothing
  bool isALuyenTTT = false;   // "Auto TTT": fuse the essences of template 455, nine at a time
  bool isALuyenTTC = false;   // "AutoTTC": fuse the essences of template 456, nine at a time
  bool isAReMap = true;       // "ReMap": once dead, revive and go back to the task's map
  bool isATsMapTrong = true;  // "Tàn sát map trống": the massacre chooses its zone itself
  bool isAMuaFood = false;    // "Auto Mua Thức Ăn": buy food
  bool isANoMP = true;        // "TS khi hết MP": out of mana, leave by handleTuSat
  bool isAReConnect = true;   // "Auto Reconnect": reconnect by itself while a task runs
  bool isAChuyenMapHetQuai = true;  // "Chuyển Map Hết Boss": next zone when no target is left
  bool isASanTaTl = true;           // "Săn TATL": hunt elite and leader monsters
  bool isADanhQuai = true;          // "Đánh Quái Thường": attack ordinary monsters
  bool isADanhTA = true;            // "Đánh Tinh Anh": attack elite monsters
  bool isADanhTL = true;            // "Đánh Thủ Lĩnh": attack leader monsters
  bool isACongTN = false;           // "Cộng tiềm năng": spend the potential points
  bool isACongKN = false;           // "Cộng kĩ năng": spend the skill points
  bool isADanhNhom = true;          // "Đánh theo nhóm": fight as a party
  bool isANePk = false;             // "Né PK": keep away from player killers
  bool isAutoSkillDB = false;  // "Auto Dùng Kỹ Năng Đặc Biệt": use the special skill (unread)
  bool isUseCL = false;        // "Auto Dùng Cổ Lệnh": travel uses a travel token
  bool isBuyCL = false;  // "Auto Mua Cổ Lệnh": travel buys a token when none is in the bag
  bool isManualFocus = false;  // the focus was picked by key
  // The player-kill task takes bar skills of the top level only (else any but 109 to 117);
  // the switch panel's last line, stored at the end of the record.
  bool preferTopSkill = false;

  // The revival of one character by the own healer (class 6), not stored: the player menu's
  // "Tự Hồi Sinh" switch, the one-shot request set when that character falls, and its id.
  bool isAResuscitate = false;
  bool isAFocusDie = false;
  int aCID = 0;
  // The revival's "too far" notice was posted for the character aCID named then; it is posted
  // again once that character was in reach or revived, or aCID changed.
  bool reviveFarNoticed = false;
  int reviveFarCID = 0;

  // Reads the record "W9MaxSetting" after printing "Load Auto"; without one the defaults stand.
  // A short or damaged record ends the load there, the values read so far kept. Makes the
  // auto-play hub's state first, whose lists and frame delay it fills.
  void loadAutoSettings();
  // The record's fields in order. Prints "lent: " and "lentDel: " with the two list counts.
  // Throws GameError where the data ends or a list count is more than the bytes left can hold
  // (nothing of that list read); a frame delay outside 0 to 1,000 ms is not taken. A record that
  // ends before the last field, the top-skill switch (written before it was), reads it off.
  void readAutoSettings(ByteReader& r);
  // Writes the record "W9MaxSetting" whole, in the order readAutoSettings reads it; a failed
  // write is printed. (The game calls it Char.cloneChar, a name Char's own field takes here.)
  void saveAutoSettings();
  void writeAutoSettings(ByteWriter& w) const;
};

// A character: the own one, another player or, as Npc, a non-player character.
class Char : public MainObject, public std::enable_shared_from_this<Char> {
 public:
  // A character in state 6 at (24, 24), facing right, 22 x 32 pixels.
  Char();
  ~Char() override = default;

  // The slot's own character, made on first use (me, cmtoChar, timelastSendmove := now); never
  // none.
  static Char& gI();
  static std::shared_ptr<Char> gIPtr();
  static CharState& st();

  // The character frame table: for frame f (0 to 29) and part slot s (0 head, 1 leg, 2 body,
  // 3 weapon) the image index in the part's set, the x offset and the height above the feet.
  using FrameTable = std::array<std::array<std::array<int, 3>, 4>, 30>;
  static const FrameTable CharInfo;

  // --- The per-frame update and the movement states (Char_frame.cpp, Char_air.cpp) ---

  // One frame of the character, on the window thread: appearance, pets and trails, health
  // effects, the own character's reports and upkeep or another's move points, the movement
  // state machine on statusMe, and the closing steps (frameStep with the slot's states).
  void pxw();
  // The slot's states that the steps of one frame read, each looked up once: the canvas by
  // pxw, the tile map where a step first needs it (Char_motion.h).
  class FrameStates {
   public:
    explicit FrameStates(const GameCanvasState& canvas) : canvas(canvas) {}
    TileMapState& map() const;

    const GameCanvasState& canvas;

   private:
    mutable TileMapState* map_ = nullptr;
  };
  // pxw with the slot's states at hand (a walk over the map's characters looks them up once).
  virtual void frameStep(const FrameStates& at);
  // One frame of jumping (3), falling (4), free fall (11), the water slide (10), dying (5),
  // drifting (12) and the rising jump toward a move point (9).
  void jumpStep();
  void fallStep();
  void freeFallStep();
  void waterSlideStep();
  void dyingStep();
  void driftStep();
  void riseStep();
  // Starts dying: the body will come to rest at (x, y).
  void startDying(int x, int y);
  // Appends a position the server reported for this character as a move point (walk, rise,
  // drop, stay, or move in deep water) and makes it idle.
  void addMovePoint(int x, int y);
  // Whether (cx, cy) lies inside an exit of the current map.
  bool isInExit() const;
  // Sets another character that hangs in the air or is stuck in the falling pose down toward
  // the floor, its move points dropped; the own character is left alone.
  void dropStuckToFloor(const FrameStates& at);

  // --- Appearance steps (Char_looks.cpp) ---

  // The costume horse: the rider's offsets and body frame from the horse animation.
  void stepCostumeHorse();
  // The new-type mount's row, frame and phase.
  void stepNewMount();
  // The index into the costume horse's per-frame tables for the horse frame shown now; stores
  // the pose's sequence in ActionHorse. 0 while the horse animation is missing or not loaded.
  int horseFrameIndex();

  // --- Teleport (Char_teleport.cpp) ---
  // Reports go through Service; -1 keeps the own current coordinate.

  // Moves the own character to (x, y) by position reports every 50 pixels, each at the stand
  // point of its column, then the target; false when it is already there or the target lies
  // outside the map (nothing is sent). From the 51st step on each report is followed by a
  // 200 ms pause: on the window thread the call sends 50 steps, hands the rest to the slot's
  // teleport runner and answers at once; elsewhere it pauses with the slot lock released. A
  // new teleport stops a running one where its last report put the character.
  static bool teleportTo(int x, int y);
  // Teleports onto a ground cell near (x, y); false when none is found.
  static bool teleportToGround(int x, int y);
  // Reports the staircase of a map exit from the own position to (x, y) and places the own
  // character there.
  static void teleportByStaircase(int x, int y);

  // --- Hits, speed and small queries (Char_hit.cpp) ---

  // Shows a hit: hit points and mana lowered (another character takes the server's cHpNew), a
  // hit alone never ends a living character, the flying text, the hit pose and the effect.
  void showHit(int dmg, int dmgMp, bool withEffect, int effectId);
  // The movement speed: the console's override, else cspeed, 2 more on the wolf or motorbike.
  int moveSpeed() const;
  // Keeps the focus of one kind (0 monster, 1 non-player, 2 character, 3 ground item) and
  // clears the others; any other kind changes nothing.
  void keepFocusKind(int kind);
  // The colour of the character's class (grey without a class).
  int classColor() const;
  // The element group of the character's class: 1, 2, 3, or 0 (also without a class).
  int elementGroup() const;
  // Whether the current map is a school or a village, the maps without fights.
  static bool isNoFightMap();

  // --- Skills (Char_skill.cpp) ---

  // The first learnt skill of vSkill whose template is that very object; none when there is
  // none (or for no template).
  std::shared_ptr<Skill> getSkill(const std::shared_ptr<SkillTemplate>& t) const;
  // Reads a 16-bit skill template id and makes the first level of that template the disguise
  // skill (none for -1 or an id no class lists), also in on-screen skill slot 5. A failure is
  // printed and leaves what was stored before it.
  void loadSkillCaiTrang(Message& msg);
  // The class and the skills the character keeps (learnt, fighting, selected, remembered,
  // disguise) taken over by the new table's: each the skill of its template and level there, or
  // none (a learnt one without leaves its lists).
  void takeOverSkills(const SkillTableSwap& swap);

  // --- Attack permission, skill start, timing and execution (Char_attack.cpp) ---

  // Whether the own character (Char::gI, whatever the receiver) may aim its current skill at c:
  // the skill's kind, the faction and free-for-all PK types, the own party, the safe maps, duels
  // and declared kills. False for none.
  bool canAttack(const std::shared_ptr<Char>& c) const;
  // Starts the skill animation sp (sType 0 its standing form, else its flying form). On the own
  // character a running cool-down refuses the use (only paintCanNotUseSkill is set); an accepted
  // use stamps the skill and spends its mana (never below 0). Nothing on the own character
  // without a current skill.
  void castSkill(const std::shared_ptr<SkillPaint>& sp, int sType);
  // Starts the skill animation sp as it is: no cool-down test, no stamp, no mana (the auto-play
  // attack marks its skill used itself). byTask: an auto-play task started it and has sent its
  // attack already, so its strike sends none, even when the task has ended before it.
  void startSkillAnimation(const std::shared_ptr<SkillPaint>& sp, int sType, bool byTask);
  // After a skill use of the own character, at most once per 501 ms: puts the remembered
  // ordinary skill back after another kind was used (or always, with revertSkillAfterUse),
  // telling the server, or remembers the current skill as the ordinary one.
  void saveLoadPreviousSkill();
  // One step of the attack animation: the strike (or the own self-buff request) at two thirds
  // of the frames, the end when the frames run out or the focused monster is gone.
  void stepAttack();
  // Whether the current skill's animation takes two steps per frame (templates 73 and 77).
  bool attacksTwice() const;
  // The moment a skill hits. The own character gathers its targets around the focused
  // character or monster, paints the hit and sends the attack request (a current auto-play task
  // gets the paint instead); another character paints the targets the server reported. A
  // failure is printed and ends the hit where it arose.
  void setAttack();

  // --- Automatic potions, food, buffs and revival (Char_autouse.cpp) ---

  // The own character's automatic HP potion, food, buff, MP potion and revival, in this order.
  void autoUse();

  // --- Focus by key and automatic target choice (Char_focus.cpp) ---

  // The player's change of target: the next candidate on screen after the current target (the
  // first after the last), in the order of kinds of the map; nothing on screen clears every
  // target.
  void focusNext();
  // The own character's automatic target choice, every second frame: a target still valid is
  // kept, else the nearest candidate of each kind competes.
  void autoFocus();

  // --- Updates and lookups (Char_update.cpp) ---

  // Equips the bag item at index once the server accepted it: worn types 0 to 15 change places
  // with the body slot of their type and refresh the base parts; mount types 29 to 33 with the
  // mount slot of type - 29; any other type changes nothing. Checks before it writes: a bad
  // index, an empty slot, a missing template or array throws GameError with nothing changed.
  void equipBagItem(int bagIndex);
  // Reads speed (signed byte), maximum hit points and mana (32-bit). A message ending early is
  // printed with the line "Char.readParam()"; the values read stay.
  void readParam(Message& msg);
  // The same read as readParam.
  void readSpeedHpMp(Message& msg) { readParam(msg); }
  // Sets the ten extra part ids from ids[0..9]; ids[5] of 3001 or more selects the special form
  // ids[5] - 3000 instead of a part. Fewer than ten ids throw GameError, nothing changed.
  void setExtraParts(const std::vector<int16_t>& ids);
  // Revives in place: full hit points and mana, standing, the revive effect (template 20) and the
  // in-game screen's centre key cleared.
  void reviveInPlace();
  // The own task step is done: the task-finished effect, no main task, the task items (types 23,
  // 24, 25) out of the bag, the non-player characters' task marks cleared.
  static void finishTaskStep();
  // The frame table of the new-type mount in mount slot 4 (none when the table has no entry).
  void loadNewMountFrames();
  // Whether the character is painted in the view: not hidden (15) nor invisible, within the
  // camera's width and between cmy + 10 and cmy + gH, bounds included.
  bool isShownInView() const;
  // The index of the character of that id in the map's character list, -1 when none.
  static int getIndexChar(int charId);

  // --- Inventory queries over the own character's bag and box (Char_items.cpp) ---
  // Every one answers as for an empty bag before the bag exists.

  static int countBagNull();
  static int countEmptyBagSlots() { return countBagNull(); }
  static int countEmptyBoxSlots();
  // Stack sizes of a stackable template, slots of any other.
  static int countItemQuantity(int templateId);
  static int getItemQuantity(int templateId) { return countItemQuantity(templateId); }
  static std::shared_ptr<Item> findItemById(int templateId);
  static std::shared_ptr<Item> findItemInBag(int templateId) { return findItemById(templateId); }
  static int findItemIndexById(int templateId);
  static bool hasItem(int templateId);
  // The same test as hasItem.
  static bool hasItemInBag(int templateId) { return hasItem(templateId); }
  // The first unlocked item of the template.
  static std::shared_ptr<Item> findUnlockedItem(int templateId);
  // Every item of the template, the bag's own objects, in slot order.
  static MyVector<std::shared_ptr<Item>> getListItemByID(int templateId);
  // The upClothe entries of the bag's type-26 items of template id 0 to 4 (0 for a missing one).
  static int countStonePoints();

  // --- Item moves ordered by the server (Char_moves.cpp) ---
  // Each reads its whole message and checks arrays, slots and the source item before its first
  // write: a fault changes nothing and is printed (with its line for 15, 16 and 17). The window
  // refreshes are posted to the slot's window thread.

  void itemBodyToBag(Message& msg);      // 15: body to bag
  void itemBoxToBag(Message& msg);       // 16: box to bag
  void itemBagToBox(Message& msg);       // 17: bag to box
  void itemMountToBag(Message& msg);     // 108: mount to bag
  void itemMenhCachToBag(Message& msg);  // 120: destiny slot to bag

  // --- Stone training, potions and sorts (Char_moves.cpp) ---

  // The stone-training result (19: isCoin true, money xu; 20: yen then xu): the new stone in the
  // window, the money, the upgrade effect and the notice. A stone whose template is missing is
  // kept out of the window, its money still applied.
  void readStoneTrainingResult(Message& msg, bool isCoin);
  // Uses the first bag item of the type whose level the character has reached; true when the
  // request was sent.
  bool useBagItemOfType(int type);
  // Merges the stacks of the bag (box) and moves every item to the front, in order.
  void bagSort();
  void boxSort();

  // --- Active options and mount tests (Char_options.cpp) ---

  // Sets the active flags of the item's options for a set group count n.
  static void setActiveOptions(const std::shared_ptr<Item>& item, int n);
  // Refreshes the active flags of every worn item.
  void refreshActiveOptions();
  bool isHaveWolf() const;
  bool isHaveMoto() const;
  bool isHaveNewMount() const;
  // The element group of the character's class; GameError without a class.
  int getSys() const;

  // --- Party and tasks (Char_social.cpp) ---

  // Whether a row of the own party has this character's id.
  bool Party() const;
  // The own character's order task of that id, or none.
  static std::shared_ptr<TaskOrder> findTaskOrder(int taskId);

  // --- Part effects and mounted pictures (Char_parts.cpp) ---

  // The part effect of a costume id from the slot's cache, made on a miss with the mount flag
  // of that first look-up; none for -1. Every hit stamps timeRemove with the clock. Entries are
  // shared: one dropped by the purge stays usable to whoever holds it.
  static std::shared_ptr<DataSkillEff> getPartEffect(int id, bool isMountEffect) {
    return id == -1 ? nullptr : cachedPartEffect(id, isMountEffect);
  }
  // getPartEffect of an id other than -1.
  static std::shared_ptr<DataSkillEff> cachedPartEffect(int id, bool isMountEffect);
  // Drops the cache entries not looked up for 201 whole seconds or more.
  static void purgePartEffectCache();
  // The in-game screen's per-frame step of the cache: the purge on ticks that are multiples of
  // 200 (two frames in a row where the canvas's tick wraps to 0).
  static void updatePartEffectCache();
  // The head (mountedHeadImage) and body (mountedBodyImage) picture of a mounted character, setting
  // headMountDx/Dy (bodyMountDx/Dy) to the offsets on the mount in slot 4: the server's part-info
  // values for the mode (jumping, wheelie, riding) when it has an entry for the part and that
  // mount, else the built-in table. Throws GameError without a mount, for a part id outside the
  // part table, or a server entry on a part with fewer than mountedPartFrame + 1 pictures.
  int mountedHeadImage();
  int mountedBodyImage();

  // --- The paint ---

  // Whether the feet lie in the camera: cmx <= cx <= cmx + gW and cmy <= cy <= cmy + gH + 30.
  bool isInCamera() const;
  // Off camera: a running skill pose ends at once, its travelling and one-shot effects gone.
  void endPoseOffCamera();
  // A slot that is not shown: the own pose steps on without drawing (the update strikes at its
  // hit step), other poses end as off camera; the pet attacks are dropped.
  void hiddenFrame();

  // Head-top block (Char_headtop.cpp): name or auto caption, escort caption, clan line, status
  // icon, built up from the head; leaves its height in headTopHeight.
  void paintHeadTop(mGraphics& g);
  // The 26 x 4 health bar with its top-left corner at (x, y).
  void paintHpBar(mGraphics& g, int x, int y);
  // The name in yellow above the head, when in the camera.
  void paintPartyName(mGraphics& g);

  // Body (Char_body.cpp): costumes, mount, parts, coat, clan effect, status pictures. Any
  // failure of a lookup ends it for the frame, what was drawn staying.
  void tryPaintBody(mGraphics& g);
  static std::shared_ptr<Part> getDefaultHead(int gender);
  // The coat's four frames (a, b, c, b), or none.
  std::optional<std::array<int, 4>> getClassCoat() const;
  // The glove's five clan effect frames, or none.
  std::optional<std::array<int, 5>> gloveClanFrames() const;
  void paintClanEffect(mGraphics& g, int x, int y) const;
  void paintClanEffect2(mGraphics& g, int x, int y) const;
  // The glove's clan effect at (x, y) while running, one frame of the tick's rhythm.
  void paintRunningClanEffect(mGraphics& g, int x, int y) const;
  // The new-type mount's picture at the feet.
  void paintNewMount(mGraphics& g) const;

  // Part painters, frame pickers and mount offsets (Char_partpaint.cpp).
  void paintWeaponBack(mGraphics& g, int x, int y, int k, const std::shared_ptr<DataSkillEff>& e);
  // The weapon costume e's front layer, placed as paintWeaponBack places it.
  void paintWeaponFront(mGraphics& g, int x, int y, int k, const std::shared_ptr<DataSkillEff>& e);
  // The cape costume's back layer at the place of the mount ridden; nothing on an unknown mount.
  void paintCapeBack(mGraphics& g);
  // The cape costume's front layer, placed as paintCapeBack places it.
  void paintCapeFront(mGraphics& g);
  // Both layers of the body costume at (x, y); k times cf is the standing bob.
  void paintBodyCostume(mGraphics& g, int x, int y, int k);
  // Both layers of the hair costume at (x, y); k times cf is the standing bob.
  void paintHairCostume(mGraphics& g, int x, int y, int k);
  // Both layers of the mask costume at (x, y) (nothing without one); k times cf is the standing
  // bob.
  void paintMaskCostume(mGraphics& g, int x, int y, int k);
  // The rider on a new-type mount: weapon, coat, mount picture, body, head and mask.
  void paintNewMountRider(mGraphics& g, const Part* weapon, const Part& head,
                          const std::optional<std::array<int, 4>>& coatFrames);
  // The transformation costume's frame in transformSet: cf, or the run step while riding.
  int transformFrame() const;
  // The leg costume's frame in legCostumeSet: cf, or the run step while riding.
  int legCostumeFrame() const;
  // The mask costume's frame in maskSet: cf, or the run step while riding.
  int maskFrame() const;
  // The weapon costume's frame in weaponCostumeSet: cf, or the run step while riding.
  int weaponCostumeFrame() const;
  // The body costume's frame in bodyCostumeSet: cf, or the run step while riding.
  int bodyCostumeFrame() const;
  // The hair costume's frame in hairCostumeSet: cf, or the run step while riding.
  int hairCostumeFrame() const;
  // The cape costume's frame in capeSet: cf, or the run step while riding.
  int capeFrame() const;
  // The exhaust flame pictures of motorbike 485 from grade 3, or none.
  std::optional<std::array<int, 3>> motoFlameFrames() const;
  // The costumes' x shift on the wolf, motorbike or new-type mount ridden (toward the back).
  int costumeMountDx() const;
  // How many pixels the costumes are lifted on the motorbike or new-type mount ridden.
  int costumeMountLift() const;
  // Pixels the body sits above the feet: the costume horse's rider offset, 12 on another mount,
  // else 0.
  int seatHeight();
  // The leg's picture whose height places the body on a mount: the server's jump entry, else built
  // in.
  int mountedLegImage() const;

  // Still previews of the costumes in the equipment and mount windows (Char_preview.cpp): frame
  // f of the set that each advances on its own rhythm.
  void paintBodyUI(mGraphics& g, int x, int y, int f);
  void paintHeadUI(mGraphics& g, int x, int y, int f);
  void paintLegUI(mGraphics& g, int x, int y, int f);
  void paintMatNaUI(mGraphics& g, int x, int y, int f);
  void paintPPUIBot(mGraphics& g, int x, int y, int f);
  void paintPPUITop(mGraphics& g, int x, int y, int f);
  void paintWeaponUIBot(mGraphics& g, int x, int y, int f);
  void paintWeaponUITop(mGraphics& g, int x, int y, int f);
  void paintHorseUI(mGraphics& g, int x, int y);

  // --- Read by the per-frame update of every character, kept together (a map holds thousands
  // of characters, most of them out of view) ---

  // The pet attacks on top, first: the paint of every character reads its count beside cx and cy.
  MyVector<std::shared_ptr<AnimationPetAttack>> effectAttack;
  // Position, size and motion (map pixels; cy is the feet).
  int cx = 24, cy = 24;
  int charID = 0;
  // Protected: never a focus, target or attack target; set by the character info record.
  bool untargetable = false;
  bool isInvisible = false;
  std::shared_ptr<SkillPaint> skillPaint;
  bool skillPaintByTask = false;  // skillPaint was started by an auto-play task
  int cvx = 0, cvy = 0;
  int cdir = 1;
  int statusMe = 6;
  int cp1 = 0, cp2 = 0, cp3 = 0;
  int cf = 0;
  int tick = 0;
  int cw = 22, ch = 32, chw = 11, chh = 16;
  int lcx = 0, lcy = 0;
  int cX0 = 0, cY0 = 0;
  int cxMoveLast = 0, cyMoveLast = 0;
  int16_t wdx = 0, wdy = 0;
  std::optional<std::array<int16_t, 3>> moveFast;  // {flag, x, y}
  // Frames another character was seen stuck in the air (dropStuckToFloor).
  int stuckFrames = 0;
  bool me = false;
  bool cmtoChar = false;
  bool stunnedThisFrame = false;
  int8_t blinkCountdown = 0;
  int8_t attackPoseTimer = 0;
  bool isMoto = false, isWolf = false, isMotoBehind = false, isBocdau = false, isNewMount = false;
  int timeBocdau = 0;
  int tickEffWolf = 0;
  int vitaWolf = 0;
  int dxnewhorse = 0, dynewhhorse = 0;
  // Health and mana.
  int cHP = 0, cMaxHP = 0;
  int cMP = 0, cMaxMP = 0;
  int eff5BuffHp = 0, eff5BuffMp = 0;
  int count = 0;
  // Part ids of the appearance, and the frame counters of the worn parts.
  int16_t ID_HAIR = -1;
  int16_t ID_Body = -1;
  int16_t ID_LEG = -1;
  int16_t ID_WEA_PONE = -1;
  int16_t ID_PP = -1;
  // Sixth part id: a part animation drawn unmirrored at seatHeight; 3001 and up select specialForm
  // instead (-1 then).
  int16_t ID_FORM_ANIM = -1;
  int16_t ID_HORSE = -1;
  int16_t ID_BODY_ANIM = -1;  // eighth part id: a part animation drawn mirrored at seatHeight
  int16_t ID_MAT_NA = -1;
  int16_t ID_Bien_Hinh = -1;
  int16_t ID_SUSANO = -1;
  int fMatNa = 0, fBienhinh = 0, fWeapone = 0, fLeg = 0, fBody = 0, fHair = 0, fPP = 0;
  MyVector<std::shared_ptr<MovePoint>> vMovePoints;
  std::shared_ptr<MovePoint> currentMovePoint;
  std::shared_ptr<Mob> mobFocus;
  std::shared_ptr<Mob> mobMe, mobVithu;
  std::shared_ptr<Skill> myskill;
  std::shared_ptr<Arrow> arr;
  MyVector<std::shared_ptr<Effect>> vEff;
  MyVector<std::shared_ptr<Domsang>> vDomsang;
  std::shared_ptr<const MountFrames> frameMount;  // none: no frame rows
  ItemArray arrItemBody;                          // slot = template type (0 to 15)
  ItemArray arrItemMounts = ItemArray(5);         // slot = template type - 29; 4 holds the mount

  // Identity, class and tasks.
  std::string cName;
  std::string cClanName;
  int8_t ctypeClan = 0;  // rank in the clan
  int cgender = 0;
  std::shared_ptr<NClass> nClass;
  int clevel = 0;
  int ctaskId = 0;
  std::shared_ptr<Task> taskMaint;
  std::shared_ptr<TaskDanhVong> taskDanhVong;
  int countDanhVong = 0;  // reputation tasks left today
  MyVector<std::shared_ptr<TaskOrder>> taskOrders;
  bool isHuman = false;
  bool isCaptcha = false;  // the server's key-entry check is running
  bool isNhanban = false;

  // Motion of the own character.
  int cspeed = 0;
  int cxSend = 0, cySend = 0;
  // The own character's y where its fall began (the top of its jump); 0 for none.
  int fallStartY = 0;
  // Vertical speed of the rising jump toward a move point (state 9), one more each frame.
  int riseVy = 0;
  // The stronger jump (-10 instead of -8) with a second jump in the air, and the flip frames near
  // the top of a jump; every character has it.
  bool canJumpHigh = true;
  int64_t timeSendmove = 0;
  int64_t timelastSendmove = 0;
  int64_t currMove = 0;
  bool moveReportArmed = false;

  // Experience, money and points.
  int cHpNew = 0;
  int64_t cEXP = 0;
  int64_t cExpR = 0;
  int64_t cExpDown = 0;
  int64_t xu = 0, xuInBox = 0, yen = 0;
  int luong = 0;
  int cdame = 0, cdameDown = 0;
  int pPoint = 0, sPoint = 0;
  std::array<int, 4> potential{};
  int pointUydanh = 0, pointNon = 0, pointVukhi = 0, pointAo = 0, pointLien = 0, pointGangtay = 0,
      pointNhan = 0, pointQuan = 0, pointNgocboi = 0, pointGiay = 0, pointPhu = 0, pointTinhTu = 0,
      countFinishDay = 0, countLoopBoos = 0, limitTiemnangso = 0, limitKynangso = 0,
      limitPhongLoi = 0, limitBangHoa = 0, countPB = 0;

  // Combat values shown by the information panel: resistances, accuracy, critical, melee
  // counter-damage, element advantage and disadvantage.
  int16_t cResFire = 0, cResIce = 0, cResWind = 0, cExactly = 0, cFatal = 0, cReactDame = 0,
          sysUp = 0, sysDown = 0;

  // Inventory.
  ItemArray arrItemBag;                      // sized by the server
  ItemArray arrItemBox;                      // sized by the server
  ItemArray arrItemMenhCach = ItemArray(4);  // destiny slots
  ItemArray arrItemViThu = ItemArray(5);     // pet slots

  // Focus, targets and fighting relations.
  std::shared_ptr<Npc> npcFocus;
  std::shared_ptr<Char> charFocus;
  std::shared_ptr<ItemMap> itemFocus;
  MyVector<FocusEntry> focus;  // candidates of the focus by key
  // Targets the server reported for another character's attack; none once painted.
  std::optional<std::vector<std::shared_ptr<Mob>>> attMobs;
  std::optional<std::vector<std::shared_ptr<Char>>> attChars;
  int8_t cTypePk = 0;
  int8_t cPk = 0;  // belligerence
  int testCharId = -9999, killCharId = -9999;
  int countKill = 0, countKillMax = 0;
  int16_t cMiss = 0;  // dodge value
  // Timed effects that hold the character: no moving, no attacking until their end. A character
  // whose attacks are locked (frozen) shows the mark, picture 290, at its foot; the own one whose
  // moves are locked drops its walk to a point every frame.
  bool isLockMove = false, isLockAttack = false;
  // In-game input: the character stays put and fights (the server also sets and clears it), a
  // tap on the world releases the focused non-player character (on unless something keeps that
  // focus).
  bool standFire = false;
  bool npcFocusRelease = true;

  // Skills and the attack animation.
  MyVector<std::shared_ptr<Skill>> vSkill;
  MyVector<std::shared_ptr<Skill>> vSkillFight;
  std::shared_ptr<Skill> lastNormalSkill;
  std::shared_ptr<Skill> skillCaiTrang;
  // effSkill0: the pose step's first skill effect, at frame indexEffSkill0 and offset (dx0, dy0);
  // effSkill1: the second skill effect, at frame indexEffSkill1 and offset (dx1, dy1); effSkill2:
  // the third skill effect, at frame indexEffSkill2 and offset (dx2, dy2).
  std::shared_ptr<EffectCharPaint> effSkill0, effSkill1, effSkill2;
  // The current attack's hit effects, one per target; an entry is emptied once played.
  std::vector<std::shared_ptr<EffectPaint>> hitPaints;
  int indexSkill = 0, sType = 0, indexEffSkill0 = 0, indexEffSkill1 = 0, indexEffSkill2 = 0,
      dx0 = 0, dx1 = 0, dx2 = 0, dy0 = 0, dy1 = 0, dy2 = 0;
  int64_t lastTimeUseSkill = 0;
  int64_t getLastTimeUseSkill = 0;  // fighting until this time
  // Clock of the last skill-42 use (or wolf dismount); attackRecent lasts 2000 ms from it, or
  // until the server puts the character where the attack took it. While set, the own character
  // neither acts on its focus nor runs or jumps from standing.
  int64_t attackRecentTime = 0;
  bool attackRecent = false;
  // Clock of the last saveLoadPreviousSkill pass, which runs at most once per 501 ms.
  int64_t lastSkillSwapTime = 0;
  bool revertSkillAfterUse = false;

  // Effects, timers and pose counters.
  std::shared_ptr<EffectCharPaint> effTask;
  int indexEffTask = -1;
  // A one-shot effect over the character (49 on a hit, 60 at rest after dying).
  std::shared_ptr<EffectCharPaint> effOneShot;
  // Frame of effOneShot; -1 for none.
  int indexEffOneShot = -1;
  int64_t lastUseHP;  // the clock at construction
  int64_t timeSummon = 0;
  std::shared_ptr<ChatPopup> chatPopup;
  int headTopHeight = 0;            // height of the head-top block at its last paint
  int riderShiftX = 0;              // the rider's body, coat and head shift on a new-type mount
  int rideFrame = 0, rideLift = 0;  // the wolf or horse picture's frame and lift
  int8_t weaponPreviewSet = 0, maskPreviewSet = 0;  // the previews' own set counters
  bool paintFailedLine = false;  // "loi paint charskill" printed, not yet painted again

  // Appearance.
  int16_t head = 0, leg = 0, body = 0, wp = 0;
  int16_t coat = -1, glove = -1;
  int8_t specialForm = 0;
  bool paintName = true;
  // Place in the costume horse's stand sequence (stepCostumeIndex).
  int fho = 0, formAnimFrame = 0, formAnimStep = 0, bodyAnimFrame = 0, bodyAnimStep = 0,
      susanoFrame = 0, susanoStep = 0, horsePreviewSet = 0, horseStandIndex = 0, bodyPreviewSet = 0,
      legPreviewSet = 0, hairPreviewSet = 0, capePreviewSet = 0;
  int headMountDx = 0, headMountDy = 0, bodyMountDx = 0,
      bodyMountDy = 0;          // last mountedHeadImage, mountedBodyImage
  int8_t mountedPartFrame = 2;  // the part picture used with the server's mount offsets
  int EffdefautX = 0, EffdefautY = 0, EffdefautX1 = 0, EffdefautY1 = 0;
  int mountFrame = 0, mountRow = 0, mountPhase = 0;
  std::vector<int> ActionHorse;  // empty: none
  int FramecharRideHorse = 0;
  std::array<int, 4> idWolfW{1715, 1737, 1714, 1738};
  // Index into idWolfW of the wolf form shown; nothing sets it.
  int wolfFormIndex = 0;
  std::array<int16_t, 10> fRun_PP{2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  std::string textMenhCach;
  bool activeMenhCach = false;  // the destiny slots are in use

  // Further fields kept for other subsystems.
  int64_t lastUpdateTime = 0;
  // Outside the view since the in-game screen last asked the server about this character.
  bool isOutOfView = false;
  // cloneChar: the own clone on the map (a non-human character of the own name); none when it left;
  // escortChar: the character escorted by the own one (id -charID); dropped on a map entry.
  std::shared_ptr<void> cloneChar, escortChar;
  int tickCoat = 0, tickEffmoto = 0, tickEffFireW = 0;
  int unusedAnim1 = 0;  // never read or written
  int unusedAnim2 = 0;  // never read or written
  int unusedAnim3 = 0;  // never read or written
  int unusedAnim4 = 0;  // never read or written
  int unusedAnim5 = 0;  // never read or written
  int unusedAnim6 = 0;  // never read or written
  int unusedAnim7 = 0;  // never read or written
  int maskSet = 0;
  int transformSet = 0;
  int weaponCostumeSet = 0;
  int legCostumeSet = 0;
  int bodyCostumeSet = 0;
  int hairCostumeSet = 0;
  int capeSet = 0;
  int horseSet = 0;

  // --- Effects (Char_effects.cpp) ---

  // The character's paint, as far as the effects go: the back layer of the attached effects, the
  // arrow, the front layer.
  virtual void paint(mGraphics& g);
  // Plays the on-top pet attacks of effectAttack from the last to the first, dropping those that
  // end; with layer 0 an animation starting at image 29830 ends the walk.
  void paintEffAttack(mGraphics& g, int layer);

 private:
  // The worn parts wp, body and leg from the items on the body.
  void refreshBaseParts();

  // The body painter's steps (Char_body.cpp, Char_ride.cpp); a failed lookup throws.
  void paintBody(mGraphics& g);
  void paintMotoRide(mGraphics& g, const Part& h, bool anyCostume);
  void paintWolfRide(mGraphics& g, const Part* w, const Part& h, bool anyCostume);
  void paintRider(mGraphics& g, const Part& h, int px, int py, int sx, int bx, int v, int c,
                  int headLift);

  // Attack steps (Char_attack.cpp): the end of the animation, the own character's gathering of
  // targets, the hit paints from monster and character lists, and the lightning chain.
  void endAttack();
  void ownAttack();
  void buildPaints(const std::vector<std::shared_ptr<Mob>>& mobs,
                   const std::vector<std::shared_ptr<Char>>& chars);
  void lightningChain();
  // Automatic hooks (Char_autouse.cpp).
  void autoHp();
  void autoFood();
  void autoBuff();
  void autoMp();
  void autoRevive();
  // Focus by key (Char_focus.cpp): fills focus, answering the 1-based place of the current
  // target (0 when it is not there); the release of the focused non-player character.
  int buildFocus();
  void npcRelease();
  // Steps of the per-frame update (Char_frame.cpp): the state switch, standing, running, the
  // own position report, the own upkeep and another character's move points (each answering
  // true when the frame ends there), the quick move and the closing steps.
  void stateStep(const FrameStates& at);
  void standing(const FrameStates& at);
  void running(const FrameStates& at);
  void reportPosition();
  bool ownUpkeep();
  void idleReport();
  bool followMovePoints(const FrameStates& at);
  bool takeMovePoint();
  void restAtMovePoint();
  void quickMove();
  void tail(const FrameStates& at);
  // The mounts shown after a long rest.
  void reevaluateMounts();
  // Steps of the airborne states (Char_air.cpp).
  void wallPushBack();
  void clampToMovePoint();
  void dustPair() const;
  bool enterExit();
  // Appearance steps (Char_looks.cpp).
  void stepPartAnimations();
  void stepCostumeIndex();
  void stepEquipmentParts();
  void followPets();
  void followBehind(Mob& pet) const;
  void hover(Mob& pet, bool anyState) const;
  void stepBlink();
  void readMountVitality();
  void makeTrails();
  void stepTrails();
  // The timed effects and regeneration at the canvas's pulses.
  void applyHealthEffects(const GameCanvasState& canvas);
  // The mount item in slot 4, or none.
  std::shared_ptr<Item> mountItem() const;
  // Starts effect id of the effect table on this character (nothing when the table lacks it).
  void effectOnMe(int id, int loops);
};

}  // namespace qel
