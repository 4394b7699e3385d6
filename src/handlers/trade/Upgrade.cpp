// Upgrade, socketing and split results, and the item window the server opens with a title.
#include <string>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/trade/ItemRecord.h"
#include "handlers/trade/TradeCases.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/TextCut.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel::trade {

namespace {

constexpr int kSpeed = 20;

// Mount items keep their expiry through an upgrade and a split.
bool keepsExpiry(const Item& item) {
  return ItemTemplate::isMountItem(ItemRecord::type(item));
}

void emptyAll(std::vector<std::shared_ptr<Item>>& slots) {
  for (auto& slot : slots) slot.reset();
}

// Result r and the money; then, with an item in the upgrade window, its new level, the lock,
// the expiry and, on success, the animation. Returns the window's item (none without one).
std::shared_ptr<Item> readUpgrade(ByteReader& in, int& r) {
  r = in.readByte();
  Char& me = Char::gI();
  me.luong = in.readInt();
  me.xu = in.readInt();
  me.yen = in.readInt();
  auto& s = GameScr::st();
  std::shared_ptr<Item> item = s.itemUpGrade;
  if (item) {
    item->upgrade = in.readByte();
    item->isLock = true;
    if (!keepsExpiry(*item)) item->expires = 0;
    if (r == 1) startResultAnimation();
  }
  emptyAll(s.arrItemUpGrade);
  return item;
}

// The result line: the text followed by the item's level; without an item, the text alone.
void postResult(const std::string& text, const std::shared_ptr<Item>& item, const mFont& font) {
  InfoMe::addInfo(item ? text + std::to_string(item->upgrade) : text, kSpeed, font);
}

// The upgrade task stops once its item reached the level it aims at: every gate released, no
// current task, the item put to use again and taken out of the window.
void stopUpgradeTaskAtMax(const std::shared_ptr<Item>& item) {
  auto& code = Code::st();
  if (!item || !std::dynamic_pointer_cast<AutoDapDo>(code.auto_)) return;
  AutoDapDo& task = need(code.aDapDo, "no upgrade task");
  if (AutoDapDo::isUpgradeMax(task, item)) task.stop();
}

}  // namespace

void upgradeResult(Message& m) {
  int r = 0;
  const std::shared_ptr<Item> item = readUpgrade(m.reader(), r);
  clearSoftKeys();
  GameScr::gI().updateKeyBuyItemUITitle();
  GameCanvas::endDlg();
  const auto& t = mResources::t();
  if (r == 1)
    postResult(t.upgradeResultTexts[0], item, mFont::tahoma_7_white());
  else
    postResult(t.upgradeResultTexts[1], item, mFont::tahoma_7_red());
  LockGame::release(Gate::upgrade);
}

void upgradeOrSocket(Message& m) {
  int r = 0;
  const std::shared_ptr<Item> item = readUpgrade(m.reader(), r);
  auto& s = GameScr::st();
  if (r == 5 || r == 6) {
    s.itemSplit.reset();
    emptyAll(s.arrItemSplit);
  }
  if (GameScr::isPaintUI()) {
    clearSoftKeys();
    GameScr::gI().updateKeyBuyItemUITitle();
  }
  stopUpgradeTaskAtMax(item);
  GameCanvas::endDlg();
  const auto& t = mResources::t();
  switch (r) {
    case 5: postResult(t.socketResultTexts[0], item, mFont::tahoma_7_white()); break;
    case 6: postResult(t.socketResultTexts[1], item, mFont::tahoma_7_red()); break;
    case 1: postResult(t.upgradeResultTexts[0], item, mFont::tahoma_7_white()); break;
    default: postResult(t.upgradeResultTexts[1], item, mFont::tahoma_7_red()); break;
  }
  LockGame::release(Gate::upgrade);
}

void splitResult(Message& m) {
  ByteReader& in = m.reader();
  const int c = in.readByte();
  std::string text = mResources::t().splitDonePrefix;
  auto& s = GameScr::st();
  emptyAll(s.arrItemSplit);
  auto& bag = Char::gI().arrItemBag;
  for (int i = 0; i < c; ++i) {
    auto piece = ItemRecord::fresh(3, 0);
    piece->indexUI = in.readByte();
    ItemRecord::readTemplate(in, *piece);
    piece->expires = -1;
    piece->quantity = 1;
    piece->isLock = need(s.itemSplit, "no item in the split window").isLock;
    at(bag, piece->indexUI) = piece;
    text += need(piece->template_, "item without template").name;
    if (i < c - 1) text += ", ";
  }
  Item& split = need(s.itemSplit, "no item in the split window");
  split.upgrade = 0;
  if (!keepsExpiry(split)) split.expires = 0;
  clearSoftKeys();
  GameScr::gI().updateCommandForUI();
  GameCanvas::endDlg();
  InfoMe::addNotice(text);
  startResultAnimation();
  LockGame::releaseItemUse();
}

void titledWindow(Message& m) {
  ByteReader& in = m.reader();
  const int t = in.readByte();
  auto& s = GameScr::st();
  // The title bar shows one line no wider than the screen: cut once here.
  s.svTitle = widestStart(mFont::tahoma_8b(), in.readUTF(), GameCanvas::st().w);
  s.svAction = in.readUTF();
  GameScr::gI().doOpenUI(t);
  LockGame::releaseItemUse();
}

}  // namespace qel::trade
