/*
 * Keeps the character on one guarded spot, advertises a buy list and buys listed items from other
 * players for coins. An invitation or a private line only fills the deal fields and raises
 * isTrading. A later update pass sees that flag, finds the partner by name and takes the deal
 * through the window, the partner's lock, the offer check, the own lock and the accept. A deal
 * attempt that ends, by success, refusal, stop or exception, lowers the flag again so that the
 * next one can be taken. Adverts and payment both read their prices from the slot's buy list.
 */
#include "autoplay/Auto_Buy.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// The stop ended a pause of the deal.
struct DealStopped {};

// Turns a stop into an exception, so a stop in any wait unwinds the deal from whatever depth it
// has reached. The slot lock is let go during the sleep, so game state read before a pause must be
// read again after it.
void pause(int64_t ms) {
  if (!autoSleep(ms)) throw DealStopped{};
}

// Folds A to Z only; the bytes of accented UTF-8 letters pass through unchanged.
std::string lowerWord(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

}  // namespace

Auto_BuyState& Auto_Buy::st() {
  return Slot::current().state<Auto_BuyState>();
}

Auto_Buy& Auto_Buy::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_Buy>();
  return *s.instance;
}

// The counter tells a new end from an old one. The flag alone could still be that of the previous
// trade, so buy waits for the counter to move before it reads completed.
TradeEndMark Auto_Buy::tradeEnd() {
  return {static_cast<uint64_t>(Auto_ThueBot_VXMM::tradesEnded()),
          Auto_ThueBot_VXMM::lastTradeCompleted()};
}

void Auto_Buy::reply(const std::string& text) const {
  Code::sendPrivateChat(tradePartnerName, text);
}

void Auto_Buy::resetAuto() {
  SlotScope scope;
  armWithoutSkill();  // a buyer without a selected skill still buys
  const TileMapState& map = TileMap::st();
  mapID = map.mapID;
  zoneID = map.zoneID;
  const Char& me = Char::gI();
  posX = me.cx;
  posY = me.cy;
  // Zero makes the first advert due at once, and the index of -1 below makes chatMessage start at
  // entry 0. A deal still pending is dropped.
  lastUpdateTime = 0;
  isTrading = false;
  Auto_Chat_Buy::st().currentItemIndex = -1;
}

void Auto_Buy::update() {
  SlotScope scope;
  try {
    pass();
    // Reached only by a pass that threw nothing; a stop leaves the failure record as it was.
    failure_.clear();
  } catch (const DealStopped&) {
    // the stop ended a pause
  } catch (const std::exception& e) {
    failure_.print("Auto_Buy.update", e);
  }
}

void Auto_Buy::pass() {
  // Neither this return nor the one for a wrong map or zone touches isTrading, so a pending deal
  // is taken up once the character is alive and back at its post.
  if (isMyCharDead()) {
    handleHoiSinh(true);
    return;
  }
  const TileMapState& map = TileMap::st();
  if (map.mapID != mapID || map.zoneID != zoneID) {
    moveToMap(mapID, zoneID, -1, -1);
    return;
  }
  closeUnaskedWindow();
  if (!isTrading) {
    Char& me = Char::gI();
    if (me.cx != posX || me.cy != posY) {
      Char::teleportTo(posX, posY);
      pause(kSpotPauseMs);
    }
    // The time moves on only when a text was sent. With an empty list each idle pass asks again,
    // so the first entry added is advertised without waiting out the gap.
    if (Clock::now() - lastUpdateTime >= kAdvertGapMs) {
      const std::string text = Auto_Chat_Buy::chatMessage();
      if (!text.empty()) {
        Service::gI().chat(text);
        lastUpdateTime = Clock::now();
      }
    }
    return;
  }
  // The shared pointer keeps the partner's object alive through the pauses of the deal, even if
  // the character leaves the map meanwhile.
  const std::shared_ptr<Char> partner = GameScr::findCharByName(tradePartnerName);
  if (partner) {
    try {
      if (isSellMode) xuly_Mua(*partner);
      pause(kSpotPauseMs);
    } catch (...) {
      // Without this a stop or a failure would leave the flag up, and the next pass would start
      // the same deal again.
      isTrading = false;
      throw;
    }
    isTrading = false;
    return;
  }
  if (!tradePartnerName.empty()) {
    // The cast through uint16_t turns a negative id into a large index (-1 gives 65535), which
    // fails the size test in a shorter table and leaves the name empty.
    const size_t id = static_cast<size_t>(static_cast<uint16_t>(map.mapID));
    const std::string mapName = id < map.mapNames.size() ? map.mapNames[id] : "";
    reply("<Hãy đến " + mapName + " khu " + std::to_string(map.zoneID) + " để giao dịch>");
  }
  isTrading = false;
}

