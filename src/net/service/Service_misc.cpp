// Equipment transfer, event, ranking, effect download and identity form requests.
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace qel {

// Template id of a transfer crystal.
static constexpr int kTransferCrystal = 454;
// The minimum, not an exact number: 20 matching entries pass, 19 do not, and a longer list is sent
// in full.
static constexpr int kCrystalsNeeded = 20;

// Writes the equipment's index, then the index of each crystal found in items, counting as it
// goes. The message is sent when enough were found; otherwise the player gets a notice.
void Service::dichchuyen(const ItemPtr& equipment, const ItemList& items) {
  waitRequest("Service.dichchuyen", [&] {
    auto m = newMessage(112, kPlain);
    auto& w = m->writer();
    w.writeByte(needItem(equipment).indexUI);
    int count = 0;
    for (const auto& it : items) {
      // Empty entries and items of other templates are skipped, so callers may pass a mixed list.
      // Each match counts as one, whatever quantity the item holds.
      if (it && templateId(*it) == kTransferCrystal) {
        w.writeByte(it->indexUI);
        ++count;
      }
    }
    // The message is already filled at this point, but returning before send means none of it goes
    // out.
    if (count < kCrystalsNeeded) {
      GameCanvas::startOKDlg(mResources::t().transferCrystalsShortNotice);
      return;
    }
    send(m);
  });
}

// A fixed 0 byte precedes the slot.
void Service::doRemoveVithu(int slot) {
  emit("Service.doRemoveVithu", 117, kPlain, [&](ByteWriter& w) {
    w.writeByte(0);
    w.writeByte(slot);
  });
}

void Service::sendCatkeo(int mobTemplateId) {
  emitShort("Service.sendCatkeo", 113, kPlain, mobTemplateId);
}

// Uses the same command as chatGlobal but adds a kind byte. Recipient and text share one string:
// "An" and "hello" go out as "An hello".
void Service::ChucTet(const std::string& to, const std::string& text, int kind) {
  emit("Service.ChucTet", -21, kPlain, [&](ByteWriter& w) {
    w.writeUTF(to + " " + text);
    w.writeByte(kind);
  });
}

void Service::requestMatchInfo(int id) {
  emitByte("Service.requestMatchInfo", 100, kPlain, id);
}

void Service::requestRanked(int kind, const std::string& name) {
  emit("Service.requestRanked", 121, kPlain, [&](ByteWriter& w) {
    w.writeByte(kind);
    w.writeUTF(name);
  });
}

// Shares command 125 with doGetByteData; the leading byte, 1 here and 2 there, tells the two
// apart.
void Service::doGetImgIcon(int id) {
  emit("Service.doGetImgIcon", 125, kPlain, [&](ByteWriter& w) {
    w.writeByte(1);
    w.writeShort(id);
  });
}

void Service::doGetByteData(int id) {
  emit("Service.doGetByteData", 125, kPlain, [&](ByteWriter& w) {
    w.writeByte(2);
    w.writeShort(id);
  });
}

// Sends seven strings without labels, so their order is the only thing that identifies them.
void Service::info_Kiemduyet(const std::string& name, const std::string& birth,
                             const std::string& address, const std::string& idCard,
                             const std::string& issueDate, const std::string& issuePlace,
                             const std::string& contact) {
  emit("Service.info_Kiemduyet", 123, kPlain, [&](ByteWriter& w) {
    // The list holds pointers, which avoids copying the strings. Reordering it changes the
    // message.
    for (const std::string* s :
         {&name, &birth, &address, &idCard, &issueDate, &issuePlace, &contact})
      w.writeUTF(*s);
  });
}

}  // namespace qel
