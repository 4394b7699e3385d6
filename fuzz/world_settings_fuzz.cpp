// Random bytes as the main auto-play settings record, read into the slot's settings. Nothing may
// escape but the reader's own failure, no single allocation may exceed a small multiple of the
// record, the lists grow only by what the record holds, the frame delay stays within 0 to
// 1,000 ms, and what was read saves as a record that reads back and saves the same.
#include <cstdint>
#include <cstdlib>

#include "autoplay/Code.h"
#include "driver/AllocationCap.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Slot.h"
#include "world/Char.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  LogCapture quiet;
  static Slot slot(5);
  SlotScope scope(slot);
  static CharState& settings = []() -> CharState& {
    setHomeDir("/nonexistent/qel-fuzz-home");  // no record of the real home is read
    return Char::st();
  }();
  CodeState& code = Code::st();
  auto clear = [&code] {
    code.arrItemPickUp.assign(CodeState::kItemListSlots, -1);
    code.arrItemDel.assign(CodeState::kItemListSlots, -1);
    code.marketItemIds.removeAllElements();
    code.marketPrices.removeAllElements();
    code.aSPgameValue = 30;
  };
  clear();
  {
    qel::fuzz::AllocationCap cap(4096 + 8 * size);
    ByteReader r(reinterpret_cast<const int8_t*>(data), size);
    try {
      settings.readAutoSettings(r);
    } catch (const GameError&) {
      // A short or damaged record: the load ends there.
    }
  }
  const size_t room = CodeState::kItemListSlots + size / 2 + 10;
  if (code.arrItemPickUp.size() > room || code.arrItemDel.size() > room) std::abort();
  if (static_cast<size_t>(code.marketItemIds.size()) * 6 > size) std::abort();
  if (code.marketItemIds.size() != code.marketPrices.size()) std::abort();
  if (code.aSPgameValue < 0 || code.aSPgameValue > 1'000) std::abort();
  ByteWriter saved;
  settings.writeAutoSettings(saved);
  clear();
  ByteReader back(saved.bytes().data(), saved.bytes().size());
  settings.readAutoSettings(back);  // a saved record reads whole
  if (back.available() != 0) std::abort();
  ByteWriter again;
  settings.writeAutoSettings(again);
  if (again.bytes() != saved.bytes()) std::abort();
  return 0;
}
