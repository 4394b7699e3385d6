#pragma once
// The delivery bot, a task that hands goods over to the user's shop accounts by trade: the list
// of seller accounts (record "vemoSellerLists"), the bag tests, the seller accounts' private
// lines (the "@cmdcall" that starts a delivery) and the fields of the worker's calls to those
// accounts.
//
// Threads: takePrivateLine on a sender and a text runs on the reader thread and only fills fields;
// the worker acts on them. Both hold the slot lock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "platform/MyVector.h"

namespace qel {

class Auto_GiaoDo;
class Char;
class Item;

// The delivery bot of the slot and its seller accounts (Auto_GiaoDo::st()).
struct Auto_GiaoDoState {
  Auto_GiaoDoState();
  std::shared_ptr<Auto_GiaoDo> instance;  // the slot's delivery bot
  MyVector<std::string> sellerAccounts;   // no duplicates
};

// The delivery bot.
class Auto_GiaoDo : public Auto {
 public:
  static constexpr const char* kListRecord = "vemoSellerLists";
  static constexpr int64_t kAnswerShiftMs = 55000;

  static Auto_GiaoDoState& st();
  std::string toString() const override { return "Auto giao hàng"; }
  // One pass of the delivery (worker).
  void update() override;
  static constexpr int64_t kStepLimitMs = 35001;
  static constexpr int64_t kNotFoundGapMs = 6001;
  static constexpr int kMaxNotFound = 10;
  static constexpr int kMaxUnansweredInvites = 10;
  // The slot's shared instance, made on first use.
  static Auto_GiaoDo& gI();

  // --- The seller accounts ---
  // Whether the name is listed (exact).
  static bool isSellerAccount(const std::string& name);
  // Adds the name at the end; false when it is listed already.
  static bool addSellerAccount(const std::string& name);
  // Removes the name; false when it is not listed.
  static bool removeSellerAccount(const std::string& name);
  // Writes the list to its record, or deletes the record for an empty list.
  static void saveSellerAccounts();
  // The character of the map with exactly that name, or none.
  static std::shared_ptr<Char> findCharByName(const std::string& name);

  // --- Goods ---
  // Whether the bag holds an unlocked item of one of the template codes.
  static bool hasGoodsInBag(const std::vector<std::string>& codes);
  // Whether the item is present, unlocked and of one of the codes.
  static bool isGoodsItem(const std::shared_ptr<Item>& item, const std::vector<std::string>& codes);

  // A seller account's private line (reader thread): its answers to the worker's call move the
  // next call closer; "@cmdcall $map:zone:count codes# NN" starts a delivery while a hunting
  // task is current. True when the line was taken.
  bool takePrivateLine(const std::string& sender, const std::string& text);
  // Clears the state of one trade.
  void resetTrade();
  // Ends the delivery: no codes nor receiver, every gate released, the return task current
  // again (none when it is missing or a delivery bot).
  void endDelivery();

  std::shared_ptr<Char> receiverChar;
  std::vector<std::string> itemCodes;
  std::string receiverName;
  int64_t stepTime = 0;
  // The worker's calls to the seller accounts: when the last cycle ended, the last call, the
  // next account and the first of the cycle under way (-1: none).
  int64_t pingCycleTime = 0;
  int64_t lastPingTime = 0;
  int64_t notFoundTime = 0;
  int tradeStep = 0;
  int requestedCount = 0;
  int pingIndex = 0;
  int pingFirstIndex = -1;
  int notFoundCount = 0;
  int tradeItemCount = 0;
  int invitesUnanswered = 0;  // invitations in a row without a trade window

 private:
  void tradePass();
  // The dialog and every window closed (a running trade cancelled), then resetTrade.
  void abandonTrade();
};

}  // namespace qel
