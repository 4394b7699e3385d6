/*
 * Alternates between the school and the quest map, one step per pass, with dailyOrder deciding the
 * step. In a school a missing order is requested, an unfinished one leads to the quest map and a
 * full one is handed in; on the quest map its monster is hunted until the count is full. The NPC's
 * answers arrive separately through parseNpcAnswer, which writes the dailyCount that update checks
 * for its end.
 */
#include "autoplay/Auto_NVHN.h"

#include <charconv>
#include <string_view>

#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Places.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {

namespace {
constexpr int kTakeOption = 0, kSendOption = 3, kHandInOption = 2;
constexpr int kOrdinaryMobs = 1;

std::string of20(int n) {
  return std::to_string(n) + "/20";
}

// An id outside the table or an empty entry gives an empty name, so the progress bubble still
// appears.
std::string mobName(int templateId) {
  const auto& table = Mob::st().arrMobTemplate;
  if (templateId < 0 || templateId >= static_cast<int>(table.size()) || !table[templateId])
    return "";
  return table[templateId]->name;
}

// The result points into the text passed in and must not outlive it; a text of blanks alone gives
// an empty view.
std::string_view trimmed(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

void menu(int option) {
  GameScr::doMenuNpc(Auto_NVHN::kNpc, GameScr::st().dailyQuestMenuOffset, option);
}
}  // namespace

Auto_NVHNState& Auto_NVHN::st() {
  return Slot::current().state<Auto_NVHNState>();
}

std::string Auto_NVHN::toString() const {
  return "Auto Nhiệm vụ hằng ngày: " + of20(st().dailyCount);
}

void Auto_NVHN::resetAuto() {
  SlotScope scope;
  st().dailyCount = 0;
  dailyOrder = Char::findTaskOrder(0);
  Auto::resetAuto();
}

void Auto_NVHN::resetCheckMP() {
  SlotScope scope;
  dailyOrder = Char::findTaskOrder(0);
}

void Auto_NVHN::update() {
  SlotScope scope;
  Auto_NVHNState& s = st();
  if (s.dailyCount >= kQuotaUsed || Clock::now() - autoStartTime >= kTimeLimitMs) {
    GameScr::showOwnBubble("Hoàn thành!");
    Code::handBack(*this, true);
    return;
  }
  if (Char::gI().cHP < 1) {
    handleHoiSinh(false);
    return;
  }
  if (isSchool(TileMap::st().mapID)) {
    inSchool();
  } else {
    onQuestMap();
  }
}

void Auto_NVHN::inSchool() {
  const int count = st().dailyCount;
  if (!dailyOrder) {
    // The answer with the new number is still to come, hence the 1 added: after quest 4 it shows
    // 5/20.
    GameScr::showOwnBubble("Nhận NV " + of20(count + 1));
    LockGame::ask(Gate::taskOrder, kOrderWaitMs, [] { menu(kTakeOption); });
    // Stays null if no order came in time, and the next pass asks again.
    dailyOrder = Char::findTaskOrder(0);
  } else if (dailyOrder->count < dailyOrder->maxCount) {
    GameScr::showOwnBubble("Đi làm NV " + of20(count));
    // Read before the menu choice, so a map change that comes quickly still counts for the wait.
    const uint64_t seq = TileMap::mapChangeSeq();
    menu(kSendOption);
    TileMap::waitMapChange(seq);
    handleAutoChangeZone(zoneID);
  } else if (Char::countEmptyBagSlots() >= 1) {
    GameScr::showOwnBubble("Hoàn thành NV " + of20(count));
    menu(kHandInOption);
    // Dropping the order makes the next pass in a school ask for a new one.
    dailyOrder.reset();
  } else {
    GameScr::showOwnBubble("Hành trang đầy");
  }
}

void Auto_NVHN::onQuestMap() {
  // This copy keeps the order alive even if resetCheckMP replaces the member during the pass.
  std::shared_ptr<TaskOrder> order = dailyOrder;
  if (!order || TileMap::st().mapID != order->mapId) return;
  if (order->count >= order->maxCount) {
    handleTuSat();
    return;
  }
  autoAttack(order->killId, kOrdinaryMobs);
  autoPickUpItems(-1);
  Auto_NVHNState& s = st();
  if (!s.dailyProgressChanged) return;
  s.dailyProgressChanged = false;
  GameScr::showOwnBubble("Nhiệm vụ " + of20(s.dailyCount) + ": " + std::to_string(order->count) +
                         "/" + std::to_string(order->maxCount) + " " + mobName(order->killId));
}

void Auto_NVHN::parseNpcAnswer(const std::string& text) {
  if (text == kQuotaText) {
    st().dailyCount = kQuotaUsed;
    LockGame::releaseTaskOrder();
    return;
  }
  const std::string_view open(kCountOpen);
  const size_t at = text.find(open);
  if (at == std::string::npos) return;
  const size_t from = at + open.size();
  const size_t end = text.find(kCountClose, from);
  if (end == std::string::npos) {
    printLine("Daily quest: no count in \"" + text + "\"");
    return;
  }
  const std::string_view number = trimmed(std::string_view(text).substr(from, end - from));
  int n = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
  // The whole trimmed text must be a number: "7" sets 7, while "7a" stops at the letter, is logged
  // and leaves the count as it was.
  if (number.empty() || ec != std::errc() || ptr != number.data() + number.size()) {
    printLine("Daily quest: no count in \"" + text + "\"");
    return;
  }
  st().dailyCount = n;
}

}  // namespace qel
