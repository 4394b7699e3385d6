#pragma once
// The ring-order bot, a task that sells clan rings to other players for xu: orders by private
// chat, payment by trade, the clan invitation, the hand-over from the clan store, the purchase
// from the clan shop, the contribution and the expel; adverts and help messages.
//
// Threads: update and the dialogue run on the worker; the trade marks, the orders and the
// notice parser on the reader thread; the message sender on a thread of its own. The tables are
// game hash tables whose single operations are atomic; the paid ones are stored whole on every
// change ("AUTO-NTGT-debts").
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/FailureOnce.h"
#include "autoplay/LockGame.h"
#include "autoplay/TradeMarks.h"
#include "platform/Text.h"
#include "platform/mHashtable.h"

namespace qel {

class Auto_NTGT;
class Char;

// One buyer's order; the price is fixed when the order is taken.
struct Auto_NTGT_2 {
  Auto_NTGT_2(int64_t time, int level, std::string name, bool newMember, int32_t price = 0);
  std::string name;
  int64_t orderTime = 0;
  int8_t level = 1;
  int8_t status = -1;  // 0 a purchase, 1 a refund
  bool newMember = false;
  int32_t price = 0;
};

using NtgtTable = mHashtable<std::string, std::shared_ptr<Auto_NTGT_2>>;

// The ring-order bot of the slot with its settings (Auto_NTGT::st()).
struct Auto_NTGTState {
  // The defaults, then the record "AUTO-NTGT" (loadRecord).
  Auto_NTGTState();
  std::shared_ptr<Auto_NTGT> instance;
  // The settings (the bot's form edits them; "AUTO-NTGT" stores them).
  bool chiBanThanhVien = false;  // sell to own clan members only
  int32_t banMax = 5;            // rings a day to outsiders
  bool trucXuat = true;          // expel the buyer after the hand-over
  std::array<int32_t, 5> giaNTGT{50000, 100000, 150000, 250000, 350000};  // price per level
  int32_t chiaTien = 0;  // percent of a sale's profit given to the clan
  int32_t tuGopXu = 0;   // daily coins given to the clan
  bool autoChat = true, autoMsg = false, ghiLichSu = false;
  std::string noiDungMsgHD =
      "Chat nX hoặc ntX, ntgtX (X là LV nhẫn muốn mua). Vd: n5, nt5, ntgt5/n/Nếu đã đưa xu cho "
      "Bot mà chưa nhận dc nhẫn, giao dịch với Bot để nhận lại";
  std::optional<std::string> noiDungAutoMsg;  // none: built from the map at the next use
  std::string noiDungAutoChat =
      "ban ntgt 1-2-3-4-5/n/chat nx de mua, x là lv nhan/n/hoac chat bat ky de xem hd";
  int64_t quangNghiChat = 6000;  // ms between two advert lines
};

// One queued message dialogue.
struct NtgtDialogue {
  std::string name;
  std::vector<std::string> lines;
};

// The tables, the help-dialogue stamps and the sender's queue, one set per slot; the paid
// tables are read back from "AUTO-NTGT-debts" at set-up.
struct Auto_NTGTBook {
  Auto_NTGTBook();
  NtgtTable pendingOrders, awaitingJoin, ringsOwed, refundsOwed;
  mHashtable<std::string, std::string> ntgtHelpSessions;
  std::recursive_mutex sessionsLock;  // the dialogues' sequences over ntgtHelpSessions
  std::deque<NtgtDialogue> queue;     // under the slot lock
  bool senderRunning = false;
  int sendersStarted = 0;  // probe for tests
};

// The ring-order bot.
class Auto_NTGT : public Auto {
 public:
  static constexpr const char* kRecord = "AUTO-NTGT";
  static constexpr const char* kDebtRecord = "AUTO-NTGT-debts";
  static constexpr int kOrderMinutes = 5;
  static constexpr int64_t kFreshMs = 10001;
  static constexpr size_t kMaxDialogues = 50;
  static constexpr std::array<int, 5> kRingTemplates{423, 424, 425, 426, 427};
  static constexpr std::array<int32_t, 5> kClanCost{10000, 50000, 100000, 200000, 300000};
  static constexpr int kClanShopNpc = 26;
  // The trade step after the bot cancelled a trade it had accepted: the order and the partner
  // wait for the trade's own end (57 or 58), at most kTradeEndWaitMs.
  static constexpr int kAwaitingEnd = -58;
  static constexpr int64_t kTradeEndWaitMs = 60'000;

  static Auto_NTGTState& st();
  static Auto_NTGTBook& book();
  // The slot's shared instance, made on first use.
  static Auto_NTGT& gI();
  std::string toString() const override { return "Auto NTGT"; }
  void resetAuto() override;
  void update() override;

  // --- Records ---
  // The settings as record "AUTO-NTGT"; GameError when a text is too long for it.
  static Bytes recordBytes(const Auto_NTGTState& s);
  // Reads the record into the settings, each as read; a damaged one is deleted.
  static void loadRecord(Auto_NTGTState& s);
  static void readRecord(const Bytes& record, Auto_NTGTState& s);
  // The three paid tables as one record: count, then per entry table byte (1 awaitingJoin,
  // 2 ringsOwed, 3 refundsOwed), name, orderTime, level, status, newMember, price.
  static Bytes debtBytes(const Auto_NTGTBook& b);
  // Fills the tables from a debt record; a bad entry ends the read, the ones before it stay.
  static void readDebts(const Bytes& record, Auto_NTGTBook& b);
  static void saveDebts();
  // Puts or removes a paid record (table 1 to 3), then stores the tables.
  static void putDebt(int table, const std::shared_ptr<Auto_NTGT_2>& r);
  static void removeDebt(int table, const std::string& name);
  static NtgtTable& table(int t);
  // The daily-contribution record's key: own name + "_" + server number + "_contribute".
  static std::string contributionKey();

