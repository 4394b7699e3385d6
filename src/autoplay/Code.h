#pragma once
// The slot's auto-play hub: its switches, item lists, party group, task instances and upkeep
// timers (CodeState), the worker that runs a pass about every 10 ms (Code), the item-list
// editors, and the hooks through which the message handlers reach the auto-play layer.
//
// The state is set up once per slot, when it is first made (under the slot lock, before any
// other use and before the auto-play settings load): the first stage in its order, then the
// second stage setUpSecondStage. Every field is read and written under the slot lock; no step keeps
// a reference into a list across a wait.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/MyVector.h"
#include "platform/Random.h"

namespace qel {

class Auto;
class AutoDatVXMM;
class AutoDanhVong;
class AutoDapDo;
class AutoLatHinh;
class AutoLuyenNgoc;
class Auto_Buff;
class Auto_Buy;
class Auto_Cho_LenhVXMM;
class Auto_HD;
class Auto_HD_9x;
class Auto_NVHN;
class Auto_PK_Nguoi;
class Auto_PK_Player;
class Auto_TaThu;
class Auto_TanSat;
class Auto_ThueBot_VXMM;
class Auto_TuDanh;
class Auto_VPSK;
class Code;
class Item;
class ItemTemplate;
class SkillTableSwap;
class Slot;

// The worker thread of a slot, joined once (later joiners wait for the first); never joined
// under a slot lock.
class AutoWorker {
 public:
  template <class F>
  explicit AutoWorker(F&& f) : thread_(std::forward<F>(f)) {}
  void request_stop() { thread_.request_stop(); }
  std::stop_token get_stop_token() const { return thread_.get_stop_token(); }
  void join();

 private:
  std::jthread thread_;
  std::once_flag joined_;
};

// The slot's auto-play state (Code::st()).
struct CodeState {
  static constexpr size_t kItemListSlots = 128;
  static constexpr size_t kThrowSlots = 300;

  // Runs the set-up: the first stage, then setUpSecondStage.
  CodeState();
  ~CodeState();
  CodeState(const CodeState&) = delete;
  CodeState& operator=(const CodeState&) = delete;

  // --- First stage, in its order ---
  std::string nameControl;  // the character that may control this client by private chat
  // The freeze switches of the chat commands: skills ("bang", "bangs"; tasks skip the own skill
  // animation) and monsters ("bang", "bangb"; walking and the hurt state stop); auto-PK.
  bool isABangSkill = false, isABangBoss = false, isAPK = false;
  // One-byte switch records (on exactly when the record's first byte is 1).
  bool isACuuSat = false;   // "isCuuSat": the player-kill task takes PK-list players by vendetta
  bool isAapk = false;      // "isApk": the massacre task attacks PK-mode players and own hunters
  bool isALocNhom = false;  // "loc_nhom": only names on the party-invite list may invite
  bool isAShowTL = false;   // "isShowTL": read at set-up; nothing sets it or acts on it
  // The lucky-draw bot list (names) and, entry by entry, each bot's bet second.
  MyVector<std::string> vBotVXMMs;
  MyVector<int> vGiayDatVX;
  // The task instances, kept for the life of the slot.
  std::shared_ptr<Auto_NVHN> nvhn;
  std::shared_ptr<Auto_TaThu> taThu;
  std::shared_ptr<Auto_PK_Nguoi> pk_player;
  std::shared_ptr<Auto_HD> auto_hd;
  std::shared_ptr<Auto_HD_9x> auto_hd_9x;
  std::shared_ptr<Auto_Buy> autobuy;
  std::shared_ptr<Auto_PK_Player> pk_player_havan;
  std::shared_ptr<Auto_TanSat> tanSat;
  std::shared_ptr<Auto_TuDanh> tuDanh;
  std::shared_ptr<Auto_Buff> buff;
  std::shared_ptr<Auto_ThueBot_VXMM> thueBotVxmm;
  std::shared_ptr<Auto_Cho_LenhVXMM> choLenhVXMM;
  int64_t lastItemCheckTime = 0;   // item use, at most once every 2001 ms
  MyVector<int> vItemUse;          // item template ids to use automatically
  int currentZoneIndex = 0;        // position in zoneList
  int64_t lastPublicChatTime = 0;  // pacing of the console's public chat lines
  Random slotRandom;               // the slot's generator (Code::randomz)
  int64_t lastAutoSkillTime = 0;   // skill casting of the console and the shared routines
  bool isAUseDan = false;          // "autoDan": the tasks use buff pills
  std::shared_ptr<Auto_VPSK> auto_vpsk;
  // Overrides of the chat console: movement speed, a skill's reach (dx, dy) and target limit.
  bool isAFakeSpeed = false;
  int aSpeedValue = 5;
  bool isAFakeWidth = false;
  int aWidthValue = 100;
  bool isAFakeHeight = false;
  int aHeightValue = 100;
  bool isAFakeWave = false;
  int aWaveValue = 100;
  std::vector<int16_t> arrItemThrow;               // item template ids to drop; -1 an empty slot
  bool isALuyenNgoc = false;                       // the worker runs a step of aLuyenNgoc each pass
  MyVector<std::shared_ptr<Item>> vItemTinhLuyen;  // the refine list, by object identity
  int64_t lastPartyCheckTime = 0;                  // party upkeep, at most once every 5001 ms
  // Bellicosity threshold of the item of template 257 (-1 or 0: off). Its record "hc_hlct" is
  // written by the console and never read: each run begins at 0.
  int cPK = 0;
  int64_t lastMpPotionTime = 0;  // mana potions, at most once every 501 ms

