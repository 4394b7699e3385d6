#pragma once
// The scripted server's writing of the bag, box, money, item move, upgrade, window list, stand
// and trade payloads, apart from the client's readers. An item record's upgrade byte is written
// only when the record is given one (the server writes it for template types 0 to 15 and 34).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "peer/PeerBytes.h"

namespace qel::peer::kit {

struct PeerBagItem {
  int templateId = 16;
  bool lock = false;
  std::optional<int> upgrade;
  bool expires = false;
  std::optional<int> quantity = 1;  // none: the record ends before it
};
struct PeerOffer {  // an item of a partner's offer (45)
  int templateId = 16;
  std::optional<int> upgrade;
  bool expires = false;
  int quantity = 1;
};
struct PeerStand {  // a stand list entry (103)
  int itemId = 1, secondsLeft = 3600, quantity = 1;
  std::string seller = "Bình";
  int price = 100, templateId = 16;
};
struct PeerEntry {  // a window list entry (33)
  int position = 0, templateId = 16;
};
struct PeerParams {  // the parameter block and the value pair of item use and moves
  int speed = 4, maxHP = 500, maxMP = 300, buffHp = 7, buffMp = 8;
};

Buf bagItem(int slot, const PeerBagItem& item);                                   // 8
Buf bagMore(int slot, std::optional<int> amount);                                 // 9
Buf bagSlot(int slot);                                                            // 10
Buf bagUse(int slot, const PeerParams& p = {});                                   // 11
Buf money(int coins, int yen, int gold);                                          // 13
Buf sale(int slot, int yen, std::optional<int> amount);                           // 14
Buf box(int coins, const std::vector<std::optional<PeerBagItem>>& slots);         // 31 (none: -1)
Buf bodyToBag(int body, int bag, int head, const PeerParams& p = {});             // 15
Buf slotPair(int from, int to);                                                   // 16, 17
Buf slotToBag(int from, int bag, const PeerParams& p = {});                       // 108, 120
Buf upgrade(int result, int gold, int coins, int yen, std::optional<int> level);  // -94, 21
Buf split(const std::vector<std::pair<int, int>>& pieces);  // 22: slot, template
Buf refine(int result, int slot, int templateId, bool lock, bool expires, std::optional<int> yen,
           int coins);  // 19 (no yen), 20
Buf titledWindow(int typeUI, const std::string& title, const std::string& caption);  // 30
Buf windowList(int typeUI, const std::vector<PeerEntry>& entries);                   // 33
Buf tradeInvite(int charId);                                                         // 43
Buf tradeOpen(const std::string& partner);                                           // 37
Buf partnerOffer(int coins, const std::vector<PeerOffer>& items);                    // 45
Buf tradeEnd(int coins);                                                             // 58
Buf standSent(int slot, int coins);                                                  // 102
Buf standList(int tab, const std::vector<PeerStand>& entries);                       // 103

// The dispatcher fuzz target's seeds of these payloads: a name, then messages (command and
// payload) played one after another.
using SeedMessages = std::vector<std::pair<int, Buf>>;
std::vector<std::pair<std::string, SeedMessages>> itemSeeds();

}  // namespace qel::peer::kit
