// Equip, parameters, part ids, revive, task step, new-mount frames and the two lookups.
#include "host/GameCanvas.h"
#include "net/Message.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharPartInfo.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/ServerEffect.h"

namespace qel {

namespace {

// Puts item into slot `to` of `into`, locked and of kind typeUI; the item held there before
// takes the bag slot the new one leaves.
void swapIn(ItemArray& bag, int bagIndex, ItemArray& into, int to, int typeUI) {
  // Holds the item by its own reference, since its bag slot is cleared before the item is stored
  // again.
  auto item = bag[static_cast<size_t>(bagIndex)];
  item->isLock = true;
  item->typeUI = typeUI;
  auto old = into[static_cast<size_t>(to)];
  bag[static_cast<size_t>(bagIndex)] = nullptr;
  if (old) {
    old->typeUI = Item::kBagUI;
    into[static_cast<size_t>(to)] = nullptr;
    // indexUI has to follow the slot: equipping from bag 5 into slot 2 leaves the old item with
    // indexUI 5 and the new one with 2.
    old->indexUI = bagIndex;
    bag[static_cast<size_t>(bagIndex)] = old;
  }
  item->indexUI = to;
  into[static_cast<size_t>(to)] = item;
}

}  // namespace

// The item's type picks the destination: an equipment type is itself the index into arrItemBody, a
// mount type counts from kFirstMountItem. Items of other types stay in the bag unchanged.
void Char::equipBagItem(int bagIndex) {
  const auto& item = need(at(arrItemBag, bagIndex), "no item at that bag index");
  const int t = need(item.template_, "item without template").type;
  if (ItemTemplate::isEquipment(t)) {
    // The result is dropped; the index is checked here because swapIn indexes directly and would
    // already have changed the item and the bag.
    at(arrItemBody, t);
    swapIn(arrItemBag, bagIndex, arrItemBody, t, Item::kBodyUI);
    refreshBaseParts();
  } else if (ItemTemplate::isMountItem(t)) {
    const int slot = t - ItemTemplate::kFirstMountItem;
    at(arrItemMounts, slot);
    swapIn(arrItemBag, bagIndex, arrItemMounts, slot, Item::kMountUI);
  }
}

// Copies the part ids of worn types 1, 2 and 6 into the base look. A field without a matching worn
// item keeps its previous value.
void Char::refreshBaseParts() {
  for (const auto& worn : arrItemBody) {
    if (!worn || !worn->template_) continue;
    switch (worn->template_->type) {
      case 1: wp = worn->template_->part; break;
      case 2: body = worn->template_->part; break;
      case 6: leg = worn->template_->part; break;
      default: break;
    }
  }
}

// The reads must follow the message's order: one byte, then two ints. A failure is printed and
// goes no further, and fields read before it keep their new values.
void Char::readParam(Message& msg) {
  try {
    auto& in = msg.reader();
    cspeed = in.readByte();
    cMaxHP = in.readInt();
    cMaxMP = in.readInt();
  } catch (const std::exception& e) {
    printBoundary("Char.readParam", e);
    printLine("Char.readParam()");
  }
}

void Char::setExtraParts(const std::vector<int16_t>& ids) {
  // Checked before the first assignment, so a short list throws with the old ids intact; entries
  // past the tenth are ignored.
  if (ids.size() < 10) throw GameError("part ids: " + std::to_string(ids.size()) + " of 10");
  ID_HAIR = ids[0];
  ID_Body = ids[1];
  ID_LEG = ids[2];
  ID_WEA_PONE = ids[3];
  ID_PP = ids[4];
  ID_FORM_ANIM = ids[5];
  ID_HORSE = ids[6];
  ID_BODY_ANIM = ids[7];
  ID_MAT_NA = ids[8];
  ID_Bien_Hinh = ids[9];
  specialForm = 0;
  // Ids from 3001 up select a special form instead of an animation: 3002 gives specialForm 2 and
  // ID_FORM_ANIM -1.
  if (ids[5] >= 3001) {
    specialForm = static_cast<int8_t>(ids[5] - 3000);
    ID_FORM_ANIM = -1;
  }
}

void Char::reviveInPlace() {
  // Refills from the stored maxima, so new ones must be set before this call.
  cHP = cMaxHP;
  cMP = cMaxMP;
  timeBocdau = 0;
  statusMe = 1;
  timeSummon = Clock::now();
  cp3 = cp2 = cp1 = 0;
  // A missing revive effect leaves only the effect out.
  guard("Char.reviveInPlace", [this] { ServerEffect::playOn(20, shared_from_this(), 2); });
  GameScr::gI().center.reset();
  // The own character stands again: the keys its death locked are free.
  if (this == st().myChar.get()) st().isLockKey = false;
}

void Char::finishTaskStep() {
  auto& me = gI();
  if (auto done = GameScr::efsAt(21)) {
    me.indexEffTask = 0;
    me.effTask = done;
  } else {
    printErrLine("Char.finishTaskStep: no task-finished effect");
  }
  me.taskMaint.reset();
  // Iterates by reference so that the assignment empties the bag slot itself. The other items do
  // not move up, which keeps their indexUI valid.
  for (auto& slot : me.arrItemBag) {
    if (!slot || !slot->template_) continue;
    if (ItemTemplate::isTaskItem(slot->template_->type)) slot = nullptr;
  }
  Npc::stopGuideEffects();
}

void Char::loadNewMountFrames() {
  // Slot 4 is where equipBagItem puts a mount item of type kFirstMountItem + 4. The frame table is
  // keyed by the template id as decimal text.
  const auto& mount = need(at(arrItemMounts, 4), "no mount in slot 4");
  const int id = need(mount.template_, "mount without template").id;
  frameMount = CharPartInfo::st().mountFrameTable.get(std::to_string(id));
}

bool Char::isShownInView() const {
  if (statusMe == 15 || isInvisible) return false;
  const auto& s = GameScr::st();
  // The edges count as inside, but the top 10 pixels do not: with cmy 100, a cy of 109 is out and
  // 110 is in.
  return s.cmx <= cx && cx <= s.cmx + GameCanvas::st().w && s.cmy + 10 <= cy && cy <= s.cmy + s.gH;
}

// Returns the first match, or -1. The index holds only until vCharInMap changes.
int Char::getIndexChar(int charId) {
  auto& list = GameScr::st().vCharInMap;
  for (int i = 0; i < list.size(); ++i) {
    auto c = list.elementAt(i);
    if (c && c->charID == charId) return i;
  }
  return -1;
}

}  // namespace qel