  // --- Look-ups ---
  // The decimal digits of the text, in order.
  static std::string extractDigits(const std::string& text);
  static std::shared_ptr<Auto_NTGT_2> findPendingOrder(const std::string& name);  // pendingOrders
  static std::shared_ptr<Auto_NTGT_2> findAwaitingJoin(const std::string& name);  // awaitingJoin
  static std::shared_ptr<Auto_NTGT_2> findRingOwed(const std::string& name);      // ringsOwed
  static std::shared_ptr<Auto_NTGT_2> findRefundOwed(const std::string& name);    // refundsOwed
  // A stamp of ntgtHelpSessions as a number; none when it is not a decimal one.
  static std::optional<int64_t> stampOf(const std::string& text);
  // Whether a help dialogue to name is fresh (refreshing it when so).
  static bool isHelpSessionFresh(const std::string& name);
  // " [ d-m-y h:m:s ] " of now in UTC+7.
  static std::string noteTimestamp();
  // The text into the note file when the history is kept.
  static void writeHistory(const std::string& text);

  // --- Gates: the ring gate (waitRing / releaseRing) and the clan gate (releaseClan), which the
  // --- clan steps arm before their requests. waitRing arms and waits; true when released before
  // --- the time-out. GameError for a negative time-out.
  static bool waitRing(int64_t ms);
  // Releases the ring gate (a ring handed or coins given, by clan notice).
  static void releaseRing();
  // Releases the clan gate (a join or leave notice).
  static void releaseClan();
  // Waits on an armed ticket (negative time-out: GameError).
  static bool gateWait(const GateTicket& t, int64_t ms);
  // Waits on the ring gate and an answer gate together; true when either came first.
  static bool eitherWait(const GateTicket& ring, const GateTicket& answer, int64_t ms);
  // The clan cases' marks: clan information and clan item list answered.
  static void clanInfoAnswered();
  static void clanItemsAnswered();

  // --- Clan operations ---
  // Hands a ring of the level index to the member; true only when confirmed.
  bool handOverRing(const std::string& name, int levelIndex);
  // The contribution for a sale whose ring had to be bought.
  void payContribution(int levelIndex, bool expel, int32_t price);
  static int32_t contribution(int levelIndex, bool expel, int32_t price, int32_t percent);
  // Buys one ring of the level index with the clan fund; false when the fund is short (the bot
  // stops then).
  bool buyRing(int levelIndex);
  // Invites the buyer: 0 joined, 1 cannot join, 2 timed out.
  enum class Invite { joined, cannotJoin, timedOut };
  Invite invite(const std::shared_ptr<Char>& buyer, bool afterTrade);
  // Expels the member; true when confirmed.
  bool expelMember(const std::string& name);
  // The clan-notice parser (reader thread).
  void parseClanNotice(const std::string& text);

  // --- Dialogue ---
  void tradePass();
  // Closes the dialog, else every window (a running trade is cancelled).
  void closeTrade();
  // Ends the trade: windows closed (a running trade cancelled), a bot invitation declined, the
  // trade marks and the order cleared.
  void endTrade();
  // The trade partner's character: by id (the own one included), else by name; none when neither
  // finds it.
  std::shared_ptr<Char> findTradePartner() const;
  // Whether the partner's offer holds an item.
  static bool hasPartnerOffer();
  // The help lines or the auto message to a player, queued to the slot's sender.
  void queueHelpLines(const std::string& name);
  void queueAutoMessage(const std::string& name);
  // The sender's body: drains the queue (one thread per slot).
  static void drainDialogues();
  // One dialogue: freshness, sweep, the lines 100 ms apart, the stamp.
  static void runDialogue(const NtgtDialogue& d);
  // A private line while the bot is current: a ring order, or the guide dialogue.
  void ringOrder(const std::string& name, const std::string& text);
  // The day roll-over on the whole date in UTC+7.
  void rollDay();
  // The order block of a note, kind 'A' to 'D'.
  std::string block(const Auto_NTGT_2& r, char kind) const;

  TradeMarks trade;  // tradeState, tradeStamp, lockStamp, buyerId, buyerName, buyerChar
  std::optional<std::vector<int32_t>> sellablePrices;
  std::vector<std::string> autoChatLines, helpLines, autoMsgLines;
  std::shared_ptr<Auto_NTGT_2> order;
  std::string awaitName;
  int64_t cancelStamp = 0, lastChatTime = 0;
  int32_t ringsToday = 0, counterDay = -1, expelledToday = 0;
  int32_t spotX = -1, spotY = -1, chatIndex = 0;
  int64_t dayKey = -1;  // the whole date in UTC+7 the counters belong to
  bool clanLoaded = false, eventResult = false, contributedToday = false;

 private:
  FailureOnce failure_;
  void say(const std::string& name, const std::string& text) const;
  void note(const std::string& text) const { writeHistory(text); }
  bool handOverSequence(const std::shared_ptr<Auto_NTGT_2>& r, bool flag, bool skipFirst);
  void expelEnding(const Auto_NTGT_2& r, bool first);
  void accept();
  bool refuseOffer(const Char& buyer);
  void help();
  void refund(const std::shared_ptr<Auto_NTGT_2>& r);
  void invitation();
  void completed();
  void idle();
  bool stepPause(int64_t ms);
  bool expelFlag() const;
  int32_t priceOf(const Auto_NTGT_2& r) const;
};

}  // namespace qel
