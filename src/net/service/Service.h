#pragma once
// The slot's request catalogue: one operation per client request. Each builds one outbound
// message (command, the sub-command for the three families, then its fields in a fixed order)
// and appends it to the slot's send queue, from whichever thread calls it. None waits for a
// reply. A failure while building is printed on standard error and nothing is sent.
//
// Every operation takes the slot lock for its duration (a no-op when the caller holds it), so
// the slot state it reads (canvas, own character, in-game screen) and the last position sent
// are read and written in order with the other threads of the slot.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/Message.h"
#include "platform/GameError.h"
#include "platform/MyVector.h"
#include "platform/Slot.h"
#include "platform/Text.h"

namespace qel {

class Char;
class Item;
class Mob;

// The slot's request catalogue: one operation per client request.
class Service {
 public:
  using ItemPtr = std::shared_ptr<Item>;
  using ItemList = std::vector<std::shared_ptr<Item>>;

  // The slot's catalogue, made on first use.
  static Service& gI();

  // Last position sent by charMove.
  int xx = 0;
  int yy = 0;

  // The three families: commands whose payload starts with a sub-command byte. The server fixes
  // their numbers (asserted below the class).
  static constexpr int kNotMap = -28;
  static constexpr int kNotLogin = -29;
  static constexpr int kSubCommand = -30;
  // The not-map sub-commands that ask for a game-data blob; the reply comes back under the same
  // number (asserted below the class).
  static constexpr int kUpdateData = -122;
  static constexpr int kUpdateMap = -121;
  static constexpr int kUpdateSkill = -120;
  static constexpr int kUpdateItem = -119;

  // Family builders: a new outbound message of the family whose payload already holds the
  // sub-command byte.
  static MessagePtr messageNotMap(int subCommand);
  static MessagePtr messageNotLogin(int subCommand);
  static MessagePtr messageSubCommand(int subCommand);

  // Login road.
  void setClientType();
  void login(const std::string& username, const std::string& password, const std::string& version);
  void requestForgetPass(const std::string& username);
  void createChar(const std::string& name, int gender, int hair);
  void selectCharToPlay(const std::string& name);

  // Game data and resources.
  void updateData();
  void updateMap();
  void updateSkill();
  void updateItem();
  void clientOk();
  void requestIcon(int iconId);
  void requestMaptemplate(int mapTemplateId);
  void requestModTemplate(int mobTemplateId);
  void request_imgEffAuto(int kind, int effectId);

  // Clan.
  void requestClanInfo();
  void requestClanMember();
  void requestClanLog();
  void requestClanItem();
  void changeClanAlert(const std::string& notice);
  void changeClanType(const std::string& member, int rank);
  void moveOutClan(const std::string& member);
  void outClan();
  void clanUpLevel();
  void inputCoinClan(int coins);
  void outputCoinClan(int coins);
  void inviteClanDun(const std::string& member);
  void inviteClanBattlefield(const std::string& member);
  void inviteClanBattlefieldAll();
  void acceptClanBattlefield();
  void unlockClanItem();
  void sendClanItem(int slot, const std::string& member);  // slot: of the clan store
  void useClanItem(int slot);

  // Account and other not-map requests.
  void activeAccProtect(int code);
  void updateActive(int oldCode, int newCode);
  void openLockAccProtect(int code);
  void clearAccProtect(int code);
  void changeName(const std::string& name, int value);
  void sendCardInfo(const std::string& serial, const std::string& code);
  void inputNumSplit(int bagIndex, int amount);
  void doConvertUpgrade(int first, int second, int third);
  void rewardPB();
  void rewardCT();
  void adminChat(const std::string& text);
  void selectCard(int card);
  void sendGPS();

  // Social.
  void pleaseInputParty(const std::string& name);
  void acceptPleaseParty(const std::string& name);
  // One request per 127 characters (the count is one signed byte), ids in list order.
  void requestPlayerInfo(const MyVector<std::shared_ptr<Char>>& chars);
  void addFriend(const std::string& name);
  void testInvite(int charId);
  void acceptInviteTest(int charId);
  void addCuuSat(int charId);
  void addParty(const std::string& name);
  void addPartyAccept(int charId);
  void addPartyCancel(int charId);
  void outParty();
  // The kind is not sent: the request always carries 0.
  void viewInfo(const std::string& name, int kind = 0);
  void acceptInviteTestDun(int charId);
  void acceptInviteTestGT(int charId);
  void acceptPleaseClan(int charId);
  void clanPlease(int charId);
  void acceptInviteClan(int charId);
  void clanInvite(int charId);
  void lockParty(bool lock);
  void openFindParty();
  void requestEnemies();
  void requestFriend();
  void removeFriend(const std::string& name);
  void moveMember(int index);
  void changeTeamLeader(int index);
  void createParty();

