// Items lying on the map: placed, dropped, taken, picked up by the own character and removed;
// training dummies added and removed.
#include <memory>

#include "autoplay/LockGame.h"
#include "handlers/ServerEffects.h"
#include "handlers/combat/CombatCases.h"
#include "platform/GameError.h"
#include "render/Image.h"
#include "render/MyImage.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"

namespace qel::combat {

namespace {

constexpr int kNoNoticeTemplate = 238;

// The first ground item of that id, or none.
std::shared_ptr<ItemMap> groundItem(int id, int* index = nullptr) {
  // The position is written through index on a hit alone, so a caller's own start value survives a
  // miss.
  auto& list = GameScr::st().vItemMap;
  for (int i = 0; i < list.size(); ++i) {
    std::shared_ptr<ItemMap> e = list.elementAt(i);
    if (need(e, "empty ground item").itemMapID == id) {
      if (index) *index = i;
      return e;
    }
  }
  return nullptr;
}

// The item flies to (x, y - 10).
void flyTo(ItemMap& item, int x, int y) {
  // The end point must be set before the speeds, which are worked out from the start and end on
  // each axis.
  item.xEnd = x;
  item.yEnd = y - 10;
  item.vx = quarter(item.x, item.xEnd);
  item.vy = quarter(item.y, item.yEnd);
  item.status = 2;
}

// Releases the pick-up gate when the case ends, however it ends.
struct PickUpAnswered {
  ~PickUpAnswered() { LockGame::releasePickUp(); }
};

}  // namespace

// Keeps one entry per item id: a new item with a known id takes over the old one's position,
// otherwise it goes to the end. The drop, placement and monster loot cases all add their items
// through here.
void placeGroundItem(const std::shared_ptr<ItemMap>& item) {
  auto& list = GameScr::st().vItemMap;
  std::shared_ptr<ItemMap> old;
  {
    // Held over both the search and the change, so the index found cannot go stale in between.
    auto lock = list.lock();
    int index = -1;
    for (int i = 0; i < list.size() && index < 0; ++i) {
      std::shared_ptr<ItemMap> e = list.elementAt(i);
      // Empty entries are skipped here, whereas groundItem treats one as an error.
      if (e && e->itemMapID == item->itemMapID) index = i;
    }
    if (index >= 0) {
      old = list.elementAt(index);
      list.setElementAt(item, index);
    } else {
      list.addElement(item);
    }
  }
  Char& me = Char::gI();
  // Moves the own focus to the replacement; otherwise it would stay on an item that is no longer
  // in the list.
  if (old && me.itemFocus == old) me.itemFocus = item;
}

void itemLies(Message& m) {
  ByteReader& r = m.reader();
  const int16_t id = r.readShort();
  const int16_t templateId = r.readShort();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  auto item = std::make_shared<ItemMap>(id, templateId, x, y);
  // The picture is optional. Without one, or with an empty one, the item is placed with no
  // imgCaptcha; bytes that give no image leave imgCaptcha set with a null img.
  std::optional<Bytes> picture = m.readPrefixedBytesSilently();
  if (picture && !picture->empty()) {
    item->imgCaptcha = std::make_shared<MyImage>();
    item->imgCaptcha->img =
        Image::fromBytesOrNull(std::make_shared<const Bytes>(std::move(*picture)));
  }
  placeGroundItem(item);
}

void ownDrops(Message& m) {
  ByteReader& r = m.reader();
  const int slot = r.readByte();
  const int16_t id = r.readShort();
  Char& me = Char::gI();
  // A reference into the bag, so the reset at the end empties the slot itself.
  std::shared_ptr<Item>& entry = at(me.arrItemBag, slot);
  const Item& item = need(entry, "empty bag slot");
  // The message carries no template id, so it is taken from the item in the bag slot.
  const int16_t templateId = need(item.template_, "item without template").id;
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  // The item starts at the own character and lands at (x, y).
  placeGroundItem(std::make_shared<ItemMap>(id, templateId, me.cx, me.cy, x, y));
  // Must come before the reset: item refers to the object that entry owns and may not outlive it.
  GameScr::countPotions(item.template_->type, -item.quantity);
  entry.reset();
}

void dummyAdded(Message& m) {
  ByteReader& r = m.reader();
  std::string name = r.readUTF();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  GameScr::st().vBuNhin.addElement(std::make_shared<BuNhin>(std::move(name), x, y));
  playEffectAt(60, x, y, 1);
}

void dummyRemoved(Message& m) {
  auto& list = GameScr::st().vBuNhin;
  // The number is a position in vBuNhin, not an id, so it depends on the order of that list. The
  // pointer kept here still gives the effect its place after the removal.
  std::shared_ptr<BuNhin> dummy = list.elementAt(m.reader().readShort());
  list.removeElement(dummy);
  if (dummy) playEffectAt(60, dummy->x, dummy->y, 1);
}

void charDrops(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Char> c = GameScr::findCharById(r.readInt());
  // For a character not in the map the rest is left unread and no item is placed.
  if (!c) return;
  const int16_t id = r.readShort();
  const int16_t templateId = r.readShort();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  placeGroundItem(std::make_shared<ItemMap>(id, templateId, c->cx, c->cy, x, y));
}

void charTakes(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<ItemMap> item = groundItem(r.readShort());
  if (!item) return;
  std::shared_ptr<Char> c = GameScr::findCharById(r.readInt());
  if (!c) return;
  // The item is just set flying; it stays in the list until another case removes it.
  flyTo(*item, c->cx, c->cy);
  if (item->x > c->cx) {
    c->cdir = 1;
    return;
  }
  if (item->x < c->cx) c->cdir = -1;
  if (Char::gI().itemFocus == item) {
    item->cantPickUp = true;
    LockGame::releasePickUp();
  }
}

void ownPicksUp(Message& m) {
  // Declared first so that its destructor opens the gate on each way out: the early returns, a
  // normal end and an exception.
  PickUpAnswered answered;
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  // Done before the lookup, so the focus goes even if the item is no longer in the list.
  me.itemFocus.reset();
  std::shared_ptr<ItemMap> item = groundItem(r.readShort());
  if (!item) return;
  flyTo(*item, me.cx, me.cy);
  item->cantPickUp = true;
  const ItemTemplate& t = need(item->template_, "ground item without template");
  const TextTable& text = mResources::t();
  if (t.type == ItemTemplate::kYen) {
    // A yen item may come without an amount; then nothing is added. The amount is unsigned, 0 to
    // 65535.
    if (r.available() < 1) return;
    const int amount = r.readUnsignedShort();
    me.yen = plus(me.yen, amount);
    // Yen from this template is still added, just without the notice.
    if (t.id != kNoNoticeTemplate)
      InfoMe::addNotice(text.youGotPrefix + " " + std::to_string(amount) + " " + text.YEN);
    return;
  }
  // Other items change nothing in the bag here; a task item just gets its name shown.
  if (t.type == ItemTemplate::kLastTaskItem && t.id != kNoNoticeTemplate)
    InfoMe::addInfo(text.youGotPrefix + " " + t.name, 15, mFont::tahoma_7_yellow());
}

void groundItemRemoved(Message& m) {
  // Overwritten by groundItem on a hit, and used for the removal in that case alone.
  int index = -1;
  if (groundItem(m.reader().readShort(), &index)) GameScr::st().vItemMap.removeElementAt(index);
}

}  // namespace qel::combat
