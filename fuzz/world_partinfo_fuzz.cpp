// Random part-info sections for the reader, then the mounted head and body pictures of a rider
// over what it stored, in every mode on the four kinds of mount. Nothing may crash, no single
// allocation may exceed a small multiple of the input, and the tables hold no more entries than
// the input has room for (every part entry takes 5 bytes, a pair 4, a frame entry 8).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "autoplay/Code.h"
#include "driver/AllocationCap.h"
#include "net/Message.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharPartInfo.h"
#include "world/Item.h"
#include "world/Part.h"

namespace {

using namespace qel;

void fixture(Char& c) {
  auto& parts = GameScr::st().parts;
  if (parts.empty()) {
    parts.resize(64);
    for (int id = 0; id < 64; id += 3) {
      parts[static_cast<size_t>(id)] = std::make_shared<Part>(id % 5);
      for (auto& image : parts[static_cast<size_t>(id)]->pi) image = std::make_shared<PartImage>();
    }
  }
  auto t = std::make_shared<ItemTemplate>();
  auto mount = std::make_shared<Item>();
  mount->template_ = t;
  c.arrItemMounts[4] = mount;
}

int entries(const CharPartInfoState& s) {
  int n = s.mountFrameTable.size() + s.pairTable.size();
  for (const PartInfoTable* t : {&s.headJumpTable, &s.headRideTable, &s.headWheelieTable,
                                 &s.bodyJumpTable, &s.bodyRideTable, &s.bodyWheelieTable})
    for (const auto& [key, node] : t->snapshot()) n += 1 + node->mountTable.size();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogCapture quiet;
  static Slot slot(5);
  SlotScope scope(slot);
  static Char rider;
  static CodeState& hub = Code::st();  // made once, outside the cap: the message peeks at it
  (void)hub;
  fixture(rider);
  auto& s = CharPartInfo::st();
  s.pairTable.clear();
  {
    qel::fuzz::AllocationCap cap(4096 + 8 * size);
    Message msg(-28, Bytes(data, data + size));
    CharPartInfo::readPartInfo(msg);
  }
  if (static_cast<size_t>(entries(s)) * 4 > size) std::abort();
  // Part and mount ids the tables hold (a few of each) and some others, as head and body in
  // each mode.
  std::set<int> partIds{-1, 0, 2, 63, 64}, mountIds{443, 485, 524, 600};
  for (const PartInfoTable* t : {&s.headJumpTable, &s.headRideTable, &s.headWheelieTable,
                                 &s.bodyJumpTable, &s.bodyRideTable, &s.bodyWheelieTable})
    for (const auto& [key, node] : t->snapshot()) {
      if (partIds.size() < 16) partIds.insert(std::stoi(key));
      for (const auto& [mountKey, m] : node->mountTable.snapshot())
        if (mountIds.size() < 12) mountIds.insert(std::stoi(mountKey));
    }
  for (int mount : mountIds)
    for (auto [status, wheelie] : {std::pair{1, false}, {3, false}, {2, true}})
      for (int id : partIds) {
        rider.arrItemMounts[4]->template_->id = static_cast<int16_t>(mount);
        rider.statusMe = status;
        rider.isBocdau = wheelie;
        rider.head = rider.body = static_cast<int16_t>(id);
        try {
          rider.mountedHeadImage();
        } catch (const std::exception&) {
        }
        try {
          rider.mountedBodyImage();
        } catch (const std::exception&) {
        }
      }
  return 0;
}