  // --- Second stage (setUpSecondStage), in its order ---
  std::shared_ptr<Code> instance;  // the hub object the worker runs on
  bool isAuto = false;             // the worker's running flag
  std::shared_ptr<AutoLatHinh> aLatHinh;
  std::shared_ptr<AutoDapDo> aDapDo;
  std::shared_ptr<AutoDanhVong> aDanhVong;
  std::shared_ptr<AutoLuyenNgoc> aLuyenNgoc;
  // The pick and delete lists: item template ids, a negative slot empty; 10 more slots when an
  // id finds none free.
  std::vector<int16_t> arrItemPickUp, arrItemDel;
  int aPickUpRangeValue = 150;  // pick-up range around the own character (negative: unlimited)
  // The massacre radius around its centre (PosX, PosY), map pixels; -1: none.
  int aAttackRangeValue = -1, PosX = -1, PosY = -1;
  bool isANhatXa = false;            // the worker picks up by itself ("Bật hút VP")
  bool isADanhCVT = false;           // the fixed-spot attack mode
  MyVector<int> slayPosX, slayPosY;  // its spots (map pixels), entry by entry
  int indexCVT = -1;                 // the spot the current task is at (-1: none)
  bool isADanhCK = false;            // the zone-list mode
  std::vector<int> zoneList;         // its zones; -1 an entry that did not parse
  int aSPgameValue = 30;     // frame time in milliseconds; the frame loop paces itself by slot 1's
  int64_t lastSaleTime = 0;  // market sales, at most once every 2001 ms
  // The market list (marketItemIds, marketPrices): item template ids and their asking prices, entry
  // by entry, filled by the auto-play settings load.
  MyVector<int> marketItemIds, marketPrices;
  // The active group: the leader whose party-chat commands this slot obeys (none: no group),
  // the members' names and the group record's second name list.
  std::optional<std::string> cNameLeader;
  MyVector<std::string> vMember;
  // The group record's second name list: read and saved back with the group, used by nothing else.
  MyVector<std::string> secondNames;
  std::vector<std::string> lookerLines;  // the lines of the resource "text.txt"

