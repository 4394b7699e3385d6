// The item moves the server orders, the stone-training result, potion use and the sorts. Each
// handler reads its whole message and checks every array, slot and item it needs before its
// first write, so a fault leaves the inventory as it was.
#include <functional>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "net/Message.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"

namespace qel {

namespace {

// The parameter block and the regeneration values that lead the return messages.
struct Params {
  int8_t speed = 0;
  int32_t maxHP = 0, maxMP = 0;
  int16_t buffHp = 0, buffMp = 0;

  static Params read(ByteReader& in) {
    Params p;
    p.speed = in.readByte();
    p.maxHP = in.readInt();
    p.maxMP = in.readInt();
    p.buffHp = in.readShort();
    p.buffMp = in.readShort();
    return p;
  }
  void applyTo(Char& c) const {
    c.cspeed = speed;
    c.cMaxHP = maxHP;
    c.cMaxMP = maxMP;
    c.eff5BuffHp = buffHp;
    c.eff5BuffMp = buffMp;
  }
};

// A slot number of an unsigned byte.
int readSlot(ByteReader& in) {
  return in.readUnsignedByte();
}

// The item in slot i of a, which must exist and hold one.
std::shared_ptr<Item> heldAt(const ItemArray& a, int i, const char* what) {
  std::shared_ptr<Item> item = at(a, i);
  need(item, what);
  return item;
}

// The window refreshes handle pending keys: they run on the slot's window thread. A slot that
// takes no more work (halted) skips them; the move itself stands.
void postToWindow(std::function<void(GameScr&)> refresh) {
  guard("window refresh",
        [&] { Slot::current().post([refresh = std::move(refresh)] { refresh(GameScr::gI()); }); });
}

void clearKeysAndPost(void (GameScr::*rebuild)()) {
  postToWindow([rebuild](GameScr& gs) {
    gs.center.reset();
    gs.left.reset();
    (gs.*rebuild)();
  });
}

// Moves the item of slot `from` of src into slot `to` of dst as kind typeUI; a stack already
// there takes the quantity and the moved object is dropped. An empty source moves nothing.
void moveStack(ItemArray& src, int from, ItemArray& dst, int to, int typeUI, int potionSign) {
  at(src, from);
  at(dst, to);
  auto item = src[static_cast<size_t>(from)];
  if (!item) return;
  need(item->template_, "item without template");
  GameScr::countPotions(item->template_->type, potionSign * item->quantity);
  src[static_cast<size_t>(from)] = nullptr;
  auto& there = dst[static_cast<size_t>(to)];
  if (there) {
    there->quantity += item->quantity;
  } else {
    item->indexUI = to;
    item->typeUI = typeUI;
    there = item;
  }
}

// A move between bag and box: the source slot, then the target slot; then the window's keys.
// A fault is printed with the line "<name>()".
void storeMove(Message& msg, const std::string& name, ItemArray& src, ItemArray& dst, int typeUI,
               int potionSign) {
  if (guard(name.c_str(), [&] {
        auto& in = msg.reader();
        const int from = readSlot(in);
        const int to = readSlot(in);
        moveStack(src, from, dst, to, typeUI, potionSign);
        clearKeysAndPost(&GameScr::updateKeyBuyItemUITitle);
      }))
    return;
  printLine(name + "()");
}

// Moves the item of slot `from` of src into bag slot b, replacing what the bag slot held.
void returnToBag(Char& c, const Params& p, ItemArray& src, int from, int b) {
  auto item = heldAt(src, from, "no item in that slot");
  at(c.arrItemBag, b);
  p.applyTo(c);
  item->typeUI = Item::kBagUI;
  src[static_cast<size_t>(from)] = nullptr;
  item->indexUI = b;
  c.arrItemBag[static_cast<size_t>(b)] = item;
}

// A mount (isMount) or destiny item back to the bag: the parameter block, the source slot and
// the bag slot; riding ends with the mount of slot 4; the item details close.
void slotToBag(Char& c, Message& msg, const char* boundary, ItemArray& src, bool isMount) {
  guard(boundary, [&] {
    auto& in = msg.reader();
    const Params p = Params::read(in);
    const int from = readSlot(in);
    const int b = readSlot(in);
    returnToBag(c, p, src, from, b);
    if (isMount && from == 4) c.isMotoBehind = c.isMoto = c.isWolf = c.isNewMount = false;
    GameScr::st().isPaintItemInfo = false;
    postToWindow([](GameScr& gs) { gs.setLCR(); });
  });
}

// The part a worn item of body slot s gave; its default once the item is off.
void takeOffPart(Char& c, int s) {
  switch (s) {
    case 1: c.wp = 15; break;
    case 2: c.body = c.cgender != 0 ? 1 : 10; break;
    case 6: c.leg = c.cgender != 0 ? 0 : 9; break;
    default: break;
  }
}

// Tidies a bag or box: stacks of one stackable, non-expiring template and lock state merge into
// the lowest one, then every item moves to the front, in order.
void tidy(ItemArray& a, const char* what) {
  if (a.empty()) throw GameError(std::string("no ") + what);
  std::vector<std::pair<std::shared_ptr<Item>, size_t>> stacks;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto& item = a[i];
    if (item && need(item->template_, "item without template").isUpToUp && !item->isExpires)
      stacks.emplace_back(item, i);
  }
  for (size_t i = 0; i < stacks.size(); ++i) {
    auto& first = stacks[i].first;
    if (!first) continue;
    for (size_t j = i + 1; j < stacks.size(); ++j) {
      auto& other = stacks[j].first;
      if (!other || other->template_ != first->template_ || other->isLock != first->isLock)
        continue;
      first->quantity += other->quantity;
      a[stacks[j].second] = nullptr;
      other = nullptr;
    }
  }
  size_t w = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!a[i]) continue;
    if (w < i) {
      a[w] = std::move(a[i]);
      a[i] = nullptr;
      a[w]->indexUI = static_cast<int>(w);
    }
    ++w;
  }
}

}  // namespace

