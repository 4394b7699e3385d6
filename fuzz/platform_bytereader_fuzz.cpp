// The big-endian byte reader driven by its own input: each opcode byte picks a read; texts in
// modified UTF-8 decode to text that encodes and decodes back to itself.
#include <cstdint>
#include <cstdlib>

#include "platform/ByteStream.h"
#include "platform/GameError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  ByteReader r(reinterpret_cast<const int8_t*>(data), size);
  try {
    while (r.available() > 0) {
      switch (r.readUnsignedByte() % 9) {
        case 0: r.readByte(); break;
        case 1: r.readShort(); break;
        case 2: r.readInt(); break;
        case 3: r.readLong(); break;
        case 4: {
          std::string s = r.readUTF();
          ByteWriter w;
          w.writeUTF(s);
          if (ByteReader(w.take()).readUTF() != s) std::abort();
          break;
        }
        case 5: r.readBytes(r.readShort()); break;
        case 6: r.skip(r.readByte()); break;
        case 7: {
          int8_t buf[16];
          r.read(buf, r.readUnsignedByte() % 17);
          break;
        }
        default: r.readBoolean(); break;
      }
      if (r.position() > size) std::abort();
    }
  } catch (const GameError&) {
    // End of data or malformed text.
  }
  return 0;
}
