// Random payloads for every reader of the character model (item moves 15, 16, 17, 108 and 120,
// the stone results 19 and 20, the parameter block, equip, the sorts, part ids, potion use,
// active options, the countdown announcement and the clan log) against a fixture character.
// Nothing may crash, no item may be held in two slots, and every held item's indexUI is its
// slot.
//
// Input: records of an op byte, a length byte and that many payload bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>

#include "net/Message.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "world/Char.h"
#include "world/CharCountDown.h"
#include "world/Clan.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplates.h"
#include "world/NClass.h"

namespace {

using namespace qel;

// Rebuilds the character for each input, while the template tables are filled once and kept for
// later inputs.
void fixture() {
  Char::st().myChar.reset();
  auto& s = GameScr::st();
  // The check on efs stands for all three tables, since they are filled together; running this
  // block again would append duplicates to efs and iOptionTemplates.
  if (s.efs.empty()) {
    for (int i = 0; i < 60; ++i) s.efs.push_back(std::make_shared<EffectCharPaint>());
    for (int i = 0; i < 12; ++i)
      s.iOptionTemplates.push_back(std::make_shared<ItemOptionTemplate>(i, "#", i % 11));
    // Twelve types over 24 ids, so each is used twice: ids 1 and 13 both get type 2.
    const int types[] = {1, 2, 6, 3, 16, 17, 26, 29, 33, 27, 23, 0};
    for (int id = 0; id < 24; ++id)
      ItemTemplates::add(std::make_shared<ItemTemplate>(
          static_cast<int16_t>(id), static_cast<int8_t>(types[id % 12]), 0, "t", "",
          static_cast<int8_t>(id), 0, static_cast<int16_t>(id), id % 3 == 0));
  }
  s.arrItemUpPeal.assign(24, nullptr);
  // Queues are emptied so that an input behaves the same whatever ran before it.
  SendQueue::gI().clear();
  InfoMe::st().infoWaitToShow.removeAllElements();
  s.vCountDown.removeAllElements();
  s.upClothe = {1, 2, 3};
  auto& c = Char::gI();
  c.arrItemBag.assign(12, nullptr);
  c.arrItemBox.assign(8, nullptr);
  c.arrItemBody.assign(16, nullptr);
  // Runs on across the fill calls: the bag takes ids 0 to 8, the box 9 to 13, the body 14 to 23,
  // and the mounts wrap round to 0.
  int id = 0;
  // Fills the first n slots, or fewer if the array is shorter, which matters for the two arrays
  // not sized here. The bag keeps slots 9 to 11 null, leaving room for moves into it.
  auto fill = [&](ItemArray& a, size_t n, int typeUI) {
    for (size_t i = 0; i < n && i < a.size(); ++i) {
      auto it = std::make_shared<Item>();
      it->template_ = ItemTemplates::get(static_cast<int16_t>(id++ % 24));
      it->quantity = 1 + static_cast<int>(i);
      it->indexUI = static_cast<int>(i);
      it->typeUI = typeUI;
      it->options = std::make_shared<ItemOptions>();
      it->options->addElement(std::make_shared<ItemOption>(static_cast<int>(i % 12), 5));
      a[i] = it;
    }
  };
  fill(c.arrItemBag, 9, 3);
  fill(c.arrItemBox, 5, 4);
  fill(c.arrItemBody, 10, 5);
  fill(c.arrItemMounts, 5, 41);
  fill(c.arrItemMenhCach, 2, 42);
}

// Compares items by address across all five arrays, so two items of one template are fine. An item
// moved from bag slot 2 to box slot 5 fails if its indexUI is still 2, or if the bag still holds
// it.
bool consistent(const Char& c) {
  std::set<const Item*> seen;
  for (const ItemArray* a :
       {&c.arrItemBag, &c.arrItemBox, &c.arrItemBody, &c.arrItemMounts, &c.arrItemMenhCach}) {
    for (size_t i = 0; i < a->size(); ++i) {
      const auto& it = (*a)[i];
      if (!it) continue;
      if (!seen.insert(it.get()).second || it->indexUI != static_cast<int>(i)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogCapture quiet;
  static Slot slot(4);
  SlotScope scope(slot);
  fixture();
  ByteReader in(Bytes(data, data + size));
  try {
    while (in.available() >= 2) {
      // Op 17 falls to the default case, and larger bytes wrap: 18 is op 0 again.
      const int op = in.readUnsignedByte() % 18;
      const int n = in.readUnsignedByte();
      // A length beyond the input is cut to what is left, so a truncated last record still runs.
      Bytes payload = in.readBytes(std::min<int64_t>(n, static_cast<int64_t>(in.available())));
      auto& c = Char::gI();
      Message msg(0, payload);
      ByteReader body(payload);
      // A throw ends only this record. The check after it still runs, so a reader that stops
      // halfway must leave the slots consistent too.
      try {
        switch (op) {
          case 0: c.itemBodyToBag(msg); break;
          case 1: c.itemBoxToBag(msg); break;
          case 2: c.itemBagToBox(msg); break;
          case 3: c.itemMountToBag(msg); break;
          case 4: c.itemMenhCachToBag(msg); break;
          case 5: c.readStoneTrainingResult(msg, true); break;
          case 6: c.readStoneTrainingResult(msg, false); break;
          case 7: c.readParam(msg); break;
          case 8: c.equipBagItem(body.readByte()); break;
          case 9: c.bagSort(); break;
          case 10: c.boxSort(); break;
          case 11: CharCountDown::readAnnouncement(body); break;
          case 12: {
            auto clan = std::make_shared<Clan>();
            // The clan is installed before the payload is read, so it stays in place if readUTF
            // throws.
            Char::st().clan = clan;
            clan->buildLog(body.readUTF());
            break;
          }
          case 13:
            // An empty payload leaves the class null, which exercises the refresh without one.
            c.nClass.reset();
            if (body.available()) {
              c.nClass = std::make_shared<NClass>();
              c.nClass->classId = body.readByte();
            }
            c.refreshActiveOptions();
            break;
          case 14: {
            // An odd last byte is ignored: five bytes give two ids.
            std::vector<int16_t> ids;
            while (body.available() >= 2) ids.push_back(body.readShort());
            c.setExtraParts(ids);
            break;
          }
          case 15: c.useBagItemOfType(static_cast<int>(body.readByte())); break;
          case 16:
            // Flipped each time, so repeated records run the countdown update in both states.
            GameScr::st().isPaintBox = !GameScr::st().isPaintBox;
            GameScr::updateCountDowns();
            break;
          default: slot.runPosted(); break;
        }
      } catch (const std::exception&) {
        // The callers' boundary: the message ends there.
      }
      if (!consistent(c)) std::abort();
    }
  } catch (const std::exception&) {
  }
  // The slot is static, so work still posted here would otherwise carry over into the next input.
  slot.runPosted();
  return 0;
}