void Auto_Buy::InviteTrade(const std::string& name, int charId) {
  if (isTrading) {
    Service::gI().cancelInviteTrade();
    Code::sendPrivateChat(name, kBusy);
    return;
  }
  if (!Auto_Chat_Buy::hasAnyBuyItem()) {
    Service::gI().cancelInviteTrade();
    Code::sendPrivateChat(name, kNothingToBuy);
    return;
  }
  // Accepting does not wait for the window, since this is the reader thread; isInviteMode tells
  // xuly_Mua to wait for it instead of sending its own invitation.
  Service::gI().acceptInviteTrade(charId);
  tradePartnerName = name;
  isSellMode = true;
  isInviteMode = true;
  isTrading = true;
}

void Auto_Buy::TradeCommand(const std::string& name, const std::string& text) {
  if (isTrading) {
    // Once a trade window is painted, further lines get no answer at all, not even the busy one.
    if (!GameScr::st().isPaintTrade) Code::sendPrivateChat(name, kBusy);
    return;
  }
  const std::vector<std::string> words = Code::splitTextToArray(text, " ");
  // Only the first word decides, so "SELL now" works like "sell"; a text without words falls
  // through to the menu.
  const std::string first = words.empty() ? "" : lowerWord(words.front());
  if (first == "donate") {
    tradePartnerName = name;
    isSellMode = false;
    isTrading = true;
    return;
  }
  if (first == "sell") {
    if (!Auto_Chat_Buy::hasAnyBuyItem()) {
      Code::sendPrivateChat(name, kNothingToBuy);
      return;
    }
    tradePartnerName = name;
    isSellMode = true;
    isInviteMode = false;
    isTrading = true;
    return;
  }
  Code::sendPrivateChat(name, "<Bán Hàng Tự Động Luma >");
  Auto_Chat_Buy::sendItemStatusToPlayer(name);
  Code::sendPrivateChat(name, "<-------------------------->");
  Auto_Chat_Buy::sendUsageGuideToPlayer(name);
  Code::sendPrivateChat(name, "<-------------------------->");
}

bool Auto_Buy::partnerWindow() const {
  return GameScr::st().isPaintTrade && GameScr::gI().tradeName == tradePartnerName;
}

void Auto_Buy::closeUnaskedWindow() {
  if (GameScr::st().isPaintTrade && !(isTrading && isSellMode && partnerWindow()))
    GameScr::gI().resetButton();
}

void Auto_Buy::giveUp(const std::string& text) {
  // Only the partner's own window is cancelled here. A stop during the pause skips the reply,
  // because pause throws.
  if (partnerWindow()) {
    Service::gI().cancelTrade();
    pause(kCancelPauseMs);
  }
  reply(text);
}

namespace {

// Polls every stepMs until done answers true (true), or limitMs passed or the window with the
// partner closed (false).
template <class Window, class Done>
bool pollUntil(int64_t stepMs, int64_t limitMs, Window window, Done done) {
  const int64_t start = Clock::now();
  for (;;) {
    // The window is tested before done, so a stage reached in a window that has closed does not
    // count. done comes before the time limit and so gets one last test after the final sleep.
    if (!window()) return false;
    if (done()) return true;
    if (Clock::now() - start >= limitMs) return false;
    pause(stepMs);
  }
}

}  // namespace

