// Address decoder and settings scrambler on arbitrary input: byte 0 gives the key length, then
// the key, then the enciphered integers (4 bytes each, big-endian).
#include <cstdint>
#include <cstdlib>

#include "platform/GameError.h"
#include "platform/Pelmar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  size_t keyLen = data[0] % 16;
  if (1 + keyLen > size) return 0;
  std::string key(reinterpret_cast<const char*>(data + 1), keyLen);
  std::vector<int32_t> ints;
  for (size_t i = 1 + keyLen; i + 4 <= size; i += 4)
    ints.push_back(static_cast<int32_t>((uint32_t{data[i]} << 24) | (uint32_t{data[i + 1]} << 16) |
                                        (uint32_t{data[i + 2]} << 8) | data[i + 3]));
  try {
    std::string text = Pelmar::decodeIntArrayToStringAdvanced(ints, key);
    if (static_cast<size_t>(u16len(text)) != ints.size()) std::abort();
    // Where the text can be enciphered again, that gives it back.
    std::vector<int32_t> again;
    try {
      again = Pelmar::encodeStringToIntArrayAdvanced(text, key);
    } catch (const GameError&) {
      again.clear();
    }
    if (!again.empty() && Pelmar::decodeIntArrayToStringAdvanced(again, key) != text) std::abort();
  } catch (const GameError&) {
    // An empty key or a key that is not valid text.
  }
  Bytes b(data, data + size);
  Bytes copy = b;
  Pelmar::encode(b);
  Pelmar::decode(b);
  if (b != copy) std::abort();
  return 0;
}