  // Chat.
  void chat(const std::string& text);
  void chatPrivate(const std::string& to, const std::string& text);
  void chatGlobal(const std::string& text);
  void chatParty(const std::string& text);
  void chatClan(const std::string& text);

  // Character management.
  void upPotential(int stat, int points);
  void upSkill(int skillTemplateId, int points);
  void bagSort();
  void boxSort();
  void boxCoinIn(int coins);
  void boxCoinOut(int coins);
  void requestItem(int typeUI);
  void changePk(int mode);
  void buffLive(int charId);
  void adminMove(int place);
  void saveRms(const std::string& key, const Bytes& data, int type);
  void loadRMS(const std::string& key);

  // Fighting. The attack marks the own character busy for 5000 ms on every call; kind: its
  // primary target (below). At most 127 monsters are sent.
  static constexpr int kNoTarget = 0, kMobTarget = 1, kCharTarget = 2;
  void sendPlayerAttack(const MyVector<std::shared_ptr<Mob>>& mobs,
                        const MyVector<std::shared_ptr<Char>>& chars, int kind);
  void sendAttackMobFast(int mobId);
  void sendUseSkillMyBuff();
  void selectSkill(int skillTemplateId);

  // Movement, map and zone.
  void charMove(int x, int y);
  void requestChangeMap();
  void openUIZone();
  void requestChangeZone(int zone, int itemIndex);
  void returnTownFromDead();
  void wakeUpFromDead();

  // NPC menus and dialog answers.
  void openMenu(int npcTemplateId);
  void menu(int kind, int npcTemplateId, int entry, int subEntry);
  void menuId(int id);
  // The third value is not sent.
  void getTask(int npcTemplateId, int entry, int unused = -1);
  void textBoxId(int id, const std::string& text);
  void luckyDraw(int id, const std::string& text, int kind);
  void sendUIConfirmID(int id);
  void SendCapcha(int id, const std::string& answer);

  // Transfer, event and information.
  void dichchuyen(const ItemPtr& equipment, const ItemList& items);
  void doRemoveVithu(int slot);
  void sendCatkeo(int mobTemplateId);
  void ChucTet(const std::string& to, const std::string& text, int kind);
  void requestMatchInfo(int id);
  void requestRanked(int kind, const std::string& name);
  void doGetImgIcon(int id);
  void doGetByteData(int id);
  void info_Kiemduyet(const std::string& name, const std::string& birth, const std::string& address,
                      const std::string& idCard, const std::string& issueDate,
                      const std::string& issuePlace, const std::string& contact);

  // Bag, equipment and storage items. useItem sends the request only: GameScr::useBagItem
  // also puts up the busy box where the item calls for it.
  void useItem(int bagIndex);
  void useItemChangeMap(int bagIndex, int destination);
  void itemBodyToBag(int bodySlot);
  void itemBoxToBag(int boxSlot);
  void itemBagToBox(int bagIndex);
  void splitItem(const ItemPtr& item);
  void throwItem(int bagIndex);
  void pickItem(int groundItemId);
  void requestItemInfo(int typeUI, int index);
  void requestItemPlayer(int charId, int index);
  void itemMonToBag(int slot);
  void itemMenhCachToBag(int slot);
  void giaodo(const ItemList& items);

  // Shop and market.
  void buyItem(int typeUI, int index, int quantity);
  void buyItemNoWait(int typeUI, int index, int quantity);  // without the wait dialog
  void saleItem(int bagIndex, int quantity);
  void sendToSaleItem(const ItemPtr& item, int price);
  void requestItemAuction(int id);
  void buyItemAuction(int id);

  // Upgrade, refining and gems.
  void crystalCollect(const ItemList& items);
  void crystalCollectLock(const ItemList& items);
  void upgradeItem(const ItemPtr& item, const ItemList& items, bool variant);
  void upgradeItemMenhCach(const ItemPtr& item, const ItemList& items);
  void luyenthach(const ItemList& items);
  void luyenThachNoWait(const ItemList& items);  // without the wait dialog
  void tinhluyen(const ItemPtr& item, const ItemList& items);
  void tinhLuyenNoWait(const ItemPtr& item, const ItemList& items);  // without the wait dialog
  void ngockham(int mode, const ItemPtr& first, const ItemPtr& second, const ItemList& items);
  // Without the wait dialog.
  void ngocKhamNoWait(int mode, const ItemPtr& first, const ItemPtr& second, const ItemList& items);

