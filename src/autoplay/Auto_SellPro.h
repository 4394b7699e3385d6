#pragma once
// The shop bot, a task that sells the bag's goods to other players: the stock and settings
// records, the bag and name queries, the orders by private chat, the trade exchange with buyers,
// suppliers, partners and the owner, the price list and the adverts.
//
// Threads: the orders (takePrivateLine on a sender and a line) and the trade events run on the
// reader thread, update on the worker, the price-list sender on a thread of its own; every one
// holds the slot lock while it reads or writes the instance fields. The stock table and the name
// lists are game containers whose single operations are atomic.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/FailureOnce.h"
#include "platform/MyVector.h"
#include "platform/mHashtable.h"

namespace qel {

class Auto_SellPro;
class Char;
class ItemTemplate;

// One stock entry: the goods' template, the item code a buyer types and the unit price in xu.
struct Item_SellPro {
  std::shared_ptr<ItemTemplate> template_;
  std::string name;
  int32_t id = 0;
};

// The class-level state, one set per slot, loaded when the slot first uses it.
struct Auto_SellProState {
  Auto_SellProState();
  mHashtable<std::string, std::shared_ptr<Item_SellPro>> stockTable;
  MyVector<std::string> supplierNames;
  MyVector<std::string> partnerNames;
  std::optional<std::string> cNameRutXu;  // the owner's account, which takes every coin
  std::string advertText;
  std::optional<std::vector<std::string>> advertLines;  // set only for a non-empty advert
  int idleMinutes = 30;
  bool advertEnabled = false;
  int64_t advertPeriodMs = 6000;
  int64_t lastAdvertTime = 0;
  bool priceListToNewcomers = false;
  std::shared_ptr<Auto_SellPro> instance;
};

// The settings as "AutoSellSettings" holds them, in its field order; the name lists as texts.
struct Auto_SellProSettings {
  int32_t idleMinutes = 30;
  std::string suppliers;
  std::string cNameRutXu;
  std::string partners;
  std::string advertText;
  bool advertEnabled = false;
  int64_t advertPeriodMs = 6000;
  bool priceListToNewcomers = false;
};

// The shop bot.
class Auto_SellPro : public Auto {
 public:
  static constexpr const char* kSettingsRecord = "AutoSellSettings";
  static constexpr const char* kStockRecord = "vemoSellData";
  static constexpr int kMaxUnstacked = 12;  // items of a template that does not stack per order
  static constexpr int64_t kSupplierGapMs = 60001;
  static constexpr int64_t kRestockMs = 300000;
  static constexpr int64_t kSplitWaitMs = 7000;
  static constexpr int32_t kMaxCoinOffer = 2147483647;

  static Auto_SellProState& st();
  // The slot's shared instance, made on first use.
  static Auto_SellPro& gI();
  // Takes the code off the stock table: the entry's name ("null" when it has none), or none when
  // the code was not on sale. The table is not stored.
  static std::optional<std::string> removeStock(const std::string& code);
  // Empties the stock table and stores it.
  static void clearStock();
  // Sets the restock timer's base to 0: the next supplier call is due at once.
  void resetTimer();

  std::string toString() const override { return "Auto bán hàng"; }
  void resetAuto() override;
  void update() override;

  // --- Records ---
  // Fills the stock table from "vemoSellData" (the class-level load runs it).
  static void loadStock();
  static void loadStock(Auto_SellProState& s);
  // Writes the stock table to "vemoSellData", or deletes the record for an empty table.
  static void saveStock();
  // Reads "AutoSellSettings" into the state; a short record is deleted and what was read stays.
  static void loadSettings(Auto_SellProState& s);
  // The settings record of the state, the name lists joined by ";".
  static std::vector<int8_t> settingsRecord(const Auto_SellProState& s);
  // The record of the settings; throws GameError for a text too long for it.
  static std::vector<int8_t> settingsRecord(const Auto_SellProSettings& s);

  // --- Names ---
  // The name without its leading tags in square brackets: "[ABC]Hero" is "Hero", "[A]B]C" is
  // "B]C"; a "]" inside the name stays.
  static std::string stripNameTags(const std::string& name);
  // The bare, trimmed, non-empty names of a ";"-joined list, in order.
  static MyVector<std::string> parseNameList(const std::string& text);
  // Supplier, trusted partner, owner: an empty bare name never matches.
  static bool isSupplier(const std::string& name);
  static bool isPartner(const std::string& name);
  static bool isOwner(const std::string& name);

  // --- Queries ---
  // Units of the template on hand in the bag (unlocked items; 1 per item that does not stack).
  static int64_t countBagUnits(int templateId);
  // The slot of the first unlocked bag item of the template holding exactly that quantity; -1.
  static int findStackSlot(int templateId, int quantity);
  // Empty bag slots.
  static int countFreeBagSlots();
  // The template ids of the stock joined by ":".
  static std::string joinStockIds();
  // The trade partner's character, or none.
  std::shared_ptr<Char> findBuyerChar() const;
  // The price list as display lines, two per entry.
  static MyVector<std::string> buildPriceList();

  // --- Orders and the price list ---
  // One private line from a player (reader thread): an order, a supplier's phrase, or the
  // price list.
  void takePrivateLine(const std::string& sender, const std::string& line);
  // Asks for the price list to be sent to that player.
  static void sendPriceList(const std::string& name);
  // The supplier call line: "@cmdcall $map:zone:room ids# NN".
  static std::string callLine(int room);

  // --- Trade ---
  // Ends the current trade and clears the trade fields.
  void endTrade();
  // Whether any stocked item is in the bag.
  static bool hasStockInBag();
  // Whether the partner's offer holds an item.
  static bool hasPartnerOffer();
  // The next advert line when due.
  void postAdvert();

  // Instance fields; the trade marks (tradeState, eventTime, buyerCharId, buyerName, lockTime)
  // are also written by the trade messages.
  std::shared_ptr<Char> buyerChar;
  std::shared_ptr<Item_SellPro> currentOrder;
  std::optional<std::string> buyerName;
  int64_t eventTime = 0;
  int64_t idleSince = 0;
  int64_t inviteTime = 0;
  int64_t lastSupplierCall = 0;
  int64_t lockTime = 0;  // the lock of this trade: the partner's (45), then the own; 0 none yet
  int64_t cancelTime = 0;
  int supplierIndex = 0;
  int tradeState = 0;
  int orderQuantity = 0;
  int advertIndex = 0;
  int shopX = -1;
  int shopY = -1;
  int buyerCharId = -1;
  int cycleStart = -1;
  bool bagSortPending = false;

 private:
  void pass();
  void idlePass();
  void tradeStep();
  void serveOrder();
  void putGoods();
  void lockAndWait();
  void acceptTrade();
  // A buyer's too few coins or offered items: the refusal and the end of the trade.
  bool refuseBuyer();
  void advanceRestock();
  void say(const std::string& text) const;    // trade line to the partner
  void plain(const std::string& text) const;  // plain private line to the partner
  int64_t price() const;
  FailureOnce failure_;
};

}  // namespace qel