  // --- Kept by the other parts of the client ---
  std::shared_ptr<Auto> auto_;  // the current task, or none
  // The auto-play menu's switch that keeps large experience gains off the notice strip.
  bool isAOffExpNotice = false;
  // The lucky-draw betting task, one object for the slot (made on first use).
  std::shared_ptr<AutoDatVXMM> datVXMM;
  // The stake bounds of the lucky-draw bots (the bot form's "Xu max" and "Xu min").
  int32_t xuMaxVX = 0, xuMinVX = 0;
  // Every hook call, oldest first, as "<hook>:<argument>[:<argument>]" (a probe for tests; the
  // last kHookLogSize only).
  std::vector<std::string> hookLog;

  // --- The worker ---
  // Probes: passes begun, the sleeps of step 6 begun, the last one's length and end (slot
  // clock), whether the worker is in that sleep now, and its thread's name.
  int64_t workerPasses = 0;
  int64_t workerSleeps = 0;
  int64_t lastSleepMs = 0;
  int64_t workerWakeAt = 0;
  bool workerAsleep = false;
  bool workerRunning = false;  // between the start and the end of run
  // The pauses of the upkeep steps: begun so far, and the end of the one under way (0: none).
  int64_t workerPauses = 0;
  int64_t workerPauseUntil = 0;
  // The pass's count of empty bag slots: taken at its start, recounted by the task upkeep.
  int freeBagSlots = 0;
  // The last skill-point request: skill, points, the skill points then and when; the same is
  // not asked again within 3,000 ms.
  int lastUpSkillId = -1, lastUpSkillPoints = 0, lastUpSkillSPoint = 0;
  int64_t lastUpSkillTime = 0;
  int64_t taskBlocks = 0, commonBlocks = 0;  // steps 3 and 4 begun
  std::string workerName;
  // A failure that repeats every pass is printed once: the last printed, whether the passes
  // since ended the same way, and the repeats not yet reported.
  std::string lastFailure;
  bool failureRepeating = false;
  int failureRepeats = 0;
  // The thread made by the last start; last of the fields, so the slot's end joins it first.
  std::shared_ptr<AutoWorker> workerThread;
};

// The auto-play hub. The members the chat console needs are defined in autoplay/console/:
//   Console.cpp        handleChat, splitTextToArray
//   Console_moves.cpp  askZoneList, handleTuSat, getZoneListAsString, zoneListText
//   Group.cpp          saveGroup
//   PartyChat.cpp      handlePartyChat
//   PrivateChat.cpp    handlePrivateChat
//   Senders.cpp        sendPrivateChat, sendTradeMsg, queuedPrivateLines, privateChat,
//                      sendPublicChat, sendLookerLines, extractPayload, isLeader
//   Starters.cpp       isWorkAnywhereMap, startTuDanh, startTanSat (both), startBuff, startNvhn,
//                      startTaThu, autoDanhVong, handleUseSkill, castSkillOnSelf, calendarNow
// The console's other files (Console_items, Console_lists, Console_switches, Console_tasks,
// Runners) define none: their words are functions of console/Console.h and Runners.h. The rest
// is in Code.cpp and the Code_*.cpp files beside this header.
class Code {
 public:
  static constexpr size_t kHookLogSize = 200;
  // Gaps of the loot upkeep: one sale and one throw request per bag item object, a pick-up of
  // the same ground item, a skill-point request of the same skill and points, a refine request
  // of the same item while its level has not risen.
  static constexpr int64_t kBagAskGapMs = 2001;
  static constexpr int64_t kPickAgainMs = 500;
  static constexpr int64_t kUpSkillAgainMs = 3000;
  static constexpr int64_t kRefineAgainMs = 2000;

  static CodeState& st();

  int64_t lastUseHlctTime = 0;  // when the worker last used the item of template 257

  // Starts the worker when it is not running (isAuto clear): resets the current task's MP
  // check, sets isAuto and starts a thread "Thread-<n>" that first joins the previous worker
  // (outside every slot lock), then runs the passes. The caller holds the slot lock.
  void startWorker();
  // The worker loop: passes while isAuto is set and no stop was asked.
  void run();
  // Whether the running thread is a slot's worker (inside run).
  static bool onWorkerThread();

