// The readers and splitters of downloaded or received data: length-prefixed arrays from a
// message payload and from a byte reader, digit grouping, durations, replacing, the server-list
// splitter and the joining of HTTP response lines.
#include <cstdint>
#include <cstdlib>

#include "net/Message.h"
#include "platform/GameError.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Res.h"
#include "platform/TarnuUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  LogCapture quiet;
  Bytes bytes(data, data + size);
  {
    ByteReader r(bytes);
    while (auto a = TarnuUtil::readPrefixedBytes(r)) {
      if (a->size() > size) std::abort();
    }
    Message m(1, bytes);
    while (m.readPrefixedBytesSilently()) {
    }
    Message m2(1, bytes);
    while (m2.readPrefixedBytes()) {
    }
  }
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string valid = decodeUtf8(bytes);
  TarnuUtil::numberToString(valid);
  if (size >= 4) TarnuUtil::formatDuration(static_cast<int32_t>(ByteReader(bytes).readInt()));
  size_t half = size / 2;
  std::string_view a(text.data(), half), b(text.data() + half, size - half);
  std::string sep = text.substr(0, std::min<size_t>(size, 2));
  std::string replaced = TarnuUtil::replace(b, sep, a);
  auto pieces = TarnuUtil::split(std::string_view(text), sep.empty() ? "," : sep);
  auto split = Res::split(text, ",", 0);
  size_t total = 0;
  for (const auto& p : split) total += p.size();
  if (total + split.size() - 1 != size) std::abort();
  std::string joined = HttpClient::joinLines(text);
  if (joined.size() > valid.size() + 1) std::abort();
  return 0;
}
