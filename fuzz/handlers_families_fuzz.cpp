// The not-map (-28) and not-login (-29) families through the dispatcher on outside payloads
// (the first byte chooses the family): the version check, the blob replies, the ready step, the
// disguise skill, icons, the character list, the SMS request and the data reset, under the
// sanitizers; the requests they queue are dropped after each input.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzHome.h"
#include "handlers/Controller.h"
#include "net/SendQueue.h"
#include "platform/Log.h"
#include "platform/Slot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  fuzz::useOwnHome();
  // Never destroyed: a thread of the slot may still read it while the process exits.
  static Slot& slot = *new Slot(3);
  SlotScope scope(slot);
  LogCapture quiet;
  int command = data[0] % 2 == 0 ? -28 : -29;
  Bytes payload(reinterpret_cast<const int8_t*>(data) + 1,
                reinterpret_cast<const int8_t*>(data) + size);
  Controller().onMessage(std::make_shared<Message>(command, std::move(payload)));
  SendQueue::gI().clear();
  return 0;
}