  // The session close's stop: the worker's sleep and any wait it is in end at once. isAuto is
  // the caller's to clear.
  static void stopWorker();
  // Joins the last worker when its stop was asked; outside every slot lock.
  static void joinWorker(Slot& slot);

  // --- The item lists ---
  static void addPickItem(int16_t templateId);
  static void addDelItem(int16_t templateId);
  static void addThrowItem(int16_t templateId);
  static void removePickItem(int16_t templateId);
  static void removeDelItem(int16_t templateId);
  static void removeThrowItem(int16_t templateId);
  static void sortPickItem();
  static void sortDelItem();
  static void sortThrowItem();
  static void addItemUse(int templateId);
  static void removeItemUse(int templateId);
  static bool isItemInUse(int templateId);
  static void addTinhLuyenItem(const std::shared_ptr<Item>& item);
  // The array operations themselves: the id into the first negative slot (ten -1 slots more
  // when there is none), every slot of the id to -1, and the stable compaction (slot 0 fixed,
  // only exact -1 holes filled, ids of 1 or more moved).
  static void addTo(std::vector<int16_t>& list, int16_t templateId);
  static void removeFrom(std::vector<int16_t>& list, int16_t templateId);
  static void compact(std::vector<int16_t>& list);

  // --- Starting and handing back tasks (every starter goes through these) ---
  // Arms the task as a start does (the arming steps before the MP check, then isCheckMP
  // cleared), homes it at the current map, zone and own position, links it to the current task
  // and makes it current. A task started while it is current keeps the link it had. GameError
  // when the own character has no selected skill: the task is then not made current.
  static void startTask(const std::shared_ptr<Auto>& task);
  // The same, homed at the given map and zone with no spot.
  static void startTask(const std::shared_ptr<Auto>& task, int mapId, int zoneId);
  // The task is done: while it is still current, all gates are reset first when resetGates (a
  // wait of the task may be under way), then its previous task becomes current. False when the
  // task was no longer current (nothing changes then).
  static bool handBack(const Auto& task, bool resetGates);
  // Makes the task current, linked to the task current now. A task is in the chain once: one
  // already in it is taken out first, its place taken by `before`, the link it had before it was
  // prepared (so a task made current while current keeps that link).
  static void handOver(const std::shared_ptr<Auto>& task, std::shared_ptr<Auto> before);
  // Arms the task (arm may clear its link), then hands it over with the link it had. A failing
  // arm leaves the link as it was and the task not made current.
  static void armAndHandOver(const std::shared_ptr<Auto>& task, const std::function<void()>& arm);
  // Stops all auto-play: every reply gate released, then no current task.
  static void stopAuto();

  // --- Set-up ---
  // The second stage of the set-up (run by CodeState's constructor).
  static void setUpSecondStage(CodeState& code);
  // Reads a group record into the leader, the members and the second names; a damaged one
  // keeps what was read before the damage and prints one trace.
  static void readGroup(ByteReader& r, CodeState& code);
  // The whole built-in resource "/" + name as text; empty when there is none.
  static std::string readResourceText(const std::string& name);
  // The zone list from a text of numbers separated by single blanks (-1 for each piece that is
  // not a 32-bit number).
  static void setZoneList(const std::string& text);
  static std::vector<int> parseZoneList(const std::string& text);
  // The slot's generator.
  static Random& randomz() { return st().slotRandom; }

