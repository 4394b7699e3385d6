// The inbound frame reader and the message field readers over any byte stream.
//
// Input: one byte n, then n bytes fed as the start of a key message, then the stream itself,
// fed in pieces whose sizes come from the stream's own bytes. A key frame (-27) installs its
// key as the handshake does; every other frame becomes a message whose fields are read in an
// order chosen by its command.
#include <cstdint>
#include <cstdlib>

#include "net/FrameCodec.h"
#include "net/Message.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"

namespace {

void readFields(qel::Message& m) {
  auto& r = m.dis();
  unsigned pick = static_cast<uint8_t>(m.command);
  while (r.available() > 0) {
    switch (pick++ % 8) {
      case 0: r.readByte(); break;
      case 1: r.readBoolean(); break;
      case 2: r.readShort(); break;
      case 3: r.readUnsignedShort(); break;
      case 4: r.readInt(); break;
      case 5: r.readLong(); break;
      case 6: r.readUTF(); break;
      case 7: r.readBytes(r.readUnsignedByte()); break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  if (size == 0) return 0;
  const int8_t* p = reinterpret_cast<const int8_t*>(data);
  FrameCodec codec;
  size_t keyLen = std::min<size_t>(data[0], size - 1);
  if (keyLen > 0) {
    ByteReader key(p + 1, keyLen);
    try {
      codec.setKey(FrameCodec::deriveKey(key));
    } catch (const GameError&) {
    }
  }
  size_t at = 1 + keyLen;
  try {
    while (at < size) {
      size_t piece = 1 + data[at] % 97;
      size_t end = std::min(size, at + piece);
      while (at < end) {
        size_t took = codec.feed(p + at, end - at);
        if (took == 0 && !codec.hasFrame()) std::abort();  // no progress
        at += took;
        if (!codec.hasFrame()) continue;
        Frame f = codec.takeFrame();
        if (f.payload.size() > static_cast<size_t>(FrameCodec::kMaxInboundPayload)) std::abort();
        Message m(f.command, std::move(f.payload));
        try {
          if (m.command == FrameCodec::kKeyCommand)
            codec.setKey(FrameCodec::deriveKey(m.dis()));
          else
            readFields(m);
        } catch (const GameError&) {
        }
      }
    }
  } catch (const GameError&) {
    // A refused frame or an unusable key ends the stream, as it ends the connection.
  }
  return 0;
}