  // Trade.
  void tradeInvite(int charId);
  void acceptInviteTrade(int charId);
  void tradeItemLock(int coins, const ItemList& items);
  void tradeAccept();
  void cancelInviteTrade();
  void cancelTrade();

 private:
  // Appends a finished message to the slot's send queue and releases its streams.
  static void send(const MessagePtr& m);

  // Runs one request under the slot lock; a failure is printed with the operation's name and
  // nothing is sent. Returns false when it failed.
  template <class F>
  static bool request(const char* op, F&& build) {
    SlotScope scope;
    return guard(op, std::forward<F>(build));
  }
  // The same, for a request that puts up the request wait dialog first; the dialog is taken
  // down again when the request fails, as nothing would answer it.
  template <class F>
  static bool waitRequest(const char* op, F&& build) {
    SlotScope scope;
    startRequestWait();
    bool ok = guard(op, std::forward<F>(build));
    if (!ok) endRequestWait();
    return ok;
  }
  static void startRequestWait();
  static void endRequestWait();

  // Item index list: the indexUI of each non-empty entry as one byte, in array order, no count.
  static void writeIndexList(ByteWriter& w, const ItemList& items);
  // The item, or a failure when it is missing.
  static Item& needItem(const ItemPtr& item);
  // The item's template id (a failure when it has no template).
  static int templateId(const Item& item);

  // A message of the command, with the sub-command byte first unless it is kPlain.
  static constexpr int kPlain = 1000;
  static MessagePtr newMessage(int command, int subCommand);
  // A message of a family, from its builder (messageNotMap, messageNotLogin, messageSubCommand).
  using FamilyBuilder = MessagePtr (*)(int subCommand);
  static MessagePtr newMessage(FamilyBuilder family, int subCommand) { return family(subCommand); }

  // One request: a message of the command (and sub-command), or of the family builder and its
  // sub-command, whose fields write() fills, sent under request(). The forms without a writer
  // send no field.
  template <class Command, class W>
  static void emit(const char* op, Command command, int subCommand, W&& write) {
    request(op, [&] {
      MessagePtr m = newMessage(command, subCommand);
      write(m->writer());
      send(m);
    });
  }
  template <class Command>
  static void emit(const char* op, Command command, int subCommand = kPlain) {
    emit(op, command, subCommand, [](ByteWriter&) {});
  }
  // Requests of one field.
  template <class Command>
  static void emitInt(const char* op, Command command, int subCommand, int v) {
    emit(op, command, subCommand, [&](ByteWriter& w) { w.writeInt(v); });
  }
  template <class Command>
  static void emitShort(const char* op, Command command, int subCommand, int v) {
    emit(op, command, subCommand, [&](ByteWriter& w) { w.writeShort(v); });
  }
  template <class Command>
  static void emitByte(const char* op, Command command, int subCommand, int v) {
    emit(op, command, subCommand, [&](ByteWriter& w) { w.writeByte(v); });
  }
  template <class Command>
  static void emitUTF(const char* op, Command command, int subCommand, const std::string& v) {
    emit(op, command, subCommand, [&](ByteWriter& w) { w.writeUTF(v); });
  }
  // The same with the request wait dialog put up first.
  template <class W>
  static void waitEmit(const char* op, int command, W&& write) {
    waitRequest(op, [&] {
      MessagePtr m = newMessage(command, kPlain);
      write(m->writer());
      send(m);
    });
  }

  // The request bodies shared by the twins.
  static void buildBuyItem(int typeUI, int index, int quantity);
  static void buildLuyenthach(const ItemList& items);
  static void buildTinhluyen(const ItemPtr& item, const ItemList& items);
  static void buildNgockham(int mode, const ItemPtr& first, const ItemPtr& second,
                            const ItemList& items);
};

static_assert(Service::kNotMap == -28 && Service::kNotLogin == -29 && Service::kSubCommand == -30);
static_assert(Service::kUpdateData == -122 && Service::kUpdateMap == -121 &&
              Service::kUpdateSkill == -120 && Service::kUpdateItem == -119);

}  // namespace qel
