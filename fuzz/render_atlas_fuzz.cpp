// The icon atlas record from outside bytes (it arrives with the server's game data).
#include <cstddef>
#include <cstdint>
#include <exception>

#include "world/SmallImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  std::shared_ptr<AtlasTable> table;
  try {
    SmallImage::readAtlas(
        Bytes(reinterpret_cast<const int8_t*>(data), reinterpret_cast<const int8_t*>(data) + size),
        table);
    if (!table || table->size() * 9 + 2 > size) __builtin_trap();
  } catch (const std::exception&) {
  }
  if (table)
    for (const auto& e : *table)
      if (e[0] < 0 || e[0] > 255) __builtin_trap();
  return 0;
}
