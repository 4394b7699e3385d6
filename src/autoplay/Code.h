#pragma once
// The slot's auto-play state: the worker's running flag and thread, and the current task.
//
// Minimal form for the network session, the item moves, map travel, the auto-play settings load
// and the character update: the fields they read and write, the purchase of a travel token, and
// the pick and delete lists.
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/MyVector.h"

namespace qel {

class Auto;
class AutoDapDo;

struct CodeState {
  CodeState();

  bool isAuto = false;                    // the worker's running flag
  std::shared_ptr<std::jthread> fieldCB;  // the worker thread; a stop request interrupts it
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

  static constexpr size_t kItemListSlots = 128;
};

class Code {
 public:
  static CodeState& st();
  // Buys one travel token (item template 490) from the shop of non-player character 26; with
  // fewer than 10 luong it shows "Không đủ lượng" and sends nothing.
  static void muaCoLenh();
  // Puts the template id into the first empty slot of the pick (delete) list, adding 10 empty
  // slots first when there is none.
  static void addPickItem(int16_t templateId);
  static void addDelItem(int16_t templateId);
};

}  // namespace qel