  // --- Shared routines ---
  static constexpr int64_t kAutoSkillGapMs = 60001;
  static constexpr int64_t kSellerCallGapMs = 60001;
  // The bag slots holding food (template type 18) of that template level.
  static int countFoodItems(int level);
  // The attack on the own character (61), at most once every 60,001 ms by lastAutoSkillTime.
  static void attackSelf();
  // A uniform draw between the two bounds, both included, in either order.
  static int32_t randomz(int32_t a, int32_t b);
  // --- The chat senders ---
  // A private line goes out at once, appended to the receiver's chat tab as from the own
  // character, then the sending thread pauses kPrivateGapMs (slot clock) so that a run of lines
  // is spaced. The reader thread, which never waits, and the window thread queue theirs: the
  // worker sends one each kPrivateGapMs, oldest first, after the steps of its pass whatever they
  // did. A queued line beyond kPrivateQueueMax is dropped, printed once per burst.
  static constexpr size_t kPrivateQueueMax = 64;
  static constexpr int64_t kPrivateGapMs = 20;
  static constexpr int64_t kPublicGapMs = 5000;
  static constexpr int64_t kLookerGapMs = 60000;
  static void sendPrivateChat(const std::string& name, const std::string& text);
  // The private trade line "@" + a number from 10 to 99 + ": " + text: at once with no pause,
  // queued where a private line is.
  static void sendTradeMsg(const std::string& name, const std::string& text);
  // A public line "@NN: " + text at most once per kPublicGapMs (lastPublicChatTime); dropped
  // otherwise.
  static void sendPublicChat(const std::string& text);
  // The value between the first "$" and the first "#"; none when either is missing. GameError
  // when the "#" comes first.
  static std::optional<std::string> extractPayload(const std::string& text);
  // Private lines waiting for the worker.
  static size_t queuedPrivateLines();
  // Saves the group (leader or "", the members, the second names) as record "W3Group"; a
  // failure leaves the stored record as it was.
  static void saveGroup();
  // The most member names the record loads back.
  static constexpr int kMaxMembers = 127;
  // To the town by a travel item (37, else 35, else one 35 bought from NPC 4's shop 9) used
  // with destination 5, waiting for the map change; false when no item was found or bought, or
  // a wait was cancelled.
  static bool travelToTownByItem();

  // --- Hooks of the message handlers and the other parts ---
  // The private-chat and party-chat receivers (order bot, status replies, remote control).
  static void handlePrivateChat(const std::string& sender, const std::string& text);
  static void handlePartyChat(const std::string& sender, const std::string& text);
  // The command console of the own public chat line (window thread): true when the line was a
  // command (then it is not sent).
  static bool handleChat(const std::string& text);
  // The pieces of the text between the occurrences of a non-empty separator, empty pieces kept:
  // n separators give n + 1 pieces.
  static std::vector<std::string> splitTextToArray(const std::string& text,
                                                   const std::string& separator);
  // The lines of "text.txt", trimmed, as private lines to the named player who looks at the own
  // character; the same name again within kLookerGapMs gets none.
  static void sendLookerLines(const std::string& name);
  // The zone-list opener: with an item of template 37 or 35 in the bag (bag test secondNames) the
  // own character drops to the map's bottom edge; otherwise it steps 200 pixels aside from a
  // zone non-player character (template 13) within 200 pixels; then the zone list is asked for.
  static void askZoneList();
  // The same opener with the bag test hasItem (the console's "die").
  static void handleTuSat();
  // The zone list as decimal numbers joined by single blanks ("" when empty); zoneListText is the
  // same.
  static std::string getZoneListAsString();
  // The same text as getZoneListAsString; only the tests call it.
  static std::string zoneListText();
  // Whether the arrival of the named character calls for a party request: the group's leader
  // invites its members; a party leader who is not the group's leader invites the group leader.
  static bool isLeader(const std::string& name);
  // Whether the name is one of the group's members (exact match).
  static bool isMember(const std::string& name);
  // Notes a hook call in hookLog.
  static void noteHook(std::string entry);
  // Buys every travel token (item template 490) of the store list of non-player character 26,
  // one at a time, each followed by the buy answer (at most 2,000 ms) and the window reset. With
  // fewer than 10 luong it shows "Không đủ lượng"; without the keeper on the map, or without a
  // store list received within 2,000 ms of the menu request, it buys nothing. Runs on the
  // caller's thread, which holds the slot lock.
  static constexpr int kTokenKeeper = 26;
  static constexpr int64_t kTokenWaitMs = 2000;
  static void muaCoLenh();
  // Rebinds the refine list to the own bag after the server stored it (reader thread): entries
  // whose slot is empty or whose item is past refining go, the others take the slot's object.
  static void refreshTinhLuyenList();
  // Hands the skills the auto-play layer keeps (the task base's attack skill, the fast attack's
  // rescaled skills) over to a new skill table (reader thread, as the table is read).
  static void takeOverSkills(const SkillTableSwap& swap);

