#pragma once
// An item instance: in the bag, the box, on the body, in a mount or destiny slot, in a window or
// shop list, in a trade offer or on a market stand. Made with every field zero and filled from
// server messages; the holder's array or list keeps it, the item has no back reference.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/MyVector.h"
#include "world/ItemOption.h"
#include "world/ItemTemplate.h"

namespace qel {

class EffectCharPaint;
class Image;

using ItemOptions = MyVector<std::shared_ptr<ItemOption>>;

// An item instance.
class Item {
 public:
  // The kinds of `typeUI` the client names, numbered by the server (asserted below): the own
  // containers, the auction's stands and the clan's store and shop. The windows that the server
  // opens by kind are tabled by the in-game screen.
  static constexpr int kBagUI = 3;
  static constexpr int kBoxUI = 4;
  static constexpr int kBodyUI = 5;  // worn
  static constexpr int kClanShopUI = 34;
  static constexpr int kStandUI = 37;
  static constexpr int kClanStoreUI = 39;
  static constexpr int kMountUI = 41;    // the mount slots
  static constexpr int kDestinyUI = 51;  // the destiny slots, and the pet slots too

  // A copy for previews and windows: the same template, new inactive options with the same
  // templates and values (none when the item has none), the ids, slot, quantity, level, prices,
  // kind, lock and expiry; the picture and the painter's values stay empty.
  std::shared_ptr<Item> clone() const;

  // The expiry of an owned item in UTC+7, "d/m/yyyy h" + "h" + "m'", or the permanent word.
  std::string getExpiresString() const;
  // The length of use of a shop item in its largest unit ("5 day"), the permanent word, or ""
  // under a minute.
  std::string getExpiresShopString() const;
  // The value of the first option of that id; -1 when there is none.
  int getOptionParam(int optionId) const;
  bool isNewitem() const;    // has an option of id 155
  int getTinhLuyen() const;  // the refining level: option 85; -1 when none
  bool isTypeUIShop() const;
  bool isTypeUIShopView() const;
  bool isTypeClothe() const;  // template type 0, 2, 4, 6 or 8
  bool isTypeAdorn() const;   // template type 3, 5, 7 or 9 (jewellery)
  // The highest upgrade level by the template's level.
  int getUpMax() const;
  // The highest destiny level by the colour word of the template's name; 0 without one.
  int getUpMaxMenhCach() const;
  // A locked preview at upgrade level `level`, the ranged options moved by the level difference.
  std::shared_ptr<Item> viewNext(int level) const;
  // A locked preview of a destiny item at `level`, its options raised by fixed amounts.
  std::shared_ptr<Item> viewNextMenhCach(int level) const;

  std::shared_ptr<ItemTemplate> template_;  // "template" in the game
  std::shared_ptr<ItemOptions> options;     // none when the item came without options
  int64_t expires = 0;  // owned: expiry instant (ms since 1970 UTC); shop: length of use (ms)
  bool isExpires = false;
  bool isLock = false;
  int itemId = 0;
  int playerId = 0;
  int indexUI = 0;  // slot in the container or window list that holds the item
  int quantity = 0;
  int sys = 0;  // element
  int upgrade = 0;
  int buyCoin = 0, buyCoinLock = 0, buyGold = 0, buyGoldLock = 0;
  int saleCoinLock = 0;
  int typeUI = 0;  // kind of window or container (above)
  // The painters' frame fields: the icon frame, and the item effect with its frame.
  int indexFrame = 0;
  int indexEff = 0;
  std::shared_ptr<Image> img;
  std::shared_ptr<EffectCharPaint> eff;
  // Never read or written; clone leaves it empty.
  std::shared_ptr<void> unusedRef;
  // Never read or written; clone leaves it 0.
  int64_t unusedValue = 0;
  // Never read or written; clone leaves it false.
  bool unusedFlag = false;
  // The refine marker of the auto-play refining: a request sent at that level and time.
  bool refinePending = false;
  int32_t refineLevelSent = 0;
  int64_t refineTimeSent = 0;
  // When the auto-play clean-up last asked to sell and to throw this object (none yet).
  std::optional<int64_t> saleAskedAt, throwAskedAt;
};

static_assert(Item::kBagUI == 3 && Item::kBoxUI == 4 && Item::kBodyUI == 5 &&
              Item::kClanShopUI == 34 && Item::kStandUI == 37 && Item::kClanStoreUI == 39 &&
              Item::kMountUI == 41 && Item::kDestinyUI == 51);

}  // namespace qel
