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

  // Auto-play settings, the three set first by the start-up (Char_startup.cpp).
  int aHpValue = 20, aMpValue = 20, aFoodValue = 70;

  // Shared values of the start-up.
  bool isSendMove = true;  // report the own position on the next update
  // The monsters' bob by their step counter (0 to 11): never down, at most 2 pixels up.
  std::array<int8_t, 12> locate{0, 0, 0, -1, -1, -1, -2, -2, -2, -1, -1, -1};
  int16_t gameHS = 250;  // ms after the last move before a water slide's fall is reported
  // The part effect cache: a costume's effect by the decimal text of its id (Char::gameAA).
  mHashtable<std::string, std::shared_ptr<DataSkillEff>> partEffectCache;
  // The head-top name fonts (tahoma_7_white, tahoma_7_blue1, tahoma_7b_purple,
  // tahoma_7b_yellow), looked up at each use so that they follow a rebuild of the fonts.
  std::array<mFont& (*)(), 4> gameMS{};

  // The other auto-play settings, all held by the main auto-play settings record but
  // isManualFocus.
  bool isAHP = false, isAMP = false, isAFood = false;
  bool isABuff = true, isAKhienMana = false, isADotQuai = false, isADungPT = true;
  bool isAPickYen = true, isAPickYHM = true;
  int aHpMpValue = 30;
  bool isAPickYHMS = false;
  int aDaValue = 3;
  bool isALuyenDa = false;
  int aLuyenDaValue = 5;
  bool isAPickTB = false, isAPickTBLa = false;
  int aTBValue = 30;
  bool isAPickVPNV = false, isAPickVPSK = true, isAPickAll = false, isAPickSVC = false,
       isANoPick = false, isALuyenTTT = false, isALuyenTTC = false, isAReMap = true,
       isATsMapTrong = true, isAMuaFood = false, isANoMP = true, isAReConnect = true,
       isAChuyenMapHetQuai = true, isASanTaTl = true, isADanhQuai = true, isADanhTA = true,
       isADanhTL = true, isACongTN = false, isACongKN = false, isADanhNhom = true, isANePk = false,
       isAutoSkillDB = false;
  bool isUseCL = false;  // travel uses a travel token
  bool isBuyCL = false;  // travel buys a token when none is in the bag
  bool isManualFocus = false;  // the focus was picked by key
  // The player-kill task takes bar skills of the top level only (else any but 109 to 117);
  // the switch panel's last line, stored at the end of the record.
  bool preferTopSkill = false;

  // Further auto-play switches.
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
  // write is printed. (The game calls it Char.fieldAA, a name Char's own field takes here.)
  void saveAutoSettings();
  void writeAutoSettings(ByteWriter& w) const;
};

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
  // state machine on statusMe, and the closing steps.
  virtual void pxw();
  // One frame of jumping (3), falling (4), free fall (11), the water slide (10), dying (5),
  // drifting (12) and the rising jump toward a move point (9).
  void gameBO();
  void gameBP();
  void gameBR();
  void gameBQ();
  void gameBK();
  void gameBL();
  void gameBM();
  // Starts dying: the body will come to rest at (x, y).
  void gameAB(int x, int y);
  // Appends a position the server reported for this character as a move point (walk, rise,
  // drop, stay, or move in deep water) and makes it idle. It hides MainObject::gameAA(kind,
  // state), the attached effects' step, which a character calls qualified.
  void gameAA(int x, int y);
  // Whether (cx, cy) lies inside an exit of the current map.
  bool gameBG() const;
  // Sets another character that hangs in the air or is stuck in the falling pose down toward
  // the floor, its move points dropped; the own character is left alone.
  void gameBI();

  // --- Appearance steps (Char_looks.cpp) ---

  // The costume horse: the rider's offsets and body frame from the horse animation.
  void gameBH();
  // The new-type mount's row, frame and phase.
  void gameCP();
  // Marks the treadable cell under a standing character trodden and clears its neighbours.
  void gameCM();
  // The index into the costume horse's per-frame tables for the horse frame shown now; stores
  // the pose's sequence in ActionHorse. 0 while the horse animation is missing or not loaded.
  int gameBW();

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
  static bool fieldAD(int x, int y);
  // Reports the staircase of a map exit from the own position to (x, y) and places the own
  // character there.
  static void fieldAE(int x, int y);

  // --- Hits, speed and small queries (Char_hit.cpp) ---

  // Shows a hit: hit points and mana lowered (another character takes the server's cHpNew), a
  // hit alone never ends a living character, the flying text, the hit pose and the effect.
  void gameAA(int dmg, int dmgMp, bool withEffect, int effectId);
  // The movement speed: the console's override, else cspeed, 2 more on the wolf or motorbike.
  int gameAB() const;
  // Keeps the focus of one kind (0 monster, 1 non-player, 2 character, 3 ground item) and
  // clears the others; any other kind changes nothing.
  void gameAO(int kind);
  // The colour of the character's class (grey without a class).
  int gameAT() const;
  // The element group of the character's class: 1, 2, 3, or 0 (also without a class).
  int elementGroup() const;
  // Whether the current map is one of the fixed maps without fights.
  static bool gameCO();

  // --- Skills (Char_skill.cpp) ---

  // The first learnt skill of vSkill whose template is that very object; none when there is
  // none (or for no template).
  std::shared_ptr<Skill> getSkill(const std::shared_ptr<SkillTemplate>& t) const;
  // Reads a 16-bit skill template id and makes the first level of that template the disguise
  // skill (none for -1 or an id no class lists), also in on-screen skill slot 5. A failure is
  // printed and leaves what was stored before it.
  void loadSkillCaiTrang(Message& msg);

  // --- Attack permission, skill start, timing and execution (Char_attack.cpp) ---

  // Whether the own character (Char::gI, whatever the receiver) may aim its current skill at c:
  // the skill's kind, the faction and free-for-all PK types, the own party, the safe maps, duels
  // and declared kills. False for none.
  bool gameAB(const std::shared_ptr<Char>& c) const;
  // Starts the skill animation sp (sType 0 its standing form, else its flying form). On the own
  // character a running cool-down refuses the use (only paintCanNotUseSkill is set); an accepted
  // use stamps the skill and spends its mana (never below 0). Nothing on the own character
  // without a current skill.
  void gameAA(const std::shared_ptr<SkillPaint>& sp, int sType);
  // Starts the skill animation sp as it is: no cool-down test, no stamp, no mana (the auto-play
  // attack marks its skill used itself).
  void startSkillAnimation(const std::shared_ptr<SkillPaint>& sp, int sType);
  // After a skill use of the own character, at most once per 501 ms: puts the remembered
  // ordinary skill back after another kind was used (or always, with revertSkillAfterUse),
  // telling the server, or remembers the current skill as the ordinary one.
  void saveLoadPreviousSkill();
  // One step of the attack animation: the strike (or the own self-buff request) at two thirds
  // of the frames, the end when the frames run out or the focused monster is gone.
  void gameBJ();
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
  void gameAU();
  // The own character's automatic target choice, every second frame: a target still valid is
  // kept, else the nearest candidate of each kind competes.
  void gameCL();

  // --- Updates and lookups (Char_update.cpp) ---

  // Equips the bag item at index once the server accepted it: worn types 0 to 15 change places
  // with the body slot of their type and refresh the base parts; mount types 29 to 33 with the
  // mount slot of type - 29; any other type changes nothing. Checks before it writes: a bad
  // index, an empty slot, a missing template or array throws GameError with nothing changed.
  void gameAA(int bagIndex);
  // Reads speed (signed byte), maximum hit points and mana (32-bit). A message ending early is
  // printed with the line "Char.readParam()"; the values read stay.
  void readParam(Message& msg);
  void gameAA(Message& msg) { readParam(msg); }
  // Sets the ten extra part ids from ids[0..9]; ids[5] of 3001 or more selects the special form
  // ids[5] - 3000 instead of a part. Fewer than ten ids throw GameError, nothing changed.
  void gameAA(const std::vector<int16_t>& ids);
  // Revives in place: full hit points and mana, standing, the revive effect (template 20) and the
  // in-game screen's centre key cleared.
  void gameAX();
  // The own task step is done: the task-finished effect, no main task, the task items (types 23,
  // 24, 25) out of the bag, the non-player characters' task marks cleared.
  static void gameAY();
  // The frame table of the new-type mount in mount slot 4 (none when the table has no entry).
  void gameBC();
  // Whether the character is painted in the view: not hidden (15) nor invisible, within the
  // camera's width and between cmy + 10 and cmy + gH, bounds included.
  bool gameAA() const;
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
  static bool fieldAJ(int templateId) { return hasItem(templateId); }
  // The first unlocked item of the template.
  static std::shared_ptr<Item> fieldAG(int templateId);
  // Every item of the template, the bag's own objects, in slot order.
  static MyVector<std::shared_ptr<Item>> getListItemByID(int templateId);
  // The upClothe entries of the bag's type-26 items of template id 0 to 4 (0 for a missing one).
  static int fieldBE();

  // --- Item moves ordered by the server (Char_moves.cpp) ---
  // Each reads its whole message and checks arrays, slots and the source item before its first
  // write: a fault changes nothing and is printed (with its line for 15, 16 and 17). The window
  // refreshes are posted to the slot's window thread.

  void gameAC(Message& msg);             // 15: body to bag
  void gameAE(Message& msg);             // 16: box to bag
  void gameAD(Message& msg);             // 17: bag to box
  void gameAB(Message& msg);             // 108: mount to bag
  void itemMenhCachToBag(Message& msg);  // 120: destiny slot to bag

  // --- Stone training, potions and sorts (Char_moves.cpp) ---

  // The stone-training result (19: isCoin true, money xu; 20: yen then xu): the new stone in the
  // window, the money, the upgrade effect and the notice. A stone whose template is missing is
  // kept out of the window, its money still applied.
  void gameAA(Message& msg, bool isCoin);
  // Uses the first bag item of the type whose level the character has reached; true when the
  // request was sent.
  bool gameAE(int type);
  // Merges the stacks of the bag (box) and moves every item to the front, in order.
  void gameAF();
  void gameAG();

  // --- Active options and mount tests (Char_options.cpp) ---

  // Sets the active flags of the item's options for a set group count n.
  static void gameAA(const std::shared_ptr<Item>& item, int n);
  // Refreshes the active flags of every worn item.
  void gameAW();
  bool isHaveWolf() const;
  bool isHaveMoto() const;
  bool isHaveNewMount() const;
  // The element group of the character's class; GameError without a class.
  int getSys() const;

  // --- Party and tasks (Char_social.cpp) ---

  // Whether a row of the own party has this character's id.
  bool Party() const;
  // The own character's order task of that id, or none.
  static std::shared_ptr<TaskOrder> fieldAM(int taskId);

  // --- Part effects and mounted pictures (Char_parts.cpp) ---

  // The part effect of a costume id from the slot's cache, made on a miss with the mount flag
  // of that first look-up; none for -1. Every hit stamps timeRemove with the clock. Entries are
  // shared: one dropped by the purge stays usable to whoever holds it. (A bool flag, since
  // gameAA(int, int) is the attached effects' update of MainObject.)
  static std::shared_ptr<DataSkillEff> gameAA(int id, bool isMountEffect);
  // Drops the cache entries not looked up for 201 whole seconds or more.
  static void gameAR();
  // The in-game screen's per-frame step of the cache: the purge on ticks that are multiples of
  // 200 (two frames in a row where the canvas's tick wraps to 0).
  static void updatePartEffectCache();
  // The head (gameCJ) and body (gameCI) picture of a mounted character, setting headMountDx/Dy
  // (bodyMountDx/Dy) to the offsets on the mount in slot 4: the server's part-info values for
  // the mode (jumping, wheelie, riding) when it has an entry for the part and that mount, else
  // the built-in table. Throws GameError without a mount, for a part id outside the part table,
  // or a server entry on a part with fewer than mountedPartFrame + 1 pictures.
  int gameCJ();
  int gameCI();

  // --- The paint ---

  // Whether the feet lie in the camera: cmx <= cx <= cmx + gW and cmy <= cy <= cmy + gH + 30.
  bool gameAQ() const;
  // Off camera: a running skill pose ends at once, its travelling and one-shot effects gone.
  void endPoseOffCamera();
  // A slot that is not shown: the own pose steps on without drawing (the update strikes at its
  // hit step), other poses end as off camera; the pet attacks are dropped.
  void hiddenFrame();

  // Head-top block (Char_headtop.cpp): name or auto caption, escort caption, clan line, status
  // icon, built up from the head; leaves its height in headTopHeight.
  void gameAC(mGraphics& g);
  // The 26 x 4 health bar with its top-left corner at (x, y).
  void gameAA(mGraphics& g, int x, int y);
  // The name in yellow above the head, when in the camera.
  void gameAB(mGraphics& g);

  // Body (Char_body.cpp): costumes, mount, parts, coat, clan effect, status pictures. Any
  // failure of a lookup ends it for the frame, what was drawn staying.
  void gameAF(mGraphics& g);
  static std::shared_ptr<Part> getDefaultHead(int gender);
  // The coat's four frames (a, b, c, b), or none.
  std::optional<std::array<int, 4>> getClassCoat() const;
  // The glove's five clan effect frames, or none.
  std::optional<std::array<int, 5>> gameCK() const;
  void paintClanEffect(mGraphics& g, int x, int y) const;
  void paintClanEffect2(mGraphics& g, int x, int y) const;
  void gameAE(mGraphics& g, int x, int y) const;
  // The new-type mount's picture at the feet.
  void gameAG(mGraphics& g) const;

  // Part painters, frame pickers and mount offsets (Char_partpaint.cpp).
  void gameAA(mGraphics& g, int x, int y, int k, const std::shared_ptr<DataSkillEff>& e);
  void gameAB(mGraphics& g, int x, int y, int k, const std::shared_ptr<DataSkillEff>& e);
  void gameAD(mGraphics& g);
  void gameAE(mGraphics& g);
  void gameAK(mGraphics& g, int x, int y, int k);
  void gameAL(mGraphics& g, int x, int y, int k);
  void gameAM(mGraphics& g, int x, int y, int k);
  void gameAA(mGraphics& g, const std::shared_ptr<Part>& weapon, const std::shared_ptr<Part>& head,
              const std::optional<std::array<int, 4>>& coatFrames);
  int gameBX() const;
  int gameBY() const;
  int gameBZ() const;
  int gameCA() const;
  int gameCB() const;
  int gameCC() const;
  int gameCD() const;
  std::optional<std::array<int, 3>> gameBT() const;
  int gameCF() const;
  int gameCE() const;
  int gameCG();
  int gameCH() const;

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

  // Identity, class and tasks.
  int charID = 0;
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
  bool me = false;
  bool cmtoChar = false;
  bool isHuman = false;
  bool isCaptcha = false;  // the server's key-entry check is running
  bool isNhanban = false;

  // Position, size and motion (map pixels; cy is the feet).
  int cx = 24, cy = 24;
  int cvx = 0, cvy = 0;
  int cdir = 1;
  int cspeed = 0;
  int statusMe = 6;
  int cp1 = 0, cp2 = 0, cp3 = 0;
  int cf = 0;
  int tick = 0;
  int cw = 22, ch = 32, chw = 11, chh = 16;
  int lcx = 0, lcy = 0;
  int cX0 = 0, cY0 = 0;
  int cxSend = 0, cySend = 0;
  int cxMoveLast = 0, cyMoveLast = 0;
  int16_t wdx = 0, wdy = 0;
  MyVector<std::shared_ptr<MovePoint>> vMovePoints;
  std::shared_ptr<MovePoint> currentMovePoint;
  std::optional<std::array<int16_t, 3>> moveFast;  // {flag, x, y}
  int gameGS = 0;
  int gameHE = 0;
  int gameHN = 0;
  bool canJumpHigh = true;
  int64_t timeSendmove = 0;
  int64_t timelastSendmove = 0;
  int64_t currMove = 0;
  bool moveReportArmed = false;
  bool walkLocked = false;

  // Health, mana, experience, money and points.
  int cHP = 0, cMaxHP = 0;
  int cHpNew = 0;
  int cMP = 0, cMaxMP = 0;
  int eff5BuffHp = 0, eff5BuffMp = 0;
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
  ItemArray arrItemBody;                     // slot = template type (0 to 15)
  ItemArray arrItemMounts = ItemArray(5);    // slot = template type - 29; 4 holds the mount
  ItemArray arrItemMenhCach = ItemArray(4);  // destiny slots
  ItemArray arrItemViThu = ItemArray(5);     // pet slots

  // Focus, targets and fighting relations.
  std::shared_ptr<Mob> mobFocus;
  std::shared_ptr<Npc> npcFocus;
  std::shared_ptr<Char> charFocus;
  std::shared_ptr<ItemMap> itemFocus;
  MyVector<FocusEntry> focus;  // candidates of the focus by key
  std::shared_ptr<Mob> mobMe, mobVithu;
  // Targets the server reported for another character's attack; none once painted.
  std::optional<std::vector<std::shared_ptr<Mob>>> attMobs;
  std::optional<std::vector<std::shared_ptr<Char>>> attChars;
  int8_t cTypePk = 0;
  int8_t cPk = 0;  // belligerence
  int testCharId = -9999, killCharId = -9999;
  int countKill = 0, countKillMax = 0;
  // Protected: never a focus, target or attack target; set by the character info record.
  bool untargetable = false;
  bool isInvisible = false;
  int16_t cMiss = 0;         // dodge value
  // Timed effects that hold the character: no moving, no attacking until their end.
  bool isLockMove = false, isLockAttack = false;
  // In-game input: the character stays put and fights (the server also sets and clears it), an
  // attack was sent and not yet answered, the stronger jump (-10 instead of -8), a tap on the
  // world releases the focused non-player character (on unless something keeps that focus).
  bool standFire = false, attackPending = false, highJump = true;
  bool npcFocusRelease = true;

  // Skills and the attack animation.
  MyVector<std::shared_ptr<Skill>> vSkill;
  MyVector<std::shared_ptr<Skill>> vSkillFight;
  std::shared_ptr<Skill> myskill;
  std::shared_ptr<Skill> lastNormalSkill;
  std::shared_ptr<Skill> skillCaiTrang;
  std::shared_ptr<SkillPaint> skillPaint;
  std::shared_ptr<Arrow> arr;
  std::shared_ptr<EffectCharPaint> gameKF, gameKG, gameKH;
  std::vector<std::shared_ptr<EffectPaint>> gameKI;
  int indexSkill = 0, sType = 0, gameHW = 0, gameHX = 0, gameHY = 0, dx0 = 0, gameKA = 0,
      gameKB = 0, dy0 = 0, gameKD = 0, gameKE = 0;
  int64_t lastTimeUseSkill = 0;
  int64_t getLastTimeUseSkill = 0;  // fighting until this time
  int64_t gameHC = 0;
  bool attackRecent = false;
  int64_t gameHQ = 0;
  bool revertSkillAfterUse = false;

  // Effects, timers and pose counters.
  MyVector<std::shared_ptr<Effect>> vEff;
  MyVector<std::shared_ptr<Domsang>> vDomsang;
  MyVector<std::shared_ptr<AnimationPetAttack>> effectAttack;
  std::shared_ptr<EffectCharPaint> effTask;
  int indexEffTask = -1;
  std::shared_ptr<EffectCharPaint> gameHU;
  int gameHT = -1;
  int count = 0;
  bool stunnedThisFrame = false;
  int64_t lastUseHP;  // the clock at construction
  int64_t timeSummon = 0;
  int8_t blinkCountdown = 0;
  int8_t attackPoseTimer = 0;
  int tickEffWolf = 0;
  std::shared_ptr<ChatPopup> chatPopup;
  int headTopHeight = 0;  // height of the head-top block at its last paint
  bool statusMarkOn = false;  // the server's status mark (picture 290)
  int riderShiftX = 0;        // the rider's body, coat and head shift on a new-type mount
  int rideFrame = 0, rideLift = 0;  // the wolf or horse picture's frame and lift
  int8_t weaponPreviewSet = 0, maskPreviewSet = 0;  // the previews' own set counters
  bool paintFailedLine = false;  // "loi paint charskill" printed, not yet painted again

  // Appearance.
  int16_t head = 0, leg = 0, body = 0, wp = 0;
  int16_t coat = -1, glove = -1;
  int16_t ID_HAIR = -1, ID_Body = -1, ID_LEG = -1, ID_WEA_PONE = -1, ID_PP = -1, gameMO = -1,
          ID_HORSE = -1, gameMP = -1, ID_MAT_NA = -1, ID_Bien_Hinh = -1, ID_SUSANO = -1;
  int8_t specialForm = 0;
  bool isMoto = false, isWolf = false, isMotoBehind = false, isBocdau = false, isNewMount = false;
  int timeBocdau = 0;
  bool paintName = true;
  int fMatNa = 0, fBienhinh = 0, fWeapone = 0, fLeg = 0, fBody = 0, fHair = 0, fPP = 0, fho = 0,
      gameKW = 0, gameKX = 0, gameKY = 0, gameKZ = 0, gameMG = 0, gameMH = 0, gameMY = 0,
      gameMZ = 0, gameNB = 0, gameNC = 0, gameND = 0, gameNE = 0;
  int headMountDx = 0, headMountDy = 0, bodyMountDx = 0, bodyMountDy = 0;  // last gameCJ, gameCI
  int8_t mountedPartFrame = 2;  // the part picture used with the server's mount offsets
  int dxnewhorse = 0, dynewhhorse = 0;
  int EffdefautX = 0, EffdefautY = 0, EffdefautX1 = 0, EffdefautY1 = 0;
  int mountFrame = 0, mountRow = 0, mountPhase = 0;
  std::vector<int> ActionHorse;  // empty: none
  int FramecharRideHorse = 0;
  int vitaWolf = 0;
  std::array<int, 4> idWolfW{1715, 1737, 1714, 1738};
  int gameKR = 0;
  std::array<int16_t, 10> fRun_PP{2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  std::shared_ptr<const MountFrames> frameMount;  // none: no frame rows
  std::string textMenhCach;
  bool activeMenhCach = false;  // the destiny slots are in use

  // Further fields kept for other subsystems.
  int64_t lastUpdateTime = 0;
  // Outside the view since the in-game screen last asked the server about this character.
  bool isOutOfView = false;
  std::shared_ptr<void> fieldAA, fieldAB;
  int tickCoat = 0, tickEffmoto = 0, tickEffFireW = 0;
  int gameKM = 0, gameKN = 0, gameKO = 0, gameKP = 0, gameKQ = 0, gameKS = 0, gameKT = 0,
      gameMA = 0, gameMC = 0, gameME = 0, gameMI = 0, gameMK = 0, gameMM = 0, gameMT = 0,
      gameMV = 0;

  // --- Effects (Char_effects.cpp) ---

  using MainObject::gameAA;
  // The character's paint, as far as the effects go: the back layer of the attached effects, the
  // arrow, the front layer.
  virtual void gameAA(mGraphics& g);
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
  void stateStep();
  void standing();
  void running();
  void reportPosition();
  bool ownUpkeep();
  void idleReport();
  bool followMovePoints();
  bool takeMovePoint();
  void restAtMovePoint();
  void quickMove();
  void tail();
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
  void applyHealthEffects();
  // The mount item in slot 4, or none.
  std::shared_ptr<Item> mountItem() const;
  // Starts effect id of the effect table on this character (nothing when the table lacks it).
  void effectOnMe(int id, int loops);
};

}  // namespace qel
