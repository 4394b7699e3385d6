// The ring-order bot's clan operations: the hand-over from the clan store, the contribution,
// the purchase from the clan shop, the invitation, the expel and the notice parser.
#include "autoplay/AutoThread.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "net/service/Service.h"
#include "platform/Log.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

constexpr int64_t kRingWaitMs = 5000, kInviteWaitMs = 15'000, kExpelWaitMs = 10'000;
constexpr int64_t kSettleMs = 500;
// Added to a contribution when the buyer is to be expelled.
constexpr int32_t kExpelExtra = 10'000;

// Rings of the template in the clan store, and the first store position holding one (-1).
int ringsInStore(int templateId, int* first) {
  const std::shared_ptr<Clan> clan = Char::st().clan;
  int count = 0;
  // Set before the clan check, so the caller reads -1 even without a clan.
  if (first) *first = -1;
  if (!clan) return 0;
  for (size_t i = 0; i < clan->items.size(); ++i) {
    const std::shared_ptr<Item>& item = clan->items[i];
    if (!item || !item->template_ || item->template_->id != templateId) continue;
    if (first && *first == -1) *first = static_cast<int>(i);
    // An item whose quantity is zero or less still counts as one ring: a stack of 3 and an item of
    // quantity 0 make 4.
    count += item->quantity > 0 ? item->quantity : 1;
  }
  return count;
}

// Asks for the clan item list; true when it (or a ring notice) came within the wait.
bool loadStore() {
  // Both gates are armed before the request goes out, so an answer that comes at once still finds
  // them armed.
  const GateTicket ring = LockGame::arm(Gate::ring);
  const GateTicket items = LockGame::arm(Gate::clanItems);
  Service::gI().requestClanItem();
  return Auto_NTGT::eitherWait(ring, items, kRingWaitMs);
}

}  // namespace

bool Auto_NTGT::handOverRing(const std::string& name, int levelIndex) {
  // The index is zero-based: 0 is template 423, 4 is 427.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(kRingTemplates.size())) return false;
  const int ring = kRingTemplates[static_cast<size_t>(levelIndex)];
  // No answer in time is not a failure: the search goes on with the list already held. Only a
  // pause that was cut short ends the hand-over.
  if (loadStore() && !autoSleep(kSettleMs)) return false;
  int at = -1;
  // The count before sending is the base for the fallback check further down.
  const int before = ringsInStore(ring, &at);
  if (at < 0) return false;
  GameScr::st().indexSelect = at;
  const GateTicket handed = LockGame::arm(Gate::ring);
  Service::gI().sendClanItem(at, name);
  bool confirmed = gateWait(handed, kRingWaitMs);
  // Without the notice a fresh store list that holds one ring fewer confirms the hand-over.
  if (!confirmed) {
    const GateTicket items = LockGame::arm(Gate::clanItems);
    Service::gI().requestClanItem();
    // With 3 rings before, a fresh list showing 2 confirms; one still showing 3 does not.
    confirmed = gateWait(items, kRingWaitMs) && ringsInStore(ring, nullptr) < before;
  }
  if (!confirmed) return false;
  ++ringsToday;
  // The ring is already handed over, so a pause cut short still returns true and only drops the
  // thanks.
  if (!autoSleep(kSettleMs)) return true;
  say(name, "Phát nhẫn thành công. Chúc bạn chơi game vui vẻ!");
  return true;
}

int32_t Auto_NTGT::contribution(int levelIndex, bool expel, int32_t price, int32_t percent) {
  int32_t amount = kClanCost.at(static_cast<size_t>(levelIndex)) + (expel ? kExpelExtra : 0);
  // The percentage applies to the price above the costs. Index 2 with expel costs 100000 + 10000;
  // at a price of 150000 and 10 percent, 4000 of the remaining 40000 is added, giving 114000. The
  // product is formed in 64 bits so that it cannot overflow.
  if (percent >= 1 && price > amount)
    amount = amount + static_cast<int32_t>(static_cast<int64_t>(price - amount) * percent / 100);
  return amount;
}

void Auto_NTGT::payContribution(int levelIndex, bool expel, int32_t price) {
  const int32_t amount = contribution(levelIndex, expel, price, st().chiaTien);
  // The own coins must exceed the amount; an equal sum pays nothing.
  if (amount >= Char::gI().xu) return;
  const GateTicket t = LockGame::arm(Gate::ring);
  Service::gI().inputCoinClan(amount);
  // Without the clan notice nothing is written to the history, so a note stands for a confirmed
  // contribution.
  if (!gateWait(t, kRingWaitMs)) return;
  note("- Góp xu: " + TarnuUtil::numberToString(std::to_string(amount)) + " xu\r\n");
  autoSleep(kSettleMs);
}

