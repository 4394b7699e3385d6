#pragma once
// The scripted server's writing of the world's inbound payloads, from the message layouts of
// the game server protocol and apart from the client's readers, so that a round trip checks
// both. One builder per payload (the command byte is the message's, not part of the payload);
// the family payloads (-28, -30) start with their sub-command byte. Texts may hold NUL and
// characters beyond U+FFFF: PeerWriter writes them in modified UTF-8.
//
// Extending: a new payload is one function here writing its fields in wire order with
// PeerWriter; structured records (a map entry, a character record) are plain structs with the
// wire's fields and defaults that make a valid record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "peer/PeerBytes.h"

namespace qel::peer::kit {

// ---------------------------------------------------------------- chat and notices
Buf text(const std::string& s);  // -26 alert, -25 announcement, -24 information
Buf publicChat(int charId, const std::string& text);                // -23
Buf namedLine(const std::string& sender, const std::string& text);  // -22, -21, -20, -19

// ---------------------------------------------------------------- account and own state
Buf charId(int id);  // 2, 116 without a record, 1 unknown
Buf luckyDraw(const std::string& t1, int n1, const std::string& t2, int n2, const std::string& t3,
              int n3, const std::string& t4, int flag, const std::string& t5);  // 53 "typemoi"
Buf alertWindow(const std::string& title, const std::string& text);             // 53
Buf webOffer(const std::string& first, const std::string& second, const std::string& link,
             const std::string& text);  // 54
Buf smsOffer(const std::string& first, const std::string& second, int number,
             const std::string& message, const std::string& text);  // 55
Buf oneByte(int v);                                // 114 hidden quest, 123 flags, 126 dialog kind
Buf bagUpgrade(int index, int upgrade);            // 112
Buf infoPanel(int points, int first, int second);  // 101
Buf bagQuantity(int index, int quantity);          // 7
Buf killCounters(int count, int max);              // 26
Buf position(int x, int y);                        // 52
Buf bagItemUsed(int index, std::optional<int> count = {});  // 18
// -30 / -123: the three currencies, HP and MP, and the key-entry flag (1 starts the check).
Buf moneyHealthCheck(int xu, int yen, int luong, int hp, int mp, int check);

// ---------------------------------------------------------------- 117
struct PeerPicture {
  PeerPicture(int id, Buf data, std::optional<int64_t> lengthOverride = {})
      : id(id), data(std::move(data)), lengthOverride(lengthOverride) {}
  int id = 0;
  Buf data;
  std::optional<int64_t> lengthOverride;  // a length field unlike the data's size
};
struct PeerTree {
  int id = 0, column = 0, row = 0;
};
Buf decorations(const std::vector<PeerPicture>& pictures, const std::vector<PeerTree>& behind,
                const std::vector<PeerTree>& between, const std::vector<PeerTree>& front,
                std::optional<int> pictureCount = {});
struct PeerOption {
  int id = 0, param = 0;
};
struct PeerPetItem {
  int templateId = -1;  // below 0: an empty slot
  int upgrade = 0;
  int64_t expires = 0;
  int sys = 0;
  std::vector<PeerOption> options;
};
Buf petItems(int charId, const std::vector<PeerPetItem>& five);
Buf petMonster(int charId, int templateId, int flag);
Buf countDown(int iconId, const std::string& text, int seconds, int value, int kind);
Buf petSub(int sub);  // 117 -1 and a sub byte alone

// ---------------------------------------------------------------- -18, the map entry
struct PeerExit {
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
};
struct PeerMob {
  bool isDisable = false, isDontMove = false, isFire = false, isIce = false, isWind = false;
  int templateId = 0, sys = 0, hp = 100, level = 1, maxHp = 100, x = 0, y = 0, status = 5;
  int levelBoss = 0;
  bool isBoss = false;
};
struct PeerDummy {
  std::string name;
  int x = 0, y = 0;
};
struct PeerNpc {
  int status = 1, x = 0, y = 0, templateId = 0;
};
struct PeerGroundItem {
  int id = 0, templateId = 0, x = 0, y = 0;
};
struct PeerCell {
  int column = 0, row = 0;
};
struct PeerMapEntry {
  // Header.
  int mapId = 0, tileSet = 1, background = 0, kind = 0;
  std::string name;
  int zone = 0;
  // Entry block.
  int x = 0, y = 0;
  std::vector<PeerExit> exits;
  std::vector<PeerMob> mobs;
  std::vector<PeerDummy> dummies;
  std::vector<PeerNpc> npcs;
  std::vector<PeerGroundItem> items;
  bool tail = true;  // the display name and standing cells follow
  std::string displayName;
  std::vector<PeerCell> cells;
  // Count bytes written in place of the lists' sizes (the lists still give the entries).
  std::optional<int> exitCount, mobCount, dummyCount, npcCount, itemCount;
};
Buf mapEntry(const PeerMapEntry& e);   // -18
Buf mapHeader(const PeerMapEntry& e);  // -18 up to its entry block
// A map file: width, height, then one tile byte per cell (tiles row by row, padded with 0 or
// cut to width x height unless `exact` keeps them as given).
Buf mapFile(int width, int height, const std::vector<int>& tiles = {}, bool exact = false);
Buf mapFileReply(const Buf& file);  // -28 / -109

// ---------------------------------------------------------------- characters
struct PeerEffect {
  int templateNumber = 0, start = 0, lengthMs = 0, param = 0;
};
// A character-information record of commands 3 and 116, in wire order.
struct PeerCharInfo {
  std::string clanName;
  int clanRole = 0;  // written only with a clan name
  bool invisible = false;
  int typePk = 0, classNumber = 0, gender = 0, head = 0;
  std::string name = "Bình";
  int hp = 100, maxHp = 100, level = 10;
  int weapon = -1, body = -1, leg = -1;
  int pet = -1;
  int x = 100, y = 100;
  int buffHp = 0, buffMp = 0;
  std::vector<PeerEffect> effects;
  bool clone = false, isProtected = false;
  int headOver = -1, weaponOver = -1, bodyOver = -1, legOver = -1;
  std::vector<int> parts = std::vector<int>(10, -1);
  int susano = -1;
};
Buf charInfo(const PeerCharInfo& c);                                    // the record alone
Buf charArrives(int charId, const PeerCharInfo& c);                     // 3, 116
Buf charWalks(int charId, std::optional<std::pair<int, int>> to = {});  // 1
struct PeerPlaced {
  int id = 0, x = 0, y = 0, hp = 0;
};
Buf charsPlaced(const std::vector<PeerPlaced>& list, std::optional<int> count = {});  // 25
Buf charRevived(int charId, std::optional<std::pair<int, int>> at = {});              // 88

// ---------------------------------------------------------------- the road
// -28 / -123: the four versions, then an empty part-info section.
Buf versionCheck(int data, int map, int skill, int item);
struct PeerOwnItem {
  int templateId = -1;  // -1: an empty slot
  bool locked = false;
  std::optional<int> upgrade;  // written when set (the layout asks for it by template type)
  bool expires = false;
  int quantity = 1;
};
struct PeerEquip {
  int templateId = -1;
  int upgrade = 0, sys = 0;
};
// -30 / -127 (or 115 with `sub`): the own character's whole information.
struct PeerOwnChar {
  int sub = -127;
  int charId = 1000;
  std::string clanName;
  int clanRank = 0;
  int taskId = 0, gender = 0, head = 0, speed = 4;
  std::string name = "Kiếm";
  int pk = 0, typePk = 0;
  int maxHp = 500, hp = 500, maxMp = 300, mp = 300;
  int64_t exp = 0, expDown = 0;
  int buffHp = 0, buffMp = 0, classId = 0, pPoint = 0;
  int potential[4] = {0, 0, 0, 0};
  int sPoint = 0;
  std::vector<int> skills;
  int xu = 0, yen = 0, luong = 0;
  std::vector<PeerOwnItem> bag;
  std::vector<PeerEquip> set1 = std::vector<PeerEquip>(16);
  bool human = true, clone = false;
  int outfit[4] = {-1, -1, -1, -1};
  std::vector<int> parts = std::vector<int>(10, -1);
  std::vector<PeerEquip> set2 = std::vector<PeerEquip>(16);
  std::vector<PeerEquip> set3 = std::vector<PeerEquip>(16);
  std::optional<int> susano = -1;
};
Buf ownChar(const PeerOwnChar& c);

}  // namespace qel::peer::kit
