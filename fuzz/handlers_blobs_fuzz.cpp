// The four game-data blob readers on outside bytes (the first byte chooses the reader: data,
// map, skill, item). A reader reads to its last field, stops at an input failure, or throws
// GameError for a bad count; it never reads past the blob, and the skill and item tables hold
// every entry under its own id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzHome.h"
#include "handlers/Controller.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "world/ItemTemplates.h"
#include "world/Skills.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  fuzz::useOwnHome();
  static Slot slot(4);
  SlotScope scope(slot);
  LogCapture quiet;
  Bytes blob(reinterpret_cast<const int8_t*>(data) + 1,
             reinterpret_cast<const int8_t*>(data) + size);
  ByteReader r(blob);
  try {
    switch (data[0] % 4) {
      case 0: Controller::readDataBlob(r); break;
      case 1: Controller::readMapBlob(r); break;
      case 2: Controller::readSkillBlob(r); break;
      default: Controller::readItemBlob(r); break;
    }
  } catch (const GameError&) {
    // a bad count: the caller's failure
  }
  if (r.position() > blob.size()) std::abort();
  for (const auto& [id, skill] : Skills::st().skills.snapshot())
    if (!skill || skill->skillId != id) std::abort();
  for (const auto& [id, item] : ItemTemplates::st().itemTemplates.snapshot())
    if (!item || item->id != id) std::abort();
  return 0;
}
