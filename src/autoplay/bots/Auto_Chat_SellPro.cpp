/*
 * Sends one player the shop's price list from a runner of its own. startChat decides under the
 * slot lock whether a list may go out and raises isAChatting; run sends the lines, records the
 * time and lowers the flag again. The lock is taken anew for each line, so the stock may change
 * between two lines.
 */
#include "autoplay/bots/Auto_Chat_SellPro.h"

#include <exception>
#include <memory>
#include <vector>

#include "autoplay/AutoRunner.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel {

Auto_Chat_SellProState& Auto_Chat_SellPro::st() {
  return Slot::current().state<Auto_Chat_SellProState>();
}

void Auto_Chat_SellPro::startChat() {
  SlotScope scope;
  Auto_Chat_SellProState& s = st();
  if (s.isAChatting) return;
  auto last = s.lastChatTimeMap.find(NameSeller);
  if (last != s.lastChatTimeMap.end()) {
    int64_t at = 0;
    try {
      at = parseLong(last->second);
    } catch (const std::exception&) {
      // A time that can't be read is removed and this request ends without a list; the next one
      // finds no entry and goes through.
      s.lastChatTimeMap.erase(last);
      return;
    }
    if (Clock::now() - at < kRepeatMs) return;
  }
  // Raised before the runner starts, so a second request is turned away at once. If the start
  // throws, run never gets to clear it, hence the catch below.
  s.isAChatting = true;
  try {
    // The runner works on its own copy, so it doesn't depend on this object staying alive.
    startAutoRunner("Auto_Chat_SellPro", [list = *this]() mutable { list.run(); });
  } catch (...) {
    s.isAChatting = false;
    throw;
  }
}

void Auto_Chat_SellPro::run() {
  // Declared ahead of the other locals, so it is destroyed after them, and takes the slot lock
  // itself to clear the flag.
  struct Clear {
    ~Clear() {
      SlotScope scope;
      st().isAChatting = false;
    }
  } clear;
  if (!autoSleep(kGapMs)) return;
  std::vector<std::string> codes;
  {
    SlotScope scope;
    const int64_t now = Clock::now();
    auto& times = st().lastChatTimeMap;
    for (auto it = times.begin(); it != times.end();) {
      int64_t at = 0;
      try {
        at = parseLong(it->second);
      } catch (const std::exception&) {
        ++it;
        continue;
      }
      // Dropping an entry of 5,001 ms or more changes no answer, since startChat treats a missing
      // entry like an old one; it keeps the map from growing.
      it = now - at >= kRepeatMs ? times.erase(it) : std::next(it);
    }
    auto& table = Auto_SellPro::st().stockTable;
    if (table.size() == 0) return;
    // Just the codes are copied; the entry behind a code is looked up again when its line is due,
    // and a code gone by then is skipped.
    for (const auto& [code, entry] : table.snapshot()) codes.push_back(code);
    const TileMapState& map = TileMap::st();
    const Char& me = Char::gI();
    Code::sendTradeMsg(NameSeller,
                       "bán hàng auto. " + map.mapName + " khu " + std::to_string(map.zoneID) +
                           " tọa độ: " + std::to_string(me.cx) + "-" + std::to_string(me.cy));
  }
  std::string first;
  for (const std::string& code : codes) {
    if (!autoSleep(kGapMs)) return;
    SlotScope scope;
    const std::shared_ptr<Item_SellPro> entry = Auto_SellPro::st().stockTable.get(code);
    if (!entry || !entry->template_) continue;
    if (first.empty()) first = code;
    const int64_t count = Auto_SellPro::countBagUnits(entry->template_->id);
    Code::sendTradeMsg(NameSeller, "mãvp: " + code + " (" + entry->template_->name + ") bán: " +
                                       TarnuUtil::numberToString(std::to_string(entry->id)) +
                                       "xu/1cái. còn " + std::to_string(count) + " cái");
  }
  if (!first.empty()) {
    if (!autoSleep(kGapMs)) return;
    Code::sendTradeMsg(NameSeller, "chat ''mua solg mãvp'' để mua. vd: ''mua 12 " + first + "''");
  }
  SlotScope scope;
  // Written at the end, so the repeat gap counts from the last line. A list that was stopped, or
  // had no stock, records no time.
  st().lastChatTimeMap[NameSeller] = std::to_string(Clock::now());
}

}  // namespace qel