void Char::itemBodyToBag(Message& msg) {
  if (guard("Char.itemBodyToBag", [&] {
        auto& in = msg.reader();
        const Params p = Params::read(in);
        const int s = readSlot(in);
        const int b = readSlot(in);
        const int16_t newHead = in.readShort();
        auto item = heldAt(arrItemBody, s, "no item in that body slot");
        returnToBag(*this, p, arrItemBody, s, b);
        takeOffPart(*this, s);
        head = newHead;
        auto& code = Code::st();
        if (std::dynamic_pointer_cast<AutoDapDo>(code.auto_) && code.aDapDo)
          code.aDapDo->setItemUpgrade(item, b);
        if (GameScr::isPaintUI()) clearKeysAndPost(&GameScr::setLCR);
      }))
    return;
  printLine("Char.itemBodyToBag()");
}

void Char::itemBoxToBag(Message& msg) {
  storeMove(msg, "Char.itemBoxToBag", arrItemBox, arrItemBag, Item::kBagUI, 1);
}

void Char::itemBagToBox(Message& msg) {
  storeMove(msg, "Char.itemBagToBox", arrItemBag, arrItemBox, Item::kBoxUI, -1);
}

void Char::itemMountToBag(Message& msg) {
  slotToBag(*this, msg, "Char.itemMountToBag", arrItemMounts, true);
}

void Char::itemMenhCachToBag(Message& msg) {
  slotToBag(*this, msg, "Char.itemMenhCachToBag", arrItemMenhCach, false);
}

void Char::readStoneTrainingResult(Message& msg, bool isCoin) {
  guard("Char.readStoneTrainingResult", [&] {
    auto& s = GameScr::st();
    if (s.arrItemUpPeal.empty()) throw GameError("no stone-training window");
    for (auto& slot : s.arrItemUpPeal) slot = nullptr;
    auto& in = msg.reader();
    const int8_t outcome = in.readByte();
    const int8_t slot = in.readByte();
    const int16_t templateId = in.readShort();
    auto stone = ItemTemplates::get(templateId);
    const bool locked = in.readUnsignedByte() != 0;
    const bool expires = in.readUnsignedByte() != 0;
    if (isCoin) {
      xu = in.readInt();
    } else {
      yen = in.readInt();
      xu = in.readInt();
    }
    if (!stone) throw GameError("no item template " + std::to_string(templateId));
    auto item = std::make_shared<Item>();
    item->template_ = stone;
    item->indexUI = slot;
    item->quantity = 1;
    item->typeUI = Item::kBagUI;
    item->isLock = locked;
    item->isExpires = expires;
    s.arrItemUpPeal[0] = item;
    if (auto done = GameScr::efsAt(53)) {
      s.effUpok = done;
      s.indexEff = 0;
    } else {
      printErrLine("Char.readStoneTrainingResult: no upgrade effect");
    }
    if (GameScr::isPaintUI())
      postToWindow([](GameScr& gs) {
        gs.center.reset();
        gs.left.reset();
        gs.updateCommandForUI();
        GameCanvas::endDlg();
      });
    const auto& r = mResources::t();
    if (outcome == 1) {
      InfoMe::addNotice(r.trainDonePrefix + " " + stone->name);
      return;
    }
    const auto aimed = ItemTemplates::get(static_cast<int16_t>(templateId + 1));
    if (!aimed) throw GameError("no item template " + std::to_string(templateId + 1));
    InfoMe::addInfo(
        r.trainFailPrefix + " " + aimed->name + " " + r.trainFailMiddle + " " + stone->name, 25,
        mFont::tahoma_7_red());
  });
}

bool Char::useBagItemOfType(int type) {
  for (size_t i = 0; i < arrItemBag.size(); ++i) {
    const auto& item = arrItemBag[i];
    if (!item || !item->template_ || item->template_->type != type) continue;
    if (item->template_->level <= clevel) {
      GameScr::useBagItem(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

void Char::bagSort() {
  if (!guard("Char.bagSort", [this] { tidy(arrItemBag, "bag"); })) printLine("Char.bagSort()");
}

void Char::boxSort() {
  if (!guard("Char.boxSort", [this] { tidy(arrItemBox, "box"); })) printLine("Char.boxSort()");
}

}  // namespace qel
