// Random bytes as the group record, read into the slot's active group. Nothing may escape, no
// single allocation may exceed a multiple of the record, and the name lists hold only names the
// record carries (each at least its two length bytes).
#include <cstdint>
#include <cstdlib>

#include "autoplay/Code.h"
#include "driver/AllocationCap.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Slot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  LogCapture quiet;
  static Slot slot(4);
  SlotScope scope(slot);
  static CodeState& code = []() -> CodeState& {
    setHomeDir("/nonexistent/qel-fuzz-home");  // no record of the real home is read
    return Code::st();
  }();
  code.cNameLeader.reset();
  code.vMember.removeAllElements();
  code.secondNames.removeAllElements();
  {
    // Each name read (two bytes at least) takes a text slot of its list, doubled as it grows.
    qel::fuzz::AllocationCap cap(4096 + 64 * size);
    ByteReader r(reinterpret_cast<const int8_t*>(data), size);
    Code::readGroup(r, code);
  }
  const size_t names = static_cast<size_t>(code.vMember.size() + code.secondNames.size());
  if (names * 2 > size) std::abort();
  if (code.vMember.size() > 127) std::abort();
  if (code.cNameLeader && code.cNameLeader->empty()) std::abort();
  return 0;
}