void Auto_Buy::xuly_Mua(const Char& partner) {
  auto window = [this] { return partnerWindow(); };
  if (isInviteMode) {
    const int64_t start = Clock::now();
    while (!partnerWindow()) {
      // Another player's window would keep partnerWindow false until the limit, so it is cleared
      // on each round.
      closeUnaskedWindow();
      if (Clock::now() - start >= kWindowWaitMs) return giveUp(kTradeAgain);
      pause(kWindowPollMs);
    }
  } else {
    // Already beside the partner counts as placed (the teleport refuses a move onto the spot).
    const Char& me = Char::gI();
    // The partner counts as near up to 60 across and 40 in height: from x 500, a partner at 560 is
    // beside, one at 561 is not.
    const bool beside = std::abs(me.cx - partner.cx) < 61 && std::abs(me.cy - partner.cy) < 41;
    if (!beside && !Char::teleportToGround(partner.cx, partner.cy))
      return reply("<Hãy đứng ở nơi dễ GD>");
    const int id = partner.charID;
    const GateOutcome o =
        LockGame::ask(Gate::trade, kAnswerWaitMs, [id] { Service::gI().tradeInvite(id); });
    if (o == GateOutcome::cancelled) throw DealStopped{};
    // An answer at the gate is not enough: the window must also be open with this very partner. A
    // cancelled wait was already unwound above like a stop.
    if (o == GateOutcome::timedOut || !partnerWindow()) {
      closeUnaskedWindow();
      return giveUp("<Hãy đồng ý giao dịch>");
    }
  }
  GameScrState& scr = GameScr::st();
  // The offer is read only after the partner's lock, when typeTradeOrder is 1; buy waits for 2
  // later.
  if (!pollUntil(kStagePollMs, kStageWaitMs, window, [&] { return scr.typeTradeOrder == 1; }))
    return giveUp(kTradeAgain);
  int64_t total = 0;
  bool any = false;
  for (size_t i = 0; i < scr.arrItemTradeOrder.size(); ++i) {
    const std::shared_ptr<Item>& item = scr.arrItemTradeOrder[i];
    // Empty slots are skipped, while an item without a template or outside the list refuses the
    // whole offer. The slot number in that reply counts from 0.
    if (!item) continue;
    const std::optional<BuyEntry> entry =
        item->template_ ? Auto_Chat_Buy::getItemById(item->template_->id) : std::nullopt;
    if (!entry) return giveUp("<Item " + std::to_string(i) + ": bạn đã GD vp mk ko mua>");
    // Summed in 64 bits, as a unit price near the 32-bit limit times a quantity would overflow. A
    // quantity of 0 or less counts as one: price 500 gives 10,000 for 20 pieces and 500 for 0.
    total += static_cast<int64_t>(entry->price) * (item->quantity > 1 ? item->quantity : 1);
    any = true;
  }
  if (!any) return giveUp("<Giao dịch trống>");
  buy(total);
}

