#pragma once
// The buyer bot, a task that keeps the own character on one spot and buys goods from other
// players by trade: it answers their invitations and private lines, finds the partner in the
// map, opens or accepts the trade, checks the partner's offer against the buy list and pays for
// it in coins.
//
// Threads: InviteTrade and TradeCommand run on the reader thread, update and xuly_Mua on the
// worker, each under the slot lock (the worker lets it go only inside its pauses); the reader
// side only fills the deal fields and queues its replies. The buy list is a game container
// whose operations take its own lock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/FailureOnce.h"
#include "platform/MyVector.h"

namespace qel {

class Auto_Buy;
class Char;

// One entry of the buy list: the item template bought and the unit price in xu (at least 1).
struct BuyEntry {
  int16_t templateId = 0;
  int32_t price = 1;
};

// How the last trade of the slot ended, as the trade messages mark it.
struct TradeEndMark {
  uint64_t ended = 0;      // trades ended so far (cancelled or completed)
  bool completed = false;  // the last one ended completed
};

// The buyer bot of the slot (Auto_Buy::st()).
struct Auto_BuyState {
  std::shared_ptr<Auto_Buy> instance;
};

// The buyer bot's buy list and advert position (Auto_Chat_Buy::st()).
struct Auto_Chat_BuyState {
  MyVector<BuyEntry> itemList;
  int currentItemIndex = -1;  // the entry the next advert names
};

// The buyer bot.
class Auto_Buy : public Auto {
 public:
  static constexpr const char* kNothingToBuy = "<Hiện mk ko mua vp nào>";
  static constexpr const char* kBusy = "<Đang giao dịch với người khác. Mong bạn chờ giây lát>";
  static constexpr const char* kTradeAgain = "<Hãy giao dịch lại>";
  static constexpr int64_t kAdvertGapMs = 5000;
  static constexpr int64_t kSpotPauseMs = 500;
  static constexpr int64_t kWindowPollMs = 1000;
  static constexpr int64_t kWindowWaitMs = 10000;
  static constexpr int64_t kAnswerWaitMs = 20000;
  static constexpr int64_t kStagePollMs = 200;
  static constexpr int64_t kStageWaitMs = 20000;
  static constexpr int64_t kCancelPauseMs = 1000;

  static Auto_BuyState& st();
  // The slot's shared instance, made on first use.
  static Auto_Buy& gI();
  // The trade end as the trade messages marked it so far.
  static TradeEndMark tradeEnd();

  std::string toString() const override { return "Auto Buy"; }
  // Re-arms the bot at the current map, zone and spot; a bot without a selected skill still
  // buys.
  void resetAuto() override;
  void update() override;
  // The answer to a trade invitation: accepted while the buy list holds an entry and no deal is
  // pending; else refused with a line to the inviter.
  void InviteTrade(const std::string& name, int charId);
  // A private line: "donate", "sell" (first word, any case) or the menu.
  void TradeCommand(const std::string& name, const std::string& text);
  // The trade with the partner found in the map: opening, the partner's lock, the offer check
  // and the payment.
  void xuly_Mua(const Char& partner);

  std::string tradePartnerName;
  int64_t lastUpdateTime = 0;
  int posX = 0, posY = 0;
  int dealsDone = 0;  // trades the server completed
  bool isTrading = false;
  bool isInviteMode = false;
  bool isSellMode = false;

 private:
  void pass();
  void reply(const std::string& text) const;
  // The window is open with the partner.
  bool partnerWindow() const;
  // Cancels a trade window the bot did not ask for: any while it guards, one with anyone but
  // the partner while it deals.
  void closeUnaskedWindow();
  // Ends the deal: the window cancelled when open (then 1,000 ms), the line to the partner.
  void giveUp(const std::string& text);
  void buy(int64_t total);
  FailureOnce failure_;
};

// The buy list's operations, under the list's lock.
class Auto_Chat_Buy {
 public:
  static Auto_Chat_BuyState& st();
  static bool hasAnyBuyItem();
  // The first entry of the template, from index 0.
  static std::optional<BuyEntry> getItemById(int id);
  // The next advert; "" while the list is empty.
  static std::string chatMessage();
  // One private line per entry.
  static void sendItemStatusToPlayer(const std::string& name);
  // The usage guide: a line per entry, then the donation line.
  static void sendUsageGuideToPlayer(const std::string& name);
  // The buy list as display lines, one per entry.
  static MyVector<std::string> getItemDisplayList();
  // The plain line of an entry: the item's name and its price.
  static std::string entryLine(const BuyEntry& e);
};

}  // namespace qel
