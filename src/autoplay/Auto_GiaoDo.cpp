/*
 * Keeps the slot's list of seller accounts and turns their private lines into deliveries. The list
 * is read from its record when the slot's state is built, changed in memory and written back only
 * by saveSellerAccounts. takePrivateLine checks the sender, the current task and the bag, fills
 * the order fields and then hands the slot to the shared bot, whose worker acts on them.
 * endDelivery clears the order and makes the return task current again.
 */
#include "autoplay/Auto_GiaoDo.h"

#include <exception>
#include <optional>
#include <typeinfo>

#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// The template id of a code; none for a code that is not a 16-bit decimal number.
std::optional<int> codeId(const std::string& code) {
  // A code that cannot be parsed becomes none instead of an exception, so one bad code does not
  // end the test of a whole list. "40000" parses but lies outside 16 bits and is none as well.
  try {
    const int32_t id = parseInt(code);
    if (id < -32768 || id > 32767) return std::nullopt;
    return id;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool hunting() {
  const Auto* task = Code::st().auto_.get();
  // typeid matches these two classes exactly; a task derived from one of them does not count as
  // hunting.
  return task && (typeid(*task) == typeid(Auto_TanSat) || typeid(*task) == typeid(Auto_TuDanh));
}

}  // namespace

Auto_GiaoDoState::Auto_GiaoDoState() {
  std::optional<std::string> text = RMS::loadRMSString(Auto_GiaoDo::kListRecord, RMS::Kind::data);
  if (!text || text->empty()) return;
  // Repeated names are dropped while loading: "a;b;a" gives a and b, in that order.
  for (const std::string& name : splitKeepEmpty(*text, ";"))
    if (sellerAccounts.indexOf(name) < 0) sellerAccounts.addElement(name);
}

Auto_GiaoDoState& Auto_GiaoDo::st() {
  return Slot::current().state<Auto_GiaoDoState>();
}

Auto_GiaoDo& Auto_GiaoDo::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_GiaoDo>();
  return *s.instance;
}

// ------------------------------------------------------------------ the seller accounts

bool Auto_GiaoDo::isSellerAccount(const std::string& name) {
  const auto& list = st().sellerAccounts;
  return !list.isEmpty() && list.indexOf(name) >= 0;
}

bool Auto_GiaoDo::addSellerAccount(const std::string& name) {
  auto& list = st().sellerAccounts;
  // Spans the test and the insertion, so two callers cannot both find the name absent and add it
  // twice.
  auto lock = list.lock();
  if (list.indexOf(name) >= 0) return false;
  list.addElement(name);
  return true;
}

bool Auto_GiaoDo::removeSellerAccount(const std::string& name) {
  auto& list = st().sellerAccounts;
  return !list.isEmpty() && list.removeElement(name);
}

void Auto_GiaoDo::saveSellerAccounts() {
  const std::vector<std::string> names = st().sellerAccounts.snapshot();
  // With the record gone, the next load takes the early return and starts with an empty list.
  if (names.empty()) return RMS::deleteRMS(kListRecord);
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i ? ";" : "") + names[i];
  RMS::saveRMSString(kListRecord, text);
}

std::shared_ptr<Char> Auto_GiaoDo::findCharByName(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& chars = GameScr::st().vCharInMap;
  for (int i = 0; i < chars.size(); ++i) {
    std::shared_ptr<Char> c = chars.elementAt(i);
    if (c && c->cName == name) return c;
  }
  return nullptr;
}

// ------------------------------------------------------------------ goods

bool Auto_GiaoDo::isGoodsItem(const std::shared_ptr<Item>& item,
                              const std::vector<std::string>& codes) {
  if (!item || item->isLock || !item->template_) return false;
  // A code without an id never equals a template id, so unreadable codes simply do not match.
  for (const std::string& code : codes)
    if (codeId(code) == item->template_->id) return true;
  return false;
}

bool Auto_GiaoDo::hasGoodsInBag(const std::vector<std::string>& codes) {
  const ItemArray& bag = Char::gI().arrItemBag;
  for (const std::string& code : codes) {
    const std::optional<int> id = codeId(code);
    if (!id) continue;
    for (const std::shared_ptr<Item>& item : bag) {
      if (!item || item->isLock || !item->template_ || item->template_->id != *id) continue;
      // The first unlocked item of the template decides for its code: if its indexUI is -1, the
      // search goes on with the next code, not with the next item.
      if (item->indexUI != -1) return true;
      break;
    }
  }
  return false;
}

// ------------------------------------------------------------------ private lines

void Auto_GiaoDo::resetTrade() {
  receiverChar.reset();
  tradeStep = 0;
  notFoundTime = 0;
  notFoundCount = 0;
  requestedCount = -1;
  tradeItemCount = 0;
  stepTime = 0;
}

void Auto_GiaoDo::endDelivery() {
  SlotScope scope;
  itemCodes.clear();
  receiverName.clear();
  LockGame::resetAllGates();
  const std::shared_ptr<Auto> back = auto_;
  // A delivery bot as the return task would start the slot on another delivery without an order,
  // so none is set instead. The dynamic_cast also catches derived classes.
  Code::st().auto_ = back && !dynamic_cast<Auto_GiaoDo*>(back.get()) ? back : nullptr;
}

bool Auto_GiaoDo::takePrivateLine(const std::string& sender, const std::string& text) {
  SlotScope scope;
  if (!isSellerAccount(sender)) return false;
  if (!startsWith(text, "@cmdcall")) {
    if (text != "Hiện tại không online." && !contains(text, "em an com roi")) return false;
    // Makes the last call look 55 seconds old: at clock 100,000 the stored time is 45,000.
    lastPingTime = Clock::now() - kAnswerShiftMs;
    return true;
  }
  // Only a hunting task hands the slot over to a delivery, to the slot's one bot.
  if (!hunting() || st().instance.get() != this) return false;
  // The parsing and the tests come before the first order field is written, so a malformed line,
  // including a number that throws, leaves the bot's fields as they were.
  try {
    const std::optional<std::string> payload = Code::extractPayload(text);
    if (!payload || payload->empty()) return false;
    // A payload "12:3:5 40:41" means map 12, zone 3, count 5 and the codes 40 and 41; pieces after
    // the second are ignored.
    const std::vector<std::string> pieces = splitKeepEmpty(*payload, " ");
    if (pieces.size() < 2) return false;
    const std::vector<std::string> codes = splitKeepEmpty(pieces[1], ":");
    if (!hasGoodsInBag(codes)) {
      Code::sendTradeMsg(sender, "chua co hang goi cc");
      return false;
    }
    const std::vector<std::string> where = splitKeepEmpty(pieces[0], ":");
    if (where.size() < 3) return false;
    const int map = parseInt(where[0]), zone = parseInt(where[1]), count = parseInt(where[2]);
    // A place outside the map table or a count of nothing starts nothing.
    const auto& names = TileMap::st().mapNames;
    // While the map table is empty only the lower bound of the map is tested.
    if (map < 0 || (!names.empty() && map >= static_cast<int>(names.size())) || zone < 0 ||
        count < 1)
      return false;
    armWithoutSkill();  // a delivery needs no skill
    // Must come before requestedCount is stored, because it sets that field to -1. It leaves the
    // codes, the receiver name and invitesUnanswered alone, so those are set here.
    resetTrade();
    invitesUnanswered = 0;
    receiverName = sender;
    mapID = map;
    zoneID = zone;
    isInCave = TileMap::isHang(map);
    requestedCount = count;
    itemCodes = codes;
    // Comes last, so the bot becomes the current task only with its order complete.
    Code::handOver(st().instance, nullptr);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qel