void Auto_Buy::buy(int64_t total) {
  GameScrState& scr = GameScr::st();
  Char& me = Char::gI();
  // Coins already offered count as the own (the window took them from the purse).
  const int64_t purse = me.xu + (scr.coinTrade > 0 ? scr.coinTrade : 0);
  // The second test keeps the total within the 32-bit coinTrade field.
  if (total > purse || total > INT32_MAX) return giveUp("<Hiện mk ko đủ xu, xin bạn quay lại sau>");
  // The bot pays coins only: an item put in the own offer by hand ends the deal (the cancel
  // hands it back).
  for (const std::shared_ptr<Item>& item : scr.arrItemTradeMe)
    if (item) return giveUp(kTradeAgain);
  // The copy holds the item pointers, so the later comparison is by object: a replaced item counts
  // as a change even with the same template. Holding them also keeps a freed address from being
  // reused by a new item.
  const std::vector<std::shared_ptr<Item>> offer = scr.arrItemTradeOrder;
  // Replaces any earlier coin offer instead of adding to it: with xu 900, coinTrade 100 and a
  // total of 300, the purse is 1,000, xu becomes 700 and coinTrade 300.
  me.xu = purse - total;
  scr.coinTrade = static_cast<int32_t>(total);
  GameScr::gI().lockTrade();
  auto window = [this] { return partnerWindow(); };
  if (!pollUntil(kStagePollMs, kStageWaitMs, window, [&] { return scr.typeTradeOrder == 2; }))
    return giveUp(kTradeAgain);
  // What was checked is what is bought: a changed offer is not accepted.
  if (scr.arrItemTradeOrder != offer) return giveUp(kTradeAgain);
  // Taken before the accept, so an end that arrives right after it is not missed.
  const uint64_t endedBefore = tradeEnd().ended;
  GameScr::gI().acceptTrade();
  const int64_t start = Clock::now();
  while (tradeEnd().ended == endedBefore) {
    if (Clock::now() - start >= kStageWaitMs) return giveUp(kTradeAgain);
    pause(kStagePollMs);
  }
  // The trade has already ended here, so there is nothing to cancel and a plain reply is enough.
  if (!tradeEnd().completed) return reply(kTradeAgain);
  ++dealsDone;
}

// ------------------------------------------------------------------ the buy list

Auto_Chat_BuyState& Auto_Chat_Buy::st() {
  return Slot::current().state<Auto_Chat_BuyState>();
}

bool Auto_Chat_Buy::hasAnyBuyItem() {
  return !st().itemList.isEmpty();
}

std::optional<BuyEntry> Auto_Chat_Buy::getItemById(int id) {
  MyVector<BuyEntry>& list = st().itemList;
  // Held over the whole loop so that the size and the elements agree. If a template is listed
  // twice, the first price wins.
  auto hold = list.lock();
  for (int i = 0; i < list.size(); ++i) {
    const BuyEntry e = list.elementAt(i);
    if (e.templateId == id) return e;
  }
  return std::nullopt;
}

std::string Auto_Chat_Buy::entryLine(const BuyEntry& e) {
  const std::shared_ptr<ItemTemplate> t = ItemTemplates::get(e.templateId);
  const std::string name = t && !t->name.empty() ? t->name : "#" + std::to_string(e.templateId);
  return name + ": " + TarnuUtil::numberToString(std::to_string(e.price)) + " xu";
}

std::string Auto_Chat_Buy::chatMessage() {
  Auto_Chat_BuyState& s = st();
  auto hold = s.itemList.lock();
  const int n = s.itemList.size();
  if (n == 0) return "";
  // Covers both the fresh index -1 and a list that has shrunk below the stored index. With three
  // entries the adverts run 0, 1, 2, 0.
  if (s.currentItemIndex < 0 || s.currentItemIndex >= n) s.currentItemIndex = 0;
  const BuyEntry e = s.itemList.elementAt(s.currentItemIndex);
  s.currentItemIndex = (s.currentItemIndex + 1) % n;
  return "Mua " + entryLine(e);
}

void Auto_Chat_Buy::sendItemStatusToPlayer(const std::string& name) {
  for (const BuyEntry& e : st().itemList.snapshot()) Code::sendPrivateChat(name, entryLine(e));
}

void Auto_Chat_Buy::sendUsageGuideToPlayer(const std::string& name) {
  // The loop runs over a snapshot, so entries added or removed meanwhile cannot shift it. An empty
  // list leaves only the donation line.
  for (const BuyEntry& e : st().itemList.snapshot())
    Code::sendPrivateChat(name, "- Để bán " + entryLine(e) + " chat sell rồi giao dịch");
  Code::sendPrivateChat(name, "- Để Donate chat donate. Thank");
}

MyVector<std::string> Auto_Chat_Buy::getItemDisplayList() {
  MyVector<std::string> out;
  for (const BuyEntry& e : st().itemList.snapshot()) out.addElement(entryLine(e));
  return out;
}

}  // namespace qel
