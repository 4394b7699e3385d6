// The ring-order bot's private lines: ring orders by chat, and the message dialogues (help and
// auto message) sent by one sender thread per slot.
#include <algorithm>

#include "autoplay/AutoRunner.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Code.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int64_t kLineGapMs = 100;

// The level text of an order word, none when the word carries none.
std::optional<std::string> levelText(const std::string& text) {
  // One or two characters may follow the prefix: "ntgt5" gives "5", "nt 5" gives " 5" and "n12"
  // gives "12". After a bare "n" a space or digit is required, so a word such as "no" is not taken
  // for an order.
  const std::string t = trim(toLower(text));
  if (startsWith(t, "ntgt") && (t.size() == 5 || t.size() == 6)) return t.substr(4);
  if (startsWith(t, "nt") && (t.size() == 3 || t.size() == 4)) return t.substr(2);
  if (startsWith(t, "n") && (t.size() == 2 || t.size() == 3) &&
      (t[1] == ' ' || (t[1] >= '0' && t[1] <= '9')))
    return t.substr(1);
  return std::nullopt;
}

void queueDialogue(const std::string& name, const std::vector<std::string>& lines) {
  SlotScope scope;
  // The freshness check also renews the stamp, so each message from a player who was just served
  // prolongs the silence.
  if (Auto_NTGT::isHelpSessionFresh(name) || lines.empty()) return;
  Auto_NTGTBook& b = Auto_NTGT::book();
  // A full queue drops the new dialogue without a word to the player.
  if (b.queue.size() >= Auto_NTGT::kMaxDialogues) return;
  b.queue.push_back(NtgtDialogue{name, lines});
  // A running sender picks up the new entry itself, which keeps it to one sender per slot.
  if (b.senderRunning) return;
  b.senderRunning = true;
  ++b.sendersStarted;
  try {
    startAutoRunner("Auto_NTGT_1", [] { Auto_NTGT::drainDialogues(); });
  } catch (...) {
    // Left set, the flag would keep any later call from starting a sender.
    b.senderRunning = false;
    b.queue.clear();
    throw;
  }
}

}  // namespace

void Auto_NTGT::queueHelpLines(const std::string& name) {
  queueDialogue(name, helpLines);
}

void Auto_NTGT::queueAutoMessage(const std::string& name) {
  queueDialogue(name, autoMsgLines);
}

void Auto_NTGT::drainDialogues() {
  SlotScope scope;
  Auto_NTGTBook& b = book();
  // The guard resets the flag on every way out, exceptions included. It is declared after the slot
  // scope and so runs before that scope ends.
  struct Done {
    Auto_NTGTBook& b;
    ~Done() {
      b.senderRunning = false;
      b.queue.clear();
    }
  } done{b};
  while (!b.queue.empty() && !autoStopRequested()) {
    // The entry leaves the queue before it is sent, as other threads may add to the queue while
    // the lines go out.
    const NtgtDialogue d = std::move(b.queue.front());
    b.queue.pop_front();
    runDialogue(d);
  }
}

void Auto_NTGT::runDialogue(const NtgtDialogue& d) {
  SlotScope scope;
  Auto_NTGTBook& b = book();
  {
    // The lock covers only check and sweep, not the sending, so isHelpSessionFresh need not wait
    // for a whole dialogue.
    std::lock_guard<std::recursive_mutex> g(b.sessionsLock);
    auto& sessions = b.ntgtHelpSessions;
    // Checked again because one player can be queued twice before the first dialogue has left its
    // stamp.
    bool fresh = sessions.size() != 0 && sessions.containsKey(d.name);
    if (sessions.size() != 0) {
      const int64_t now = Clock::now();
      for (const auto& [key, value] : sessions.snapshot()) {
        const std::optional<int64_t> at = stampOf(value);
        if (!at || now - *at < kFreshMs) continue;
        // Expired stamps of all players go here, which keeps the table from growing with everyone
        // who ever wrote.
        sessions.remove(key);
        if (key == d.name) fresh = false;
      }
    }
    if (fresh || d.lines.empty()) return;
  }
  for (size_t i = 0; i < d.lines.size(); ++i) {
    Code::sendTradeMsg(d.name, d.lines[i]);
    // A dialogue cut short leaves no stamp, so the player can get the lines again.
    if (!autoSleep(kLineGapMs)) return;
  }
  std::lock_guard<std::recursive_mutex> g(b.sessionsLock);
  b.ntgtHelpSessions.put(d.name, std::to_string(Clock::now()));
}