  // --- The task starters: each re-arms its task and makes it current (handOver) ---
  // Fight in place, homed where the own character stands.
  static void startTuDanh();
  // Massacre of a monster template (-1 any) on a map: any zone while isATsMapTrong is on, else
  // the current one; work-anywhere on the maps of isWorkAnywhereMap.
  static void startTanSat(int mobTemplateId, int mapId);
  // The reputation task's massacre: a zone of 0 or more switches isATsMapTrong and
  // isAChuyenMapHetQuai off (in memory).
  static void startTanSat(int mobTemplateId, int mapId, int zoneId, bool forReputation);
  // Remote buff and revive of the party, homed here, in group play.
  static void startBuff(bool remoteBuff, bool remoteRevive);
  static void startNvhn();
  static void startTaThu();
  static void autoDanhVong();
  // Whether a massacre or buff on that map works in whatever zone it stands in.
  static bool isWorkAnywhereMap(int mapId);

  // --- The skill helpers, paced with attackSelf at one cast per kAutoSkillGapMs
  // (lastAutoSkillTime) ---
  // Casts the selected skill on the first living monsters of the map, up to its maxFight.
  static void handleUseSkill();
  // Casts the auto layer's skill on the own character.
  static void castSkillOnSelf();
  // The calendar of the ring-order bot: the wall clock's now, in the fixed UTC+7 of
  // Asia/Ho_Chi_Minh.
  struct Calendar {
    int year, month, dayOfMonth, hour, minute, second;  // month 1 to 12
  };
  static Calendar calendarNow();

  // A pause of an upkeep step on the slot clock; false when the stop ended it.
  static bool pause(int64_t ms);

  // --- The loot upkeep ---
  // Whether a ground item of the template may be picked up (the worker and the task threads).
  static bool canPickUpItem(const ItemTemplate& t);
  // One sweep of the bag: sells the items of the delete list, throws those of the throw list.
  static void handleDelItem();
  // Whether a bag item is on the delete list.
  static bool isItemInListDel(const std::shared_ptr<Item>& item);
  // Whether the bag holds 4 stones of one level below aLuyenDaValue - 1.
  static bool checkLuyenDa();
  // Whether the party list has an entry of exactly that name.
  static bool isInParty(const std::string& name);
  // Whether the name is the own character's or a party row's.
  static bool isMyCharOrPartyMember(const std::string& name);

  // The steps of the pass, run by the worker (public for single steps in tests; the steps that
  // pause need the worker's thread).
  // Step 3, the task block, in its order.
  void partyUpkeep();         // 3.1
  void bellicosityItem();     // 3.2
  void taskUpdate();          // 3.3
  void skillRestore();        // 3.4
  void outOfMana();           // 3.5
  void gemRefining();         // 3.6
  void potions();             // 3.7
  void points();              // 3.8
  void bagCleanUp();          // 3.9
  void refining();            // 3.10
  void marketSale();          // 3.11
  void suppliesAndStorage();  // 3.12
  void sellerCall();          // 3.13
  // Step 4, the common block.
  void itemDetails();  // 4.1
  void pickUp();       // 4.2
  void itemUse();      // 4.3
  void privateChat();  // one queued private line, after the steps whatever they did

 private:
  // One pass, steps 2 to 5; false when the worker must end (a failure outside the ordinary
  // kind).
  bool pass();
  void notePassEnd(const std::string* failure);
};

}  // namespace qel