bool Auto_NTGT::buyRing(int levelIndex) {
  const std::shared_ptr<Clan> clan = Char::st().clan;
  // A fund exactly equal to the cost is enough.
  if (!clan || clan->coin < kClanCost.at(static_cast<size_t>(levelIndex))) {
    printLine(" ---- Gia tộc hết xu  ----");
    GameScr::showOwnBubble("Gia tộc không đủ ngân sách");
    endTrade();
    Code::stopAuto();
    return false;
  }
  const GateTicket menu = LockGame::arm(Gate::itemUse);
  GameScr::doMenuNpc(kClanShopNpc, 3, 0);
  // The shop menu is awaited before buying; the purchase is then tried whether or not it answered.
  LockGame::waitItemUse(menu);
  const GateTicket bought = LockGame::arm(Gate::ring);
  Service::gI().buyItem(Item::kClanShopUI, levelIndex, 1);
  if (gateWait(bought, kRingWaitMs)) autoSleep(kSettleMs);
  // True means the purchase was requested, not that the ring arrived.
  return true;
}

Auto_NTGT::Invite Auto_NTGT::invite(const std::shared_ptr<Char>& buyer, bool afterTrade) {
  // Result and name are set before the gate is armed, because parseClanNotice reads the name on
  // the reader thread as soon as the gate is waiting.
  eventResult = false;
  awaitName = buyer->cName;
  if (afterTrade && !autoSleep(kSettleMs)) return Invite::timedOut;
  const GateTicket t = LockGame::arm(Gate::clan);
  Service::gI().clanInvite(buyer->charID);
  if (!gateWait(t, kInviteWaitMs)) return Invite::timedOut;
  // Here a true eventResult means the refusal notice came, the reverse of its meaning in
  // expelMember.
  return eventResult ? Invite::cannotJoin : Invite::joined;
}

bool Auto_NTGT::expelMember(const std::string& name) {
  if (!st().trucXuat || expelledToday >= 5) return false;
  eventResult = false;
  awaitName = name;
  if (!autoSleep(kSettleMs)) return false;
  const GateTicket t = LockGame::arm(Gate::clan);
  Service::gI().moveOutClan(name);
  if (!gateWait(t, kExpelWaitMs)) return false;
  if (eventResult) {
    ++expelledToday;
    return true;
  }
  // The gate opened without a leave notice, as on the daily limit notice. Filling the counter
  // stops further attempts until rollDay clears it.
  expelledToday = 5;
  return false;
}

void Auto_NTGT::parseClanNotice(const std::string& text) {
  const std::string& n = awaitName;
  // Membership notices matter only while a clan step waits for a named player; otherwise the text
  // goes on to the ring check.
  if (LockGame::isWaiting(Gate::clan) && !n.empty()) {
    int rule = 0;
    if (text == n + " rời khỏi gia tộc chưa đến 1 ngày nên không thể vào gia tộc.")
      rule = 1;
    else if (startsWith(text, n + " đã gia nhập gia tộc"))
      rule = 2;
    else if (startsWith(text, n + " đã rời khỏi gia tộc"))
      rule = 3;
    else if (text == "Mỗi ngày chỉ trục xuất tối đa 5 thành viên.")
      rule = 4;
    if (rule != 0) {
      // A join or a leave changes the member list, so the loaded clan data is out of date.
      if (rule == 2 || rule == 3) clanLoaded = false;
      // An invitation reads rule 1 as refused and rule 2 as joined; an expel reads rule 3 as done
      // and rule 4 as limit reached. The result is written before the release, so the woken worker
      // sees it.
      eventResult = rule == 1 || rule == 3;
      awaitName.clear();
      releaseClan();
      return;
    }
  }
  // The ring notice matches in any letter case and anywhere in the text. A contribution must begin
  // with the own name, so another member's does not open the gate.
  if (LockGame::isWaiting(Gate::ring) &&
      (contains(toLower(text), "đã nhận được nhẫn thuật gia tộc") ||
       startsWith(text, Char::gI().cName + " đã đóng góp")))
    releaseRing();
}

}  // namespace qel