void Auto_NTGT::ringOrder(const std::string& name, const std::string& text) {
  SlotScope scope;
  // This line says the other player is offline; answering it would start a dialogue with nobody.
  if (text == "Hiện tại không online.") return;
  const std::optional<std::string> s = levelText(text);
  const std::string digits = s ? extractDigits(*s) : "";
  int level = 0;
  // Nine digits fit an int, so the conversion cannot overflow. Level 0, or a text without a level,
  // leads to the help lines.
  if (!digits.empty() && digits.size() <= 9) level = std::stoi(digits);
  if (level < 1) return queueHelpLines(name);
  if (trade.partner && trade.partner->cName != name)
    return say(name, "Mình đang giao dịch với người khác bạn chờ chút nhé!");
  // Without a price list n is 0, so every level is refused below and the later access always finds
  // a filled list.
  const int n = sellablePrices ? static_cast<int>(sellablePrices->size()) : 0;
  if (level > n) return say(name, "Mình chỉ bán NTGT từ cấp 1 đến cấp " + std::to_string(n));
  const std::shared_ptr<Char> buyer = GameScr::findCharByName(name);
  if (!buyer) {
    const TileMapState& map = TileMap::st();
    return say(name, "Bạn phải đến " + map.mapName + " khu " + std::to_string(map.zoneID) +
                         " để mua nhẫn!");
  }
  const bool outsider = buyer->cClanName.empty();
  // Paid debts come before the selling rules, so a buyer who is owed something is told to trade
  // even when a new order would be refused.
  if (findRefundOwed(name))
    return say(name, "Bạn không thể mua nhẫn. Hãy giao dịch với mình để nhận lại xu!");
  if (findAwaitingJoin(name) || findRingOwed(name))
    return say(name, "Mình đã nhận xu của bạn. Hãy giao dịch với mình để nhận lại nhẫn!");
  const Auto_NTGTState& cfg = st();
  const Char& me = Char::gI();
  if (outsider) {
    if (cfg.chiBanThanhVien) return say(name, "Mình chỉ bán nhẫn cho thành viên trong gia tộc!");
    if (ringsToday >= cfg.banMax)
      return say(name, "Mỗi ngày mình chỉ bán " + std::to_string(cfg.banMax) +
                           " nhẫn cho người ngoài gia tộc. Mai quay lại nhé!");
    const std::shared_ptr<Clan> clan = Char::st().clan;
    // The member limit is 5 times the clan level plus 45: a level 1 clan is full at 50, a level 10
    // clan at 95.
    if (clan && clan->total >= 5 * clan->level + 45)
      return say(name, "Gia tộc mình đã full thành viên không thể bán NTGT cho người ngoài!");
  } else if (me.cClanName.empty() || buyer->cClanName != me.cClanName) {
    return say(name, "Bạn đang ở gia tộc khác không thể mua NTGT của gia tộc mình!");
  }
  // Levels start at 1 and the list at 0. The price is copied into the order, so a later change of
  // the list does not touch it.
  const int32_t price = (*sellablePrices)[static_cast<size_t>(level - 1)];
  book().pendingOrders.put(
      name, std::make_shared<Auto_NTGT_2>(Clock::now(), level, name, outsider, price));
  say(name, "Bạn đặt mua NTGT " + std::to_string(level) + " với giá " +
                TarnuUtil::numberToString(std::to_string(price)) +
                " xu. Hãy giao dịch và chuyển xu cho mình!");
  say(name, "Bạn có thời gian " + std::to_string(kOrderMinutes) + " phút để chuyển xu.");
  // Marks the clan data as not loaded once an order is taken.
  clanLoaded = false;
}

}  // namespace qel
