#pragma once
// The slot's auto-play state: the worker's running flag and thread, the current task, the party
// group, and the hooks through which the message handlers reach the auto-play layer.
//
// Minimal form for the network session, the item moves, map travel, the auto-play settings
// load, the character update, the dispatcher and combat: the fields they read and write, the
// purchase of a travel token, the pick and delete lists; the hooks only note that they were
// called (hookLog) until the console and the tasks land.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/MyVector.h"

namespace qel {

class Auto;
class AutoDapDo;
class Auto_NVHN;

struct CodeState {
  CodeState();

  bool isAuto = false;                    // the worker's running flag
  int64_t workerPasses = 0;               // passes the worker has made (a probe for tests)
  // The worker thread; a stop request interrupts it. Last of the worker's fields: it is joined
  // first when the state goes.
  std::shared_ptr<std::jthread> fieldCB;
  std::shared_ptr<Auto> auto_;            // the current task, or none
  std::shared_ptr<AutoDapDo> aDapDo;      // the item-upgrade task
  int aSPgameValue = 30;  // frame time in milliseconds; the frame loop paces itself by slot 1's

  // The pick and delete lists: item template ids, a negative slot empty; 128 empty slots at
  // start, 10 more when an id finds none free.
  std::vector<int16_t> arrItemPickUp = std::vector<int16_t>(kItemListSlots, -1);
  std::vector<int16_t> arrItemDel = std::vector<int16_t>(kItemListSlots, -1);
  // The market-sale list: item template ids and their asking prices, entry by entry.
  MyVector<int> vItemSaleId, vItemSalePrice;
  // The freeze switches of the chat commands: monsters ("bang", "bangb"; walking and the hurt
  // state stop) and skills ("bang", "bangs").
  bool isABangBoss = false, isABangSkill = false;
  // The movement speed override of the chat console.
  bool isAFakeSpeed = false;
  int aSpeedValue = 5;
  // The chat console's overrides of a skill's reach (dx, dy) and target limit (maxFight).
  bool isAFakeWidth = false, isAFakeHeight = false, isAFakeWave = false;
  int aWidthValue = 100, aHeightValue = 100, aWaveValue = 100;

  static constexpr size_t kItemListSlots = 128;

  // The position-change attack mode: its switch, its positions (map pixels) and the index of
  // the one the current task is at (-1: none).
  bool isADanhCVT = false;
  MyVector<int> vXCVT, vYCVT;
  int indexCVT = -1;

  // The party group: the leader whose party-chat commands this slot obeys (none: no group)
  // and the members' names.
  std::optional<std::string> cNameLeader;
  MyVector<std::string> vMember;
  // The invitation filter (record "loc_nhom"): on, only names on the party-invite list may
  // invite; off, names on the block list are refused.
  bool isALocNhom = false;

  // The daily-quest task.
  std::shared_ptr<Auto_NVHN> nvhn;

  // Every hook call, oldest first, as "<hook>:<argument>[:<argument>]" (a probe for tests; the
  // last kHookLogSize only).
  std::vector<std::string> hookLog;

  // The auto-play menu's switch that keeps large experience gains off the notice strip.
  bool isAOffExpNotice = false;

  // What the scene paint and the status lines read: the attack range around (PosX, PosY) and the
  // pick-up range around the own character (0: none), and the gem-refining switch.
  int aAttackRangeValue = 0, aPickUpRangeValue = 0, PosX = 0, PosY = 0;
  bool isALuyenNgoc = false;

  // What the in-game action table reads and writes: the throw list (as the pick list) and the
  // far pick-up switch.
  std::vector<int16_t> arrItemThrow = std::vector<int16_t>(kItemListSlots, -1);
  bool isANhatXa = false;
};

class Code {
 public:
  static constexpr size_t kHookLogSize = 200;

  static CodeState& st();
  // Starts the slot's worker when it is not running: sets isAuto and starts a thread bound to
  // the slot that makes a pass every 10 ms (slot lock held for the pass, released between)
  // while isAuto is set and no stop is requested. The new thread joins the previous one first,
  // so no thread is joined under the slot lock.
  static void fieldAA();

  // The private-chat and party-chat receivers (order bot, status replies, remote control).
  static void handlePrivateChat(const std::string& sender, const std::string& text);
  static void handlePartyChat(const std::string& sender, const std::string& text);
  // The command console of the own public chat line: true when the line was a command (then it
  // is not sent). Answers false until the console lands.
  static bool handleChat(const std::string& text);
  // The reaction to being looked at by the named player.
  static void fieldAG(const std::string& name);
  // Travels to the zone non-player character and opens the zone list.
  static void fieldAP();
  // Whether the arrival of the named character calls for a party request: false until the
  // group leader's rules land.
  static bool isLeader(const std::string& name);
  // Whether the name is one of the group's members (exact match).
  static bool isMember(const std::string& name);

  // Notes a hook call in hookLog.
  static void noteHook(std::string entry);
  // Buys one travel token (item template 490) from the shop of non-player character 26; with
  // fewer than 10 luong it shows "Không đủ lượng" and sends nothing.
  static void muaCoLenh();
  // Rebuilds the refine list from the own bag.
  static void refreshTinhLuyenList();
  // Puts the template id into the first empty slot of the pick (delete) list, adding 10 empty
  // slots first when there is none.
  static void addPickItem(int16_t templateId);
  static void addDelItem(int16_t templateId);

  // Operations the in-game action table calls: least forms under their names, doing nothing
  // until the task starters, the zone list parser and the list operations land (Code_pending.cpp).
  static void startNvhn();
  static void startTaThu();
  static void startTanSat(int mobTemplateId, int mapId);
  static void fieldAE(const std::string& zones);
  static void addThrowItem(int16_t templateId);
  static void removePickItem(int16_t templateId);
  static void removeDelItem(int16_t templateId);
  static void removeThrowItem(int16_t templateId);
  static void sortPickItem();
  static void sortDelItem();
  static void sortThrowItem();
};

}  // namespace qel
